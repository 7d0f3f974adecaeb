#pragma once
// Keys typed in one burst through the X server with the key that closes a box or a modal window, or before a box
// shows: each reaches the window it would reach typed slowly, in order, also with the machine busy and with the
// program stopped while they are sent (tests/app: without and with a screen reader listening).

#include "PeloServidor.h"
#include "Rodadas.h"
#include "TelaReal.h"

#include "app/QtAtivacao.h"
#include "app/QtModal.h"
#include "app/QtPortaoSaida.h"
#include "app/QtPresenter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace gdvorn::test {

// Shows `form` as a window holding `controles`, one under the other.
inline void mostraForm(QDialog &form, const QList<QWidget *> &controles)
{
    form.setWindowTitle(QStringLiteral("Formulário"));
    auto *layout = new QVBoxLayout(&form);
    for (QWidget *c : controles)
        layout->addWidget(c);
    form.resize(400, 200);
    form.show();
}

// Shows `form` as a window with one edit, and gives the edit.
inline QLineEdit *mostraFormDeUmCampo(QDialog &form)
{
    auto *campo = new QLineEdit(&form);
    mostraForm(form, {campo});
    return campo;
}


enum class Rajada {
    ComOEnterDaCaixa,  // Enter and text while a box shows
    ComOEnterDaJanela, // the same in a modal window with a default button
    AntesDaCaixa,      // Tab (which shows a box), Enter and text while the form shows
};

// Rounds of a burst: Tab in a field shows a box (the program's own, destroyed as it closes) and keeps the focus
// there, as a refused exit check does; Enter answers the box or the window, and the text behind it is the
// field's. `aoEnviar` runs as each burst is sent, `depois` once its round has settled.
inline void RodadasDaRajadaComCaixa(Rajada rajada, Maquina maquina, const std::function<void()> &aoEnviar = {},
                                const std::function<void()> &depois = {})
{
    InstalaSemEntradaAoFechar(); // as the program's application object does
    QDialog form;
    QLineEdit *campo = mostraFormDeUmCampo(form);
    QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);

    // Tab in the field shows a box and keeps the focus there, as a refused exit check does.
    int caixas = 0;
    struct Filtro : QObject {
        std::function<bool(QEvent *)> f;
        bool eventFilter(QObject *, QEvent *e) override { return f(e); }
    } tab;
    tab.f = [&caixas](QEvent *e) {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Tab)
            return false;
        ++caixas;
        QtPresenter().show(MessageKind::Warning, QStringLiteral("Valor inválido."), {MessageButton::Ok});
        return true;
    };
    campo->installEventFilter(&tab);

    const QString texto = QStringLiteral("identific");
    const auto envia = [&aoEnviar](const QString &teclas, Maquina m) {
        if (aoEnviar)
            aoEnviar();
        enviaPeloServidor({tipo(teclas)}, m);
    };
    rodaRodadas(maquina, [&](int vez, bool &errada) {
        campo->clear();
        caixas = 0;
        // A box the keys never answered: closed after a while, the round counted as failed.
        bool deixadaAberta = false;
        QTimer guarda;
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, [&form, &deixadaAberta] {
            if (QWidget *aberta = QApplication::activeModalWidget(); aberta && aberta != &form) {
                deixadaAberta = true;
                static_cast<QDialog *>(aberta)->reject();
            }
        });
        // Until the text is whole, no box is open and nothing is held, at most 15 s.
        const auto assentado = [&] {
            return campo->text() == texto && !QApplication::activeModalWidget() && !TeclasRetidas();
        };
        bool assentou = false;
        if (rajada == Rajada::AntesDaCaixa) {
            envia(QStringLiteral("\t\r") + texto, maquina);
            guarda.start(10000);
            assentou = QTest::qWaitFor([&] { return caixas == 1 && assentado(); }, 15000);
        } else {
            QTimer relogio;
            relogio.setInterval(1);
            QObject::connect(&relogio, &QTimer::timeout, [&] {
                QWidget *aberta = QApplication::activeModalWidget();
                if (!aberta || aberta == &form || !AtivaNaTela(aberta))
                    return;
                relogio.stop();
                envia(QStringLiteral("\r") + texto, maquina);
                guarda.start(10000);
            });
            relogio.start();
            if (rajada == Rajada::ComOEnterDaCaixa) {
                QtPresenter().show(MessageKind::Information, QStringLiteral("Declaração incluída."),
                                   {MessageButton::Ok});
            } else {
                QDialog janela(&form);
                janela.setWindowTitle(QStringLiteral("Janela"));
                auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &janela);
                (new QVBoxLayout(&janela))->addWidget(botoes);
                QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
                botoes->button(QDialogButtonBox::Ok)->setDefault(true);
                janela.resize(300, 150);
                QCOMPARE(ExecutaModal(janela), int(QDialog::Accepted));
            }
            assentou = QTest::qWaitFor(assentado, 15000);
        }
        QTest::qWait(100); // a key left behind, one too many or one doubled would land by now
        if (depois)
            depois();
        deixadaAberta = deixadaAberta || QApplication::activeModalWidget() != nullptr;
        if (!assentou || campo->text() != texto || caixas != (rajada == Rajada::AntesDaCaixa ? 1 : 0) ||
            deixadaAberta) {
            errada = true;
            qWarning("vez %d: assentou %d, \"%s\", %d caixas, uma caixa deixada aberta: %d", vez, assentou,
                     qPrintable(campo->text()), caixas, deixadaAberta);
            if (QWidget *aberta = QApplication::activeModalWidget(); aberta && aberta != &form)
                static_cast<QDialog *>(aberta)->reject();
        }
    }, &form);
}

} // namespace gdvorn::test
