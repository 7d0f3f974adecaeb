#pragma once
// The tests that run on a real X server with a window manager (tests named *TelaReal*): there a box takes the
// activation from the window under it and the window manager gives it back when the box closes, as on a
// clerk's screen, which the offscreen platform never does.
//
// GDVORN_TESTE_TELA_REAL(Classe) is the test's main: it points the program at the display that the run
// started (the file named by $GDVORN_TELA_REAL holds its number; without it, $DISPLAY) before the application
// object exists. CaixasReais puts the program's own presenter in place: every box is a real QMessageBox on
// screen, answered, once it is the active window and has the X input focus, by a mouse click on a button of its
// own.

#include "PropriedadesX.h"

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
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <exception>
#include <functional>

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

// Qt's activation and the X focus both on `janela`.
inline bool AtivaNaTela(const QWidget *janela) { return janela && janela->isActiveWindow() && TemFocoX(janela); }

class CaixasReais : public Presenter {
public:
    CaixasReais() { m_anterior = setPresenter(this); }
    ~CaixasReais() override { setPresenter(m_anterior); }

    // The caption of the button to click in the next box ("OK", "&Sim", "&Não"...); with none queued, the
    // box's default button, else its first.
    void responde(const QString &legenda) { m_respostas.enqueue(legenda); }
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
        const QString resposta = m_respostas.isEmpty() ? QString() : m_respostas.dequeue();
        QTimer relogio;
        relogio.setInterval(10);
        QElapsedTimer espera;
        espera.start();
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (espera.elapsed() > kEsperaTela) { // never on screen, or never given the keyboard
                relogio.stop();
                if (caixa)
                    caixa->reject();
                QFAIL(qPrintable(QStringLiteral("caixa nunca ativada: ") + text));
            }
            if (!AtivaNaTela(caixa))
                return;
            relogio.stop();
            QAbstractButton *botao = caixa->defaultButton();
            for (QAbstractButton *b : caixa->buttons())
                if (!resposta.isEmpty() && b->text() == resposta)
                    botao = b;
            if (!botao)
                botao = caixa->buttons().value(0);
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
    QtPresenter m_real;
    Presenter *m_anterior = nullptr;
    QQueue<QString> m_respostas;
};

// Runs `acao` on the next modal window of class T once it is on screen, active and has the X input focus:
// the user's work in a picker the program shows. A window that never gets there fails the test and is
// rejected, so that the test goes on.
template <typename T>
void QuandoAtiva(std::function<void(T &)> acao)
{
    auto *relogio = new QTimer;
    relogio->setInterval(10);
    QElapsedTimer espera;
    espera.start();
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao, espera] {
        auto *janela = qobject_cast<T *>(QApplication::activeModalWidget());
        if (espera.elapsed() > kEsperaTela) {
            relogio->stop();
            relogio->deleteLater();
            if (janela)
                janela->reject();
            QFAIL("janela nunca ativada");
        }
        if (!AtivaNaTela(janela))
            return;
        relogio->stop();
        relogio->deleteLater();
        acao(*janela);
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
    const auto xdotool = [](const QString &comando) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), {comando});
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput().trimmed());
    };
    qWarning("janela não ativa: a janela %llu; foco do X %s, janela ativa do gerenciador %s; janela ativa do Qt %s",
             static_cast<unsigned long long>(janela->winId()), qPrintable(xdotool(QStringLiteral("getwindowfocus"))),
             qPrintable(xdotool(QStringLiteral("getactivewindow"))),
             QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "nenhuma");
    return false;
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
        gdvorn::test::DizExcecaoAoTerminar();                                                                          \
        QApplication app(argc, argv);                                                                                  \
        app.setQuitOnLastWindowClosed(false); /* a form closed must not end the picker shown next */                  \
        Classe teste;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&teste, argc, argv);                                                                       \
    }
