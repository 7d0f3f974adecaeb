/*
 * Shows the links of one establishment in a filtered table and opens each one in the link form.
 * Mostra and MostraVinculos first read the establishment into Consulta and the link context
 * through leEstabelecimento, then run the dialog. Each showing fills the establishment boxes,
 * clears the filters and requeries the model through MontaQuery, which combines the PIS edit, the
 * name edit and the letter column's letters kept in m_filtro. Exibir and Novo fill the link
 * context and run TfmDadosEmpreg modally with the list hidden. depoisDoVinculo then either closes
 * the list, when no link is left, or rebuilds it.
 */
#include "entry/ufmConEmpreg.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/base/Presenter.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"
#include "app/ugHtmlHelpAPI.h"
#include "entry/FormEdits.h"
#include "entry/QtColunaLetras.h"
#include "entry/QtListaLinhas.h"
#include "entry/QtMaiusculas.h"
#include "entry/ufmDadosEmpreg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>


namespace gdvorn {

// The open list, if any; the destructor clears it only when it still points to the instance being
// destroyed.
TfmConEmpreg *fmConEmpreg = nullptr;

namespace {

// The model's column order; ColNome is the column that takes the spare width.
enum Coluna { ColPis, ColNome, ColAdmissao, ColCbo };

} // namespace

TfmConEmpreg::TfmConEmpreg(QWidget *parent) : EntryForm(parent)
{
    setObjectName(QStringLiteral("fmConEmpreg"));
    setWindowTitle(QStringLiteral("GDVorn - Informações Referentes aos Empregados / Servidores"));
    constroi();
}

TfmConEmpreg::~TfmConEmpreg()
{
    if (fmConEmpreg == this)
        fmConEmpreg = nullptr;
}

void TfmConEmpreg::constroi()
{
    paAnoBase = new QLabel(this);
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    paAnoBase->setAlignment(Qt::AlignCenter);

    auto *estab = new QGroupBox(QStringLiteral("Informações do Estabelecimento"), this);
    estab->setObjectName(QStringLiteral("gbEstabelecimento"));
    // Shown only: the boxes are read-only and the whole group takes no input.
    estab->setEnabled(false);
    auto somenteLeitura = [estab](const char *nome) {
        auto *e = new QLineEdit(estab);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        MostraDoInicio(e);
        return e;
    };
    mdInscricao = somenteLeitura("mdInscricao");
    // Room for a whole CNPJ, "99.999.999/9999-99".
    mdInscricao->setMinimumWidth(mdInscricao->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999/9999-99")) +
                                 2 * mdInscricao->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12);
    edPrefixo = somenteLeitura("edPrefixo");
    edRazao = somenteLeitura("edRazao");
    auto *le = new QGridLayout(estab);
    le->addWidget(RotuloDe(QStringLiteral("Inscrição CNPJ/CEI"), mdInscricao, estab), 0, 0);
    le->addWidget(RotuloDe(QStringLiteral("Prefixo"), edPrefixo, estab), 0, 1);
    le->addWidget(RotuloDe(QStringLiteral("Razão Social"), edRazao, estab), 0, 2);
    le->addWidget(mdInscricao, 1, 0);
    le->addWidget(edPrefixo, 1, 1);
    le->addWidget(edRazao, 1, 2);
    le->setColumnStretch(2, 1);

    edPisPasep = new MaskEdit(this, QStringLiteral("99999999999;0;_"));
    edPisPasep->setObjectName(QStringLiteral("edPisPasep"));
    setContextoAjuda(edPisPasep, 63);
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setValidator(new Maiusculas(edNome));
    setContextoAjuda(edNome, 65);
    auto *localizar = Moldura(QStringLiteral("Localizar Empregado / Servidor Por "), this);
    auto *ll = new QHBoxLayout(localizar);
    ll->addWidget(RotuloDe(QStringLiteral("PIS/PASEP"), edPisPasep, localizar));
    ll->addWidget(edPisPasep);
    ll->addWidget(RotuloDe(QStringLiteral("Nome"), edNome, localizar));
    ll->addWidget(edNome, 1);

    m_modelo = new ModeloVinculos(this);
    DBGridVinculo = new QTableView(this);
    DBGridVinculo->setObjectName(QStringLiteral("DBGridVinculo"));
    NomeiaCampo(DBGridVinculo, QStringLiteral("Empregados / Servidores"));
    DBGridVinculo->setModel(m_modelo);
    // The name takes the width the other columns leave.
    PreparaListaLinhas(DBGridVinculo, ColNome);

    auto botao = [this](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    BtNovo = botao("BtNovo", QStringLiteral("&Novo"));
    BtExibir = botao("BtExibir", QStringLiteral("&Exibir"));
    BtCancelar = botao("BtCancelar", QStringLiteral("&Retornar"));
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(BtNovo);
    botoes->addWidget(BtExibir);
    botoes->addWidget(BtCancelar);
    botoes->addStretch();

    // An empty letter text stands for the all button: the filters are cleared and the focus goes
    // as on leaving the PIS edit. Any other text is one or two letters, such as "AB".
    auto *coluna = new ColunaLetras(this, [this](const QString &l) { l.isEmpty() ? todos(u'2') : letras(l); });
    SbTodos = coluna->SbTodos;

    auto *centro = new QVBoxLayout;
    centro->addWidget(paAnoBase);
    centro->addWidget(estab);
    centro->addWidget(localizar);
    centro->addWidget(DBGridVinculo, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(botoes);
    layout->addLayout(centro, 1);
    layout->addWidget(coluna);
    TamanhoInicial(*this, QSize(780, 500), QSize(850, 550));

    setBotaoCancelar(BtCancelar);
    // Leaving a search edit for one of the buttons runs no filter.
    setBotoesSaida({BtNovo, BtExibir});
    // From the name the keyboard goes on to the links found (Enter there opens one).
    const QList<QWidget *> ordem{edPisPasep, edNome, DBGridVinculo, BtNovo, BtExibir, BtCancelar};
    // Each control hands Tab to the next one in the list, from the PIS edit down to Retornar.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Every keystroke in either edit requeries; m_montando stops this while the code itself clears
    // the edits.
    connect(edPisPasep, &QLineEdit::textChanged, this, Protegido([this] { MontaQuery(); }));
    connect(edNome, &QLineEdit::textChanged, this, Protegido([this] { MontaQuery(); }));
    // Leaving either search edit: a typed name takes over from the letter buttons.
    auto saida = [this](QChar foco) {
        // Focus '2' (from the PIS edit) goes to the name when no PIS was typed; '3' (from the
        // name) goes by the count of rows found, as SetaFoco chooses.
        return [this, foco] {
            // Focus already on a button or the table: the rows shown stay as they are, so the
            // click or key acts on them.
            if (focoNaSaida())
                return;
            if (!edNome->text().trimmed().isEmpty())
                SbTodos->setChecked(true);
            MontaQuery();
            SetaFoco(foco);
        };
    };
    aoSair(edPisPasep, saida(u'2'));
    aoSair(edNome, saida(u'3'));
    connect(BtNovo, &QPushButton::clicked, this, Protegido([this] { BtNovoClick(); }));
    connect(BtExibir, &QPushButton::clicked, this, Protegido([this] { BtExibirClick(); }));
    // Retornar only rejects the dialog.
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // A double click opens the link as Exibir does.
    connect(DBGridVinculo, &QTableView::doubleClicked, this, Protegido([this] { BtExibirClick(); }));
    // Starts with empty edits and the all button checked; no query runs here, because the showing
    // does it.
    limpaFiltros();
}

// The focus as it stands: the control entered already has it when the edit's exit check runs. Letting the
// pending events run here would hand the keys typed ahead to the controls they cross, in the middle of
// the check.
bool TfmConEmpreg::focoNaSaida() const
{
    const QWidget *w = QApplication::focusWidget();
    return w == BtNovo || w == BtCancelar || w == BtExibir || w == DBGridVinculo;
}

void TfmConEmpreg::limpaFiltros()
{
    m_montando = true;
    edPisPasep->clear();
    edNome->clear();
    m_montando = false;
    m_filtro = {};
    SbTodos->setChecked(true);
}

// Ignored while the edits are being cleared. The letters in m_filtro stay in force beside what the
// edits hold; only limpaFiltros resets them and only letras replaces them. When rows are found,
// the first one becomes current.
void TfmConEmpreg::MontaQuery()
{
    if (m_montando)
        return;
    m_filtro.pis = edPisPasep->textoArmazenado();
    m_filtro.nome = edNome->text();
    m_modelo->filtra(dmEntradaDados->quConVinculo, Consulta, m_filtro);
    if (m_modelo->rowCount() > 0)
        DBGridVinculo->setCurrentIndex(m_modelo->index(0, 0));
}

// '1' always goes to the PIS edit, and '2' goes to the name when the PIS is blank. Every other
// case goes by rows: one row puts the focus on Exibir, several on the table, and none on Novo so
// that a new link can be typed.
void TfmConEmpreg::SetaFoco(QChar c)
{
    if (c == u'1') {
        edPisPasep->setFocus();
        return;
    }
    if (c == u'2' && edPisPasep->textoArmazenado().trimmed().isEmpty()) {
        edNome->setFocus();
        return;
    }
    const int linhas = m_modelo->rowCount();
    if (linhas == 1)
        BtExibir->setFocus();
    else if (linhas > 1)
        DBGridVinculo->setFocus();
    else
        BtNovo->setFocus();
}

// The edits are cleared without querying, then the letter pair is split. "AB" gives letra1 "A" and
// letra2 "B"; a single "A" leaves letra2 empty. The focus then goes by the rows found.
void TfmConEmpreg::letras(const QString &letras)
{
    m_montando = true;
    edPisPasep->clear();
    edNome->clear();
    m_montando = false;
    m_filtro.letra1 = letras.left(1);
    m_filtro.letra2 = letras.mid(1, 1);
    MontaQuery();
    SetaFoco(u'3');
}

// Everything cleared, the whole list read, and the focus placed by `foco`.
void TfmConEmpreg::todos(QChar foco)
{
    limpaFiltros();
    MontaQuery();
    SetaFoco(foco);
}

// Runs on each showing. The filters are cleared before esquece and MontaQuery, so the model is
// rebuilt from the whole list and MontaQuery selects its first row. LinhaSalva then puts back the
// row last opened, clamped to the last row: with LinhaSalva 7 and five rows, row 4 becomes
// current.
void TfmConEmpreg::apresenta()
{
    paAnoBase->setText(LegendaAnoConsulta(Consulta.DaEncerramentoAtividade, Configuracao().AnoBase));
    mdInscricao->setText(InscricaoMostradaConsulta(Consulta));
    edPrefixo->setText(Consulta.PrefixoConsulta);
    edRazao->setText(Consulta.RazaoSocialConsulta);
    limpaFiltros();
    // Each showing reads the links afresh.
    m_modelo->esquece();
    MontaQuery();
    if (m_modelo->rowCount() > 0)
        DBGridVinculo->setCurrentIndex(m_modelo->index(std::min(LinhaSalva, m_modelo->rowCount() - 1), 0));
    SetaFoco(u'1');
    // m_pisDevolvido is set by the link form through DevolvePisLista. Setting the edit's text
    // below runs MontaQuery through textChanged, so the list ends filtered on that PIS.
    if (!m_pisDevolvido.isEmpty()) {
        // Declined copying another link's data: the links with that PIS.
        edPisPasep->setText(m_pisDevolvido);
        // Cleared so that the next showing lists all links again.
        m_pisDevolvido.clear();
    }
}

// The base class handles the showing first; apresenta then runs inside Protege.
void TfmConEmpreg::showEvent(QShowEvent *event)
{
    EntryForm::showEvent(event);
    Protege([this] { apresenta(); });
}

// False, with the link context untouched, when LeContextoConsulta cannot read the establishment.
// Otherwise the link fields are cleared and CeiVinculado follows Consulta.
bool TfmConEmpreg::leEstabelecimento(const ChaveEstabelecimento &chave)
{
    if (!LeContextoConsulta(chave, Consulta))
        return false;
    // The link context as the establishment form leaves it: a new link of this establishment.
    preencheContextoVinculo(true);
    CeiVinculado = Consulta.CeiVinculadoConsulta;
    return true;
}

void TfmConEmpreg::Mostra(const ChaveEstabelecimento &chave)
{
    if (leEstabelecimento(chave))
        ExecutaModal(*this);
}

// With `novo`, the link's own fields (PIS, admission, dismissal, CBO, name) are emptied. The
// establishment fields are always copied from Consulta, so Consulta must have been read first.
void TfmConEmpreg::preencheContextoVinculo(bool novo)
{
    if (novo) {
        PisVinculo.clear();
        AdmissaoVinculo.clear();
        DesligamentoVinculo.clear();
        CboVinculo.clear();
        NomeEmpregadoVinculo.clear();
    }
    AnoBaseVinculo = Consulta.AnoBaseConsulta;
    EncerradoAnoSeguinte = Consulta.EncerradoAnoSeguinteConsulta;
    InscricaoVinculo = Consulta.InscricaoConsulta;
    PrefixoVinculo = Consulta.PrefixoConsulta;
    TipoInscricaoVinculo = Consulta.TipoInscricaoConsulta;
    RazaoSocialVinculo = Consulta.RazaoSocialConsulta; // the name edRazao shows
}

// A stored count with a nonzero digit shows the list directly. For example, "000003" loses its
// zeros and leaves "3". A count of "000000" or a blank one leaves nothing, so the link form opens
// first, and the list shows only if links exist after it.
void TfmConEmpreg::MostraVinculos(const ChaveEstabelecimento &chave, bool estabelecimentoNovo)
{
    if (!leEstabelecimento(chave))
        return;
    if (!QString(Consulta.NuVinculosEstabelecimento).remove(QLatin1Char('0')).trimmed().isEmpty()) {
        ExecutaModal(*this);
        return;
    }
    if (abreVinculo(estabelecimentoNovo))
        ExecutaModal(*this);
}

// Returns true when the link form ends with links in the establishment, that is with SemVinculos
// cleared. Otherwise it returns false, and the list stays hidden after the form closes.
bool TfmConEmpreg::abreVinculo(bool semVinculos)
{
    // One link form for each hand-over, freed when it closes.
    TfmDadosEmpreg vinculo(this);
    vinculo.SemVinculos = semVinculos;
    // The link form can hand back a PIS for the next showing to filter on.
    vinculo.DevolvePisLista = [this](const QString &pis) { m_pisDevolvido = pis; };
    // Hidden while the link form is on screen; with no link left it does not come back (it closes).
    OcultaEnquanto oculta(*this);
    ExecutaModal(vinculo);
    if (vinculo.SemVinculos)
        oculta.naoVolta();
    return !vinculo.SemVinculos;
}

void TfmConEmpreg::depoisDoVinculo(bool restamVinculos)
{
    // Links left: the list has come back on screen, rebuilt by its showing.
    if (!restamVinculos) {
        // No link left: the establishment form closes when the list returns.
        reject();
        return;
    }
    // A list that is not on screen gets no showing to rebuild it, so apresenta runs here.
    if (!isVisible())
        apresenta();
}

// LinhaSalva keeps the row for apresenta to restore, 0 when none is current. No row, or a row with
// a blank PIS, leads to the links stored without a PIS. With none of those, an error shows and the
// full list is read. With some, a confirmation is asked; once it is accepted they are deleted, the
// list is requeried and the focus goes to the PIS edit.
void TfmConEmpreg::BtExibirClick()
{
    const int linha = DBGridVinculo->currentIndex().row();
    LinhaSalva = std::max(linha, 0);
    const bool selecionado = linha >= 0 && linha < m_modelo->rowCount();
    if (!selecionado || m_modelo->linha(linha).pis.trimmed().isEmpty()) {
        if (!ExisteVinculoSemPis(Consulta)) {
            presenter().show(MessageKind::Error, QStringLiteral("Você deve selecionar um empregado."),
                             {MessageButton::Ok});
            todos(u'2');
            return;
        }
        if (presenter().show(MessageKind::Confirmation,
                             QStringLiteral("Este empregado deve ser excluído. Deseja excluir ?"),
                             {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes)
            return;
        ExcluiVinculoSemPis(Consulta);
        MontaQuery();
        SetaFoco(u'1');
        return;
    }
    // The establishment fields are copied without clearing the link fields, which the chosen row
    // then fills for the link form.
    preencheContextoVinculo(false);
    const VinculoListado &l = m_modelo->linha(linha);
    PisVinculo = l.pis;
    AdmissaoVinculo = l.admissao;
    NomeEmpregadoVinculo = l.nome;
    DesligamentoVinculo = l.desligamento;
    CboVinculo = l.cbo;
    CeiVinculado = Consulta.CeiVinculadoConsulta;
    depoisDoVinculo(abreVinculo(false));
}

void TfmConEmpreg::BtNovoClick()
{
    // CeiVinculado stays as the establishment form left it.
    preencheContextoVinculo(true);
    depoisDoVinculo(abreVinculo(false));
}

// Enter or Return in the table opens the current link, as Exibir does. The event is consumed so
// that the table does not act on it; all other events go to EntryForm.
bool TfmConEmpreg::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && objeto == DBGridVinculo) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Protege([this] { BtExibirClick(); });
            return true;
        }
    }
    return EntryForm::eventFilter(objeto, event);
}

} // namespace gdvorn
