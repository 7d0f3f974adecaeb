/*
 * Builds and runs the modal form that edits one establishment's row in the company table: the
 * identification sits above the tabs, and the pages below hold the address and contact, the
 * economic data and the union data. The constructor creates the controls, fits them to the screen
 * and wires a check to each field's exit. It also builds two ordered lists, the load steps run by
 * CarregaEstabelecimento when the form is shown and the save checks run by GravaEstabelecimento.
 * Showing the form finds the row by year, inscription and prefix, writes the open marker and loads
 * the row. Ok and Vínculos save the row and then close the form or hand over to the link screens,
 * while Cancelar and done() cancel the edit and clear the marker. m_aberto records whether a row
 * was loaded, and saving and clearing the marker depend on it.
 */
#include "entry/ufmDadosEstab.h"

#include "app/QtAplicacao.h"
#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtOcupacao.h"
#include "app/QtPortaoSaida.h"
#include "app/base/Abort.h"
#include "app/base/Database.h"
#include "app/base/Presenter.h"
#include "app/udmEntradaDados.h"
#include "app/ufmLimpaEdits.h"
#include "app/ugConfiguracao.h"
#include "app/ugCriticas.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmSeletores.h"
#include "entry/ufmSemEmpregados.h"
#include "entry/ugDadosResp.h"
#include "entry/ugDadosEmpreg.h"
#include "entry/ugDadosEstab.h"
#include "entry/ugOperacoesVinculos.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasAtividade.h"
#include "rules/ugRegrasContato.h"
#include "rules/ugRegrasEndereco.h"
#include "rules/ugRegrasInscricao.h"
#include "rules/ugRegrasMunicipio.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// Twelve digits shown with dots and a dash. pInscricao uses it when a stored inscription is shown
// in the CEI layout but its type or its length does not match the plain CNPJ case.
const QString kMascaraAmbos = QStringLiteral("99\\.999\\.999\\.999\\-9;0;_");
// Bare twelve digits with no literals. It is set when the focus enters meCeiVinc, so the clerk
// types only digits; ValidaCeiVinculado switches back to kMascaraCei once the value has passed its
// checks.
const QString kMascaraCeiDigitado = QStringLiteral("999999999999;0;_");

// Every row read and write in this form goes through this one table of the data module, which must
// already exist.
Table &empresa() { return dmEntradaDados->ta8Empresa; }

// The base year and the year after it, as text, so they can be compared with the four year
// characters of a stored date (mid(4, 4)). With AnoBase N they give "N" and "N+1".
QString anoBase() { return QString::number(Configuracao().AnoBase); }
QString anoSeguinte() { return QString::number(Configuracao().AnoBase + 1); }

} // namespace

// The steps run in this order because each one needs the previous. The controls must exist before
// the economic tabs are added, and the screen fitting measures the finished pages. PaginaRolavel
// wraps each page before reservaVistaDasPerguntas looks for the scroll area inside the union page.
// ordenaTab names controls from every page, so it runs after all of them are built.
TfmDadosEstab::TfmDadosEstab(QWidget *parent) : EntryForm(parent), m_binder(&dmEntradaDados->ta8Empresa)
{
    setObjectName(QStringLiteral("fmDadosEstab"));
    setWindowTitle(QStringLiteral("GDVorn - Informações Referentes ao Estabelecimento"));
    // As the link form: the hints of these long forms stay up for six seconds, for the rest of the run.
    DefinePausaOcultaDica(6000);
    // Creates the buttons, the identification and the first tab with the address. The later
    // economic and union pages are filled by MontaAbasEconomicas.
    criaControles();
    MontaAbasEconomicas();
    cedeATela();
    for (int i = 0; i < pcInformacoes->count(); ++i)
        PaginaRolavel(pcInformacoes->widget(i));
    reservaVistaDasPerguntas();
    ligaSaidas();
    ordenaTab();
    montaPassosCarga();
    montaCriticas();
    // Tab changes are only allowed once the form is fully built.
    TrocaAbaPermitida = true;
    // Room for the five tab captions and the form's fields on a 1024 x 768 screen. On a narrower one the
    // captions take two lines, so that no tab hides behind the bar's arrows; the room counted leaves out a
    // scroll bar, which a page shows on a screen too short for it.
    const QSize tela = screen()->availableGeometry().size();
    // The window is capped by the free screen area. On a 1366 x 728 free area the form becomes
    // 1000 x 700; on 800 x 600 it takes 800 x 600.
    resize(std::min(1000, tela.width()), std::min(700, tela.height()));
    const QMargins margens = layout()->contentsMargins();
    // The bar is polished first so its size hint reflects the style's font and padding rather than
    // the defaults.
    pcInformacoes->tabBar()->ensurePolished();
    // The room for the captions is the form width less the layout margins and one scroll bar
    // width. With a width of 1000, margins of 9 and a bar of 17, the five captions must fit in 965
    // pixels, or else they wrap.
    if (pcInformacoes->tabBar()->sizeHint().width() >
        width() - margens.left() - margens.right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent))
        pcInformacoes->legendasEmDuasLinhas();
}

TfmDadosEstab::~TfmDadosEstab() = default;

// ---- layout ----

// On a narrow screen with a larger desktop font, as on a small one, what is side by side gives way where the
// screen has no room for it, decided once from the font and the free width: above the tabs, so that the
// identification shows whole, and on the pages, so that no page scrolls sideways.
void TfmDadosEstab::cedeATela()
{
    // Above the tabs, where the screen has no room for the buttons' column beside the identification (whose
    // inscription shows whole), the buttons go in the row of the base year.
    const QMargins margens = layout()->contentsMargins();
    // The row above the tabs needs its minimum width plus the outer margins. If that exceeds the
    // free screen width, the buttons leave their column.
    if (m_acimaDasAbas->minimumSize().width() + margens.left() + margens.right() > TamanhoLivreNaTela(*this).width())
        botoesNaLinhaDoAno();
    // The free width is measured once here and used for every page below.
    const int livre = LarguraLivreDasPaginas(*pcInformacoes);
    // Each row is stacked vertically only when its own page's minimum width does not fit, so a
    // page that fits keeps its side-by-side layout.
    for (QBoxLayout *linha : {m_porteSimples, m_proprietariosDataBase}) {
        QWidget *pagina = linha->parentWidget();
        if (pagina->minimumSizeHint().width() <= livre)
            continue;
        // Switching to TopToBottom turns the row into a column in place, without moving its
        // widgets to another layout.
        linha->setDirection(QBoxLayout::TopToBottom);
        // The page's own layout keeps the sizes it reckoned with the row side by side until it is told.
        pagina->layout()->invalidate();
        // This tells the tab widget that the page's size hint has changed.
        pagina->updateGeometry();
    }
    // The union page's captions and column headers take two lines there.
    if (tSindicais->minimumSizeHint().width() > livre) {
        // Every label on the union page may wrap, including the column headers inside the groups.
        for (QLabel *legenda : tSindicais->findChildren<QLabel *>()) {
            legenda->setWordWrap(true);
            // The blanks that centred a line over the next one would indent it once it wraps.
            QStringList linhas = legenda->text().split(QLatin1Char('\n'));
            // Example: "  Valor\nSindical" becomes "Valor\nSindical", so the first line starts at
            // the left edge when it wraps.
            for (QString &l : linhas)
                l = l.trimmed();
            legenda->setText(linhas.join(QLatin1Char('\n')));
            // Its group too: the page's layout keeps the size it asked for until the group says otherwise.
            legenda->parentWidget()->updateGeometry();
        }
        // The page itself asks again for its smaller minimum width.
        tSindicais->updateGeometry();
    }
}

// The buttons in the row of the base year, above the identification: they take the whole width and no more
// height, and the tab page keeps its room. Where that row has no room for them beside the base year and the
// count of employees (a narrow screen, a larger font), they take a row of their own above it.
void TfmDadosEstab::botoesNaLinhaDoAno()
{
    // Returns at once if the buttons are already out of the column, which makes the move safe to
    // ask for more than once. cedeATela and cabeNaAlturaDaTela may both ask for it.
    if (m_acimaDasAbas->indexOf(paBotoes) < 0)
        return;
    m_acimaDasAbas->removeWidget(paBotoes);
    // The panel's layout is the QVBoxLayout created in criaControles, so the cast holds. Turning
    // it sideways lays the buttons out in a row.
    auto *botoes = static_cast<QBoxLayout *>(paBotoes->layout());
    botoes->setDirection(QBoxLayout::LeftToRight);
    botoes->setContentsMargins(0, 0, 0, 0);
    // Index 0 puts the buttons before the base-year caption, at the left of the row.
    m_linhaAnoBase->insertWidget(0, paBotoes);
    const QMargins margens = layout()->contentsMargins();
    // The row is checked again with the buttons in it. If the row is now wider than the screen
    // allows, the buttons move to a row of their own at the top of the body, and a trailing
    // stretch keeps them packed to the left.
    if (m_linhaAnoBase->minimumSize().width() + margens.left() + margens.right() > TamanhoLivreNaTela(*this).width()) {
        m_linhaAnoBase->removeWidget(paBotoes);
        botoes->addStretch();
        m_corpoAcima->insertWidget(0, paBotoes);
    }
    // The top layout is invalidated so the form recomputes its minimum size without the column.
    layout()->invalidate();
}

// On a screen too short for the form, its bodies yielded, the buttons' column beside the identification holds
// the top of the form as tall as the column: the buttons go in the row of the base year and the form is fitted
// to the screen again. Asked as the form is shown and as it becomes active, when the window manager's frame, its
// title bar, is known: the free height is the screen's less the frame's.
void TfmDadosEstab::cabeNaAlturaDaTela()
{
    // Nothing happens once the buttons have moved, or while the form's minimum height still fits
    // the free screen height.
    if (m_acimaDasAbas->indexOf(paBotoes) < 0 || minimumSizeHint().height() <= TamanhoLivreNaTela(*this).height())
        return;
    botoesNaLinhaDoAno();
    // The form is centred again because its minimum height has just shrunk.
    CentraNaTela(*this);
}

// On a screen too short for the form the identification above the tabs gives way before the pages do: a page's
// view keeps room for the union page's questions each with the fields it governs, laid out in the width the
// pages have there (a line more for a caption that wraps once more).
void TfmDadosEstab::reservaVistaDasPerguntas()
{
    // The scroll area is looked up by its object name inside the union page.
    auto *area = tSindicais->findChild<QScrollArea *>(QStringLiteral("CorpoRolavel"));
    QWidget *conteudo = area->widget();
    // The content is laid out at the free width, or at its own minimum if that is wider, so
    // positions match what the page will show. With a height-for-width layout, the height follows
    // from that width.
    const int largura = std::max(LarguraLivreDasPaginas(*pcInformacoes), conteudo->minimumSizeHint().width());
    conteudo->resize(largura, conteudo->hasHeightForWidth() ? conteudo->heightForWidth(largura) : conteudo->sizeHint().height());
    // Every nested layout is activated as well, so mapTo below reads positions that are already
    // settled.
    conteudo->layout()->activate();
    for (QWidget *w : conteudo->findChildren<QWidget *>())
        if (w->layout())
            w->layout()->activate();
    // Measures how tall a block of fields is: the bounding box of each widget and of any label
    // whose buddy is that widget, mapped into content coordinates. The result is the box's height.
    const auto altura = [conteudo](const QList<QWidget *> &bloco) {
        QRect r;
        for (QWidget *w : bloco) {
            r |= QRect(w->mapTo(conteudo, QPoint(0, 0)), w->size());
            for (QLabel *l : conteudo->findChildren<QLabel *>())
                if (l->buddy() == w)
                    r |= QRect(l->mapTo(conteudo, QPoint(0, 0)), l->size());
        }
        return r.height();
    };
    // The view must show the taller of the two question blocks: centralisation with its CNPJ, or
    // union membership with the association fields.
    const int vista = std::max(altura({dbrCentralizada, dbeCNPJCentralizada}),
                               altura({dbrSindicato, deAssociativa, deValorAssociativa}));
    // One line spacing more covers a caption that wraps once more than it did in the layout
    // measured here.
    VistaMinimaDoCorpo(*dbrSindicato, vista + fontMetrics().lineSpacing());
}

// Creates a masked edit. It is bound to a table field only when a field name is given, uppercased
// while typing when asked, and given a help context only when the number is not zero.
MaskEdit *TfmDadosEstab::criaEdit(QWidget *pai, const char *nome, const QString &nomeCampo, int ajuda,
                                  bool maiusculas)
{
    auto *e = new MaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (!nomeCampo.isEmpty())
        m_binder.liga(e, nomeCampo);
    if (maiusculas)
        MaiusculasAoDigitar(e);
    if (ajuda)
        setContextoAjuda(e, ajuda);
    return e;
}

// Builds the top part and the first tab, and wires the three action buttons. A vertical root holds
// the row above the tabs with the tab widget below it, stretched.
void TfmDadosEstab::criaControles()
{
    // The buttons beside the identification; the tabs below both, with the whole width for their captions.
    auto *raiz = new QVBoxLayout(this);
    auto *cima = new QHBoxLayout;
    raiz->addLayout(cima);
    // Kept so cedeATela and botoesNaLinhaDoAno can measure the row and take the buttons out of it.
    m_acimaDasAbas = cima;

    paBotoes = new QWidget(this);
    paBotoes->setObjectName(QStringLiteral("paBotoes"));
    auto *painel = new QVBoxLayout(paBotoes);
    // autoDefault is off so that no button becomes the dialog's default when it gets focus.
    auto botao = [this, painel](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, paBotoes);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        painel->addWidget(b);
        return b;
    };
    BtOk = botao("BtOk", QStringLiteral("&Ok"));
    BtVinculos = botao("BtVinculos", QStringLiteral("&Vínculos"));
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"));
    BtAjuda = botao("BtAjuda", QStringLiteral("&Ajuda"));
    BtAjuda->setToolTip(QStringLiteral("Aciona o Ajuda do campo selecionado"));
    painel->addStretch();
    cima->addWidget(paBotoes);

    auto *corpo = new QVBoxLayout;
    cima->addLayout(corpo, 1);
    // Kept as the fallback place for the buttons when the base-year row is too narrow for them.
    m_corpoAcima = corpo;

    // ---- identification, above the tabs ----
    auto *topo = new QHBoxLayout;
    paAnoBase = new QLabel(this);
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    QFont negrito = paAnoBase->font();
    negrito.setBold(true);
    paAnoBase->setFont(negrito);
    // Its text comes with the record: the room it takes counts as the form decides where its buttons go.
    paAnoBase->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(QStringLiteral("Ano-Base 0000")));
    topo->addWidget(paAnoBase);
    topo->addStretch();
    edTotalEmpreg = new QLineEdit(this);
    topo->addWidget(RotuloDe(QStringLiteral("Total Empregados"), edTotalEmpreg, this));
    edTotalEmpreg->setObjectName(QStringLiteral("edTotalEmpreg"));
    edTotalEmpreg->setToolTip(QStringLiteral("Mostra o Total de Empregados Cadastrados"));
    edTotalEmpreg->setFocusPolicy(Qt::NoFocus);
    // Room for the field's six digits in the form's font, and no more.
    edTotalEmpreg->setFixedWidth(LarguraParaTexto(edTotalEmpreg, QString(6, QLatin1Char('9'))));
    Trava(edTotalEmpreg, true);
    topo->addWidget(edTotalEmpreg);
    corpo->addLayout(topo);
    // Kept so the buttons can be inserted at the front of this row.
    m_linhaAnoBase = topo;
    // Below the base year's row, the identification scrolls on a screen too short for it and the tabs.
    auto *identificacao = new QWidget(this);
    // The identification groups sit in one widget so that CorpoRolavel can scroll them as a whole.
    identificacao->setObjectName(QStringLiteral("paIdentificacao"));
    auto *ident = new QVBoxLayout(identificacao);
    ident->setContentsMargins(0, 0, 0, 0);

    auto *grupoInscricao = new QGroupBox(QStringLiteral("Inscrição"), this);
    auto *gi = new QGridLayout(grupoInscricao);
    dbrTipoInscr = new RadioGroup(QStringLiteral("Tipo"), grupoInscricao);
    dbrTipoInscr->setObjectName(QStringLiteral("dbrTipoInscr"));
    // The stored values are "1" for CNPJ and "3" for CEI; mostraInscricao, pInscricao and
    // ValidaCeiVinculado compare the field against them.
    dbrTipoInscr->adiciona(QStringLiteral("rbTipoCNPJ"), QStringLiteral("CNPJ"), QStringLiteral("1"));
    dbrTipoInscr->adiciona(QStringLiteral("rbTipoCEI"), QStringLiteral("CEI"), QStringLiteral("3"));
    dbrTipoInscr->setToolTip(QStringLiteral("Selecione o tipo de Inscrição do Estabelecimento."));
    setContextoAjuda(dbrTipoInscr, 115);
    m_binder.liga(dbrTipoInscr, QStringLiteral("InInscrEstabelecimento"));
    // No field name is given, so the binder leaves the inscription alone; mostraInscricao and
    // pInscricao fill it with the mask that matches the type.
    mdInscricao = criaEdit(grupoInscricao, "mdInscricao", QString(), 28);
    mdInscricao->setToolTip(QStringLiteral("Informe a inscrição CNPJ/CEI do estabelecimento."));
    mdInscricao->setFocusPolicy(Qt::NoFocus);
    Trava(mdInscricao, true);
    mdInscricao->setMinimumWidth(LarguraParaTexto(mdInscricao, QStringLiteral("00.000.000/0000-00")));
    edPrefixo = new QLineEdit(grupoInscricao);
    edPrefixo->setObjectName(QStringLiteral("edPrefixo"));
    edPrefixo->setMaxLength(2);
    edPrefixo->setMaximumWidth(40);
    edPrefixo->setFocusPolicy(Qt::NoFocus);
    edPrefixo->setToolTip(QStringLiteral("Informe prefixos diferentes para agrupar informações."));
    setContextoAjuda(edPrefixo, 29);
    Trava(edPrefixo, true);
    meCeiVinc = criaEdit(grupoInscricao, "meCeiVinc", QString(), 30);
    meCeiVinc->setToolTip(QStringLiteral("Informe a inscrição CEI Vinculado."));
    lbCeiVinculado = new QLabel(QStringLiteral("CEI Vinculado"), grupoInscricao);
    lbCeiVinculado->setObjectName(QStringLiteral("lbCeiVinculado"));
    // Locked at start. mostraInscricao unlocks it only for a CNPJ establishment.
    travaCeiVinculado(true);
    gi->addWidget(dbrTipoInscr, 0, 0, 2, 1);
    Rotula(lbCeiVinculado, meCeiVinc);
    gi->addWidget(RotuloDe(QStringLiteral("Número"), mdInscricao, grupoInscricao), 0, 1);
    gi->addWidget(mdInscricao, 1, 1);
    gi->addWidget(RotuloDe(QStringLiteral("Prefixo"), edPrefixo, grupoInscricao), 0, 2);
    gi->addWidget(edPrefixo, 1, 2);
    gi->addWidget(lbCeiVinculado, 0, 3);
    gi->addWidget(meCeiVinc, 1, 3);

    auto *grupoRazao = Moldura(QStringLiteral("Razão Social "), this);
    auto *gr = new QVBoxLayout(grupoRazao);
    deRazao = criaEdit(grupoRazao, "deRazao", QStringLiteral("NoRazaoEstabelecimento"), 117, true);
    deRazao->setToolTip(QStringLiteral("Informe a Razão Social do estabelecimento."));
    gr->addWidget(deRazao);
    NomeiaCampo(deRazao, grupoRazao->title());
    auto *uso = new QVBoxLayout;
    deUsoEmpresa = criaEdit(this, "deUsoEmpresa", QStringLiteral("TxUsoEstabelecimento"), 32, true);
    uso->addWidget(RotuloDe(QStringLiteral("Para Uso da Empresa"), deUsoEmpresa, this));
    deUsoEmpresa->setToolTip(QStringLiteral("Informação de uso exclusivo da empresa."));
    uso->addWidget(deUsoEmpresa);

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(grupoInscricao, 3);
    linha1->addLayout(uso, 1);
    ident->addLayout(linha1);

    dgTipoVorn = new RadioGroup(QStringLiteral("Tipo de Declaração"), this);
    dgTipoVorn->setObjectName(QStringLiteral("dgTipoVorn"));
    // Stored as "0" with employees and "1" without; tipoVornClick and semEmpregados test these
    // values.
    dgTipoVorn->adiciona(QStringLiteral("rbComEmpregados"), QStringLiteral("Com Empregados"), QStringLiteral("0"));
    dgTipoVorn->adiciona(QStringLiteral("rbSemEmpregados"), QStringLiteral("Sem Empregados"), QStringLiteral("1"));
    dgTipoVorn->setToolTip(QStringLiteral("Informe o tipo de VORN da declaração."));
    setContextoAjuda(dgTipoVorn, 27);
    m_binder.liga(dgTipoVorn, QStringLiteral("InVornNegEstabelecimento"));

    dgEmAtividade = new RadioGroup(QStringLiteral("Exerceu atividade"), this);
    dgEmAtividade->setObjectName(QStringLiteral("dgEmAtividade"));
    // Stored as "1" for yes and "2" for no. An empty field is set to "1" on load and on save.
    dgEmAtividade->adiciona(QStringLiteral("rbAtividadeSim"), QStringLiteral("Sim"), QStringLiteral("1"));
    dgEmAtividade->adiciona(QStringLiteral("rbAtividadeNao"), QStringLiteral("Não"), QStringLiteral("2"));
    dgEmAtividade->setToolTip(QStringLiteral("Informe se o estabelecimento esteve em  atividade no ano-base."));
    setContextoAjuda(dgEmAtividade, 171);
    m_binder.liga(dgEmAtividade, QStringLiteral("InAtividadeAnoBase"));
    // Both questions with their answers side by side: the identification above the tabs stays short enough to
    // leave the pages room on a small screen with a larger font.
    for (RadioGroup *g : {dgTipoVorn, dgEmAtividade})
        static_cast<QBoxLayout *>(g->layout())->setDirection(QBoxLayout::LeftToRight);
    auto *atividade = new QHBoxLayout;
    atividade->addWidget(dgEmAtividade);
    atividade->addWidget(new QLabel(QStringLiteral("no ano-base"), this));

    auto *grupoEncerramento = new QGroupBox(QStringLiteral("Encerramento Atividades"), this);
    auto *ge = new QGridLayout(grupoEncerramento);
    cbEncerramento = new QCheckBox(QStringLiteral("Encerrou as Atividades"), grupoEncerramento);
    cbEncerramento->setObjectName(QStringLiteral("cbEncerramento"));
    cbEncerramento->setToolTip(QStringLiteral("Informe se o estabelecimento encerrou as atividades"));
    setContextoAjuda(cbEncerramento, 60);
    // The caption spans two lines.
    lbDataEncerramento = new QLabel(QStringLiteral("Data de Encerramento\r\n(DD/MM/AAAA)"), grupoEncerramento);
    deDataEncerramento = criaEdit(grupoEncerramento, "deDataEncerramento", QStringLiteral("DaEncerramentoAtividade"), 61);
    deDataEncerramento->setMascara(QStringLiteral("99/99/9999;0;"));
    deDataEncerramento->setMaxLength(10);
    deDataEncerramento->setToolTip(QStringLiteral("Informar a Data de Encerramento das Atividades no formato dia/mês/ano."));
    // The date edit stays locked until the closure box is ticked.
    Trava(deDataEncerramento, true, CorTrava::Menu);
    Rotula(lbDataEncerramento, deDataEncerramento);
    deDataEncerramento->setMinimumWidth(LarguraParaTexto(deDataEncerramento, QStringLiteral("00/00/0000")));
    ge->addWidget(cbEncerramento, 0, 0, 1, 2);
    ge->addWidget(lbDataEncerramento, 1, 0);
    ge->addWidget(deDataEncerramento, 1, 1);

    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(grupoRazao, 3);
    linha2->addWidget(dgTipoVorn, 2);
    ident->addLayout(linha2);
    auto *linha3 = new QHBoxLayout;
    linha3->addLayout(atividade, 1);
    linha3->addWidget(grupoEncerramento, 2);
    ident->addLayout(linha3);
    // The identification goes into the body below the base-year row, inside a scrolling wrapper.
    corpo->addWidget(CorpoRolavel(identificacao, this));

    // ---- the tabs ----
    pcInformacoes = new EntryTabWidget(this);
    // The stretch of 1 on the next line makes the tabs take all the height left after the top
    // part.
    pcInformacoes->setObjectName(QStringLiteral("pcInformacoes"));
    // On a screen too small for the form each page scrolls under the tab bar, and the identification above
    // it; the buttons, the base year's row and the tab bar stay (PaginaRolavel, once the pages are built).
    raiz->addWidget(pcInformacoes, 1);
    auto pagina = [this](const char *nome, const QString &legenda) {
        auto *p = new QWidget;
        p->setObjectName(QLatin1String(nome));
        pcInformacoes->addTab(p, legenda);
        return p;
    };
    // Five pages, in caption order. The two continuation pages share the same caption.
    tCadastrais = pagina("tCadastrais", QStringLiteral("Informações Cadastrais"));
    tEconomicas = pagina("tEconomicas", QStringLiteral("Informações Econômicas"));
    tEconomicas2 = pagina("tEconomicas2", QStringLiteral("Informações Econômicas (Cont)"));
    tEconomicas3 = pagina("tEconomicas3", QStringLiteral("Informações Econômicas (Cont)"));
    tSindicais = pagina("tSindicais", QStringLiteral("Informações Sindicais"));

    // ---- address and contact ----
    auto *endereco = new QGroupBox(QStringLiteral("Endereço"), tCadastrais);
    (new QVBoxLayout(tCadastrais))->addWidget(endereco);
    // A four-column grid: the street spans three columns and the number takes the fourth, and
    // later rows follow the same columns.
    auto *g = new QGridLayout(endereco);
    deLogradouro = criaEdit(endereco, "deLogradouro", QStringLiteral("EdEstabelecimento"), 35, true);
    deLogradouro->setToolTip(QStringLiteral("Informe o logradouro(rua,avenida,praça,...) do estabelecimento."));
    deNumero = criaEdit(endereco, "deNumero", QStringLiteral("NuEnderecoEstabelecimento"), 36);
    deNumero->setToolTip(QStringLiteral("Informe o número do estabelecimento no logradouro."));
    deComplemento = criaEdit(endereco, "deComplemento", QStringLiteral("TxComplemEstabelecimento"), 37, true);
    deComplemento->setToolTip(QStringLiteral("Informe o complemento do endereço do estabelecimento."));
    deBairro = criaEdit(endereco, "deBairro", QStringLiteral("NoBairroEstabelecimento"), 38, true);
    deBairro->setToolTip(QStringLiteral("Informe o bairro/distrito que está localizado o estabelecimento."));
    deCEP = criaEdit(endereco, "deCEP", QStringLiteral("CoCepEstabelecimento"), 39);
    deCEP->setMascara(QStringLiteral("99999-999;0;"));
    deCEP->setMaxLength(9);
    deCEP->setToolTip(QStringLiteral("Informe o Código de Endereçamento Postal (CEP)."));
    deMunicipio = criaEdit(endereco, "deMunicipio", QStringLiteral("CoMunicipio"), 42);
    deMunicipio->setMascara(QStringLiteral("99-99999;0;"));
    deMunicipio->setMaxLength(8);
    deMunicipio->setToolTip(QStringLiteral("Informe o código do município do estabelecimento ou selecione-o clicando no botão ao lado."));
    sbCodMunicipio = new QToolButton(endereco);
    sbCodMunicipio->setObjectName(QStringLiteral("sbCodMunicipio"));
    sbCodMunicipio->setText(QStringLiteral("..."));
    sbCodMunicipio->setToolTip(QStringLiteral("Selecione o Código do Município."));
    NomeiaSeletor(sbCodMunicipio, sbCodMunicipio->toolTip());
    sbCodMunicipio->setFocusPolicy(Qt::NoFocus);
    deNomeMunicipio = criaEdit(endereco, "deNomeMunicipio", QStringLiteral("NoMunicEstabelecimento"), 43);
    deSiglaUF = criaEdit(endereco, "deSiglaUF", QStringLiteral("SgUf"), 44, true);
    // The town name and state are filled from the town code and are never typed, so both are
    // locked and skipped by the focus.
    for (QLineEdit *e : {static_cast<QLineEdit *>(deNomeMunicipio), static_cast<QLineEdit *>(deSiglaUF)}) {
        Trava(e, true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Ties the code field to the edit that shows its description.
    DescreveCodigo(deMunicipio, deNomeMunicipio);
    deDDD = criaEdit(endereco, "deDDD", QStringLiteral("NuDDD"), 45);
    deDDD->setToolTip(QStringLiteral("Informe o código DDD da cidade."));
    deTelefone = criaEdit(endereco, "deTelefone", QStringLiteral("NuTelefone"), 45);
    deTelefone->setToolTip(QStringLiteral("Informe o número do telefone no estabelecimento."));
    deEmail = criaEdit(endereco, "deEmail", QStringLiteral("TxEmailEstabelecimento"), 40);
    deEmail->setToolTip(QStringLiteral("Informe o e-mail do estabelecimento."));
    // Lowercases the e-mail as it is typed and keeps the cursor where it was. Re-emitting
    // textEdited passes the lowercase text on to other listeners. The nested call stops at once
    // because the text no longer changes: typing "A" after "x@" gives "x@a" in one pass.
    connect(deEmail, &QLineEdit::textEdited, deEmail, [e = deEmail](const QString &texto) {
        const QString minusculas = texto.toLower();
        if (minusculas == texto)
            return;
        const int cursor = e->cursorPosition();
        e->setText(minusculas);
        e->setCursorPosition(cursor);
        emit e->textEdited(minusculas);
    });

    auto rotulo = [endereco](const QString &t, QWidget *campo) { return RotuloDe(t, campo, endereco); };
    g->addWidget(rotulo(QStringLiteral("Logradouro ( rua, avenida, praça, ... )"), deLogradouro), 0, 0, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Número"), deNumero), 0, 3);
    g->addWidget(deLogradouro, 1, 0, 1, 3);
    g->addWidget(deNumero, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Complemento ( apto, sala... )"), deComplemento), 2, 0);
    g->addWidget(rotulo(QStringLiteral("Bairro/Distrito"), deBairro), 2, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("CEP"), deCEP), 2, 3);
    g->addWidget(deComplemento, 3, 0);
    g->addWidget(deBairro, 3, 1, 1, 2);
    g->addWidget(deCEP, 3, 3);
    auto *municipio = Moldura(QStringLiteral("Município"), endereco);
    auto *gm = new QGridLayout(municipio);
    gm->addWidget(RotuloDe(QStringLiteral("Código"), deMunicipio, municipio), 0, 0);
    gm->addWidget(RotuloDe(QStringLiteral("Nome"), deNomeMunicipio, municipio), 0, 2);
    gm->addWidget(RotuloDe(QStringLiteral("UF"), deSiglaUF, municipio), 0, 3);
    gm->addWidget(deMunicipio, 1, 0);
    gm->addWidget(sbCodMunicipio, 1, 1);
    gm->addWidget(deNomeMunicipio, 1, 2);
    gm->addWidget(deSiglaUF, 1, 3);
    // The name column takes the spare width, and code, button and state stay narrow.
    gm->setColumnStretch(2, 1);
    g->addWidget(municipio, 4, 0, 1, 4);
    auto *telefone = Moldura(QStringLiteral("Telefone Estabelecimento "), endereco);
    auto *gt = new QGridLayout(telefone);
    gt->addWidget(RotuloDe(QStringLiteral("DDD"), deDDD, telefone), 0, 0);
    gt->addWidget(RotuloDe(QStringLiteral("Número"), deTelefone, telefone), 0, 1);
    gt->addWidget(deDDD, 1, 0);
    gt->addWidget(deTelefone, 1, 1);
    g->addWidget(telefone, 5, 0);
    auto *email = new QVBoxLayout;
    email->addWidget(rotulo(QStringLiteral("E-mail do Estabelecimento"), deEmail));
    email->addWidget(deEmail);
    g->addLayout(email, 5, 1, 1, 3);
    // An empty stretching row keeps the groups at the top of the page.
    g->setRowStretch(6, 1);

    setBotaoCancelar(BtCancelar);
    setBotaoAjuda(BtAjuda);
    // Both exit buttons start a save; Cancelar and Ajuda get their own roles.
    setBotoesSaida({BtOk, BtVinculos});
    // Tab changes on the tab widget go through the form's own protection.
    protegeAbas(pcInformacoes);
    // Each click runs inside Protegido, so an Abort raised by a check ends only that click.
    connect(BtOk, &QPushButton::clicked, this, Protegido([this] { BtOkClick(); }));
    connect(BtVinculos, &QPushButton::clicked, this, Protegido([this] { BtVinculosClick(); }));
    connect(BtCancelar, &QPushButton::clicked, this, Protegido([this] { BtCancelarClick(); }));
}

// Chains the focus through every editable control in entry order, across all pages, then adds the
// three jumps that depend on an answer.
void TfmDadosEstab::ordenaTab()
{
    // The controls above the tabs, then each tab's, then the buttons; the chain crosses the tabs itself.
    QWidget *ordem[] = {deUsoEmpresa, dgTipoVorn, deRazao, cbEncerramento, deDataEncerramento, dgEmAtividade,
                        meCeiVinc, dbrTipoInscr,
                        deLogradouro, deNumero, deComplemento, deBairro, deCEP, deMunicipio, deDDD, deTelefone,
                        deEmail,
                        deCNAE, deNatJuridica, deProprietarios, deDataBase,
                        dgPorte, dgOptanteSimples, dgPat,
                        dePATVincMaior5, dePATVincMenor5, deServProprio, deAdmCozinha, deRefeicaoTransportadora,
                        deRefeicaoConvenio, deCestaAlimento, deAlimentacaoConvenio,
                        dbrCentralizada, dbeCNPJCentralizada, deSindical, deValorSindical, dbrSindicato,
                        deAssociativa, deValorAssociativa, deAssistencial, deValorAssistencial, deConfederativa,
                        deValorConfederativa,
                        BtOk, BtVinculos, BtCancelar, BtAjuda};
    // Each pair links one control to the next, so the array's order is the order the Tab key
    // follows.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // The answers that send the clerk past a field: not centralised, on to the union tax; not a member,
    // past the association contribution. Back from the union tax of a company that did not centralise, to
    // the question.
    setSalto(dbrCentralizada, true, [this]() -> QWidget * {
        // Going forward from the centralisation question: answer "2" jumps to the union tax, and
        // any other answer goes to the centralising CNPJ.
        return dbrCentralizada->valor() == QLatin1String("2") ? static_cast<QWidget *>(deSindical) : dbeCNPJCentralizada;
    });
    setSalto(deSindical, false, [this]() -> QWidget * {
        // Going back from the union tax: with answer "2" the focus returns to the question, since
        // the CNPJ between them was skipped. Otherwise no target is returned.
        return dbrCentralizada->valor() == QLatin1String("2") ? dbrCentralizada : nullptr;
    });
    setSalto(dbrSindicato, true, [this]() -> QWidget * {
        // Going forward from union membership: answer "2" skips the association contribution and
        // its value and lands on the assistance contribution.
        return dbrSindicato->valor() == QLatin1String("2") ? deAssistencial : nullptr;
    });
}

// ---- row access and the failing-check pattern ----

QString TfmDadosEstab::campo(const QString &nome) const { return empresa().FieldByName(nome).AsString().trimmed(); }

// Writes a value to the row and reloads every widget bound to that field, so the screen shows what
// was stored. The validators use it to write back text they have checked.
void TfmDadosEstab::gravaCampo(const QString &nome, const QString &valor)
{
    empresa().FieldByName(nome).setAsString(valor);
    for (QWidget *w : findChildren<QWidget *>())
        if (m_binder.campo(w) == nome)
            m_binder.carrega(w);
}

// Runs one check result. The code is always kept in UltimoCodigo, and only a code other than
// CodigoValido goes on to falha with its focus target and tab flag.
void TfmDadosEstab::erro(const QString &codigo, QWidget *foco, bool bloqueiaAba)
{
    UltimoCodigo = codigo;
    if (codigo != CodigoValido)
        falha(codigo, foco, bloqueiaAba);
}

// Attaches a check to a field's exit. By default the check is skipped when the field is blank. For
// a MaskEdit the stored text is tested, so mask literals alone do not count as content.
// tambemVazio makes the check run on blank too.
void TfmDadosEstab::saida(QLineEdit *controle, std::function<void()> critica, bool tambemVazio)
{
    aoSair(controle, [controle, critica = std::move(critica), tambemVazio] {
        const auto *m = qobject_cast<MaskEdit *>(controle);
        const QString texto = m ? m->textoArmazenado() : controle->text().trimmed();
        if (tambemVazio || !texto.trimmed().isEmpty())
            critica();
    });
}

// Strips leading zeros and keeps the trimmed text otherwise. "000045" gives "45" and "0007" gives
// "7". The exact zeros string, a lone "0" and a blank all give an empty string. The loop always
// keeps at least one character, so a run of zeros reduces to "0", and the last line empties that
// too.
QString TfmDadosEstab::NumeroSemZeros(const QString &texto, const QString &zeros)
{
    QString t = texto.trimmed();
    if (t == zeros)
        return QString();
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t == QLatin1String("0") ? QString() : t;
}

void TfmDadosEstab::MostraAnoBase(const QString &data)
{
    // The caption shows the year AnoDoEncerramento derives from the closure date and the
    // configured base year.
    paAnoBase->setText(QStringLiteral("Ano-Base ") + QString::number(AnoDoEncerramento(data, Configuracao().AnoBase)));
}

// ---- exit handlers ----

void TfmDadosEstab::ligaSaidas()
{
    // Each field's check runs as the focus leaves the field, in the same order the save runs its
    // checks.
    saida(deUsoEmpresa, [this] { ValidaUsoEstabelecimento(); });
    saida(deRazao, [this] { ValidaRazaoSocial(); });
    saida(deDataEncerramento, [this] { ValidaEncerramento(true); });
    // On entry the CEI field drops its punctuation so the clerk types bare digits.
    aoEntrar(meCeiVinc, [this] { meCeiVinc->setMascara(kMascaraCeiDigitado); });
    saida(meCeiVinc, [this] { ValidaCeiVinculado(); });

    saida(deLogradouro, [this] { ValidaLogradouro(); });
    saida(deNumero, [this] { ValidaNumeroEndereco(); });
    saida(deComplemento, [this] { ValidaComplemento(); });
    saida(deBairro, [this] { ValidaBairro(); });
    saida(deCEP, [this] { ValidaCep(); });
    // The town's check runs only for a code. A blank code clears the name and state instead, so a
    // removed code leaves no stale description.
    const auto saidaMunicipio = [this] {
        if (!deMunicipio->textoArmazenado().isEmpty()) {
            ValidaMunicipio();
            return;
        }
        gravaCampo(QStringLiteral("NoMunicEstabelecimento"), QString());
        gravaCampo(QStringLiteral("SgUf"), QString());
    };
    // aoSair is used rather than saida, so this handler also runs when the code is blank.
    aoSair(deMunicipio, saidaMunicipio);
    saida(deDDD, [this] { ValidaDDD(true); });
    saida(deTelefone, [this] {
        ValidaTelefone();
        // When the clerk is not going back, the focus moves to the e-mail field explicitly once
        // the phone has passed.
        if (!Recuou())
            foca(deEmail, Qt::TabFocusReason);
    });
    // The e-mail is checked even when blank.
    saida(deEmail, [this] { ValidaEmailEstab(); }, true);

    // While a row loads, the binder sets the radio groups; the m_carregando guard stops those
    // changes from running the click logic.
    connect(dbrTipoInscr, &RadioGroup::valorAlterado, this, [this] {
        if (!m_carregando)
            Protege([this] { tipoInscricaoClick(); });
    });
    connect(dgTipoVorn, &RadioGroup::valorAlterado, this, [this](const QString &valor) {
        if (!m_carregando)
            Protege([this, valor] { tipoVornClick(valor); });
    });
    // This handler has no load guard. encerramentoClick checks the table state itself, and the
    // Encerramento load step depends on it running.
    connect(cbEncerramento, &QCheckBox::toggled, this, Protegido([this] { encerramentoClick(); }));
    connect(sbCodMunicipio, &QToolButton::clicked, this, Protegido([this, saidaMunicipio] {
                // The code field gets the focus first, so the selection returns to it.
                deMunicipio->setFocus(Qt::OtherFocusReason);
                TfrmT8Munic::SelecionaMunicipio(empresa().FieldByName(QStringLiteral("CoMunicipio")));
                // The picked code was written to the field by the selector, so the edit is
                // reloaded from it.
                m_binder.carrega(deMunicipio);
                // The picked town's name and state at once: the window manager may give the focus back
                // to this form only later, so leaving the code edit cannot be waited for.
                saidaMunicipio();
                // Focus moves past the code to the DDD, as it would after typing the code.
                deDDD->setFocus(Qt::OtherFocusReason);
            }));
}

// ---- opening ----

void TfmDadosEstab::showEvent(QShowEvent *event)
{
    // Only a show the program asks for loads the row. A spontaneous show, such as the window
    // manager restoring the window, does not reload it and so does not discard the typing.
    // m_aberto takes the result Carrega returns for running FormShow.
    EntryForm::showEvent(event);
    if (!event->spontaneous())
        m_aberto = Carrega([this] { FormShow(); });
}

// The base handler runs first so the window exists and has its frame before cabeNaAlturaDaTela
// measures it.
bool TfmDadosEstab::event(QEvent *event)
{
    const bool tratado = EntryForm::event(event);
    // Made to fit the screen as it is shown and as it is first active (ExecutaModal), and still too tall.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        cabeNaAlturaDaTela();
    return tratado;
}

// Loads the establishment named by AnoEstab, InscricaoEstab and PrefixoEstab into the form. Any
// edit the table was in is cancelled first, and a missing row aborts the load.
void TfmDadosEstab::FormShow()
{
    // m_aberto stays false while loading, so anything that runs before the load finishes finds no
    // loaded row to save or to mark.
    m_aberto = false;
    MostraLista = false;
    // Old values and the CEI mask from an earlier establishment are cleared before the steps fill
    // the form again.
    LimpaEdits(this);
    meCeiVinc->setMascara(QString());
    Table &t = empresa();
    if (!t.Active())
        t.Open();
    if (t.State() != DataSetState::Browse)
        t.Cancel();
    // The key is year, inscription and prefix, the same three values used at every later lookup.
    if (!t.FindKey({AnoEstab, InscricaoEstab, PrefixoEstab})) {
        // Never another establishment's row in its place: say so and leave.
        MostraMensagem(QStringLiteral("1006"));
        Abort();
    }
    // For an existing establishment the clerk is told about an operation already open. The row is
    // then sought again so the load steps start on this establishment's row.
    if (!EstabelecimentoNovo) {
        AvisaOperacaoAberta(AnoEstab, InscricaoEstab, PrefixoEstab);
        t.FindKey({AnoEstab, InscricaoEstab, PrefixoEstab});
    }
    CarregaEstabelecimento();
    AbreAbasEconomicas();
}

// Inserts a step just after the one named depoisDe; with duplicate names the last match wins. An
// unknown name appends the step. With the base list, "Descricoes" is at index 4, so a step after
// it goes to index 5, before "TipoDeclaracao".
void TfmDadosEstab::AcrescentaPassoCarga(const QString &depoisDe, const QString &nome, std::function<void()> passo)
{
    qsizetype i = m_passos.size();
    for (qsizetype k = 0; k < m_passos.size(); ++k)
        if (m_passos[k].nome == depoisDe)
            i = k + 1;
    m_passos.insert(i, PassoCarga{nome, std::move(passo)});
}

// Runs every load step in order with m_carregando set. The local guard's destructor clears the
// flag even when a step aborts, so the radio handlers are never left muted. Steps with no callable
// are skipped.
void TfmDadosEstab::CarregaEstabelecimento()
{
    m_carregando = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_carregando};
    for (const PassoCarga &p : std::as_const(m_passos))
        if (p.passo)
            p.passo();
}

// Builds the fixed order of load steps. The empty ones ("Descricoes", "PorteEPat", "AbaSindical")
// hold places that AcrescentaPassoCarga can insert after.
void TfmDadosEstab::montaPassosCarga()
{
    Table &t = empresa();
    auto passo = [this](const char *nome, std::function<void()> f) {
        m_passos.append(PassoCarga{QLatin1String(nome), std::move(f)});
    };
    passo("Edicao", [this, &t] {
        // The marker reaches the disk at once: a form that is not closed normally leaves it behind.
        t.Edit();
        // The marker "0" is posted on its own, and the second Edit leaves the row editable for the
        // rest of the load and the clerk's typing.
        t.FieldByName(QStringLiteral("InOpcaoAberta")).setAsString(QStringLiteral("0"));
        t.Post();
        t.Edit();
        // The CEI and type as they were when the row opened are passed to the save, which compares
        // them with the new ones.
        CeiVinculadoAbertura = campo(QStringLiteral("CoCgcVinculado"));
        TipoInscricaoAbertura = campo(QStringLiteral("InInscrEstabelecimento"));
    });
    passo("Inscricao", [this] {
        mostraInscricao();
        edPrefixo->setText(campo(QStringLiteral("NuPrefixoEstabelecimento")));
        mostraCeiVinculado();
    });
    passo("Contagens", [this] {
        const ChaveEstabelecimento chave{AnoEstab, InscricaoEstab, PrefixoEstab};
        ContaVinculos = campo(QStringLiteral("NuVinculosEstabelecimento"));
        ContaEstrangeiros = campo(QStringLiteral("NuEstrangeirosEstabelec"));
        // The links are counted from the data. When a count's plain number differs from the stored
        // text, the count padded to six digits (five for foreigners) replaces it; a count of 12
        // becomes "000012".
        const ContagemVinculos contagem = ContaVinculosEstab(chave);
        const int vinculos = contagem.vinculos;
        if (QString::number(vinculos) != ContaVinculos)
            ContaVinculos = CompletaZeros(QString::number(vinculos), 6);
        if (QString::number(contagem.estrangeiros) != ContaEstrangeiros)
            ContaEstrangeiros = CompletaZeros(QString::number(contagem.estrangeiros), 5);
        edTotalEmpreg->setText(QString::number(vinculos));
    });
    // Codes made only of zeros are blanked in the row so the fields show empty: a CEP of
    // "00000000" becomes "".
    passo("Zeros", [this, &t] {
        for (const auto &[nome, zeros] : {std::pair{"CoCepEstabelecimento", "00000000"}, {"CoMunicipio", "0000000"},
                                          {"CoCnae", "00000"}, {"CoNaturezaJuridica", "0000"}})
            if (campo(QLatin1String(nome)) == QLatin1String(zeros))
                t.FieldByName(QLatin1String(nome)).setAsString(QString());
    });
    passo("Descricoes", {});
    passo("TipoDeclaracao", [this, &t] {
        // Any value other than "0" counts as a declaration without employees. The total then shows
        // 0 and Vínculos is disabled.
        const bool semEmpregados = campo(QStringLiteral("InVornNegEstabelecimento")) != QLatin1String("0");
        if (semEmpregados)
            edTotalEmpreg->setText(QStringLiteral("0"));
        BtVinculos->setEnabled(!semEmpregados);
        if (campo(QStringLiteral("InAtividadeAnoBase")).isEmpty())
            t.FieldByName(QStringLiteral("InAtividadeAnoBase")).setAsString(QStringLiteral("1"));
        dgEmAtividade->setEnabled(true);
    });
    passo("PorteEPat", {});
    // A closure date of all zeros is blanked.
    passo("Encerramento", [this, &t] {
        if (campo(QStringLiteral("DaEncerramentoAtividade")) == QLatin1String("00000000"))
            t.FieldByName(QStringLiteral("DaEncerramentoAtividade")).setAsString(QString());
        const bool encerrado = campo(QStringLiteral("InEncerramentoAtividade")) == QLatin1String("1");
        // The box is synced to the indicator. Ticking it runs encerramentoClick, which writes the
        // same indicator back because the table is in edit here.
        if (cbEncerramento->isChecked() != encerrado)
            cbEncerramento->setChecked(encerrado); // runs its click handler
        Trava(deDataEncerramento, !encerrado, CorTrava::Menu);
        MostraAnoBase(campo(QStringLiteral("DaEncerramentoAtividade")));
    });
    // The number is kept padded to six digits for the save while the field shows it without zeros:
    // "000045" keeps "000045" and shows "45".
    passo("NumerosSemZeros", [this, &t] {
        const QString numero = campo(QStringLiteral("NuEnderecoEstabelecimento"));
        NumeroPreparado = CompletaZeros(numero, 6);
        t.FieldByName(QStringLiteral("NuEnderecoEstabelecimento")).setAsString(NumeroSemZeros(numero, QStringLiteral("000000")));
    });
    passo("AbaSindical", {});
    // The binder fills every bound widget from the row at once; the first page and its first field
    // are then shown.
    passo("Final", [this] {
        m_binder.carrega();
        pcInformacoes->setCurrentWidget(tCadastrais);
        deLogradouro->setFocus(Qt::OtherFocusReason);
    });
}

// ---- identification ----

void TfmDadosEstab::travaCeiVinculado(bool travado)
{
    // Locking also disables the field and its caption, so the focus skips them.
    meCeiVinc->setEnabled(!travado);
    Trava(meCeiVinc, travado, CorTrava::Menu);
    lbCeiVinculado->setEnabled(!travado);
}

// Shows the stored inscription with the mask of its type. A CNPJ uses all characters and unlocks
// the linked CEI. Any other type uses the twelve characters after the first two, so a
// fourteen-character value "00" plus twelve digits shows only the twelve. TipoInscricaoVinculo
// follows the type.
void TfmDadosEstab::mostraInscricao()
{
    const QString inscricao = campo(QStringLiteral("CoCgcCeiEstabelecimento"));
    if (campo(QStringLiteral("InInscrEstabelecimento")) == QLatin1String("1")) {
        mdInscricao->setMascara(kMascaraCnpj);
        mdInscricao->mostraArmazenado(inscricao);
        TipoInscricaoVinculo = QStringLiteral("1");
        travaCeiVinculado(false);
    } else {
        mdInscricao->setMascara(kMascaraCei);
        mdInscricao->mostraArmazenado(inscricao.mid(2, 12));
        TipoInscricaoVinculo = QStringLiteral("3");
        travaCeiVinculado(true);
    }
}

// Picks one of three displays. A value that fails CriticaNumerico shows its twelve middle
// characters raw, without a mask. A numeric value that is not all zeros shows them with the CEI
// mask. All zeros shows an empty field.
void TfmDadosEstab::mostraCeiVinculado()
{
    const QString cv = empresa().FieldByName(QStringLiteral("CoCgcVinculado")).AsString();
    if (CriticaNumerico(cv, QStringLiteral("14")) != CodigoValido) {
        meCeiVinc->setMascara(QString());
        meCeiVinc->setText(cv.mid(2, 12));
    } else if (!SoZeros(cv)) {
        meCeiVinc->setMascara(kMascaraCei);
        meCeiVinc->mostraArmazenado(cv.mid(2, 12));
    } else {
        meCeiVinc->setMascara(QString());
        meCeiVinc->clear();
    }
}

// Checks the stored inscription against its type and then on its own. A twelve-character value is
// padded with "00" to fourteen for both checks: "123456789012" becomes "00123456789012".
void TfmDadosEstab::pInscricao()
{
    const QString inscricao = campo(QStringLiteral("CoCgcCeiEstabelecimento"));
    const qsizetype l = inscricao.size();
    const QString valor = l == 12 ? QStringLiteral("00") + inscricao : inscricao;
    const QString tipo = campo(QStringLiteral("InInscrEstabelecimento"));
    UltimoCodigo = CriticaInscricaoPorTipo(valor, tipo);
    if (UltimoCodigo != CodigoValido)
        falha(UltimoCodigo, dbrTipoInscr->botoes().value(tipo == QLatin1String("1") ? 1 : 0), false);
    UltimoCodigo = CriticaInscricao(valor);
    // Only with code 0050 is the inscription shown again. Fourteen characters of type "1" use the
    // CNPJ mask and unlock the linked CEI. Any other type uses the twelve characters after the
    // first two. Twelve characters clear the linked CEI and show either the padded CNPJ or the raw
    // twelve.
    if (UltimoCodigo == QLatin1String("0050")) {
        auto limpaCei = [this] {
            travaCeiVinculado(true);
            meCeiVinc->clear();
            gravaCampo(QStringLiteral("CoCgcVinculado"), QString());
        };
        if (l == 14 && tipo == QLatin1String("1")) {
            mdInscricao->setMascara(kMascaraCnpj);
            mdInscricao->mostraArmazenado(inscricao);
            travaCeiVinculado(false);
        } else if (l == 14) {
            mdInscricao->setMascara(kMascaraAmbos);
            mdInscricao->mostraArmazenado(inscricao.mid(2, 12));
        } else if (l == 12) {
            limpaCei();
            mdInscricao->setMascara(tipo == QLatin1String("1") ? kMascaraCnpj : kMascaraAmbos);
            mdInscricao->mostraArmazenado(tipo == QLatin1String("1") ? valor : inscricao);
        }
    } else if (UltimoCodigo != QLatin1String("0051") && UltimoCodigo != QLatin1String("0052")) {
        travaCeiVinculado(true);
        meCeiVinc->clear();
        gravaCampo(QStringLiteral("CoCgcVinculado"), QString());
        falha(UltimoCodigo, mdInscricao, false);
    }
}

void TfmDadosEstab::tipoInscricaoClick() { pInscricao(); }

// Blank or all-zero input clears the field and passes. Otherwise the twelve digits get "00" in
// front to make fourteen and go through the checks in order. Each erro gives a failing result its
// own focus: a CEI establishment gets code 0350 with the focus on Ok, and the declaration-type
// check focuses dgTipoVorn.
void TfmDadosEstab::ValidaCeiVinculado()
{
    const QString texto = meCeiVinc->textoArmazenado().trimmed();
    if (texto.isEmpty() || SoZeros(texto)) {
        meCeiVinc->clear();
        return;
    }
    const QString valor = QStringLiteral("00") + texto;
    if (campo(QStringLiteral("InInscrEstabelecimento")) == QLatin1String("3")) {
        meCeiVinc->clear();
        meCeiVinc->setMascara(QString());
        erro(QStringLiteral("0350"), BtOk, false);
    }
    erro(CriticaCeiVinculado(valor), meCeiVinc, false);
    erro(CriticaCnpjVinculado(campo(QStringLiteral("InInscrEstabelecimento")), valor), meCeiVinc, false);
    // The CEI mask returns once the bare digits have passed their own checks.
    meCeiVinc->setMascara(kMascaraCei);
    erro(CriticaIndicadorNegativa(campo(QStringLiteral("InVornNegEstabelecimento")),
                                  campo(QStringLiteral("InInscrEstabelecimento")), valor),
         dgTipoVorn, false);
}

// The name is checked with the inscription and its type, and the typed text is written back to the
// row.
void TfmDadosEstab::ValidaRazaoSocial()
{
    QString nome = deRazao->text();
    erro(CriticaRazaoSocial(nome, campo(QStringLiteral("CoCgcCeiEstabelecimento")),
                            campo(QStringLiteral("InInscrEstabelecimento"))),
         deRazao, false);
    gravaCampo(QStringLiteral("NoRazaoEstabelecimento"), nome);
}

void TfmDadosEstab::ValidaUsoEstabelecimento()
{
    erro(CriticaUsoEmpresa(deUsoEmpresa->text()), deUsoEmpresa, false);
}

// The closure check focuses the date edit, or the box when the date is locked. Only on exit does
// the base-year caption update and a date in the following year ask for confirmation. Stored dates
// hold the year in characters 4 to 7, so with base year N only a date whose year is N+1 asks.
void TfmDadosEstab::ValidaEncerramento(bool naSaida)
{
    const QString data = campo(QStringLiteral("DaEncerramentoAtividade"));
    erro(CriticaEncerramentoAtividade(campo(QStringLiteral("InEncerramentoAtividade")), data, anoBase(), false),
         deDataEncerramento->isReadOnly() ? static_cast<QWidget *>(cbEncerramento) : deDataEncerramento);
    if (!naSaida)
        return;
    MostraAnoBase(data);
    if (data.mid(4, 4) != anoSeguinte())
        return;
    const QString pergunta =
        QStringLiteral("Ao preencher este campo, você estará declarando a VORN, ano-base ") + anoSeguinte() +
        QStringLiteral(" antecipada. Esta opção deve ser utilizada somente ") +
        QStringLiteral("quando o estabelecimento está encerrando as atividades no exercício de ") + anoSeguinte() +
        QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("Confirma o Encerramento?");
    // Yes keeps the early closure and reminds the clerk to file the base year too.
    if (presenter().show(MessageKind::Confirmation, pergunta, {MessageButton::Yes, MessageButton::No}) ==
        MessageButton::Yes) {
        presenter().show(MessageKind::Warning,
                         QStringLiteral("Não se esqueça de entregar também a declaração referente ao ano-base ") +
                             anoBase(),
                         {MessageButton::Ok});
        return;
    }
    // No undoes the closure in the row and on screen. Unticking the box also runs
    // encerramentoClick, which writes the same values again.
    gravaCampo(QStringLiteral("InEncerramentoAtividade"), QStringLiteral("2"));
    gravaCampo(QStringLiteral("DaEncerramentoAtividade"), QString());
    cbEncerramento->setChecked(false);
    Trava(deDataEncerramento, true, CorTrava::Menu);
}

// Does nothing while the table is closed or only browsing. That covers the box being reset before
// a row is in edit; during the load the row is in edit, so the handler runs there.
void TfmDadosEstab::encerramentoClick()
{
    if (!empresa().Active() || empresa().State() == DataSetState::Browse)
        return;
    if (cbEncerramento->isChecked()) {
        Trava(deDataEncerramento, false, CorTrava::Menu);
        // "1" means closed and unlocks the date; "2" clears the date and locks it again.
        gravaCampo(QStringLiteral("InEncerramentoAtividade"), QStringLiteral("1"));
    } else {
        gravaCampo(QStringLiteral("InEncerramentoAtividade"), QStringLiteral("2"));
        gravaCampo(QStringLiteral("DaEncerramentoAtividade"), QString());
        Trava(deDataEncerramento, true, CorTrava::Menu);
    }
    MostraAnoBase(campo(QStringLiteral("DaEncerramentoAtividade")));
}

// With answer "1" (without employees) the activity question stays usable. A CEI establishment gets
// message 0133; any other type shows the declaration-type check's code, or 1007 when it passes,
// with the linked CEI padded to fourteen. The hint dialog then opens if DeveMostrar allows it.
void TfmDadosEstab::tipoVornClick(const QString &valor)
{
    if (valor == QLatin1String("1")) {
        dgEmAtividade->setEnabled(true);
        if (TipoInscricaoVinculo == QLatin1String("3")) {
            MostraMensagem(QStringLiteral("0133"));
        } else {
            UltimoCodigo = CriticaIndicadorNegativa(valor, campo(QStringLiteral("InInscrEstabelecimento")),
                                                    CompletaZeros(meCeiVinc->textoArmazenado().trimmed(), 14));
            MostraMensagem(UltimoCodigo != CodigoValido ? UltimoCodigo : QStringLiteral("1007"));
        }
        TfmSemEmpregados dica(this);
        if (dica.DeveMostrar())
            ExecutaModal(dica);
    } else if (valor == QLatin1String("0")) {
        // With employees, the activity question is disabled.
        dgEmAtividade->setEnabled(false);
    }
    // Either answer leaves Vínculos enabled.
    BtVinculos->setEnabled(true);
    foca(dgTipoVorn);
}

// ---- address and contact ----

void TfmDadosEstab::ValidaLogradouro()
{
    // The street is checked and then written back with the typed text.
    QString texto = deLogradouro->text();
    erro(CriticaEndereco(texto), deLogradouro);
    gravaCampo(QStringLiteral("EdEstabelecimento"), texto);
}

void TfmDadosEstab::ValidaNumeroEndereco()
{
    // The number is checked padded to six digits ("45" becomes "000045"). That padded form is kept
    // for the save, while the row holds the stripped "45". A blank number is not written to the
    // row.
    const QString numero = CompletaZeros(deNumero->text().trimmed(), 6);
    erro(CriticaNumeroEndereco(numero), deNumero);
    NumeroPreparado = numero;
    if (!deNumero->text().trimmed().isEmpty())
        gravaCampo(QStringLiteral("NuEnderecoEstabelecimento"), NumeroSemZeros(numero, QStringLiteral("000000")));
}

void TfmDadosEstab::ValidaComplemento()
{
    QString complemento = deComplemento->text();
    erro(CriticaComplemento(complemento), deComplemento);
    gravaCampo(QStringLiteral("TxComplemEstabelecimento"), complemento);
    // The complement is written first and then checked together with the number, with the focus on
    // the number.
    erro(CriticaTextoEndereco(deNumero->text(), complemento), deNumero);
}

void TfmDadosEstab::ValidaBairro()
{
    QString bairro = deBairro->text();
    erro(CriticaBairro(bairro), deBairro);
    gravaCampo(QStringLiteral("NoBairroEstabelecimento"), bairro);
}

// The CEP is checked on its stored digits, without the mask's dash.
void TfmDadosEstab::ValidaCep() { erro(CriticaCep(deCEP->textoArmazenado()), deCEP); }

void TfmDadosEstab::ValidaMunicipio()
{
    // The town check uses the code and the CEP together and returns the name, the state, a code
    // and a status. The name and state are written whatever the status, and the tab holding the
    // code is brought forward.
    const ResultadoMunicipio r = CriticaVornGlobal.CriticaMunicipio(deMunicipio->textoArmazenado(), deCEP->textoArmazenado());
    gravaCampo(QStringLiteral("NoMunicEstabelecimento"), r.NoMunicipio);
    gravaCampo(QStringLiteral("SgUf"), r.SgUf);
    mostraAba(deMunicipio);
    UltimoCodigo = r.Codigo;
    // Statuses "0" and "4" pass. Status "1" fails on the code and any other status fails on the
    // CEP.
    if (r.Status == QLatin1String("0") || r.Status == QLatin1String("4"))
        return;
    falha(r.Codigo, r.Status == QLatin1String("1") ? static_cast<QWidget *>(deMunicipio) : deCEP);
}

// The DDD is checked alone first and then against the state code taken from the first two digits
// of the municipality code. The second result is shown only on exit; during a save it stays in
// UltimoCodigo alone.
void TfmDadosEstab::ValidaDDD(bool naSaida)
{
    erro(CriticaDDD(deDDD->text()), deDDD);
    // The state's code: the first two digits of the municipality's.
    UltimoCodigo = CriticaDDDUf(deDDD->text(), campo(QStringLiteral("CoMunicipio")).left(2));
    if (naSaida && UltimoCodigo != CodigoValido)
        MostraMensagem(UltimoCodigo);
}

// The phone is checked alone, then together with the DDD. A combined failure focuses the DDD.
void TfmDadosEstab::ValidaTelefone()
{
    erro(CriticaTelefone(deTelefone->text()), deTelefone);
    erro(CriticaTelefoneCompleto(deDDD->text(), deTelefone->text()), deDDD);
}

// The e-mail, already lowercased as it was typed, is checked and written back.
void TfmDadosEstab::ValidaEmailEstab()
{
    QString email = deEmail->text();
    erro(CriticaEmailEstab(email), deEmail);
    gravaCampo(QStringLiteral("TxEmailEstabelecimento"), email);
}

// ---- saving ----

void TfmDadosEstab::AcrescentaCritica(const QString &nome, std::function<void()> critica)
{
    // Checks run in the order they were added.
    m_criticas.append(CriticaGravacao{nome, std::move(critica)});
}

// The save runs the identification checks first, then the address ones, each in the same order as
// the fields' exits, and then the economic checks.
void TfmDadosEstab::montaCriticas()
{
    AcrescentaCritica(QStringLiteral("pInscricao"), [this] { pInscricao(); });
    AcrescentaCritica(QStringLiteral("ValidaCeiVinculado"), [this] { ValidaCeiVinculado(); });
    AcrescentaCritica(QStringLiteral("ValidaRazaoSocial"), [this] { ValidaRazaoSocial(); });
    AcrescentaCritica(QStringLiteral("ValidaUsoEstabelecimento"), [this] { ValidaUsoEstabelecimento(); });
    AcrescentaCritica(QStringLiteral("ValidaEncerramento"), [this] { ValidaEncerramento(false); });
    AcrescentaCritica(QStringLiteral("ValidaLogradouro"), [this] { ValidaLogradouro(); });
    AcrescentaCritica(QStringLiteral("ValidaNumeroEndereco"), [this] { ValidaNumeroEndereco(); });
    AcrescentaCritica(QStringLiteral("ValidaComplemento"), [this] { ValidaComplemento(); });
    AcrescentaCritica(QStringLiteral("ValidaBairro"), [this] { ValidaBairro(); });
    AcrescentaCritica(QStringLiteral("ValidaCep"), [this] { ValidaCep(); });
    AcrescentaCritica(QStringLiteral("ValidaMunicipio"), [this] { ValidaMunicipio(); });
    AcrescentaCritica(QStringLiteral("ValidaDDD"), [this] { ValidaDDD(false); });
    AcrescentaCritica(QStringLiteral("ValidaTelefone"), [this] { ValidaTelefone(); });
    AcrescentaCritica(QStringLiteral("ValidaEmailEstab"), [this] { ValidaEmailEstab(); });
    AcrescentaCriticasEconomicas();
}

// Only "1" counts as without employees here.
bool TfmDadosEstab::semEmpregados() { return campo(QStringLiteral("InVornNegEstabelecimento")) == QLatin1String("1"); }

// Saves the loaded row. It returns false with nothing written when no row was loaded, when the
// final declaration-type check fails, or when the clerk declines deleting links. It returns true
// once the row and its link counts are stored and the opening values are updated.
bool TfmDadosEstab::GravaEstabelecimento()
{
    if (!m_aberto)
        return false;
    // A screen reader hears the box of a finding and the field it leaves focused, nothing of the pages and values
    // the checks go through.
    PassagemCalada calada(this);
    {
        // The checks of the save are one check: the tabs they bring forward hide the field the focus is
        // in, and its exit steps must not run then (moving the focus and the tab away from the field
        // about to be told, or setting the code being shown).
        Ocupacao umaCritica(Portao().emCritica());
        // Every field check runs in turn inside the quiet and single-check scopes above. The
        // scopes close before anything below runs.
        for (const CriticaGravacao &c : std::as_const(m_criticas))
            c.critica();
    }

    const QString ceiDigitado = meCeiVinc->textoArmazenado().trimmed();
    // The declaration type is checked once more against the inscription and the linked CEI padded
    // to fourteen. A failure shows its message and sends the focus to the type question.
    UltimoCodigo = CriticaIndicadorNegativa(campo(QStringLiteral("InVornNegEstabelecimento")),
                                            campo(QStringLiteral("InInscrEstabelecimento")),
                                            CompletaZeros(ceiDigitado, 14));
    if (UltimoCodigo != CodigoValido) {
        MostraMensagem(UltimoCodigo);
        foca(dgTipoVorn);
        return false;
    }

    const ChaveEstabelecimento chave{AnoEstab, InscricaoEstab, PrefixoEstab};
    // Only a plain "Sim" deletes the links; any other answer keeps everything.
    bool excluiVinculos = false;
    // A declaration without employees that still has links asks message 1005. Only the answer
    // "mrYes" lets the save continue, and then with deletion of the links.
    if (semEmpregados() && ContaVinculosEstab(chave).vinculos > 0) {
        if (MostraMensagem(QStringLiteral("1005")) != QLatin1String("mrYes"))
            return false;
        excluiVinculos = true;
    }

    Table &t = empresa();
    auto grava = [&t](const char *nome, const QString &valor) { t.FieldByName(QLatin1String(nome)).setAsString(valor); };
    // The linked CEI is always stored with fourteen characters: fourteen zeros when blank,
    // otherwise the typed digits padded.
    grava("CoCgcVinculado", ceiDigitado.isEmpty() ? Zeros(14) : CompletaZeros(ceiDigitado, 14));
    // The padded number from the load or from ValidaNumeroEndereco is stored in place of the
    // stripped one shown.
    grava("NuEnderecoEstabelecimento", NumeroPreparado);
    PreparaGravacaoEconomicas();
    grava("InAtividadeAnoBase", dgEmAtividade->valor().isEmpty() ? QStringLiteral("1") : dgEmAtividade->valor());
    // The opening CEI and type are passed along with the key to the free save function, which
    // returns the new counts.
    const ContagemVinculos contagem =
        gdvorn::GravaEstabelecimento(chave, {CeiVinculadoAbertura, TipoInscricaoAbertura}, excluiVinculos);
    ContaVinculos = CompletaZeros(QString::number(contagem.vinculos), 6);
    ContaEstrangeiros = CompletaZeros(QString::number(contagem.estrangeiros), 5);
    const QString ceiNovo = campo(QStringLiteral("CoCgcVinculado"));
    const QString tipoNovo = campo(QStringLiteral("InInscrEstabelecimento"));
    // The opening values now match what was saved, so a later save in the same session compares
    // against them.
    CeiVinculadoAbertura = ceiNovo;
    TipoInscricaoAbertura = tipoNovo;
    return true;
}

// Saves the row; if the save fails, the form stays open. With employees, both buttons hand over to
// the link screens. Without employees, the marker is cleared and Ok returns to the list while
// Vínculos does not.
void TfmDadosEstab::salvaESegue(bool vinculos)
{
    if (!GravaEstabelecimento())
        return;
    Table &t = empresa();
    // A row that can no longer be found closes the form as accepted.
    if (!t.FindKey({AnoEstab, InscricaoEstab, PrefixoEstab})) {
        done(QDialog::Accepted);
        return;
    }
    if (!semEmpregados()) {
        const int ano = Configuracao().AnoBase;
        // These shared values tell the link screens which establishment they work on.
        AnoBaseVinculo = campo(QStringLiteral("AnBase"));
        InscricaoVinculo = campo(QStringLiteral("CoCgcCeiEstabelecimento"));
        PrefixoVinculo = campo(QStringLiteral("NuPrefixoEstabelecimento"));
        RazaoSocialVinculo = campo(QStringLiteral("NoRazaoEstabelecimento"));
        TipoInscricaoVinculo = campo(QStringLiteral("InInscrEstabelecimento"));
        CeiVinculado = campo(QStringLiteral("CoCgcVinculado"));
        // True only for a closed establishment whose date falls in the year after the base year.
        EncerradoAnoSeguinte = campo(QStringLiteral("InEncerramentoAtividade")) == QLatin1String("1") &&
                               campo(QStringLiteral("DaEncerramentoAtividade")).mid(4, 4) == QString::number(ano + 1);
        PisVinculo.clear();
        AdmissaoVinculo.clear();
        SemVinculos = EstabelecimentoNovo;
        if (fmConEstab)
            fmConEstab->ListaAnoBase = AnoEstab == QString::number(ano);
        const ChaveEstabelecimento chave{AnoEstab, InscricaoEstab, PrefixoEstab};
        // A stored link count of all zeros opens a new link; otherwise the employee list opens.
        // Each callable is used only when it is set.
        if (SoZeros(campo(QStringLiteral("NuVinculosEstabelecimento")))) {
            if (AbreNovoVinculo)
                AbreNovoVinculo();
        } else if (MostraEmpregados) {
            MostraEmpregados(chave);
        }
        // However the links end (the employee list's Retornar, the link form with no link left), the
        // establishment list comes back.
        MostraLista = true;
        done(QDialog::Accepted);
        return;
    }
    t.Edit();
    // The marker is cleared and posted at once, since the form is closing.
    t.FieldByName(QStringLiteral("InOpcaoAberta")).setAsString(QString());
    t.Post();
    MostraLista = !vinculos;
    done(QDialog::Accepted);
}

void TfmDadosEstab::BtOkClick() { salvaESegue(false); }

void TfmDadosEstab::BtVinculosClick() { salvaESegue(true); }

// Counts the rows of the establishment table with a fresh query. Any count of one or more means
// the list has something to show.
bool TfmDadosEstab::ExisteEstabelecimento()
{
    Query &q = dmEntradaDados->quBuscaEmpreg;
    q.Close();
    q.setSql(QStringLiteral("Select count(*) as numEstab from bd8emp"));
    q.Open();
    const bool existe = q.FieldByName(QStringLiteral("numEstab")).AsInteger() >= 1;
    q.Close();
    return existe;
}

// Leaves the form after confirmation; any answer other than Yes keeps the form open with the focus
// on the company name.
void TfmDadosEstab::BtCancelarClick()
{
    if (presenter().show(MessageKind::Confirmation,
                         QStringLiteral("As informações não salvas serão perdidas. Deseja sair?"),
                         {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes) {
        deRazao->setFocus(Qt::OtherFocusReason);
        return;
    }
    Table &t = empresa();
    // For a loaded existing row the marker is cleared here. Setting m_aberto to false afterwards
    // stops done() from writing it a second time.
    if (m_aberto && !EstabelecimentoNovo) {
        // The closing's one write, the marker cleared, is made while the form is open and holds what was
        // typed: a write the disk refuses is told over the form, left as it was, and the list stays away.
        MarcaOperacao({AnoEstab, InscricaoEstab, PrefixoEstab}, QString());
        m_aberto = false; // done() has nothing left to write
    }
    // Unsaved typing is dropped.
    if (t.Active() && t.State() != DataSetState::Browse)
        t.Cancel();
    // m_aberto can still be true here only for a new establishment, so the row created for it is
    // deleted.
    if (m_aberto && EstabelecimentoNovo && t.Active() && t.FindKey({AnoEstab, InscricaoEstab, PrefixoEstab}))
        t.Delete(); // the declaration begun by the new-declaration dialog is dropped
    // With no establishment left there is no list to go back to.
    MostraLista = ExisteEstabelecimento();
    done(QDialog::Rejected);
}

// Closes the dialog and then the table. m_aberto is copied and cleared before the base done()
// runs, so the marker is written at most once even if done() is reached again. Nothing is touched
// when the data module or the table is gone, and the marker is cleared only for a row that was
// loaded.
void TfmDadosEstab::done(int resultado)
{
    // A row that was not loaded is left as it is stored: its marker too.
    const bool aberto = m_aberto;
    m_aberto = false;
    EntryForm::done(resultado);
    if (!dmEntradaDados)
        return;
    Table &t = empresa();
    if (!t.Active())
        return;
    // A pending edit is cancelled so the marker write below does not post the clerk's typing.
    if (t.State() != DataSetState::Browse)
        t.Cancel();
    if (aberto)
        MarcaOperacao({AnoEstab, InscricaoEstab, PrefixoEstab}, QString());
    t.Close();
}

} // namespace gdvorn
