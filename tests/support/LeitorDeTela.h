#pragma once
// What a screen reader hears, on the accessibility bus itself (tests named *LeitorTelaReal*): CTest runs such a
// test on a session bus and a runtime folder of its own (sessao-leitor.sh), where the accessibility bus and
// its registry start when a reader asks for them, as on a clerk's desktop; the test program is made to talk on
// it even without a desktop that asks (GDVORN_TESTE_LEITOR_TELA_REAL). LeitorDeTela runs the reader
// (tests/support/leitor-atspi.py, Debian's pyatspi) and collects the events it hears, in the order of the bus:
// - evento lines "<event>|<role>|<name>|<detail1>", focus ones "focus:|text|Salário Contratual|0";
// - ouveAte(): the events heard from now until everything the program did before the call has reached the
//   reader: a mark, a name change of a control of the test's own, follows them on the bus. With a reader
//   listening, Qt's bridge to it holds each key it is given (QTest's keys included) until the reader's registry
//   has answered for it, or a tenth of a second has passed, and only then hands it to its control: a loaded
//   machine hands on "00" typed before the call after the call's mark. So the mark is set once a key sent to
//   its label, behind those, has come back, and once the event loop has run twice since. A mark not heard, or
//   a key that never came back, fails the test there, saying so: what was heard is then not all, and a check
//   that something is absent would pass on a reader that heard nothing;
// - descreveFoco(): the object of the last focus event as the reader reads it:
//   "<role>|<name>|<description>|<text>|<selected items>" (no answer fails the test); ancestraisDoFoco(), the
//   containers it is in, as a reader names those a move enters; estadosDoFoco(), its role and states;
//   focoRepetido(), whether the last focus event named the object the one before it named (no move to a
//   reader); focosOuvidos(), each focus heard with its description then; janelasOuvidas(), each window activated, with
//   its description and its texts then.
// Every wait ends once the reader has heard nothing for kEsperaTela (it is still working through a backlog of
// events as long as it hears them) and keeps the program's event loop running, which answers the reader.

#include "TelaReal.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QStringList>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <source_location>

#include <csignal>
#include <sys/types.h>

namespace gdvorn::test {

class LeitorDeTela {
public:
    LeitorDeTela()
    {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
        m_processo.setProcessEnvironment(ambiente);
        QElapsedTimer espera;
        espera.start();
        m_processo.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(GDVORN_SOURCE_DIR "/tests/support/leitor-atspi.py")});
        m_marcador.setAccessibleName(QStringLiteral("marcador"));
        if (!esperaLinha([](const QString &l) { return l == QLatin1String("pronto"); })) {
            m_falha = QStringLiteral("o leitor (tests/support/leitor-atspi.py: python3-pyatspi, at-spi2-core) não "
                                     "se registrou no barramento de acessibilidade em %1 s: %2")
                          .arg(kEsperaTela / 1000)
                          .arg(m_processo.state() == QProcess::NotRunning
                                   ? QStringLiteral("terminou (código %1) %2").arg(m_processo.exitCode()).arg(m_processo.errorString())
                                   : QStringLiteral("ainda rodando"));
            return;
        }
        const qint64 leitorPronto = espera.elapsed();
        // The program learns that a reader listens through the registry, a little after the reader is there:
        // it asks which events are listened to and then follows the new ones, and one registered in between
        // can be missed. Once the program is heard, or while it is not, the reader registers again: the
        // program, following by then, hears each event again.
        espera.restart();
        do {
            m_pronto = !escuta(2000).isEmpty() || m_vistaMarca;
            registraDeNovo();
        } while (!m_pronto && espera.elapsed() < kEsperaTela);
        if (m_pronto)
            escuta(kEsperaTela);
        if (!m_pronto)
            m_falha = QStringLiteral("o leitor, registrado em %1 ms, não ouviu o programa no barramento de "
                                     "acessibilidade em %2 s: nenhuma das %3 marcas (o nome de um rótulo do teste) "
                                     "chegou a ele")
                          .arg(leitorPronto)
                          .arg(kEsperaTela / 1000)
                          .arg(m_marcas) +
                      (QAccessible::isActive() ? QString() : QStringLiteral(" (o programa não se ligou ao barramento)"));
        else
            qInfo("leitor registrado em %lld ms, ouviu o programa %lld ms depois", leitorPronto, espera.elapsed());
    }
    ~LeitorDeTela()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.write("fim\n");
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }
    LeitorDeTela(const LeitorDeTela &) = delete;
    LeitorDeTela &operator=(const LeitorDeTela &) = delete;

    // The reader listens and the program tells it; if not, the step that did not end, and how.
    bool pronto() const { return m_pronto; }
    QString falha() const { return m_falha; }

    // The events heard from the call before this one (or the reader's start) up to now; the test fails at the
    // caller's line if the keys sent before did not reach their controls in `limite` ms, or if the mark did not
    // come, the reader hearing nothing for `limite` ms.
    QStringList ouveAte(int limite = kEsperaTela, std::source_location onde = std::source_location::current())
    {
        QStringList ouvidos = escuta(limite);
        if (!m_teclasEntregues)
            QTest::qFail(qPrintable(QStringLiteral("as teclas dadas antes não chegaram aos controles em %1 ms: a ponte "
                                                   "de acessibilidade do Qt ainda as retinha (o registro do leitor não "
                                                   "respondeu)")
                                        .arg(limite)),
                         onde.file_name(), int(onde.line()));
        else if (!m_vistaMarca)
            QTest::qFail(qPrintable(QStringLiteral("o leitor não ouviu a marca %1, nada mais ouvindo por %2 ms: o que "
                                                   "ouviu até aí não é tudo o que o programa disse (%3 eventos)")
                                        .arg(m_marcas)
                                        .arg(limite)
                                        .arg(ouvidos.size())),
                         onde.file_name(), int(onde.line()));
        return ouvidos;
    }
    bool vistaMarca() const { return m_vistaMarca; }

    QString descreveFoco(std::source_location onde = std::source_location::current())
    {
        return pergunta("foco", 'D', "o leitor não descreveu o foco", onde);
    }

    // The object of the last focus event as "<role>|<state>;<state>..." (its states as the bus names them, sorted).
    QString estadosDoFoco(std::source_location onde = std::source_location::current())
    {
        return pergunta("estados", 'S', "o leitor não disse os estados do foco", onde);
    }

    // Each object a focus event named since the last call, as "<role>|<name>|<description>", its description read
    // as the event arrived.
    QStringList focosOuvidos(std::source_location onde = std::source_location::current())
    {
        return pergunta("focos", 'F', "o leitor não disse os focos", onde).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    }

    // Each window activated since the last call, as "<name>|<description>|<texts>", read as it was activated: its
    // texts are the captions a reader presents with it (shown, of three words or more, labelling nothing).
    QStringList janelasOuvidas(std::source_location onde = std::source_location::current())
    {
        return pergunta("janelas", 'J', "o leitor não disse as janelas", onde).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    }

    // Whether the last focus event named the same object as the one before it: a reader hears no move then.
    bool focoRepetido(std::source_location onde = std::source_location::current())
    {
        return pergunta("repetido", 'R', "o leitor não disse se o foco se repetiu", onde) == QLatin1String("1");
    }

    // The containers of the object of the last focus event, innermost first, as "<role>:<name>".
    QStringList ancestraisDoFoco(std::source_location onde = std::source_location::current())
    {
        return pergunta("ancestrais", 'A', "o leitor não disse os ancestrais do foco", onde)
            .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }

private:
    // Asks the reader `comando` and returns its answer: the line "<letra> <answer>" (or "<letra>" alone, empty);
    // the test fails at the caller's line with `falta` if no answer comes.
    QString pergunta(const char *comando, char letra, const char *falta, std::source_location onde)
    {
        m_processo.write(QByteArray(comando) + '\n');
        QString resposta;
        if (!esperaLinha([letra, &resposta](const QString &l) {
                if (l.isEmpty() || l.at(0) != QLatin1Char(letra) || (l.size() > 1 && l.at(1) != QLatin1Char(' ')))
                    return false;
                resposta = l.mid(2);
                return true;
            }))
            QTest::qFail(falta, onde.file_name(), int(onde.line()));
        return resposta;
    }

    // ouveAte's events, whether the keys came and the mark came or not (m_teclasEntregues, m_vistaMarca).
    QStringList escuta(int limite)
    {
        m_teclasEntregues = entregaTeclas(limite);
        // A pass of the event loop first: what the program does once a move is over is part of the move.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Any mark from this one on follows everything before this one: while the reader hears nothing, a new
        // mark is set, so that a mark lost on its way does not pass for a reader that stopped hearing.
        const int primeira = m_marcas + 1;
        const auto marca = [this] { m_marcador.setAccessibleName(QStringLiteral("marca %1").arg(++m_marcas)); };
        marca();
        const QString prefixo = QStringLiteral("E object:property-change:accessible-name|label|marca ");
        m_vistaMarca = esperaLinha(
            [&prefixo, primeira](const QString &l) {
                return l.startsWith(prefixo) && l.mid(prefixo.size()).section(QLatin1Char('|'), 0, 0).toInt() >= primeira;
            },
            limite, marca);
        QStringList ouvidos;
        for (const QString &l : std::as_const(m_linhas)) {
            if (l.startsWith(QLatin1String("E ")) && !l.contains(QLatin1String("|label|marca ")))
                ouvidos << l.mid(2);
        }
        m_linhas.clear();
        return ouvidos;
    }

    // Sends a key to the mark's label as the test sends its keys, and waits up to `limite` ms for it to come
    // back: the bridge hands the keys it holds back in the order given, so every key sent before has then
    // reached its control. Without a reader listening it comes back at once.
    bool entregaTeclas(int limite)
    {
        const int enviada = ++m_teclasEnviadas;
        QKeyEvent tecla(QEvent::KeyPress, Marcador::kTecla, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&tecla);
        QApplication::instance()->notify(&m_marcador, &tecla);
        return QTest::qWaitFor([this, enviada] { return m_marcador.teclasVoltas >= enviada; }, limite);
    }

    void registraDeNovo()
    {
        m_processo.write("registra\n");
        esperaLinha([](const QString &l) { return l == QLatin1String("registrado"); });
    }

    // Reads lines until one passes `fim` (kept, with those before it, in m_linhas); false once `limite` ms
    // pass with no line from the reader. The reader answers in the order of the bus: behind a backlog of
    // events (a form just built, on a loaded machine) the line waited for comes late, and is waited for as
    // long as the reader goes on hearing that backlog; only a reader that hears nothing more fails. A program
    // that never stops talking is bounded by kMaximoLeitor.
    // `aoCalar`, when given, runs each kToqueLeitor ms (half `limite` when shorter) that the reader says nothing.
    template <typename F>
    bool esperaLinha(F fim, int limite = kEsperaTela, const std::function<void()> &aoCalar = {})
    {
        QElapsedTimer espera, silencio;
        espera.start();
        silencio.start();
        qsizetype ouvidas = 0;
        qint64 tocado = 0;
        while (silencio.elapsed() < limite && espera.elapsed() < kMaximoLeitor &&
               m_processo.state() != QProcess::NotRunning) {
            if (aoCalar && silencio.elapsed() - tocado >= std::min(kToqueLeitor, limite / 2)) {
                aoCalar();
                tocado = silencio.elapsed();
            }
            while (m_processo.canReadLine()) {
                const QString l = QString::fromUtf8(m_processo.readLine()).chopped(1);
                m_linhas << l;
                ++ouvidas;
                silencio.restart();
                tocado = 0;
                if (fim(l)) {
                    if (espera.elapsed() > limite)
                        qInfo("o leitor respondeu em %lld ms, depois de %lld linhas", espera.elapsed(), qlonglong(ouvidas));
                    return true;
                }
            }
            QTest::qWait(10);
        }
        return false;
    }

    // A bound for a wait on the reader that keeps hearing events: far beyond any backlog seen.
    static constexpr int kMaximoLeitor = 5 * kEsperaTela;
    // How long the reader may be silent before a new mark is set: a pace, the wait itself is `limite`.
    static constexpr int kToqueLeitor = 5000;

    // Never shown: its name changes are the marks; it counts the keys that reach it (entregaTeclas).
    struct Marcador : QLabel {
        // A key that no control of the program takes: the toolkit offers it as a shortcut first.
        static constexpr Qt::Key kTecla = Qt::Key_F35;
        int teclasVoltas = 0;
        void keyPressEvent(QKeyEvent *tecla) override
        {
            if (tecla->key() != kTecla)
                return QLabel::keyPressEvent(tecla);
            ++teclasVoltas;
            tecla->accept();
        }
    };

    QProcess m_processo;
    Marcador m_marcador;
    QStringList m_linhas;
    int m_marcas = 0;
    int m_teclasEnviadas = 0;
    bool m_pronto = false;
    QString m_falha;
    bool m_teclasEntregues = true;
    bool m_vistaMarca = false;
};

// A reader slow to answer, for as long as it lives: the accessibility registry of the test's own session (the
// one started with its runtime folder) stopped. The program's bridge to it hands each key on only once its wait
// for the registry's answer runs out, a tenth of a second later, as it does with a busy reader.
class RegistroParado {
public:
    RegistroParado()
    {
        const QByteArray daSessao = "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR");
        const QStringList processos = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &pid : processos) {
            QFile nome(QStringLiteral("/proc/%1/comm").arg(pid));
            QFile ambiente(QStringLiteral("/proc/%1/environ").arg(pid));
            if (nome.open(QIODevice::ReadOnly) && nome.readAll().trimmed() == "at-spi2-registr" &&
                ambiente.open(QIODevice::ReadOnly) && ambiente.readAll().split('\0').contains(daSessao)) {
                m_pid = pid.toInt();
                break;
            }
        }
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~RegistroParado()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }
    RegistroParado(const RegistroParado &) = delete;
    RegistroParado &operator=(const RegistroParado &) = delete;
    bool parado() const { return m_pid > 0; }

private:
    pid_t m_pid = 0;
};

// The test's main on the real screen, the program talking on the session's accessibility bus.
#define GDVORN_TESTE_LEITOR_TELA_REAL(Classe)                                                                          \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (!gdvorn::test::UsaTelaReal())                                                                              \
            return 1;                                                                                                  \
        if (qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty()) {                                                           \
            std::fprintf(stderr, "Sem barramento de sessão: rode sob dbus-run-session.\n");                           \
            return 1;                                                                                                  \
        }                                                                                                              \
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");                                                              \
        gdvorn::test::DizExcecaoAoTerminar();                                                                          \
        QApplication app(argc, argv);                                                                                  \
        app.setQuitOnLastWindowClosed(false);                                                                          \
        gdvorn::InstalaFocoFalado(); /* as the program's application object does */                                    \
        Classe teste;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&teste, argc, argv);                                                                       \
    }


// The last focus event among `eventos` ("" when none).
inline QString ultimoFoco(const QStringList &eventos)
{
    for (qsizetype i = eventos.size() - 1; i >= 0; --i)
        if (eventos[i].startsWith(QLatin1String("focus:|")))
            return eventos[i];
    return QString();
}

// `eventos` one a line, for a failure's message.
inline QString listaDeEventos(const QStringList &eventos)
{
    return QLatin1Char('\n') + eventos.join(QLatin1Char('\n'));
}

} // namespace gdvorn::test
