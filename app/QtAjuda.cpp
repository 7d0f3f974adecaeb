#include "app/QtAjuda.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace gdvorn {

namespace {

// A link of the topic as a screen reader meets it: reached by Tab, it takes the reader's focus, named by its
// text. The browser draws its links itself, with no object of their own; Qt tells the link reached only as the
// browser's selection, which a reader speaks as selected text, if at all.
class LinkAjuda : public QAccessibleInterface {
public:
    explicit LinkAjuda(QTextBrowser *topico) : m_topico(topico) {}

    bool isValid() const override { return m_topico; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_topico ? m_topico->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_topico ? QAccessible::queryAccessibleInterface(m_topico) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? texto : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_topico)
            return {};
        return QRect(m_topico->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = m_topico && m_topico->hasFocus();
        s.linked = true;
        return s;
    }

    QString texto;
    QRect area; // in the browser's viewport
    int inicio = -1; // where the link starts in the topic, -1 while no link is told

private:
    QPointer<QTextBrowser> m_topico;
};

// The topic's browser, read by ear: the arrows move a caret through the text, so that a reader says each line
// the caret reaches (the view scrolls as the caret goes); Tab goes from link to link, each heard by its text as
// a link; a topic shown while the browser has the focus (a link followed, Alt+Left) is heard by its title.
class NavegadorAjuda : public QTextBrowser {
public:
    explicit NavegadorAjuda(QWidget *pai) : QTextBrowser(pai)
    {
        setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    }
    ~NavegadorAjuda() override
    {
        if (m_link)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_link));
    }

    // The topic, shown: its caret at the part asked for (where the view has scrolled), so that a reader reads
    // on from there; heard by its title where the focus is on it.
    void mostrado(const QUrl &endereco)
    {
        if (const QString ancora = endereco.fragment(); !ancora.isEmpty())
            poeCursorEm(ancora);
        const QString titulo = documentTitle().simplified();
        NomeiaCampo(this, titulo.isEmpty() ? window()->windowTitle() : titulo);
        if (m_link)
            m_link->inicio = -1;
        // Told once the browser has put back what its history keeps of the topic (backward, forward), its caret
        // then where it stays.
        if (hasFocus() && QAccessible::isActive())
            QMetaObject::invokeMethod(this, [this] { dizTopico(); }, Qt::QueuedConnection);
    }

    // The link reached by Tab and told, while it stays so.
    QAccessibleInterface *linkFalado() const { return m_link && m_link->inicio >= 0 ? m_link : nullptr; }

    void backward() override
    {
        QTextBrowser::backward();
        voltaAoLink();
    }
    void forward() override
    {
        QTextBrowser::forward();
        voltaAoLink();
    }

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        QTextBrowser::keyPressEvent(evento);
        dizLink();
    }
    bool focusNextPrevChild(bool proximo) override
    {
        const bool movido = QTextBrowser::focusNextPrevChild(proximo);
        dizLink();
        return movido;
    }

private:
    // The link the selection holds (reached by Tab), told focused as the reader's focus, once per move.
    void dizLink()
    {
        const QTextCursor selecao = textCursor();
        QTextCursor fim(document());
        fim.setPosition(selecao.selectionEnd());
        const bool link = hasFocus() && selecao.hasSelection() && fim.charFormat().isAnchor();
        if (!link) {
            // The caret gone on from a link told (Down, Up): the topic is the reader's focus again, heard with the
            // line the caret has reached. A reader follows the caret only in the object it is on.
            if (m_link && std::exchange(m_link->inicio, -1) >= 0 && hasFocus() && QAccessible::isActive()) {
                QAccessibleEvent foco(this, QAccessible::Focus);
                QAccessible::updateAccessibility(&foco);
            }
            return;
        }
        if (!QAccessible::isActive() || (m_link && m_link->inicio == selecao.selectionStart()))
            return;
        // An object of its own for each link reached: a reader takes a focus on the object it is on already for
        // no move, and keeps the name it has read of an object.
        if (m_link)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_link));
        m_link = new LinkAjuda(this);
        QAccessible::registerAccessibleInterface(m_link);
        m_link->texto = selecao.selectedText().simplified();
        m_link->inicio = selecao.selectionStart();
        QTextCursor comeco(document());
        comeco.setPosition(selecao.selectionStart());
        m_link->area = cursorRect(comeco).united(cursorRect(fim));
        QAccessibleEvent foco(m_link, QAccessible::Focus);
        QAccessible::updateAccessibility(&foco);
    }

    // A topic brought back from the history comes with the link that was followed from it selected: the
    // caret stays where that link starts, with nothing selected, so that the topic is heard coming back, not
    // the old link, and Tab goes on from there.
    void voltaAoLink()
    {
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection())
            return;
        cursor.setPosition(cursor.selectionStart());
        setTextCursor(cursor);
    }

    // The topic shown, told as the reader's focus. A reader takes a focus on the object it is on already for no
    // move, and a topic shown while the focus stays on the browser (Alt+Left, Alt+Right) would be heard only
    // by its caret, one character: each topic told is an object of its own, as each link is.
    void dizTopico()
    {
        if (!hasFocus() || !QAccessible::isActive())
            return;
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(this)));
        QAccessibleEvent foco(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&foco);
    }

    // The caret where the anchor `ancora` is: on a block (a heading's id) or on a run of its text.
    void poeCursorEm(const QString &ancora)
    {
        const auto poe = [this](int posicao) {
            QTextCursor cursor(document());
            cursor.setPosition(posicao);
            setTextCursor(cursor);
        };
        for (QTextBlock bloco = document()->begin(); bloco.isValid(); bloco = bloco.next()) {
            if (bloco.charFormat().anchorNames().contains(ancora))
                return poe(bloco.position());
            for (auto parte = bloco.begin(); !parte.atEnd(); ++parte)
                if (parte.fragment().charFormat().anchorNames().contains(ancora))
                    return poe(parte.fragment().position());
        }
    }

    LinkAjuda *m_link = nullptr; // the last link told, owned by the accessibility registry
};

// The topic as a screen reader reads it: a read-only text of many lines, its lines as the browser lays them
// out, the caret and the selection the browser's own. Qt tells a text browser as a label, which a reader names
// as it takes the focus without reading a line of it. Its attributes are one run, the whole text: a reader
// that joins the runs (Orca) reads up to the last one's end.
class TopicoFalado : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TopicoFalado(NavegadorAjuda *topico) : QAccessibleWidget(topico, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(tipo);
    }
    using QAccessibleWidget::text;
    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.readOnly = true;
        estado.multiLine = true;
        estado.selectableText = true;
        return estado;
    }

    void selection(int indice, int *inicio, int *fim) const override
    {
        const QTextCursor cursor = topico()->textCursor();
        *inicio = *fim = 0;
        if (indice == 0 && cursor.hasSelection()) {
            *inicio = cursor.selectionStart();
            *fim = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return topico()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    void setSelection(int, int inicio, int fim) override
    {
        topico()->setTextCursor(trecho(inicio, fim));
    }
    int cursorPosition() const override { return topico()->textCursor().position(); }
    void setCursorPosition(int posicao) override { topico()->setTextCursor(trecho(posicao, posicao)); }
    QString text(int inicio, int fim) const override
    {
        QString texto = trecho(inicio, fim < 0 ? characterCount() : fim).selectedText();
        return texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    }
    // A line is a line as the browser wraps it, with the break that ends a paragraph.
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override
    {
        if (limite != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(posicao, limite, inicio, fim);
        QTextCursor linha = trecho(posicao, posicao);
        linha.movePosition(QTextCursor::StartOfLine);
        *inicio = linha.position();
        linha.movePosition(QTextCursor::EndOfLine);
        *fim = linha.atBlockEnd() && linha.position() < characterCount() ? linha.position() + 1 : linha.position();
        return text(*inicio, *fim);
    }
    int characterCount() const override { return topico()->document()->characterCount() - 1; }
    QRect characterRect(int posicao) const override
    {
        const QRect area = topico()->cursorRect(trecho(posicao, posicao));
        return QRect(topico()->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    int offsetAtPoint(const QPoint &ponto) const override
    {
        return topico()->cursorForPosition(topico()->viewport()->mapFromGlobal(ponto)).position();
    }
    void scrollToSubstring(int inicio, int) override { setCursorPosition(inicio); }

    // The link reached, a child after the browser's own (a reader takes an object its parent does not count for
    // one gone).
    int childCount() const override { return QAccessibleWidget::childCount() + (topico()->linkFalado() ? 1 : 0); }
    QAccessibleInterface *child(int indice) const override
    {
        QAccessibleInterface *link = topico()->linkFalado();
        return link && indice == QAccessibleWidget::childCount() ? link : QAccessibleWidget::child(indice);
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        return filho && filho == topico()->linkFalado() ? QAccessibleWidget::childCount()
                                                         : QAccessibleWidget::indexOfChild(filho);
    }
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return QString();
    }

private:
    NavegadorAjuda *topico() const { return static_cast<NavegadorAjuda *>(widget()); }
    // A cursor over the text from `inicio` to `fim`, both kept within it.
    QTextCursor trecho(int inicio, int fim) const
    {
        QTextCursor cursor(topico()->document());
        cursor.setPosition(qBound(0, inicio, characterCount()));
        cursor.setPosition(qBound(0, fim, characterCount()), QTextCursor::KeepAnchor);
        return cursor;
    }
};

// The help window's topic is told as TopicoFalado.
QAccessibleInterface *fabricaTopico(const QString &, QObject *objeto)
{
    if (auto *topico = dynamic_cast<NavegadorAjuda *>(objeto))
        return new TopicoFalado(topico);
    return nullptr;
}

} // namespace

TfmAjuda::TfmAjuda(QWidget *parent) : QWidget(parent, Qt::Window)
{
    static const bool fabrica = [] {
        QAccessible::installFactory(fabricaTopico);
        return true;
    }();
    Q_UNUSED(fabrica);
    setObjectName(QStringLiteral("fmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do GDVORN"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(barra);
    auto *navegador = new NavegadorAjuda(this);
    Navegador = navegador;
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setOpenExternalLinks(true);
    layout->addWidget(Navegador);

    QAction *voltar = barra->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Voltar"));
    voltar->setObjectName(QStringLiteral("acVoltar"));
    voltar->setShortcut(QKeySequence::Back);
    voltar->setEnabled(false);
    QAction *avancar = barra->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Avançar"));
    avancar->setObjectName(QStringLiteral("acAvancar"));
    avancar->setShortcut(QKeySequence::Forward);
    avancar->setEnabled(false);
    QAction *conteudo = barra->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Conteúdo"));
    conteudo->setObjectName(QStringLiteral("acConteudo"));
    connect(voltar, &QAction::triggered, Navegador, &QTextBrowser::backward);
    connect(avancar, &QAction::triggered, Navegador, &QTextBrowser::forward);
    connect(conteudo, &QAction::triggered, this,
            [this] { mostra(PastaAjuda() + QStringLiteral("index.html"), QString()); });
    connect(Navegador, &QTextBrowser::backwardAvailable, voltar, &QAction::setEnabled);
    connect(Navegador, &QTextBrowser::forwardAvailable, avancar, &QAction::setEnabled);
    // By keyboard and ear: the topic takes the focus as the window opens, named by its title; Tab goes from
    // link to link in it, each told as a link, Return follows it; then on to the buttons, which a toolbar
    // would leave out of the Tab order. A topic a button shows is read from the topic itself.
    for (QAction *acao : {voltar, avancar, conteudo}) {
        if (QWidget *botao = barra->widgetForAction(acao))
            botao->setFocusPolicy(Qt::TabFocus);
        connect(acao, &QAction::triggered, Navegador, [this] { Navegador->setFocus(Qt::OtherFocusReason); });
    }
    Navegador->setFocus(Qt::OtherFocusReason);
    connect(navegador, &QTextBrowser::sourceChanged, navegador, &NavegadorAjuda::mostrado);
    // Esc closes it, as it closes the program's other windows.
    auto *fechar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(fechar, &QShortcut::activated, this, &QWidget::close);
    resize(720, 560);
}

void TfmAjuda::mostra(const QString &arquivo, const QString &ancora)
{
    QUrl url = QUrl::fromLocalFile(arquivo);
    if (!ancora.isEmpty())
        url.setFragment(ancora);
    Navegador->setSource(url);
}

VisorAjudaQt::~VisorAjudaQt() { delete m_janela; }

void VisorAjudaQt::muda(QWidget *dono)
{
    if (m_janela->parentWidget())
        m_janela->parentWidget()->removeEventFilter(this);
    const bool aberta = !m_janela->isHidden();
    const QRect geometria = m_janela->geometry();
    m_janela->setParent(dono, Qt::Window);
    if (aberta)
        m_janela->setGeometry(geometria); // where the user left it
    if (dono)
        dono->installEventFilter(this);
    if (aberta)
        m_janela->show();
}

bool VisorAjudaQt::eventFilter(QObject *objeto, QEvent *evento)
{
    // The form is closing (and may be freed right after): the help window must not go with it.
    if (evento->type() == QEvent::Hide && m_janela && objeto == m_janela->parentWidget())
        muda(nullptr);
    return false;
}

void VisorAjudaQt::mostra(const QString &arquivo, const QString &ancora)
{
    if (!m_janela)
        m_janela = new TfmAjuda;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == m_janela)
        modal = nullptr;
    if (m_janela->parentWidget() != modal)
        muda(modal);
    m_janela->mostra(arquivo, ancora);
    // Opened, it fits the screen as the modal windows do; once open it stays where the user left it.
    if (m_janela->isHidden())
        CabeNaTela(*m_janela);
    m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();
}

} // namespace gdvorn
