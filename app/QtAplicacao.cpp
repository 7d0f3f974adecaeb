#include "app/QtAplicacao.h"

#include "app/QtExcecao.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtPortaoSaida.h"
#include "app/QtPresenter.h"
#include "app/base/Progresso.h"
#include "app/ugExcecao.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QValidator>

#include <algorithm>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace gdvorn {

namespace {

int g_sinal[2] = {-1, -1};
bool g_terminoPedido = false;
// The loop level from which the next modal window may be closed: below the loop of the window closed
// last, so that the code that showed it has gone on (and left its own window alone) before its turn.
int g_nivelFechamento = 0;
// The modal window that level holds back: the one on top when the request came, then the one under the
// window closed last. Any other modal window on top opened after it, from code that went on: it closes at
// once, at whatever level its loop runs (a window whose loop began only once an operation under way at the
// request had ended runs one level deeper than the request was taken at).
QPointer<QWidget> g_retida;

// The signal handler only writes a byte: the request is taken in the event loop.
void aoTerminar(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinal[0], &c, 1);
}

// Shows a control's hint as the control itself would, with the application's pause.
class PausaOcultaDica : public QObject {
public:
    using QObject::QObject;
    int milissegundos = -1;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !objeto->isWidgetType())
            return false;
        auto *controle = static_cast<QWidget *>(objeto);
        // No hint of its own: the event goes on to the control's parent, or to its parts.
        if (controle->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), controle->toolTip(), controle, QRect(),
                           milissegundos);
        return true;
    }
};

QPointer<PausaOcultaDica> g_pausaDica;

int nivelDoLaco() { return QThread::currentThread()->loopLevel(); }

// Ends the program's windows after a request to end, the innermost modal window first, one per pass. A
// modal window leaves as its escape would, but without its question ("Deseja sair?" answered No would keep
// it open): done(Rejected), which drops what it holds unsaved and runs the window's own closing. A long
// operation is left to end by itself (its "Deseja interromper?" is answered No), so that no file is left
// half written.
void fechaJanelas()
{
    // A window run modally from inside a long operation (opened by a timer while the operation let events
    // run) holds the operation up until it closes: it goes first, then the operation ends by itself.
    const bool aguardaOperacao = Progresso::emExecucao() && nivelDoLaco() <= Progresso::nivelDoLacoEmExecucao();
    QWidget *modal = QApplication::activeModalWidget();
    const bool abertaDepois = modal && modal != g_retida;
    if (aguardaOperacao || (nivelDoLaco() >= g_nivelFechamento && !abertaDepois)) {
        QTimer::singleShot(10, qApp, fechaJanelas);
        return;
    }
    if (modal) {
        g_nivelFechamento = nivelDoLaco();
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->done(QDialog::Rejected);
        else
            modal->close();
        g_retida = QApplication::activeModalWidget();
        QTimer::singleShot(0, qApp, fechaJanelas);
        return;
    }
    QApplication::closeAllWindows();
    // Unlike quit, no window can refuse it.
    QCoreApplication::exit(0);
}

// The wheel over a combo box or spin field without the focus is passed on to the widgets under it.
class RodaSoComFoco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if ((event->type() != QEvent::Wheel && event->type() != QEvent::Polish) ||
            (!qobject_cast<QComboBox *>(objeto) && !qobject_cast<QAbstractSpinBox *>(objeto)))
            return false;
        auto *controle = static_cast<QWidget *>(objeto);
        if (event->type() == QEvent::Polish) {
            // The toolkit gives these the focus under a passing wheel, just before the wheel itself.
            if (controle->focusPolicy() == Qt::WheelFocus)
                controle->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        const QWidget *foco = QApplication::focusWidget();
        if (foco && (foco == controle || controle->isAncestorOf(foco)))
            return false;
        // Not taken: the application hands an ignored wheel on to the parent.
        event->ignore();
        return true;
    }
};

} // namespace

void DefinePausaOcultaDica(int milissegundos)
{
    if (!g_pausaDica) {
        g_pausaDica = new PausaOcultaDica(qApp);
        qApp->installEventFilter(g_pausaDica);
    }
    g_pausaDica->milissegundos = milissegundos;
}

void InstalaTermino()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sinal) != 0)
        return;
    auto *notificador = new QSocketNotifier(g_sinal[1], QSocketNotifier::Read, qApp);
    QObject::connect(notificador, &QSocketNotifier::activated, qApp, [] {
        char c;
        [[maybe_unused]] const auto n = ::read(g_sinal[1], &c, 1);
        g_terminoPedido = true;
        // A box waits in a loop of its own, which neither closing the windows nor quit ends. The code that
        // asked goes on when that loop is left: the window under the box waits until then.
        const bool caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QtPresenter::Encerra();
        g_nivelFechamento = nivelDoLaco() + (caixa ? 0 : 1);
        g_retida = QApplication::activeModalWidget();
        fechaJanelas();
    });
    struct sigaction sa {};
    sa.sa_handler = aoTerminar;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool TerminoPedido() { return g_terminoPedido; }

namespace {

// Set on an edit that lost the focus with its window to another program, a menu, a popup or a question.
constexpr const char *kDeixadoPeloUsuario = "gdvorn_deixadoPeloUsuario";

class RetornoJanela : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(objeto);
        if (!edit || edit->isReadOnly())
            return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(event)->reason();
        if (event->type() == QEvent::FocusOut) {
            // Gone to another program, another window or a menu: the user comes back to it. So after a
            // question (No to "Deseja sair ?" goes on with the typing). Gone to another box or a picker of ours
            // (a modal window): the program decides where the focus comes back.
            const QWidget *ativa = QApplication::activeWindow();
            const auto *caixa = qobject_cast<const QMessageBox *>(ativa);
            const bool pergunta = caixa && caixa->icon() == QMessageBox::Question;
            const bool peloUsuario =
                razao == Qt::PopupFocusReason ||
                (razao == Qt::ActiveWindowFocusReason && (!ativa || !ativa->isModal() || pergunta));
            edit->setProperty(kDeixadoPeloUsuario, peloUsuario);
            return false;
        }
        if (razao == Qt::OtherFocusReason) {
            // Placed by the program: a plain edit is ready to be typed over (the masked and money edits of
            // the forms get ready by themselves).
            if (edit->metaObject() == &QLineEdit::staticMetaObject && edit->inputMask().isEmpty())
                edit->selectAll();
            return false;
        }
        if (razao != Qt::ActiveWindowFocusReason)
            return false;
        if (edit->property(kDeixadoPeloUsuario).toBool()) {
            edit->setProperty(kDeixadoPeloUsuario, false);
            return false;
        }
        // The focus the program gave while the window was away: as it would have come with the window there.
        QFocusEvent pelaPrograma(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(edit, &pelaPrograma);
        return true;
    }
};

QPointer<RetornoJanela> g_retornoJanela;

// A rule for every window, installed once on the application object.
template <typename Regra>
void InstalaUmaVez(QPointer<Regra> &regra)
{
    if (regra || !qApp)
        return;
    regra = new Regra(qApp);
    qApp->installEventFilter(regra);
}

} // namespace

void InstalaRetornoJanela() { InstalaUmaVez(g_retornoJanela); }

namespace {

bool controle(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Characters that cannot be seen: the zero-width space and joiners, the direction marks, the byte-order mark
// and the soft hyphen that documents and web pages carry.
bool invisivel(QChar c) { return c.category() == QChar::Other_Format; }

// The rule on the edit's text as a change left it: the cursor stands at the end of what was put in.
// Invisible characters go; a no-break space (and any other space of a document) is a blank.
void Limpa(QString &texto, int &cursor)
{
    cursor = qBound(0, cursor, int(texto.size()));
    for (int i = int(texto.size()) - 1; i >= 0; --i) {
        if (invisivel(texto[i])) {
            texto.remove(i, 1);
            if (cursor > i)
                --cursor;
        } else if (texto[i].category() == QChar::Separator_Space) {
            texto[i] = QLatin1Char(' ');
        }
    }
    int inicio = cursor;
    while (inicio > 0 && controle(texto[inicio - 1]))
        --inicio;
    texto.remove(inicio, cursor - inicio);
    cursor = inicio;
    for (int i = 0; i < texto.size(); ++i) {
        if (!controle(texto[i]))
            continue;
        if (texto[i] == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n')) {
            texto.remove(i + 1, 1);
            if (cursor > i + 1)
                --cursor;
        }
        texto[i] = QLatin1Char(' ');
    }
}

// A text pasted or dropped, as the edit is to take it: cleaned by the rule and without the blanks around it
// (a line copied from a document or a cell brings them), before the edit cuts it to its width.
QString TextoColado(QString texto)
{
    int fim = int(texto.size());
    Limpa(texto, fim);
    return texto.trimmed();
}

// A digit of another script (full-width, Arabic-Indic): the toolkit's entry mask takes any decimal digit
// where it asks for one, and the field's check would then refuse what looks like a number.
bool digitoEstrangeiro(QChar c) { return c.isDigit() && (c < QLatin1Char('0') || c > QLatin1Char('9')); }

// Every change of a one-line edit's text goes through its validator, whatever brought it: the rule runs
// there, before the edit's own validator.
class ValidadorLinhaUnica : public QValidator {
public:
    ValidadorLinhaUnica(QLineEdit *edit, const QValidator *proprio) : QValidator(edit), m_edit(edit), m_proprio(proprio)
    {
    }

    State validate(QString &texto, int &cursor) const override
    {
        Limpa(texto, cursor);
        if (!m_edit->inputMask().isEmpty() && std::any_of(texto.cbegin(), texto.cend(), digitoEstrangeiro))
            return Invalid;
        return m_proprio ? m_proprio->validate(texto, cursor) : Acceptable;
    }
    void fixup(QString &texto) const override
    {
        if (m_proprio)
            m_proprio->fixup(texto);
    }

private:
    const QLineEdit *m_edit;
    QPointer<const QValidator> m_proprio;
};

// A one-line edit the rule looks after: the line edits of spin fields keep their own validators.
QLineEdit *linhaUnica(QObject *objeto)
{
    auto *edit = qobject_cast<QLineEdit *>(objeto);
    return edit && !qobject_cast<QAbstractSpinBox *>(edit->parent()) ? edit : nullptr;
}

// A paste goes in cleaned, and only then is cut to the edit's width: the toolkit would cut it first, and a
// blank or a line break would take the place of a character that fits. One that brings nothing changes
// nothing.
void Cola(QLineEdit *edit, const QString &texto)
{
    const QString limpo = TextoColado(texto);
    if (!limpo.isEmpty())
        edit->insert(limpo);
}

class LinhaUnica : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            preparaMenu(objeto);
            [[fallthrough]];
        case QEvent::FocusIn:
        case QEvent::DragEnter:
            // Polished before it is first shown; the focus and a drag come before any paste or drop, also
            // for an edit whose form gave it a validator of its own after showing it.
            instala(linhaUnica(objeto));
            return false;
        case QEvent::KeyPress:
            return colaDoTeclado(linhaUnica(objeto), static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonRelease:
            return colaDoBotaoDoMeio(linhaUnica(objeto), static_cast<QMouseEvent *>(event));
        case QEvent::Drop:
            return solta(linhaUnica(objeto), static_cast<QDropEvent *>(event));
        default:
            return false;
        }
    }

private:
    static bool editavel(const QLineEdit *edit) { return edit && !edit->isReadOnly(); }

    static void instala(QLineEdit *edit)
    {
        if (!edit || dynamic_cast<const ValidadorLinhaUnica *>(edit->validator()))
            return;
        edit->setValidator(new ValidadorLinhaUnica(edit, edit->validator()));
    }

    // Ctrl+V and Shift+Insert.
    static bool colaDoTeclado(QLineEdit *edit, const QKeyEvent *tecla)
    {
        if (!editavel(edit) || !tecla->matches(QKeySequence::Paste))
            return false;
        Cola(edit, QGuiApplication::clipboard()->text());
        return true;
    }

    // The middle button pastes the window system's selection on its release, at the cursor its press left.
    // The toolkit's own press leaves nothing selected: a selection there is the edit's own choice on the
    // press (an amount showing only its zero), which the paste replaces.
    static bool colaDoBotaoDoMeio(QLineEdit *edit, const QMouseEvent *botao)
    {
        QClipboard *area = QGuiApplication::clipboard();
        if (!editavel(edit) || botao->button() != Qt::MiddleButton || !area->supportsSelection())
            return false;
        if (botao->modifiers() & Qt::ShiftModifier)
            edit->deselect();
        Cola(edit, area->text(QClipboard::Selection));
        return true;
    }

    // A drop goes on to the edit with its text cleaned, so that the toolkit's drop (where it lands, what
    // it selects) cuts what is left.
    static bool solta(QLineEdit *edit, QDropEvent *soltura)
    {
        const QMimeData *dados = soltura->mimeData();
        if (!editavel(edit) || !dados || !dados->hasText())
            return false;
        const QString limpo = TextoColado(dados->text());
        if (limpo == dados->text())
            return false;
        QMimeData copia;
        copia.setText(limpo);
        QDropEvent limpa(soltura->position(), soltura->possibleActions(), &copia, soltura->buttons(),
                         soltura->modifiers());
        QCoreApplication::sendEvent(edit, &limpa);
        soltura->setDropAction(limpa.dropAction());
        soltura->setAccepted(limpa.isAccepted());
        return true;
    }

    // The edit's context menu pastes as the keys do.
    static void preparaMenu(QObject *objeto)
    {
        auto *menu = qobject_cast<QMenu *>(objeto);
        QLineEdit *edit = menu ? linhaUnica(menu->parent()) : nullptr;
        if (!edit)
            return;
        for (QAction *acao : menu->actions()) {
            if (!QObject::disconnect(acao, SIGNAL(triggered()), edit, SLOT(paste())))
                continue;
            QObject::connect(acao, &QAction::triggered, edit,
                             [edit] { Cola(edit, QGuiApplication::clipboard()->text()); });
        }
    }
};

QPointer<LinhaUnica> g_linhaUnica;

} // namespace

void InstalaLinhaUnica() { InstalaUmaVez(g_linhaUnica); }

namespace {

// A one-line edit keeps its cursor where the text ended (typed, or put by setText): when the text is longer
// than the edit, the start is what scrolls away.
void MostraInicio(QLineEdit *edit)
{
    if (!edit->hasFocus() && edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}

// An amount (a right-aligned edit) the program fills comes with the blanks a printed column puts in front of
// it: shown from its start, they would take the place of its cents. Returns whether the text was changed.
bool SemBrancosAFrente(QLineEdit *edit)
{
    const QString texto = edit->text();
    if (!(edit->alignment() & Qt::AlignRight) || edit->isModified() || !texto.startsWith(QLatin1Char(' ')))
        return false;
    edit->setText(texto.trimmed());
    return true;
}

class InicioVisivel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() != QEvent::Polish && event->type() != QEvent::FocusOut)
            return false;
        QLineEdit *edit = linhaUnica(objeto);
        if (!edit)
            return false;
        if (event->type() == QEvent::Polish) {
            if (!edit->property(kInicioVisivel).toBool()) {
                edit->setProperty(kInicioVisivel, true);
                // Only a text the program puts (setText leaves the edit unmodified): keys typed into an edit
                // that is not focused (its window behind another, a test's keys) go on where they stand.
                connect(edit, &QLineEdit::textChanged, edit, [edit] {
                    if (!edit->isModified() && !SemBrancosAFrente(edit))
                        MostraInicio(edit);
                });
            }
            if (!SemBrancosAFrente(edit))
                MostraInicio(edit);
            return false;
        }
        // Left for another field: once the edit and its window have handled the leaving (a refusal brings
        // the focus back). Left with its window (a box, another program): the user comes back to it as left.
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(event)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(edit, [edit] { MostraInicio(edit); }, Qt::QueuedConnection);
        return false;
    }

private:
    static constexpr const char *kInicioVisivel = "gdvorn_inicioVisivel";
};

QPointer<InicioVisivel> g_inicioVisivel;

} // namespace

void InstalaInicioVisivel() { InstalaUmaVez(g_inicioVisivel); }

namespace {

// An Alt+letter that no accelerator took: the letter is not typed (an edit would take it as text).
bool AltSemAcelerador(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *tecla = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = tecla->modifiers();
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && !tecla->text().isEmpty() &&
           tecla->text().at(0).isPrint();
}

// A button's accelerator clicks the button while its key is handled, instead of on Qt's animation timer
// (about 100 ms later, after the keys typed behind it).
class AceleradorImediato : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (AltSemAcelerador(event)) {
            event->accept();
            return true;
        }
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *botao = qobject_cast<QAbstractButton *>(objeto);
        const auto *atalho = static_cast<QShortcutEvent *>(event);
        // Two buttons on one letter move the focus between them, as Qt does; a button with a menu opens it.
        if (!botao || atalho->isAmbiguous() || atalho->key() != botao->shortcut())
            return false;
        if (auto *comMenu = qobject_cast<QPushButton *>(botao); comMenu && comMenu->menu())
            return false;
        if (botao->isEnabled())
            botao->click();
        return true;
    }
};

QPointer<AceleradorImediato> g_aceleradorImediato;

} // namespace

void InstalaAceleradorImediato() { InstalaUmaVez(g_aceleradorImediato); }

namespace {

// The menu bar of a window, when it shows one with something to choose.
QMenuBar *BarraDeMenus(QWidget *janela)
{
    if (!janela)
        return nullptr;
    const QList<QMenuBar *> barras = janela->findChildren<QMenuBar *>();
    const auto daJanela = std::find_if(barras.cbegin(), barras.cend(), [janela](const QMenuBar *barra) {
        return barra->window() == janela && barra->isVisible() && !barra->actions().isEmpty();
    });
    return daJanela == barras.cend() ? nullptr : *daJanela;
}

// F10, or Alt pressed and let go with no other key, mouse button or shortcut between, puts the keyboard on the
// active window's menu bar, or takes it off. The menu bar watches its window for Alt itself, but on the Alt it is
// told of before the key (a shortcut override): with a screen reader listening, the bridge to it hands each key
// back to the program a second time, with a second override, and the menu bar, switched on by the first Alt,
// was switched off by its copy. Here the overrides of Alt are kept from the menu bar, the keys themselves
// decide (each reaches this filter once: the bridge's own filter, installed later, holds the first copy), and
// the menu bar is switched by the override and release it watches for, sent to its window.
class BarraPeloTeclado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_alternando)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
                return true;
            m_soAlt = false;
            return false;
        case QEvent::KeyPress: {
            const auto *tecla = static_cast<QKeyEvent *>(event);
            if (tecla->key() == Qt::Key_F10 && tecla->modifiers() == Qt::NoModifier && !QApplication::activePopupWidget())
                if (QMenuBar *barra = BarraDeMenus(QApplication::activeWindow())) {
                    m_soAlt = false;
                    alterna(barra);
                    return true;
                }
            // Alt's own modifier is in its press as the window system sends it, and out of the copy of it the bridge
            // to a screen reader makes (an event tells a modifier key's modifier turned over).
            m_soAlt = tecla->key() == Qt::Key_Alt && (tecla->modifiers() & ~Qt::AltModifier) == Qt::NoModifier &&
                      !QApplication::activePopupWidget();
            return false;
        }
        case QEvent::KeyRelease:
            if (m_soAlt && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt) {
                m_soAlt = false;
                if (QMenuBar *barra = BarraDeMenus(QApplication::activeWindow()); barra && !QApplication::activePopupWidget())
                    alterna(barra);
            }
            return false;
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            m_soAlt = false;
            return false;
        default:
            return false;
        }
    }

private:
    void alterna(QMenuBar *barra)
    {
        const QScopedValueRollback<bool> alternando(m_alternando, true);
        QWidget *janela = barra->window();
        // A key event's modifiers tell the Alt key's own state after it: held on the press, gone on the release.
        QKeyEvent aperta(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(janela, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(janela, &solta);
    }

    bool m_soAlt = false;
    bool m_alternando = false;
};

QPointer<BarraPeloTeclado> g_barraPeloTeclado;

} // namespace

void InstalaBarraPeloTeclado() { InstalaUmaVez(g_barraPeloTeclado); }

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    InstalaTratamentoExcecao();
    CarregaTraducoesQt(*this);
    installEventFilter(new RodaSoComFoco(this));
    InstalaLinhaUnica();
    InstalaRetornoJanela();
    InstalaInicioVisivel();
    InstalaAceleradorImediato();
    InstalaSemEntradaAoFechar();
    // After the rules that take keys (an Alt+letter the accelerator rule swallows): it sees them first.
    InstalaBarraPeloTeclado();
    // Last, so that its filter sees a focus-in before the others change the field.
    InstalaFocoFalado();
}

bool TAplicacao::notify(QObject *receiver, QEvent *event)
{
    // Protege written out: this runs for every event of the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        GDVORNExcecaoGeral(std::current_exception());
    }
    return false;
}

bool CarregaTraducoesQt(QCoreApplication &app)
{
    auto *traducao = new QTranslator(&app);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    return true;
}

} // namespace gdvorn
