// A box or a window answered the moment Qt shows it, before the window manager has given it the keyboard (an
// Enter typed ahead): once it is gone, the window under it is active again, for Qt and for the X server.
// Keys typed in one burst with the key that closes a box or a modal window, or before a box shows, through
// the X server: each reaches the window it would reach typed slowly, in order, also with the machine busy
// and with the program stopped while they are sent. Clicks in the same burst keep their place among the keys.

#include "PeloServidor.h"
#include "TelaReal.h"

#include "app/QtModal.h"
#include "app/QtAtivacao.h"
#include "app/QtPortaoSaida.h"
#include "app/QtPresenter.h"
#include "app/base/Progresso.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

enum class Modal { Caixa, Janela };

// The answer comes before the window manager's focus in a few tries out of a hundred, fewer on an idle
// machine: tries until it came first that many times, for as long as the time allows.
constexpr int kVezesMaximo = 3000;
constexpr int kAntesDoFoco = 5;
constexpr int kTempoMaximoMs = 60000;

enum class Rajada {
    ComOEnterDaCaixa,  // Enter and text while a box shows
    ComOEnterDaJanela, // the same in a modal window with a default button
    AntesDaCaixa,      // Tab (which shows a box), Enter and text while the form shows
};
// Shows `form` as a window holding `controles`, one under the other.
void mostraForm(QDialog &form, const QList<QWidget *> &controles)
{
    form.setWindowTitle(QStringLiteral("Formulário"));
    auto *layout = new QVBoxLayout(&form);
    for (QWidget *c : controles)
        layout->addWidget(c);
    form.resize(400, 200);
    form.show();
}

// Shows `form` as a window with one edit, and gives the edit.
QLineEdit *mostraFormDeUmCampo(QDialog &form)
{
    auto *campo = new QLineEdit(&form);
    mostraForm(form, {campo});
    return campo;
}

void digitaPeloServidor(const QString &teclas, Maquina maquina) { enviaPeloServidor({tipo(teclas)}, maquina); }

} // namespace

class tst_QtAtivacaoTelaReal : public QObject {
    Q_OBJECT

private slots:
    void respondidaAntesDoFoco_data()
    {
        QTest::addColumn<int>("modal");
        QTest::newRow("box") << int(Modal::Caixa);
        QTest::newRow("modal window") << int(Modal::Janela);
    }

    void respondidaAntesDoFoco()
    {
        QFETCH(int, modal);
        QDialog form;
        QLineEdit *campo = mostraFormDeUmCampo(form);
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QCOMPARE(QApplication::focusWidget(), campo);

        int antesDoFoco = 0; // answered while the X focus was still elsewhere
        int vez = 0;
        QElapsedTimer tempo;
        tempo.start();
        for (; vez < kVezesMaximo && antesDoFoco < kAntesDoFoco && tempo.elapsed() < kTempoMaximoMs; ++vez) {
            QTimer relogio;
            relogio.setInterval(1);
            QObject::connect(&relogio, &QTimer::timeout, [&] {
                QWidget *aberta = QApplication::activeModalWidget();
                if (!aberta || aberta == &form || !aberta->isActiveWindow())
                    return;
                relogio.stop();
                antesDoFoco += TemFocoX(aberta) ? 0 : 1;
                QTest::keyClick(aberta, Qt::Key_Escape);
            });
            relogio.start();
            if (Modal(modal) == Modal::Caixa) {
                QtPresenter caixas;
                caixas.show(MessageKind::Confirmation, QStringLiteral("Deseja continuar?"),
                            {MessageButton::Yes, MessageButton::No});
            } else {
                QDialog janela(&form);
                janela.setWindowTitle(QStringLiteral("Janela"));
                janela.resize(300, 150);
                ExecutaModal(janela);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(AtivaNaTela(&form), qPrintable(QStringLiteral("vez %1").arg(vez)), 5000);
            QCOMPARE(QApplication::focusWidget(), campo);
        }
        qInfo("respondida antes do foco do X: %d de %d", antesDoFoco, vez);
        // Every try that came first was checked above; a run in which the window manager always won has shown
        // nothing either way.
        if (antesDoFoco == 0)
            QSKIP("the window manager always came first: the case was never tried");
    }

    void rajadaQueFechaOuAbre_data()
    {
        QTest::addColumn<int>("rajada");
        QTest::addColumn<int>("maquina");
        const struct {
            const char *nome;
            Rajada r;
        } rajadas[] = {{"box: Enter, text", Rajada::ComOEnterDaCaixa},
                       {"modal window: Enter, text", Rajada::ComOEnterDaJanela},
                       {"before the box: Tab, Enter, text", Rajada::AntesDaCaixa}};
        for (const auto &r : rajadas) {
            QTest::newRow(r.nome) << int(r.r) << int(Maquina::Livre);
            QTest::newRow(qPrintable(QStringLiteral("%1, busy machine").arg(QLatin1String(r.nome))))
                << int(r.r) << int(Maquina::Ocupada);
            QTest::newRow(qPrintable(QStringLiteral("%1, program stopped").arg(QLatin1String(r.nome))))
                << int(r.r) << int(Maquina::Parada);
        }
    }

    void rajadaQueFechaOuAbre()
    {
        QFETCH(int, rajada);
        QFETCH(int, maquina);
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

        const auto carga = cargaDa(Maquina(maquina));
        const QString texto = QStringLiteral("identific");
        const int n = rodadas();
        int perdidas = 0;
        for (int vez = 0; vez < n; ++vez) {
            campo->clear();
            caixas = 0;
            // A box the keys never answered: closed after a while, the round counted as failed.
            QTimer guarda;
            guarda.setSingleShot(true);
            QObject::connect(&guarda, &QTimer::timeout, [&form] {
                if (QWidget *aberta = QApplication::activeModalWidget(); aberta && aberta != &form)
                    static_cast<QDialog *>(aberta)->reject();
            });
            if (Rajada(rajada) == Rajada::AntesDaCaixa) {
                digitaPeloServidor(QStringLiteral("\t\r") + texto, Maquina(maquina));
                guarda.start(10000);
                static_cast<void>(QTest::qWaitFor([&] { return caixas == 1 && !QApplication::activeModalWidget() && campo->text() == texto; },
                                15000));
                if (caixas != 1 || QApplication::activeModalWidget())
                    qWarning("vez %d: %d caixas, a caixa ainda aberta: %d", vez, caixas,
                             QApplication::activeModalWidget() != nullptr);
            } else {
                QTimer relogio;
                relogio.setInterval(1);
                QObject::connect(&relogio, &QTimer::timeout, [&] {
                    QWidget *aberta = QApplication::activeModalWidget();
                    if (!aberta || aberta == &form || !AtivaNaTela(aberta))
                        return;
                    relogio.stop();
                    digitaPeloServidor(QStringLiteral("\r") + texto, Maquina(maquina));
                    guarda.start(10000);
                });
                relogio.start();
                if (Rajada(rajada) == Rajada::ComOEnterDaCaixa) {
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
                static_cast<void>(QTest::qWaitFor([&] { return campo->text() == texto; }, 10000));
            }
            if (campo->text() != texto || caixas != (Rajada(rajada) == Rajada::AntesDaCaixa ? 1 : 0)) {
                ++perdidas;
                qWarning("vez %d: \"%s\"", vez, qPrintable(campo->text()));
            }
            QTRY_VERIFY2_WITH_TIMEOUT(AtivaNaTela(&form), qPrintable(QStringLiteral("vez %1").arg(vez)), kEsperaTela);
        }
        qInfo("rodadas com teclas perdidas: %d de %d", perdidas, n);
        QCOMPARE(perdidas, 0);
    }

    // A click on a field, letters, a click on another field, in one burst: the letters are the first field's,
    // the second click comes after them (capitals among them: Shift let go between keys).
    void cliqueAtrasDasTeclas_data() { maquinas(); }

    void cliqueAtrasDasTeclas()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar(); // as the program's application object does
        QDialog form;
        auto *nome = new QLineEdit(&form);
        auto *logradouro = new QLineEdit(&form);
        mostraForm(form, {nome, logradouro});
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);

        const auto carga = cargaDa(Maquina(maquina));
        const QString texto = QStringLiteral("abcDEfgH");
        const int n = rodadas();
        int erradas = 0;
        for (int vez = 0; vez < n; ++vez) {
            nome->clear();
            logradouro->clear();
            logradouro->setFocus();
            enviaPeloServidor({cliqueEm(nome), tipo(texto), cliqueEm(logradouro)}, Maquina(maquina));
            // Until every letter is in and the second click has taken the focus, at most 15 s.
            static_cast<void>(QTest::qWaitFor(
                [&] { return nome->text() == texto && logradouro->hasFocus() && !TeclasRetidas(); }, 15000));
            QTest::qWait(100); // a letter or click left behind would land by now
            if (nome->text() != texto || !logradouro->text().isEmpty() || !logradouro->hasFocus()) {
                ++erradas;
                qWarning("vez %d: nome \"%s\", logradouro \"%s\", foco no logradouro: %d", vez, qPrintable(nome->text()),
                         qPrintable(logradouro->text()), logradouro->hasFocus());
            }
        }
        qInfo("rodadas erradas: %d de %d", erradas, n);
        QCOMPARE(erradas, 0);
    }

    // A click on a button that opens a modal window, and a path typed right after it: the whole path is the
    // window's, its first key too.
    void teclaAtrasDoCliqueQueAbre_data() { maquinas(); }

    void teclaAtrasDoCliqueQueAbre()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        QDialog form;
        auto *abre = new QPushButton(QStringLiteral("Analisar"), &form);
        mostraForm(form, {abre});
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);

        const QString texto = QStringLiteral("/tmp/abc");
        int aberturas = 0;
        QString lido;
        QObject::connect(abre, &QPushButton::clicked, &form, [&] {
            ++aberturas;
            QDialog janela(&form);
            janela.setWindowTitle(QStringLiteral("Assistente"));
            auto *caminho = new QLineEdit(&janela);
            (new QVBoxLayout(&janela))->addWidget(caminho);
            janela.resize(300, 150);
            // Closed once the path is whole, or after 10 s (the round fails).
            QTimer relogio;
            relogio.setInterval(10);
            QObject::connect(&relogio, &QTimer::timeout, &janela, [&] {
                if (caminho->text() == texto)
                    janela.accept();
            });
            relogio.start();
            QTimer::singleShot(10000, &janela, &QDialog::reject);
            ExecutaModal(janela);
            lido = caminho->text();
        });

        const auto carga = cargaDa(Maquina(maquina));
        const int n = rodadas();
        int erradas = 0;
        for (int vez = 0; vez < n; ++vez) {
            aberturas = 0;
            lido.clear();
            QVERIFY2(PonteiroSobre(abre), "o ponteiro sobre o formulário, a janela da vez anterior fora da tela");
            enviaPeloServidor({cliqueEm(abre), tipo(texto)}, Maquina(maquina));
            // Until the window opened by the click has closed, at most 15 s (it closes itself within 10 s).
            const bool fechou =
                QTest::qWaitFor([&] { return aberturas == 1 && !QApplication::activeModalWidget(); }, 15000);
            if (!fechou || lido != texto) {
                ++erradas;
                qWarning("vez %d: %d aberturas, caminho \"%s\"", vez, aberturas, qPrintable(lido));
            }
            QTRY_VERIFY2_WITH_TIMEOUT(AtivaNaTela(&form), qPrintable(QStringLiteral("vez %1").arg(vez)), kEsperaTela);
        }
        qInfo("rodadas erradas: %d de %d", erradas, n);
        QCOMPARE(erradas, 0);
    }
    // Two clicks on a button in one burst, its operation letting no events run: each click runs it once, or,
    // when the operation drops the input made meanwhile (DescartaEntradaPendente), the second, made while the
    // button was disabled, reaches nothing.
    void doisCliquesNumaRajada_data()
    {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<bool>("descarta");
        const struct {
            const char *nome;
            Maquina m;
        } linhas[] = {{"idle machine", Maquina::Livre}, {"busy machine", Maquina::Ocupada}, {"program stopped", Maquina::Parada}};
        for (const auto &l : linhas) {
            QTest::newRow(l.nome) << int(l.m) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, input made meanwhile dropped").arg(QLatin1String(l.nome))))
                << int(l.m) << true;
        }
    }

    void doisCliquesNumaRajada()
    {
        QFETCH(int, maquina);
        QFETCH(bool, descarta);
        InstalaSemEntradaAoFechar();
        QDialog form;
        auto *imprime = new QPushButton(QStringLiteral("Imprimir"), &form);
        mostraForm(form, {imprime});
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        int execucoes = 0;
        QObject::connect(imprime, &QPushButton::clicked, &form, [&] {
            ++execucoes;
            imprime->setEnabled(false);
            QThread::msleep(300);
            imprime->setEnabled(true);
            if (descarta)
                DescartaEntradaPendente();
        });

        const auto carga = cargaDa(Maquina(maquina));
        const int esperadas = descarta ? 1 : 2;
        const int n = rodadas();
        int erradas = 0;
        for (int vez = 0; vez < n; ++vez) {
            execucoes = 0;
            enviaPeloServidor({cliqueEm(imprime), {QStringLiteral("click"), QStringLiteral("1")}}, Maquina(maquina));
            // Until the clicks expected have run, at most 15 s; then 1 s more for one too many.
            static_cast<void>(QTest::qWaitFor([&] { return execucoes >= esperadas && !TeclasRetidas(); }, 15000));
            QTest::qWait(1000);
            if (execucoes != esperadas) {
                ++erradas;
                qWarning("vez %d: %d execuções", vez, execucoes);
            }
            QTest::qWait(QApplication::doubleClickInterval()); // the next round's first click no double click
        }
        qInfo("rodadas erradas: %d de %d", erradas, n);
        QCOMPARE(erradas, 0);
    }

    // Space on a focused button let go and pressed again in one burst (the program stopped while it is sent),
    // its first press read before the rest came: each press and release clicks it once, as typed slowly, not
    // once for a key held until the keyboard repeated it.
    void espacoEspacoNoBotao()
    {
        InstalaSemEntradaAoFechar();
        QDialog form;
        auto *botao = new QPushButton(QStringLiteral("Ok"), &form);
        mostraForm(form, {botao});
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        botao->setFocus();
        int cliques = 0;
        QObject::connect(botao, &QPushButton::clicked, &form, [&cliques] { ++cliques; });

        const auto tecla = [](const char *acao) {
            return QStringList{QLatin1String(acao), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("space")};
        };
        const int n = rodadas();
        int erradas = 0;
        for (int vez = 0; vez < n; ++vez) {
            cliques = 0;
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), tecla("keydown")), 0);
            QTRY_VERIFY_WITH_TIMEOUT(botao->isDown(), kEsperaTela);
            QTest::qWait(20); // the loop has run since the press went on: the release is not held behind it
            enviaPeloServidor({tecla("keyup") + tecla("keydown") + tecla("keyup")}, Maquina::Parada);
            static_cast<void>(QTest::qWaitFor([&] { return cliques >= 2 && !botao->isDown() && !TeclasRetidas(); }, 15000));
            QTest::qWait(300); // a click too many would come by now
            if (cliques != 2) {
                ++erradas;
                qWarning("vez %d: %d cliques", vez, cliques);
            }
        }
        qInfo("rodadas erradas: %d de %d", erradas, n);
        QCOMPARE(erradas, 0);
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtAtivacaoTelaReal)
#include "tst_QtAtivacaoTelaReal.moc"
