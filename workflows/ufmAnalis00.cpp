// The analysis wizard's first page (the file, the structure check, the consistency analysis), its frame
// and the main window's commands.

#include "workflows/ufmAnalis.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtModal.h"
#include "app/QtProgresso.h"
#include "app/base/Presenter.h"
#include "app/udmGDVorn.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "fileformat/ugAnaliseEstrutura.h"
#include "rules/ugConsistencia.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ugAnalis.h"

#include <QFile>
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

// Help context handed to the page base; the findings and success pages use the same number, so
// every page of this wizard opens one help topic.
constexpr int kAjudaAnalisador = 906;
// Window title in analysis mode, and the title the frame gets in CriaAnalise before any page sets
// its own.
const QString kTitulo = QStringLiteral("Assistente para Analisar um arquivo VORN");

// Read from the settings at each call, so every text built below follows the base year in force
// when the page is shown.
QString ano() { return QString::number(Configuracao().AnoBase); }

QString textoAnalise()
{
    return QStringLiteral("Este assistente vai auxiliá-lo a analisar um arquivo VORN") + ano() +
           QStringLiteral(".\r\nO processo de análise de arquivo significa verificar se os registros atendem as "
                          "especificações constantes na Cartela da VORN") +
           ano() +
           QStringLiteral(", bem como verificar se as informações declaradas estão corretas.\r\n\r\n"
                          "Esta opção deve ser utilizada pelas empresas que geram o arquivo VORN") +
           ano() + QStringLiteral(" através de um programa próprio, que não o GDVORN") + ano() +
           QStringLiteral(", conforme especificação técnica, e deseja verificar se o arquivo foi gerado corretamente.");
}

// Shown instead of the analysis text when ModoParticao is set; the record count it names is only
// text, and nothing on this page counts records.
QString textoParticao()
{
    return QStringLiteral("Este assistente irá auxiliá-lo a particionar arquivos VORN ") + ano() +
           QStringLiteral(" que possuam mais de 50.000 registros. O usuário deverá submeter cada arquivo gerado para "
                          "analise e não encontrando erro, transmitir cada arquivo utilizando a função Transmitir "
                          "Declaração.\r\n\r\nEsta opção deve ser utilizada pelas empresas que geram o arquivo VORN ") +
           ano() + QStringLiteral(" através de um programa próprio, que não o GDVORN") + ano() +
           QStringLiteral(", conforme especificação técnica.");
}

} // namespace

// Stacks three panels in Corpo (the file, the two progress bars, the structure failure), and
// Voltar, Avancar and aoMostrar keep just one in sight. The page owns the structure analyser for
// its whole life and keeps the findings page, which it fills with the mode and the rectification
// flag before moving there.
TfmAnalis00::TfmAnalis00(TfmAnalis01 *resultado)
    : TPaginaGravacao("fmAnalis00", kAjudaAnalisador), m_analisador(std::make_unique<TAnaliseEstrutura>()),
      m_resultado(resultado)
{
    PLocalizar = new QWidget(this);
    PLocalizar->setObjectName(QStringLiteral("PLocalizar"));
    auto *l = new QVBoxLayout(PLocalizar);
    l->setContentsMargins(0, 0, 0, 0);
    Memo2 = TextoFixo(PLocalizar, "Memo2", QString());
    l->addWidget(Memo2, 1);
    Label1 = new QLabel(PLocalizar);
    Label1->setObjectName(QStringLiteral("Label1"));
    l->addWidget(Label1);
    // LinhaArquivo sets arquivo and BtLocalizar, which aoMostrar and the connects at the end of
    // the constructor use.
    l->addLayout(LinhaArquivo(PLocalizar, Label1, arquivo, BtLocalizar));
    Corpo->addWidget(PLocalizar, 1);

    PEstrutura = new QWidget(this);
    PEstrutura->setObjectName(QStringLiteral("PEstrutura"));
    auto *e = new QVBoxLayout(PEstrutura);
    memoNomeArquivo = TextoFixo(PEstrutura, "memoNomeArquivo", QString());
    // Four text lines at most, measured in the current font, so a long path cannot push the bars
    // out of view.
    memoNomeArquivo->setMaximumHeight(memoNomeArquivo->fontMetrics().height() * 4);
    e->addWidget(memoNomeArquivo);
    e->addWidget(new QLabel(QStringLiteral("Estrutura física do arquivo:"), PEstrutura));
    pbEstrutura = new QProgressBar(PEstrutura);
    pbEstrutura->setObjectName(QStringLiteral("pbEstrutura"));
    e->addWidget(pbEstrutura);
    Label4 = new QLabel(QStringLiteral("Verificação das informações declaradas "), PEstrutura);
    Label4->setObjectName(QStringLiteral("Label4"));
    e->addWidget(Label4);
    pbConsistencia = new QProgressBar(PEstrutura);
    pbConsistencia->setObjectName(QStringLiteral("pbConsistencia"));
    e->addWidget(pbConsistencia);
    e->addStretch();
    Corpo->addWidget(PEstrutura, 1);

    paErroEstrut = new QWidget(this);
    paErroEstrut->setObjectName(QStringLiteral("paErroEstrut"));
    auto *pe = new QVBoxLayout(paErroEstrut);
    pe->addWidget(TextoFixo(paErroEstrut, "meErroEstrut",
                            QStringLiteral("A análise não poderá ser realizada. O arquivo não atende as especificações \n"
                                           "definidas para o ano-base.")),
                  1);
    // Not auto-default, so Enter on this panel never falls on the error report.
    bbErroVisual = new QPushButton(QStringLiteral("Relatório de &Erros"), paErroEstrut);
    bbErroVisual->setObjectName(QStringLiteral("bbErroVisual"));
    bbErroVisual->setAutoDefault(false);
    auto *lb = new QHBoxLayout;
    lb->addWidget(bbErroVisual);
    lb->addStretch();
    pe->addLayout(lb);
    Corpo->addWidget(paErroEstrut, 1);

    // The bbVoltar, bbAvancar and bbCancelar used everywhere below are created here.
    criaBotoesPadrao([this] { Voltar(); }, [this] { Avancar(); }, [this] { aoCancelar(); });
    // Any change of the path enables Next, the setText in CriaAnalise included. A clear fires it
    // too, so aoMostrar and VoltaALocalizar clear the field before they disable Next; the other
    // order would leave Next enabled.
    connect(arquivo, &QLineEdit::textChanged, this, [this] { bbAvancar->setEnabled(true); });
    connect(BtLocalizar, &QPushButton::clicked, this, Protegido([this] { Localizar(); }));
    connect(bbErroVisual, &QPushButton::clicked, this, Protegido([this] { ErroVisual(); }));
}

TfmAnalis00::~TfmAnalis00() = default;

// ModoParticao is set by the menu entry before the wizard opens. Partition mode hides the
// consistency row because Avancar stops after the structure check in that mode.
void TfmAnalis00::aoMostrar()
{
    const bool particao = Configuracao().ModoParticao;
    Assistente()->setWindowTitle(particao ? QStringLiteral("Assistente para Particionar Arquivo") : kTitulo);
    Memo2->setPlainText(particao ? textoParticao() : textoAnalise());
    Label1->setText(particao ? QStringLiteral("Localização do arquivo a ser particionado:")
                             : QStringLiteral("Localização do arquivo a ser analisado:"));
    Label4->setVisible(!particao);
    pbConsistencia->setVisible(!particao);
    // Opened from the transmission window, the file was set by CriaAnalise. The field is hidden
    // but not cleared, so Next analyses that file and stays enabled by the setText.
    if (AnaliseViaTransmissao) {
        for (QWidget *w : {static_cast<QWidget *>(arquivo), static_cast<QWidget *>(bbVoltar),
                           static_cast<QWidget *>(Label1), static_cast<QWidget *>(BtLocalizar)})
            w->hide();
    } else {
        arquivo->clear();
        memoNomeArquivo->clear();
        bbAvancar->setEnabled(false);
    }
    // The locate panel is the first step; Back has nowhere to go.
    bbVoltar->setEnabled(false);
    PLocalizar->show();
    PEstrutura->hide();
    paErroEstrut->hide();
    pbEstrutura->setValue(0);
    pbConsistencia->setValue(0);
    bbCancelar->setText(QStringLiteral("&Cancelar"));
    // Via transmission the field is hidden and cannot take focus, so Next gets it.
    QWidget *foco = AnaliseViaTransmissao ? static_cast<QWidget *>(bbAvancar) : arquivo;
    DescreveTextos(this, foco);
    foco->setFocus();
}

// This runs while Avancar is still inside the check or the analysis, so it only asks them to stop.
// Avancar decides what happens next once that call returns.
void TfmAnalis00::aoCancelar()
{
    if (AnalisandoEstrutura) {
        // The wizard ends only when the check comes back interrupted: after a No it runs on.
        m_fechaPedido = true;
        m_analisador->Interrompe();
    } else if (AnalisandoConsistencia) {
        // Avancar then shows the interruption message and goes back to the locate panel, or closes
        // the wizard when the run came from the transmission window.
        InterrompeAnalise();
    } else {
        Assistente()->fecha();
    }
}

void TfmAnalis00::Localizar()
{
    LocalizaArquivo(this, arquivo, QStringLiteral("Abrir arquivo"),
                    QStringLiteral("Arquivos Vorn|Vorn*;|Arquivos Texto|*.txt|Todos os Arquivos|*.*"));
}

// Puts the page back on the locate panel with empty fields and zeroed bars. Voltar and the failure
// paths of Avancar share it, and each caller handles Back and focus itself.
void TfmAnalis00::VoltaALocalizar()
{
    PEstrutura->hide();
    paErroEstrut->hide();
    PLocalizar->show();
    memoNomeArquivo->clear();
    arquivo->clear();
    bbAvancar->setEnabled(false);
    pbEstrutura->setValue(0);
    pbConsistencia->setValue(0);
    bbCancelar->setText(QStringLiteral("&Cancelar"));
}

// Reached from the structure failure panel. The locate panel is the first step, so Back is
// disabled again.
void TfmAnalis00::Voltar()
{
    VoltaALocalizar();
    bbVoltar->setEnabled(false);
    arquivo->setFocus();
}

void TfmAnalis00::ErroVisual()
{
    VisualizaRelatorioErros(bbErroVisual, QStringLiteral("rptErrosEstrutura"), ano(), TRvSystem::kNaoHaImpressoras);
}

// Steps in order: the path must name a file, the file must open for reading, then the structure
// check. In partition mode the page moves on right after the check; otherwise the consistency
// analysis runs and its flags choose the findings page's mode. Each stop returns to the locate
// panel, shows the failure panel or closes the wizard.
void TfmAnalis00::Avancar()
{
    const QString nome = arquivo->text();
    // False for a folder as well as for a missing path.
    if (!QFileInfo(nome).isFile()) {
        presenter().show(MessageKind::Warning,
                         QStringLiteral("O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo."),
                         {MessageButton::Ok});
        if (arquivo->isVisible())
            arquivo->setFocus();
        return;
    }
    {
        // Only a test that the file can be read: it closes at the brace, before the panels change.
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) {
            presenter().show(MessageKind::Error,
                             QStringLiteral("Erro: Não é possivel ler o arquivo. Feche todos os programas que possam "
                                            "estar utilizando-o e tente novamente"),
                             {MessageButton::Ok});
            return;
        }
    }
    // The locate panel, Next and the bars come back however the check and the analysis end, the engine
    // refusing their tables included (the handler tells it and the program goes on): Cancel and Esc close
    // the wizard again and Next can be tried again.
    Ocupacao ocupacao;
    ocupacao.desabilita({bbAvancar}).mostra({PEstrutura}).oculta({PLocalizar}).aoDevolver([this] {
        pbEstrutura->setValue(0);
        pbConsistencia->setValue(0);
    });
    memoNomeArquivo->setPlainText(QStringLiteral("Analisando o arquivo:") + nome);
    // The check runs inside this call, so the name is painted now; without this it would show only
    // after the check returns to the event loop.
    repaint();

    // Cleared for each run, so only a Cancel made during this check can close the wizard.
    m_fechaPedido = false;
    quint8 resultado = AnaliseNaoRealizada;
    {
        // Scoped so the flag and the progress end before any panel or message below; a Cancel
        // after the check then takes the plain closing path in aoCancelar.
        Ocupacao analisando(AnalisandoEstrutura);
        QtProgresso progresso(pbEstrutura);
        int estabelecimentos = 0, vinculos = 0;
        resultado = m_analisador->AnalisaArquivo(nome, Configuracao().AnoBase, false, estabelecimentos, vinculos,
                                                 dmGDVorn->DatabaseDirectory(), &progresso);
    }
    if (resultado == AnaliseInterrompida && m_fechaPedido) {
        Assistente()->fecha();
        return;
    }
    if (resultado == AnaliseInterrompida || resultado == AnaliseNaoRealizada) {
        // Handed back first, so VoltaALocalizar has the last word on Next and the panels; handed
        // back after it, it would enable Next again.
        ocupacao.devolve();
        VoltaALocalizar();
        if (arquivo->isVisible())
            arquivo->setFocus();
        return;
    }
    // The handback shows the locate panel again, hence the hide right after. Cancel becomes Close
    // and Back lets another file be chosen.
    if (resultado == AnaliseComOcorrencia) {
        ocupacao.devolve();
        paErroEstrut->show();
        PLocalizar->hide();
        bbAvancar->setEnabled(false);
        bbCancelar->setText(QStringLiteral("&Fechar"));
        bbVoltar->setEnabled(true);
        bbErroVisual->setFocus();
        return;
    }
    // A successful result may carry the rectification bit. The findings page gets its own copy and
    // shows the CREA field only when the bit is set.
    ArquivoRetificador = resultado & AnaliseRetificacao;
    m_resultado->ArquivoRetificador = ArquivoRetificador;
    // Partition mode skips the consistency analysis, and the mode comes from an empty consistency
    // result with the partition flag.
    if (Configuracao().ModoParticao) {
        m_resultado->ModoResultado = ModoResultadoDe(0, true);
        Avanca(m_resultado);
        return;
    }
    memoNomeArquivo->setPlainText(QStringLiteral("Consistindo o arquivo:") + nome);
    quint8 consistencia = 0;
    {
        Ocupacao analisando(AnalisandoConsistencia);
        QtProgresso progresso(pbConsistencia);
        consistencia = AnalisaDeclaracao(&progresso, QString(), true, nullptr, QString(), true, false, true);
    }
    if (consistencia & Consistencia::AnaliseInterrompida) {
        presenter().show(MessageKind::Information, QStringLiteral("Consistência interrompida pelo usuário"),
                         {MessageButton::Ok});
        // Via transmission the file field is hidden, so no other file could be chosen; the wizard
        // closes instead.
        if (AnaliseViaTransmissao) {
            Assistente()->fecha();
            return;
        }
        ocupacao.devolve();
        VoltaALocalizar();
        // The field is always visible here, because the transmission case returned above.
        arquivo->setFocus();
        return;
    }
    m_resultado->ModoResultado = ModoResultadoDe(consistencia, false);
    Avanca(m_resultado);
}

// Pages are built last to first because each one takes the next page's pointer, then added in the
// order they are shown. A preset file fires textChanged, so Next starts enabled.
std::unique_ptr<TfmAssistente> CriaAnalise(QWidget *parent, const QString &arquivo)
{
    auto assistente = std::make_unique<TfmAssistente>(kTitulo, parent);
    assistente->setObjectName(QStringLiteral("fmAnalise"));
    auto *p02 = new TfmAnalis02;
    auto *p01 = new TfmAnalis01(p02);
    auto *p00 = new TfmAnalis00(p01);
    assistente->adiciona(p00);
    assistente->adiciona(p01);
    assistente->adiciona(p02);
    if (!arquivo.isEmpty())
        p00->arquivo->setText(arquivo);
    return assistente;
}

void AbreAnalise(QWidget *pai, const QString &arquivo)
{
    // A file passed in marks a run opened from the transmission window; aoMostrar, Avancar and
    // Transmite read this global.
    AnaliseViaTransmissao = !arquivo.isEmpty();
    // The destructor also runs when ExecutaModal throws, so partition mode and the transmission
    // flag never outlive one wizard run.
    struct Encerra {
        ~Encerra()
        {
            Configuracao().ModoParticao = false;
            AnaliseViaTransmissao = false;
        }
    } encerra;
    std::unique_ptr<TfmAssistente> assistente = CriaAnalise(pai, arquivo);
    assistente->inicia();
    ExecutaModal(*assistente);
    assistente.reset();
    // After the wizard's windows are gone and only on this path: a failure here reaches the exception
    // handler, while from a destructor it would end the program without a word. A run that fails before
    // leaves its work tables for the next one, which drops them first. So does a drop the disk refuses (a
    // full disk, a data folder that cannot be written), untold: the user did not ask for it, and a run the
    // same disk refused has told the cause already.
    LimpaSemAviso([] {
        RemoveTabelasAnalise();
        RemoveTabelasProtocolo();
    });
}

// Two menu entries open the same wizard. The partition entry sets ModoParticao before aoMostrar
// reads it, and Encerra clears it.
void RegistraAnalise()
{
    RegistraJanela(QStringLiteral("Analisador2"), [](QWidget *pai) { AbreAnalise(pai); });
    RegistraJanela(QStringLiteral("ParticionarArquivo1"), [](QWidget *pai) {
        Configuracao().ModoParticao = true;
        AbreAnalise(pai);
    });
}

} // namespace gdvorn
