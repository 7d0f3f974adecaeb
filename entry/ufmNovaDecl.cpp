/*
 * A dialog that enters a new establishment row into ta8Empresa. On each show made by the program,
 * FormShow clears the boxes, appends a row with the base year, "Com Empregados" and activity "1",
 * and loads it into the widgets bound through m_binder. Each box's exit handler runs its check
 * (critica*), which reports a message code through falha together with the widget to refocus. Ok
 * repeats every check, refuses a key already stored, fills the new-row defaults, posts the row and
 * hands the key to AbreEstabelecimento. When the prefix exit finds a stored establishment with the
 * same inscription and type, DuplicidadeEstab copies, checks, stores and hands it over instead.
 * TfmTipoInscricao is a separate chooser that leaves "CNPJ" or "CEI" in the global
 * TipoInscricaoEscolhido.
 */
#include "entry/ufmNovaDecl.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/base/Abort.h"
#include "app/base/EngineError.h"
#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/ufmGDVORN.h"
#include "app/ufmLimpaEdits.h"
#include "app/ugConfiguracao.h"
#include "app/ugCriticas.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/ufmSemEmpregados.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasAtividade.h"
#include "rules/ugRegrasEndereco.h"
#include "rules/ugRegrasInscricao.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace gdvorn {

// Written only by TfmTipoInscricao's buttons; it is not reset between showings of that dialog.
QString TipoInscricaoEscolhido;

namespace {

// Plain digits with no separators, used while the inscription is typed; the CNPJ and CEI masks
// below are applied once criticaInscricao has classified the number.
const QString kMascaraDigitos = QStringLiteral("99999999999999;0;_");
const QString kMascaraCNPJ = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
const QString kMascaraCEI = QStringLiteral("99999\\.99999\\-99;0;_");
const QString kMascaraCeiVinculado = QStringLiteral("99\\.999\\.999\\.999\\-9;0;_");

// Every read and write of the row goes through the shared table of dmEntradaDados, so the row is
// the data module's, not the dialog's.
Table &linha() { return dmEntradaDados->ta8Empresa; }
Field campo(const char *nome) { return linha().FieldByName(QLatin1String(nome)); }

// The values a new row is stored with (the dialog's own fields aside).
const QList<QPair<const char *, const char *>> &padroes()
{
    // Used two ways: GravaNovoEstab overwrites every one of these fields, while gravaCurto fills
    // only those the copy left blank.
    static const QList<QPair<const char *, const char *>> lista{
        {"NuEnderecoEstabelecimento", "000000"}, {"CoCepEstabelecimento", "00000000"},
        {"CoMunicipio", "0000000"},              {"CoNaturezaJuridica", "0000"},
        {"NuProprietEstabelecimento", "00"},     {"MeDataBase", "00"},
        {"NuVinculosEstabelecimento", "000000"}, {"NuEstrangeirosEstabelec", "00000"},
        {"InEncerramentoAtividade", "2"},        {"InOpcaoAberta", "0"},
        {"VaGlobalSindical", "000000000"},       {"VaGlobalAssociativa", "000000000"},
        {"VaGlobalAssistencial", "000000000"},   {"VaGlobalConfederativa", "000000000"}};
    return lista;
}

// Fields emptied by the store of a new row.
const char *const kVazios[] = {
    "EdEstabelecimento",     "TxComplemEstabelecimento", "NoBairroEstabelecimento", "NoMunicEstabelecimento",
    "SgUf",                  "CoCnae2",                  "NuDDD",                   "NuTelefone",
    "DaEncerramentoAtividade", "InPorte",                "InParticipaPAT",          "NuVinculoPatMaior5",
    "NuVinculoPatMenor5",    "PoServicoProprio",         "PoAdmCozinha",            "PoRefeicaoConvenio",
    "PoRefeicaoTransportadora", "PoCestaAlimento",       "PoAlimentacaoConvenio",   "CoCNPJSindical",
    "CoCNPJAssociativa",     "CoCNPJAssistencial",       "CoCNPJConfederativa"};

// Fields copied from a stored establishment of the same inscription, in the order they are copied.
const char *const kCopiados[] = {
    "InVornNegEstabelecimento", "CoCgcVinculado",        "NoRazaoEstabelecimento",  "TxUsoEstabelecimento",
    "EdEstabelecimento",        "NuEnderecoEstabelecimento", "TxComplemEstabelecimento", "NoBairroEstabelecimento",
    "CoCepEstabelecimento",     "CoMunicipio",           "NoMunicEstabelecimento",  "SgUf",
    "TxEmailEstabelecimento",   "CoCnae2",               "CoNaturezaJuridica",      "NuProprietEstabelecimento",
    "MeDataBase",               "NuDDD",                 "NuTelefone",              "InOptanteSimples",
    "InEncerramentoAtividade",  "DaEncerramentoAtividade", "InPorte",               "InParticipaPAT",
    "NuVinculoPatMaior5",       "NuVinculoPatMenor5",    "PoServicoProprio",        "PoAdmCozinha",
    "PoRefeicaoConvenio",       "PoRefeicaoTransportadora", "PoCestaAlimento",      "PoAlimentacaoConvenio",
    "InCentralizada",           "InSindicalizada",       "CoCNPJSindical",          "CoCNPJAssociativa",
    "CoCNPJAssistencial",       "CoCNPJConfederativa"};

// The first entry into the declaration-type group after an establishment of the same inscription was
// found (EstabelecimentoExistente) only clears that finding. The focus still lands on the group's selected
// button, as the keyboard reaches any group: a focus left on the group box itself shows nowhere and the
// arrow keys would not choose.
class PrimeiraEntradaTipo : public QObject {
public:
    // Parented to the group, so the filter lives exactly as long as it. It is installed on the
    // group and on each button because the focus can arrive at either.
    explicit PrimeiraEntradaTipo(RadioGroup *grupo) : QObject(grupo)
    {
        grupo->installEventFilter(this);
        for (QRadioButton *b : grupo->botoes())
            b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The flag clears on every focus-in; after the first one it is already false. Returning
        // false lets the event reach its target unchanged.
        if (event->type() == QEvent::FocusIn)
            Configuracao().EstabelecimentoExistente = false;
        return false;
    }
};

} // namespace

// m_binder maps the widgets below onto fields of the same table that linha() returns.
TfmNovaDecl::TfmNovaDecl(QWidget *parent) : EntryForm(parent), m_binder(&dmEntradaDados->ta8Empresa)
{
    setObjectName(QStringLiteral("fmNovaDecl"));
    setWindowTitle(QStringLiteral("GDVorn - Nova Declaração"));

    auto *externo = new QGroupBox(QStringLiteral("Informações Iniciais do Estabelecimento"), this);
    auto *grade = new QGridLayout(externo);
    lbAnoBase = new QLabel(externo);
    lbAnoBase->setObjectName(QStringLiteral("lbAnoBase"));
    grade->addWidget(lbAnoBase, 0, 0, 1, 4);

    auto *grupoInscricao = Moldura(QStringLiteral("Inscrição"), externo);
    auto *gi = new QGridLayout(grupoInscricao);
    dbrTipoInscr = new RadioGroup(QStringLiteral("Tipo"), grupoInscricao);
    dbrTipoInscr->setObjectName(QStringLiteral("dbrTipoInscr"));
    // Stored values: "1" for CNPJ, "3" for CEI; criticaInscricao picks the CNPJ mask only on "1".
    dbrTipoInscr->adiciona(QStringLiteral("rbTipoCNPJ"), QStringLiteral("CNPJ"), QStringLiteral("1"));
    dbrTipoInscr->adiciona(QStringLiteral("rbTipoCEI"), QStringLiteral("CEI"), QStringLiteral("3"));
    deInscricao = new MaskEdit(grupoInscricao);
    deInscricao->setObjectName(QStringLiteral("deInscricao"));
    dePrefixo = new QLineEdit(grupoInscricao);
    dePrefixo->setObjectName(QStringLiteral("dePrefixo"));
    MaiusculasAoDigitar(dePrefixo);
    deCeiVinc = new MaskEdit(grupoInscricao);
    deCeiVinc->setObjectName(QStringLiteral("deCeiVinc"));
    lbCeiVinc = new QLabel(QStringLiteral("CEI Vinculado"), grupoInscricao);
    gi->addWidget(dbrTipoInscr, 0, 0, 2, 1);
    Rotula(lbCeiVinc, deCeiVinc);
    // Room for a whole CNPJ, whichever mask the inscription has as it is typed.
    deInscricao->setMinimumWidth(LarguraParaTexto(deInscricao, QStringLiteral("00.000.000/0000-00")));
    gi->addWidget(RotuloDe(QStringLiteral("Número"), deInscricao, grupoInscricao), 0, 1);
    gi->addWidget(deInscricao, 1, 1);
    gi->addWidget(RotuloDe(QStringLiteral("Prefixo"), dePrefixo, grupoInscricao), 0, 2);
    gi->addWidget(dePrefixo, 1, 2);
    gi->addWidget(lbCeiVinc, 0, 3);
    gi->addWidget(deCeiVinc, 1, 3);
    grade->addWidget(grupoInscricao, 1, 0, 1, 4);

    deRazao = new QLineEdit(externo);
    deRazao->setObjectName(QStringLiteral("deRazao"));
    grade->addWidget(RotuloDe(QStringLiteral("Razão Social "), deRazao, externo), 2, 0);
    MaiusculasAoDigitar(deRazao);
    grade->addWidget(deRazao, 2, 1, 1, 3);

    auto *uso = Moldura(QStringLiteral("Para uso da empresa "), externo);
    auto *lu = new QHBoxLayout(uso);
    deUsoEmpresa = new QLineEdit(uso);
    deUsoEmpresa->setObjectName(QStringLiteral("deUsoEmpresa"));
    lu->addWidget(RotuloDe(QStringLiteral("Identificação para uso exclusivo da empresa"), deUsoEmpresa, uso));
    MaiusculasAoDigitar(deUsoEmpresa);
    lu->addWidget(deUsoEmpresa);
    grade->addWidget(uso, 3, 0, 1, 4);

    dgTipoVorn = new RadioGroup(QStringLiteral("Tipo de Declaração"), externo);
    dgTipoVorn->setObjectName(QStringLiteral("dgTipoVorn"));
    // "1" is what tipoVornMudou reads as a declaration without employees.
    dgTipoVorn->adiciona(QStringLiteral("rbComEmpregados"), QStringLiteral("Com Empregados"), QStringLiteral("0"));
    dgTipoVorn->adiciona(QStringLiteral("rbSemEmpregados"), QStringLiteral("Sem Empregados"), QStringLiteral("1"));
    // Owned by the group through its parent, so no pointer is kept.
    new PrimeiraEntradaTipo(dgTipoVorn);
    dgEmAtividade = new RadioGroup(QStringLiteral("Estabelecimento/entidade exerceu atividade no ano-base?"), externo);
    dgEmAtividade->setObjectName(QStringLiteral("dgEmAtividade"));
    dgEmAtividade->adiciona(QStringLiteral("rbAtividadeSim"), QStringLiteral("Sim"), QStringLiteral("1"));
    dgEmAtividade->adiciona(QStringLiteral("rbAtividadeNao"), QStringLiteral("Não"), QStringLiteral("2"));
    // Both questions with their answers side by side (two columns), the two groups side by side too where
    // the screen has room for them (see below).
    auto *tipos = new QBoxLayout(QBoxLayout::LeftToRight);
    for (RadioGroup *g : {dgTipoVorn, dgEmAtividade}) {
        // Assumes RadioGroup's own layout is a QBoxLayout; turning it makes each group's two
        // answers sit side by side.
        static_cast<QBoxLayout *>(g->layout())->setDirection(QBoxLayout::LeftToRight);
        tipos->addWidget(g);
    }
    grade->addLayout(tipos, 4, 0, 1, 4);

    btOk = new QPushButton(QStringLiteral("&Ok"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    // Neither button takes the default role when focused, so Enter in a box does not click Ok or
    // Cancel.
    for (QPushButton *b : {btOk, BtCancelar})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btOk);
    botoes->addWidget(BtCancelar);
    // On a screen too short for it (a larger desktop font) the body scrolls and the buttons stay.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CorpoRolavel(externo, this), 1);
    layout->addLayout(botoes);

    setContextoAjuda(dbrTipoInscr, 115);
    setContextoAjuda(deInscricao, 28);
    setContextoAjuda(dePrefixo, 29);
    setContextoAjuda(deCeiVinc, 30);
    setContextoAjuda(deRazao, 117);
    setContextoAjuda(deUsoEmpresa, 32);
    setContextoAjuda(dgTipoVorn, 27);
    setContextoAjuda(dgEmAtividade, 171);

    // Each carrega() copies these eight fields into their widgets; the checks below read and write
    // the fields themselves through campo.
    m_binder.liga(dbrTipoInscr, QStringLiteral("InInscrEstabelecimento"));
    m_binder.liga(deInscricao, QStringLiteral("CoCgcCeiEstabelecimento"));
    m_binder.liga(dePrefixo, QStringLiteral("NuPrefixoEstabelecimento"));
    m_binder.liga(deCeiVinc, QStringLiteral("CoCgcVinculado"));
    m_binder.liga(deRazao, QStringLiteral("NoRazaoEstabelecimento"));
    m_binder.liga(deUsoEmpresa, QStringLiteral("TxUsoEstabelecimento"));
    m_binder.liga(dgTipoVorn, QStringLiteral("InVornNegEstabelecimento"));
    m_binder.liga(dgEmAtividade, QStringLiteral("InAtividadeAnoBase"));

    // The exit gate: leaving for Cancel or for the declaration type checks nothing.
    QList<QAbstractButton *> saidas{BtCancelar};
    for (QRadioButton *b : dgTipoVorn->botoes())
        saidas << b;
    // Leaving a box for any of these buttons skips the exit checks, so Cancel always works and the
    // type can be changed before the inscription is valid.
    setBotaoCancelar(BtCancelar);
    setBotoesSaida(saidas);

    aoEntrar(deInscricao, [this] {
        // The mask left by an earlier check is dropped on entry so the number can be edited as
        // bare digits; with no type chosen, entry is refused at the first type button.
        deInscricao->setMascara(kMascaraDigitos);
        exigeTipo();
    });
    // The inscription's own exit asks only about Cancel.
    aoSair(deInscricao, [this] {
        // Nothing is checked when leaving for Cancel or when the box is empty.
        if (QApplication::focusWidget() == BtCancelar || inscricao().isEmpty())
            return;
        criticaInscricao();
    }, false);
    // The prefix exit also looks for duplicates, which may finish the dialog through
    // DuplicidadeEstab.
    aoSair(dePrefixo, [this] { criticaPrefixo(true); });
    aoEntrar(deCeiVinc, [this] {
        deCeiVinc->setMascara(QStringLiteral("999999999999;0;_"));
        // Only a stored value that is non-empty and all zeros is shown blank, so the clerk types
        // into an empty box.
        if (SoZeros(campo("CoCgcVinculado").AsString()) && !campo("CoCgcVinculado").AsString().isEmpty())
            deCeiVinc->mostraArmazenado(QString());
        deCeiVinc->setReadOnly(false);
    });
    aoSair(deCeiVinc, [this] {
        // An empty box leaves the field as it is and checks nothing.
        if (deCeiVinc->textoArmazenado().trimmed().isEmpty())
            return;
        criticaCeiVinculado();
        // Moving forward jumps to the name; Shift+Tab is left to go back.
        if (!Recuou())
            deRazao->setFocus();
    });
    aoSair(deRazao, [this] { criticaRazao(); });
    aoSair(deUsoEmpresa, [this] { criticaUsoEmpresa(); });
    // Protege wraps the handler, as Protegido does for the buttons.
    connect(dgTipoVorn, &RadioGroup::valorAlterado, this,
            [this](const QString &valor) { Protege([&] { tipoVornMudou(valor); }); });
    connect(btOk, &QPushButton::clicked, this, Protegido([this] { BtOkClick(); }));
    connect(BtCancelar, &QPushButton::clicked, this, Protegido([this] { BtCancelarClick(); }));
    // The activity question's title does not wrap: with a larger desktop font on a small screen the two
    // groups side by side are wider than the screen, and the question goes below the declaration type.
    if (minimumSizeHint().width() > TamanhoLivreNaTela(*this).width()) {
        // The two groups are stacked instead, which narrows the minimum width.
        tipos->setDirection(QBoxLayout::TopToBottom);
        // The sizes asked for above are kept by the layouts that hold the row until they are told.
        grade->invalidate();
        externo->updateGeometry();
    }
    TamanhoInicial(*this, QSize(720, 400), QSize(880, 400));
}

TfmNovaDecl::~TfmNovaDecl() = default;

void TfmNovaDecl::showEvent(QShowEvent *event)
{
    EntryForm::showEvent(event);
    // Spontaneous shows come from the window system (a window restored, for instance), so the row
    // is rebuilt only when the program itself shows the dialog.
    if (!event->spontaneous())
        Protege([this] { FormShow(); });
}

void TfmNovaDecl::FormShow()
{
    LimpaEdits(this);
    Table &t = linha();
    if (!t.Active())
        t.Open();
    // A row already in edit or insert is kept; only a browsing table gets a new row appended.
    if (t.State() == DataSetState::Browse)
        t.Append();
    // Runs after Append so the row is in insert state and its CoCgcVinculado is cleared too.
    reiniciaCeiVinculado();
    m_ano = QString::number(Configuracao().AnoBase);
    campo("AnBase").setAsString(m_ano);
    lbAnoBase->setText(QStringLiteral("Declaração Ano-Base ") + m_ano);
    campo("InVornNegEstabelecimento").setAsString(QStringLiteral("0"));
    campo("CoCgcVinculado").setAsString(QString());
    // The mask is dropped before carrega, so the empty inscription shows with no separators.
    deInscricao->setMascara(QString());
    campo("InAtividadeAnoBase").setAsString(QStringLiteral("1"));
    // Loaded after the fields are set, so the widgets show year, type and activity.
    m_binder.carrega();
    // The activity question stays disabled until "Sem Empregados" is chosen (tipoVornMudou).
    dgEmAtividade->setEnabled(false);
    dbrTipoInscr->botoes().first()->setFocus();
}

QString TfmNovaDecl::inscricao() const { return deInscricao->textoArmazenado().trimmed(); }

QString TfmNovaDecl::formaCritica() const
{
    const QString i = inscricao();
    // Pads a 12-digit CEI to 14 for the rules: "123456789012" becomes "00123456789012"; every
    // other length passes as is.
    return i.size() == 12 ? QStringLiteral("00") + i : i;
}

void TfmNovaDecl::exigeTipo()
{
    // Refuses with 0050 at the first type button while no type is chosen.
    if (dbrTipoInscr->valor().isEmpty())
        falha(QStringLiteral("0050"), dbrTipoInscr->botoes().first());
}

void TfmNovaDecl::reiniciaCeiVinculado()
{
    deCeiVinc->setEnabled(false);
    deCeiVinc->mostraArmazenado(QString());
    // The box is disabled and locked, and the field is cleared only when the table holds an open
    // row being edited.
    Trava(deCeiVinc, true, CorTrava::Menu);
    if (linha().State() != DataSetState::Browse && linha().Active())
        campo("CoCgcVinculado").setAsString(QString());
    lbCeiVinc->setEnabled(false);
}

void TfmNovaDecl::liberaCeiVinculado()
{
    deCeiVinc->setEnabled(true);
    Trava(deCeiVinc, false);
    lbCeiVinc->setEnabled(true);
}

void TfmNovaDecl::criticaInscricao()
{
    // The type is checked against the number first, then the class CriticaInscricao returns
    // decides the mask. Class 0051 needs 14 digits and enables the linked CEI. Class 0052 needs 12
    // and disables it. Class 0050 sets the mask of the chosen type, enabling the linked CEI only
    // for 14 digits. Any other class is itself the refusal code. For example, 12 digits under
    // class 0050 with type "3" disable the linked CEI and set the CEI mask; 13 digits under 0050
    // change nothing.
    exigeTipo();
    const QString tipo = dbrTipoInscr->valor();
    const QString codigo = CriticaInscricaoPorTipo(formaCritica(), tipo);
    if (codigo != CodigoValido)
        falha(codigo, dbrTipoInscr);
    const QString classe = CriticaInscricao(formaCritica());
    const qsizetype digitos = inscricao().size();
    const QString mascaraDoTipo = tipo == QLatin1String("1") ? kMascaraCNPJ : kMascaraCEI;
    if (classe == QLatin1String("0051")) {
        if (digitos != 14) {
            reiniciaCeiVinculado();
            falha(QStringLiteral("1003"), deInscricao);
        }
        liberaCeiVinculado();
        deInscricao->setMascara(kMascaraCNPJ);
    } else if (classe == QLatin1String("0052")) {
        reiniciaCeiVinculado();
        if (digitos != 12)
            falha(QStringLiteral("1004"), deInscricao);
        deInscricao->setMascara(kMascaraCEI);
    } else if (classe == QLatin1String("0050")) {
        if (digitos == 14) {
            liberaCeiVinculado();
            deInscricao->setMascara(mascaraDoTipo);
        } else if (digitos == 12) {
            reiniciaCeiVinculado();
            deInscricao->setMascara(mascaraDoTipo);
        }
    } else {
        reiniciaCeiVinculado();
        falha(classe, deInscricao);
    }
}

void TfmNovaDecl::criticaTipoDeclaracao()
{
    // The negative-declaration rule gets the linked CEI with "00" in front, as criticaCeiVinculado
    // pads it.
    QString codigo = CriticaInscricaoPorTipo(formaCritica(), dbrTipoInscr->valor());
    if (codigo != CodigoValido)
        falha(codigo, deInscricao);
    codigo = CriticaIndicadorNegativa(campo("InVornNegEstabelecimento").AsString(),
                                      campo("InInscrEstabelecimento").AsString(),
                                      QStringLiteral("00") + campo("CoCgcVinculado").AsString());
    if (codigo != CodigoValido)
        falha(codigo, dgTipoVorn);
}

void TfmNovaDecl::criticaPrefixo(bool comDuplicidade)
{
    // An empty prefix becomes "00" in both the box and the field before it is checked.
    if (dePrefixo->text().trimmed().isEmpty()) {
        dePrefixo->setText(QStringLiteral("00"));
        campo("NuPrefixoEstabelecimento").setAsString(QStringLiteral("00"));
    }
    const QString codigo = CriticaPrefixo(dePrefixo->text());
    if (codigo != CodigoValido)
        falha(codigo, dePrefixo);
    if (comDuplicidade)
        DuplicidadeEstab(inscricao(), dePrefixo->text().trimmed());
}

namespace {

// The row of the same year, inscription and prefix, when there is one: its type, or a null text.
QString tipoDaChave(const QString &ano, const QString &inscricao, const QString &prefixo)
{
    // The query is shared with DuplicidadeEstab and copiaEstabelecimento, so it is closed before
    // its SQL changes.
    Query &q = dmEntradaDados->quValidaEstab;
    q.Close();
    q.setSql(QStringList{
        QStringLiteral("select AnBase,CoCgcCeiEstabelecimento,NuPrefixoEstabelecimento,InInscrEstabelecimento,CoCgcVinculado"),
        QStringLiteral("from BD8Emp"), QStringLiteral("where AnBase = :sAnoBase and"),
        QStringLiteral("      CoCgcCeiEstabelecimento = :sInscricao and"),
        QStringLiteral("      NuPrefixoEstabelecimento = :sPrefixo")});
    q.ParamByName(QStringLiteral("sAnoBase")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("AnBase"), ano);
    q.ParamByName(QStringLiteral("sInscricao")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("CoCgcCeiEstabelecimento"), inscricao);
    q.ParamByName(QStringLiteral("sPrefixo")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("NuPrefixoEstabelecimento"), prefixo);
    q.Open();
    QString tipo;
    // The '|' makes a found row with an empty type still give a non-null text; callers drop it
    // with chopped(1). The result is null only when no row was found.
    if (!q.IsEmpty())
        tipo = q.FieldByName(QStringLiteral("InInscrEstabelecimento")).AsString() + QLatin1Char('|');
    q.Close();
    return tipo;
}

} // namespace

void TfmNovaDecl::DuplicidadeEstab(const QString &inscricaoDigitada, const QString &prefixo)
{
    // Nothing is looked up until both inscription and prefix hold a value.
    if (inscricaoDigitada.isEmpty() || prefixo.isEmpty())
        return;
    const QString chave = inscricaoDigitada.size() == 12 ? QStringLiteral("00") + inscricaoDigitada : inscricaoDigitada;
    const QString tipo = dbrTipoInscr->valor();
    const QString classe = CriticaInscricao(formaCritica());
    const QString ocupada = tipoDaChave(m_ano, chave, prefixo);
    // The exact key is taken. The same type gives 1000 and class 0050 gives 1009; otherwise the
    // focus goes back to the prefix and Abort stops the step with no message.
    if (!ocupada.isNull()) {
        if (ocupada.chopped(1) == tipo)
            falha(QStringLiteral("1000"), dePrefixo);
        if (classe == QLatin1String("0050"))
            falha(QStringLiteral("1009"), dePrefixo);
        dePrefixo->setFocus();
        Abort();
    }

    // Second lookup: the same inscription under any prefix, on the query tipoDaChave left closed.
    Query &q = dmEntradaDados->quValidaEstab;
    q.setSql(QStringList{QStringLiteral("select *"), QStringLiteral("from BD8Emp"),
                         QStringLiteral("where AnBase = :sAnoBase and"),
                         QStringLiteral("      CoCgcCeiEstabelecimento = :sInscricao")});
    q.ParamByName(QStringLiteral("sAnoBase")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("AnBase"), m_ano);
    q.ParamByName(QStringLiteral("sInscricao")).setAsStored(QStringLiteral("bd8emp"), QStringLiteral("CoCgcCeiEstabelecimento"), chave);
    q.Open();
    // No stored establishment with this inscription: the entry goes on normally.
    if (q.IsEmpty()) {
        q.Close();
        return;
    }
    // Cleared again by PrimeiraEntradaTipo on the next focus into the declaration-type group.
    Configuracao().EstabelecimentoExistente = true;
    if (q.FieldByName(QStringLiteral("InInscrEstabelecimento")).AsString() != tipo) {
        q.Close();
        // A stored row of another type is refused with 1003, except under class 0050, where entry
        // goes on silently.
        if (classe != QLatin1String("0050"))
            falha(QStringLiteral("1003"), dePrefixo);
        return;
    }
    // Any answer to 1001 other than "mrNo" copies the whole establishment; "mrNo" copies only
    // three fields.
    const bool completo = MostraMensagem(QStringLiteral("1001")) != QLatin1String("mrNo");
    // The copy must run before Close because copiaEstabelecimento reads the fields of the open
    // query.
    copiaEstabelecimento(completo);
    q.Close();
    // The copy is judged as OK judges a new row, then stored and handed over.
    exigeTipo();
    criticaInscricao();
    criticaTipoDeclaracao();
    criticaCeiVinculado();
    criticaUsoEmpresa();
    // The copy is stored and handed over straight from the prefix exit, without Ok.
    gravaCurto();
    entregaEstabelecimento();
}

void TfmNovaDecl::copiaEstabelecimento(bool completo)
{
    Query &q = dmEntradaDados->quValidaEstab;
    auto copia = [&](const char *nome) {
        campo(nome).setAsString(q.FieldByName(QLatin1String(nome)).AsString());
    };
    // The full copy takes every field in kCopiados, then resets the counts and the open option as
    // a new row has them.
    if (completo) {
        for (const char *nome : kCopiados)
            copia(nome);
        campo("NuVinculosEstabelecimento").setAsString(QStringLiteral("000000"));
        campo("NuEstrangeirosEstabelec").setAsString(QStringLiteral("00000"));
        campo("InOpcaoAberta").setAsString(QStringLiteral("0"));
    } else {
        for (const char *nome : {"NoRazaoEstabelecimento", "CoCnae2", "CoNaturezaJuridica"})
            copia(nome);
    }
    // The inscription is stored with 14 places whatever was typed, matching the key tipoDaChave
    // looks up.
    campo("CoCgcCeiEstabelecimento").setAsString(CompletaZeros(inscricao(), 14));
    m_binder.carrega();
    // Reapplied after the reload, so the activity question follows the copied declaration type;
    // while the dialog is shown this may also open the tip dialog.
    tipoVornMudou(dgTipoVorn->valor());
}

void TfmNovaDecl::gravaCurto()
{
    campo("CoCgcCeiEstabelecimento").setAsString(CompletaZeros(inscricao(), 14));
    // What the copy left empty gets the values of a new row.
    for (const auto &[nome, valor] : padroes())
        if (campo(nome).AsString().trimmed().isEmpty())
            campo(nome).setAsString(QLatin1String(valor));
    // An empty linked CEI is stored as Zeros(14) rather than blank.
    if (campo("CoCgcVinculado").AsString().trimmed().isEmpty())
        campo("CoCgcVinculado").setAsString(Zeros(14));
    posta();
}

bool TfmNovaDecl::GravaNovoEstab()
{
    // Unlike gravaCurto, every default in padroes overwrites its field and every field in kVazios
    // is emptied. It always returns true.
    campo("CoCgcCeiEstabelecimento").setAsString(CompletaZeros(inscricao(), 14));
    campo("CoCgcVinculado").setAsString(CompletaZeros(campo("CoCgcVinculado").AsString().trimmed(), 14));
    for (const auto &[nome, valor] : padroes())
        campo(nome).setAsString(QLatin1String(valor));
    for (const char *nome : kVazios)
        campo(nome).setAsString(QString());
    posta();
    return true;
}

void TfmNovaDecl::posta()
{
    try {
        // The store can still hit a key taken between the check and the post.
        linha().Post();
    } catch (const KeyViolation &) {
        // Another row took the key meanwhile: refused as the prefix check refuses it, nothing stored.
        MostraMensagem(QStringLiteral("1000"));
        dePrefixo->setFocus();
        Abort();
    }
    // The table is closed after a successful post, so the next FormShow opens it again and appends
    // a fresh row.
    linha().Close();
}

void TfmNovaDecl::entregaEstabelecimento()
{
    // The key is read before hide, then passed on only when AbreEstabelecimento is set; the dialog
    // is accepted in either case.
    const QString inscricaoGravada = CompletaZeros(inscricao(), 14);
    const QString prefixo = dePrefixo->text().trimmed();
    hide();
    if (AbreEstabelecimento)
        AbreEstabelecimento(m_ano, inscricaoGravada, prefixo);
    accept();
}

void TfmNovaDecl::criticaCeiVinculado()
{
    const QString valor = deCeiVinc->textoArmazenado().trimmed();
    // An empty or all-zero value clears both box and field and skips every check.
    if (valor.isEmpty() || SoZeros(valor)) {
        deCeiVinc->mostraArmazenado(QString());
        campo("CoCgcVinculado").setAsString(QString());
        return;
    }
    // Values shorter or longer than 14 get "00" in front, so a 12-digit CEI becomes 14 digits.
    const QString cei = valor.size() != 14 ? QStringLiteral("00") + valor : valor;
    QString codigo = CriticaCeiVinculado(cei);
    if (codigo == CodigoValido)
        codigo = CriticaCnpjVinculado(campo("InInscrEstabelecimento").AsString(), campo("CoCgcVinculado").AsString());
    if (codigo != CodigoValido)
        falha(codigo, deCeiVinc);
    // The mask is set only once the value has passed.
    deCeiVinc->setMascara(kMascaraCeiVinculado);
    codigo = CriticaIndicadorNegativa(campo("InVornNegEstabelecimento").AsString(),
                                      campo("InInscrEstabelecimento").AsString(), cei);
    if (codigo != CodigoValido)
        falha(codigo, dgTipoVorn);
}

void TfmNovaDecl::criticaRazao()
{
    QString nome = deRazao->text();
    // An empty name skips the check, but message 3625 is shown either way.
    if (!nome.trimmed().isEmpty()) {
        const QString codigo = CriticaRazaoSocial(nome, inscricao(), dbrTipoInscr->valor());
        if (codigo != CodigoValido)
            falha(codigo, codigo == QLatin1String("0053") ? static_cast<QWidget *>(deInscricao) : deRazao);
        // The text goes back to both the box and the field after the check.
        deRazao->setText(nome);
        campo("NoRazaoEstabelecimento").setAsString(nome);
    }
    MostraMensagem(QStringLiteral("3625"));
    // Shift+Tab out of the name goes back, not on.
    if (!Recuou())
        deUsoEmpresa->setFocus();
}

void TfmNovaDecl::criticaUsoEmpresa()
{
    const QString codigo = CriticaUsoEmpresa(deUsoEmpresa->text());
    if (codigo != CodigoValido)
        falha(codigo, deUsoEmpresa);
}

void TfmNovaDecl::tipoVornMudou(const QString &valor)
{
    const bool semEmpregados = valor == QLatin1String("1");
    dgEmAtividade->setEnabled(semEmpregados);
    // Leaving "Sem Empregados" only disables the question; the tip is offered only while the
    // dialog is visible, and only when DeveMostrar allows it.
    if (!semEmpregados || !isVisible())
        return;
    TfmSemEmpregados dica(this);
    if (dica.DeveMostrar())
        ExecutaModal(dica);
}

void TfmNovaDecl::BtOkClick()
{
    exigeTipo();
    criticaInscricao();
    criticaTipoDeclaracao();
    // false: the duplicate copy path is not taken here, only the refusal just below.
    criticaPrefixo(false);
    // A taken key is refused here, before the store: the engine would refuse it anyway.
    const QString ocupada = tipoDaChave(m_ano, CompletaZeros(inscricao(), 14), dePrefixo->text().trimmed());
    if (!ocupada.isNull()) {
        // 1009 only when the stored row's type differs and the class is 0050; every other taken
        // key gives 1000.
        const bool ambos = CriticaInscricao(formaCritica()) == QLatin1String("0050");
        falha(ocupada.chopped(1) != dbrTipoInscr->valor() && ambos ? QStringLiteral("1009") : QStringLiteral("1000"),
              dePrefixo);
    }
    criticaCeiVinculado();
    QString nome = deRazao->text();
    const QString codigo = CriticaRazaoSocial(nome, inscricao(), dbrTipoInscr->valor());
    if (codigo != CodigoValido)
        falha(codigo, codigo == QLatin1String("0053") ? static_cast<QWidget *>(deInscricao) : deRazao);
    // The name is stored only after the check, since the bound field is not refreshed from the box
    // before this point.
    campo("NoRazaoEstabelecimento").setAsString(nome);
    criticaUsoEmpresa();
    // The defaults overwrite the copied-style fields; only the dialog's own fields keep what was
    // typed.
    GravaNovoEstab();
    entregaEstabelecimento();
}

void TfmNovaDecl::BtCancelarClick()
{
    if (linha().Active()) {
        // A row appended by FormShow is discarded and the table closed, so the next show starts
        // from a fresh Append.
        if (linha().State() != DataSetState::Browse)
            linha().Cancel();
        linha().Close();
    }
    reject();
}

// ---- the inscription-type chooser ----

TfmTipoInscricao::TfmTipoInscricao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTipoInscricao"));
    setWindowTitle(QStringLiteral("Tipo de Inscrição"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Identifique o tipo de Inscrição declarado na quadrícula abaixo."), this));
    auto *grupo = new QGroupBox(QStringLiteral("Inscrição"), this);
    auto *lg = new QVBoxLayout(grupo);
    rbCGC = new QRadioButton(QStringLiteral("Inscrição no CGC"), grupo);
    rbCGC->setObjectName(QStringLiteral("rbCGC"));
    rbCEI = new QRadioButton(QStringLiteral("Matrícula CEI"), grupo);
    rbCEI->setObjectName(QStringLiteral("rbCEI"));
    rbCNPJ = new QRadioButton(QStringLiteral("Inscrição no CNPJ"), grupo);
    rbCNPJ->setObjectName(QStringLiteral("rbCNPJ"));
    for (QRadioButton *b : {rbCGC, rbCEI, rbCNPJ})
        lg->addWidget(b);
    layout->addWidget(grupo);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    layout->addWidget(BtOk, 0, Qt::AlignRight);
    // CGC and CNPJ both record "CNPJ".
    connect(rbCGC, &QRadioButton::clicked, this, [] { TipoInscricaoEscolhido = QStringLiteral("CNPJ"); });
    connect(rbCNPJ, &QRadioButton::clicked, this, [] { TipoInscricaoEscolhido = QStringLiteral("CNPJ"); });
    connect(rbCEI, &QRadioButton::clicked, this, [] { TipoInscricaoEscolhido = QStringLiteral("CEI"); });
    connect(BtOk, &QPushButton::clicked, this, [this] {
        // The global may still hold a choice from an earlier showing, since showEvent clears only
        // the buttons; when it holds neither value, Ok falls back to "CNPJ".
        if (TipoInscricaoEscolhido != QLatin1String("CEI") && TipoInscricaoEscolhido != QLatin1String("CNPJ"))
            TipoInscricaoEscolhido = QStringLiteral("CNPJ");
        accept();
    });
}

void TfmTipoInscricao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (QRadioButton *b : {rbCGC, rbCEI, rbCNPJ}) {
        // Auto-exclusive radio buttons cannot be unchecked one by one, so exclusivity is turned
        // off for the moment of clearing.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    rbCGC->setFocus();
}

// Read from the buttons themselves, not the global, and empty when none is checked.
QString TfmTipoInscricao::BotaoEscolhido() const
{
    if (rbCEI->isChecked())
        return QStringLiteral("CEI");
    if (rbCGC->isChecked() || rbCNPJ->isChecked())
        return QStringLiteral("CNPJ");
    return {};
}

} // namespace gdvorn
