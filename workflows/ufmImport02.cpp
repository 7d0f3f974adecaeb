// The import wizard's page 02: the loaded file's establishments to choose, and the copy.

#include "workflows/ufmImportacao.h"

#include "app/QtNomesAcessiveis.h"
#include "app/base/Presenter.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "app/ugListas.h"
#include "app/ugMensagens.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace gdvorn {

// PMarca holds the status, the list and the select-all options. PImporta holds the progress bar
// and starts hidden. Concluir swaps them while the copy runs.
TfmImport02::TfmImport02(TfmImport03 *fim) : TPaginaImportacao("fmImport02"), m_fim(fim)
{
    PMarca = new QWidget(this);
    PMarca->setObjectName(QStringLiteral("PMarca"));
    auto *m = new QVBoxLayout(PMarca);
    m->setContentsMargins(0, 0, 0, 0);
    StatusArquivoP = new QLabel(PMarca);
    StatusArquivoP->setObjectName(QStringLiteral("StatusArquivoP"));
    StatusArquivoP->setFrameShape(QFrame::Panel);
    StatusArquivoP->setFrameShadow(QFrame::Sunken);
    m->addWidget(StatusArquivoP);
    QPlainTextEdit *memo = Memo("Memo1", {QStringLiteral("Selecione as empresas que você deseja importar e "),
                                          QStringLiteral("clique no botão <Concluir>:")});
    memo->setParent(PMarca);
    // The instruction memo is capped at three line heights, so the list gets the room.
    memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 3);
    m->addWidget(memo);
    LEmpresas = ListaVinculosMarcada(PMarca, "LEmpresas");
    NomeiaCampo(LEmpresas, memo->toPlainText()); // what the memo above asks of the list
    m->addWidget(LEmpresas, 1);
    auto *opcoes = new QGroupBox(QStringLiteral("Opções"), PMarca);
    opcoes->setObjectName(QStringLiteral("GroupBox1"));
    auto *o = new QHBoxLayout(opcoes);
    SelecAllRButton = new QRadioButton(QStringLiteral("Selecionar Todos"), opcoes);
    SelecAllRButton->setObjectName(QStringLiteral("SelecAllRButton"));
    LimparAllRButton = new QRadioButton(QStringLiteral("Limpar Todos"), opcoes);
    LimparAllRButton->setObjectName(QStringLiteral("LimparAllRButton"));
    o->addWidget(SelecAllRButton);
    o->addWidget(LimparAllRButton);
    o->addStretch();
    m->addWidget(opcoes);
    Corpo->addWidget(PMarca, 1);

    PImporta = new QWidget(this);
    PImporta->setObjectName(QStringLiteral("PImporta"));
    auto *i = new QVBoxLayout(PImporta);
    i->addStretch();
    i->addWidget(new QLabel(QStringLiteral("Importando Declaração Vorn"), PImporta));
    Gauge = new QProgressBar(PImporta);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    i->addWidget(Gauge);
    i->addStretch();
    PImporta->setVisible(false);
    Corpo->addWidget(PImporta, 1);
    // This replaces the null-bar placeholder from the member initialiser with a runner that drives
    // Gauge.
    m_execucao = ExecucaoComBarra(Gauge);

    BtConcluir = criaBotao("BtConcluir", QStringLiteral("C&oncluir"), [this] { Concluir(); });
    BtCancelar = criaBotao("BtCancelar", QStringLiteral("&Cancelar"), [this] { aoCancelar(); });

    connect(SelecAllRButton, &QRadioButton::clicked, this, Protegido([this] { SelecionaTodasAsLinhas(); }));
    connect(LimparAllRButton, &QRadioButton::clicked, this, Protegido([this] { LEmpresas->marcaTodos(false); }));
    // Every tick change made while signals are not blocked goes through LinhaAlterada.
    connect(LEmpresas, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { Protege([this, item] { LinhaAlterada(item); }); });
}

// Both panels stay hidden while the list is rebuilt. With LeCabecalho false, a default header is
// used instead of reading one. For the base year the status names either a rectification or that
// year; any other import year is shown as the year before the base year.
void TfmImport02::aoMostrar()
{
    PImporta->setVisible(false);
    PMarca->setVisible(false);
    BtConcluir->setEnabled(true);
    LEmpresas->clear();
    DesmarcaOpcoes();

    const CabecalhoImportado cabecalho = LeCabecalho ? LeCabecalhoImportado() : CabecalhoImportado{};
    m_parametros.AnoImportacao = AnoImportacao;
    m_parametros.LayoutAnterior = LayoutAnterior;
    const int anoBase = Configuracao().AnoBase;
    if (AnoImportacao == anoBase)
        StatusArquivoP->setText(cabecalho.Retificacao ? QStringLiteral("Informações referentes à declaração de retificação")
                                                      : QStringLiteral("Informações referentes ao ano ") + QString::number(anoBase));
    else
        StatusArquivoP->setText(QStringLiteral("Informações referentes ao ano ") + QString::number(anoBase - 1));

    {
        // Blocking signals stops each new checkable line from reaching LinhaAlterada while the
        // list is filled.
        const QSignalBlocker bloqueio(LEmpresas);
        for (const EstabelecimentoImportavel &e : EstabelecimentosImportaveis(m_parametros)) {
            auto *item = new QListWidgetItem(e.Linha, LEmpresas);
            item->setCheckState(Qt::Unchecked);
            // The key is stored as three strings, which Concluir reads back in the same order.
            item->setData(Qt::UserRole, QStringList{e.Chave.AnBase, e.Chave.Inscricao, e.Chave.Prefixo});
        }
    }
    PMarca->setVisible(true);
    BtConcluir->setFocus();
    if (SelecionaTodos) {
        SelecAllRButton->setChecked(true);
        SelecionaTodasAsLinhas();
    }
}

void TfmImport02::aoCancelar()
{
    // While the copy runs, Cancel asks it to stop; otherwise it closes the wizard.
    if (m_execucao.emCurso())
        m_execucao.cancela();
    else
        Assistente()->fecha();
}

// An exclusive radio button cannot be unchecked directly, so exclusivity is switched off for the
// uncheck and then restored.
void TfmImport02::DesmarcaOpcoes()
{
    for (QRadioButton *r : {SelecAllRButton, LimparAllRButton}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TfmImport02::LinhaAlterada(QListWidgetItem *item)
{
    // Changes made by SelecionaTodasAsLinhas are skipped here, because its Ocupacao sets
    // m_marcandoTodos.
    if (m_marcandoTodos)
        return;
    // Any change by the user clears both options. Only a tick on a line whose prefix fails
    // PrefixoDaLinhaValido is refused.
    DesmarcaOpcoes();
    if (item->checkState() != Qt::Checked || PrefixoDaLinhaValido(item->text()))
        return;
    presenter().show(MessageKind::Error, QStringLiteral("Este estabelecimento não poderá ser importado. Verifique Prefixo."),
                     {MessageButton::Ok});
    // The untick is made under a blocker, so it does not come back into this method.
    const QSignalBlocker bloqueio(LEmpresas);
    item->setCheckState(Qt::Unchecked);
}

void TfmImport02::SelecionaTodasAsLinhas()
{
    Ocupacao marcando(m_marcandoTodos);
    for (int i = 0; i < LEmpresas->count(); ++i) {
        QListWidgetItem *item = LEmpresas->item(i);
        if (!PrefixoDaLinhaValido(item->text())) {
            presenter().show(MessageKind::Error, QStringLiteral("Prefixo Inválido. Estabelecimento não poderá ser importado."),
                             {MessageButton::Ok});
            item->setCheckState(Qt::Unchecked);
            LEmpresas->setCurrentRow(i);
            return;
        }
        item->setCheckState(Qt::Checked);
    }
}

void TfmImport02::Concluir()
{
    QList<ChaveEstabelecimento> escolhidos;
    for (int i = 0; i < LEmpresas->count(); ++i) {
        const QListWidgetItem *item = LEmpresas->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QStringList chave = item->data(Qt::UserRole).toStringList();
        // value() yields an empty string for a missing position, so a short key list gives empty
        // fields instead of failing.
        escolhidos << ChaveEstabelecimento{chave.value(0), chave.value(1), chave.value(2)};
    }
    // With no line ticked, message 1301 is shown and nothing else changes.
    if (escolhidos.isEmpty()) {
        MostraMensagem(QStringLiteral("1301"));
        return;
    }
    // The choice comes back however the copy ends: stopped by the user, or refused by the engine (a full
    // disk, told by the handler while the program goes on). Either way the copy is rolled back whole, the
    // ticks are as they were and Concluir can be pressed again.
    Ocupacao ocupacao;
    ocupacao.oculta({PMarca}).desabilita({BtConcluir}).mostra({PImporta});
    Gauge->setValue(0);
    repaint();
    // The copy receives the total number of lines in the list, not the number chosen.
    const int linhas = LEmpresas->count();
    const std::optional<int> r = m_execucao.executa([&](Progresso &progresso) -> std::optional<int> {
        return int(ImportaEstabelecimentos(escolhidos, m_parametros, linhas, progresso));
    });
    // Only a Concluida result moves on to page 03. Any other outcome, including an empty optional,
    // restores the list for another try.
    if (r == int(ResultadoImportacao::Concluida)) {
        m_fim->AnoImportacao = AnoImportacao;
        Assistente()->mostra(m_fim);
        return;
    }
    ocupacao.devolve();
    BtConcluir->setFocus();
}

} // namespace gdvorn
