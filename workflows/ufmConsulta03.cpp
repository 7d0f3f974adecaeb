// The file browser's establishment view.

#include "workflows/ufmConsulta.h"

#include "app/base/Table.h"
#include "app/udmGDVorn.h"
#include "app/ufmLimpaEdits.h"
#include "app/ugConfiguracao.h"
#include "workflows/ugConsulta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// Each status panel is a sunken, centred, word-wrapping label that carries the given object name.
// Its parent is the identification group, so it is disabled along with that group.
QLabel *Painel(QWidget *pai, const char *nome)
{
    auto *p = new QLabel(pai);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAlignment(Qt::AlignCenter);
    // Five side by side: a long value wraps in its panel rather than widen the page past the screen.
    p->setWordWrap(true);
    // The minimum height is one text line plus 8 pixels, so an empty panel still keeps the height
    // of a filled one-line panel.
    p->setMinimumHeight(p->fontMetrics().height() + 8);
    return p;
}

} // namespace

TfmConsulta03::TfmConsulta03()
    : TPaginaConsulta("fmConsulta03", QStringLiteral("Consulta Estabelecimento"), QSize(860, 550))
{
    using consulta::Campo;
    QGroupBox *identificacao = nullptr;
    // Grupo hands the group box back through `identificacao`. The Painel calls below use it as
    // their parent, so it must be set before them.
    QGridLayout *id = consulta::Grupo(this, "grIdentificacao", QStringLiteral("Identificação do Estabelecimento"), &identificacao);
    auto *paineis = new QHBoxLayout;
    // Each of the five panels has stretch 1, so they share the row's width equally.
    for (const char *nome : {"paInfo", "paVorn", "paTipoEmpresa", "paEncerrou", "paPAT"})
        paineis->addWidget(Painel(identificacao, nome), 1);
    // The panel row spans all 8 columns of the grid, like the field rows below. Row 1 spans
    // 2+1+2+3 = 8 and row 2 spans 5+1+2 = 8.
    id->addLayout(paineis, 0, 0, 1, 8);
    // Rows from 1 (grid rows 2 on): row 0 holds the panels.
    Campo(id, 1, 0, "edInscricao", QStringLiteral("Inscrição CNPJ/CEI"), 2);
    Campo(id, 1, 2, "edPrefixo", QStringLiteral("Prefixo"));
    Campo(id, 1, 3, "edCGCVinculado", QStringLiteral("CEI vinculado "), 2);
    Campo(id, 1, 5, "edUsoEmpresa", QStringLiteral("Para uso da empresa"), 3);
    Campo(id, 2, 0, "edRazao", QStringLiteral("Razão Social"), 5);
    Campo(id, 2, 5, "edTotalVinculos", QStringLiteral("Total Empregados"));
    Campo(id, 2, 6, "edTelefone", QStringLiteral("Telefone(DDD - Número)"), 2);
    // The meal programme's eight counts in a grid of their own, which takes two rows where one is too wide.
    m_pat = new QGridLayout;
    m_pat->setContentsMargins(0, 0, 0, 0);
    // Field rows 1 and 2 take grid rows 2–5, so the counts start at grid row 6. They span two
    // rows: the captions and the edits.
    id->addLayout(m_pat, 6, 0, 2, 8);
    int coluna = 0;
    for (const auto &[nome, legenda] :
         {std::pair{"edVinculoMaior5", "Vínc>5 SM"}, {"edVinculoMenor5", "Vínc<5 SM"}, {"edServicoProprio", "Serv.Prop."},
          {"edAdministracaoCozinha", "Adm.Coz."}, {"edRefeicaoConvenio", "Ref.Conv."}, {"edRefeicaoTransportadora", "Ref.Trans."},
          {"edCestaAlimento", "Cesta"}, {"edAlimentacaoConvenio", "Alim.Conv."}}) {
        // Campo at row 0 puts each caption in row 0 and its edit in row 1 of `m_pat`.
        // ContagensEmDuasLinhas looks the captions up there.
        QLineEdit *contagem = Campo(m_pat, 0, coluna, nome, QString::fromUtf8(legenda));
        // The list holds the eight edits in column order, so index i is also column i.
        // ContagensEmDuasLinhas depends on this.
        m_contagens << contagem;
        m_pat->setColumnStretch(coluna++, 1);
    }
    for (int c = 0; c < 8; ++c)
        id->setColumnStretch(c, 1);
    // Disabling the group disables every edit and panel in it. Disabled widgets take no focus, so
    // the keyboard skips them.
    identificacao->setEnabled(false);

    pcEstabelecimento = new QTabWidget(this);
    pcEstabelecimento->setObjectName(QStringLiteral("pcEstabelecimento"));
    auto *dados = new QWidget;
    dados->setObjectName(QStringLiteral("tsDados"));
    auto *d = new QGridLayout(dados);
    Campo(d, 0, 0, "edLogradouro", QStringLiteral("Logradouro (rua,avenida, praça,...)"), 3);
    Campo(d, 0, 3, "edNumero", QStringLiteral("Número"));
    Campo(d, 1, 0, "edComplemento", QStringLiteral("Complemento"));
    Campo(d, 1, 1, "edBairro", QStringLiteral("Bairro/Distrito"));
    Campo(d, 1, 2, "edCEP", QStringLiteral("CEP"));
    Campo(d, 1, 3, "edCodMunicipio", QStringLiteral("Cód.munic."));
    Campo(d, 2, 0, "edNomeMunicipio", QStringLiteral("Nome município"), 2);
    Campo(d, 2, 2, "edUF", QStringLiteral("UF"));
    Campo(d, 2, 3, "edDataBase", QStringLiteral("Data-base"));
    Campo(d, 3, 0, "edCNAE", QStringLiteral("Código Nacional de Atividade Econômica - CNAE"), 4);
    Campo(d, 4, 0, "edNatJuridica", QStringLiteral("Natureza Jurídica"), 3);
    Campo(d, 4, 3, "edNumeroProp", QStringLiteral("Núm. Prop."));
    Campo(d, 5, 0, "deEmail", QStringLiteral("E-mail do estabelecimento"), 4);
    // Field row 5 ends at grid row 11. The stretch on grid row 12, the first empty row, keeps the
    // fields at the top of the tab.
    d->setRowStretch(12, 1);
    for (int c = 0; c < 4; ++c)
        d->setColumnStretch(c, 1);
    dados->setEnabled(false);
    pcEstabelecimento->addTab(dados, QStringLiteral("Dados do Estabelecimento"));

    auto *sindicais = new QWidget;
    sindicais->setObjectName(QStringLiteral("tsSindicais"));
    auto *s = new QGridLayout(sindicais);
    int linha = 0;
    for (const auto &[cnpj, valor, nome] :
         {std::tuple{"edCNPJSindicalE", "edValorSindicalE", "Contribuição Sindical"},
          {"edCNPJAssociativaE", "edValorPrimAssociativaE", "Contribuição Associativa"},
          {"edCNPJAssistencialE", "edValorAssistencialE", "Contribuição Assistencial"},
          {"edCNPJConfederativaE", "edValorConfederativaE", "Contribuição Confederativa"}}) {
        // Each contribution takes one row: its CNPJ in column 0 and its value in column 1. After
        // the loop, `linha` is 4, so the centralised CNPJ goes on row 4.
        Campo(s, linha, 0, cnpj, QStringLiteral("CNPJ ") + QString::fromUtf8(nome));
        Campo(s, linha++, 1, valor, QStringLiteral("Valor ") + QString::fromUtf8(nome));
    }
    Campo(s, linha, 0, "edCNPJCentralizadaE", QStringLiteral("CNPJ Centralizada"));
    // The pair spans grid rows 0–3 in column 2, beside the first two contribution rows. The
    // sindicalised pair below takes grid rows 4–7.
    s->addWidget(consulta::ParSimNao(sindicais, "rbCentralizada", QStringLiteral("Contribuição Sindical"),
                                     QStringLiteral("Centralizada")),
                 0, 2, 4, 1);
    s->addWidget(consulta::ParSimNao(sindicais, "rbSindicalizada", QStringLiteral("Sindicalizada")), 4, 2, 4, 1);
    // Field row 4 ends at grid row 9, so row 10 is the first empty row and takes the stretch.
    s->setRowStretch(10, 1);
    sindicais->setEnabled(false);
    pcEstabelecimento->addTab(sindicais, QStringLiteral("Informações Sindicais"));

    // Previous keeps the shown tab. Next goes back to the first tab.
    bbAnterior = criaBotao("bbAnterior", QStringLiteral("< &Anterior"), [this] { Move(-1, false); });
    bbProximo = criaBotao("bbProximo", QStringLiteral("&Próximo >"), [this] { Move(1, true); });
    // The employee list page builds its rows from the key that fmConsulta02's ChaveAtual returns.
    bbEmpregados = criaBotao("bbEmpregados", QStringLiteral("&Empregados"), [this] { MostraSobre(Janela()->fmConsulta04); });
    bbVoltar = criaBotao("bbVoltar", QStringLiteral("&Voltar"), [this] { Voltar(); });
    bbFechar = criaBotao("bbFechar", QStringLiteral("&Fechar"), [this] { Fechar(); });
    MontaPagina({{identificacao, 0}, {pcEstabelecimento, 1}}, {bbAnterior, bbProximo, bbEmpregados, bbVoltar, bbFechar});
    // The focus moves from the tabs through the buttons in their row order.
    setTabOrder(pcEstabelecimento, bbAnterior);
    setTabOrder(bbAnterior, bbProximo);
    setTabOrder(bbProximo, bbEmpregados);
    setTabOrder(bbEmpregados, bbVoltar);
    setTabOrder(bbVoltar, bbFechar);
}

// The fields are filled before ContagensEmDuasLinhas runs, because the width it tests depends on
// the values shown.
void TfmConsulta03::aoMostrar()
{
    pcEstabelecimento->setCurrentIndex(0);
    MostraEstabelecimento();
    ContagensEmDuasLinhas();
    AtualizaNavegacao();
    // The keyboard starts on the tab bar, which shows it with its focus frame.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    pcEstabelecimento->setFocus();
}

// Filled, the counts side by side can make the page wider than a small screen with a larger font: then, once
// for the window, the last four go below the first four, so that the page does not scroll sideways.
void TfmConsulta03::ContagensEmDuasLinhas()
{
    // Before the move, `m_pat` has rows 0 and 1 only. More than 2 rows means the counts were
    // already moved, so the move happens at most once for the window.
    if (m_pat->rowCount() > 2 || !MaisLargaQueATela())
        return;
    // Count i goes to column i - 4. Count 4 goes to column 0 and count 7 to column 3; captions go
    // to row 2 and edits to row 3.
    for (qsizetype i = 4; i < m_contagens.size(); ++i) {
        QLineEdit *contagem = m_contagens.at(i);
        // This is the caption that Campo placed above count i in row 0.
        auto *rotulo = qobject_cast<QLabel *>(m_pat->itemAtPosition(0, int(i))->widget());
        m_pat->removeWidget(rotulo);
        m_pat->removeWidget(contagem);
        m_pat->addWidget(rotulo, 2, int(i) - 4);
        m_pat->addWidget(contagem, 3, int(i) - 4);
        // Setting the stretch of the emptied columns 4–7 to zero lets the first four columns take
        // the whole width.
        m_pat->setColumnStretch(int(i), 0);
    }
}

void TfmConsulta03::MostraEstabelecimento()
{
    // The edits are cleared first, so an establishment that is not found leaves every field blank.
    LimpaEdits(this);
    TfmConsulta02 &lista = *Janela()->fmConsulta02;
    Table &t = *lista.taEmpresa;
    // The record is looked up by the list page's current key. When it is not found, the reader
    // below returns an empty string for every field.
    const bool achou = t.FindKey(lista.ChaveAtual());
    Preenche(gdvorn::MostraEstabelecimento([&](const QString &campo) { return achou ? t.FieldByName(campo).AsString() : QString(); },
                                           *dmGDVorn, Configuracao().AnoBase));
}

void TfmConsulta03::AtualizaNavegacao()
{
    const QTreeWidget *grade = Janela()->fmConsulta02->grEmp;
    // The buttons follow the list page's grid: -1 tests for a row before the current one, 1 for a
    // row after it.
    bbAnterior->setEnabled(HaLinha(grade, -1));
    bbProximo->setEnabled(HaLinha(grade, 1));
}

void TfmConsulta03::Move(int passo, bool primeiraAba)
{
    // Moving the list's own current row keeps the list and this view in step. When the move fails,
    // nothing here changes.
    if (!MoveLinha(Janela()->fmConsulta02->grEmp, passo))
        return;
    MostraEstabelecimento();
    AtualizaNavegacao();
    if (primeiraAba)
        pcEstabelecimento->setCurrentIndex(0);
    // A button disabled at the end of the rows leaves the focus on its neighbour.
    if (QWidget *f = focusWidget(); !f || !f->isEnabled())
        (bbAnterior->isEnabled() ? bbAnterior : bbProximo->isEnabled() ? bbProximo : bbVoltar)->setFocus();
}

} // namespace gdvorn
