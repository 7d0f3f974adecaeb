// The recording wizard's page 04: the files written, their summary and labels, the summary as a PDF file
// and the hand-over to the transmission window. The summary, label and PDF are AcoesResumo's.

#include "workflows/ufmGravaDecl.h"

#include "app/QtNomesAcessiveis.h"
#include "app/base/Presenter.h"
#include "app/udmDadosResp.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "workflows/QtAcoesResumo.h"
#include "workflows/ugGravaDecl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// The base year as text, read from the configuration on every call, so the page text names the
// transmission program of the configured year.
QString anoBase() { return QString::number(Configuracao().AnoBase); }

} // namespace

// Builds the recording wizard's last page with the number 894 handed to TPaginaGravacao, where the
// import pages hand their help-topic constant. The Summary, Label and Save Summary buttons pass
// their own button to AcoesResumo. Transmit and Close both end the wizard.
TfmGravaDecl04::TfmGravaDecl04() : TPaginaGravacao("fmGravaDecl04", 894)
{
    meDecl04 = new QPlainTextEdit(this);
    meDecl04->setObjectName(QStringLiteral("meDecl04"));
    meDecl04->setReadOnly(true);
    // NoFocus keeps Tab out of the read-only result text, so focus moves only between the buttons.
    meDecl04->setFocusPolicy(Qt::NoFocus);
    meDecl04->setPlainText(
        QStringLiteral("Arquivo gerado com SUCESSO !\n\n"
                       "Importante!\n\n"
                       "1) O arquivo deve ser transmitido pela função \"Transmitir Declaração\" do menu principal, que "
                       "precisa do programa de transmissão VornNet") +
        anoBase() + QStringLiteral(", disponível no endereço ") + kEnderecoServico +
        QStringLiteral(".\n\n"
                       "2) Mantenha uma cópia de segurança da base de dados do sistema em outra pasta ou em disquete, "
                       "junto com o relatório e o recibo de entrega, à disposição da fiscalização.\n\n"
                       "3) As informações declaradas são de responsabilidade do empregador: delas dependem o abono "
                       "salarial dos seus trabalhadores e as estatísticas do governo."));
    Memo1 = new QLabel(QStringLiteral("Para visualizar e imprimir a Relação dos Estabelecimentos declarados, "
                                      "clicar no botão <Visualizar Resumo>. "),
                       this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setWordWrap(true);
    // Stretch 1 gives the result text all the spare height, while the hint below keeps its natural
    // size.
    Corpo->addWidget(meDecl04, 1);
    Corpo->addWidget(Memo1);
    bbRelat = criaBotao("bbRelat", QStringLiteral("Visualizar &Resumo"), [this] { AcoesResumo::Resumo(bbRelat); });
    bbEtiq = criaBotao("bbEtiq", QStringLiteral("&Etiqueta"), [this] { AcoesResumo::Etiqueta(bbEtiq); });
    btSalvarRelat = criaBotao("btSalvarRelat", QStringLiteral("&Salvar Resumo"),
                              [this] { AcoesResumo::SalvaResumo(this, btSalvarRelat); });
    Button1 = criaBotao("Button1", QStringLiteral("&Transmitir"), [this] { Transmite(); });
    bbFechar = criaBotao("bbFechar", QStringLiteral("&Fechar"), [this] { Encerra(); });
}

// Runs each time the page is shown. It sets the wizard's title from the responsible's data, hands
// the result text to DescreveResultado with the summary button, and puts focus on that button.
void TfmGravaDecl04::aoMostrar()
{
    Assistente()->setWindowTitle(dmDadosResp->TituloAssistente);
    DescreveResultado(this, bbRelat, meDecl04->toPlainText());
    bbRelat->setFocus();
    const int qtd = Configuracao().QtdArquivos;
    // The warning appears only when the configuration counts more than one file, for example
    // three. A single file gets no message.
    if (qtd > 1)
        presenter().show(MessageKind::Warning,
                         QStringLiteral("Foram gerados ") + QString::number(qtd) +
                             QStringLiteral(" arquivos. Utilize a função \"Transmitir Declaração\" do menu principal."),
                         {MessageButton::Ok});
}

// Close: the page has no Cancel.
void TfmGravaDecl04::aoCancelar() { Encerra(); }

// Marks in the configuration that transmission follows the recording, closes the three declaration
// tables and ends the wizard. Only then does it show and focus the main window's transmission
// field. That last step is skipped when the main window or the field does not exist.
void TfmGravaDecl04::Transmite()
{
    Configuracao().TransmiteAposGravacao = 1;
    dmDadosResp->te8Resp.Close();
    dmDadosResp->te8Emp.Close();
    dmDadosResp->te8Vinc.Close();
    Encerra();
    if (fmGDVORN && fmGDVORN->edTrans) {
        fmGDVORN->edTrans->setVisible(true);
        fmGDVORN->edTrans->setFocus();
    }
}

} // namespace gdvorn
