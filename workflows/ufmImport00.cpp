// The import wizard's frame, its first page (the file and its checks), the structure-error page and the
// last page, and the main window's two import commands.

#include "workflows/ufmImportacao.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtModal.h"
#include "app/QtProgresso.h"
#include "app/base/DialogoArquivo.h"
#include "app/base/Presenter.h"
#include "app/udmGDVorn.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugDrives.h"
#include "app/ugExcecao.h"
#include "app/ugHtmlHelpAPI.h"
#include "fileformat/ugAnaliseEstrutura.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// aoMostrar appends the variant to this title in parentheses, for example "(Declaração Ano-Base
// Atual - Ano " + base year + ")".
const QString kTituloImportacao = QStringLiteral("Assistente para Importação de Estabelecimentos");
// Every import page gets this topic in its constructor. CriaImportacao then sets 899 or 900 on
// each page, according to the variant.
constexpr int kAjudaImportacao = 898;
constexpr int kAjudaAnoAnterior = 899;
constexpr int kAjudaAnoAtual = 900;

} // namespace

// The new edit and button are returned through the reference parameters and are parented to `pai`.
// Making the edit the buddy of `rotulo` lets the label's mnemonic move focus to the edit.
QHBoxLayout *LinhaArquivo(QWidget *pai, QLabel *rotulo, QLineEdit *&arquivo, QPushButton *&BtLocalizar,
                          const char *nomeArquivo, const char *nomeLocalizar)
{
    auto *linha = new QHBoxLayout;
    arquivo = new QLineEdit(pai);
    arquivo->setObjectName(QLatin1String(nomeArquivo));
    rotulo->setBuddy(arquivo);
    linha->addWidget(arquivo, 1);
    BtLocalizar = new QPushButton(QStringLiteral("&Localizar"), pai);
    BtLocalizar->setObjectName(QLatin1String(nomeLocalizar));
    // Without this the button would become the default whenever it takes focus.
    BtLocalizar->setAutoDefault(false);
    linha->addWidget(BtLocalizar);
    return linha;
}

// Returns false when the dialog gives back an empty name, which is how a cancel arrives. The edit
// then keeps whatever was typed.
bool LocalizaArquivo(QWidget *pai, QLineEdit *arquivo, const QString &titulo, const QString &filtro)
{
    PedidoArquivo pedido;
    pedido.tipo = PedidoArquivo::Abrir;
    pedido.titulo = titulo;
    pedido.filtro = filtro;
    pedido.pastaInicial = DriveDisponivel(QStringLiteral("A")) ? PastaDaUnidade(QStringLiteral("A")) : Raiz();
    const QString escolhido = dialogoArquivo().escolhe(pai, pedido);
    if (escolhido.isEmpty())
        return false;
    arquivo->setText(escolhido);
    return true;
}

// The printer check with `aviso` runs before anything is disabled. The button stays disabled for
// as long as `ocupacao` lives, that is until the report call returns.
void VisualizaRelatorioErros(QPushButton *botao, const QString &relatorio, const QString &anobase,
                             const TRvSystem::SemImpressora &aviso)
{
    TRvSystem &sistema = dmRaveRelatorios->RvSystem1;
    sistema.VerificaImpressora(aviso);
    Ocupacao ocupacao;
    ocupacao.desabilita({botao});
    sistema.Destino = DestinoRelatorio::Visualizacao;
    TRvProject &projeto = dmRaveRelatorios->rvprjErro;
    // AnoBase1 is always the configured base year. `anobase` is the caller's text: the variant
    // string on page 01, the import year on page 03.
    projeto.SetParam(QStringLiteral("AnoBase1"), QString::number(Configuracao().AnoBase));
    projeto.SetParam(QStringLiteral("Versao"), Configuracao().Versao);
    projeto.SetParam(QStringLiteral("anobase"), anobase);
    projeto.ExecuteReport(relatorio);
}

TPaginaImportacao::TPaginaImportacao(const char *nomeObjeto) : TPaginaGravacao(nomeObjeto, kAjudaImportacao) {}

// The lines are joined with newlines, so an empty QString in the list gives a blank line in the
// memo.
QPlainTextEdit *TPaginaImportacao::Memo(const char *nome, const QStringList &linhas)
{
    return TextoFixo(this, nome, linhas.join(QLatin1Char('\n')));
}

// Two panels share the body. PLocalizar holds the file row and is shown first; PEstrutura holds
// the progress bar and starts hidden. Avancar swaps them while the check runs.
TfmImport00::TfmImport00(TfmImport01 *erros, TfmImport02 *escolha)
    : TPaginaImportacao("fmImport00"), m_analisador(std::make_unique<TAnaliseEstrutura>()), m_erros(erros),
      m_escolha(escolha)
{
    PLocalizar = new QWidget(this);
    PLocalizar->setObjectName(QStringLiteral("PLocalizar"));
    auto *l = new QVBoxLayout(PLocalizar);
    l->setContentsMargins(0, 0, 0, 0);
    PAnoBase = new QLabel(PLocalizar);
    PAnoBase->setObjectName(QStringLiteral("PAnoBase"));
    // The bold font is copied from the label's own font, so only the weight changes.
    QFont negrito = PAnoBase->font();
    negrito.setBold(true);
    PAnoBase->setFont(negrito);
    l->addWidget(PAnoBase);
    l->addWidget(Memo("Memo1", {QStringLiteral("Este assistente vai auxiliá-lo na Importação da Declaração da Vorn."), QString(),
                                QStringLiteral("Digite a localização do arquivo a ser importado ou clique no botão <Localizar>.")}),
                 1);
    auto *rotulo = new QLabel(QStringLiteral("Localização do arquivo a ser importado:"), PLocalizar);
    l->addWidget(rotulo);
    l->addLayout(LinhaArquivo(PLocalizar, rotulo, arquivo, BtLocalizar));
    l->addWidget(Memo("Memo2", {QStringLiteral("Para continuar a importação clique no botão <Avançar>.")}), 1);
    Corpo->addWidget(PLocalizar, 1);

    PEstrutura = new QWidget(this);
    PEstrutura->setObjectName(QStringLiteral("PEstrutura"));
    auto *e = new QVBoxLayout(PEstrutura);
    e->addStretch();
    e->addWidget(new QLabel(QStringLiteral("Verificando Estrutura ..."), PEstrutura));
    ProgressBar = new QProgressBar(PEstrutura);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    e->addWidget(ProgressBar);
    e->addStretch();
    PEstrutura->setVisible(false);
    Corpo->addWidget(PEstrutura, 1);

    // Back does nothing and is created disabled, since the wizard never returns to an earlier
    // page.
    BtVoltar = criaBotao("BtVoltar", QStringLiteral("< &Voltar"), [] {});
    BtVoltar->setEnabled(false);
    BtAvancar = criaBotao("BtAvancar", QStringLiteral("&Avançar >"), [this] { Avancar(); });
    BtCancelar = criaBotao("BtCancelar", QStringLiteral("&Cancelar"), [this] { aoCancelar(); });
    // Next is enabled only while the name is not empty. Clearing the edit, as aoMostrar and
    // VoltaALocalizar do, disables it as well.
    connect(arquivo, &QLineEdit::textChanged, this, [this](const QString &t) { BtAvancar->setEnabled(!t.isEmpty()); });
    connect(BtLocalizar, &QPushButton::clicked, this, Protegido([this] { Localizar(); }));
}

TfmImport00::~TfmImport00() = default;

// Resets the page on every showing: the flag is cleared, the locate panel is back, the name is
// empty and Next is off. The year label and the window title both carry OpcaoImportacao.
void TfmImport00::aoMostrar()
{
    AnalisandoArquivo = false;
    PLocalizar->setVisible(true);
    PEstrutura->setVisible(false);
    arquivo->clear();
    BtAvancar->setEnabled(false);
    PAnoBase->setText(QStringLiteral("Declaração Ano-Base ") + OpcaoImportacao);
    Assistente()->setWindowTitle(kTituloImportacao + QStringLiteral(" (Declaração Ano-Base ") + OpcaoImportacao +
                                 QLatin1Char(')'));
    DescreveTextos(this, arquivo);
    arquivo->setFocus();
}

void TfmImport00::aoCancelar()
{
    // AnalisandoArquivo is true only while Avancar's Ocupacao holds it. During that time Cancel
    // asks the analyser to stop, and AnalisaArquivo's interrupted result then takes Avancar back
    // to the file row.
    if (AnalisandoArquivo)
        m_analisador->Interrompe();
    else
        Assistente()->fecha();
}

void TfmImport00::Localizar()
{
    // The result is ignored: a cancelled dialog simply leaves the typed name in place.
    LocalizaArquivo(this, arquivo, QString(), QStringLiteral("Arquivos VORN|Vorn*;|Texto|*.txt|Todos|*.*"));
}

// Gives back the busy state early (panel, Next, flag) so the user can retry. `esvaziaArquivo` is
// false after a failed count test, so the name stays for a second try. It is true after an
// interrupted or unperformed check.
void TfmImport00::VoltaALocalizar(Ocupacao &ocupacao, bool esvaziaArquivo)
{
    ocupacao.devolve();
    if (esvaziaArquivo)
        arquivo->clear(); // and Next disabled with it
    arquivo->setFocus();
}

// The steps run in order: the file must exist, then the line count is tested, then the structure
// is analysed. Depending on the result the wizard returns to the file row, goes to page 01 on
// structure errors, refuses an anticipation, or goes to page 02.
void TfmImport00::Avancar()
{
    const QString nome = arquivo->text();
    // A folder (or anything else that is not a file) is a name without a file, not a file that cannot be read.
    if (!QFileInfo(nome).isFile()) {
        presenter().show(MessageKind::Warning,
                         QStringLiteral("O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo."),
                         {MessageButton::Ok});
        arquivo->setFocus();
        return;
    }
    // The locate panel, Next and the flag come back however the check ends: a refused file, an interrupted
    // check, or the engine refusing the load (the handler tells it and the program goes on), so that Cancel
    // and Esc close the wizard again and Next can be tried again.
    Ocupacao ocupacao(AnalisandoArquivo);
    ocupacao.oculta({PLocalizar}).mostra({PEstrutura}).desabilita({BtAvancar});
    ProgressBar->setValue(0);
    // repaint paints at once, so the progress panel is visible before the blocking checks start.
    repaint();

    AnoImportacao = AnoDaOpcaoImportacao(OpcaoImportacao);
    // The layout is first taken from the variant text. It is read back from the analyser after the
    // analysis, so page 02 gets the analyser's final value.
    m_analisador->LayoutAnterior = OpcaoImportacao.contains(QLatin1String("Anterior"));

    // The count test runs before the structure check. When the file is unreadable or too large,
    // the user returns to the file row with the name kept.
    switch (ConfereQuantidadeVinculos(nome)) {
    case ContagemArquivo::Aceita: break;
    case ContagemArquivo::Ilegivel:
        presenter().show(MessageKind::Error,
                         QStringLiteral("Erro: Não é possivel ler o arquivo. Feche todos os programas que possam estar "
                                        "utilizando-o e tente novamente"),
                         {MessageButton::Ok});
        VoltaALocalizar(ocupacao, false);
        return;
    case ContagemArquivo::GrandeDemais:
        presenter().show(MessageKind::Error,
                         QStringLiteral("Declaração com tamanho maior do que é permitido importar. Utilize a função "
                                        "\"Analisar Arquivo\" para particionar o arquivo."),
                         {MessageButton::Ok});
        VoltaALocalizar(ocupacao, false);
        return;
    }

    // The default counts as "not performed" if the analyser sets nothing. The inner block ends
    // QtProgresso's life before the result is examined.
    quint8 resultado = AnaliseNaoRealizada;
    {
        QtProgresso progresso(ProgressBar);
        int estabelecimentos = 0, vinculos = 0;
        resultado = m_analisador->AnalisaArquivo(nome, Configuracao().AnoBase, true, estabelecimentos, vinculos,
                                                 dmGDVorn->DatabaseDirectory(), &progresso);
    }
    LayoutAnterior = m_analisador->LayoutAnterior;
    if (resultado == AnaliseInterrompida || resultado == AnaliseNaoRealizada) {
        VoltaALocalizar(ocupacao, true);
        return;
    }
    // Page 01 needs the variant text, which its report receives as `anobase`.
    if (resultado == AnaliseComOcorrencia) {
        m_erros->OpcaoImportacao = OpcaoImportacao;
        Assistente()->mostra(m_erros);
        return;
    }
    const CabecalhoImportado cabecalho = LeCabecalhoImportado();
    // The anticipation test applies only when importing the base year itself. Such a file closes
    // the wizard instead of returning to the file row.
    if (AnoImportacao == Configuracao().AnoBase && cabecalho.Antecipacao) {
        presenter().show(MessageKind::Information,
                         QStringLiteral("O arquivo é uma antecipação de ") + QString::number(Configuracao().AnoBase) +
                             QStringLiteral(". Não poderá ser importado."),
                         {MessageButton::Ok});
        Assistente()->fecha();
        return;
    }
    // Page 02 is told to read the header for its status text and not to preselect the lines.
    m_escolha->AnoImportacao = AnoImportacao;
    m_escolha->LayoutAnterior = LayoutAnterior;
    m_escolha->SelecionaTodos = false;
    m_escolha->LeCabecalho = true;
    Assistente()->mostra(m_escolha);
}

TfmImport01::TfmImport01() : TPaginaImportacao("fmImport01")
{
    Corpo->addWidget(Memo("Memo1", {QStringLiteral("A importação não poderá ser realizada. O arquivo não atende as especificações "),
                                    QStringLiteral("definidas para o ano-base.")}),
                     1);
    BtErroVisual = criaBotao("BtErroVisual", QStringLiteral("Visualizar &Relatório"), [this] {
        // The structure-error report receives the variant text as `anobase`.
        VisualizaRelatorioErros(BtErroVisual, QStringLiteral("rptErrosEstrutura"), OpcaoImportacao, TRvSystem::kImpossivelImprimir);
    });
    BtFechar = criaBotao("BtFechar", QStringLiteral("&Fechar"), [this] { Assistente()->fecha(); });
}

void TfmImport01::aoMostrar() { BtFechar->setFocus(); }

TfmImport03::TfmImport03() : TPaginaImportacao("fmImport03")
{
    Corpo->addWidget(Memo("Memo1", {QStringLiteral("Os estabelecimentos selecionados foram importados."), QString(),
                                    QStringLiteral("Para visualizar e imprimir o Relatório de Importação, clicar no botão <Visualizar "),
                                    QStringLiteral("Relatório> ."), QString(),
                                    QStringLiteral("Para CORRIGIR as informações dos estabelecimentos importados utilize a opção "),
                                    QStringLiteral("Declaração ... Abrir.")}),
                     1);
    BtVisual = criaBotao("BtVisual", QStringLiteral("Visualizar &Relatório"), [this] {
        // The import report receives the import year as a number in text as `anobase`.
        VisualizaRelatorioErros(BtVisual, QStringLiteral("rptImportacao"), QString::number(AnoImportacao),
                                TRvSystem::kImpossivelImprimir);
    });
    BtFechar = criaBotao("BtFechar", QStringLiteral("&Fechar"), [this] { Assistente()->fecha(); });
}

void TfmImport03::aoMostrar() { BtFechar->setFocus(); }

std::unique_ptr<TfmAssistente> CriaImportacao(QWidget *parent, const QString &opcao)
{
    auto assistente = std::make_unique<TfmAssistente>(kTituloImportacao, parent);
    assistente->setObjectName(QStringLiteral("fmImportacao"));
    // The pages are built from last to first because each constructor takes the page that follows
    // it: 03 goes into 02, and 01 and 02 go into 00. They are then added in order 00 to 03.
    auto *p03 = new TfmImport03;
    auto *p02 = new TfmImport02(p03);
    auto *p01 = new TfmImport01;
    auto *p00 = new TfmImport00(p01, p02);
    p00->OpcaoImportacao = opcao;
    const int ajuda = opcao.contains(QLatin1String("Anterior")) ? kAjudaAnoAnterior : kAjudaAnoAtual;
    // The casts give the braced list a single element type, so it can be iterated as an
    // initializer_list.
    for (TPaginaAssistente *p : {static_cast<TPaginaAssistente *>(p00), static_cast<TPaginaAssistente *>(p01),
                                 static_cast<TPaginaAssistente *>(p02), static_cast<TPaginaAssistente *>(p03)}) {
        setContextoAjuda(p, ajuda);
        assistente->adiciona(p);
    }
    return assistente;
}

void AbreImportacao(QWidget *pai, bool anterior)
{
    const int ano = Configuracao().AnoBase;
    // With base year Y, `anterior` gives "Anterior - Ano " + (Y-1); otherwise it gives "Atual -
    // Ano " + Y. CriaImportacao tests the word "Anterior" to pick the help topic.
    const QString opcao = anterior ? QStringLiteral("Anterior - Ano ") + QString::number(ano - 1)
                                   : QStringLiteral("Atual - Ano ") + QString::number(ano);
    std::unique_ptr<TfmAssistente> assistente = CriaImportacao(pai, opcao);
    assistente->inicia();
    ExecutaModal(*assistente);
    // The wizard and its pages are destroyed before the work tables are dropped.
    assistente.reset();
    // After a run the disk refused, closed while the disk still refuses: the drop tells nothing more.
    LimpaSemAviso([] { RemoveTabelasImportacao(); });
}

void RegistraImportacao()
{
    // Both commands open the same wizard and differ only in the `anterior` flag.
    RegistraJanela(QStringLiteral("AnoAnterior"), [](QWidget *pai) { AbreImportacao(pai, true); });
    RegistraJanela(QStringLiteral("AnoAtual"), [](QWidget *pai) { AbreImportacao(pai, false); });
}

} // namespace gdvorn
