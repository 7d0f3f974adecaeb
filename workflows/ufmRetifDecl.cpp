/*
 * Builds the declaration-correction wizard and registers it, with the recording wizard, as menu
 * windows. A read-only rules dialog comes first. An opening page then loads the exercise's
 * establishments into a selection page, where the user ticks establishments and, for the current
 * one, its bonds. The selection page hands over to the recording pages, which are chained by the
 * next page passed to each constructor and by the Anterior links. Choices live in Selecao (current
 * row, per-establishment flag and bonds), and m_vinculos mirrors the bond list row by row. Code
 * that changes the lists does so under an Ocupacao on m_programatico, and the list signal handlers
 * do nothing while that flag is set.
 */
#include "workflows/ufmRetifDecl.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/base/Presenter.h"
#include "app/udmDadosResp.h"
#include "app/ufmDrives.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugMensagens.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// The title shared by the opening page and the wizard window that CriaRetificacao creates.
const QString kTituloRetificacao = QStringLiteral("Assistente para Retificação de Declaração");

} // namespace

// A fixed dialog with the correction rules and a single Ok button that accepts it. The correction
// command shows it before the wizard.
TfmRetifRegras::TfmRetifRegras(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmRetifRegras"));
    setWindowTitle(QStringLiteral("Retificação da Declaração"));
    // The rules window shows no border icons.
    DefineIconesBorda(*this, IconesBorda::Nenhum);
    meRegras = new QPlainTextEdit(this);
    meRegras->setObjectName(QStringLiteral("meRegras"));
    meRegras->setReadOnly(true);
    meRegras->setPlainText(
        QStringLiteral("A Retificação da Declaração trata exclusivamente da correção das informações\n"
                       "dos vínculos empregatícios já declarados pelo empregador, principalmente os dados de "
                       "remuneração.\n\n"
                       "Podem ser retificados um, vários ou todos os vínculos de um estabelecimento.\n\n"
                       "As correções devem ter sido feitas antes, pela opção \"Declaração - Abrir ...\".\n\n"
                       "Vínculos de vários estabelecimentos podem ir no mesmo arquivo de retificação da VORN: "
                       "para cada estabelecimento, indique os vínculos que devem ser enviados novamente."));
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setDefault(true);
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(meRegras, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtOk);
    layout->addLayout(botoes);
    resize(600, 400);
}

// The opening page keeps the selection page so that it can fill it before moving on.
TfmRetifDecl01::TfmRetifDecl01(TfmRetifDecl02 *seguinte)
    : TPaginaInicial("fmRetifDecl01", 910, kTituloRetificacao, true, "meRetif01",
                     QStringLiteral("Clique em <Avançar> para selecionar os estabelecimentos e os "
                                    "empregados/servidores que devem ser retificados.\n\n"
                                    "Os dados do próprio estabelecimento só podem ser retificados por meio da "
                                    "central de atendimento do serviço, por telefone.")),
      m_seguinte(seguinte)
{
    // meRetif01 names the text widget that the base page builds from the arguments above.
    meRetif01 = m_texto;
    connect(bbAvancar, &QPushButton::clicked, this, Protegido([this] { Avancar(); }));
}

// An exercise with no establishments leaves the wizard on this page. Otherwise the next page is
// loaded before it is shown, so its list is already filled when it appears.
void TfmRetifDecl01::Avancar()
{
    const QList<EstabelecimentoNaLista> lista = EstabelecimentosDoExercicio();
    if (lista.isEmpty())
        return;
    // Carrega resets every earlier choice, so coming forward again starts a new selection.
    m_seguinte->Carrega(lista);
    Avanca(m_seguinte);
}

// The selection page: it takes the first recording page as its next page.
TfmRetifDecl02::TfmRetifDecl02(TfmGravaDecl01 *seguinte) : TPaginaGravacao("fmRetifDecl02", 910), m_seguinte(seguinte)
{
    // Both lists and the select-all box sit in one panel, added to the page body with stretch.
    paSelecao = new QWidget(this);
    paSelecao->setObjectName(QStringLiteral("paSelecao"));
    auto *layout = new QVBoxLayout(paSelecao);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *rotuloEmpresas = new QLabel(QStringLiteral("Selecione a empresa que terá seus empregados/servidores retificados"), paSelecao);
    clEmpresas = new TListaMarcada(paSelecao);
    clEmpresas->setObjectName(QStringLiteral("clEmpresas"));
    clEmpresas->setFont(fixa);
    // Qt names a list by its accessible name only, not by the caption whose buddy it is.
    Rotula(rotuloEmpresas, clEmpresas);
    auto *rotuloVinculos = new QLabel(QStringLiteral("Selecione os vínculos que serão retificados"), paSelecao);
    clVinculos = new TListaMarcada(paSelecao);
    clVinculos->setObjectName(QStringLiteral("clVinculos"));
    clVinculos->setFont(fixa);
    Rotula(rotuloVinculos, clVinculos);
    ckSelecVinculos = new QCheckBox(QStringLiteral("Seleciona / Desmarca todos os vínculos."), paSelecao);
    ckSelecVinculos->setObjectName(QStringLiteral("ckSelecVinculos"));
    // The box stays disabled until an establishment's bonds are loaded. carregaVinculos enables it
    // only when there is at least one bond.
    ckSelecVinculos->setEnabled(false);
    layout->addWidget(rotuloEmpresas);
    layout->addWidget(clEmpresas, 1);
    layout->addWidget(rotuloVinculos);
    // Stretch factors 1 and 2 give the bond list twice the spare height of the establishment list.
    layout->addWidget(clVinculos, 2);
    layout->addWidget(ckSelecVinculos);
    Corpo->addWidget(paSelecao, 1);
    // Back releases every choice before showing the opening page. Forward and cancel run this
    // page's own handlers.
    criaBotoesPadrao(
        [this] {
            LiberaSelecaoRetificacao();
            Assistente()->mostra(Anterior);
        },
        [this] { Avancar(); }, [this] { Encerra(); });

    // Moving onto a line with the keys and checking or unchecking one (a click, Enter, Space) run the step.
    // A click runs it once its tick is made, not when its press moves onto the line: a box the step shows
    // takes the mouse, and the click's release, with its tick, would never reach the list.
    connect(clEmpresas, &TListaMarcada::movidaPelasTeclas, this, [this](int linha) {
        // Row -1 means no line is current, and there is nothing to step to.
        if (!m_programatico && linha >= 0)
            Protege([this, linha] { passoEstabelecimento(linha); });
    });
    // A tick change on any row, including one that is not current, runs the step for that row.
    connect(clEmpresas, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_programatico)
            Protege([this, item] { passoEstabelecimento(clEmpresas->row(item)); });
    });
    connect(clVinculos, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_programatico)
            Protege([this, item] { vinculoAlterado(item); });
    });
    // clicked, unlike toggled, is not emitted by setChecked. The code's own resets of the box
    // therefore never select or clear bonds.
    connect(ckSelecVinculos, &QCheckBox::clicked, this,
            [this](bool marcado) { Protege([this, marcado] { marcaTodosVinculos(marcado); }); });
}

// The rows are added in the order of listados, the same order Selecao.Inicia receives. Row i
// therefore stands for Selecao.Estabelecimentos[i] in every handler below.
void TfmRetifDecl02::Carrega(const QList<EstabelecimentoNaLista> &listados)
{
    Ocupacao p(m_programatico);
    paSelecao->show();
    clEmpresas->clear();
    clVinculos->clear();
    m_vinculos.clear();
    ckSelecVinculos->setChecked(false);
    ckSelecVinculos->setEnabled(false);
    Selecao.Inicia(listados);
    for (const EstabelecimentoNaLista &e : listados) {
        auto *item = new QListWidgetItem(e.Linha, clEmpresas);
        item->setCheckState(Qt::Unchecked);
    }
    // No current row, so the first arrow key or tick starts a step from nothing.
    clEmpresas->setCurrentRow(-1);
}

// Each time the page shows, the wizard takes the responder's title and both navigation buttons are
// enabled again, since Avancar disables them on leaving.
void TfmRetifDecl02::aoMostrar()
{
    Assistente()->setWindowTitle(dmDadosResp->TituloAssistente);
    bbVoltar->setEnabled(true);
    bbAvancar->setEnabled(true);
    clEmpresas->setFocus();
}

// Cancelling the wizard on this page closes it the same way as the cancel button.
void TfmRetifDecl02::aoCancelar() { Encerra(); }

// The untick happens under the guard so that itemChanged does not run passoEstabelecimento again.
// The row's choices are then released.
void TfmRetifDecl02::desmarcaEstabelecimento(int linha)
{
    Ocupacao p(m_programatico);
    clEmpresas->item(linha)->setCheckState(Qt::Unchecked);
    Selecao.Libera(linha);
}

// Runs when the user moves to a row or ticks or unticks it. Example: row 2 is current and ticked
// with no bond chosen, and the user ticks row 5. The message is shown, row 2 is unticked and
// released, row 5 is marked chosen, its bonds are loaded, and Atual becomes 5.
void TfmRetifDecl02::passoEstabelecimento(int linha)
{
    // The guard rejects rows outside the selection, such as a stale index.
    if (linha < 0 || linha >= Selecao.Estabelecimentos.size())
        return;
    const int atual = Selecao.Atual;
    // Toggling the current row itself skips this check, so unticking it never raises the message.
    if (atual >= 0 && atual != linha && Selecao.Estabelecimentos[atual].SemVinculoEscolhido()) {
        MostraMensagem(QStringLiteral("1304"));
        desmarcaEstabelecimento(atual);
    }
    {
        Ocupacao p(m_programatico);
        // The select-all box described the previous bond list, so it starts cleared for the new
        // one.
        ckSelecVinculos->setChecked(false);
    }
    if (clEmpresas->item(linha)->checkState() == Qt::Checked) {
        Selecao.Estabelecimentos[linha].Escolhido = true;
        carregaVinculos(linha);
    } else {
        // An unticked row loses its choices, and the bond list empties with its mirror so that no
        // stale row can be ticked.
        Selecao.Libera(linha);
        Ocupacao p(m_programatico);
        ckSelecVinculos->setEnabled(false);
        clVinculos->clear();
        m_vinculos.clear();
    }
    // Atual is set even for an unticked row. vinculoAlterado and marcaTodosVinculos act on it, and
    // they find no rows or bonds to act on.
    Selecao.Atual = linha;
}

// Fills the bond list from the responder data, one row per bond in m_vinculos order. A bond
// already chosen for this establishment comes back ticked, so returning to it shows the earlier
// choices.
void TfmRetifDecl02::carregaVinculos(int estabelecimento)
{
    Ocupacao p(m_programatico);
    clVinculos->clear();
    m_vinculos = VinculosDoEstabelecimento(*dmDadosResp, Selecao.Estabelecimentos[estabelecimento].Chave);
    if (m_vinculos.isEmpty()) {
        ckSelecVinculos->setEnabled(false);
        return;
    }
    const EstabRetificacao &e = Selecao.Estabelecimentos[estabelecimento];
    for (const VinculoNaLista &v : std::as_const(m_vinculos)) {
        auto *item = new QListWidgetItem(v.Linha, clVinculos);
        item->setCheckState(e.TemVinculo(v.Vinculo) ? Qt::Checked : Qt::Unchecked);
    }
    // Above LimiteVinculosTela rows a warning is shown, but the list is still filled and usable.
    if (m_vinculos.size() > LimiteVinculosTela)
        presenter().show(MessageKind::Warning,
                         QStringLiteral("Pode ocorrer problemas na visualização dos dados na tela,\r"
                                        "devido a quantidade de empregados cadastrados."),
                         {MessageButton::Ok});
    ckSelecVinculos->setEnabled(true);
}

// Maps the changed row to its bond in m_vinculos and adds it to or removes it from the current
// establishment. Nothing happens when no establishment is current or the row is out of range.
void TfmRetifDecl02::vinculoAlterado(QListWidgetItem *item)
{
    const int i = Selecao.Atual;
    const int linha = clVinculos->row(item);
    if (i < 0 || linha < 0 || linha >= m_vinculos.size())
        return;
    if (item->checkState() == Qt::Checked)
        Selecao.EscolheVinculo(i, m_vinculos[linha].Vinculo);
    else
        Selecao.RetiraVinculo(i, m_vinculos[linha].Vinculo);
}

// The rows are ticked under the guard so that vinculoAlterado does not run once per row. The
// chosen bonds are then rebuilt: cleared, and refilled with every loaded bond when marcado is
// true.
void TfmRetifDecl02::marcaTodosVinculos(bool marcado)
{
    const int i = Selecao.Atual;
    if (i < 0)
        return;
    {
        Ocupacao p(m_programatico);
        clVinculos->marcaTodos(marcado);
    }
    Selecao.Estabelecimentos[i].Vinculos.clear();
    if (marcado)
        for (const VinculoNaLista &v : std::as_const(m_vinculos))
            Selecao.EscolheVinculo(i, v.Vinculo);
}

// Refuses with no ticked establishment. It also refuses when the current establishment has
// SemVinculoEscolhido, and then unticks it, empties the bond list and returns focus to the
// establishments. Only then are both buttons disabled and the recording page shown.
void TfmRetifDecl02::Avancar()
{
    if (QtdMarcados(clEmpresas) == 0) {
        MostraMensagem(QStringLiteral("1301"));
        clEmpresas->setFocus();
        return;
    }
    const int atual = Selecao.Atual;
    if (atual >= 0 && Selecao.Estabelecimentos[atual].SemVinculoEscolhido()) {
        MostraMensagem(QStringLiteral("1304"));
        desmarcaEstabelecimento(atual);
        Ocupacao p(m_programatico);
        clVinculos->clear();
        m_vinculos.clear();
        ckSelecVinculos->setEnabled(false);
        clEmpresas->setFocus();
        return;
    }
    bbAvancar->setEnabled(false);
    bbVoltar->setEnabled(false);
    Avanca(m_seguinte);
}

// Delegates to the free function with the responder data and this page's selection.
QString TfmRetifDecl02::CopiaSelecaoRetificacao() { return gdvorn::CopiaSelecaoRetificacao(*dmDadosResp, Selecao); }

void TfmRetifDecl02::LiberaSelecaoRetificacao()
{
    Ocupacao p(m_programatico);
    Selecao.LiberaTudo();
}

// Returns null, after showing the error, when the correction tables cannot be prepared. Otherwise
// it chains the pages r01, r02, p01, p03, p04 and adds them in that order.
std::unique_ptr<TfmAssistente> CriaRetificacao(QWidget *parent)
{
    QString motivo;
    if (!CriaTabelasRetificacao(&motivo)) {
        // The cause after the box's own words: a full disk or a data folder that cannot be written is
        // something the user can mend.
        presenter().show(MessageKind::Error,
                         QStringLiteral("Erro na inicialização dos arquivos para gravação de declaração.\r"
                                        "Processo será interrompido") +
                             (motivo.isEmpty() ? QString() : QStringLiteral("\n\n") + motivo),
                         {MessageButton::Ok});
        return nullptr;
    }
    auto assistente = std::make_unique<TfmAssistente>(kTituloRetificacao, parent);
    assistente->setObjectName(QStringLiteral("fmRetifDecl"));
    auto *p04 = new TfmGravaDecl04;
    auto *p03 = new TfmGravaDecl03(p04);
    auto *p01 = new TfmGravaDecl01(p03);
    auto *r02 = new TfmRetifDecl02(p01);
    auto *r01 = new TfmRetifDecl01(r02);
    // Only these back links are set here. p01 goes back to the selection page, and p01 also keeps
    // it as Retificacao.
    r02->Anterior = r01;
    p01->Anterior = r02;
    p01->Retificacao = r02;
    // The casts give the initializer list one element type.
    for (TPaginaAssistente *p : {static_cast<TPaginaAssistente *>(r01), static_cast<TPaginaAssistente *>(r02),
                                 static_cast<TPaginaAssistente *>(p01), static_cast<TPaginaAssistente *>(p03),
                                 static_cast<TPaginaAssistente *>(p04)})
        assistente->adiciona(p);
    return assistente;
}

// Registers both commands by their menu names. Recording starts its wizard at once, and correction
// shows the rules before its wizard.
void RegistraGravacao()
{
    RegistraJanela(QStringLiteral("Gravardeclarao1"), [](QWidget *pai) {
        std::unique_ptr<TfmAssistente> assistente = CriaGravacao(pai);
        assistente->inicia();
        ExecutaModal(*assistente);
    });
    RegistraJanela(QStringLiteral("Gravarretificaodadeclarao1"), [](QWidget *pai) {
        {
            // The rules are only read: however they are closed, the wizard follows.
            TfmRetifRegras regras(pai);
            ExecutaModal(regras);
        }
        // Null means the tables failed and the error has already been shown, so no wizard opens.
        std::unique_ptr<TfmAssistente> assistente = CriaRetificacao(pai);
        if (!assistente)
            return;
        assistente->inicia();
        ExecutaModal(*assistente);
    });
}

} // namespace gdvorn
