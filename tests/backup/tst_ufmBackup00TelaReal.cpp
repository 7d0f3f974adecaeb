// The backup run by the keyboard alone in the real program, on the real screen: Gravar, Enter on the file
// dialog's Salvar, Enter on the success box; the backup window closes and the main window has the keyboard
// again, however soon the second Enter follows the first.

#include "PastaPrograma.h"
#include "PropriedadesX.h"
#include "TelaReal.h"

#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput().trimmed());
}

void tecla(const char *tecla) { xdotool({QStringLiteral("key"), QLatin1String(tecla)}); }

QString tituloAtivo() { return xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}); }

bool esperaAtiva(const QString &titulo)
{
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < kEsperaTela) {
        if (tituloAtivo().trimmed() == titulo)
            return true;
        QTest::qWait(50);
    }
    qWarning("janela ativa: \"%s\", esperada \"%s\"", qPrintable(tituloAtivo()), qPrintable(titulo));
    return false;
}

// Waits until the start-up information window `janela` shows its Ok enabled, six ticks of a second after it
// showed: its picture, once it has stayed the same for a second (drawn, its Ok disabled), changes only when
// its Ok is enabled and takes the focus. A picture that does not change within 20 s was taken with the Ok
// enabled already (the window came late to the screen), which it is by then.
void esperaOkHabilitado(WId janela)
{
    QScreen *tela = QGuiApplication::primaryScreen();
    const auto foto = [&] { return tela->grabWindow(janela).toImage(); };
    QImage antes = foto();
    QElapsedTimer espera;
    espera.start();
    for (QElapsedTimer parada; espera.elapsed() < kEsperaTela;) {
        QTest::qWait(250);
        const QImage agora = foto();
        if (agora != antes || !parada.isValid()) {
            antes = agora;
            parada.start();
        } else if (parada.elapsed() >= 1000) {
            break;
        }
    }
    for (espera.start(); espera.elapsed() < 20000 && foto() == antes;)
        QTest::qWait(100);
}

} // namespace

class tst_ufmBackup00TelaReal : public QObject {
    Q_OBJECT

private slots:
    void principalAtivaDepoisDoSucesso()
    {
        QTemporaryDir pasta;
        layProgramFolder(pasta.path());
        alterData(pasta.path(), {QStringLiteral("INSERT INTO bd8emp.bd8emp (AnBase, CoCgcCeiEstabelecimento, "
                                                "NuPrefixoEstabelecimento, NoRazaoEstabelecimento, InInscrEstabelecimento) "
                                                "VALUES ('2010', '11222333000181', '00', 'EMPRESA UM', '1')")});
        QTemporaryDir runtime, casa;
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString exe = pasta.filePath(QStringLiteral("gdvorn"));
        QVERIFY(QFile::copy(QStringLiteral(GDVORN_EXECUTABLE), exe));

        QProcess programa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("GDVORN_RAIZ"), pasta.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), casa.path()); // where the backup's dialog starts
        programa.setProcessEnvironment(env);
        programa.start(exe, {});
        QVERIFY(programa.waitForStarted());
        const auto termina = qScopeGuard([&] {
            ::kill(pid_t(programa.processId()), SIGTERM);
            programa.waitForFinished(kEsperaTela);
        });

        // The start-up information window, its Ok enabled after a while: one Enter once it is, which closes it
        // and gives the main window the keyboard.
        QVERIFY(esperaAtiva(QStringLiteral("GDVorn - Informações úteis")));
        QList<uint32_t> principal;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(principal = JanelasDoProcesso(programa.processId(), QStringLiteral("Gerador de Declaração"))).isEmpty(),
            kEsperaTela);
        const QString idPrincipal = QString::number(principal.first());
        esperaOkHabilitado(xdotool({QStringLiteral("getactivewindow")}).toUInt());
        tecla("Return");
        QTRY_VERIFY2_WITH_TIMEOUT(xdotool({QStringLiteral("getactivewindow")}) == idPrincipal,
                                  qPrintable(QStringLiteral("o Enter no Ok habilitado perdido: ativa \"%1\"").arg(tituloAtivo())),
                                  kEsperaTela);

        // The second Enter at once after the copy, or as the box shows, or a while after.
        for (const int intervalo : {200, 350, 500, 700, 1000}) {
            QDir(casa.path()).removeRecursively();
            QDir().mkpath(casa.path());
            tecla("alt+u");
            QTest::qWait(300);
            tecla("s");
            QTest::qWait(300);
            tecla("g");
            QVERIFY(esperaAtiva(QStringLiteral("Cópia de Segurança (Gravar)")));
            tecla("Return");
            QVERIFY(esperaAtiva(QStringLiteral("Cópia de Segurança")));
            tecla("Return");
            QTest::qWait(intervalo);
            tecla("Return");
            QTRY_VERIFY2_WITH_TIMEOUT(xdotool({QStringLiteral("getactivewindow")}) == idPrincipal &&
                                          xdotool({QStringLiteral("getwindowfocus")}) == idPrincipal,
                                      qPrintable(QStringLiteral("Enter %1 ms after Salvar: active \"%2\", focus %3")
                                                     .arg(intervalo)
                                                     .arg(tituloAtivo(), xdotool({QStringLiteral("getwindowfocus")}))),
                                      10000);
            QCOMPARE(QDir(casa.path()).entryList({QStringLiteral("*.bkp"), QStringLiteral("*.BKP")}, QDir::Files).size(), 1);
        }
    }
};

GDVORN_TESTE_TELA_REAL(tst_ufmBackup00TelaReal)
#include "tst_ufmBackup00TelaReal.moc"
