// Keys typed in one burst through the X server with a screen reader listening: Qt's bridge to the reader takes
// each key and hands it on once the reader has answered, and each key still reaches what it would reach typed
// slowly, in order, also with the machine busy, with the program stopped while they are sent and with the
// reader slow to answer (its registry stopped): a window manager's close behind letters waits for them, and the
// keys typed behind the key that closes a box (a box the program destroys as it closes) reach the field under
// it.

#include "LeitorDeTela.h"
#include "RajadaComCaixa.h"

#include "app/QtNomesAcessiveis.h"

#include <functional>
#include <memory>
#include <optional>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

struct Filtro : QObject {
    std::function<bool(QEvent *)> f;
    bool eventFilter(QObject *, QEvent *e) override { return f(e); }
};

} // namespace

class tst_QtAtivacaoLeitorTelaReal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstalaSemEntradaAoFechar(); // as the program's application object does
        m_leitor = std::make_unique<LeitorDeTela>();
        QVERIFY2(m_leitor->pronto(), qPrintable(m_leitor->falha()));
    }
    void cleanupTestCase() { m_leitor.reset(); }

    // Letters typed into a field, then a click on the title bar's close button (the window manager asks the
    // program to close the window) or on another field, in one burst: the letters are the field's before the
    // close asks its question, which waits for its answer (a click on Não), or before the click moves the
    // keyboard, as typed slowly; they never answer the question (the "s" of "passos" is Sim's letter). Typed
    // fast, a key each 20 ms: the program takes each as it comes while the reader still holds those before.
    void entradaAtrasDasTeclas_data()
    {
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<int>("maquina");
        QTest::addColumn<bool>("lento");
        const struct {
            const char *nome;
            Maquina m;
        } maquinas[] = {{"idle machine", Maquina::Livre}, {"busy machine", Maquina::Ocupada}, {"program stopped", Maquina::Parada}};
        for (const bool fecha : {true, false})
            for (const auto &m : maquinas)
                for (const bool lento : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2%3").arg(fecha ? QStringLiteral("close") : QStringLiteral("click"),
                                                                           QLatin1String(m.nome),
                                                                           lento ? QStringLiteral(", slow reader") : QString())))
                        << fecha << int(m.m) << lento;
    }

    void entradaAtrasDasTeclas()
    {
        QFETCH(bool, fecha);
        QFETCH(int, maquina);
        QFETCH(bool, lento);
        CaixasReais caixas;
        QDialog form;
        QLineEdit *campo = mostraFormDeUmCampo(form);
        auto *outro = new QLineEdit(&form);
        form.layout()->addWidget(outro);
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QStringList noFechamento; // the field's text each time the close asked
        Filtro filtro;
        filtro.f = [&](QEvent *e) {
            if (e->type() != QEvent::Close)
                return false;
            noFechamento << campo->text();
            if (presenter().show(MessageKind::Confirmation, QStringLiteral("Deseja sair?"),
                                 {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes) {
                e->ignore();
                return true;
            }
            return false;
        };
        form.installEventFilter(&filtro);

        const QString texto = QStringLiteral("passos");
        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            campo->clear();
            outro->clear();
            campo->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), kEsperaTela);
            noFechamento.clear();
            caixas.textos.clear();
            if (fecha)
                caixas.responde(QStringLiteral("&Não"));
            std::optional<RegistroParado> registro;
            if (lento) {
                registro.emplace();
                QVERIFY(registro->parado());
            }
            QStringList teclas{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
            for (const QChar letra : texto)
                teclas << letra;
            enviaPeloServidor({teclas, fecha ? cliqueNoFecharDaBarra(&form) : cliqueEm(outro)}, Maquina(maquina));
            const bool assentou = QTest::qWaitFor(
                [&] {
                    return (fecha ? !noFechamento.isEmpty() : outro->hasFocus()) && !QApplication::activeModalWidget() &&
                           !TeclasRetidas();
                },
                15000);
            QTest::qWait(200); // a letter or a second close left behind would land by now
            registro.reset();
            if (!assentou || noFechamento != (fecha ? QStringList{texto} : QStringList()) || campo->text() != texto ||
                !outro->text().isEmpty() || !form.isVisible()) {
                errada = true;
                qWarning("vez %d: assentou %d, campo no fechamento %s, campos \"%s\" e \"%s\", aberto %d, caixas: %s", vez,
                         assentou, qPrintable(noFechamento.join(QLatin1Char('|'))), qPrintable(campo->text()),
                         qPrintable(outro->text()), form.isVisible(), qPrintable(caixas.textos.join(QLatin1String(" | "))));
                if (QWidget *aberta = QApplication::activeModalWidget(); aberta && aberta != &form)
                    static_cast<QDialog *>(aberta)->reject();
                if (!form.isVisible())
                    form.show();
            }
        }, &form);
        form.removeEventFilter(&filtro);
    }

    // Keys typed in one burst with the key that closes a box, the program's own (destroyed as it closes): the
    // keys behind the Enter reach the field under the box, as typed slowly; also when the Tab that shows the
    // box comes in the same burst.
    void teclasAtrasDaCaixa_data()
    {
        QTest::addColumn<int>("rajada");
        QTest::addColumn<int>("maquina");
        QTest::addColumn<bool>("lento");
        const struct {
            const char *nome;
            Rajada r;
        } rajadas[] = {{"box: Enter, text", Rajada::ComOEnterDaCaixa},
                       {"modal window: Enter, text", Rajada::ComOEnterDaJanela},
                       {"before the box: Tab, Enter, text", Rajada::AntesDaCaixa}};
        const struct {
            const char *nome;
            Maquina m;
        } maquinas[] = {{"idle machine", Maquina::Livre}, {"busy machine", Maquina::Ocupada}, {"program stopped", Maquina::Parada}};
        for (const auto &r : rajadas)
            for (const auto &m : maquinas)
                for (const bool lento : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2%3").arg(QLatin1String(r.nome), QLatin1String(m.nome),
                                                                           lento ? QStringLiteral(", slow reader") : QString())))
                        << int(r.r) << int(m.m) << lento;
    }

    void teclasAtrasDaCaixa()
    {
        QFETCH(int, rajada);
        QFETCH(int, maquina);
        QFETCH(bool, lento);
        std::optional<RegistroParado> registro;
        RodadasDaRajadaComCaixa(
            Rajada(rajada), Maquina(maquina),
            [&] {
                if (lento) {
                    registro.emplace();
                    QVERIFY(registro->parado());
                }
            },
            [&] { registro.reset(); });
    }

private:
    std::unique_ptr<LeitorDeTela> m_leitor;
};

GDVORN_TESTE_LEITOR_TELA_REAL(tst_QtAtivacaoLeitorTelaReal)
#include "tst_QtAtivacaoLeitorTelaReal.moc"
