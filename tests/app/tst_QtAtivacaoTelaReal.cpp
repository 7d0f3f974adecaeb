// A box or a window answered the moment Qt shows it, before the window manager has given it the keyboard (an
// Enter typed ahead): once it is gone, the window under it is active again, for Qt and for the X server.
// Keys typed in one burst with the key that closes a box or a modal window, or before a box shows, through
// the X server: each reaches the window it would reach typed slowly, in order, also with the machine busy
// and with the program stopped while they are sent.

#include "TelaReal.h"

#include "app/QtModal.h"
#include "app/QtPortaoSaida.h"
#include "app/QtPresenter.h"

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
enum class Maquina { Livre, Ocupada, Parada };

// Rounds per row; more by hand (GDVORN_RODADAS).
int rodadas()
{
    const int n = qEnvironmentVariableIntValue("GDVORN_RODADAS");
    return n > 0 ? n : 3;
}

// Busy loops beside the program, each ending on its own after a minute at most.
struct Carga {
    explicit Carga(int processos)
    {
        for (int i = 0; i < processos; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("timeout"), {QStringLiteral("60"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                 QStringLiteral("while :; do :; done")});
            m_lacos.push_back(std::move(p));
        }
    }
    ~Carga()
    {
        // timeout passes SIGTERM on to its sh loop; SIGKILL would end timeout alone and orphan the loop.
        for (auto &p : m_lacos)
            p->terminate();
        for (auto &p : m_lacos) {
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    std::vector<std::unique_ptr<QProcess>> m_lacos;
};

// Shows `form` as a window with one edit, and gives the edit.
QLineEdit *mostraFormDeUmCampo(QDialog &form)
{
    form.setWindowTitle(QStringLiteral("Formulário"));
    auto *campo = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(campo);
    form.resize(400, 200);
    form.show();
    return campo;
}

// Types `teclas` through the X server (xdotool type, no delay between keys). While it types this program
// reads nothing: the keys wait in the server's queue, or are sent with the program stopped (SIGSTOP) and
// continued once they are all sent.
void digitaPeloServidor(const QString &teclas, Maquina maquina)
{
    const QStringList tipo{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), teclas};
    if (maquina != Maquina::Parada) {
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), tipo), 0);
        return;
    }
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QVERIFY(QProcess::startDetached(QStringLiteral("sh"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("kill -STOP %1; xdotool type --delay 0 \"$0\"; sleep 0.2; kill -CONT %1")
                                         .arg(pid),
                                     teclas}));
}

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

        std::unique_ptr<Carga> carga;
        if (Maquina(maquina) == Maquina::Ocupada)
            carga = std::make_unique<Carga>(QThread::idealThreadCount());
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
};

GDVORN_TESTE_TELA_REAL(tst_QtAtivacaoTelaReal)
#include "tst_QtAtivacaoTelaReal.moc"
