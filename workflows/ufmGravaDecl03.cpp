// The recording wizard's page 03: the outcome of the consistency analysis, the findings reports, the
// generation date, the drive and (in a rectification) the CREA, then the writer.

#include "workflows/ufmGravaDecl.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtPortaoSaida.h"

#include "app/QtProgresso.h"
#include "app/base/Abort.h"
#include "app/base/Presenter.h"
#include "app/udmDadosResp.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmDrives.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "fileformat/ugGravaDeclaracao.h"
#include "rules/ugConsistencia.h"
#include "workflows/ugGravaDecl.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// The date mask is two digits, two digits and four digits, separated by literal slashes.
const QString kMascaraData = QStringLiteral("99\\/99\\/9999;0;_");

QPushButton *botao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    // Auto-default is off, so a report button does not become the dialog's default button when it
    // takes the focus.
    b->setAutoDefault(false);
    return b;
}

QString anoBase() { return QString::number(Configuracao().AnoBase); }

} // namespace

// Four panels share the body: errors, warnings, conclusion and writing. aoMostrar shows one of
// them according to the analysis result, and Avancar switches to the writing panel while the file
// is written.
TfmGravaDecl03::TfmGravaDecl03(TfmGravaDecl04 *seguinte) : TPaginaGravacao("fmGravaDecl03", 893), m_seguinte(seguinte)
{
    paErros = new QWidget(this);
    paErros->setObjectName(QStringLiteral("paErros"));
    auto *le = new QVBoxLayout(paErros);
    meErros = TextoAssistente(paErros, "meErros",
                    QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) apresentaram ERROS.\n\n"
                                   "Os erros impedem a geração do arquivo.\n\n"
                                   "  - Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>. "));
    // The warning line is a separate text so that aoMostrar can hide it when the analysis found
    // errors but no warnings.
    paMsgAviso = TextoAssistente(paErros, "paMsgAviso",
                       QStringLiteral("- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>."));
    le->addWidget(meErros);
    le->addWidget(paMsgAviso);
    le->addWidget(TextoAssistente(paErros, "meCorrija", QStringLiteral("\nCorrija as informações através da opção Declaração - Abrir...")));
    le->addStretch();
    auto *botoesErros = new QHBoxLayout;
    bbRelatErros = botao(paErros, "bbRelatErros", QStringLiteral("Relatório &Erros"));
    bbVisualErros = botao(paErros, "bbVisualErros", QStringLiteral("Relatório &Avisos"));
    botoesErros->addWidget(bbRelatErros);
    botoesErros->addWidget(bbVisualErros);
    botoesErros->addStretch();
    le->addLayout(botoesErros);

    paAvisos = new QWidget(this);
    paAvisos->setObjectName(QStringLiteral("paAvisos"));
    auto *la = new QVBoxLayout(paAvisos);
    meAvisos = TextoAssistente(paAvisos, "meAvisos",
                     QStringLiteral("As informações do(s) estabelecimento(s)  não apresentaram erros.\n"
                                    "Foram gerados AVISOS.\n\n"
                                    "Os avisos não impedem a gravação da declaração: são alertas para que o empregador "
                                    "confira as informações que extrapolam limites, como valores muito altos.\n\n"
                                    "  - Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.\n"
                                    "  - Para continuar a gravação do arquivo, informe a data que você está gravando-o, "
                                    "selecione o drive e clique no botão <Avançar>."));
    la->addWidget(meAvisos);
    bbVisualAvisos = botao(paAvisos, "bbVisualAvisos", QStringLiteral("Relatório &Avisos"));
    auto *linhaAvisos = new QHBoxLayout;
    linhaAvisos->addWidget(bbVisualAvisos);
    linhaAvisos->addStretch();
    la->addLayout(linhaAvisos);
    la->addStretch();
    // The warnings and conclusion panels each get their own drive, date and CREA controls. Avancar
    // picks the set that belongs to whichever panel is visible.
    paDriveAvisos = criaPainelDrive("paDriveAvisos", cbDriveAvisos, mdDataAvisos, edCreaAvisos, lbCreaAvisos,
                                    "cbDriveAvisos", "mdDataAvisos", "edCreaAvisos");
    la->addWidget(paDriveAvisos);

    paConcluir = new QWidget(this);
    paConcluir->setObjectName(QStringLiteral("paConcluir"));
    auto *lc = new QVBoxLayout(paConcluir);
    meConcluir = TextoAssistente(paConcluir, "meConcluir",
                       QStringLiteral("As informações do(s) estabelecimento(s) selecionado(s) estão corretamente declaradas.\n\n"
                                      "Para continuar a gravação do arquivo, informe a data que você está gravando-o, "
                                      "selecione o drive que contêm o arquivo e clique no botão <Avançar>."));
    lc->addWidget(meConcluir);
    lc->addStretch();
    paDriveConcluir = criaPainelDrive("paDriveConcluir", cbDriveConcluir, mdDataConcluir, edCREA, lbCrea,
                                      "cbDriveConcluir", "mdDataConcluir", "edCREA");
    lc->addWidget(paDriveConcluir);

    paGravando = new QWidget(this);
    paGravando->setObjectName(QStringLiteral("paGravando"));
    auto *lg = new QVBoxLayout(paGravando);
    lg->addStretch();
    lg->addWidget(TextoAssistente(paGravando, "lbGravando", QStringLiteral("Gravando declaração.")));
    prGravando = new QProgressBar(paGravando);
    prGravando->setObjectName(QStringLiteral("prGravando"));
    lg->addWidget(prGravando);
    lg->addStretch();

    // Every panel starts hidden and disabled. Only the one chosen in aoMostrar, or the writing
    // panel, is enabled and shown.
    for (QWidget *p : {paErros, paAvisos, paConcluir, paGravando}) {
        p->hide();
        p->setEnabled(false);
        Corpo->addWidget(p, 1);
    }
    // Back is a no-op and stays disabled, so this page cannot return to the data page.
    criaBotoesPadrao([] {}, [this] { Avancar(); }, [this] { Cancelar(); });
    bbVoltar->setEnabled(false);

    // The errors button opens the "err" occurrences, and both warnings buttons open the "war"
    // ones.
    connect(bbRelatErros, &QPushButton::clicked, this, Protegido([this] { VisualizaOcorrencias(bbRelatErros, QStringLiteral("err"), TRvSystem::kNaoHaImpressoras); }));
    connect(bbVisualErros, &QPushButton::clicked, this, Protegido([this] { VisualizaOcorrencias(bbVisualErros, QStringLiteral("war"), TRvSystem::kNaoHaImpressoras); }));
    connect(bbVisualAvisos, &QPushButton::clicked, this, Protegido([this] { VisualizaOcorrencias(bbVisualAvisos, QStringLiteral("war"), TRvSystem::kNaoHaImpressoras); }));
    // Every check on leaving a field passes naoGrava, so none of them runs while the file is being
    // written.
    auto naoGrava = [this] { return !Gravando; };
    for (MaskEdit *data : {mdDataAvisos, mdDataConcluir})
        Portao().aoSair(data, [this, data] { CriticaData(data); }, naoGrava);
    // Leaving the combo without a drive warns and leaves the focus where the user moved it, so that the
    // keyboard still reaches the other controls; Next is what insists on a drive. The warning answers the
    // move: a button whose press took the focus is not clicked as well (a click on Next would warn again).
    Portao().aoSair(
        cbDriveConcluir,
        [this] {
            if (fFazerCritica() && !DriveSelecionado(cbDriveConcluir))
                Abort();
        },
        naoGrava);
    // The time source is held in a member, which defaults to the current time. Avancar reads it
    // once per write.
    Relogio = [] { return QTime::currentTime(); };
}

// The controls are returned through references to pointers, so one builder fills either the
// warnings members or the conclusion members.
QWidget *TfmGravaDecl03::criaPainelDrive(const char *nome, QComboBox *&combo, MaskEdit *&data, QLineEdit *&crea,
                                         QLabel *&lbCreaPainel, const char *nomeCombo, const char *nomeData,
                                         const char *nomeCrea)
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QLatin1String(nome));
    auto *forma = new QFormLayout(painel);
    combo = new QComboBox(painel);
    combo->setObjectName(QLatin1String(nomeCombo));
    data = new MaskEdit(painel, kMascaraData);
    data->setObjectName(QLatin1String(nomeData));
    data->setMaximumWidth(data->fontMetrics().horizontalAdvance(QStringLiteral("99/99/99999")) + 16);
    crea = new QLineEdit(painel);
    crea->setObjectName(QLatin1String(nomeCrea));
    // The CREA text is limited to 12 characters. Its width is measured from a 13-digit sample plus
    // 16 pixels.
    crea->setMaxLength(12);
    crea->setMaximumWidth(crea->fontMetrics().horizontalAdvance(QStringLiteral("9999999999999")) + 16);
    lbCreaPainel = new QLabel(QStringLiteral("Retifica o CREA"), painel);
    forma->addRow(QStringLiteral("Selecione o drive"), combo);
    forma->addRow(QStringLiteral("Data da geração"), data);
    forma->addRow(lbCreaPainel, crea);
    Rotula(lbCreaPainel, crea);
    return painel;
}

void TfmGravaDecl03::aoMostrar()
{
    Assistente()->setWindowTitle(dmDadosResp->TituloAssistente);
    bbVoltar->setEnabled(false);
    bbAvancar->setEnabled(false);
    paMsgAviso->hide();
    // The drive lists are reloaded on every showing into m_letras. A combo's index therefore maps
    // to the drive letter at the same position in m_letras.
    CarregaDrives(m_letras, cbDriveAvisos);
    CarregaDrives(m_letras, cbDriveConcluir);
    const quint8 r = dmDadosResp->ResultadoConsistencia;
    for (QWidget *p : {paErros, paAvisos, paConcluir, paGravando}) {
        p->hide();
        p->setEnabled(false);
    }
    QWidget *painel = nullptr;
    // A result of zero selects the conclusion panel, and any set HaErros bit selects the errors
    // panel with Next left disabled. Any other nonzero result selects the warnings panel. For
    // example, HaErros together with HaAvisos gives the errors panel with the warnings report
    // button enabled and the warning line shown.
    if (r == 0) {
        bbAvancar->setEnabled(true);
        painel = paConcluir;
    } else if (r & Consistencia::HaErros) {
        const bool avisos = r & Consistencia::HaAvisos;
        painel = paErros;
        bbVisualErros->setEnabled(avisos);
        paMsgAviso->setVisible(avisos);
    } else {
        bbAvancar->setEnabled(true);
        painel = paAvisos;
    }
    painel->setEnabled(true);
    painel->show();
    m_painelLembrado = painel;
    const bool retificacao = dmDadosResp->Retificacao;
    // The CREA fields are cleared on each showing. They are unlocked, focusable and visible only
    // in a rectification.
    for (const auto &[crea, rotulo] : {std::pair{edCREA, lbCrea}, std::pair{edCreaAvisos, lbCreaAvisos}}) {
        crea->clear();
        Trava(crea, !retificacao);
        crea->setFocusPolicy(retificacao ? Qt::StrongFocus : Qt::NoFocus);
        crea->setVisible(retificacao);
        rotulo->setVisible(retificacao);
    }
    // The page's result, in texts no focus reaches, heard with the control that takes the focus.
    QWidget *foco = painel == paConcluir ? static_cast<QWidget *>(mdDataConcluir)
                    : painel == paAvisos ? static_cast<QWidget *>(mdDataAvisos)
                                         : bbRelatErros;
    DescreveTextos(painel, foco);
    foco->setFocus();
}

// Read from the focus as it stands, the control entered: the keys typed ahead wait until the check is over.
bool TfmGravaDecl03::fFazerCritica() const
{
    const QWidget *foco = QApplication::focusWidget();
    static const QStringList saidas{QStringLiteral("bbCancelar"),    QStringLiteral("bbVoltar"),
                                    QStringLiteral("bbRelatAvisos"), QStringLiteral("bbRelatErros"),
                                    QStringLiteral("bbVisualAvisos"), QStringLiteral("bbVisualErros")};
    // The check runs unless the focused widget's object name is one of the listed exit buttons.
    // With no focused widget, the check runs.
    return !foco || !saidas.contains(foco->objectName());
}

void TfmGravaDecl03::CriticaData(MaskEdit *data)
{
    if (!fFazerCritica())
        return;
    // "0000" means the date is valid for the configured base year. Any other code is shown as a
    // message, the focus goes back to the date and Abort is called.
    const QString codigo = CriticaDataGravacao(data->textoArmazenado(), Configuracao().AnoBase);
    if (codigo == QLatin1String("0000"))
        return;
    MostraMensagem(codigo);
    data->setFocus();
    Abort();
}

void TfmGravaDecl03::pCrea(QLineEdit *crea)
{
    const QString codigo = CriticaCreaGravacao(crea->text());
    if (codigo == QLatin1String("0000"))
        return;
    MostraMensagem(codigo);
    crea->setFocus();
    Abort();
}

bool TfmGravaDecl03::DriveSelecionado(QComboBox *combo)
{
    // A current index of -1 (an empty combo, or no choice made) counts as no drive and shows
    // message 0600.
    if (combo->currentIndex() >= 0)
        return true;
    MostraMensagem(QStringLiteral("0600"));
    return false;
}

void TfmGravaDecl03::Avancar()
{
    // Next acts only when the warnings or conclusion panel is visible within the page. isVisibleTo
    // checks that relative to this page, whatever the state of the window.
    const bool avisos = paAvisos->isVisibleTo(this);
    if (!avisos && !paConcluir->isVisibleTo(this))
        return;
    QWidget *painel = avisos ? paAvisos : paConcluir;
    MaskEdit *data = avisos ? mdDataAvisos : mdDataConcluir;
    QComboBox *combo = avisos ? cbDriveAvisos : cbDriveConcluir;
    QLineEdit *crea = avisos ? edCreaAvisos : edCREA;
    // The date is checked first, then the drive. Only after both are the unit, the date and the
    // CREA stored.
    Ocupacao emCritica(Portao().emCritica());
    CriticaData(data);
    if (!DriveSelecionado(combo)) {
        combo->setFocus();
        return;
    }
    // QList::value gives an empty letter for an index outside m_letras.
    Unidade = m_letras.value(combo->currentIndex());
    DataGeracao = data->textoArmazenado();
    Configuracao().Crea = crea->text().trimmed();
    // The CREA is stored in the configuration before it is checked in a rectification.
    if (dmDadosResp->Retificacao)
        pCrea(crea);
    m_painelLembrado = painel;
    // The generation time is read once here, before writing, and is passed to the writer.
    HoraGravacao = HoraGeracao(Relogio());
    if (fGravouArquivoVORN())
        Avanca(m_seguinte);
}

bool TfmGravaDecl03::fGravouArquivoVORN()
{
    // The input panel and the buttons come back however the writer ends, for another try or Cancel;
    // a failure the handler tells as foreseen (a full disk) leaves the program, and this page, running.
    prGravando->setValue(0);
    // When this occupation is released, the remembered input panel and the buttons come back,
    // whatever way the writer ends.
    Ocupacao ocupacao(Gravando);
    ocupacao.oculta({m_painelLembrado}).desabilita({bbVoltar, bbAvancar}).mostra({paGravando}).habilita({paGravando});
    quint8 r = 0;
    {
        QtProgresso progresso(prGravando);
        repaint();
        const bool retificacao = dmDadosResp->Retificacao;
        // A rectification passes no selection; otherwise the writer gets the establishment keys
        // chosen on page 02.
        r = GravaDeclaracao(retificacao ? nullptr : Selecao, Unidade, QString(), HoraGravacao, DataGeracao, retificacao,
                            retificacao, &progresso);
    }
    // Success requires exactly Concluida. A set Interrompida bit reports a stop by the user, and
    // any other value reports a write error followed by ParagrafoMotivo's text.
    if (r == ResultadoGravacao::Concluida)
        return true;
    if (r & ResultadoGravacao::Interrompida)
        presenter().show(MessageKind::Information,
                         QStringLiteral("A gravação do arquivo \"VORN") + anoBase() + QStringLiteral("\" interrompida pelo usuário!"),
                         {MessageButton::Ok});
    else
        presenter().show(MessageKind::Information,
                         QStringLiteral("Ocorreu um erro durante a gravação do arquivo de declaração VORN") + anoBase() +
                             QLatin1Char('.') + ParagrafoMotivo(),
                         {MessageButton::Ok});
    return false;
}

void VisualizaOcorrencias(QPushButton *botao, const QString &errWar, const TRvSystem::SemImpressora &aviso)
{
    Ocupacao ocupacao;
    // The pressed button stays disabled until the report viewer returns, so it cannot be pressed
    // again meanwhile.
    ocupacao.desabilita({botao});
    dmRaveRelatorios->VisualizaErros(errWar, aviso);
}

void TfmGravaDecl03::Cancelar()
{
    // While the file is being written, Cancel asks the writer to stop instead of closing the
    // wizard. Otherwise Encerra sets the end flag and closes it.
    if (Gravando) {
        CancelaGravacao();
        return;
    }
    Encerra();
}

void TfmGravaDecl03::aoCancelar() { Cancelar(); }

} // namespace gdvorn
