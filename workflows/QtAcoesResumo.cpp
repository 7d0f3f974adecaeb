#include "workflows/QtAcoesResumo.h"

#include "app/QtOcupacao.h"
#include "app/base/DialogoArquivo.h"
#include "app/base/Presenter.h"
#include "app/base/Progresso.h"
#include "app/udmRaveRelatorios.h"
#include "app/ugConfiguracao.h"
#include "workflows/ugGravaDecl.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace gdvorn::AcoesResumo {

namespace {

QString anoBase() { return QString::number(Configuracao().AnoBase); }

// A report run of these actions under way: another one asked meanwhile (a timer's click, a window of the
// run letting events run) is not started inside it.
bool g_emRelatorio = false;

// Disables every button of the window for the length of a report run; the clicks and keys made meanwhile
// are dropped before they come back: on the button pressed they would run the report again, on another
// button of the window they would run that one's action inside this one.
void ocupaJanela(Ocupacao &ocupacao, QPushButton *botao)
{
    ocupacao.marca(g_emRelatorio).desabilitaJanela(botao).aoDevolver([] { DescartaEntradaPendente(); });
}

// A report of the base year in the preview; the label also takes the edited version.
void visualiza(QPushButton *botao, const QString &relatorio, bool comVersao)
{
    if (g_emRelatorio)
        return;
    dmRaveRelatorios->RvSystem1.VerificaImpressora(TRvSystem::kErroImpossivelImprimir);
    Ocupacao ocupacao;
    ocupaJanela(ocupacao, botao);
    dmRaveRelatorios->RvSystem1.Destino = DestinoRelatorio::Visualizacao;
    TRvProject &projeto = dmRaveRelatorios->RvProtocolo;
    projeto.SetParam(QStringLiteral("AnoBase"), anoBase());
    if (comVersao)
        projeto.SetParam(QStringLiteral("VersaoEditada"), VersaoEditada(Configuracao().Versao));
    projeto.ExecuteReport(relatorio);
}

} // namespace

void Resumo(QPushButton *botao) { visualiza(botao, QStringLiteral("rptProtocolo"), false); }

void Etiqueta(QPushButton *botao) { visualiza(botao, QStringLiteral("rptEtiqueta"), true); }

void SalvaResumo(QWidget *pai, QPushButton *botao)
{
    if (g_emRelatorio)
        return;
    PedidoArquivo pedido;
    pedido.tipo = PedidoArquivo::Salvar;
    pedido.filtro = QStringLiteral("Arquivos Adobe PDF|*.pdf");
    pedido.extensaoPadrao = QStringLiteral("pdf");
    pedido.pastaInicial = Raiz();
    pedido.nomeInicial = QDir(Raiz()).filePath(QStringLiteral("Resumo_") + Configuracao().NomeArquivoGerado);
    // The overwrite question is ours, naming the file chosen.
    pedido.confirmaSobrescrita = false;
    const QString arquivo = dialogoArquivo().escolhe(pai, pedido);
    if (arquivo.isEmpty())
        return;
    if (QFileInfo::exists(arquivo)) {
        if (presenter().show(MessageKind::Confirmation, PerguntaSobrescreveResumo(arquivo),
                             {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes)
            return;
    }
    Ocupacao ocupacao;
    ocupaJanela(ocupacao, botao);
    TRvSystem &sistema = dmRaveRelatorios->RvSystem1;
    sistema.Destino = DestinoRelatorio::Arquivo;
    sistema.ArquivoSaida = arquivo;
    struct Restaura {
        TRvSystem &s;
        ~Restaura()
        {
            s.Destino = DestinoRelatorio::Visualizacao;
            s.ArquivoSaida.clear();
        }
    } restaura{sistema};
    TRvProject &projeto = dmRaveRelatorios->RvProtocolo;
    projeto.SetParam(QStringLiteral("AnoBase"), anoBase());
    // A file not written was told as such, and an earlier one of that name is as it was.
    if (projeto.ExecuteReport(QStringLiteral("rptProtocolo")))
        presenter().show(MessageKind::Information, QStringLiteral("Documento salvo com sucesso."), {MessageButton::Ok});
}

} // namespace gdvorn::AcoesResumo
