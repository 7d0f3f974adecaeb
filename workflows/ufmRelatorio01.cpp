// The print wizard's selection page: the establishments, the links of one of them ("Parcial") and the
// preview of the declaration report over the ticked keys.

#include "workflows/ufmRelatorio.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtOcupacao.h"
#include "app/base/Presenter.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmListas.h"
#include "app/ugConfiguracao.h"
#include "app/ugExcecao.h"
#include "entry/ufmAssistentesVinculos.h"
#include "workflows/ugConsulta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace gdvorn {

namespace {

// The same value the other pages of the print wizard pass to their base.
constexpr int kAjudaImpressao = 895;

QRadioButton *Opcao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new QRadioButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

void Preenche(TListaMarcada *lista, const QList<ItemRelatorio> &itens)
{
    // Painting is suspended while the list is rebuilt and resumed afterwards.
    lista->setUpdatesEnabled(false);
    lista->clear();
    for (const ItemRelatorio &i : itens) {
        auto *item = new QListWidgetItem(i.Texto, lista);
        item->setCheckState(Qt::Unchecked);
        // The key is stored as given, and Marcados and clbEmpresasClick read it back with
        // toStringList.
        item->setData(Qt::UserRole, i.Chave);
    }
    // The list sizes its lines itself, from the longest (a size given to a line would keep it from wrapping).
    lista->setUpdatesEnabled(true);
}

// Returns the keys of the checked lines in list order. It is empty when nothing is checked.
QList<QStringList> Marcados(const TListaMarcada *lista)
{
    QList<QStringList> r;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            r << lista->item(i)->data(Qt::UserRole).toStringList();
    return r;
}

// A box of the program's own title, as the system shows a plain message.
void Mensagem(const QString &texto)
{
    // The box has a single OK button, which is also the default.
    presenter().show(MessageKind::Information, texto, {MessageButton::Ok}, QStringLiteral("GDVORN"), MessageButton::Ok);
}

} // namespace

TfmRelatorio01::TfmRelatorio01() : TPaginaGravacao("fmRelatorio01", kAjudaImpressao)
{
    defineIcones(IconesBorda::Fechar);
    auto *rotuloEmpresas = new QLabel(QStringLiteral("Selecione as empresas que você deseja imprimir"), this);
    clbEmpresas = ListaVinculosMarcada(this, "clbEmpresas");
    // Qt names a list by its accessible name only, not by the caption whose buddy it is.
    Rotula(rotuloEmpresas, clbEmpresas);
    auto *rotuloEmpregados = new QLabel(QStringLiteral("Selecione os empregados/servidores"), this);
    clbEmpregados = ListaVinculosMarcada(this, "clbEmpregados");
    Rotula(rotuloEmpregados, clbEmpregados);
    Corpo->addWidget(rotuloEmpresas);
    // The two lists share the spare height in a 2 to 3 ratio, in favour of the employee list.
    Corpo->addWidget(clbEmpresas, 2);
    Corpo->addWidget(rotuloEmpregados);
    Corpo->addWidget(clbEmpregados, 3);

    rbImprimTotal = Opcao(this, "rbImprimTotal", QStringLiteral("Total"));
    rbImprimParcial = Opcao(this, "rbImprimParcial", QStringLiteral("Parcial"));
    auto *gbImpressao = new QGroupBox(QStringLiteral("Impressão"), this);
    gbImpressao->setObjectName(QStringLiteral("gbImpressao"));
    auto *li = new QHBoxLayout(gbImpressao);
    // Each group's buttons are siblings only of each other, so the Impressão choice and the
    // Seleção choice are exclusive independently.
    rbImprimTotal->setParent(gbImpressao);
    rbImprimParcial->setParent(gbImpressao);
    li->addWidget(rbImprimTotal);
    li->addWidget(rbImprimParcial);
    rbSelecaoLimpar = Opcao(this, "rbSelecaoLimpar", QStringLiteral("Limpar"));
    rbSelecaoTodos = Opcao(this, "rbSelecaoTodos", QStringLiteral("Marcar todos empregados/servidores"));
    auto *gbSelecao = Moldura(QStringLiteral("Seleção  "), this);
    gbSelecao->setObjectName(QStringLiteral("gbSelecao"));
    auto *ls = new QHBoxLayout(gbSelecao);
    rbSelecaoLimpar->setParent(gbSelecao);
    rbSelecaoTodos->setParent(gbSelecao);
    ls->addWidget(rbSelecaoLimpar);
    ls->addWidget(rbSelecaoTodos);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(gbImpressao);
    grupos->addWidget(gbSelecao, 1);
    Corpo->addLayout(grupos);
    rbImprimTotal->setChecked(true);

    // This page builds its own buttons: preview, back and cancel, with no Next.
    bbVisualizar = criaBotao("bbVisualizar", QStringLiteral("Visualizar &Relatório"), [this] { bbVisualizarClick(); });
    bbVoltar = criaBotao("bbVoltar", QStringLiteral("< &Voltar"), [this] { Avanca(Anterior); });
    bbCancelar = criaBotao("bbCancelar", QStringLiteral("&Cancelar"), [this] { aoCancelar(); });

    // Mouse clicks reach the same handler as the Enter and Space keys caught in eventFilter.
    connect(clbEmpresas, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { Protege([this, item] { clbEmpresasClick(item); }); });
    clbEmpresas->installEventFilter(this);
    // Switching to Total empties the employee list. In that mode the report covers every link of
    // the checked establishments.
    connect(rbImprimTotal, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            clbEmpregados->clear();
    });
    connect(rbImprimParcial, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Protege([this] { rbImprimParcialClick(); });
    });
    connect(rbSelecaoTodos, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            clbEmpregados->marcaTodos(true);
    });
    connect(rbSelecaoLimpar, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            clbEmpregados->marcaTodos(false);
    });
}

// The establishments are refilled on every showing from the table and year copied in by the
// earlier pages, so all ticks from a previous visit are dropped.
void TfmRelatorio01::aoMostrar()
{
    Assistente()->setWindowTitle(QStringLiteral("Assistente para Imprimir Declaração"));
    clbEmpregados->clear();
    Preenche(clbEmpresas, EstabelecimentosRelatorio(TabelaEmpresa, AnoRelatorio));
    bbVisualizar->setFocus();
}

// Resets the same configuration fields as the cancel actions of the other pages.
void TfmRelatorio01::aoCancelar()
{
    Configuracao().IdTransmissao = QStringLiteral(" ");
    Configuracao().ProtocoloPeloAssistente = 0;
    Assistente()->fecha();
}

bool TfmRelatorio01::eventFilter(QObject *objeto, QEvent *event)
{
    // Enter and Space toggle the current establishment as a click does, and run the click's rule.
    if (objeto == clbEmpresas && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
            if (QListWidgetItem *item = clbEmpresas->currentItem()) {
                clbEmpresas->alterna(item);
                Protege([this, item] { clbEmpresasClick(item); });
            }
            // The key is consumed even with no current line, so the list's own key handling never
            // toggles the line a second time.
            return true;
        }
    }
    return TPaginaGravacao::eventFilter(objeto, event);
}

void TfmRelatorio01::clbEmpresasClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // The clicked key is remembered in either mode. Everything below applies only to Parcial.
    EstabelecimentoClicado = item->data(Qt::UserRole).toStringList();
    if (!rbImprimParcial->isChecked())
        return;
    // Checking one establishment unchecks all the others, so Parcial keeps at most one checked.
    // The clicked establishment's employees are loaded even when it was just unchecked.
    if (item->checkState() == Qt::Checked)
        for (int i = 0; i < clbEmpresas->count(); ++i)
            if (clbEmpresas->item(i) != item)
                clbEmpresas->item(i)->setCheckState(Qt::Unchecked);
    CarregaEmpregados(EstabelecimentoClicado);
}

void TfmRelatorio01::CarregaEmpregados(const QStringList &estabelecimento)
{
    bool demais = false;
    // Ordem sorts the employees. The callee sets demais when the count passes MaximoEmpregados,
    // and the list is filled and only a warning is shown.
    Preenche(clbEmpregados, EmpregadosRelatorio(TabelaVinculo, estabelecimento, Ordem, MaximoEmpregados, demais));
    if (demais)
        presenter().show(MessageKind::Warning,
                         QStringLiteral("Pode ocorrer problemas na visualização dos dados na tela,\n"
                                        "devido a quantidade de empregados cadastrados."),
                         {MessageButton::Ok});
}

void TfmRelatorio01::rbImprimParcialClick()
{
    const int marcados = clbEmpresas->marcados();
    // Example: with two establishments checked, Parcial is refused and the choice returns to
    // Total, whose handler empties the employee list.
    if (marcados >= 2) {
        Mensagem(QStringLiteral("Não pode imprimir mais de um estabelecimento parcial por vez."));
        rbImprimTotal->setChecked(true);
        return;
    }
    // With exactly one checked, that line becomes current, so the code below loads its employees.
    // With none checked, the current line, if any, is loaded and checked.
    if (marcados == 1)
        for (int i = 0; i < clbEmpresas->count(); ++i)
            if (clbEmpresas->item(i)->checkState() == Qt::Checked)
                clbEmpresas->setCurrentRow(i);
    if (QListWidgetItem *atual = clbEmpresas->currentItem()) {
        clbEmpresasClick(atual);
        atual->setCheckState(Qt::Checked);
    }
    clbEmpregados->setFocus();
    clbEmpregados->marcaTodos(false);
}

void TfmRelatorio01::bbVisualizarClick()
{
    const QList<QStringList> estabelecimentos = Marcados(clbEmpresas);
    if (estabelecimentos.isEmpty()) {
        Mensagem(QStringLiteral("É necessário selecionar uma empresa antes de imprimir"));
        return;
    }
    const bool parcial = rbImprimParcial->isChecked();
    // In Total mode the link list stays empty, and the query gets every link of the chosen
    // establishments.
    const QList<QStringList> vinculos = parcial ? Marcados(clbEmpregados) : QList<QStringList>();
    if (parcial && vinculos.isEmpty()) {
        Mensagem(QStringLiteral("É necessário selecionar um empregado antes de imprimir"));
        return;
    }
    Ocupacao ocupacao;
    // The preview button is handed to ocupacao, which lives until the report is closed at the end
    // of this method.
    ocupacao.desabilita({bbVisualizar});
    TdmRaveRelatorios &m = *dmRaveRelatorios;
    // The query uses the table names from Prepara, the year and title from the type page, and
    // Ordem from the order page.
    MontaConsultaRelatorio(m.qrConsulta, TabelaResponsavel, TabelaEmpresa, TabelaVinculo, AnoRelatorio, Ordem,
                           estabelecimentos, vinculos, parcial, m.Conexao());
    m.RvSystem1.VerificaImpressora();
    m.RvSystem1.Destino = DestinoRelatorio::Visualizacao;
    const TConfiguracao &c = Configuracao();
    m.RvProject2.SetParam(QStringLiteral("Versao"), c.Versao);
    m.RvProject2.SetParam(QStringLiteral("AnoBase"), QString::number(c.AnoBase));
    m.RvProject2.SetParam(QStringLiteral("Classificacao"), OrdemRelatorio);
    m.RvProject2.SetParam(QStringLiteral("TipoRelatorio"), TituloRelatorio);
    // Receives IdTransmissao, which is a single space after any cancel path of the wizard.
    m.RvProject2.SetParam(QStringLiteral("CoCrea"), c.IdTransmissao);
    // ImprimeCompleto, set on the type page, picks between the complete and the summary report.
    m.RvProject2.ExecuteReport(ImprimeCompleto ? QStringLiteral("RelatorioCompleto") : QStringLiteral("RelatorioResumido"));
    m.RvProject2.Close();
}

} // namespace gdvorn
