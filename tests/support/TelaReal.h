#pragma once
// The tests that run on a real X server with a window manager (tests named *TelaReal*): there a box takes the
// activation from the window under it and the window manager gives it back when the box closes, as on a
// clerk's screen, which the offscreen platform never does.
//
// GDVORN_TESTE_TELA_REAL(Classe) is the test's main: it points the program at the display that the run
// started (the file named by $GDVORN_TELA_REAL holds its number; without it, $DISPLAY) before the application
// object exists. CaixasReais puts the program's own presenter in place: every box the test expects is a real
// QMessageBox on screen, answered, once it is the active window, has the X input focus and the keys typed before
// it have reached it, by a mouse click on the button the test names, or by the keys the test sends
// (respondePeloTeclado): one answerer for each box; a box the test does not expect fails it. Every wait is
// bounded by kEsperaTela and, when it runs out, fails saying what it waited for and what the screen held.

#include "PropriedadesX.h"

#include "app/QtAtivacao.h"
#include "app/QtPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QQueue>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <vector>

#include <unistd.h>

namespace gdvorn::test {

// The mouse through the window system, as from the X server: a window that a modal box blocks takes no
// press or release this way (QTest's widget overloads hand the event to the widget itself).
inline void PressionaPelaTela(QWidget *w)
{
    QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}
inline void SoltaPelaTela(QWidget *w)
{
    QTest::mouseRelease(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}
inline void ClicaPelaTela(QWidget *w)
{
    PressionaPelaTela(w);
    SoltaPelaTela(w);
}

inline bool UsaTelaReal()
{
    const QByteArray arquivo = qgetenv("GDVORN_TELA_REAL");
    if (!arquivo.isEmpty()) {
        QFile f(QString::fromLocal8Bit(arquivo));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Sem a tela real: %s não existe (o teste de fixture não a iniciou?)\n", arquivo.constData());
            return false;
        }
        qputenv("DISPLAY", ":" + f.readAll().trimmed());
    }
    if (qgetenv("DISPLAY").isEmpty()) {
        std::fprintf(stderr, "Sem a tela real: nem GDVORN_TELA_REAL nem DISPLAY.\n");
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

// How long a real-screen test waits for the window manager and the X server: an upper bound only, each wait
// ends as soon as its condition holds. A machine loaded by a parallel build beside the tests can take many
// seconds to map and activate a window.
constexpr int kEsperaTela = 60000;

// The frame of `janela` once the window manager and the X server have settled it (MolduraX): the same on two
// reads 200 ms apart and inside the screen's work area (AreaDeTrabalhoX). A frame outside it is read again until
// it comes in, for as long as a loaded machine's window manager may take to carry out a placement the program
// asked for: then the last frame read is returned, for the caller to report. Empty when it never settles.
inline QRect MolduraAssentada(const QWidget &janela)
{
    QRect antes;
    QRect assentada;
    for (QElapsedTimer espera; !espera.isValid() || espera.elapsed() < kEsperaTela;) {
        if (!espera.isValid())
            espera.start();
        QTest::qWait(200);
        const QRect agora = MolduraX(uint32_t(janela.winId()));
        if (!agora.isEmpty() && agora == antes) {
            assentada = agora;
            if (AreaDeTrabalhoX().contains(agora) || espera.elapsed() > kEsperaTela / 4)
                return agora;
        }
        antes = agora;
    }
    return assentada;
}

// What the toolkit holds of `janela`'s place, for a check of it that failed: its geometry, the frame it
// knows, its minimum size and its screen's free area, in the toolkit's pixels, and the scale.
inline QString LugarNoQt(const QWidget &janela)
{
    const auto r = [](const QRect &q) { return QStringLiteral("%1,%2 %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height()); };
    const QWindow *w = janela.windowHandle();
    const QMargins m = w ? w->frameMargins() : QMargins();
    // The X server's side: the frame's sides as the window manager gives them (left, right, top, bottom) and
    // the window's state there.
    const uint32_t id = uint32_t(janela.winId());
    QStringList x;
    for (uint32_t v : PropriedadeX(id, "_NET_FRAME_EXTENTS"))
        x << QString::number(v);
    for (const char *estado : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"})
        if (PropriedadeX(id, "_NET_WM_STATE").contains(AtomoX(estado)))
            x << QLatin1String(estado);
    return QStringLiteral("no X: lados %10; no Qt: janela %1, moldura %2 %3 %4 %5, mínimo %6x%7, área %8, escala %9")
        .arg(r(janela.geometry()))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom())
        .arg(janela.minimumWidth())
        .arg(janela.minimumHeight())
        .arg(janela.screen() ? r(janela.screen()->availableGeometry()) : QStringLiteral("nenhuma"))
        .arg(janela.devicePixelRatioF())
        .arg(x.join(QLatin1Char(' ')));
}

// The X input focus is `janela`'s: the window manager has given it the keyboard, not Qt alone taking it for
// active on its own request.
inline bool TemFocoX(const QWidget *janela)
{
    xcb_connection_t *c = ConexaoX();
    if (!c || !janela || !janela->internalWinId())
        return false;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool tem = r && WId(r->focus) == janela->internalWinId();
    std::free(r);
    return tem;
}

// A round trip to the X server: the input it made of the requests sent before, from any client (xdotool's keys),
// has reached the program.
inline void IdaEVoltaX()
{
    if (xcb_connection_t *c = ConexaoX())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Qt's activation and the X focus both on `janela`.
inline bool AtivaNaTela(const QWidget *janela) { return janela && janela->isActiveWindow() && TemFocoX(janela); }

// What the screen holds, for a wait that ran out: the X focus and the window manager's active window (as
// xdotool reads them), Qt's active window and modal window.
inline QString EstadoDaTela()
{
    const auto xdotool = [](const QString &comando) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), {comando});
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput().trimmed());
    };
    const auto descreve = [](const QWidget *w) {
        return w ? QStringLiteral("%1 \"%2\" %3")
                       .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                       .arg(static_cast<unsigned long long>(w->internalWinId()))
                 : QStringLiteral("nenhuma");
    };
    return QStringLiteral("foco do X %1, janela ativa do gerenciador %2; janela ativa do Qt %3, janela modal %4")
        .arg(xdotool(QStringLiteral("getwindowfocus")), xdotool(QStringLiteral("getactivewindow")),
             descreve(QApplication::activeWindow()), descreve(QApplication::activeModalWidget()));
}

class CaixasReais : public Presenter {
public:
    CaixasReais() { m_anterior = setPresenter(this); }
    ~CaixasReais() override
    {
        setPresenter(m_anterior);
        // An answer queued for a box that never came: the test expected a box the program did not show.
        if (!m_respostas.isEmpty() && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(QStringLiteral("%1 resposta(s) para caixas que não vieram; as que vieram: %2")
                                        .arg(m_respostas.size())
                                        .arg(textos.join(QLatin1String(" | ")))),
                         __FILE__, __LINE__);
    }

    // The caption of the button to click in the next box ("OK", "&Sim", "&Não"...): a box without that button
    // fails the test. A box with no answer queued is one the test does not expect: it fails the test at once,
    // saying what the box said, and is not shown (the program reads no button from it). Every box is in `textos`.
    void responde(const QString &legenda) { m_respostas.enqueue({legenda, false}); }
    // The next box is answered by the keys the test sends: no click, which would answer it a second time.
    void respondePeloTeclado() { m_respostas.enqueue({QString(), true}); }
    // Run once the box is on screen and active, before its button is clicked (the user's hand letting the
    // mouse button go over the window under it, say).
    std::function<void()> antesDoClique;

    MessageButton show(MessageKind kind, const QString &text, const QList<MessageButton> &buttons) override
    {
        return show(kind, text, buttons, QString(), MessageButton::None);
    }
    MessageButton show(MessageKind kind, const QString &text, const QList<MessageButton> &buttons,
                       const QString &caption, MessageButton defaultButton) override
    {
        textos << text;
        if (m_respostas.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("caixa inesperada: \"%1\"").arg(text)), __FILE__, __LINE__);
            return MessageButton::None;
        }
        const Resposta resposta = m_respostas.dequeue();
        QTimer relogio;
        relogio.setInterval(10);
        QElapsedTimer espera;
        espera.start();
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (espera.elapsed() > kEsperaTela) { // never on screen, never given the keyboard or never answered
                relogio.stop();
                const QString estado = EstadoDaTela();
                if (caixa)
                    caixa->reject();
                QFAIL(qPrintable(QStringLiteral("caixa \"%1\" %2 em %3 s; %4")
                                     .arg(text,
                                          resposta.peloTeclado ? QStringLiteral("não respondida pelas teclas")
                                                               : QStringLiteral("nunca ativa na tela"))
                                     .arg(kEsperaTela / 1000)
                                     .arg(estado)));
            }
            // The click goes to the box itself, past the X server: it waits for the keys typed before it,
            // held until the box took them, as a clerk's click would queue behind them.
            if (resposta.peloTeclado || !AtivaNaTela(caixa) || TeclasRetidas())
                return;
            relogio.stop();
            QAbstractButton *botao = nullptr;
            QStringList legendas;
            for (QAbstractButton *b : caixa->buttons()) {
                legendas << b->text();
                if (b->text() == resposta.legenda)
                    botao = b;
            }
            if (!botao) {
                caixa->reject();
                QFAIL(qPrintable(QStringLiteral("caixa \"%1\" sem o botão \"%2\" (tem %3)")
                                     .arg(text, resposta.legenda, legendas.join(QLatin1String(", ")))));
            }
            if (antesDoClique) {
                antesDoClique();
                antesDoClique = {};
            }
            ClicaPelaTela(botao);
        });
        relogio.start();
        return m_real.show(kind, text, buttons, caption, defaultButton);
    }
    void beep() override {}

    QStringList textos;

private:
    struct Resposta {
        QString legenda;
        bool peloTeclado = false;
    };
    QtPresenter m_real;
    Presenter *m_anterior = nullptr;
    QQueue<Resposta> m_respostas;
};

// Runs `acao` on the next modal window of class T once it is on screen, active and has the X input focus:
// the user's work in a picker the program shows, which must close it. A window that never gets there, or that
// `acao` leaves open (a check of `acao` failed, or what it did was lost), fails the test and is rejected, so
// that the exec that shows it returns and the test ends.
template <typename T>
void QuandoAtiva(std::function<void(T &)> acao)
{
    const QString classe = QLatin1String(T::staticMetaObject.className());
    auto *relogio = new QTimer;
    relogio->setInterval(10);
    QElapsedTimer espera;
    espera.start();
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao, espera, classe] {
        auto *janela = qobject_cast<T *>(QApplication::activeModalWidget());
        if (espera.elapsed() > kEsperaTela) {
            relogio->stop();
            relogio->deleteLater();
            const QString estado = EstadoDaTela();
            if (janela)
                janela->reject();
            QFAIL(qPrintable(QStringLiteral("%1 nunca ativa na tela em %2 s; %3").arg(classe).arg(kEsperaTela / 1000).arg(estado)));
        }
        if (!AtivaNaTela(janela))
            return;
        relogio->stop();
        relogio->deleteLater();
        const QPointer<T> aberta(janela);
        acao(*janela);
        if (!aberta || !janela->isVisible())
            return;
        if (QTest::currentTestFailed()) {
            janela->reject();
            return;
        }
        // Bounded while this showing lasts: the window is shown again later by the same object.
        auto *prazo = new QTimer(janela);
        prazo->setSingleShot(true);
        QObject::connect(janela, &QDialog::finished, prazo, &QObject::deleteLater);
        QObject::connect(prazo, &QTimer::timeout, janela, [janela, classe] {
            const QWidget *foco = QApplication::focusWidget();
            const QString estado = QStringLiteral("foco do Qt em %1 \"%2\"; %3")
                                       .arg(QLatin1String(foco ? foco->metaObject()->className() : "nada"),
                                            foco ? foco->objectName() : QString(), EstadoDaTela());
            janela->reject();
            QFAIL(qPrintable(QStringLiteral("%1 ainda aberta %2 s depois do que o teste fez nela; %3")
                                 .arg(classe).arg(kEsperaTela / 1000).arg(estado)));
        });
        prazo->start(kEsperaTela);
    });
    relogio->start();
}

// Waits until `janela` is the active window again, as the window manager gives it back after a box. When it
// does not come, says what the X server holds against what Qt holds: on a loaded machine Qt has been seen to
// keep no active window while the X focus and the window manager's active window were `janela` itself.
inline bool VoltaAtiva(QWidget *janela)
{
    if (QTest::qWaitForWindowActive(janela, kEsperaTela))
        return true;
    qWarning("janela não ativa em %d s: a janela %llu; %s", kEsperaTela / 1000,
             static_cast<unsigned long long>(janela->winId()), qPrintable(EstadoDaTela()));
    return false;
}

// A test run on a display of one's own, outside CTest's fixture, has no session bus: the first connection to
// one (Qt's, or a program's that the test starts) would have it autolaunched on the display (dbus-launch
// --autolaunch), which outlives the test as long as the display does. The test runs instead under a session
// bus of its own (dbus-run-session), ended when the test ends, however it ends. Without dbus-run-session it
// goes on as it is.
inline void ComBarramentoProprio(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    char programa[PATH_MAX];
    if (!::realpath("/proc/self/exe", programa))
        return;
    std::vector<char *> args{const_cast<char *>("dbus-run-session"), const_cast<char *>("--"), programa};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::fprintf(stderr, "Sem barramento de sessão próprio (dbus-run-session: %s)\n", std::strerror(errno));
}

// QtTest reports an exception that escapes a test function without its text, then ends the run: say what
// it was.
inline void DizExcecaoAoTerminar()
{
    static const std::terminate_handler anterior = std::set_terminate([] {
        if (const std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                std::fprintf(stderr, "exceção não tratada: %s\n", x.what());
            } catch (...) {
                std::fprintf(stderr, "exceção não tratada, sem texto\n");
            }
        }
        anterior ? anterior() : std::abort();
    });
}

} // namespace gdvorn::test

#define GDVORN_TESTE_TELA_REAL(Classe)                                                                                 \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (!gdvorn::test::UsaTelaReal())                                                                              \
            return 1;                                                                                                  \
        gdvorn::test::ComBarramentoProprio(argc, argv);                                                                \
        gdvorn::test::DizExcecaoAoTerminar();                                                                          \
        QApplication app(argc, argv);                                                                                  \
        app.setQuitOnLastWindowClosed(false); /* a form closed must not end the picker shown next */                  \
        Classe teste;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&teste, argc, argv);                                                                       \
    }
