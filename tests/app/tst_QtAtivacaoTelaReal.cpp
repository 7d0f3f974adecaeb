// A box or a window answered the moment Qt shows it, before the window manager has given it the keyboard (an
// Enter typed ahead): once it is gone, the window under it is active again, for Qt and for the X server.
// Keys typed in one burst with the key that closes a box or a modal window, or before a box shows, through
// the X server: each reaches the window it would reach typed slowly, in order, also with the machine busy
// and with the program stopped while they are sent. Clicks in the same burst keep their place among the keys.

#include "PeloServidor.h"
#include "RajadaComCaixa.h"
#include "Rodadas.h"
#include "ScriptedPresenter.h"
#include "TelaReal.h"

#include "app/QtModal.h"
#include "app/QtAjuda.h"
#include "app/QtAtivacao.h"
#include "app/QtPortaoSaida.h"
#include "app/QtPresenter.h"
#include "app/QtProgresso.h"
#include "app/base/Progresso.h"
#include "app/ugHtmlHelpAPI.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QThread>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/types.h>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

enum class Modal { Caixa, Janela };

// Tries of a window answered before the window manager has given it the keyboard.
constexpr int kVezes = 5;


// A long list in `form`, at its top.
QListWidget *mostraLista(QDialog &form)
{
    auto *lista = new QListWidget(&form);
    for (int i = 0; i < 300; ++i)
        lista->addItem(QStringLiteral("Natureza %1").arg(i));
    mostraForm(form, {lista});
    return lista;
}

// How far `barra` moves for one step of the wheel down on `w`'s middle given alone, slowly: from 0, and back.
int umPassoDaRoda(QWidget *w, QScrollBar *barra)
{
    barra->setValue(0);
    enviaPeloServidor({cliqueEm(w, w->rect().center(), 5)}, Maquina::Livre);
    if (!QTest::qWaitFor([&] { return barra->value() > 0 && !TeclasRetidas(); }, kEsperaTela))
        return 0;
    QTest::qWait(200); // a step handed back twice would land by now
    const int passo = barra->value();
    barra->setValue(0);
    return passo;
}

// The window manager of the run's screen (its process id beside the display's number, scripts/tela-real.sh)
// stopped while this lives, or until continua(): a window the program shows waits for it to be taken in and
// given the keyboard, as with a window manager that a loaded machine keeps waiting.
class GerenciadorParado {
public:
    GerenciadorParado()
    {
        QFile arquivo(QFileInfo(qEnvironmentVariable("GDVORN_TELA_REAL")).dir().filePath(QStringLiteral("openbox.pid")));
        if (arquivo.open(QIODevice::ReadOnly))
            m_pid = arquivo.readAll().trimmed().toInt();
        if (m_pid > 0 && ::kill(m_pid, SIGSTOP) != 0)
            m_pid = 0;
    }
    ~GerenciadorParado() { continua(); }
    GerenciadorParado(const GerenciadorParado &) = delete;
    GerenciadorParado &operator=(const GerenciadorParado &) = delete;

    bool parado() const { return m_pid > 0; }
    void continua()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
};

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

        for (int vez = 0; vez < kVezes; ++vez) {
            // The window manager stopped until the window is answered: it takes the window in and moves the
            // focus to it once the window has gone.
            GerenciadorParado gerenciador;
            QVERIFY2(gerenciador.parado(), "sem o gerenciador de janelas da tela real");
            bool antesDoFoco = false; // answered while the X focus was still elsewhere
            QTimer relogio;
            relogio.setInterval(1);
            QObject::connect(&relogio, &QTimer::timeout, [&] {
                QWidget *aberta = QApplication::activeModalWidget();
                if (!aberta || aberta == &form || !aberta->isVisible())
                    return;
                relogio.stop();
                antesDoFoco = !TemFocoX(aberta);
                QTest::keyClick(aberta, Qt::Key_Escape);
                gerenciador.continua();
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
            QVERIFY2(antesDoFoco, qPrintable(QStringLiteral("vez %1: a janela teve o foco do X antes da resposta").arg(vez)));
            QTRY_VERIFY2_WITH_TIMEOUT(AtivaNaTela(&form), qPrintable(QStringLiteral("vez %1; %2").arg(vez).arg(EstadoDaTela())),
                                      kEsperaTela);
            QCOMPARE(QApplication::focusWidget(), campo);
        }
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
        RodadasDaRajadaComCaixa(Rajada(rajada), Maquina(maquina));
    }

    // Esc in a field asks whether to drop what was typed; the letter of a button answers the box and letters
    // follow, in one burst: the box goes at the letter and the letters behind it reach the field under it, as
    // typed slowly (Sim drops the text, Não keeps it).
    void letraQueRespondeACaixa_data()
    {
        QTest::addColumn<int>("maquina");
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("esperado");
        const struct {
            const char *nome;
            Maquina m;
        } linhas[] = {{"idle machine", Maquina::Livre}, {"busy machine", Maquina::Ocupada}, {"program stopped", Maquina::Parada}};
        for (const auto &l : linhas) {
            QTest::newRow(qPrintable(QStringLiteral("Não, %1").arg(QLatin1String(l.nome))))
                << int(l.m) << QStringLiteral("n") << QStringLiteral("abcxyz");
            QTest::newRow(qPrintable(QStringLiteral("Sim, %1").arg(QLatin1String(l.nome))))
                << int(l.m) << QStringLiteral("s") << QStringLiteral("xyz");
        }
    }

    void letraQueRespondeACaixa()
    {
        QFETCH(int, maquina);
        QFETCH(QString, letra);
        QFETCH(QString, esperado);
        InstalaSemEntradaAoFechar();
        QDialog form;
        QLineEdit *campo = mostraFormDeUmCampo(form);
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        int caixas = 0;
        struct Filtro : QObject {
            std::function<bool(QEvent *)> f;
            bool eventFilter(QObject *, QEvent *e) override { return f(e); }
        } esc;
        esc.f = [&](QEvent *e) {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape)
                return false;
            ++caixas;
            if (QtPresenter().show(MessageKind::Confirmation, QStringLiteral("Deseja descartar o que digitou?"),
                                   {MessageButton::Yes, MessageButton::No}) == MessageButton::Yes)
                campo->clear();
            return true;
        };
        campo->installEventFilter(&esc);

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            campo->setText(QStringLiteral("abc"));
            caixas = 0;
            QTimer guarda; // a box the letter never answered: closed, the round failed
            guarda.setSingleShot(true);
            QObject::connect(&guarda, &QTimer::timeout, [&form] {
                if (QWidget *aberta = QApplication::activeModalWidget(); aberta && aberta != &form)
                    static_cast<QDialog *>(aberta)->reject();
            });
            guarda.start(10000);
            enviaPeloServidor({{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("Escape"),
                                letra, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}},
                              Maquina(maquina));
            const bool assentou = QTest::qWaitFor(
                [&] { return caixas == 1 && campo->text() == esperado && !QApplication::activeModalWidget() && !TeclasRetidas(); },
                15000);
            QTest::qWait(100); // a letter left behind would land by now
            if (!assentou || campo->text() != esperado || caixas != 1) {
                errada = true;
                qWarning("vez %d: assentou %d, campo \"%s\", %d caixas", vez, assentou, qPrintable(campo->text()), caixas);
            }
        }, &form);
    }

    // F1, which opens the help (a window that does not block the others), Tab and Enter in one burst, the window
    // manager slow to take the help in: Tab and Enter are the help's once it has the keyboard, as typed slowly
    // (they follow the contents' first link).
    void teclasAtrasDaTeclaQueAbre_data() { maquinas(); }

    void teclasAtrasDaTeclaQueAbre()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
        VisorAjudaQt visor;
        VisorAjuda *antes = setVisorAjuda(&visor);
        const auto devolve = qScopeGuard([antes] { setVisorAjuda(antes); });
        QDialog form;
        QLineEdit *campo = mostraFormDeUmCampo(form);
        QShortcut f1(QKeySequence(Qt::Key_F1), &form);
        QObject::connect(&f1, &QShortcut::activated, &form, [] { MostraAjuda(); });
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        const auto fechaAjuda = [&] {
            if (visor.janela())
                visor.janela()->hide();
            form.activateWindow();
        };

        // Slowly, each key once the one before has done its work: the page that the first link shows.
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(visor.janela() && AtivaNaTela(visor.janela()), kEsperaTela);
        QTextBrowser *topico = visor.janela()->Navegador;
        const QUrl conteudo = topico->source();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == topico && !TeclasRetidas(), kEsperaTela);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Tab")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(topico->textCursor().hasSelection() && !TeclasRetidas(), kEsperaTela);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(topico->source() != conteudo && !TeclasRetidas(), kEsperaTela);
        const QUrl primeiroLink = topico->source();
        fechaAjuda();
        // The rounds stop the window manager: the form must have the keyboard before, as after each round, or
        // the burst would be typed into no window at all.
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            campo->clear();
            GerenciadorParado gerenciador;
            QVERIFY2(gerenciador.parado(), "sem o gerenciador de janelas da tela real");
            enviaPeloServidor({{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("F1"),
                                QStringLiteral("Tab"), QStringLiteral("Return")}},
                              Maquina(maquina));
            // The help on screen for the program, the window manager not yet told: keys handed to another window
            // would land meanwhile.
            const bool mostrada = QTest::qWaitFor([&] { return visor.janela()->isVisible(); }, 15000);
            QTest::qWait(300);
            gerenciador.continua();
            const bool assentou = QTest::qWaitFor(
                [&] { return topico->source() == primeiroLink && AtivaNaTela(visor.janela()) && !TeclasRetidas(); }, 15000);
            QTest::qWait(100); // a key left behind would land by now
            if (!mostrada || !assentou || topico->source() != primeiroLink || !campo->text().isEmpty()) {
                errada = true;
                qWarning("vez %d: mostrada %d, assentou %d, na ajuda %s (o primeiro link: %s), no formulário \"%s\"", vez,
                         mostrada, assentou,
                         qPrintable(topico->source().fileName()), qPrintable(primeiroLink.fileName()),
                         qPrintable(campo->text()));
            }
            fechaAjuda();
        }, &form);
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

        const QString texto = QStringLiteral("abcDEfgH");
        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            nome->clear();
            logradouro->clear();
            logradouro->setFocus();
            enviaPeloServidor({cliqueEm(nome), tipo(texto), cliqueEm(logradouro)}, Maquina(maquina));
            // Until every letter is in, the second click has taken the focus and nothing is held, at most 15 s.
            const bool assentou = QTest::qWaitFor(
                [&] { return nome->text() == texto && logradouro->hasFocus() && !TeclasRetidas(); }, 15000);
            QTest::qWait(100); // a letter or click left behind would land by now
            if (!assentou || nome->text() != texto || !logradouro->text().isEmpty() || !logradouro->hasFocus()) {
                errada = true;
                qWarning("vez %d: assentou %d, nome \"%s\", logradouro \"%s\", foco no logradouro: %d", vez, assentou,
                         qPrintable(nome->text()), qPrintable(logradouro->text()), logradouro->hasFocus());
            }
        });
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
            // Closed once the path has been whole for 100 ms with nothing held (a key left behind, one too many
            // or one doubled would have landed by then), or after 10 s (the round fails).
            QTimer relogio;
            relogio.setInterval(10);
            QElapsedTimer inteiro;
            QObject::connect(&relogio, &QTimer::timeout, &janela, [&] {
                if (caminho->text() != texto || TeclasRetidas())
                    inteiro.invalidate();
                else if (!inteiro.isValid())
                    inteiro.start();
                else if (inteiro.elapsed() >= 100)
                    janela.accept();
            });
            relogio.start();
            QTimer::singleShot(10000, &janela, &QDialog::reject);
            ExecutaModal(janela);
            lido = caminho->text();
        });

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            aberturas = 0;
            lido.clear();
            QVERIFY2(PonteiroSobre(abre), "o ponteiro sobre o formulário, a janela da vez anterior fora da tela");
            enviaPeloServidor({cliqueEm(abre), tipo(texto)}, Maquina(maquina));
            // Until the window opened by the click has closed, at most 15 s (it closes itself within 10 s).
            const bool fechou = QTest::qWaitFor(
                [&] { return aberturas == 1 && !QApplication::activeModalWidget() && !TeclasRetidas(); }, 15000);
            QTest::qWait(100); // a key left behind would reach the form by now
            if (!fechou || lido != texto || aberturas != 1) {
                errada = true;
                qWarning("vez %d: %d aberturas, caminho \"%s\"", vez, aberturas, qPrintable(lido));
            }
        }, &form);
    }
    // Two clicks on a button in one burst, its operation letting no events run: each click runs it once, or,
    // when the operation drops the input made meanwhile (DescartaEntradaPendente), the second, made while the
    // button was disabled, reaches nothing.
    void doisCliquesNumaRajada_data() { maquinasComESem("descarta", "input made meanwhile dropped"); }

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

        const int esperadas = descarta ? 1 : 2;
        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            execucoes = 0;
            enviaPeloServidor({cliqueEm(imprime), {QStringLiteral("click"), QStringLiteral("1")}}, Maquina(maquina));
            // Until the clicks expected have run, at most 15 s; then 1 s more for one too many.
            const bool assentou = QTest::qWaitFor([&] { return execucoes >= esperadas && !TeclasRetidas(); }, 15000);
            QTest::qWait(1000);
            if (!assentou || execucoes != esperadas) {
                errada = true;
                qWarning("vez %d: assentou %d, %d execuções", vez, assentou, execucoes);
            }
            QTest::qWait(QApplication::doubleClickInterval()); // the next round's first click no double click
        });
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
        rodaRodadas(Maquina::Livre, [&](int vez, bool &errada) {
            cliques = 0;
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), tecla("keydown")), 0);
            QTRY_VERIFY_WITH_TIMEOUT(botao->isDown(), kEsperaTela);
            QTest::qWait(20); // the loop has run since the press went on: the release is not held behind it
            enviaPeloServidor({tecla("keyup") + tecla("keydown") + tecla("keyup")}, Maquina::Parada);
            const bool assentou =
                QTest::qWaitFor([&] { return cliques >= 2 && !botao->isDown() && !TeclasRetidas(); }, 15000);
            QTest::qWait(300); // a click too many would come by now
            if (!assentou || cliques != 2) {
                errada = true;
                qWarning("vez %d: assentou %d, %d cliques", vez, assentou, cliques);
            }
        });
    }

    // Letters typed into a field, then a click on the title bar's close button, in one burst: the letters are
    // the field's before the close asks its question, which waits for its answer (a click on Não), as given
    // slowly; they never answer it (the "s" of "passos" is Sim's letter).
    void fechamentoAtrasDasTeclas_data() { maquinas(); }

    void fechamentoAtrasDasTeclas()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        CaixasReais caixas;
        QDialog form;
        QLineEdit *campo = mostraFormDeUmCampo(form);
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QStringList noFechamento; // the field's text each time the close asked
        struct Filtro : QObject {
            std::function<bool(QEvent *)> f;
            bool eventFilter(QObject *, QEvent *e) override { return f(e); }
        } fecha;
        fecha.f = [&](QEvent *e) {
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
        form.installEventFilter(&fecha);

        const QString texto = QStringLiteral("passos");
        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            campo->clear();
            noFechamento.clear();
            caixas.textos.clear();
            caixas.responde(QStringLiteral("&Não"));
            enviaPeloServidor({tipo(texto), cliqueNoFecharDaBarra(&form)}, Maquina(maquina));
            const bool assentou = QTest::qWaitFor(
                [&] { return !noFechamento.isEmpty() && !QApplication::activeModalWidget() && !TeclasRetidas(); }, 15000);
            QTest::qWait(100); // a letter or a second close left behind would land by now
            if (!assentou || noFechamento != QStringList{texto} || campo->text() != texto || !form.isVisible()) {
                errada = true;
                qWarning("vez %d: assentou %d, campo no fechamento %s, campo \"%s\", aberto %d, caixas: %s", vez, assentou,
                         qPrintable(noFechamento.join(QLatin1Char('|'))), qPrintable(campo->text()), form.isVisible(),
                         qPrintable(caixas.textos.join(QLatin1String(" | "))));
                if (!form.isVisible())
                    form.show();
            }
        }, &form);
        form.removeEventFilter(&fecha);
    }

    // Shift, a click on a row of a long list at its top, a step of the wheel down and Enter, in one burst: the
    // click chooses the row it was made on, before the wheel moves the list, as given slowly; the wheel still
    // moves it, once.
    void rodaAtrasDoClique_data() { maquinas(); }

    void rodaAtrasDoClique()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        QDialog form;
        QListWidget *lista = mostraLista(form);
        int escolhida = -1;
        QObject::connect(lista, &QListWidget::itemActivated, &form,
                         [&](QListWidgetItem *item) { escolhida = lista->row(item); });
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        const int umPasso = umPassoDaRoda(lista, lista->verticalScrollBar());
        QVERIFY(umPasso > 0);

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            lista->setCurrentRow(0);
            lista->scrollToTop();
            lista->setFocus();
            escolhida = -1;
            const QPoint linha2 = lista->viewport()->mapTo(lista, lista->visualItemRect(lista->item(2)).center());
            enviaPeloServidor({{QStringLiteral("key"), QStringLiteral("shift")}, cliqueEm(lista, linha2),
                               cliqueEm(lista, linha2, 5), {QStringLiteral("key"), QStringLiteral("Return")}},
                              Maquina(maquina));
            const bool assentou = QTest::qWaitFor([&] { return escolhida >= 0 && !TeclasRetidas(); }, 15000);
            QTest::qWait(100);
            const int passo = lista->verticalScrollBar()->value();
            if (!assentou || escolhida != 2 || lista->currentRow() != 2 || passo != umPasso) {
                errada = true;
                qWarning("vez %d: assentou %d, escolhida %d, atual %d, rolagem %d (um passo: %d)", vez, assentou,
                         escolhida, lista->currentRow(), passo, umPasso);
            }
        });
    }

    // Two steps of the wheel down and a click on a row of a long list at its top, in one burst (a wheel that
    // reports its steps as buttons alone, as a remote desktop's or a virtual machine's): the click chooses the
    // row under the pointer once the list has moved two steps, as given slowly.
    void doisPassosEUmClique_data() { maquinas(); }

    void doisPassosEUmClique()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        QDialog form;
        QListWidget *lista = mostraLista(form);
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QScrollBar *barra = lista->verticalScrollBar();
        const int umPasso = umPassoDaRoda(lista, barra);
        QVERIFY(umPasso > 0);

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            lista->setCurrentRow(0);
            lista->scrollToTop();
            lista->setFocus();
            const QPoint linha2 = lista->viewport()->mapTo(lista, lista->visualItemRect(lista->item(2)).center());
            enviaPeloServidor({cliqueEm(lista, linha2, 5) + QStringList{QStringLiteral("click"), QStringLiteral("5"),
                                                                      QStringLiteral("click"), QStringLiteral("1")}},
                              Maquina(maquina));
            const bool assentou =
                QTest::qWaitFor([&] { return lista->currentRow() != 0 && barra->value() > 0 && !TeclasRetidas(); }, 15000);
            QTest::qWait(200); // a step handed back late would land by now
            const int sobOPonteiro = lista->indexAt(lista->viewport()->mapFrom(lista, linha2)).row();
            if (!assentou || barra->value() != 2 * umPasso || lista->currentRow() != sobOPonteiro) {
                errada = true;
                qWarning("vez %d: assentou %d, atual %d, sob o ponteiro %d, rolagem %d (um passo: %d)", vez, assentou,
                         lista->currentRow(), sobOPonteiro, barra->value(), umPasso);
            }
        });
    }

    // Shift and a step of the wheel on a caption in a scrolling body, in one burst: the caption takes no wheel,
    // and the body scrolls one step, as given slowly.
    void rodaSobreLegenda_data() { maquinas(); }

    void rodaSobreLegenda()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        QDialog form;
        auto *area = new QScrollArea(&form);
        auto *corpo = new QWidget;
        auto *linhas = new QVBoxLayout(corpo);
        for (int i = 0; i < 60; ++i)
            linhas->addWidget(new QLabel(QStringLiteral("Legenda %1").arg(i)));
        area->setWidgetResizable(true); // the captions under the pointer, as wide as the body
        area->setWidget(corpo);
        mostraForm(form, {area});
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);
        QScrollBar *barra = area->verticalScrollBar();
        const int umPasso = umPassoDaRoda(area, barra);
        QVERIFY(umPasso > 0);

        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            barra->setValue(0);
            enviaPeloServidor({{QStringLiteral("key"), QStringLiteral("shift")}, cliqueEm(area, area->rect().center(), 5)},
                              Maquina(maquina));
            const bool assentou = QTest::qWaitFor([&] { return barra->value() > 0 && !TeclasRetidas(); }, 15000);
            QTest::qWait(200); // a step handed back twice would land by now
            if (!assentou || barra->value() != umPasso) {
                errada = true;
                qWarning("vez %d: assentou %d, rolagem %d (um passo: %d)", vez, assentou, barra->value(), umPasso);
            }
        });
    }

    // While a long operation runs in a window of its own (its bar and its cancel button, which has the focus):
    // Enter, a click on a field of another window and letters, in one burst. Enter does not cancel the run and
    // the letters are not lost: once the run is over the click and the letters reach the field, as given
    // after it; Esc in the run's window still asks at once whether to cancel it (answered Não here).
    void entradaDuranteAExecucao_data() { maquinasComESem("esc", "Esc"); }

    void entradaDuranteAExecucao()
    {
        QFETCH(int, maquina);
        QFETCH(bool, esc);
        InstalaSemEntradaAoFechar();
        ScriptedPresenter perguntas; // "Deseja interromper?" answered Não without a box
        QWidget form;
        form.setWindowTitle(QStringLiteral("Formulário"));
        auto *campo = new QLineEdit(&form);
        (new QVBoxLayout(&form))->addWidget(campo);
        form.setGeometry(100, 100, 400, 150);
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);

        QDialog janela; // Enter presses its focused button
        janela.setWindowTitle(QStringLiteral("Gravando"));
        auto *barra = new QProgressBar(&janela);
        auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), &janela);
        auto *layout = new QVBoxLayout(&janela);
        layout->addWidget(barra);
        layout->addWidget(cancelar);
        janela.setGeometry(550, 100, 300, 150);
        QtProgresso progresso(barra);
        QObject::connect(cancelar, &QPushButton::clicked, &janela, [&] { progresso.solicitaCancelamento(); });
        struct Filtro : QObject {
            std::function<bool(QEvent *)> f;
            bool eventFilter(QObject *, QEvent *e) override { return f(e); }
        } escCancela;
        escCancela.f = [&](QEvent *e) {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape)
                return false;
            progresso.solicitaCancelamento();
            return true;
        };
        cancelar->installEventFilter(&escCancela);

        const QString texto = QStringLiteral("abc");
        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            campo->clear();
            perguntas.boxes.clear();
            perguntas.answer(MessageButton::No);
            janela.show();
            QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&janela), kEsperaTela);
            cancelar->setFocus();
            progresso.limpaCancelamento();
            progresso.setRange(0, 150);
            int interrompida = 0;
            // 20 ms of its own time a record, the time the program was stopped aside.
            for (int i = 0; i <= 150; ++i) {
                if (i == 10) {
                    QList<QStringList> rajada{{QStringLiteral("key"), QStringLiteral("Return")}};
                    if (esc)
                        rajada << QStringList{QStringLiteral("key"), QStringLiteral("Escape")};
                    rajada << cliqueEm(campo) << tipo(texto);
                    enviaPeloServidor(rajada, Maquina(maquina));
                }
                progresso.setPosition(i);
                QThread::msleep(20);
                interrompida += progresso.Interrompido() ? 1 : 0;
            }
            const QStringList perguntado = perguntas.textos();
            janela.hide();
            const bool assentou = QTest::qWaitFor([&] { return campo->text() == texto && !TeclasRetidas(); }, 15000);
            QTest::qWait(100);
            const QStringList esperado = esc ? QStringList{QStringLiteral("Deseja interromper?")} : QStringList{};
            if (!assentou || campo->text() != texto || interrompida != 0 || perguntado != esperado ||
                progresso.cancelamentoSolicitado()) {
                errada = true;
                qWarning("vez %d: assentou %d, campo \"%s\", interrompida %d, cancelamento pedido %d, %d perguntas", vez,
                         assentou, qPrintable(campo->text()), interrompida, progresso.cancelamentoSolicitado(),
                         int(perguntado.size()));
            }
        }, &form);
    }

    // A box closed by Esc, letters typed behind it and the focus put, before the program reads them, on a
    // window of no client (where metacity and kwin park the focus they give no program): the window under
    // the box takes the keyboard back and the letters reach its field.
    void focoDeNenhumCliente_data() { maquinas(); }

    void focoDeNenhumCliente()
    {
        QFETCH(int, maquina);
        InstalaSemEntradaAoFechar();
        QDialog form;
        QLineEdit *campo = mostraFormDeUmCampo(form);
        QTRY_VERIFY_WITH_TIMEOUT(AtivaNaTela(&form), kEsperaTela);

        // A window of its own connection, which no window manager looks after, as a window manager's own.
        xcb_connection_t *outra = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
        QVERIFY(!xcb_connection_has_error(outra));
        const auto desliga = qScopeGuard([outra] { xcb_disconnect(outra); });
        const xcb_screen_t *tela = xcb_setup_roots_iterator(xcb_get_setup(outra)).data;
        const xcb_window_t ninguem = xcb_generate_id(outra);
        const uint32_t valores[] = {1}; // override-redirect
        xcb_create_window(outra, XCB_COPY_FROM_PARENT, ninguem, tela->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, valores);
        xcb_map_window(outra, ninguem);
        xcb_flush(outra);

        const QString texto = QStringLiteral("abc");
        rodaRodadas(Maquina(maquina), [&](int vez, bool &errada) {
            campo->clear();
            QDialog caixa(&form);
            caixa.setWindowTitle(QStringLiteral("Caixa"));
            caixa.resize(300, 150);
            QTimer relogio;
            relogio.setInterval(10);
            QObject::connect(&relogio, &QTimer::timeout, [&] {
                if (!AtivaNaTela(&caixa))
                    return;
                relogio.stop();
                enviaPeloServidor({{QStringLiteral("key"), QStringLiteral("Escape")}, tipo(texto),
                                   {QStringLiteral("windowfocus"), QString::number(ninguem)}},
                                  Maquina(maquina));
            });
            relogio.start();
            QTimer::singleShot(kEsperaTela, &caixa, &QDialog::accept); // never answered: the round fails
            const int resposta = ExecutaModal(caixa);
            const bool assentou = QTest::qWaitFor([&] { return campo->text() == texto && !TeclasRetidas(); }, 15000);
            QTest::qWait(100);
            if (resposta != QDialog::Rejected || !assentou || campo->text() != texto) {
                errada = true;
                qWarning("vez %d: resposta %d, assentou %d, campo \"%s\"; %s", vez, resposta, assentou,
                         qPrintable(campo->text()), qPrintable(EstadoDaTela()));
            }
        }, &form);
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtAtivacaoTelaReal)
#include "tst_QtAtivacaoTelaReal.moc"
