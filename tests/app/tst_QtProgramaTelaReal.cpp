// The real program started on the real screen: the start-up information window comes with the message loop,
// once the splash is gone, and a restore message sent while it waits for its Ok brings the main window back.

#include "PastaPrograma.h"
#include "PropriedadesX.h"
#include "TelaReal.h"

#include "app/QtRestauracao.h"

#include <QLocalSocket>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// WM_STATE, as the window manager sets it on a window it manages.
constexpr uint32_t kIconico = 3;

bool minimizada(uint32_t janela) { return PropriedadeX(janela, "WM_STATE").value(0) == kIconico; }

} // namespace

class tst_QtProgramaTelaReal : public QObject {
    Q_OBJECT

private slots:
    void informacoesDepoisDoSplash()
    {
        QTemporaryDir pasta;
        layProgramFolder(pasta.path());
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QString exe = pasta.filePath(QStringLiteral("gdvorn"));
        QVERIFY(QFile::copy(QStringLiteral(GDVORN_EXECUTABLE), exe));

        QProcess programa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("GDVORN_RAIZ"), pasta.path());
        programa.setProcessEnvironment(env);
        programa.start(exe, {});
        QVERIFY(programa.waitForStarted());

        // The information window of the first activation, on screen.
        QList<uint32_t> informacoes;
        QTRY_VERIFY_WITH_TIMEOUT(!(informacoes = JanelasDoProcesso(programa.processId(), QStringLiteral("Informações úteis"))).isEmpty(),
                                 kEsperaTela);
        // The splash no longer on screen under it.
        const uint32_t splash = AtomoX("_NET_WM_WINDOW_TYPE_SPLASH");
        for (uint32_t janela : JanelasDoProcesso(programa.processId()))
            QVERIFY2(!PropriedadeX(janela, "_NET_WM_WINDOW_TYPE").contains(splash), "the splash is still on screen");

        // The main window minimised while the information window waits: the restore message brings it back.
        const QList<uint32_t> principal = JanelasDoProcesso(programa.processId(), QStringLiteral("Gerador de Declaração"));
        QCOMPARE(principal.size(), 1);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(principal[0])}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(minimizada(principal[0]), kEsperaTela);
        QLocalSocket mensagem;
        mensagem.connectToServer(ServidorRestauracao::NomeServidor());
        QVERIFY(mensagem.waitForConnected(kEsperaTela));
        QTRY_VERIFY_WITH_TIMEOUT(!minimizada(principal[0]), kEsperaTela);

        ::kill(pid_t(programa.processId()), SIGTERM);
        QVERIFY(programa.waitForFinished(kEsperaTela));
        QCOMPARE(programa.exitCode(), 0);
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtProgramaTelaReal)
#include "tst_QtProgramaTelaReal.moc"
