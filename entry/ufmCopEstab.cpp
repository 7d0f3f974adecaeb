/*
 * Builds the four-page wizard that moves the ticked links of one establishment to a new
 * inscription and prefix. CriaCopEstab chains the pages through their Anterior and Seguinte
 * pointers. It also gives pages 02 and 03 a reference to page 00's Origem, which page 01's
 * callback fills when an establishment is chosen; that shared key is the only source the later
 * pages read. Page 02 reloads the source's links each time it is shown and lets the wizard move on
 * only when no two ticked links would collide. Page 03 checks the destination box by box as the
 * clerk leaves each one, checks it again as a whole on Concluir, and runs the transfer there.
 */
#include "entry/ufmCopEstab.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtPortaoSaida.h"
#include "app/base/Abort.h"
#include "app/base/Presenter.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/ufmNovaDecl.h"
#include "rules/ugRegrasInscricao.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace gdvorn {

namespace {

const QString kLegenda = QStringLiteral("Assistente - Transferir empregados para outra inscrição");
// The bare-digit mask the inscription box uses while it is typed in and whenever the page forgets
// its destination; the CNPJ and CEI masks are set only after SaiInscricao accepts one of those
// types.
const QString kMascaraDigitos = QStringLiteral("99999999999999;0;_");
const QString kMascaraCnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
const QString kMascaraCei = QStringLiteral("99\\-999\\-99\\.999\\-9\\/9;0;_");

} // namespace

// Shows the transfer rules as plain text, with a default Fechar button that accepts the dialog;
// page 00 opens it modally, parented to the page.
TfmCopEstabRegras::TfmCopEstabRegras(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCopEstabRegras"));
    setWindowTitle(QStringLiteral("Regras de transferência"));
    auto *l = new QVBoxLayout(this);
    meRegras = MemoDicas(
        this, "meRegras",
        {QStringLiteral("Quanto ao empregador de destino:"),
         QStringLiteral("1) Estabelecimento de destino não existe na base:"),
         QStringLiteral("Será gerado automaticamente um estabelecimento com a inscrição e prefixo informado. "),
         QStringLiteral("As informações referentes ao cadastramento (Nome/ Firma/ Razão Social, Logradouro,....) "),
         QStringLiteral("NÃO serão copiadas do estabelecimento de origem. Todos os empregados serão "),
         QStringLiteral("transferidos para o novo estabelecimento (inscrição/prefixo)."),
         QStringLiteral("2) Estabelecimento de destino existe na base:"), QStringLiteral("Não será efetuada a cópia. ")});
    l->addWidget(meRegras, 1);
    BtFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setDefault(true);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtFechar);
    l->addLayout(b);
    resize(620, 300);
}

// The lambda handed to TPaginaIntroducaoVinculos opens the rules dialog modally over this page;
// the dialog is a local, so it is gone once the call returns.
TfmCopEstab00::TfmCopEstab00()
    : TPaginaIntroducaoVinculos("fmCopEstab00",
                                {QStringLiteral("Este   assistente  permite  que  você  transfira  TODOS os "),
                                 QStringLiteral("empregados   de  um   estabelecimento   (inscrição/prefixo)"),
                                 QStringLiteral("para outro estabelecimento (inscrição/prefixo)."),
                                 QStringLiteral("O  estabelecimento de  origem  permanece  na base, ficando "),
                                 QStringLiteral("a critério do usuário a sua exclusão. Todos  os empregados "),
                                 QStringLiteral("serão transferidos para o estabelecimento de destino. "),
                                 QStringLiteral("A transferência de informações possui regras bem definidas "),
                                 QStringLiteral("que você deve conhecer.")},
                                QStringLiteral("<&Voltar"), QStringLiteral("&Avançar>"), [this] {
                                    TfmCopEstabRegras regras(this);
                                    ExecutaModal(regras);
                                })
{
}

// m_origem is page 00's Origem, filled by page 01 before this page is shown; the page keeps the
// reference, not a copy, so it always reads the latest choice.
TfmCopEstab02::TfmCopEstab02(ChaveEstabelecimento &origem) : TPaginaAssistente("fmCopEstab02"), m_origem(origem)
{
    // Above the list, as tall as its lines: the list takes the rest of the page.
    auto *instrucoes = RotuloAssistente(
        this, QStringLiteral("Selecione os empregados que serão transferidos e clique no \nbotão Avançar."));
    instrucoes->setObjectName(QStringLiteral("lbInstrucoes"));
    Corpo->addWidget(instrucoes);
    clVinculos = ListaVinculosMarcada(this, "clVinculos");
    NomeiaCampo(clVinculos, instrucoes->text()); // what the text above asks of the list
    Corpo->addWidget(clVinculos, 1);
    auto *selecao = Moldura(QStringLiteral("Seleção  "), this);
    auto *ls = new QHBoxLayout(selecao);
    rbSelecaoTodos = new QRadioButton(QStringLiteral("Todos empregados"), selecao);
    rbSelecaoTodos->setObjectName(QStringLiteral("rbSelecaoTodos"));
    rbSelecaoLimpar = new QRadioButton(QStringLiteral("Limpar"), selecao);
    rbSelecaoLimpar->setObjectName(QStringLiteral("rbSelecaoLimpar"));
    ls->addWidget(rbSelecaoTodos);
    ls->addWidget(rbSelecaoLimpar);
    // The two radio buttons act as commands: a click ticks or unticks every line at once, and
    // aoMostrar unchecks both again.
    connect(rbSelecaoTodos, &QRadioButton::clicked, this, [this] { clVinculos->marcaTodos(true); });
    connect(rbSelecaoLimpar, &QRadioButton::clicked, this, [this] { clVinculos->marcaTodos(false); });
    Corpo->addWidget(selecao);
    btVoltar = criaBotao("btVoltar", QStringLiteral("< &Voltar"), [this] { Assistente()->mostra(Anterior); });
    btAvancar = criaBotao("btAvancar", QStringLiteral("&Avançar >"), [this] {
        // SemColisao judges the list that PassaMarcados has just written into page 03's Marcados;
        // the page moves on only when both return true.
        if (PassaMarcados(clVinculos, Seguinte->Marcados) && SemColisao(Seguinte->Marcados))
            Assistente()->mostra(Seguinte);
    });
    btCancelar = criaBotao("btCancelar", QStringLiteral("&Cancelar"), [this] { Assistente()->fecha(); });
}

// Runs on every showing, so going back to page 01 and choosing another establishment reloads the
// list from the new Origem.
void TfmCopEstab02::aoMostrar()
{
    CarregaVinculosChave(clVinculos, m_origem, QStringLiteral("0"));
    // A checked auto-exclusive radio button ignores setChecked(false), so exclusivity is dropped
    // for the call and then restored; both buttons end unchecked.
    for (QRadioButton *rb : {rbSelecaoTodos, rbSelecaoLimpar}) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    // Enter on this page means Avançar.
    btAvancar->setDefault(true);
    clVinculos->setFocus();
}

bool TfmCopEstab02::SemColisao(const QList<ChaveVinculo> &marcados)
{
    // The result holds the indexes, within marcados, of two links that would become one at the
    // destination; with none the selection passes without a message.
    const std::optional<std::pair<int, int>> colisao = ColisaoNaTransferencia(marcados);
    if (!colisao)
        return true;
    // The ticked lines, in the order of `marcados`; the two lines may read the same, so each is told with
    // what tells them apart.
    QList<QListWidgetItem *> itens;
    // itens.value(i) gives null past the end of this list, and descreve then falls back to the
    // link's PIS field.
    for (int i = 0; i < clVinculos->count(); ++i)
        if (clVinculos->item(i)->checkState() == Qt::Checked)
            itens << clVinculos->item(i);
    // Names a link by its list text (or PIS), its linked CEI and its inscription type. Type '1' is
    // told as CNPJ, '3' as CEI, and any other code is shown as stored. Each field is found by its
    // position in CamposChaveVinculo.
    const auto descreve = [&](int i) {
        const auto campo = [&](const char *nome) {
            return marcados.at(i).value(int(CamposChaveVinculo().indexOf(QLatin1String(nome))));
        };
        const QString tipo = campo("InInscrEstabelecimento");
        return QStringLiteral("%1 (CEI vinculado %2, inscrição %3)")
            .arg(itens.value(i) ? itens.value(i)->text().trimmed() : campo("CoPisPasepEmpregado"), campo("CoCgcVinculado"),
                 tipo == QLatin1String("1") ? QStringLiteral("CNPJ") : tipo == QLatin1String("3") ? QStringLiteral("CEI") : tipo);
    };
    presenter().show(MessageKind::Warning,
                     QStringLiteral("Os empregados abaixo ficariam iguais no estabelecimento de destino, pois "
                                    "diferem apenas no CEI vinculado ou no tipo de inscrição, que a transferência "
                                    "substitui:\n\n%1\n%2\n\nDesmarque um deles para continuar.")
                         .arg(descreve(colisao->first), descreve(colisao->second)),
                     {MessageButton::Ok});
    // The second link of the pair becomes the current line, so the clerk lands on one of the two
    // to untick.
    clVinculos->setCurrentItem(itens.value(colisao->second));
    clVinculos->setFocus();
    return false;
}

TfmCopEstab03::TfmCopEstab03(ChaveEstabelecimento &origem) : TPaginaConclusaoVinculos("fmCopEstab03"), m_origem(origem)
{
    Corpo->addWidget(RotuloAssistente(this, QStringLiteral("Informe o estabelecimento de destino (inscrição/prefixo), isto é, "
                                                 "o correto estabelecimento destes empregados.")));
    auto *grupo = Moldura(QStringLiteral("Identificação do estabelecimento destino "), this);
    auto *f = new QFormLayout(grupo);
    mdCGCCEI = new MaskEdit(grupo, kMascaraDigitos);
    mdCGCCEI->setObjectName(QStringLiteral("mdCGCCEI"));
    edTipoCGCCEI = CaixaSoLeitura(grupo, "edTipoCGCCEI");
    edPrefixo = new QLineEdit(grupo);
    edPrefixo->setObjectName(QStringLiteral("edPrefixo"));
    // The prefix takes at most two characters.
    edPrefixo->setMaxLength(2);
    auto *linha = new QHBoxLayout;
    linha->addWidget(mdCGCCEI, 1);
    linha->addWidget(edTipoCGCCEI);
    f->addRow(QStringLiteral("Inscrição CNPJ/CEI"), linha);
    f->addRow(QStringLiteral("Prefixo"), edPrefixo);
    RotulaLinhas(f);
    NomeiaCampo(edTipoCGCCEI, QStringLiteral("Tipo da Inscrição"));
    DescreveCodigo(mdCGCCEI, edTipoCGCCEI);
    Corpo->addWidget(grupo);
    pbTransferencia = montaConclusao(QStringLiteral("Total de empregados para transferencia:"), "pbTransferencia",
                                     QStringLiteral("<&Voltar"));
    // Entering the box shows the accepted inscription as bare digits again, or keeps what was
    // typed when none is accepted. It is skipped while a check or the transfer runs, so focus
    // moves made by the checks do not reset the box.
    Portao().aoEntrar(mdCGCCEI, [this] {
        if (m_criticando || m_execucao.emCurso())
            return;
        // While it has the focus the box takes the 14 digits without a mask.
        const QString digitos = TiraMascara(mdCGCCEI->text());
        mdCGCCEI->setMascara(kMascaraDigitos);
        mdCGCCEI->setText(InscricaoDestino.isEmpty() ? digitos : InscricaoDestino);
    });
    // The exit checks are skipped while one is already running, while the transfer runs, and when
    // the focus goes to Voltar or Cancelar, so those buttons work even with an invalid
    // destination.
    auto checa = [this] {
        const QWidget *agora = QApplication::focusWidget();
        return !m_criticando && !m_execucao.emCurso() && agora != btVoltar && agora != btCancelar;
    };
    // Turns a Sai* member into an exit action. The Ocupacao guard on m_criticando, which checa and
    // the entering handler test, covers the check and any dialog it opens; a false result ends in
    // Abort().
    auto critica = [this](bool (TfmCopEstab03::*sai)()) {
        return [this, sai] {
            const Ocupacao criticando(m_criticando);
            if (!(this->*sai)())
                Abort();
        };
    };
    Portao().aoSair(mdCGCCEI, critica(&TfmCopEstab03::SaiInscricao), checa);
    Portao().aoSair(edPrefixo, critica(&TfmCopEstab03::SaiPrefixo), checa);
}

// Drops the accepted destination and empties the boxes; it runs on each showing and after every
// Concluir, so a later run starts from nothing.
void TfmCopEstab03::esquece()
{
    InscricaoDestino.clear();
    TipoDestino.clear();
    mdCGCCEI->setMascara(kMascaraDigitos);
    mdCGCCEI->clear();
    edTipoCGCCEI->clear();
    edPrefixo->clear();
}

void TfmCopEstab03::aoMostrar()
{
    esquece();
    mostraConclusao();
    // The focus is set under the guard, so the entering handler sees m_criticando and leaves the
    // just-cleared box alone.
    const Ocupacao criticando(m_criticando);
    mdCGCCEI->setFocus();
}

bool TfmCopEstab03::SaiInscricao()
{
    QString inscricao = TiraMascara(mdCGCCEI->text()).trimmed();
    // Twelve digits get two leading zeros: '123456789012' becomes '00123456789012', the fourteen
    // characters the checks and the digit mask take.
    if (inscricao.size() == 12)
        inscricao.prepend(QStringLiteral("00"));
    // Class '0050' opens the type chooser; a cancelled chooser, or any answer other than 'CEI',
    // gives '0051' and so the CNPJ branch.
    QString classe = CriticaInscricao(inscricao);
    if (classe == QLatin1String("0050")) {
        TfmTipoInscricao escolha(this);
        const QString tipo = ExecutaModal(escolha) == QDialog::Accepted ? escolha.BotaoEscolhido() : QString();
        classe = tipo == QLatin1String("CEI") ? QStringLiteral("0052") : QStringLiteral("0051");
    }
    // The previous destination is dropped before judging, so a failed check leaves
    // InscricaoDestino empty and Concluir will check the box again.
    InscricaoDestino.clear();
    TipoDestino.clear();
    edTipoCGCCEI->clear();
    if (classe == QLatin1String("0051")) {
        InscricaoDestino = inscricao;
        TipoDestino = QStringLiteral("1");
        edTipoCGCCEI->setText(QStringLiteral("CNPJ"));
        mdCGCCEI->setMascara(kMascaraCnpj);
        // A CNPJ is shown whole under the CNPJ mask.
        mdCGCCEI->mostraArmazenado(inscricao);
    } else if (classe == QLatin1String("0052")) {
        InscricaoDestino = inscricao;
        TipoDestino = QStringLiteral("3");
        edTipoCGCCEI->setText(QStringLiteral("CEI"));
        mdCGCCEI->setMascara(kMascaraCei);
        // A CEI is stored with all fourteen characters but shown by its last twelve:
        // '00123456789012' shows '123456789012'.
        mdCGCCEI->mostraArmazenado(inscricao.right(12));
    } else {
        // Any other class is itself a message code; it is shown, and the focus goes back to the
        // box.
        MostraMensagem(classe);
        mdCGCCEI->setFocus();
        return false;
    }
    edPrefixo->setFocus();
    return true;
}

bool TfmCopEstab03::SaiPrefixo()
{
    // An empty prefix is accepted as '00' without CriticaPrefixo; any other prefix must come back
    // '0000'.
    const QString prefixo = edPrefixo->text().trimmed();
    if (prefixo.isEmpty()) {
        edPrefixo->setText(QStringLiteral("00"));
        return true;
    }
    const QString codigo = CriticaPrefixo(prefixo);
    if (codigo != QLatin1String("0000")) {
        MostraMensagem(codigo);
        edPrefixo->setFocus();
        return false;
    }
    return true;
}

void TfmCopEstab03::Concluir()
{
    // Returns at once when a transfer is already running, for example on a second click.
    if (m_execucao.emCurso())
        return;
    // Held for the whole method, so focus moves made by the checks do not start the exit handlers
    // again.
    const Ocupacao criticando(m_criticando);
    // The destination is checked again as a whole (inscription and its type, then the prefix), whatever
    // box the focus came from; the first failure stops.
    if (InscricaoDestino.isEmpty() || CriticaInscricaoPorTipo(InscricaoDestino, TipoDestino) != QLatin1String("0000")) {
        if (!SaiInscricao())
            return;
    }
    if (!SaiPrefixo())
        return;
    // The key takes the wizard's base year and the trimmed prefix, which SaiPrefixo has set to
    // '00' when it was left empty.
    const ChaveEstabelecimento destino{AnoBaseAssistente(), InscricaoDestino, edPrefixo->text().trimmed()};
    // Any value for AnBase means the destination establishment is already in the base. The rules
    // dialog says no copy is made then, so the method shows message 1308 and returns the focus to
    // the inscription.
    if (CampoEstabelecimento(destino, QStringLiteral("AnBase"))) {
        MostraMensagem(QStringLiteral("1308"));
        mdCGCCEI->setFocus();
        return;
    }
    const DestinoTransferencia d{destino, TipoDestino};
    // executa is given the transfer with its progress object, plus the Voltar and Concluir
    // buttons. An empty result shows no success message, but Marcados and the page are reset and
    // the wizard is closed either way.
    const std::optional<int> movidos = m_execucao.executa(
        [this, &d](Progresso &p) { return TransfereVinculos(m_origem, d, Marcados, p); }, {btVoltar, btConcluir});
    Marcados.clear();
    esquece();
    if (movidos)
        MostraMensagem(QStringLiteral("1309"));
    Assistente()->fecha();
}

std::unique_ptr<TfmAssistente> CriaCopEstab(QWidget *parent)
{
    auto assistente = std::make_unique<TfmAssistente>(kLegenda, parent);
    assistente->setObjectName(QStringLiteral("fmCopEstab"));
    auto *p00 = new TfmCopEstab00;
    RegrasEscolha regras;
    regras.aceitaCpf = true;
    regras.avisaAntes = true;
    // The source's linked CEI must be zeros or a valid CEI.
    regras.extra = [](const ChaveEstabelecimento &e) {
        // A missing field gives an empty string to CriticaCeiVinculado. Any result other than
        // '0000' shows message 1311 and refuses the chosen source.
        const QString cei = CampoEstabelecimento(e, QStringLiteral("CoCgcVinculado")).value_or(QString());
        if (CriticaCeiVinculado(cei) == QLatin1String("0000"))
            return true;
        MostraMensagem(QStringLiteral("1311"));
        return false;
    };
    auto *p01 = new TPaginaEscolhaEstab(
        "fmCopEstab01", "cbEstabelecimento",
        {QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que possui os empregados que deseja "
                        "transferir."),
         {}, QStringLiteral("<&Voltar"), QStringLiteral("&Avançar>")},
        std::move(regras), [&origem = p00->Origem](const ChaveEstabelecimento &estab, const QString &, const QString &) {
            origem = estab;
        });
    auto *p02 = new TfmCopEstab02(p00->Origem);
    auto *p03 = new TfmCopEstab03(p00->Origem);
    // Voltar and Avançar follow these pointers; page 03 reaches page 02 through paginaAnterior.
    p00->Seguinte = p01;
    p01->Anterior = p00;
    p01->Seguinte = p02;
    p02->Anterior = p01;
    p02->Seguinte = p03;
    p03->Anterior = p02;
    // The pages are added in the order they are shown.
    for (TPaginaAssistente *p : std::initializer_list<TPaginaAssistente *>{p00, p01, p02, p03})
        assistente->adiciona(p);
    return assistente;
}

} // namespace gdvorn
