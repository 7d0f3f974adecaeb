/*
 * Builds a five-page wizard that deletes several employees/servants of one establishment at once.
 * CriaExclMult creates the pages, chains them through Anterior/Seguinte and adds them to the
 * TfmAssistente in that order. Every page after the introduction shares the EstadoExclMult held by
 * the introduction page, and the establishment-choice page fills it when a row is chosen. Page 02
 * shows that establishment and loads page 03's list, ordered by PIS or by name. Page 03 hands the
 * checked rows to page 04's Marcados, and page 04 deletes them with a progress bar, reports the
 * count and closes the wizard.
 */
#include "entry/ufmExclMult.h"

#include "app/QtNomesAcessiveis.h"
#include "app/base/Presenter.h"
#include "app/ugMensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace gdvorn {

namespace {

const QString kLegenda = QStringLiteral("Assistente para Exclusão de Múltiplos Empregados/Servidores");
// Object names of the three establishment boxes, index for index with the captions in kLegendas;
// pages 02 and 04 both build their group from this pair.
const char *const kCaixas[3] = {"edInscricao", "edPrefixo", "edNomeEstabelecimento"};
const QStringList kLegendas{QStringLiteral("Inscrição CNPJ/CEI"), QStringLiteral("Prefixo"),
                            QStringLiteral("Nome/Firma/Razão Social do Estabelecimento")};

// Called on each showing rather than once, so the boxes follow an establishment chosen again after
// going back to the choice page.
void mostraEstab(const EstadoExclMult &e, QLineEdit *inscricao, QLineEdit *prefixo, QLineEdit *nome)
{
    inscricao->setText(e.InscricaoListada);
    prefixo->setText(e.Prefixo);
    nome->setText(e.Nome);
}

} // namespace

TfmExclMult00::TfmExclMult00()
    : TPaginaIntroducaoVinculos("fmExclMult00",
                                {QStringLiteral("Este assistente permite que você exclua mais de um "),
                                 QStringLiteral("empregado/servidor  de  um  estabelecimento"),
                                 QStringLiteral("(inscrição/prefixo). "),
                                 QStringLiteral("Você deve ter certeza que deseja excluir os "),
                                 QStringLiteral("empregados/servidores."),
                                 QStringLiteral("Se você tem certeza que deseja  excluir vários "),
                                 QStringLiteral("empregados/servidores,  clique em <Avançar>.")},
                                QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >"))
{
}

TfmExclMult02::TfmExclMult02(EstadoExclMult &estado) : TPaginaAssistente("fmExclMult02"), m_estado(estado)
{
    // The group hands its three boxes back through the out parameters, which aoMostrar fills
    // later.
    Corpo->addWidget(GrupoEstabelecimento(this, kCaixas, kLegendas, edInscricao, edPrefixo, edNomeEstabelecimento));
    auto *rgOrdem = new QGroupBox(QStringLiteral("Ordenar Empregados/Servidores por"), this);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    auto *l = new QVBoxLayout(rgOrdem);
    rbPis = new QRadioButton(QStringLiteral("Código Pis/Pasep"), rgOrdem);
    rbPis->setObjectName(QStringLiteral("rbPis"));
    rbNome = new QRadioButton(QStringLiteral("Nome Empregado/Servidor"), rgOrdem);
    rbNome->setObjectName(QStringLiteral("rbNome"));
    // Checked only here: the order chosen survives going back and forth, since aoMostrar does not
    // reset it.
    rbPis->setChecked(true);
    l->addWidget(rbPis);
    l->addWidget(rbNome);
    Corpo->addWidget(rgOrdem);
    Corpo->addStretch();
    btVoltar = criaBotao("btVoltar", QStringLiteral("< &Voltar"), [this] { Assistente()->mostra(Anterior); });
    btAvancar = criaBotao("btAvancar", QStringLiteral("&Avançar >"), [this] {
        // The order key is "0" for PIS and "1" for name. The list on page 03 is reloaded on every
        // Avançar, so a change of establishment or order shows there.
        CarregaVinculosChave(Seguinte->clVinculos, m_estado.Estab,
                             rbPis->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
        Assistente()->mostra(Seguinte);
    });
    btCancelar = criaBotao("btCancelar", QStringLiteral("&Cancelar"), [this] { Assistente()->fecha(); });
}

void TfmExclMult02::aoMostrar()
{
    mostraEstab(m_estado, edInscricao, edPrefixo, edNomeEstabelecimento);
    btAvancar->setDefault(true);
    (rbPis->isChecked() ? rbPis : rbNome)->setFocus();
}

TfmExclMult03::TfmExclMult03(EstadoExclMult &estado) : TPaginaAssistente("fmExclMult03"), m_estado(estado)
{
    // Above the list, as tall as its lines: the list takes the rest of the page.
    auto *instrucoes = RotuloAssistente(
        this, QStringLiteral("Selecione os empregados/servidores que deseja \nexcluir e clique no botão Avançar."));
    instrucoes->setObjectName(QStringLiteral("lbInstrucoes"));
    Corpo->addWidget(instrucoes);
    clVinculos = ListaVinculosMarcada(this, "clVinculos");
    NomeiaCampo(clVinculos, instrucoes->text()); // what the text above asks of the list
    // Stretch factor 1: the list takes all the height the label above leaves.
    Corpo->addWidget(clVinculos, 1);
    btVoltar = criaBotao("btVoltar", QStringLiteral("< &Voltar"), [this] { Assistente()->mostra(Anterior); });
    btAvancar = criaBotao("btAvancar", QStringLiteral("&Avançar >"), [this] {
        // PassaMarcados returns whether to go on; when it returns false the page stays where it
        // is.
        if (PassaMarcados(clVinculos, Seguinte->Marcados))
            Assistente()->mostra(Seguinte);
    });
    btCancelar = criaBotao("btCancelar", QStringLiteral("&Cancelar"), [this] { Assistente()->fecha(); });
}

void TfmExclMult03::aoMostrar() { clVinculos->setFocus(); }

TfmExclMult04::TfmExclMult04(EstadoExclMult &estado)
    : TPaginaConclusaoVinculos("fmExclMult04"), m_estado(estado)
{
    Corpo->addWidget(GrupoEstabelecimento(this, kCaixas, kLegendas, edInscricao, edPrefixo, edNomeEstabelecimento));
    pbExclusao = montaConclusao(QStringLiteral("Total de empregados/servidores para exclusão:"), "pbExclusao",
                                QStringLiteral("< &Voltar"));
}

void TfmExclMult04::aoMostrar()
{
    mostraEstab(m_estado, edInscricao, edPrefixo, edNomeEstabelecimento);
    mostraConclusao();
    btConcluir->setFocus();
}

void TfmExclMult04::Concluir()
{
    // A second Concluir while a deletion is still running does nothing.
    if (m_execucao.emCurso())
        return;
    // btVoltar and btConcluir are disabled while the deletion runs. The success message appears
    // only when the result holds a count.
    const std::optional<int> excluidos = m_execucao.executa(
        [this](Progresso &p) { return ExcluiVinculosMarcados(m_estado.Estab, Marcados, p); }, {btVoltar, btConcluir});
    // The marks are dropped whether or not a count came back, and the wizard closes in both cases.
    Marcados.clear();
    if (excluidos)
        presenter().show(MessageKind::Information,
                         QString::number(*excluidos) + QStringLiteral(" Empregado(s) excluído(s) com sucesso."),
                         {MessageButton::Ok});
    Assistente()->fecha();
}

std::unique_ptr<TfmAssistente> CriaExclMult(QWidget *parent)
{
    auto assistente = std::make_unique<TfmAssistente>(kLegenda, parent);
    assistente->setObjectName(QStringLiteral("fmExclMult"));
    auto *p00 = new TfmExclMult00;
    auto *p01 = new TPaginaEscolhaEstab(
        "fmExclMult01", "cbEstabelecimentos",
        {{},
         {QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que possui "),
          QStringLiteral("os empregados/servidores a serem excluídos. "),
          QStringLiteral("Caso os empregados/servidores estiverem em prefixos "),
          QStringLiteral("diferentes você deverá repetir o procedimento para "), QStringLiteral("cada identificação.")},
         QStringLiteral("< &Voltar"), QStringLiteral("&Avançar >")},
        {}, [&estado = p00->Estado](const ChaveEstabelecimento &estab, const QString &, const QString &linha) {
            // The reference captured is the introduction page's Estado, the same object pages
            // 02–04 were given. For example, choosing a row fills Estab, the listed inscription,
            // the prefix and the listed name together.
            estado = {estab, InscricaoListada(linha), estab.Prefixo, NomeListado(linha)};
        });
    auto *p02 = new TfmExclMult02(p00->Estado);
    auto *p03 = new TfmExclMult03(p00->Estado);
    auto *p04 = new TfmExclMult04(p00->Estado);
    // The chain is two-way; each Voltar/Avançar lambda above follows Anterior or Seguinte.
    p00->Seguinte = p01;
    p01->Anterior = p00;
    p01->Seguinte = p02;
    p02->Anterior = p01;
    p02->Seguinte = p03;
    p03->Anterior = p02;
    p03->Seguinte = p04;
    p04->Anterior = p03;
    // The pages are added in flow order, intro first.
    for (TPaginaAssistente *p : {static_cast<TPaginaAssistente *>(p00), static_cast<TPaginaAssistente *>(p01),
                                 static_cast<TPaginaAssistente *>(p02), static_cast<TPaginaAssistente *>(p03),
                                 static_cast<TPaginaAssistente *>(p04)})
        assistente->adiciona(p);
    return assistente;
}

} // namespace gdvorn
