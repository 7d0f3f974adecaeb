#include "app/QtAjuda.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// The topic's browser, whose link reached by Tab (selected, with no signal of the browser) is told as its
// description: a reader speaks the description of the control with the focus as it changes.
class NavegadorAjuda : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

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
    void dizLink()
    {
        const QTextCursor selecao = textCursor();
        QString link;
        if (selecao.hasSelection()) {
            QTextCursor fim(document());
            fim.setPosition(selecao.selectionEnd());
            if (fim.charFormat().isAnchor())
                link = QStringLiteral("Link: ") + selecao.selectedText().simplified();
        }
        if (accessibleDescription() != link)
            setAccessibleDescription(link);
    }
};

} // namespace

TfmAjuda::TfmAjuda(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do GDVORN"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(barra);
    Navegador = new NavegadorAjuda(this);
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
    connect(Navegador, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = Navegador->documentTitle().simplified();
        NomeiaCampo(Navegador, titulo.isEmpty() ? windowTitle() : titulo);
        Navegador->setAccessibleDescription(QString());
    });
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
