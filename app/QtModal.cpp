#include "app/QtModal.h"

#include "app/QtAplicacao.h"
#include "app/QtAtivacao.h"
#include "app/QtConexaoX.h"
#include "app/QtPortaoSaida.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

namespace gdvorn {

namespace {

std::function<int(QDialog &)> g_executor;

// The frame of `janela` as the toolkit has it, when it tells one: while the window manager takes the window
// in, the toolkit may read it from the window's ancestors half made, with sides below zero or larger than a
// quarter of the screen, which stand for none.
QMargins molduraDaJanela(const QWindow *janela)
{
    if (!janela)
        return QMargins();
    const QMargins m = janela->frameMargins();
    const QSize tela = janela->screen() ? janela->screen()->geometry().size() : QSize();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 || 4 * (m.left() + m.right()) > tela.width() ||
        4 * (m.top() + m.bottom()) > tela.height())
        return QMargins();
    return m;
}

// The frame the window manager puts around `janela`. Before a window is first on screen its frame is not
// known yet: the frame of a window that is on screen stands for it, so that the title bar is counted, or the
// last one seen. A maximised window's frame stands for none: it has no side or bottom borders.
QMargins margensDaMoldura(const QWidget &janela)
{
    static QMargins ultima;
    const auto conhecida = [](const QWidget &w) {
        const QMargins m = molduraDaJanela(w.windowHandle());
        if (m.isNull() || (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return false;
        ultima = m;
        return true;
    };
    if (const QMargins m = molduraDaJanela(janela.windowHandle()); !m.isNull()) {
        conhecida(janela);
        return m;
    }
    for (const QWidget *outra : QApplication::topLevelWidgets())
        if (outra != &janela && outra->isVisible() && conhecida(*outra))
            break;
    return ultima;
}

// `legenda` broken into lines of at most `largura` pixels in `fm`, at its blanks.
QString EmLinhas(const QString &legenda, const QFontMetrics &fm, int largura)
{
    QString linhas, linha;
    for (const QString &palavra : legenda.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junta = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
        if (!linha.isEmpty() && fm.horizontalAdvance(QString(junta).remove(QLatin1Char('&'))) > largura) {
            linhas += linha + QLatin1Char('\n');
            linha = palavra;
        } else {
            linha = junta;
        }
    }
    return linhas + linha;
}

// Before a body scrolls sideways its long captions wrap, the longest first: the widest caption of a body too
// wide by `excesso` gives that much of its width, its text on more lines (an option's or a check box's caption
// broken at its blanks, its lines never narrower than half the screen; a text made to wrap). Returns whether one gave way;
// the caller asks again while the body is too wide.
bool QuebraLegendas(QScrollArea &area, int excesso)
{
    QWidget *maior = nullptr;
    QString quebrada;
    for (QWidget *w : area.widget()->findChildren<QWidget *>()) {
        if (w->isHidden() || (maior && w->sizeHint().width() <= maior->sizeHint().width()))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto *texto = qobject_cast<QLabel *>(w)) {
            if (!texto->wordWrap() && texto->pixmap().isNull() && texto->text().contains(QLatin1Char(' ')) &&
                texto->sizeHint().width() > 12 * fm.averageCharWidth())
                maior = w;
        } else if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)) {
            const QString antes = static_cast<QAbstractButton *>(w)->text();
            const int cabe = std::max({fm.size(Qt::TextShowMnemonic, antes).width() - excesso, 12 * fm.averageCharWidth(),
                                       TamanhoLivreNaTela(area).width() / 2});
            const QString linhas = EmLinhas(QString(antes).replace(QLatin1Char('\n'), QLatin1Char(' ')), fm, cabe);
            if (fm.size(Qt::TextShowMnemonic, linhas).width() < fm.size(Qt::TextShowMnemonic, antes).width()) {
                maior = w;
                quebrada = linhas;
            }
        }
    }
    if (!maior)
        return false;
    if (auto *texto = qobject_cast<QLabel *>(maior)) {
        texto->setWordWrap(true);
    } else {
        auto *opcao = static_cast<QAbstractButton *>(maior);
        // A reader says the caption as one sentence.
        if (opcao->accessibleName().isEmpty())
            opcao->setAccessibleName(QString(opcao->text()).remove(QLatin1Char('&')).simplified());
        opcao->setText(quebrada);
    }
    // Its new size counts at once, up to the window (a group's, a body's and a page stack's layouts are their
    // own, not the window's; a page not shown would not ask them again): else the next round wraps it, or
    // another caption, narrower still.
    for (QWidget *w = maior; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->updateGeometry();
        if (w->layout())
            w->layout()->invalidate();
    }
    return true;
}

void CabeAgora(QWidget &janela);
void CresceComOsCorpos(QWidget &janela, const QRect &area, const QMargins &m);
bool AreaEMoldura(const QWidget &janela, QRect &area, QMargins &m);

// The scroll area of CorpoRolavel. Until its window must fit a screen smaller than its layout it asks for
// what the body asks (QScrollArea bounds its size hint and takes a minimum of its own), so that the window
// looks and sizes as the body alone would; once it yields, its minimum is small and the body scrolls.
class AreaDoCorpo : public QScrollArea {
public:
    AreaDoCorpo(QWidget *corpo, QWidget *pai) : QScrollArea(pai)
    {
        setObjectName(QStringLiteral("CorpoRolavel"));
        setFrameShape(QFrame::NoFrame);
        // The area is no stop of the tab chain: Tab goes from the body's last field to the buttons.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        // The body keeps the window's own background: where it fits nothing tells the area is there.
        viewport()->setAutoFillBackground(false);
        corpo->setAutoFillBackground(false);
        setWidget(corpo);
        corpo->installEventFilter(this);
        // A control that takes the focus, by Tab or because the program gives it (a refused check sending
        // the user back to it), is brought into view whole: QScrollArea's own scrolling on Tab stops once an
        // edit's text cursor shows, with the edit's lower edge still cut.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) {
            if (novo && widget() && widget()->isAncestorOf(novo))
                mostraInteiro(novo);
        });
    }

    void mostraInteiro(const QWidget *controle)
    {
        // Hidden (a tab page not shown yet, which the focus enters before its page comes forward), the body
        // has no geometry to scroll by: it is brought into view as the area is shown.
        if (!isVisible())
            return;
        QRect r(controle->mapTo(widget(), QPoint(0, 0)), controle->size());
        // A control of a group (a radio button of a question) comes with the group's title above it, when
        // both fit the view.
        for (const QWidget *w = controle->parentWidget(); w && w != widget(); w = w->parentWidget())
            if (qobject_cast<const QGroupBox *>(w)) {
                const QRect comTitulo = r.united(QRect(w->mapTo(widget(), QPoint(0, 0)), QSize(1, 1)));
                if (comTitulo.height() + 20 <= viewport()->height())
                    r = comTitulo;
                break;
            }
        // A control larger than the view shows its middle.
        ensureVisible(r.center().x(), r.center().y(), std::min(r.width() / 2 + 10, viewport()->width() / 2),
                      std::min(r.height() / 2 + 10, viewport()->height() / 2));
    }

protected:
    // Yielding its width, the body wraps its long captions before it scrolls sideways: also when its contents
    // grow once shown (values filled in) or its view narrows.
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == widget() && event->type() == QEvent::LayoutRequest && !m_acompanhando) {
            m_acompanhando = true;
            QMetaObject::invokeMethod(this, [this] { acompanha(); }, Qt::QueuedConnection);
        }
        return QScrollArea::eventFilter(objeto, event);
    }
    // The body's contents changed their size once shown: the window takes the new size, and is made to fit
    // the screen again if it no longer does.
    void acompanha()
    {
        m_acompanhando = false;
        updateGeometry();
        QWidget *janela = window();
        if (janela->isVisible()) {
            const QSize antes = janela->size();
            if (QLayout *l = janela->layout())
                l->activate();
            QRect area;
            QMargins m;
            if (!(janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && AreaEMoldura(*janela, area, m))
                CresceComOsCorpos(*janela, area, m);
            // A window the user moved stays where it is while its size stays (a wizard's next page).
            if (janela->size() != antes)
                CabeAgora(*janela);
        }
        quebraSeRola();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        quebraSeRola();
    }
    void quebraSeRola()
    {
        if (m_cede != Cede::Ambas || !widget())
            return;
        for (int vez = 0; vez < 8; ++vez) {
            const int excesso = widget()->minimumSizeHint().width() - viewport()->width();
            if (excesso <= 0 || !QuebraLegendas(*this, excesso))
                break;
            if (QLayout *l = widget()->layout())
                l->activate();
        }
    }

    void showEvent(QShowEvent *event) override
    {
        QScrollArea::showEvent(event);
        QWidget *foco = QApplication::focusWidget();
        if (foco && widget() && widget()->isAncestorOf(foco))
            mostraInteiro(foco);
    }

public:
    // Lets the window shrink below the body: by its height only, the width of the vertical scroll bar
    // added, or, with `tambemLargura`, by both.
    void cede(bool tambemLargura)
    {
        m_cede = tambemLargura ? Cede::Ambas : Cede::Altura;
        // Yielding its height only, the area keeps the body's width and the vertical bar's: nothing scrolls
        // sideways. A body whose height follows its width (a text that wraps) would otherwise be laid out
        // once for the width before the vertical bar came, and keep a needless horizontal bar that takes
        // its height from the view.
        setHorizontalScrollBarPolicy(tambemLargura ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Up to the window: a body on a page not shown (a stack's other page) would otherwise leave its
        // page's old minimum in the stack's reckoning, and the window could not shrink to the screen.
        for (QWidget *w = this; w && !w->isWindow(); w = w->parentWidget())
            w->updateGeometry();
    }

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        QSize s = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
        if (m_cede == Cede::Altura)
            s.rwidth() += barra();
        return s;
    }
    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        // Room for the scroll bars and a few lines of the body, or the view it was given.
        const int linha = fontMetrics().height();
        const QSize pequeno(6 * linha + barra(),
                            std::max(4 * linha, std::min(m_vistaMinima, TamanhoLivreNaTela(*this).height() / 2)) + barra());
        switch (m_cede) {
        case Cede::Nada:
            return widget()->minimumSizeHint();
        case Cede::Altura:
            return QSize(widget()->minimumSizeHint().width() + barra(), pequeno.height());
        case Cede::Ambas:
            break;
        }
        return pequeno;
    }

    int m_vistaMinima = 0;

private:
    enum class Cede { Nada, Altura, Ambas };
    int barra() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }
    Cede m_cede = Cede::Nada;
    bool m_acompanhando = false;
};

// The window's minimum size as its layout gives it now.
QSize minimoAgora(QWidget &janela)
{
    if (QLayout *l = janela.layout()) {
        l->invalidate();
        l->activate();
    }
    return janela.minimumSize().expandedTo(janela.minimumSizeHint());
}

// The bodies of a window that does not fit `cabe` yield (their height first, then their width, their long
// captions wrapping before they scroll sideways) until it fits or they can yield no more.
void CedeCorpos(QWidget &janela, const QSize &cabe)
{
    QList<AreaDoCorpo *> corpos;
    for (QScrollArea *a : janela.findChildren<QScrollArea *>())
        if (auto *corpo = dynamic_cast<AreaDoCorpo *>(a))
            corpos << corpo;
    if (corpos.isEmpty())
        return;
    QSize minimo = minimoAgora(janela);
    if (minimo.height() > cabe.height() || minimo.width() > cabe.width()) {
        for (AreaDoCorpo *a : corpos)
            a->cede(false);
        minimo = minimoAgora(janela);
    }
    // A few rounds: a caption that wraps may leave another as the widest.
    for (int vez = 0; vez < 8 && minimo.width() > cabe.width(); ++vez) {
        // The widest bodies make the window as wide as it is: each gives what it has beyond the room left.
        int maisLargo = 0;
        for (AreaDoCorpo *a : corpos)
            maisLargo = std::max(maisLargo, a->widget()->minimumSizeHint().width());
        bool quebrou = false;
        for (AreaDoCorpo *a : corpos)
            if (const int excesso = minimo.width() - cabe.width() - (maisLargo - a->widget()->minimumSizeHint().width());
                excesso > 0)
                quebrou |= QuebraLegendas(*a, excesso);
        if (!quebrou)
            break;
        minimo = minimoAgora(janela);
    }
    if (minimo.width() > cabe.width()) {
        for (AreaDoCorpo *a : corpos)
            a->cede(true);
        minimoAgora(janela);
    }
}

// The pixels of its text a read-only text box shown hides below its view (a plain text box's scroll bar
// counts lines, not pixels).
int TextoOculto(const QAbstractScrollArea &caixa)
{
    if (!caixa.isVisible())
        return 0;
    if (const auto *texto = qobject_cast<const QTextEdit *>(&caixa); texto && texto->isReadOnly())
        return texto->verticalScrollBar()->maximum();
    const auto *plano = qobject_cast<const QPlainTextEdit *>(&caixa);
    if (!plano || !plano->isReadOnly())
        return 0;
    const QTextDocument *documento = plano->document();
    qreal altura = 2 * documento->documentMargin();
    for (QTextBlock b = documento->begin(); b.isValid(); b = b.next())
        altura += documento->documentLayout()->blockBoundingRect(b).height();
    return std::max(0, int(std::ceil(altura)) - plano->viewport()->height());
}

// A body that scrolls in a window shorter than the screen (a text wrapped taller than its layout reckoned, a
// taller tab brought forward), or a text the window gives to read (a read-only text box) longer than its box,
// has the window grow by what it hides, as far as the screen has room.
void CresceComOsCorpos(QWidget &janela, const QRect &area, const QMargins &m)
{
    // A few rounds: the window's layout may share the new height with more than the box that asked for it.
    for (int vez = 0; vez < 4; ++vez) {
        int falta = 0;
        for (QScrollArea *a : janela.findChildren<QScrollArea *>())
            if (auto *corpo = dynamic_cast<AreaDoCorpo *>(a); corpo && corpo->isVisible() && corpo->widget())
                falta = std::max(falta, corpo->verticalScrollBar()->maximum());
        for (QAbstractScrollArea *caixa : janela.findChildren<QAbstractScrollArea *>())
            falta = std::max(falta, TextoOculto(*caixa));
        const int livre = area.height() - m.top() - m.bottom() - janela.height();
        if (falta <= 0 || livre <= 0)
            return;
        janela.resize(janela.width(), janela.height() + std::min(falta, livre));
        if (QLayout *l = janela.layout())
            l->activate();
    }
}

// The available area of the window's screen and the frame the window takes there. False without a screen.
bool AreaEMoldura(const QWidget &janela, QRect &area, QMargins &m)
{
    const QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return false;
    area = tela->availableGeometry();
    m = margensDaMoldura(janela);
    // The window manager gives the frame in device pixels, which Qt rounds to the nearest logical pixel: at
    // a fractional scale (150 %) the frame may be up to half a pixel bigger on each side than counted, and a
    // window made to fit would reach a device pixel past the screen. Count a pixel more at its right and bottom.
    if (const qreal escala = janela.devicePixelRatioF(); escala != std::floor(escala))
        m += QMargins(0, 0, 1, 1);
    return true;
}

// The available area of the window's screen and the size its frame may take there: the window is first
// made to fit it, its scrolling bodies yielding, as far as its minimum size allows. False for a maximised
// window, whose place and size are its state's (moving it would take it out of that state).
bool AjustaATela(QWidget &janela, QRect &area, QMargins &m)
{
    if (janela.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    if (!AreaEMoldura(janela, area, m))
        return false;
    const QSize cabe(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    if (janela.width() > cabe.width() || janela.height() > cabe.height()) {
        CedeCorpos(janela, cabe);
        // The minimum size has the last word.
        janela.resize(janela.size().expandedTo(janela.minimumSize()).boundedTo(cabe));
    }
    return true;
}

// Puts the client area where its frame's top left corner is `canto`, whether the window manager has told
// the frame yet or not.
void PoeMoldura(QWidget &janela, QPoint canto, const QMargins &m)
{
    const QRect lugar(canto + QPoint(m.left(), m.top()), janela.size());
    if (janela.geometry() != lugar)
        janela.setGeometry(lugar);
}

// Centres a window shown through ExecutaModal when it is shown and, once a window it opened through
// ExecutaModal has ended, when it becomes active again. Lives as long as ExecutaModal runs.
class CentraAoAtivar : public QObject {
public:
    explicit CentraAoAtivar(QWidget &janela) : m_janela(&janela)
    {
        janela.installEventFilter(this);
        if (!pilha().isEmpty())
            pilha().last()->m_abriuOutra = true;
        pilha().append(this);
    }
    ~CentraAoAtivar() override
    {
        pilha().removeAll(this);
        if (m_janela)
            m_janela->removeEventFilter(this);
        if (pilha().isEmpty())
            return;
        CentraAoAtivar *anterior = pilha().last();
        if (anterior->m_abriuOutra && anterior->m_janela) {
            anterior->m_abriuOutra = false;
            // Already active again (the window that ended gave the activation back at once), or when it is.
            if (anterior->m_janela->isActiveWindow())
                CentraNaTela(*anterior->m_janela);
            else
                anterior->m_centraAoAtivar = true;
        }
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == m_janela) {
            if (event->type() == QEvent::Show) {
                CentraNaTela(*m_janela);
                // The frame is known once the window is on screen: the first activation places it again.
                m_centraAoAtivar = true;
            } else if (event->type() == QEvent::WindowActivate && m_centraAoAtivar) {
                m_centraAoAtivar = false;
                CentraNaTela(*m_janela);
            }
        }
        return QObject::eventFilter(objeto, event);
    }

private:
    static QList<CentraAoAtivar *> &pilha()
    {
        static QList<CentraAoAtivar *> p;
        return p;
    }

    QPointer<QWidget> m_janela;
    bool m_abriuOutra = false;
    bool m_centraAoAtivar = false;
};

} // namespace

int ExecutaModal(QDialog &janela)
{
    // The program is ending: no window may wait for a user who asked to end it.
    if (TerminoPedido())
        return QDialog::Rejected;
    InstalaSemEntradaAoFechar();
    CentraAoAtivar centra(janela);
    if (g_executor)
        return g_executor(janela);
    const int resultado = janela.exec();
    DevolveAtivacao(janela);
    return resultado;
}

std::function<int(QDialog &)> setExecutorModal(std::function<int(QDialog &)> executor)
{
    auto anterior = std::move(g_executor);
    g_executor = std::move(executor);
    return anterior;
}

void CentraNaTela(QWidget &janela)
{
    QRect area;
    QMargins m;
    if (!AjustaATela(janela, area, m))
        return;
    CresceComOsCorpos(janela, area, m);
    const QSize moldura = janela.size().grownBy(m);
    PoeMoldura(janela,
               QPoint(area.left() + std::max(0, (area.width() - moldura.width()) / 2),
                      area.top() + std::max(0, (area.height() - moldura.height()) / 2)),
               m);
}

namespace {

// Fits the window again when it is first active, its frame then known (CabeNaTela before or right after
// showing counts the frame of another window, or none).
class CabeAoAtivar : public QObject {
public:
    explicit CabeAoAtivar(QWidget &janela) : QObject(&janela)
    {
        setObjectName(QStringLiteral("CabeAoAtivar"));
        janela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
};

void CabeAgora(QWidget &janela)
{
    QRect area;
    QMargins m;
    if (!AjustaATela(janela, area, m))
        return;
    const QRect moldura = janela.geometry().marginsAdded(m);
    if (area.contains(moldura))
        return;
    // The right and bottom edges brought in first; the top left corner has the last word.
    const int x = std::max(area.left(), std::min(moldura.left(), area.right() + 1 - moldura.width()));
    const int y = std::max(area.top(), std::min(moldura.top(), area.bottom() + 1 - moldura.height()));
    PoeMoldura(janela, QPoint(x, y), m);
}

bool CabeAoAtivar::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && objeto == parent()) {
        objeto->removeEventFilter(this);
        CabeAgora(*static_cast<QWidget *>(objeto));
        deleteLater();
    }
    return false;
}

} // namespace

void TamanhoInicial(QWidget &janela, QSize normal, QSize larga)
{
    janela.resize(janela.screen() && janela.screen()->geometry().width() > 1024 ? larga : normal);
}

QSize TamanhoLivreNaTela(const QWidget &janela)
{
    QRect area;
    QMargins m;
    if (!AreaEMoldura(*janela.window(), area, m))
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return area.size().shrunkBy(m);
}

void AlargaNaTela(QWidget &controle, int falta)
{
    QWidget &janela = *controle.window();
    QRect area;
    QMargins m;
    if (falta <= 0 || !janela.isVisible() || (janela.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ||
        !AreaEMoldura(janela, area, m))
        return;
    const int largura = std::min(janela.width() + falta, area.width() - m.left() - m.right());
    if (largura <= janela.width())
        return;
    janela.resize(largura, janela.height());
    const int y = janela.geometry().top() - m.top();
    PoeMoldura(janela, QPoint(area.left() + (area.width() - largura - m.left() - m.right()) / 2, y), m);
    // The window's layout may hold it wider or taller than asked: the screen has the last word.
    CabeAgora(janela);
}

void CabeNaTela(QWidget &janela)
{
    CabeAgora(janela);
    const bool molduraConhecida = janela.isVisible() && !molduraDaJanela(janela.windowHandle()).isNull();
    if (!molduraConhecida && !janela.findChild<QObject *>(QStringLiteral("CabeAoAtivar"), Qt::FindDirectChildrenOnly))
        new CabeAoAtivar(janela);
}

QWidget *CorpoRolavel(QWidget *corpo, QWidget *pai) { return new AreaDoCorpo(corpo, pai); }

void VistaMinimaDoCorpo(QWidget &controle, int altura)
{
    for (QWidget *w = controle.parentWidget(); w; w = w->parentWidget())
        if (auto *area = dynamic_cast<AreaDoCorpo *>(w)) {
            area->m_vistaMinima = altura;
            area->updateGeometry();
            return;
        }
}

void PaginaRolavel(QWidget *pagina)
{
    // Made inside the page: a control moved to a widget of another window would leave its tab order.
    auto *conteudo = new QWidget(pagina);
    const QList<QWidget *> filhos = pagina->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The layout takes the controls it lays out along; those it does not follow by hand.
    if (QLayout *layout = pagina->layout())
        conteudo->setLayout(layout);
    for (QWidget *w : filhos)
        if (w != conteudo && w->parentWidget() == pagina)
            w->setParent(conteudo);
    auto *caixa = new QVBoxLayout(pagina);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(CorpoRolavel(conteudo, pagina));
}

int LarguraLivreDasPaginas(const QTabWidget &abas)
{
    // The pages' bodies yield nothing yet: each page asks for what its controls ask, and the widest of them
    // for what the tab widget's stack asks. What the tab widget adds to that is its frame (its bar asks for
    // less than any page that is too wide).
    int paginas = 0;
    for (int i = 0; i < abas.count(); ++i)
        paginas = std::max(paginas, abas.widget(i)->minimumSizeHint().width());
    const QWidget &janela = *abas.window();
    const QMargins margens = janela.layout() ? janela.layout()->contentsMargins() : QMargins();
    int livre = TamanhoLivreNaTela(janela).width() - margens.left() - margens.right() -
                (abas.minimumSizeHint().width() - paginas) - abas.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The sides of the window manager's frame, a few pixels each, when no window on screen tells them yet.
    if (margensDaMoldura(janela).isNull())
        livre -= 2 * 4;
    return livre;
}

namespace {

// The Motif window-manager hints (_MOTIF_WM_HINTS): flags, functions, decorations, input mode, status.
enum : uint32_t {
    kMwmFuncoes = 1u << 0,
    kMwmDecoracoes = 1u << 1,
    kMwmFuncRedimensiona = 1u << 1,
    kMwmFuncMove = 1u << 2,
    kMwmFuncFecha = 1u << 5,
    kMwmDecorBorda = 1u << 1,
    kMwmDecorAlca = 1u << 2,
    kMwmDecorTitulo = 1u << 3,
};

// The window's border icons, kept on the window itself for the hints.
constexpr const char *kIconesBorda = "gdvorn_iconesBorda";

// Writes the window's Motif hints as it is shown, before the window manager maps it. Qt writes them from the
// flags, but for a window with no button at all it states no decorations, so that a window manager that
// follows the hints draws its default title bar, minimise and maximise included; and it adds the window menu
// to a close box. Here they say exactly the title bar the window has: moved and sized, closed only by a
// close box of its own.

class DicasDaBorda : public QObject {
public:
    explicit DicasDaBorda(QWidget &janela) : QObject(&janela)
    {
        setObjectName(QStringLiteral("DicasDaBorda"));
        janela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == parent() && event->type() == QEvent::Show && !event->spontaneous())
            escreve(*static_cast<QWidget *>(objeto));
        return false;
    }

private:
    static void escreve(QWidget &janela)
    {
        xcb_connection_t *c = ConexaoX();
        if (!c || !janela.isWindow() || !janela.windowHandle())
            return;
        const xcb_atom_t atomo = AtomoX(c, "_MOTIF_WM_HINTS", false);
        if (atomo == XCB_ATOM_NONE)
            return;
        uint32_t funcoes = kMwmFuncMove | kMwmFuncRedimensiona;
        if (IconesBorda(janela.property(kIconesBorda).toInt()) == IconesBorda::Fechar)
            funcoes |= kMwmFuncFecha;
        const uint32_t dicas[5] = {kMwmFuncoes | kMwmDecoracoes, funcoes, kMwmDecorBorda | kMwmDecorAlca | kMwmDecorTitulo, 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(janela.winId()), atomo, atomo, 32, 5, dicas);
        xcb_flush(c);
    }
};

} // namespace

void DefineIconesBorda(QWidget &janela, IconesBorda icones)
{
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icones == IconesBorda::Fechar)
        f |= Qt::WindowCloseButtonHint;
    janela.setWindowFlags(f);
    janela.setProperty(kIconesBorda, int(icones));
    if (!janela.findChild<QObject *>(QStringLiteral("DicasDaBorda"), Qt::FindDirectChildrenOnly))
        new DicasDaBorda(janela);
}

void OcultaJanela(QWidget &janela)
{
    if (janela.isVisible() && janela.windowHandle())
        janela.windowHandle()->hide();
}

OcultaEnquanto::OcultaEnquanto(QWidget &janela) : m_janela(&janela) { OcultaJanela(janela); }

OcultaEnquanto::~OcultaEnquanto()
{
    // A window closed meanwhile was hidden through QWidget::hide, which marks it hidden.
    QWidget *janela = m_janela;
    if (!m_volta || !janela || janela->isHidden() || janela->isVisible() || !janela->windowHandle())
        return;
    janela->windowHandle()->show();
    janela->raise();
    janela->activateWindow();
}

} // namespace gdvorn
