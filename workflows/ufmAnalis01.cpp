// The analysis wizard's findings page (reports, correction path, the rewrite), its success page and the
// rules window of the correction path.

#include "workflows/ufmAnalis.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtProgresso.h"
#include "app/base/Abort.h"
#include "app/base/Presenter.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmDrives.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugDrives.h"
#include "app/ugExcecao.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "fileformat/ugGravaDeclaracao.h"
#include "workflows/QtAcoesResumo.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ugAnalis.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// Same help number as the first page, so the findings and success pages open the same topic.
constexpr int kAjudaAnalisador = 906;

QString ano() { return QString::number(Configuracao().AnoBase); }

// Not auto-default, so Enter does not press a button just because it has the focus;
// TfmAnalisRegras turns this back on for its own two buttons.
QPushButton *botao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Appended once to Memo1 by aoMostrar; the year is read at each call.
QString notaCorrecao()
{
    return QStringLiteral("Observação: Caso você deseje corrigir as informações e gerar novo arquivo através do GDVORN") +
           ano() + QStringLiteral(", você deve clicar no botão <Corrigir no GDVorn>.");
}

// The drive and CREA row of a panel: what follows the CREA edit moves up to the drive when the edit is
// hidden. The caller ends the row.
QHBoxLayout *painelDrive(QWidget *pai, const char *nome, QComboBox *&combo, QLabel *&rotulo, QLineEdit *&crea,
                         const char *nomeCombo, const char *nomeRotulo, const char *nomeCrea, QWidget **painel)
{
    *painel = new QWidget(pai);
    (*painel)->setObjectName(QLatin1String(nome));
    // No margins, so the row lines up with the panel's text above it.
    auto *linha = new QHBoxLayout(*painel);
    linha->setContentsMargins(0, 0, 0, 0);
    combo = new QComboBox(*painel);
    combo->setObjectName(QLatin1String(nomeCombo));
    auto *rotuloDrive = new QLabel(QStringLiteral("Selecione o drive:"), *painel);
    rotuloDrive->setBuddy(combo);
    rotulo = new QLabel(QStringLiteral("Retifica o CREA"), *painel);
    rotulo->setObjectName(QLatin1String(nomeRotulo));
    crea = new QLineEdit(*painel);
    crea->setObjectName(QLatin1String(nomeCrea));
    // At most 12 characters. The width fits thirteen 9s of the current font plus 16 pixels, so a
    // full entry is never clipped.
    crea->setMaxLength(12);
    crea->setFixedWidth(crea->fontMetrics().horizontalAdvance(QStringLiteral("9999999999999")) + 16);
    rotulo->setBuddy(crea);
    linha->addWidget(rotuloDrive);
    linha->addWidget(combo);
    rotulo->setContentsMargins(12, 0, 0, 0); // apart from the drive, and gone with the label
    linha->addWidget(rotulo);
    linha->addWidget(crea);
    return linha;
}

} // namespace

// Builds one panel per kind of finding: PInco for errors, PDist for warnings only, POk for a
// correct file. aoMostrar shows just one of them, chosen by ModoResultado. Gravar writes through
// the drive row of the visible panel, and m_sucesso is the page it moves to after a good write.
TfmAnalis01::TfmAnalis01(TfmAnalis02 *sucesso) : TPaginaGravacao("fmAnalis01", kAjudaAnalisador), m_sucesso(sucesso)
{
    PInco = new QWidget(this);
    PInco->setObjectName(QStringLiteral("PInco"));
    auto *li = new QVBoxLayout(PInco);
    Memo1 = TextoFixo(PInco, "Memo1",
                      QStringLiteral("Os estabelecimentos presentes no arquivo possuem ERROS.\n"
                                     "Os erros impedem a aceitação do arquivo nos Locais destinados a recepção da VORN.\n\n"
                                     "  - Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>.\n\n\n\n"
                                     "Você deve proceder a correção das informações, no sistema que gerou o arquivo, e \n"
                                     "submeter o novo arquivo ao Analisador.\n "));
    li->addWidget(Memo1, 1);
    // Shown only when the errors come with warnings (mode "2").
    paMsgAviso = TextoAssistente(PInco, "paMsgAviso",
                                 QStringLiteral("- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>."));
    li->addWidget(paMsgAviso);
    auto *bi = new QHBoxLayout;
    BtImporta = botao(PInco, "BtImporta", QStringLiteral("C&orrigir no GDVorn"));
    bbVisualErros = botao(PInco, "bbVisualErros", QStringLiteral("Relatório &Avisos"));
    bbImpErros = botao(PInco, "bbImpErros", QStringLiteral("Relatório &Erros"));
    bi->addWidget(BtImporta);
    bi->addStretch();
    bi->addWidget(bbVisualErros);
    bi->addWidget(bbImpErros);
    li->addLayout(bi);

    PDist = new QWidget(this);
    PDist->setObjectName(QStringLiteral("PDist"));
    auto *ld = new QVBoxLayout(PDist);
    ld->addWidget(TextoFixo(PDist, "Memo2",
                            QStringLiteral("Não foram encontrados erros nos estabelecimentos presentes no arquivo.\n"
                                           "Foram gerados apenas AVISOS.\n"
                                           "Os avisos são alertas para que o empregador fique atento as informações\n"
                                           " que extrapolam limites como valores muitos altos.\n"
                                           "As ocorrências que geram avisos estão descritas na Ajuda do sistema.\n\n"
                                           "Para visualizar e imprimir relatórios de avisos, clicar no botão<Relatório Avisos>.\n\n"
                                           "Para proceder uma nova gravação do arquivo analisado, em disquete, e \n"
                                           "gerar a Etiqueta, ou no drive C, selecione o drive e clique no botão <Gravar>.")),
                  1);
    // "Relatório Avisos" after the CREA, or after the drive when there is no CREA to give.
    QWidget *drive = nullptr;
    // The warnings panel's drive row; the report button is added to the returned row.
    QHBoxLayout *bd = painelDrive(PDist, "PDrive", cbDriveAvisos, Label4, edCreaAvisos, "cbDriveAvisos", "Label4",
                                  "edCreaAvisos", &drive);
    BtVisualizar = botao(drive, "BtVisualizar", QStringLiteral("Relatório &Avisos"));
    bd->addSpacing(12);
    bd->addWidget(BtVisualizar);
    bd->addStretch();
    ld->addWidget(drive);

    POk = new QWidget(this);
    POk->setObjectName(QStringLiteral("POk"));
    auto *lo = new QVBoxLayout(POk);
    Memo3 = TextoFixo(POk, "Memo3",
                      QStringLiteral("Os estabelecimentos presentes no arquivo estão corretos.\n\n"
                                     "Para proceder uma nova gravação do arquivo analisado, em disquete ou no drive C, \n"
                                     "selecione o drive e clique no botão <Gravar>."));
    Memo4 = TextoFixo(POk, "Memo4",
                      QStringLiteral("A estrutura do arquivo está correta.\n\n"
                                     "Para proceder a partição do arquivo, clique no botão <Gravar>."));
    lo->addWidget(Memo3, 1);
    lo->addWidget(Memo4, 1);
    // The correct-file row has no report button, so it ends at once.
    painelDrive(POk, "Panel1", cbDrive, Label3, edCrea, "cbDrive", "Label3", "edCrea", &Panel1)->addStretch();
    lo->addWidget(Panel1);

    // All start hidden; aoMostrar picks one on each entry.
    for (QWidget *p : {PInco, PDist, POk}) {
        p->hide();
        Corpo->addWidget(p, 1);
    }
    pbConsistencia = new QProgressBar(this);
    pbConsistencia->setObjectName(QStringLiteral("pbConsistencia"));
    // Its room is kept while hidden: the page does not move when the write shows it.
    QSizePolicy lugar = pbConsistencia->sizePolicy();
    lugar.setRetainSizeWhenHidden(true);
    pbConsistencia->setSizePolicy(lugar);
    pbConsistencia->hide();
    Corpo->addWidget(pbConsistencia);

    // Gravar is created enabled; aoMostrar disables it when the file has errors.
    BtConcluir = criaBotao("BtConcluir", QStringLiteral("&Gravar"), [this] { Gravar(); });
    BtCancelar = criaBotao("BtCancelar", QStringLiteral("&Cancelar"), [this] { aoCancelar(); });
    // "err" selects the error report and "war" the warnings. Each panel that can hold warnings has
    // its own button for that report.
    connect(bbImpErros, &QPushButton::clicked, this, Protegido([this] { VisualizaOcorrencias(bbImpErros, QStringLiteral("err"), TRvSystem::kImpossivelImprimir); }));
    connect(bbVisualErros, &QPushButton::clicked, this, Protegido([this] { VisualizaOcorrencias(bbVisualErros, QStringLiteral("war"), TRvSystem::kImpossivelImprimir); }));
    connect(BtVisualizar, &QPushButton::clicked, this, Protegido([this] { VisualizaOcorrencias(BtVisualizar, QStringLiteral("war"), TRvSystem::kImpossivelImprimir); }));
    connect(BtImporta, &QPushButton::clicked, this, Protegido([this] { Importa(); }));

    // Gravar looks up both combos' indexes in LetrasDrives, and the warnings combo's own letters
    // go to a throwaway list. The two combos are therefore expected to list the same drives in the
    // same order.
    CarregaDrives(LetrasDrives, cbDrive);
    QStringList letras;
    CarregaDrives(letras, cbDriveAvisos);
}

// Runs on entry and again after Importa, so everything is reset here from ModoResultado and
// ArquivoRetificador.
void TfmAnalis01::aoMostrar()
{
    const bool particao = Configuracao().ModoParticao;
    Assistente()->setWindowTitle(particao ? QStringLiteral("Assistente para Particionar um Arquivo VORN") + ano()
                                          : QStringLiteral("Assistente para Analisar um arquivo VORN"));
    const QString nota = notaCorrecao();
    QString texto = Memo1->toPlainText();
    // With this check, running aoMostrar again after Importa does not append the note a second
    // time.
    if (!texto.endsWith(nota))
        Memo1->setPlainText(texto + QLatin1Char('\n') + nota);
    // Every panel is disabled as well as hidden. Gravar tells the warnings panel from the correct
    // one by PDist->isEnabled(), so only the chosen panel may be left enabled.
    for (QWidget *p : {PInco, PDist, POk}) {
        p->hide();
        p->setEnabled(false);
    }
    BtConcluir->setEnabled(true);
    pbConsistencia->hide();
    Memo3->setVisible(!particao);
    Memo4->setVisible(particao);
    Panel1->setVisible(!particao);
    QLineEdit *crea = nullptr;
    QLabel *rotulo = nullptr;
    // "1" means errors, "2" errors with warnings, "0" warnings only, and any other value a correct
    // file.
    if (ModoResultado == QLatin1String("2") || ModoResultado == QLatin1String("1")) {
        const bool avisos = ModoResultado == QLatin1String("2");
        PInco->setEnabled(true);
        PInco->show();
        bbVisualErros->setEnabled(avisos);
        paMsgAviso->setVisible(avisos);
        BtConcluir->setEnabled(false);
        DescreveResultado(this, bbImpErros,
                          Memo1->toPlainText() + (avisos ? QLatin1Char('\n') + paMsgAviso->text() : QString()));
        bbImpErros->setFocus();
    } else if (ModoResultado == QLatin1String("0")) {
        PDist->setEnabled(true);
        PDist->show();
        crea = edCreaAvisos;
        rotulo = Label4;
        // No member holds the warnings text, so it is looked up by its object name.
        DescreveResultado(this, BtConcluir, PDist->findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->toPlainText());
        BtConcluir->setFocus();
    } else {
        POk->setEnabled(true);
        POk->show();
        crea = edCrea;
        rotulo = Label3;
        DescreveResultado(this, BtConcluir, (particao ? Memo4 : Memo3)->toPlainText());
        BtConcluir->setFocus();
    }
    // Set only for the warnings and correct panels; the error panel has no CREA row.
    if (crea) {
        crea->clear();
        Trava(crea, !ArquivoRetificador, CorTrava::FaceBotao);
        // Locked and hidden outside rectification, and taken out of the Tab order so focus cannot
        // land on it.
        crea->setFocusPolicy(ArquivoRetificador ? Qt::StrongFocus : Qt::NoFocus);
        crea->setVisible(ArquivoRetificador);
        rotulo->setVisible(ArquivoRetificador);
    }
}

void TfmAnalis01::aoCancelar()
{
    if (GravandoArquivo)
        CancelaGravacao();
    else
        Assistente()->fecha();
}

// The rules window and the import it may open run over a hidden wizard. aoMostrar then rebuilds
// the page from its state, whatever the user chose.
void TfmAnalis01::Importa()
{
    {
        // Page 01 stays out of sight while the rules window and the import pages run over it.
        OcultaEnquanto oculta(*Assistente());
        TfmAnalisRegras regras(this);
        ExecutaModal(regras);
    }
    aoMostrar();
}

// Partition mode always writes to drive C and with no CREA. Otherwise the drive and CREA come from
// the panel aoMostrar enabled.
void TfmAnalis01::Gravar()
{
    const bool particao = Configuracao().ModoParticao;
    QString letra = QStringLiteral("C");
    if (!particao) {
        const bool avisos = PDist->isEnabled();
        QComboBox *combo = avisos ? cbDriveAvisos : cbDrive;
        QLineEdit *crea = avisos ? edCreaAvisos : edCrea;
        // Index -1 when the combo is empty or nothing is selected.
        if (combo->currentIndex() < 0) {
            MostraMensagem(QStringLiteral("0600"));
            combo->setFocus();
            return;
        }
        // value() gives an empty letter when the index is past the end of LetrasDrives.
        letra = LetrasDrives.value(combo->currentIndex());
        // The CREA edit is shown for a rectification file only; any other file is written without one.
        if (ArquivoRetificador) {
            const QString codigo = CriticaCreaAnalise(crea->text());
            // Any code other than "0000" is a message code, shown as it is.
            if (codigo != QLatin1String("0000")) {
                MostraMensagem(codigo);
                crea->setFocus();
                return;
            }
        }
        // Cleared for a file that is not a rectification, so no CREA entered before goes into this
        // write.
        Configuracao().Crea = ArquivoRetificador ? crea->text() : QString();
    }
    // Gravar, the bar and the flag come back however the write ends, the engine refusing the protocol rows
    // included (the handler tells it and the program goes on), so that Gravar can be pressed again.
    Ocupacao gravando(GravandoArquivo);
    gravando.desabilita({BtConcluir}).mostra({pbConsistencia});
    // Zeroed after the bar is shown, so each try starts from empty.
    pbConsistencia->setValue(0);
    quint8 r = 0;
    {
        QtProgresso progresso(pbConsistencia);
        r = GravaDeclaracao(nullptr, letra, QString(), QString(), QString(), true, ArquivoRetificador, &progresso);
    }
    // Handed back before any message, so after a failed write Gravar is enabled and the bar hidden
    // for another try.
    gravando.devolve();
    // An interrupted write ends the wizard instead of offering the page again.
    if (r & ResultadoGravacao::Interrompida) {
        presenter().show(MessageKind::Information,
                         QStringLiteral("A gravação do arquivo \"VORN") + ano() + QStringLiteral("\" interrompida pelo usuário!"),
                         {MessageButton::Ok});
        Assistente()->fecha();
        return;
    }
    if (r & ResultadoGravacao::ErroGravacao) {
        // When the writer knows why (a destination that cannot be written, a full medium or data folder),
        // that is the advice; a new diskette is only the guess for a failure it could not name.
        const QString motivo = ParagrafoMotivo();
        presenter().show(MessageKind::Information,
                         QStringLiteral("Ocorreu um erro durante a gravação do arquivo \"VORN") + ano() + QStringLiteral("\".") +
                             (motivo.isEmpty() ? QStringLiteral("\rSubstitua o disquete e tente novamente.") : motivo),
                         {MessageButton::Ok});
        return;
    }
    // Only a write with neither the interruption nor the error bit reaches the success page.
    Avanca(m_sucesso);
}

// Holds two success texts in one place, the written file and the partitioned file; aoMostrar shows
// one. The service address goes in twice, the second time with a path after it.
TfmAnalis02::TfmAnalis02() : TPaginaGravacao("fmAnalis02", kAjudaAnalisador)
{
    const QString enderecos = QStringLiteral("   ") + kEnderecoServico + QStringLiteral(" e ") + kEnderecoServico +
                              QStringLiteral("/vornnet");
    meAnaliseOK = TextoFixo(this, "meAnaliseOK",
                            QStringLiteral("Arquivo gerado com SUCESSO !\n\nImportante!\n"
                                           "   1) O arquivo deve ser transmitido utilizando a função Transmitir Declaração\n"
                                           "   do menu principal. É necessário o download do aplicativo VornNet2009\n") +
                                enderecos +
                                QStringLiteral("\n\n   2) Providencie uma cópia de segurança do disquete gerado ou da base \n"
                                               "   de  dados  do  sistema  e  guarde-a  junto  com  o relatório e o recibo,\n"
                                               "   deixando-os disponíveis para a fiscalização.\n\n"
                                               "   3) As informações declaradas são de responsabilidade da empresa e tem \n"
                                               "   impactos  no recebimento de abono salarial de seus trabalhadores e nas \n"
                                               "   estatísticas do Governo Federal. "));
    meAnaliseOkPartic = TextoFixo(
        this, "meAnaliseOkPartic",
        QStringLiteral("Arquivo particionado com SUCESSO !\n\nImportante!\n"
                       "   1) Os arquivos particionados devem ser analisados utilizando a função \n"
                       "      \"Analisador\" do menu principal. \n\n"
                       "   2) Após ser validado pela função de análise, o arquivo deve ser transmitido \n"
                       "       utilizando a opção Transmitir Declaração do menu principal. É necessário\n"
                       "       o download do aplicativo VornNet2009  disponível nos endereços \n") +
            enderecos +
            QStringLiteral("\n\n   3) As informações declaradas são de responsabilidade da empresa e tem \n"
                           "       impactos  no recebimento de abono salarial de seus trabalhadores e nas \n"
                           "       estatísticas do Governo Federal. "));
    Corpo->addWidget(meAnaliseOK, 1);
    Corpo->addWidget(meAnaliseOkPartic, 1);
    lblEtiq = TextoAssistente(this, "lblEtiq",
                              QStringLiteral("Para visualizar e imprimir a Relação dos Estabelecimentos declarados, clicar no "));
    Label1 = TextoAssistente(this, "Label1", QStringLiteral("botão <Visualizar Resumo>."));
    Corpo->addWidget(lblEtiq);
    Corpo->addWidget(Label1);
    // Each summary action gets its own button, and the action disables the window's buttons while
    // its report runs.
    bbRelat = criaBotao("bbRelat", QStringLiteral("Visualizar &Resumo"), [this] { AcoesResumo::Resumo(bbRelat); });
    bbEtiq = criaBotao("bbEtiq", QStringLiteral("&Etiqueta"), [this] { AcoesResumo::Etiqueta(bbEtiq); });
    btSalvarRelat = criaBotao("btSalvarRelat", QStringLiteral("&Salvar Resumo"),
                              [this] { AcoesResumo::SalvaResumo(this, btSalvarRelat); });
    btnTransmite = criaBotao("btnTransmite", QStringLiteral("&Transmitir"), [this] { Transmite(); });
    bbFechar = criaBotao("bbFechar", QStringLiteral("&Fechar"), [this] { aoCancelar(); });
}

// Partition mode hides the summary, label, save and transmit controls, so only Close is left to
// take the focus.
void TfmAnalis02::aoMostrar()
{
    const bool particao = Configuracao().ModoParticao;
    Assistente()->setWindowTitle(particao ? QStringLiteral("Assistente para Particionar um Arquivo VORN") + ano()
                                          : QStringLiteral("Assistente para Analisar um arquivo VORN") + ano());
    meAnaliseOK->setVisible(!particao);
    meAnaliseOkPartic->setVisible(particao);
    for (QWidget *w : {static_cast<QWidget *>(bbEtiq), static_cast<QWidget *>(bbRelat),
                       static_cast<QWidget *>(btSalvarRelat), static_cast<QWidget *>(lblEtiq),
                       static_cast<QWidget *>(Label1), static_cast<QWidget *>(btnTransmite)})
        w->setVisible(!particao);
    (particao ? bbFechar : bbRelat)->setFocus();
    // Nothing is said for 0 or 1 files. With 3, the partition message reads "particionada em 3
    // arquivos".
    const int qtd = Configuracao().QtdArquivos;
    if (qtd <= 1)
        return;
    // Partition writes always go to drive C (see Gravar), hence the folder of that drive in the
    // message.
    if (particao)
        presenter().show(MessageKind::Warning,
                         QStringLiteral("A declaração foi particionada em ") + QString::number(qtd) +
                             QStringLiteral(" arquivos, que se encontram em ") +
                             QDir::toNativeSeparators(PastaDaUnidade(QStringLiteral("C"))) +
                             QStringLiteral(".\r\nUtilize a função \"Analisador\" do menu principal para verificar se os "
                                            "registros atendem as especificações constantes na Cartela da VORN"),
                         {MessageButton::Ok});
    else
        presenter().show(MessageKind::Warning,
                         QStringLiteral("Foram gerados ") + QString::number(qtd) +
                             QStringLiteral(" arquivos. Utilize a função \"Transmitir Declaração\" do menu principal."),
                         {MessageButton::Ok});
}

// Clears partition mode now; AbreAnalise's Encerra clears it again when the wizard ends.
void TfmAnalis02::aoCancelar()
{
    Configuracao().ModoParticao = false;
    Assistente()->fecha();
}

// Leaves partition mode, marks the transmission to follow, closes the wizard and, from the main
// window, brings up its transmission control.
void TfmAnalis02::Transmite()
{
    Configuracao().ModoParticao = false;
    Configuracao().TransmiteAposGravacao = 1;
    // Copied before fecha, because AbreAnalise clears the global once the wizard ends.
    const bool viaTransmissao = AnaliseViaTransmissao;
    Assistente()->fecha();
    // From the main window the transmission opens once the wizard has unwound; from the transmission
    // window that window is beneath and lists again.
    if (!viaTransmissao && fmGDVORN && fmGDVORN->edTrans) {
        fmGDVORN->edTrans->setVisible(true);
        fmGDVORN->edTrans->setFocus();
    }
}

// Explains what importing the file into the database will do. Confirma runs the import, and Cancel
// closes with nothing imported.
TfmAnalisRegras::TfmAnalisRegras(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAnalisRegras"));
    setWindowTitle(QStringLiteral("Acertando o arquivo através do GDVORN"));
    // The title bar's context help button is removed.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *l = new QVBoxLayout(this);
    l->addWidget(TPaginaGravacao::TextoFixo(
                     this, "Memo1",
                     QStringLiteral(
                         "Para acertar as informações que estão no arquivo o programa irá importar todos os estabelecimentos para a base\n"
                         "do sistema.\n\n"
                         "A importação de dados para a base do sistema segue algumas regras que você deve saber:\n"
                         "1 - Caso o estabelecimento identificado pela inscrição/prefixo já exista na base do sistema:\n"
                         "        1.1 - As informações referentes ao empregador serão mantidas as existentes na base\n"
                         "        1.2 - Os empregados que já existirem na base não serão importados\n"
                         "        1.3 - Os empregados que não existirem na base serão importados, complementando o estabelecimento existente.\n"
                         "2 - Caso o estabelecimento identificado pela inscrição/prefixo não exista na base do sistema:\n"
                         "        2.1 - Todas as informações referentes ao empregador e seus empregados serão importados.\n"
                         "                Maiores detalhes sobre o processo de importação poderá ser conseguido no arquivo Ajuda.\n"
                         "3 - Para correção das informações utilize a opção - Declaração  - Abrir ...\n"
                         "4 - Avaliar as informações corrigidas através da opção - Declaração -  Verificar Inconsistências Da Declaração.\n"
                         "5 - Gravar a declaração novamente.\n\n"
                         "     Importante !\n"
                         "     O usuário deverá identificar na opção Gravar declaração todos os estabelecimentos que devem integrar o arquivo \n"
                         "de entrega.")),
                 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    BtFechar = botao(this, "BtFechar", QStringLiteral("C&onfirma"));
    BtCancelar = botao(this, "BtCancelar", QStringLiteral("&Cancelar"));
    // Enter presses the button that has the focus (the text takes none).
    BtFechar->setAutoDefault(true);
    BtCancelar->setAutoDefault(true);
    b->addWidget(BtFechar);
    b->addWidget(BtCancelar);
    l->addLayout(b);
    connect(BtFechar, &QPushButton::clicked, this, Protegido([this] { Confirma(); }));
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 470);
    BtFechar->setFocus();
}

// The import frame lives on the stack, so it and its pages are gone before accept closes the rules
// window and Importa goes on.
void TfmAnalisRegras::Confirma()
{
    // The import's choice and last pages in a frame of their own, every line ticked, the base year's file.
    {
        TfmAssistente importacao(QStringLiteral("Assistente para Importação de Estabelecimentos"), this);
        importacao.setObjectName(QStringLiteral("fmImportacao"));
        auto *p03 = new TfmImport03;
        auto *p02 = new TfmImport02(p03);
        p02->SelecionaTodos = true;
        p02->LeCabecalho = false;
        p02->LayoutAnterior = false;
        p02->AnoImportacao = Configuracao().AnoBase;
        p03->AnoImportacao = Configuracao().AnoBase;
        importacao.adiciona(p02);
        importacao.adiciona(p03);
        importacao.inicia();
        // The rules window is hidden while the import runs over it.
        OcultaJanela(*this);
        ExecutaModal(importacao);
    }
    accept();
}

} // namespace gdvorn
