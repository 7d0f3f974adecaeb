// The real program started on the real screen: the start-up information window comes with the message loop,
// once the splash is gone, and a restore message sent while it waits for its Ok brings the main window back.

#include "PastaPrograma.h"
#include "PropriedadesX.h"
#include "TelaReal.h"

#include "app/QtRestauracao.h"

#include <QLibraryInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// WM_STATE, as the window manager sets it on a window it manages (a window withdrawn or destroyed has none).
constexpr uint32_t kNormal = 1;
constexpr uint32_t kIconico = 3;

bool minimizada(uint32_t janela) { return PropriedadeX(janela, "WM_STATE").value(0) == kIconico; }

// On screen as the clerk left it: managed in its normal state, neither minimised nor maximised.
bool normal(uint32_t janela)
{
    const QList<uint32_t> estados = PropriedadeX(janela, "_NET_WM_STATE");
    return PropriedadeX(janela, "WM_STATE").value(0) == kNormal &&
           !estados.contains(AtomoX("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           !estados.contains(AtomoX("_NET_WM_STATE_MAXIMIZED_HORZ")) && !estados.contains(AtomoX("_NET_WM_STATE_HIDDEN"));
}

// The place of `janela` in the window manager's stacking order, bottom to top (-1: not there).
qsizetype naPilha(uint32_t janela)
{
    xcb_connection_t *c = ConexaoX();
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return PropriedadeX(raiz, "_NET_CLIENT_LIST_STACKING").indexOf(janela);
}

// The window that has the X input focus.
uint32_t FocoX()
{
    xcb_connection_t *c = ConexaoX();
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const uint32_t foco = r ? r->focus : 0;
    std::free(r);
    return foco;
}

// A menu's window, as the toolkit tells the window manager.
bool ehMenu(uint32_t janela)
{
    const QList<uint32_t> tipos = PropriedadeX(janela, "_NET_WM_WINDOW_TYPE");
    return tipos.contains(AtomoX("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU")) || tipos.contains(AtomoX("_NET_WM_WINDOW_TYPE_POPUP_MENU"));
}

// The windows of the process `pid` on screen but `conhecidas`, each told by its title.
QStringList JanelasAlemDe(qint64 pid, const QList<uint32_t> &conhecidas)
{
    QStringList outras;
    for (uint32_t janela : JanelasDoProcesso(pid))
        if (!conhecidas.contains(janela)) {
            QProcess titulo;
            titulo.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(janela)});
            titulo.waitForFinished(10000);
            outras << QStringLiteral("%1 \"%2\"%3")
                          .arg(janela)
                          .arg(QString::fromUtf8(titulo.readAllStandardOutput().trimmed()))
                          .arg(ehMenu(janela) ? QStringLiteral(" (menu)") : QString());
        }
    return outras;
}

// The program laid out in a folder of its own and started on the real screen, with a runtime folder of its own.
struct ProgramaNaTela {
    QTemporaryDir pasta;
    QTemporaryDir runtime;
    QProcess processo;

    ProgramaNaTela()
    {
        layProgramFolder(pasta.path());
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QString exe = pasta.filePath(QStringLiteral("gdvorn"));
        QVERIFY(QFile::copy(QStringLiteral(GDVORN_EXECUTABLE), exe));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("GDVORN_RAIZ"), pasta.path());
        processo.setProcessEnvironment(env);
        processo.start(exe, {});
        QVERIFY(processo.waitForStarted());
    }
    ~ProgramaNaTela() { qunsetenv("XDG_RUNTIME_DIR"); }

    // Ended as the desktop ends it: it leaves with code 0.
    void encerra()
    {
        ::kill(pid_t(processo.processId()), SIGTERM);
        QVERIFY(processo.waitForFinished(kEsperaTela));
        QCOMPARE(processo.exitCode(), 0);
    }
};

} // namespace

class tst_QtProgramaTelaReal : public QObject {
    Q_OBJECT

private slots:
    void informacoesDepoisDoSplash()
    {
        ProgramaNaTela programa;
        if (QTest::currentTestFailed())
            return;
        const qint64 pid = programa.processo.processId();

        // The information window of the first activation, on screen.
        QList<uint32_t> informacoes;
        QTRY_VERIFY_WITH_TIMEOUT(!(informacoes = JanelasDoProcesso(pid, QStringLiteral("Informações úteis"))).isEmpty(),
                                 kEsperaTela);
        // The splash no longer on screen under it.
        const uint32_t splash = AtomoX("_NET_WM_WINDOW_TYPE_SPLASH");
        for (uint32_t janela : JanelasDoProcesso(pid))
            QVERIFY2(!PropriedadeX(janela, "_NET_WM_WINDOW_TYPE").contains(splash), "the splash is still on screen");

        // The main window minimised while the information window waits: the restore message brings it back.
        const QList<uint32_t> principal = JanelasDoProcesso(pid, QStringLiteral("Gerador de Declaração"));
        QCOMPARE(principal.size(), 1);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(principal[0])}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(minimizada(principal[0]), kEsperaTela);
        QLocalSocket mensagem;
        mensagem.connectToServer(ServidorRestauracao::NomeServidor());
        QVERIFY(mensagem.waitForConnected(kEsperaTela));
        QTRY_VERIFY_WITH_TIMEOUT(normal(principal[0]), kEsperaTela);

        programa.encerra();
    }

    // The window manager minimises the main window while the program reads nothing (stopped), and the restore
    // message comes before the program has seen it minimised: the window comes back all the same, above the
    // window of another program, and stays.
    void restauraAntesDeVerMinimizada()
    {
        ProgramaNaTela programa;
        if (QTest::currentTestFailed())
            return;
        const qint64 pid = programa.processo.processId();
        QTRY_VERIFY_WITH_TIMEOUT(!JanelasDoProcesso(pid, QStringLiteral("Informações úteis")).isEmpty(), kEsperaTela);
        const QList<uint32_t> principal = JanelasDoProcesso(pid, QStringLiteral("Gerador de Declaração"));
        QCOMPARE(principal.size(), 1);
        QWidget outra;
        outra.setWindowTitle(QStringLiteral("Outro programa"));
        outra.resize(300, 200);
        outra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outra, kEsperaTela));
        const uint32_t idOutra = uint32_t(outra.winId());
        QTRY_VERIFY_WITH_TIMEOUT(naPilha(idOutra) > naPilha(principal[0]), kEsperaTela);
        // The clerk has just clicked the other program's title bar.
        QTRY_VERIFY_WITH_TIMEOUT(outra.frameGeometry().top() < outra.geometry().top(), kEsperaTela);
        const QPoint titulo(outra.geometry().center().x(), (outra.frameGeometry().top() + outra.geometry().top()) / 2);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(titulo.x()),
                                                               QString::number(titulo.y()), QStringLiteral("click"),
                                                               QStringLiteral("1")}),
                 0);

        ::kill(pid_t(pid), SIGSTOP);
        const int minimiza = QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"),
                                                                           QString::number(principal[0])});
        QTRY_VERIFY_WITH_TIMEOUT(minimizada(principal[0]), kEsperaTela);
        QLocalSocket mensagem;
        mensagem.connectToServer(ServidorRestauracao::NomeServidor());
        const bool conectada = mensagem.waitForConnected(kEsperaTela);
        ::kill(pid_t(pid), SIGCONT);
        QCOMPARE(minimiza, 0);
        QVERIFY(conectada);

        // Set to its normal state, as when the program knew it minimised.
        QTRY_VERIFY_WITH_TIMEOUT(normal(principal[0]), kEsperaTela);
        QTRY_VERIFY_WITH_TIMEOUT(naPilha(principal[0]) > naPilha(idOutra), kEsperaTela);
        // Once the program has read what the window manager did meanwhile.
        QTest::qWait(1000);
        QVERIFY(normal(principal[0]));
        QVERIFY(naPilha(principal[0]) > naPilha(idOutra));

        programa.encerra();
    }

    // Enter Enter typed while the program is stopped, once the information window's OK is enabled: the
    // first closes the window, the second reaches nothing of it (no box about its table, closed with it).
    void informacoesEnterEnter()
    {
        ProgramaNaTela programa;
        if (QTest::currentTestFailed())
            return;
        const qint64 pid = programa.processo.processId();
        QTRY_VERIFY_WITH_TIMEOUT(!JanelasDoProcesso(pid, QStringLiteral("Informações úteis")).isEmpty(), kEsperaTela);
        // The countdown of six one-second ticks, with room for a loaded machine.
        QTest::qWait(9000);
        ::kill(pid_t(pid), SIGSTOP);
        const int tecla = QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return"),
                                                                        QStringLiteral("Return")});
        ::kill(pid_t(pid), SIGCONT);
        QCOMPARE(tecla, 0);
        QTRY_VERIFY_WITH_TIMEOUT(JanelasDoProcesso(pid, QStringLiteral("Informações úteis")).isEmpty(), kEsperaTela);
        const QList<uint32_t> principal = JanelasDoProcesso(pid, QStringLiteral("Gerador de Declaração"));
        QCOMPARE(principal.size(), 1);
        // The second Enter has been handled once a key typed after it has: the program takes its input one event at
        // a time, in the order typed. Alt+D, typed to the main window once it has the keyboard, opens its Declaração
        // menu, a window of its own; a box that the Enter brought up would have taken the key instead.
        QTRY_VERIFY_WITH_TIMEOUT(FocoX() == principal[0], kEsperaTela);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+d")}), 0);
        QStringList outras;
        QTRY_VERIFY_WITH_TIMEOUT(!(outras = JanelasAlemDe(pid, principal)).isEmpty(), kEsperaTela);
        QVERIFY2(outras.size() == 1 && outras.first().endsWith(QLatin1String("(menu)")), qPrintable(outras.join(QLatin1String(", "))));

        programa.encerra();
    }

    // The real program on a Wayland desktop with XWayland (weston, headless): with no platform chosen it runs
    // on X11, its main window on XWayland's display; a clerk's choice of Wayland is kept.
    void realProgramOnWayland_data()
    {
        QTest::addColumn<QString>("escolhida");
        QTest::addColumn<QString>("plugin");
        QTest::newRow("no platform chosen") << QString() << "libqxcb.so";
        QTest::newRow("clerk chose Wayland") << "wayland" << "libqwayland-generic.so";
    }
    void realProgramOnWayland()
    {
        QFETCH(QString, escolhida);
        QFETCH(QString, plugin);
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        const QString pluginWayland = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
        if (weston.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() || !QFile::exists(pluginWayland))
            QSKIP("needs weston, Xwayland, xdotool and Qt's Wayland plugin (Debian: weston xwayland xdotool qt6-wayland)");

        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString registro = runtime.filePath(QStringLiteral("weston.log"));
        QProcess compositor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(nome));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        compositor.setProcessEnvironment(env);
        compositor.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--xwayland"),
                                  QStringLiteral("--socket=gdvorn-teste"), QStringLiteral("--no-config"),
                                  QStringLiteral("--idle-time=0"), QStringLiteral("--log=") + registro});
        QVERIFY(compositor.waitForStarted());
        const auto fim = qScopeGuard([&compositor] {
            compositor.terminate();
            if (!compositor.waitForFinished(5000))
                compositor.kill();
            compositor.waitForFinished(5000);
        });
        // XWayland's display, as weston tells it.
        const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        QString display;
        const auto leDisplay = [&] {
            QFile f(registro);
            if (f.open(QIODevice::ReadOnly))
                display = listening.match(QString::fromLocal8Bit(f.readAll())).captured(1);
            return !display.isEmpty();
        };
        QVERIFY2(QTest::qWaitFor(leDisplay, kEsperaTela), "weston não disse o display do XWayland");

        QTemporaryDir pasta;
        layProgramFolder(pasta.path());
        const QString exe = pasta.filePath(QStringLiteral("gdvorn"));
        QVERIFY(QFile::copy(QStringLiteral(GDVORN_EXECUTABLE), exe));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("gdvorn-teste"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("GDVORN_RAIZ"), pasta.path());
        if (!escolhida.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), escolhida);
        QProcess programa;
        programa.setProcessEnvironment(env);
        programa.start(exe, {});
        QVERIFY(programa.waitForStarted());
        const auto fimPrograma = qScopeGuard([&programa] {
            if (programa.state() != QProcess::NotRunning) {
                programa.kill();
                programa.waitForFinished(5000);
            }
        });

        // Its main window on XWayland's display when it runs on X11, then its start-up done (the work file
        // made). Each asked once a round and taken when it first holds: the program's windows come and go
        // while it starts.
        xcb_connection_t *xwayland = escolhida.isEmpty() ? xcb_connect(display.toLatin1().constData(), nullptr) : nullptr;
        const auto fimXWayland = qScopeGuard([xwayland] {
            if (xwayland)
                xcb_disconnect(xwayland);
        });
        const auto janela = [&] {
            return !JanelasDoProcesso(programa.processId(), QStringLiteral("Gerador de Declaração"), xwayland).isEmpty();
        };
        const auto iniciado = [&] { return QFile::exists(pasta.filePath(QStringLiteral("dados/trabalho.db"))); };
        const bool veio = QTest::qWaitFor(
            [&] {
                return ((!escolhida.isEmpty() || janela()) && iniciado()) || QTest::currentTestFailed() ||
                       programa.state() != QProcess::Running;
            },
            kEsperaTela);
        QVERIFY2(veio && programa.state() == QProcess::Running,
                 qPrintable(QStringLiteral("o programa não iniciou (janela principal na tela %1: %2; arquivo de "
                                           "trabalho: %3): %4")
                                .arg(display, escolhida.isEmpty() && janela() ? QStringLiteral("sim") : QStringLiteral("não"),
                                     iniciado() ? QStringLiteral("sim") : QStringLiteral("não"),
                                     QString::fromLocal8Bit(programa.readAllStandardError()))));
        // The platform plugin the program loaded.
        QStringList carregados;
        QFile mapas(QStringLiteral("/proc/%1/maps").arg(programa.processId()));
        QVERIFY(mapas.open(QIODevice::ReadOnly));
        for (const QByteArray &linha : mapas.readAll().split('\n'))
            if (linha.contains("/platforms/libq"))
                carregados << QString::fromLocal8Bit(linha.mid(linha.lastIndexOf('/') + 1));
        carregados.removeDuplicates();
        QCOMPARE(carregados, QStringList{plugin});
        // Ended as the desktop ends it.
        programa.terminate();
        QVERIFY(programa.waitForFinished(kEsperaTela));
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 0);
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtProgramaTelaReal)
#include "tst_QtProgramaTelaReal.moc"
