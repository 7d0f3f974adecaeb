// The print wizard's frame, its choice, report-type and order pages, and its openers.

#include "workflows/ufmRelatorio.h"

#include "app/QtModal.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "entry/FormEdits.h"
#include "workflows/ufmTransmite.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace gdvorn {

namespace {

// Passed to the TPaginaGravacao base of every page of this wizard.
constexpr int kAjudaImpressao = 895;
// Title of the wizard frame and of the choice page. kTituloDeclaracao is set by the type and order
// pages.
const QString kTituloEscolha = QStringLiteral("Assistente de Impressão");
const QString kTituloDeclaracao = QStringLiteral("Assistente para Imprimir Declaração");
const QString kApresentacao = QStringLiteral(
    "Este assistente permite que você obtenha um relatório com todas as informações de um estabelecimento e seus "
    "empregados/servidores (vínculos empregatícios).");

// The wizard whose opener is still running: the browser reached from its transmission window reuses it.
QPointer<TAssistenteImpressao> g_abertoAtras;

// The button's parent changes again when GrupoOpcoes adds it to a group.
QRadioButton *Opcao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new QRadioButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// A group of radio buttons one under the other.
QGroupBox *GrupoOpcoes(QWidget *pai, const char *nome, const QString &titulo, std::initializer_list<QRadioButton *> opcoes)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    auto *l = new QVBoxLayout(g);
    for (QRadioButton *b : opcoes) {
        // Radio buttons are exclusive among siblings, so reparenting them into the group makes
        // each group choose one option on its own.
        b->setParent(g);
        l->addWidget(b);
    }
    return g;
}

// While this is 0, ImprimeArquivoConsultado builds its own wizard instead of reusing
// g_abertoAtras.
void ZeraProtocolo() { Configuracao().ProtocoloPeloAssistente = 0; }
// IdTransmissao is sent to the report as its CoCrea parameter. The cancel paths reset it to a
// single space.
void SemTransmissao() { Configuracao().IdTransmissao = QStringLiteral(" "); }

} // namespace

// First page of the wizard. Next goes on to the report-type page, or chooses the protocol and
// closes the wizard.
TfmRelatorio03::TfmRelatorio03(TfmRelatorio02 *seguinte) : TPaginaGravacao("fmRelatorio03", kAjudaImpressao), m_seguinte(seguinte)
{
    defineIcones(IconesBorda::Fechar);
    Corpo->addWidget(TextoAssistente(this, "Label1", kApresentacao));
    Corpo->addWidget(TextoAssistente(this, "Label2", QStringLiteral("Selecione o tipo de impressão que você precisa obter. ")));
    rbDeclaracao = Opcao(this, "rbDeclaracao", QStringLiteral("Imprimir a Declaração"));
    rbProtocolo = Opcao(this, "rbProtocolo", QStringLiteral("Imprimir o Protocolo de Transmissão"));
    Corpo->addWidget(GrupoOpcoes(this, "GroupBox1", QStringLiteral("Tipo de relatório "), {rbDeclaracao, rbProtocolo}));
    Corpo->addStretch();
    rbDeclaracao->setChecked(true);
    // The back action does nothing and its button is disabled, since no page comes before this
    // one.
    criaBotoesPadrao([] {}, [this] { Avancar(); }, [this] { Assistente()->fecha(); });
    bbVoltar->setEnabled(false);
}

void TfmRelatorio03::aoMostrar()
{
    Assistente()->setWindowTitle(kTituloEscolha);
    // Cleared on every showing, so only a choice made during this run makes AbreImpressao open the
    // transmission window.
    ProtocoloEscolhido = false;
    // When SemDeclaracao is 1, printing the declaration is not offered: the protocol is
    // preselected and the declaration option is disabled.
    if (Configuracao().SemDeclaracao == 1) {
        rbProtocolo->setChecked(true);
        rbDeclaracao->setEnabled(false);
        bbAvancar->setFocus();
    } else {
        rbDeclaracao->setEnabled(true);
        rbDeclaracao->setChecked(true);
        rbDeclaracao->setFocus();
    }
}

void TfmRelatorio03::Avancar()
{
    if (rbDeclaracao->isChecked()) {
        Avanca(m_seguinte);
        return;
    }
    // These flags outlive the wizard. ProtocoloPeloAssistente = 1 lets ImprimeArquivoConsultado,
    // reached from the transmission window, reuse this wizard through g_abertoAtras.
    Configuracao().ModoImprimeProtocolo = true;
    Configuracao().ProtocoloPeloAssistente = 1;
    ProtocoloEscolhido = true;
    Assistente()->fecha();
}

TfmRelatorio02::TfmRelatorio02(TfmRelatorio01 *selecao) : TPaginaGravacao("fmRelatorio02", kAjudaImpressao), m_selecao(selecao)
{
    defineIcones(IconesBorda::Fechar);
    Corpo->addWidget(TextoAssistente(this, "Label1", kApresentacao));
    Corpo->addWidget(TextoAssistente(this, "Label2", QStringLiteral("Selecione o tipo de relatório que você precisa obter. ")));
    rbRelatorioComp = Opcao(this, "rbRelatorioComp", QStringLiteral("Completo (informação completa do estabelecimento e dos empregados)"));
    rbRelatorioResum = Opcao(this, "rbRelatorioResum",
                             QStringLiteral("Resumido (informação completa do estabelecimento e a relação dos empregados)"));
    Corpo->addWidget(GrupoOpcoes(this, "GroupBox1", QStringLiteral("Tipo de relatório "), {rbRelatorioComp, rbRelatorioResum}));
    gbAnoBase = new QGroupBox(this);
    gbAnoBase->setObjectName(QStringLiteral("gbAnoBase"));
    auto *l = new QVBoxLayout(gbAnoBase);
    lblAno = new QLabel(gbAnoBase);
    lblAno->setObjectName(QStringLiteral("lblAno"));
    QFont negrito = lblAno->font();
    negrito.setBold(true);
    lblAno->setFont(negrito);
    l->addWidget(lblAno);
    Corpo->addWidget(gbAnoBase);
    Corpo->addStretch();
    criaBotoesPadrao(
        [this] {
            // Anterior is null when the wizard opens without its choice page, so Back does nothing
            // then. Prepara also hides the button in that case.
            if (Anterior)
                Avanca(Anterior);
        },
        [this] { Avancar(); }, [this] { aoCancelar(); });
}

void TfmRelatorio02::aoMostrar()
{
    Assistente()->setWindowTitle(kTituloDeclaracao);
    rbRelatorioComp->setChecked(true);
    // AnoRelatorio is set by Prepara before this page is shown.
    lblAno->setText(QStringLiteral("Ano-Base da declaração ") + AnoRelatorio);
    // The year's group only shows text: the keyboard starts on the choice it follows.
    rbRelatorioComp->setFocus();
}

void TfmRelatorio02::aoCancelar()
{
    SemTransmissao();
    Assistente()->fecha();
}

void TfmRelatorio02::Avancar()
{
    // Copies the chosen type, the report's title and the year into the selection page, which
    // builds the query and the report parameters from them.
    m_selecao->ImprimeCompleto = rbRelatorioComp->isChecked();
    m_selecao->TituloRelatorio = m_selecao->ImprimeCompleto ? QStringLiteral("Relatório Completo do Estabelecimento")
                                                            : QStringLiteral("Relatório Resumido do Estabelecimento");
    m_selecao->AnoRelatorio = AnoRelatorio;
    Avanca(Seguinte);
}

TfmRelatorio00::TfmRelatorio00(TfmRelatorio02 *anterior, TfmRelatorio01 *seguinte)
    : TPaginaGravacao("fmRelatorio00", kAjudaImpressao), m_anterior(anterior), m_seguinte(seguinte)
{
    defineIcones(IconesBorda::Fechar);
    Corpo->addWidget(TextoAssistente(this, "Label1", QStringLiteral("Você poderá emitir o estabelecimento com duas amplitudes: ")));
    Corpo->addWidget(TextoAssistente(
        this, "Label2",
        QStringLiteral("TOTAL - significa que você irá listar o estabelecimento total (todos os empregados/servidores cadastrados).")));
    Corpo->addWidget(TextoAssistente(
        this, "Label3", QStringLiteral("PARCIAL - significa que você poderá listar apenas um empregado/servidor do estabelecimento.")));
    Corpo->addWidget(TextoAssistente(
        this, "Label4",
        QStringLiteral("Observação: quando a amplitude selecionada for parcial você só poderá listar um estabelecimento  a cada seleção.")));
    Corpo->addWidget(TextoAssistente(
        this, "Label5",
        QStringLiteral("No visualizador, você pode Imprimir ou salvar o relatório,  selecionando Arquivo/Imprimir ou ") +
            QStringLiteral("Arquivo/Salvar Como...")));
    rgOrdemRelat = new RadioGroup(QStringLiteral("Classificar relatório por "), this);
    rgOrdemRelat->setObjectName(QStringLiteral("rgOrdemRelat"));
    // Three columns.
    delete rgOrdemRelat->layout();
    new QHBoxLayout(rgOrdemRelat);
    // The values "0", "1" and "2" become Ordem on the selection page and index the ordens list in
    // Avancar.
    rgOrdemRelat->adiciona(QStringLiteral("rbOrdemPis"), QStringLiteral("Código PIS/PASEP"), QStringLiteral("0"));
    rgOrdemRelat->adiciona(QStringLiteral("rbOrdemNome"), QStringLiteral("Nome do empregado"), QStringLiteral("1"));
    rgOrdemRelat->adiciona(QStringLiteral("rbOrdemUso"), QStringLiteral("Para uso da empresa"), QStringLiteral("2"));
    rgOrdemRelat->setValor(QStringLiteral("0"));
    Corpo->addWidget(rgOrdemRelat);
    Corpo->addWidget(TextoAssistente(
        this, "Label6", QStringLiteral("Selecione a ordem que devem ser impressos os empregados/servidores do estabelecimento.")));
    Corpo->addStretch();
    criaBotoesPadrao(
        [this] {
            // Going back also drops the protocol flag set by the choice page.
            ZeraProtocolo();
            Avanca(m_anterior);
        },
        [this] { Avancar(); }, [this] { aoCancelar(); });
}

void TfmRelatorio00::aoMostrar()
{
    Assistente()->setWindowTitle(kTituloDeclaracao);
    bbAvancar->setFocus();
}

void TfmRelatorio00::aoCancelar()
{
    SemTransmissao();
    ZeraProtocolo();
    Assistente()->fecha();
}

void TfmRelatorio00::Avancar()
{
    static const QStringList ordens{QStringLiteral("código PIS/PASEP"), QStringLiteral("Nome do empregado"),
                                    QStringLiteral("Para uso da empresa")};
    // qBound keeps the index within ordens. For example, "1" gives Ordem 1 and "Nome do
    // empregado", while an empty value converts to 0 and gives the PIS/PASEP order.
    m_seguinte->Ordem = qBound(0, rgOrdemRelat->valor().toInt(), 2);
    m_seguinte->OrdemRelatorio = ordens.at(m_seguinte->Ordem);
    Avanca(m_seguinte);
}

TAssistenteImpressao::TAssistenteImpressao(QWidget *parent) : TfmAssistente(kTituloEscolha, parent)
{
    setObjectName(QStringLiteral("fmImpressao"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/IMP")));
    // The selection page is built first because the type and order pages hold pointers to it.
    // Forward order is Escolha, Tipo, Ordem, Selecao. The back links run Selecao to Ordem, Ordem
    // to Tipo, and Tipo to whatever Prepara chose.
    Selecao = new TfmRelatorio01;
    Tipo = new TfmRelatorio02(Selecao);
    Ordem = new TfmRelatorio00(Tipo, Selecao);
    Escolha = new TfmRelatorio03(Tipo);
    Tipo->Seguinte = Ordem;
    Selecao->Anterior = Ordem;
    adiciona(Escolha);
    adiciona(Tipo);
    adiciona(Ordem);
    adiciona(Selecao);
}

void TAssistenteImpressao::Prepara(const QString &empresa, const QString &vinculo, const QString &responsavel,
                                   const QString &ano, bool comEscolha)
{
    // The table names reach the selection page only. The year goes to the type page, which copies
    // it forward in its Avancar.
    Selecao->TabelaEmpresa = empresa;
    Selecao->TabelaVinculo = vinculo;
    Selecao->TabelaResponsavel = responsavel;
    Tipo->AnoRelatorio = ano;
    // Without the choice page, Tipo becomes the first page, with no Back target and no visible
    // Back button.
    Tipo->Anterior = comEscolha ? Escolha : nullptr;
    Tipo->bbVoltar->setVisible(comEscolha);
    mostra(comEscolha ? static_cast<TPaginaAssistente *>(Escolha) : Tipo);
}

void AbreImpressao(QWidget *pai, bool comEscolha)
{
    TAssistenteImpressao assistente(pai);
    assistente.Prepara(QStringLiteral("BD8Emp"), QStringLiteral("BD8Vinc"), QStringLiteral("BD8Resp"),
                       QString::number(Configuracao().AnoBase), comEscolha);
    // The previous value is restored by Devolve's destructor when this function leaves by any
    // path, exceptions included, so a nested opener hands back the outer wizard. antes is declared
    // before devolve, so it still exists when the destructor reads it.
    const QPointer<TAssistenteImpressao> antes = g_abertoAtras;
    g_abertoAtras = &assistente;
    struct Devolve {
        const QPointer<TAssistenteImpressao> &antes;
        ~Devolve() { g_abertoAtras = antes; }
    } devolve{antes};
    ExecutaModal(assistente);
    // Runs while g_abertoAtras still points at this wizard, since devolve is destroyed only at the
    // end of the function.
    if (assistente.Escolha->ProtocoloEscolhido)
        AbreTransmissao(pai, true, true);
}

void ImprimeArquivoConsultado(QWidget *pai)
{
    std::unique_ptr<TAssistenteImpressao> proprio;
    // Reuses the open wizard only when the protocol was chosen through it and that wizard still
    // exists (the QPointer goes null when it is destroyed). Otherwise a wizard owned by proprio is
    // created and destroyed on return.
    TAssistenteImpressao *assistente = Configuracao().ProtocoloPeloAssistente == 1 ? g_abertoAtras.data() : nullptr;
    if (!assistente) {
        proprio = std::make_unique<TAssistenteImpressao>(pai);
        assistente = proprio.get();
    }
    assistente->Prepara(QStringLiteral("Te8Emp"), QStringLiteral("Te8Vinc"), QStringLiteral("Te8Resp"),
                        QString::number(Configuracao().AnoBase), false);
    // An OcultaEnquanto over the parent's top-level window is kept alive for the modal run, and
    // only when a parent is given.
    std::optional<OcultaEnquanto> oculta;
    if (pai)
        oculta.emplace(*pai->window());
    ExecutaModal(*assistente);
}

void RegistraImpressao()
{
    // The "Declarao1" entry starts at the report-type page. The "sbRelatorio" entry starts at the
    // choice page.
    RegistraJanela(QStringLiteral("Declarao1"), [](QWidget *pai) { AbreImpressao(pai, false); });
    RegistraJanela(QStringLiteral("sbRelatorio"), [](QWidget *pai) { AbreImpressao(pai, true); });
}

} // namespace gdvorn
