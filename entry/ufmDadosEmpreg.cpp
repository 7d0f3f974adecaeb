/*
 * Edits one employee link of an establishment across seven tabs bound to the link table ta8Empreg:
 * either the stored row the caller names or a newly appended one. The caller fills the globals
 * below, and a show asked by the program runs FormShow. FormShow opens both tables, requires the
 * establishment row, and loads the link through CarregaVinculo, which sets ModoEdicao and the
 * locks that follow from the stored values. ligaSaidas gives every field an exit handler, run on
 * leaving only when its gate agrees. Each handler is kept in m_saidas, so a picker can rerun it
 * after writing a value. Money edits are not bound and are filled by hand, and done() cancels any
 * pending change and closes the link table.
 */
#include "entry/ufmDadosEmpreg.h"

#include "app/QtAplicacao.h"
#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/base/Abort.h"
#include "app/base/Presenter.h"
#include "app/base/Query.h"
#include "app/base/Schema.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ufmLimpaEdits.h"
#include "app/ugConfiguracao.h"
#include "app/ugCriticas.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMascara.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/ufmSeletores.h"
#include "entry/ugDadosEmpreg.h"
#include "rules/ugRegras.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QScreen>
#include <QTabBar>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace gdvorn {

// The establishment and link keys that FormShow and CarregaVinculo look up; an empty PisVinculo
// means a new link is appended.
QString AnoBaseVinculo;
QString InscricaoVinculo;
QString PrefixoVinculo;
QString TipoInscricaoVinculo;
QString RazaoSocialVinculo;
QString CeiVinculado;
// When set, AnoEfetivo is the base year plus one.
bool EncerradoAnoSeguinte = false;
QString PisVinculo;
QString AdmissaoVinculo;
QString NomeEmpregadoVinculo;
QString DesligamentoVinculo;
QString CboVinculo;
QString NascimentoVinculo;
QString AlvaraAtual;
QString TipoVinculoAtual;

namespace {

// Unaccented month names build the object names and the field names 'Va<month>Empregado' and
// 'HoTrabalhadas<month>', so they must keep matching those fields; kRotulosMes holds the captions
// shown.
const char *const kMeses[12] = {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho",
                                "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
const char *const kRotulosMes[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                     "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// The entry masks the link's fields declare: the edits show the literals, the row keeps only what is typed.
const QString kMascaraPis = QStringLiteral("999.99999.99.9;0;");
const QString kMascaraData = QStringLiteral("99/99/9999;0;");
const QString kMascaraDesligamento = QStringLiteral("99/99/;0;");
const QString kMascaraAfastamento = QStringLiteral("99/99;0;");
const QString kMascaraCbo = QStringLiteral("a999-99;0;");
const QString kMascaraCpf = QStringLiteral("999.999.999-99;0;");
const QString kMascaraMunicipio = QStringLiteral("99-99999;0;");
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;0;");

// Wide enough to show the whole mask, literals included (the 18 characters of a CNPJ).
void cabeMascara(MaskEdit *e)
{
    e->setMinimumWidth(LarguraParaTexto(e, TextoDaMascara(e->mascara(), QString(20, QLatin1Char('0')))));
}

// Tells how the sex box's choice was made: with the keys or the wheel on the closed box (the focus stays,
// only Enter or Tab leave), or in its open list, by mouse or keys there (the form moves on).
class EscolhaDoSexo : public QObject {
public:
    // Filters the box, its popup view and the view's viewport, since mouse clicks in the open list
    // reach the viewport and keys reach the view.
    explicit EscolhaDoSexo(QComboBox *caixa) : QObject(caixa), m_caixa(caixa)
    {
        caixa->installEventFilter(this);
        caixa->view()->installEventFilter(this);
        caixa->view()->viewport()->installEventFilter(this);
    }
    // True unless the last key or wheel event hit the closed box itself; a key in the open list,
    // or any mouse press or release, counts as a choice in the list.
    bool naLista() const { return !m_porTecla; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        const bool naCaixa = objeto == m_caixa;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Wheel:
            m_porTecla = naCaixa;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            m_porTecla = false;
            break;
        default:
            break;
        }
        // Never consumes an event; it only records where the event came from.
        return false;
    }

private:
    QComboBox *m_caixa;
    bool m_porTecla = false;
};

// True only for a non-blank string of zeros after trimming: '000' is one; blanks, '' and '0 1' are
// not.
bool todosZeros(const QString &s)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && t.count(QLatin1Char('0')) == t.size();
}

// A row of a page: a caption and the controls beside it. The caption names the first control, and a picker
// button of the row is named by what it picks; a row whose caption stands for several fields names the
// others itself.
void linha(QGridLayout *grade, const QString &legenda, std::initializer_list<QWidget *> controles)
{
    // Each call appends a row at the grid's current row count, so rows appear in call order.
    const int r = grade->rowCount();
    auto *rotulo = new QLabel(legenda);
    grade->addWidget(rotulo, r, 0);
    auto *h = new QHBoxLayout;
    for (QWidget *w : controles)
        h->addWidget(w);
    h->addStretch();
    grade->addLayout(h, r, 1);
    // A row without a caption, such as a radio group with its own title, or one without controls,
    // gets a plain label and no names.
    if (legenda.isEmpty() || controles.size() == 0)
        return;
    // Only the first control is named by the caption; callers name the others with NomeiaCampo
    // after the row.
    Rotula(rotulo, *controles.begin());
    for (QWidget *w : controles)
        if (auto *b = qobject_cast<QToolButton *>(w))
            NomeiaSeletor(b, QStringLiteral("Selecione ") + legenda);
}

} // namespace

// The order of steps matters. The controls exist before their pages are made scrollable, cedeATela
// measures the filled pages, and the exit handlers and pickers are wired only once every field
// exists.
TfmDadosEmpreg::TfmDadosEmpreg(QWidget *parent) : EntryForm(parent)
{
    setObjectName(QStringLiteral("fmDadosEmpreg"));
    // The application's pause, not the form's: it stays when the form is freed.
    DefinePausaOcultaDica(6000);
    criaControles();
    for (int i = 0; i < pcEmpregados->count(); ++i)
        PaginaRolavel(pcEmpregados->widget(i));
    cedeATela();
    // Seven captions side by side need more than a 1024-pixel screen: a long one takes two lines.
    pcEmpregados->legendasEmDuasLinhas();
    ligaSaidas();
    ligaSeletores();
    TrocaAbaPermitida = true;
    // Room for the seven tab captions on a 1024 x 768 screen, and for as much as they need in a larger font
    // where the screen has it (the tab widget's own size hint leaves its captions out).
    const QSize tela = screen()->availableGeometry().size();
    const QMargins margens = layout()->contentsMargins();
    const int abas = pcEmpregados->tabBar()->sizeHint().width() + margens.left() + margens.right() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    // The width is the largest of 1000, the tab bar's need and the form's hint, but never more
    // than the screen; the height is at most 550. A 1100-pixel tab bar with margins of 11 on each
    // side and a 16-pixel scroll bar needs 1146, so the form is 1146 wide on a 1280-pixel screen
    // and 1024 on a 1024-pixel one.
    resize(std::min(std::max({1000, abas, sizeHint().width()}), tela.width()), std::min(550, tela.height()));
}

TfmDadosEmpreg::~TfmDadosEmpreg() = default;

// On a narrow screen with a larger font a page's controls that can give way do, so that no page scrolls
// sideways: the name (room for the longest names where the screen has it), the codes' descriptions and the
// union amounts (never narrower than their largest amount).
void TfmDadosEmpreg::cedeATela()
{
    const int livre = LarguraLivreDasPaginas(*pcEmpregados);
    // excesso is how far a page's minimum width passes the free width. Each listed control gives
    // up that whole amount, but never goes below the floor or its own minimum size hint. Example:
    // a page needing 1100 pixels where 1000 are free gives excesso 100, so a 500-pixel name falls
    // to 400 unless its hint asks for more.
    const auto cedem = [livre](QWidget *pagina, std::initializer_list<QWidget *> controles, int piso = 0) {
        const int excesso = pagina->minimumSizeHint().width() - livre;
        if (excesso <= 0)
            return;
        for (QWidget *w : controles)
            w->setMinimumWidth(std::max({w->minimumWidth() - excesso, piso, w->minimumSizeHint().width()}));
    };
    cedem(tDadosPessoais, {deNomeEmpregado, edTxRaca, edTxDeficiente, edTxNacionalidade, edTxInstrucao});
    cedem(tAfastamento, {edTxPrimAfast, edTxSegAfas, EdTxTerAfas});
    // The union amounts' floor is the width of '999.999,99' in their own font.
    cedem(tSindicais, {deValorSindical, devalorPrimeiroAssociativa, deValorSegundoAssociativa, deValorAssistencial,
                       deValorConfederativa},
          LarguraParaTexto(deValorSindical, QStringLiteral("999.999,99")));
}

Table &TfmDadosEmpreg::vinculo() { return dmEntradaDados->ta8Empreg; }
Table &TfmDadosEmpreg::empresa() { return dmEntradaDados->ta8Empresa; }
// Built from the globals on each call, so it follows whatever establishment the caller last set.
ChaveEstabelecimento TfmDadosEmpreg::chaveEstab() { return {AnoBaseVinculo, InscricaoVinculo, PrefixoVinculo}; }

// ---- layout ----

void TfmDadosEmpreg::criaControles()
{
    // Set before any field is bound, since every m_binder.liga below binds to this table.
    m_binder.setTabela(&vinculo());
    // The buttons in a row above the tabs, so that the seven tabs have the whole width for their captions.
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new QHBoxLayout;
    auto botao = [this, painel](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, this);
        b->setObjectName(QLatin1String(nome));
        // Not auto-default, so none of these buttons becomes the dialog's default when it takes
        // the focus.
        b->setAutoDefault(false);
        painel->addWidget(b);
        return b;
    };
    BtOk = botao("BtOk", QStringLiteral("&Ok"));
    BtExcluir = botao("BtExcluir", QStringLiteral("&Excluir"));
    BtCancelar = botao("BtCancelar", QStringLiteral("&Cancelar"));
    BtAjuda = botao("BtAjuda", QStringLiteral("&Ajuda"));
    BtAjuda->setToolTip(QStringLiteral("Selecione o campo e clique aqui para obter o Ajuda"));
    painel->addStretch();
    raiz->addLayout(painel);
    pcEmpregados = new EntryTabWidget(this);
    pcEmpregados->setObjectName(QStringLiteral("pcEmpregados"));
    // On a screen too short for the form each page scrolls under the tab bar; the buttons above and the
    // tab bar stay (PaginaRolavel, once the pages are built).
    raiz->addWidget(pcEmpregados, 1);

    auto pagina = [this](const char *nome, const QString &legenda, QGridLayout *&grade) {
        auto *p = new QWidget;
        p->setObjectName(QLatin1String(nome));
        grade = new QGridLayout(p);
        pcEmpregados->addTab(p, legenda);
        return p;
    };
    // A masked edit bound to nomeCampo. A mask widens it to show the whole mask, and maiusculas
    // turns typed letters into capitals.
    auto de = [this](const char *nome, const QString &nomeCampo, int ajuda, bool maiusculas = false,
                     const QString &mascara = QString()) {
        auto *e = new MaskEdit(this, mascara);
        e->setObjectName(QLatin1String(nome));
        if (!mascara.isEmpty())
            cabeMascara(e);
        if (maiusculas)
            MaiusculasAoDigitar(e);
        m_binder.liga(e, nomeCampo);
        setContextoAjuda(e, ajuda);
        return e;
    };
    // The description beside a code: read only, skipped by the focus, and at least 240 pixels
    // wide.
    auto texto = [this](const char *nome, int ajuda = 0) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(240);
        // The room its row has beyond its code is the description's, not a blank beside it.
        QSizePolicy largura = e->sizePolicy();
        largura.setHorizontalStretch(1);
        e->setSizePolicy(largura);
        MostraDoInicio(e);
        if (ajuda)
            setContextoAjuda(e, ajuda);
        return e;
    };
    // The '...' picker button takes no focus, so Tab passes from the code straight to its
    // description's successor.
    auto seta = [this](const char *nome) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Money edits are not bound through m_binder: CarregaVinculo fills them with setText, and
    // TemDigitacao reads them apart from the row.
    auto dinheiro = [this](const char *nome, int largura, int ajuda) {
        auto *e = new MoneyEdit(this, largura, ZeroMostrado::Alinhado, false, 10);
        e->setObjectName(QLatin1String(nome));
        e->setMinimumWidth(110);
        setContextoAjuda(e, ajuda);
        return e;
    };
    // A yes/no group bound to campo that stores '1' for the first button and '2' for Não; its
    // buttons are named after the group with 'Sim' and 'Nao' appended.
    auto radio = [this](const char *nome, const QString &titulo, const QString &sim, const QString &campo,
                        int ajuda) {
        auto *g = new RadioGroup(titulo, this);
        g->setObjectName(QLatin1String(nome));
        g->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed); // its natural size, not the row's
        g->adiciona(QLatin1String(nome) + QStringLiteral("Sim"), sim, QStringLiteral("1"));
        g->adiciona(QLatin1String(nome) + QStringLiteral("Nao"), QStringLiteral("Não"), QStringLiteral("2"));
        m_binder.liga(g, campo);
        setContextoAjuda(g, ajuda);
        return g;
    };

    QGridLayout *g = nullptr;
    tDadosPessoais = pagina("tDadosPessoais", QStringLiteral("Dados Pessoais do Empregado/Servidor"), g);
    dePisPasep = de("dePisPasep", QStringLiteral("CoPisPasepEmpregado"), 63, false, kMascaraPis);
    deNomeEmpregado = de("deNomeEmpregado", QStringLiteral("NoEmpregado"), 64, true);
    // A long name whole, in whatever font.
    deNomeEmpregado->setMinimumWidth(LarguraParaTexto(deNomeEmpregado, QString(48, QLatin1Char('X'))));
    deNascimento = de("deNascimento", QStringLiteral("DaNascimentoEmpregado"), 65, false, kMascaraData);
    deRaca = de("deRaca", QStringLiteral("CoTipoRaca"), 66);
    sbRaca = seta("sbRaca");
    edTxRaca = texto("edTxRaca");
    dgDeficiencia = radio("dgDeficiencia", QStringLiteral("Deficiente"), QStringLiteral("Sim "),
                          QStringLiteral("InDeficienteFisico"), 176);
    deDeficiente = de("deDeficiente", QStringLiteral("CoDeficienteFisico"), 194);
    sbDeficiente = seta("sbDeficiente");
    edTxDeficiente = texto("edTxDeficiente");
    cbSexo = new QComboBox(this);
    cbSexo->setObjectName(QStringLiteral("cbSexo"));
    cbSexo->addItems({QStringLiteral("1-Masculino"), QStringLiteral("2-Feminino")});
    setContextoAjuda(cbSexo, 68);
    // The sex box is not bound. Choosing item i writes i + 1 into InSexo, so '2-Feminino' stores
    // '2', and nothing is written while the table is only browsing.
    connect(cbSexo, &QComboBox::activated, this, [this](int i) {
        if (vinculo().State() == DataSetState::Edit || vinculo().State() == DataSetState::Insert)
            vinculo().FieldByName(QStringLiteral("InSexo")).setAsString(QString::number(i + 1));
    });
    deNacionalidade = de("deNacionalidade", QStringLiteral("CoNacionalidade"), 69, false, QStringLiteral("99;0;"));
    sbNacionalidade = seta("sbNacionalidade");
    edTxNacionalidade = texto("edTxNacionalidade");
    deAnoChegada = de("deAnoChegada", QStringLiteral("AnChegadaEmpregado"), 70, false, QStringLiteral("9999;0;"));
    // Closed, and passed by the focus, until a foreign nationality opens it.
    Trava(deAnoChegada, true, CorTrava::Menu);
    deAnoChegada->setFocusPolicy(Qt::NoFocus);
    deInstrucao = de("deInstrucao", QStringLiteral("CoInstrucao"), 71);
    sbInstrucao = seta("sbInstrucao");
    edTxInstrucao = texto("edTxInstrucao");
    deCarteiraTrab = de("deCarteiraTrab", QStringLiteral("NuCartTrabEmpregado"), 72, false,
                        QStringLiteral("99999999;0;"));
    deCarteiraTrabSerie = de("deCarteiraTrabSerie", QStringLiteral("SeCartTrabEmpregado"), 72, true);
    deCPF = de("deCPF", QStringLiteral("CoCpfEmpregado"), 73, false, kMascaraCpf);
    deUsoEmpregado = de("deUsoEmpregado", QStringLiteral("TxUsoEmpregado"), 74, true);
    linha(g, QStringLiteral("PIS/PASEP"), {dePisPasep});
    linha(g, QStringLiteral("Nome"), {deNomeEmpregado});
    linha(g, QStringLiteral("Data de Nascimento"), {deNascimento});
    linha(g, QStringLiteral("Raça/Cor"), {deRaca, sbRaca, edTxRaca});
    linha(g, QString(), {dgDeficiencia});
    linha(g, QStringLiteral("Tipo de Deficiência"), {deDeficiente, sbDeficiente, edTxDeficiente});
    linha(g, QStringLiteral("Sexo"), {cbSexo});
    linha(g, QStringLiteral("Nacionalidade"), {deNacionalidade, sbNacionalidade, edTxNacionalidade});
    linha(g, QStringLiteral("Ano de Chegada"), {deAnoChegada});
    linha(g, QStringLiteral("Grau de Instrução"), {deInstrucao, sbInstrucao, edTxInstrucao});
    linha(g, QStringLiteral("CTPS - Número / Série"), {deCarteiraTrab, deCarteiraTrabSerie});
    linha(g, QStringLiteral("CPF"), {deCPF});
    linha(g, QStringLiteral("Uso da Empresa"), {deUsoEmpregado});
    NomeiaCampo(deCarteiraTrab, QStringLiteral("CTPS - Número"));
    NomeiaCampo(deCarteiraTrabSerie, QStringLiteral("CTPS - Série"));

    tAdmissao = pagina("tAdmissao", QStringLiteral("Informações Admissão"), g);
    deAdmissao = de("deAdmissao", QStringLiteral("DaAdmissaoEmpregado"), 75, false, kMascaraData);
    deTipoAdmissao = de("deTipoAdmissao", QStringLiteral("CoTipoAdmissao"), 76, false, QStringLiteral("9;0;"));
    sbAdmissao = seta("sbAdmissao");
    edTxAdmissao = texto("edTxAdmissao");
    edSalario = dinheiro("edSalario", 9, 124);
    deHoras = de("deHoras", QStringLiteral("HoSemanaisEmpregado"), 78, false, QStringLiteral("99;0;"));
    deTipoSalContratual = de("deTipoSalContratual", QStringLiteral("CoTipoSalarioContratual"), 79, false,
                             QStringLiteral("9;0;"));
    sbSalarioContratual = seta("sbSalarioContratual");
    edTxSalContratual = texto("edTxSalContratual");
    deCBO = de("deCBO", QStringLiteral("CoCbo"), 80, false, kMascaraCbo);
    sbCBO = seta("sbCBO");
    edTxCBO = texto("edTxCBO");
    linha(g, QStringLiteral("Data de Admissão"), {deAdmissao});
    linha(g, QStringLiteral("Tipo de Admissão"), {deTipoAdmissao, sbAdmissao, edTxAdmissao});
    linha(g, QStringLiteral("Salário Contratual"), {edSalario});
    linha(g, QStringLiteral("Horas Semanais"), {deHoras});
    linha(g, QStringLiteral("Tipo de Salário"), {deTipoSalContratual, sbSalarioContratual, edTxSalContratual});
    linha(g, QStringLiteral("CBO"), {deCBO, sbCBO, edTxCBO});

    tVinculo = pagina("tVinculo", QStringLiteral("Vínculo Empregatício"), g);
    deVinculo = de("deVinculo", QStringLiteral("CoVinculo"), 81);
    sbVinculo = seta("sbVinculo");
    edTxVinculo = texto("edTxVinculo");
    dgAlvara = radio("dgAlvara", QStringLiteral("Alvará"), QStringLiteral("Sim"), QStringLiteral("InAlvaraEmpregado"),
                     82);
    deCodDeslig = de("deCodDeslig", QStringLiteral("CoCausaDesligamento"), 90);
    sbDesligamento = seta("sbDesligamento");
    edTxDesligamento = texto("edTxDesligamento");
    deDataDeslig = de("deDataDeslig", QStringLiteral("DaDesligamentoEmpregado"), 89, false, kMascaraDesligamento);
    // The dismissal year is a read-only description box; later in this method it gets a focus
    // policy so Tab can pass through it.
    deAnoDeslig = texto("deAnoDeslig", 89);
    deAnoDeslig->setMinimumWidth(50);
    edAvisoPrevio = dinheiro("edAvisoPrevio", 9, 94);
    deMunicipioTrabalho = de("deMunicipioTrabalho", QStringLiteral("CoMunicipioTrabalho"), 166, false, kMascaraMunicipio);
    bbCodMunicipio = seta("bbCodMunicipio");
    deNomeMunicipioTrabalho = texto("deNomeMunicipioTrabalho");
    deSiglaUFTrabalho = texto("deSiglaUFTrabalho");
    deSiglaUFTrabalho->setMinimumWidth(40);
    linha(g, QStringLiteral("Tipo de Vínculo"), {deVinculo, sbVinculo, edTxVinculo});
    linha(g, QString(), {dgAlvara});
    linha(g, QStringLiteral("Causa do Desligamento"), {deCodDeslig, sbDesligamento, edTxDesligamento});
    linha(g, QStringLiteral("Data do Desligamento"), {deDataDeslig, deAnoDeslig});
    linha(g, QStringLiteral("Aviso Prévio Indenizado"), {edAvisoPrevio});
    linha(g, QStringLiteral("Município Local de Trabalho"),
          {deMunicipioTrabalho, bbCodMunicipio, deNomeMunicipioTrabalho, deSiglaUFTrabalho});
    NomeiaCampo(deAnoDeslig, QStringLiteral("Ano do Desligamento"));
    NomeiaSeletor(bbCodMunicipio, QStringLiteral("Selecione o Código do Município."));

    tAfastamento = pagina("tAfastamento", QStringLiteral("Afastamento"), g);
    // Builds one leave row: the reason code with its picker and text, then start and end dates
    // with their own captions. The reason uses one help topic and the dates another.
    auto afastamento = [&](const char *cod, const char *campoCod, const char *bt, const char *tx, const char *ini,
                           const char *campoIni, const char *fim, const char *campoFim, MaskEdit *&c,
                           QToolButton *&b, QLineEdit *&t, MaskEdit *&i, MaskEdit *&f, const QString &legenda) {
        c = de(cod, QLatin1String(campoCod), 85);
        b = seta(bt);
        t = texto(tx);
        i = de(ini, QLatin1String(campoIni), 86, false, kMascaraAfastamento);
        f = de(fim, QLatin1String(campoFim), 86, false, kMascaraAfastamento);
        linha(g, legenda, {c, b, t, RotuloDe(QStringLiteral("Início"), i), i, RotuloDe(QStringLiteral("Fim"), f), f});
        // Three rows of "Início" and "Fim": each named with its leave.
        NomeiaCampo(c, legenda + QStringLiteral(" - Motivo"));
        NomeiaSeletor(b, QStringLiteral("Selecione o Motivo do ") + legenda);
        NomeiaCampo(i, legenda + QStringLiteral(" - Início"));
        NomeiaCampo(f, legenda + QStringLiteral(" - Fim"));
    };
    afastamento("dePrimCod", "CoMotivoPrimAfas", "sbPrimAfastamento", "edTxPrimAfast", "dePrimInicio",
                "DaInicioprimeiroAfas", "dePrimFinal", "DaFinalPrimeiroAfas", dePrimCod, sbPrimAfastamento,
                edTxPrimAfast, dePrimInicio, dePrimFinal, QStringLiteral("1º Afastamento"));
    afastamento("deSegCod", "CoMotivoSeguAfas", "sbSegAfastamento", "edTxSegAfas", "deSegInicio",
                "DaInicioSegundoAfas", "deSegFinal", "DaFinalSegundoAfas", deSegCod, sbSegAfastamento, edTxSegAfas,
                deSegInicio, deSegFinal, QStringLiteral("2º Afastamento"));
    afastamento("deTerCod", "CoMotivoTercAfas", "sbTerAfastamento", "EdTxTerAfas", "deTerInicio",
                "DaInicioTerceiroAfas", "deTerFinal", "DaFinalTerceiroAfas", deTerCod, sbTerAfastamento, EdTxTerAfas,
                deTerInicio, deTerFinal, QStringLiteral("3º Afastamento"));
    // Pairs each code edit with the box that shows its meaning; a code added to the form needs its
    // pair here.
    for (const auto &[codigo, significado] :
         {std::pair<QWidget *, QLineEdit *>{deRaca, edTxRaca}, {deDeficiente, edTxDeficiente},
          {deNacionalidade, edTxNacionalidade}, {deInstrucao, edTxInstrucao}, {deTipoAdmissao, edTxAdmissao},
          {deTipoSalContratual, edTxSalContratual}, {deCBO, edTxCBO}, {deVinculo, edTxVinculo},
          {deCodDeslig, edTxDesligamento}, {deMunicipioTrabalho, deNomeMunicipioTrabalho}, {dePrimCod, edTxPrimAfast},
          {deSegCod, edTxSegAfas}, {deTerCod, EdTxTerAfas}})
        DescreveCodigo(codigo, significado);
    deAfastQtDias = de("deAfastQtDias", QStringLiteral("QtDiasAfas"), 87);
    linha(g, QStringLiteral("Quantidade de Dias"), {deAfastQtDias});

    tSindicais = pagina("tSindicais", QStringLiteral("Informações Sindicais"), g);
    // Five rows of "CNPJ" and "Valor": each pair named with its contribution (`nome`; the second associative
    // row has no caption of its own).
    auto contribuicao = [&](const char *cnpj, const char *campoCnpj, const char *valor, MaskEdit *&c, MoneyEdit *&v,
                            QWidget *legenda, const QString &nome) {
        c = de(cnpj, QLatin1String(campoCnpj), 167, false, kMascaraCnpj);
        v = dinheiro(valor, 8, 167);
        const int r = g->rowCount();
        g->addWidget(legenda, r, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(RotuloDe(QStringLiteral("CNPJ"), c));
        h->addWidget(c);
        h->addWidget(RotuloDe(QStringLiteral("Valor"), v));
        h->addWidget(v);
        NomeiaCampo(c, nome + QStringLiteral(" - CNPJ"));
        NomeiaCampo(v, nome + QStringLiteral(" - Valor"));
        h->addStretch();
        g->addLayout(h, r, 1);
    };
    contribuicao("deCNPJSindical", "CoCNPJSindical", "deValorSindical", deCNPJSindical, deValorSindical,
                 new QLabel(QStringLiteral("Contribuição Sindical")), QStringLiteral("Contribuição Sindical"));
    // Indented with thirteen spaces and broken over two lines; the label is also kept in
    // lbAssociativa.
    lbAssociativa = new QLabel(QString(13, QLatin1Char(' ')) + QStringLiteral("Contribuição Associativa\r\n") +
                               QStringLiteral("(Mensalidade Sindical do Filiado)"));
    lbAssociativa->setObjectName(QStringLiteral("lbAssociativa"));
    contribuicao("deCNPJPrimeiroAssociativa", "CoCNPJPrimAssociativa", "devalorPrimeiroAssociativa",
                 deCNPJPrimeiroAssociativa, devalorPrimeiroAssociativa, lbAssociativa,
                 QStringLiteral("1ª Contribuição Associativa"));
    contribuicao("deCNPJSegundoAssociativa", "CoCNPJSegAssociativa", "deValorSegundoAssociativa",
                 deCNPJSegundoAssociativa, deValorSegundoAssociativa, new QLabel,
                 QStringLiteral("2ª Contribuição Associativa"));
    contribuicao("deCNPJAssistencial", "CoCNPJAssistencial", "deValorAssistencial", deCNPJAssistencial,
                 deValorAssistencial, new QLabel(QStringLiteral("Contribuição Assistencial")),
                 QStringLiteral("Contribuição Assistencial"));
    contribuicao("deCNPJConfederativa", "CoCNPJConfederativa", "deValorConfederativa", deCNPJConfederativa,
                 deValorConfederativa, new QLabel(QStringLiteral("Contribuição Confederativa")),
                 QStringLiteral("Contribuição Confederativa"));
    dbrSindicalizado = radio("dbrSindicalizado", QStringLiteral("Sindicalizado"), QStringLiteral("Sim"),
                             QStringLiteral("InSindicalizadoVinculo"), 199);
    linha(g, QString(), {dbrSindicalizado});

    tRemuneracoes = pagina("tRemuneracoes", QStringLiteral("Remunerações Mensais"), g);
    // Headers over the two columns of each half: the amount and the overtime hours of the month.
    for (int c : {0, 3}) {
        auto *valor = new QLabel(QStringLiteral("Remuneração"));
        valor->setObjectName(QStringLiteral("lbRemuneracao%1").arg(c / 3 + 1));
        auto *horas = new QLabel(QStringLiteral("Horas Extras"));
        horas->setObjectName(QStringLiteral("lbHorasExtras%1").arg(c / 3 + 1));
        g->addWidget(valor, 0, c + 1);
        g->addWidget(horas, 0, c + 2);
    }
    for (int m = 0; m < 12; ++m) {
        // The object name is built from the unaccented name, so March's amount is 'edMarco' and
        // its hours are bound to 'HoTrabalhadasMarco'.
        edMes[m] = dinheiro(QStringLiteral("ed%1").arg(QLatin1String(kMeses[m])).toLatin1().constData(), 9, 91);
        deHorasMes[m] = de(QStringLiteral("deHoras%1").arg(QLatin1String(kMeses[m])).toLatin1().constData(),
                           QStringLiteral("HoTrabalhadas%1").arg(QLatin1String(kMeses[m])), 178);
        // The hours are not recorded as the control entered last: the help button keeps the control entered
        // before them (F1 still gives the hours' own topic).
        naoRegistraComoAtual(deHorasMes[m]);
        // Month m goes to row m % 6 + 1 and the column block (m / 6) * 3. March (m = 2) lands in
        // row 3 with caption, amount and hours in columns 0, 1 and 2; July (m = 6) lands in row 1,
        // columns 3, 4 and 5.
        const int r = m % 6 + 1, c = (m / 6) * 3;
        const QString mes = QString::fromUtf8(kRotulosMes[m]);
        g->addWidget(RotuloDe(mes, edMes[m]), r, c);
        g->addWidget(edMes[m], r, c + 1);
        g->addWidget(deHorasMes[m], r, c + 2);
        // A reader in the grid hears the month and the column, which the headers above give the eye.
        NomeiaCampo(edMes[m], mes + QStringLiteral(" - Remuneração"));
        NomeiaCampo(deHorasMes[m], mes + QStringLiteral(" - Horas Extras"));
    }
    deMesAdiantamento = de("deMesAdiantamento", QStringLiteral("Me13AdiantamentoEmpregado"), 95);
    sbMesAdiantamento = seta("sbMesAdiantamento");
    edTxAdiantamento = texto("edTxAdiantamento");
    edAdiantamento = dinheiro("edAdiantamento", 9, 95);
    deMesParcelaFinal = de("deMesParcelaFinal", QStringLiteral("Me13ParcelaFinalEmpregado"), 96);
    sbMesParcelaFinal = seta("sbMesParcelaFinal");
    edTxParcelaFinal = texto("edTxParcelaFinal");
    edParcelaFinal = dinheiro("edParcelaFinal", 9, 96);
    // Like the monthly hours, the final instalment is kept out of the record of the control
    // entered last.
    naoRegistraComoAtual(edParcelaFinal);
    {
        for (const auto &[mes, seletor, valor, legenda] :
             {std::tuple{deMesAdiantamento, sbMesAdiantamento, edAdiantamento, QStringLiteral("13º Adiantamento")},
              std::tuple{deMesParcelaFinal, sbMesParcelaFinal, edParcelaFinal, QStringLiteral("13º Parcela Final")}}) {
            NomeiaCampo(mes, legenda + QStringLiteral(" - Mês"));
            NomeiaSeletor(seletor, QStringLiteral("Selecione o Mês do ") + legenda);
            NomeiaCampo(valor, legenda + QStringLiteral(" - Valor"));
        }
        DescreveCodigo(deMesAdiantamento, edTxAdiantamento);
        DescreveCodigo(deMesParcelaFinal, edTxParcelaFinal);
        auto *h = new QHBoxLayout;
        for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(QStringLiteral("13º Adiantamento")),
                                                            deMesAdiantamento, sbMesAdiantamento, edTxAdiantamento,
                                                            edAdiantamento})
            h->addWidget(w);
        // The two 13th-salary rows sit in rows 7 and 8 below the twelve months, each spanning all
        // six columns.
        g->addLayout(h, 7, 0, 1, 6);
        auto *h2 = new QHBoxLayout;
        for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(QStringLiteral("13º Parcela Final")),
                                                            deMesParcelaFinal, sbMesParcelaFinal, edTxParcelaFinal,
                                                            edParcelaFinal})
            h2->addWidget(w);
        g->addLayout(h2, 8, 0, 1, 6);
    }
    // The room the tab has beyond its rows stays below them: spread over the rows it would lift the headers
    // away from the columns they name.
    g->setRowStretch(9, 1);

    tVerbas = pagina("tVerbas", QStringLiteral("Verbas Pagas na Rescisão"), g);
    deValorGlobalFerias = dinheiro("deValorGlobalFerias", 8, 168);
    deValorGlobalMultas = dinheiro("deValorGlobalMultas", 8, 168);
    deValorGlobalBcoHoras = dinheiro("deValorGlobalBcoHoras", 8, 168);
    deCompetenciaHoras = de("deCompetenciaHoras", QStringLiteral("QtCompBcoHoras"), 168);
    deValorGlobalDissidio = dinheiro("deValorGlobalDissidio", 8, 168);
    deCompetenciaDissidio = de("deCompetenciaDissidio", QStringLiteral("QtCompDissidio"), 168);
    deValorGlobalGratificacoes = dinheiro("deValorGlobalGratificacoes", 8, 168);
    deCompetenciaGratificacoes = de("deCompetenciaGratificacoes", QStringLiteral("QtCompGratificacoes"), 168);
    linha(g, QStringLiteral("Férias Indenizadas"), {deValorGlobalFerias});
    linha(g, QStringLiteral("Multa Rescisória FGTS"), {deValorGlobalMultas});
    linha(g, QStringLiteral("Banco de Horas / Meses"), {deValorGlobalBcoHoras, deCompetenciaHoras});
    linha(g, QStringLiteral("Dissídio Coletivo / Meses"), {deValorGlobalDissidio, deCompetenciaDissidio});
    linha(g, QStringLiteral("Gratificações / Meses"), {deValorGlobalGratificacoes, deCompetenciaGratificacoes});
    // One caption for the amount and its months.
    for (const auto &[valor, meses, nome] :
         {std::tuple{deValorGlobalBcoHoras, deCompetenciaHoras, QStringLiteral("Banco de Horas")},
          std::tuple{deValorGlobalDissidio, deCompetenciaDissidio, QStringLiteral("Dissídio Coletivo")},
          std::tuple{deValorGlobalGratificacoes, deCompetenciaGratificacoes, QStringLiteral("Gratificações")}}) {
        NomeiaCampo(valor, nome);
        NomeiaCampo(meses, nome + QStringLiteral(" - Meses"));
    }

    setBotaoCancelar(BtCancelar);
    setBotaoAjuda(BtAjuda);
    setBotoesSaida({BtExcluir});
    protegeAbas(pcEmpregados);
    ordenaTab();
    connect(BtCancelar, &QPushButton::clicked, this, Protegido([this] { BtCancelarClick(); }));
    connect(BtOk, &QPushButton::clicked, this, Protegido([this] { BtOkClick(); }));
    connect(BtExcluir, &QPushButton::clicked, this, Protegido([this] { BtExcluirClick(); }));
    // Choosing a sex in the box's list moves on to the nationality; the arrow keys on the box only change it.
    auto *escolha = new EscolhaDoSexo(cbSexo);
    // A second handler on activated. Qt runs slots in connection order, so it follows the one that
    // writes InSexo, and the value is stored before the focus moves to the nationality.
    connect(cbSexo, &QComboBox::activated, this, [this, escolha] {
        if (escolha->naLista())
            deNacionalidade->setFocus(Qt::OtherFocusReason);
    });
    // Each radio button gets its group's help topic, so help on a button gives the group's topic.
    for (RadioGroup *g : {dgDeficiencia, dgAlvara, dbrSindicalizado})
        for (QRadioButton *b : g->botoes())
            setContextoAjuda(b, g == dgDeficiencia ? 176 : g == dgAlvara ? 82 : 199);
    for (QRadioButton *b : dgDeficiencia->botoes())
        b->setToolTip(QStringLiteral("Informe se o empregado é portador de deficiência habilitado"));
    // The dismissal year is only passed through: Tab from the date goes on to the notice pay (when it may
    // be typed) or the work place; Shift+Tab goes back to the date.
    deAnoDeslig->setFocusPolicy(Qt::StrongFocus);
    deAnoDeslig->installEventFilter(this);
    aoEntrar(deAnoDeslig, [this] { passaAnoDesligamento(); });
    // Entering the date shows the year box for a cause that is set and is neither '78' nor '80';
    // otherwise the year box is emptied.
    aoEntrar(deDataDeslig, [this] {
        const QString causa = deCodDeslig->text().trimmed();
        if (!causa.isEmpty() && causa != QLatin1String("78") && causa != QLatin1String("80"))
            MostraAnoDesligamento();
        else
            deAnoDeslig->clear();
    });
    // A type made only of zeros, such as '00', is cleared in the row, and gravaCampo reloads the
    // box, so the clerk starts from an empty type.
    aoEntrar(deDeficiente, [this] {
        const QString tipo = campo(QStringLiteral("CoDeficienteFisico"));
        if (!tipo.isEmpty() && tipo.count(QLatin1Char('0')) == tipo.size())
            gravaCampo(QStringLiteral("CoDeficienteFisico"), QString());
    });

    // The PIS as opened. (Tab out of the last field of the admission and link tabs carries on into the next
    // tab by the form's own chain.)
    aoEntrar(dePisPasep, [this] { PisAbertura = dePisPasep->textoArmazenado().trimmed(); });
}

// The month as two digits: 4 gives '04'.
QString TfmDadosEmpreg::rotuloMes(int mes) const { return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')); }

// ---- row access ----

QString TfmDadosEmpreg::campo(const QString &nome) const { return vinculo().FieldByName(nome).AsString().trimmed(); }

// Writes the field, then reloads every bound widget that shows it. The scan covers all children on
// each call, and a money edit, being unbound, is not refreshed.
void TfmDadosEmpreg::gravaCampo(const QString &nome, const QString &valor)
{
    vinculo().FieldByName(nome).setAsString(valor);
    for (QWidget *w : findChildren<QWidget *>())
        if (m_binder.campo(w) == nome)
            m_binder.carrega(w);
}

// A code equal to CodigoValido passes; any other goes to falha with the widget to focus.
void TfmDadosEmpreg::erro(const QString &codigo, QWidget *foco)
{
    if (codigo != CodigoValido)
        falha(codigo, foco);
}

// Shows the message, after switching to the given tab, but unlike erro it never calls falha.
void TfmDadosEmpreg::aviso(const QString &codigo, QWidget *aba)
{
    if (codigo == CodigoValido)
        return;
    if (aba)
        mostraAba(aba);
    MostraMensagem(codigo);
}

// Looks the code up in tabela and writes the found name into destino. When campoTxt is given and
// the row is not just browsing, the name is also stored in that field, cut to corte characters
// when corte is positive (0 keeps it whole).
void TfmDadosEmpreg::descricao(const QString &tabela, const QString &chave, const QString &campoNome,
                               QLineEdit *destino, const QString &campoTxt, int corte)
{
    // A heading of the occupation or municipality tree describes no code.
    if (chave.isEmpty() || Schema::require(tabela).isHeadingKey(chave))
        return;
    // The key column of each code table; a table used with descricao must be listed here, since
    // the where clause takes its column from this map.
    static const QHash<QString, QString> chaves{
        {QStringLiteral("tb8nacio"), QStringLiteral("CoNacionalidade")},
        {QStringLiteral("tb8raca"), QStringLiteral("CoRaca")},
        {QStringLiteral("tb8instr"), QStringLiteral("CoInstrucao")},
        {QStringLiteral("tb8tpadm"), QStringLiteral("CoTipoAdmissao")},
        {QStringLiteral("tb8tpsal"), QStringLiteral("CoTipoSalarioContratual")},
        {QStringLiteral("tb8cbo"), QStringLiteral("CoCbo")},
        {QStringLiteral("tb8vinc"), QStringLiteral("CoVinculo")},
        {QStringLiteral("tb8desl"), QStringLiteral("CoCausaDesligamento")},
        {QStringLiteral("tb8afast"), QStringLiteral("CoAfastamento")},
        {QStringLiteral("tb8munic"), QStringLiteral("CoMunicipio")},
        {QStringLiteral("tbuf"), QStringLiteral("CoUf")},
        {QStringLiteral("tbdefi"), QStringLiteral("CoTipoDeficiencia")}};
    Query q;
    q.setSql(QStringLiteral("select %1 from %2 where %3 = :chave").arg(campoNome, tabela, chaves.value(tabela)));
    q.ParamByName(QStringLiteral("chave")).setAsStored(tabela, chaves.value(tabela), chave);
    q.Open();
    // No match leaves destino untouched.
    if (q.IsEmpty())
        return;
    const QString nome = q.Fields(0).AsString();
    destino->setText(nome);
    if (!campoTxt.isEmpty() && vinculo().State() != DataSetState::Browse)
        vinculo().FieldByName(campoTxt).setAsString(corte > 0 ? nome.left(corte) : nome);
}

// ---- gates ----

namespace {
using Pares = QList<QPair<QString, QString>>;
QPair<QString, QString> P(const char *a, const char *b) { return {QLatin1String(a), QLatin1String(b)}; }
} // namespace

// Each pair is a field and the field it follows in the page's order. Where a field can be skipped,
// two fields follow the same one: dgDeficiencia and deDeficiente both follow deRaca. Avancou gets
// the page's first field and the object name of the field being left.
bool TfmDadosEmpreg::AvancouDadosPessoais(const QString &deixado) const
{
    static const Pares pares{P("deNomeEmpregado", "dePisPasep"),     P("deNascimento", "deNomeEmpregado"),
                             P("deRaca", "deNascimento"),            P("dgDeficiencia", "deRaca"),
                             P("deDeficiente", "deRaca"),            P("cbSexo", "deDeficiente"),
                             P("deNacionalidade", "cbSexo"),         P("deInstrucao", "deNacionalidade"),
                             P("deCarteiraTrab", "deInstrucao"),     P("deCarteiraTrabSerie", "deCarteiraTrab"),
                             P("deCPF", "deCarteiraTrabSerie"),      P("deUsoEmpregado", "deCPF")};
    return Avancou(QStringLiteral("dePisPasep"), pares, deixado);
}

bool TfmDadosEmpreg::AvancouAdmissao(const QString &deixado) const
{
    static const Pares pares{P("deTipoAdmissao", "deAdmissao"), P("edSalario", "deTipoAdmissao"),
                             P("deHoras", "edSalario"), P("deTipoSalContratual", "deHoras"),
                             P("deCBO", "deTipoSalContratual")};
    return Avancou(QStringLiteral("deAdmissao"), pares, deixado);
}

bool TfmDadosEmpreg::AvancouVinculo(const QString &deixado) const
{
    // deAnoDeslig and edAvisoPrevio both follow the date, since the year box is only passed
    // through.
    static const Pares pares{P("dgAlvara", "deVinculo"), P("deCodDeslig", "dgAlvara"),
                             P("deDataDeslig", "deCodDeslig"), P("deAnoDeslig", "deDataDeslig"),
                             P("edAvisoPrevio", "deDataDeslig"),
                             P("deMunicipioTrabalho", "edAvisoPrevio")};
    return Avancou(QStringLiteral("deVinculo"), pares, deixado);
}

bool TfmDadosEmpreg::AvancouAfastamento(const QString &deixado) const
{
    static const Pares pares{P("dePrimInicio", "dePrimCod"), P("dePrimFinal", "dePrimInicio"),
                             P("deSegCod", "dePrimFinal"),   P("deSegInicio", "deSegCod"),
                             P("deSegFinal", "deSegInicio"), P("deTerCod", "deSegFinal"),
                             P("deTerInicio", "deTerCod"),   P("deTerFinal", "deTerInicio"),
                             P("deAfastQtDias", "deTerFinal")};
    return Avancou(QStringLiteral("dePrimCod"), pares, deixado);
}

// ---- exit handlers ----

void TfmDadosEmpreg::saida(QWidget *campo, std::function<bool()> portao, std::function<void()> validador,
                           std::function<void()> vazio)
{
    auto acao = [campo, validador = std::move(validador), vazio = std::move(vazio)] {
        // A masked edit is judged by what it stores: its literals alone ("..-") are an empty field.
        QString texto;
        // MaskEdit is tried before QLineEdit because a MaskEdit is also a QLineEdit (the form
        // hands it to Trava as one), and its plain text would include the literals. Any other
        // widget, such as a radio group, counts as filled with 'x', so its validador always runs.
        if (auto *m = qobject_cast<MaskEdit *>(campo))
            texto = m->textoArmazenado().trimmed();
        else if (auto *e = qobject_cast<QLineEdit *>(campo))
            texto = e->text().trimmed();
        else if (auto *c = qobject_cast<QComboBox *>(campo))
            texto = c->currentText();
        else
            texto = QStringLiteral("x");
        // A filled field runs validador and an empty one runs vazio; a filled field without
        // validador, or an empty one without vazio, does nothing.
        if (!texto.isEmpty() && validador)
            validador();
        else if (texto.isEmpty() && vazio)
            vazio();
    };
    // Registered through sempre, so this wrapped action is also what executaSaida reruns after a
    // pick.
    sempre(campo, std::move(portao), acao);
}

void TfmDadosEmpreg::sempre(QWidget *campo, std::function<bool()> portao, std::function<void()> acao)
{
    // The gate and action are stored under the widget for executaSaida, then registered with
    // aoSair.
    m_saidas.insert(campo, Saida{portao, acao});
    aoSair(campo, std::move(acao), false, std::move(portao));
}

void TfmDadosEmpreg::executaSaida(QWidget *campo)
{
    // After a pick: the value was given to this very field, so its handler runs (and fills the description
    // beside the code) wherever the focus stood before the picker, unless it stands on an exit button.
    const Saida s = m_saidas.value(campo);
    // A widget never registered gives a default Saida with no action, so nothing runs. Only
    // PodeValidar is asked here, not the stored gate.
    if (s.acao && PodeValidar())
        s.acao();
}

void TfmDadosEmpreg::ligaSaidas()
{
    // Each page's gate needs PodeValidar and a forward move in that page's Avancou order.
    auto pessoal = [this](QWidget *w) {
        return [this, w] { return PodeValidar() && AvancouDadosPessoais(w->objectName()); };
    };
    auto admissao = [this](QWidget *w) {
        return [this, w] { return PodeValidar() && AvancouAdmissao(w->objectName()); };
    };
    auto vinc = [this](QWidget *w) { return [this, w] { return PodeValidar() && AvancouVinculo(w->objectName()); }; };
    auto afast = [this](QWidget *w) {
        return [this, w] { return PodeValidar() && AvancouAfastamento(w->objectName()); };
    };
    auto pode = [this] { return PodeValidar(); };
    // The monthly-pay gate asks SaiuParaAbas instead of an Avancou order.
    auto pagamento = [this] { return PodeValidar() && SaiuParaAbas(); };
    auto limpa = [](QLineEdit *e) { return [e] { e->clear(); }; };
    // A money edit left empty shows zero before its gates are asked.
    auto zeroAntes = [](MoneyEdit *e, std::function<bool()> portao) {
        return [e, portao = std::move(portao)] {
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0,00"));
            return portao();
        };
    };
    // An amount counts as given when it is neither blank nor '0,00'.
    auto informado = [](QLineEdit *e) {
        const QString t = e->text().trimmed();
        return !t.isEmpty() && t != QLatin1String("0,00");
    };

    // Personal data. The PIS of a stored link cannot change (no gate: also when left for Cancelar); a new
    // link's PIS is checked and looked up among the other links of the year.
    aoSair(dePisPasep, [this] { saidaPis(); }, false,
           [this] { return ModoEdicao != QLatin1String("I") || PodeValidar(); });
    saida(deNomeEmpregado, pessoal(deNomeEmpregado), [this] { ValidaNomeEmpregado(); });
    saida(deNascimento, pessoal(deNascimento), [this] { ValidaNascimento(true); });
    // Leaving the race goes into the deficiency group whether a race was typed or not; leaving it
    // empty also clears its description.
    saida(deRaca, pessoal(deRaca), [this] {
        ValidaRaca();
        entraGrupo(dgDeficiencia);
    }, [this] {
        edTxRaca->clear();
        entraGrupo(dgDeficiencia);
    });
    sempre(dgDeficiencia, pode, [this] { passosDeficiencia(); });
    sempre(deDeficiente, pessoal(deDeficiente), [this] { ValidaTipoDeficiencia(); });
    // The sex is stored from its text's first character, so '2-Feminino' writes '2'. With no item
    // chosen the text is empty: InSexo is emptied and ValidaSexo is skipped.
    sempre(cbSexo, pessoal(cbSexo), [this] {
        const QString texto = cbSexo->currentText();
        gravaCampo(QStringLiteral("InSexo"), texto.left(1));
        if (!texto.isEmpty())
            ValidaSexo(true);
    });
    saida(deNacionalidade, pessoal(deNacionalidade), [this] { ValidaNacionalidade(true); }, limpa(edTxNacionalidade));
    // Judged also when left empty: a foreigner's arrival year is required.
    sempre(deAnoChegada, pode, [this] { ValidaAnoChegada(); });
    saida(deInstrucao, pessoal(deInstrucao), [this] { passosInstrucao(); }, limpa(edTxInstrucao));
    sempre(deCarteiraTrab, pessoal(deCarteiraTrab), [this] { ValidaCarteiraTrabalho(); });
    sempre(deCarteiraTrabSerie, pessoal(deCarteiraTrabSerie), [this] { ValidaSerieCarteira(); });
    saida(deCPF, pessoal(deCPF), [this] { ValidaCpf(); });
    // The last field of the personal tab. On leaving, whatever it holds, the form switches to the
    // admission tab and its first field; the free text is validated only when given.
    sempre(deUsoEmpregado, pessoal(deUsoEmpregado), [this] {
        if (!campo(QStringLiteral("TxUsoEmpregado")).isEmpty())
            ValidaUsoEmpresa();
        pcEmpregados->setCurrentWidget(tAdmissao);
        deAdmissao->setFocus(Qt::OtherFocusReason);
    });

    // Admission.
    saida(deAdmissao, admissao(deAdmissao), [this] { ValidaAdmissao(true); });
    saida(deTipoAdmissao, admissao(deTipoAdmissao), [this] { ValidaTipoAdmissao(); }, limpa(edTxAdmissao));
    // zeroAntes runs before the gate, so an emptied salary shows '0,00', and only a non-zero
    // salary is then validated.
    sempre(edSalario, zeroAntes(edSalario, admissao(edSalario)), [this, informado] {
        if (informado(edSalario))
            ValidaSalarioContratual();
    });
    saida(deHoras, admissao(deHoras), [this] { ValidaHorasSemanais(); });
    saida(deTipoSalContratual, admissao(deTipoSalContratual), [this] { ValidaTipoSalario(true); },
          limpa(edTxSalContratual));
    sempre(deCBO, admissao(deCBO), [this] { ValidaCbo(true); });

    // Link type, permit, dismissal, notice pay, work place.
    saida(deVinculo, pode, [this] {
        ValidaTipoVinculo(true);
        ValidaAlvara();
    }, limpa(edTxVinculo));
    sempre(dgAlvara, vinc(dgAlvara), [this] { saidaAlvara(); });
    sempre(deCodDeslig, vinc(deCodDeslig), [this] { saidaCausaDesligamento(); });
    // The date's own check has its gates; what follows it runs on every exit.
    sempre(deDataDeslig, {}, [this] { saidaDataDesligamento(); });
    sempre(edAvisoPrevio, vinc(edAvisoPrevio), [this] { saidaAvisoPrevio(); });
    saida(deMunicipioTrabalho, vinc(deMunicipioTrabalho), [this] { ValidaMunicipioTrabalho(); });

    // Leaves.
    saida(dePrimCod, afast(dePrimCod), [this] { ValidaMotivoPrimeiroAfastamento(true); }, limpa(edTxPrimAfast));
    // The second and third reasons are also checked against the other leaves with
    // ValidaAfastamentos; leaving the third reason always goes on to its start date.
    saida(deSegCod, afast(deSegCod), [this] {
        ValidaMotivoSegundoAfastamento();
        ValidaAfastamentos();
    }, limpa(edTxSegAfas));
    saida(deTerCod, afast(deTerCod), [this] {
        ValidaMotivoTerceiroAfastamento();
        ValidaAfastamentos();
        deTerInicio->setFocus(Qt::OtherFocusReason);
    }, limpa(EdTxTerAfas));
    sempre(dePrimInicio, afast(dePrimInicio), [this] { ValidaInicioPrimeiroAfastamento(); });
    sempre(deSegInicio, afast(deSegInicio), [this] { ValidaInicioSegundoAfastamento(); });
    sempre(deTerInicio, afast(deTerInicio), [this] { ValidaInicioTerceiroAfastamento(); });
    sempre(dePrimFinal, afast(dePrimFinal), [this] { ValidaFimPrimeiroAfastamento(); });
    sempre(deSegFinal, afast(deSegFinal), [this] { ValidaFimSegundoAfastamento(); });
    sempre(deTerFinal, afast(deTerFinal), [this] { ValidaFimTerceiroAfastamento(); });
    // The day count is judged by ValidaDiasAfastamento, then by CriticaNumerico on its
    // CompletaZeros form of width 3; a failure there goes to erro with the focus on the field.
    // After that the form moves to the union tab.
    sempre(deAfastQtDias, afast(deAfastQtDias), [this] {
        ValidaDiasAfastamento();
        erro(CriticaNumerico(CompletaZeros(campo(QStringLiteral("QtDiasAfas")), 3), QStringLiteral("3")), deAfastQtDias);
        pcEmpregados->setCurrentWidget(tSindicais);
        deCNPJSindical->setFocus(Qt::OtherFocusReason);
    });

    // Unions.
    saida(deCNPJSindical, pode, [this] {
        ValidaCnpjSindical();
        ConfereEntidadeSindical();
    });
    // Leaving the union-tax value always leads into the membership group, unless an exit button was chosen.
    sempre(deValorSindical, {}, [this] {
        const bool pode = PodeValidar();
        if (pode)
            ValidaValorSindical(true);
        if (pode && !Recuou())
            entraGrupo(dbrSindicalizado);
    });
    sempre(dbrSindicalizado, pode, [this] { passosSindicalizado(); });
    saida(deCNPJPrimeiroAssociativa, pode, [this] {
        ValidaSindicalizado();
        ValidaCnpjPrimeiraAssociativa();
        ConfereEntidadeAssociativa(false);
    });
    sempre(devalorPrimeiroAssociativa, pode, [this, informado] {
        if (informado(devalorPrimeiroAssociativa))
            ValidaValorPrimeiraAssociativa();
    });
    // ConfereSegundaAssociativa runs before the second CNPJ's own check.
    saida(deCNPJSegundoAssociativa, pode, [this] {
        ConfereSegundaAssociativa();
        ValidaCnpjSegundaAssociativa();
        ConfereEntidadeAssociativa(true);
    });
    sempre(deValorSegundoAssociativa, pode, [this, informado] {
        if (informado(deValorSegundoAssociativa))
            ValidaValorSegundaAssociativa();
    });
    saida(deCNPJAssistencial, pode, [this] {
        ValidaCnpjAssistencial();
        ConfereEntidadeAssistencial();
    });
    sempre(deValorAssistencial, pode, [this] { ValidaValorAssistencial(); });
    saida(deCNPJConfederativa, pode, [this] {
        ValidaCnpjConfederativa();
        ConfereEntidadeConfederativa();
    });
    // Unless Recuou reports a step back, leaving the last union value moves to the monthly-pay tab
    // and its January amount.
    sempre(deValorConfederativa, pode, [this, informado] {
        if (informado(deValorConfederativa))
            ValidaValorConfederativa();
        if (Recuou())
            return;
        pcEmpregados->setCurrentWidget(tRemuneracoes);
        foca(edMes[0]);
    });

    // Termination payments. An emptied amount is judged too: it is no number, as the save would find.
    sempre(deValorGlobalFerias, pode, [this] { ValidaValorFerias(); });
    sempre(deValorGlobalMultas, pode, [this] { ValidaValorMultas(); });
    sempre(deValorGlobalBcoHoras, pode, [this] { ValidaValorBancoHoras(); });
    sempre(deValorGlobalDissidio, pode, [this] { ValidaValorDissidio(); });
    sempre(deValorGlobalGratificacoes, pode, [this] { ValidaValorGratificacoes(); });
    // Each month count is handed with the member check that judges it.
    sempre(deCompetenciaHoras, pode, [this] { saidaCompetencia(deCompetenciaHoras, &TfmDadosEmpreg::ValidaBancoHoras); });
    sempre(deCompetenciaDissidio, pode,
           [this] { saidaCompetencia(deCompetenciaDissidio, &TfmDadosEmpreg::ValidaDissidio); });
    sempre(deCompetenciaGratificacoes, pode,
           [this] { saidaCompetencia(deCompetenciaGratificacoes, &TfmDadosEmpreg::ValidaGratificacoes); });

    // Monthly pay, hours, 13th salary.
    for (int m = 0; m < 12; ++m) {
        sempre(edMes[m], zeroAntes(edMes[m], pagamento), [this, m] {
            // The comparison value is the month before (January compares with itself).
            ValidaRemuneracaoMes(edMes[m]->text(), rotuloMes(m + 1), edMes[m > 0 ? m - 1 : 0]->text());
            if (m == 11)
                saidaDezembro();
        });
        sempre(deHorasMes[m], pagamento, [this, m] { ValidaHorasMes(m + 1, true); });
    }
    // An empty month shows the name NomeMes gives for '00'.
    saida(deMesAdiantamento, pagamento, [this] { ValidaMesAdiantamento(true); },
          [this] { edTxAdiantamento->setText(NomeMes(QStringLiteral("00"))); });
    // A blank or zero advance is reset to FormataValor('000000000') instead of being validated.
    sempre(edAdiantamento, pagamento, [this, informado] {
        if (informado(edAdiantamento))
            ValidaValorAdiantamento(true);
        else
            edAdiantamento->setText(FormataValor(QStringLiteral("000000000")));
    });
    saida(deMesParcelaFinal, pagamento, [this] { ValidaMesParcelaFinal(true); },
          [this] { edTxParcelaFinal->setText(NomeMes(QStringLiteral("00"))); });
    sempre(edParcelaFinal, pagamento, [this] { saidaParcelaFinal(); });
}

// ---- pickers ----

void TfmDadosEmpreg::seletor(QToolButton *botao, const std::function<void()> &mostra, QWidget *campo, QWidget *aba,
                             const std::function<QWidget *()> &foco)
{
    // After the picker closes, the field is reloaded from the row, so the exit handler judges the
    // picked value. The handler then reruns as after typing, and the tab and focus are set; a null
    // aba or foco leaves that part unchanged.
    connect(botao, &QToolButton::clicked, this, Protegido([this, mostra, campo, aba, foco] {
                mostra();
                m_binder.carrega(campo);
                executaSaida(campo);
                if (aba)
                    pcEmpregados->setCurrentWidget(aba);
                if (QWidget *f = foco ? foco() : nullptr)
                    f->setFocus(Qt::OtherFocusReason);
            }));
}

void TfmDadosEmpreg::ligaSeletores()
{
    // Takes a null pointer only for its type and returns an action that shows a fresh picker of
    // that type modally.
    auto lista = [](auto *dummy) {
        using T = std::remove_pointer_t<decltype(dummy)>;
        return [] {
            T picker;
            ExecutaModal(picker);
        };
    };
    auto fixo = [](QWidget *w) { return [w] { return w; }; };
    seletor(sbRaca, lista(static_cast<TfmTb8Raca *>(nullptr)), deRaca, tDadosPessoais, {});
    // The deficiency picker is handed the description box and runs no exit handler; afterwards the
    // type is only reloaded and the focus goes on to the sex box.
    connect(sbDeficiente, &QToolButton::clicked, this, Protegido([this] {
                TfmTb8Deficiente picker;
                picker.edTxDeficiente = edTxDeficiente;
                ExecutaModal(picker);
                m_binder.carrega(deDeficiente);
                pcEmpregados->setCurrentWidget(tDadosPessoais);
                cbSexo->setFocus(Qt::OtherFocusReason);
            }));
    // Nationality '10' goes on to the schooling. Any other nationality unlocks the arrival year
    // and lets it take the focus before the focus goes there.
    seletor(sbNacionalidade, lista(static_cast<TfmTb8Nacio *>(nullptr)), deNacionalidade, tDadosPessoais, [this] {
        if (campo(QStringLiteral("CoNacionalidade")) == QLatin1String("10"))
            return static_cast<QWidget *>(deInstrucao);
        Trava(deAnoChegada, false);
        deAnoChegada->setFocusPolicy(Qt::StrongFocus);
        return static_cast<QWidget *>(deAnoChegada);
    });
    seletor(sbInstrucao, lista(static_cast<TfmTb8Instr *>(nullptr)), deInstrucao, tDadosPessoais,
            fixo(deCarteiraTrab));
    seletor(sbAdmissao, lista(static_cast<TfmTp8adm *>(nullptr)), deTipoAdmissao, tAdmissao, fixo(edSalario));
    seletor(sbSalarioContratual, lista(static_cast<TfmTb8TpSal *>(nullptr)), deTipoSalContratual, tAdmissao,
            fixo(deCBO));
    // The occupation pick keeps the current tab and returns the focus to the code.
    seletor(sbCBO, lista(static_cast<TfmTb8CBO *>(nullptr)), deCBO, nullptr, fixo(deCBO));
    seletor(sbVinculo, lista(static_cast<TfmTb8Vinc *>(nullptr)), deVinculo, tVinculo, fixo(deCodDeslig));
    // The dismissal picker may set the date as well as the cause, so both are reloaded before the
    // cause's exit handler runs; no tab or focus change follows.
    connect(sbDesligamento, &QToolButton::clicked, this, Protegido([this] {
                TfmTb8Desl picker;
                ExecutaModal(picker);
                m_binder.carrega(deDataDeslig);
                m_binder.carrega(deCodDeslig);
                executaSaida(deCodDeslig);
            }));
    // The municipality picker writes straight into the row's field, which the seletor then
    // reloads.
    seletor(bbCodMunicipio, [] { TfrmT8Munic::SelecionaMunicipio(vinculo().FieldByName(QStringLiteral("CoMunicipioTrabalho"))); },
            deMunicipioTrabalho, nullptr, fixo(deMunicipioTrabalho));
    // The global NumeroAfastamento is set to 1, 2 or 3 before the shared leave picker opens.
    auto afastamento = [](int n) {
        return [n] {
            NumeroAfastamento = n;
            TfmTb8Afast picker;
            ExecutaModal(picker);
        };
    };
    seletor(sbPrimAfastamento, afastamento(1), dePrimCod, tAfastamento, fixo(dePrimInicio));
    seletor(sbSegAfastamento, afastamento(2), deSegCod, tAfastamento, fixo(deSegInicio));
    seletor(sbTerAfastamento, afastamento(3), deTerCod, tAfastamento, fixo(deTerInicio));
    // The global MesAdiantamento is true for the advance and false for the final instalment before
    // the month picker opens.
    auto meses = [](bool adiantamento) {
        return [adiantamento] {
            MesAdiantamento = adiantamento;
            TfmMesesAno picker;
            ExecutaModal(picker);
        };
    };
    seletor(sbMesAdiantamento, meses(true), deMesAdiantamento, tRemuneracoes, fixo(edAdiantamento));
    seletor(sbMesParcelaFinal, meses(false), deMesParcelaFinal, tRemuneracoes, fixo(edParcelaFinal));
}

void TfmDadosEmpreg::ordenaTab()
{
    // The questions in their rows' places (they are made before the rows hold them).
    const std::pair<QWidget *, QWidget *> ordem[] = {
        {deRaca, dgDeficiencia},          {dgDeficiencia, deDeficiente},
        {deVinculo, dgAlvara},            {dgAlvara, deCodDeslig},
        {deValorSindical, dbrSindicalizado}, {dbrSindicalizado, deCNPJPrimeiroAssociativa}};
    for (const auto &[antes, depois] : ordem)
        setTabOrder(antes, depois);
    // The answers that send the clerk past fields that stay closed: no deficiency, past its type; no
    // dismissal (or one without a date), on to the work place; not a member, past the associations.
    const auto semDeficiencia = [this] { return dgDeficiencia->valor() != QLatin1String("1"); };
    // setSalto gives a target for Tab (true) or Shift+Tab (false) from a widget, or null to keep
    // the normal order. With no deficiency, Tab from the group goes to the sex box and Shift+Tab
    // from the sex box goes back to the group, past the type.
    setSalto(dgDeficiencia, true, [this, semDeficiencia]() -> QWidget * {
        return semDeficiencia() ? cbSexo : nullptr;
    });
    setSalto(cbSexo, false, [this, semDeficiencia]() -> QWidget * {
        return semDeficiencia() ? dgDeficiencia : nullptr;
    });
    // The causes without a date: none, '00', '71', '78' and '80'. CarregaVinculo locks the date
    // for the same list, so the two must change together.
    const auto semData = [this] {
        const QString causa = deCodDeslig->text().trimmed();
        return causa.isEmpty() || QStringList{QStringLiteral("00"), QStringLiteral("71"), QStringLiteral("78"),
                                              QStringLiteral("80")}
                                      .contains(causa);
    };
    setSalto(deCodDeslig, true, [this, semData]() -> QWidget * { return semData() ? deMunicipioTrabalho : nullptr; });
    setSalto(deMunicipioTrabalho, false, [this, semData]() -> QWidget * { return semData() ? deCodDeslig : nullptr; });
    // A '2' (Não) skips the associative rows to the assistance CNPJ, and Shift+Tab from there goes
    // back to the group.
    setSalto(dbrSindicalizado, true, [this]() -> QWidget * {
        return dbrSindicalizado->valor() == QLatin1String("2") ? deCNPJAssistencial : nullptr;
    });
    setSalto(deCNPJAssistencial, false, [this]() -> QWidget * {
        return dbrSindicalizado->valor() == QLatin1String("2") ? dbrSindicalizado : nullptr;
    });
}

// ---- showing, opening, closing ----

bool TfmDadosEmpreg::eventFilter(QObject *objeto, QEvent *event)
{
    // Records whether the year box was entered with Shift+Tab, in m_anoPorTras; the event still
    // goes on to EntryForm.
    if (objeto == deAnoDeslig && event->type() == QEvent::FocusIn)
        m_anoPorTras = static_cast<QFocusEvent *>(event)->reason() == Qt::BacktabFocusReason;
    return EntryForm::eventFilter(objeto, event);
}

void TfmDadosEmpreg::showEvent(QShowEvent *event)
{
    EntryForm::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only a
    // show asked by the program reloads the link, so a restore keeps what is being typed.
    if (!event->spontaneous())
        Carrega([this] { FormShow(); });
}

void TfmDadosEmpreg::FormShow()
{
    // All edits are emptied before the tables are opened and the row is loaded.
    LimpaEdits(this);
    if (!vinculo().Active())
        vinculo().Open();
    if (!empresa().Active())
        empresa().Open();
    bool numero = false;
    const int ano = AnoBaseVinculo.toInt(&numero);
    // A numeric base year N gives N, or N + 1 when EncerradoAnoSeguinte is set; a non-numeric one
    // falls back to the configured base year.
    AnoEfetivo = numero ? ano + (EncerradoAnoSeguinte ? 1 : 0) : Configuracao().AnoBase;
    if (!empresa().FindKey({AnoBaseVinculo, InscricaoVinculo, PrefixoVinculo})) {
        // Never work on another establishment's row: say so and leave.
        MostraMensagem(QStringLiteral("1006"));
        Abort();
    }
    CarregaVinculo();
}

void TfmDadosEmpreg::CarregaVinculo()
{
    AvisoSalarioMostrado = false;
    // The fourteen-character inscription is shown by type. Type '1' is a CNPJ, so '11222333000144'
    // gives '11.222.333/0001-44'. Any other type is shown as a CEI from characters 2 to 13, so
    // '00123456789012' gives '12345.67890-12'.
    const QString inscricao =
        TipoInscricaoVinculo == QLatin1String("1")
            ? QStringLiteral("CNPJ: %1.%2.%3/%4-%5")
                  .arg(InscricaoVinculo.mid(0, 2), InscricaoVinculo.mid(2, 3), InscricaoVinculo.mid(5, 3),
                       InscricaoVinculo.mid(8, 4), InscricaoVinculo.mid(12, 2))
            : QStringLiteral("CEI: %1.%2-%3")
                  .arg(InscricaoVinculo.mid(2, 5), InscricaoVinculo.mid(7, 5), InscricaoVinculo.mid(12, 2));
    setWindowTitle(RazaoSocialVinculo + QStringLiteral(" - ") + inscricao + QStringLiteral(" | Prefixo: ") +
                   PrefixoVinculo + QStringLiteral(" - Informações Referentes ao Empregado / Servidor"));
    // PisConsultado starts as the PIS the form was opened with.
    PisConsultado = PisVinculo;

    Table &t = vinculo();
    if (!PisVinculo.isEmpty()) {
        // The stored link is found by its full key, built from the globals with an empty seventh
        // part; a miss shows an error and aborts the opening.
        if (!t.FindKey({AnoBaseVinculo, InscricaoVinculo, PrefixoVinculo, PisVinculo, AdmissaoVinculo,
                        NomeEmpregadoVinculo, QString(), CeiVinculado, TipoInscricaoVinculo, DesligamentoVinculo,
                        CboVinculo})) {
            presenter().show(MessageKind::Error, QStringLiteral("Vínculo não encontrado."), {MessageButton::Ok});
            Abort();
        }
        // The key fields as stored, kept before editing starts.
        PisOriginal = campo(QStringLiteral("CoPisPasepEmpregado"));
        AdmissaoOriginal = campo(QStringLiteral("DaAdmissaoEmpregado"));
        DesligamentoOriginal = campo(QStringLiteral("DaDesligamentoEmpregado"));
        CboOriginal = campo(QStringLiteral("CoCbo"));
        t.Edit();
        ModoEdicao = QStringLiteral("A");
        BtExcluir->setEnabled(true);
    } else {
        // A new link gets an appended row and a disabled Excluir, with strings of zeros standing
        // as its original key fields.
        t.Append();
        ModoEdicao = QStringLiteral("I");
        BtExcluir->setEnabled(false);
        PisOriginal = QStringLiteral("000000000");
        AdmissaoOriginal = QStringLiteral("00000000");
        DesligamentoOriginal = QStringLiteral("0000");
        CboOriginal = QStringLiteral("000000");
    }

    // Runs before m_binder.carrega, so the bound widgets show the row as it leaves
    // PreparaParaEdicao; its result decides whether the permit group is enabled.
    const bool alvaraAberto = PreparaParaEdicao(t, Configuracao().AnoBase);
    m_binder.carrega();

    // Each money edit is filled from its row field through MostraValor.
    auto valor = [this](MoneyEdit *e, const char *nome) {
        e->setText(MostraValor(campo(QLatin1String(nome))));
    };
    valor(edSalario, "VaSalContratualEmpregado");
    valor(edAvisoPrevio, "VaAvisoPrevioEmpregado");
    for (int m = 0; m < 12; ++m)
        edMes[m]->setText(MostraValor(campo(QStringLiteral("Va%1Empregado").arg(QLatin1String(kMeses[m])))));
    valor(edAdiantamento, "Va13AdiantamentoEmpregado");
    valor(edParcelaFinal, "Va13ParcelaFinalEmpregado");
    valor(deValorSindical, "VaGlobalSindical");
    valor(devalorPrimeiroAssociativa, "VaGlobalPrimAssociativa");
    valor(deValorSegundoAssociativa, "VaGlobalSegAssociativa");
    valor(deValorAssistencial, "VaGlobalAssistencial");
    valor(deValorConfederativa, "VaGlobalConfederativa");
    valor(deValorGlobalFerias, "VaGlobalFerias");
    valor(deValorGlobalMultas, "VaGlobalMultas");
    valor(deValorGlobalBcoHoras, "VaGlobalBcoHoras");
    valor(deValorGlobalDissidio, "VaGlobalDissidio");
    valor(deValorGlobalGratificacoes, "VaGlobalGratificacoes");

    // Dismissal cause: a date only for the causes that take one; notice pay only for "11" and "21".
    const QString causa = campo(QStringLiteral("CoCausaDesligamento"));
    auto zeraAvisoPrevio = [this] {
        edAvisoPrevio->setText(MostraValor(QString()));
        Trava(edAvisoPrevio, true);
    };
    // Causes outside the no-date list open the date, and among them only '11' and '21' open the
    // notice pay; the others zero and lock it. For a no-date cause, a date still in the row is
    // erased only when the date box was open. Then the date, its year and the notice pay are all
    // locked.
    if (!QStringList{QString(), QStringLiteral("00"), QStringLiteral("71"), QStringLiteral("78"),
                     QStringLiteral("80")}
             .contains(causa)) {
        Trava(deDataDeslig, false);
        if (causa == QLatin1String("11") || causa == QLatin1String("21"))
            Trava(edAvisoPrevio, false);
        else
            zeraAvisoPrevio();
    } else {
        if (!deDataDeslig->isReadOnly())
            gravaCampo(QStringLiteral("DaDesligamentoEmpregado"), QString());
        Trava(deDataDeslig, true);
        Trava(deAnoDeslig, true);
        zeraAvisoPrevio();
    }

    descricao(QStringLiteral("tb8nacio"), campo(QStringLiteral("CoNacionalidade")), QStringLiteral("NoNacionalidade"),
              edTxNacionalidade);
    descricao(QStringLiteral("tb8raca"), campo(QStringLiteral("CoTipoRaca")), QStringLiteral("NoRaca"), edTxRaca);
    descricao(QStringLiteral("tb8instr"), campo(QStringLiteral("CoInstrucao")), QStringLiteral("NoInstrucao"),
              edTxInstrucao);
    descricao(QStringLiteral("tb8tpadm"), campo(QStringLiteral("CoTipoAdmissao")), QStringLiteral("NoTipoAdmissao"),
              edTxAdmissao);
    descricao(QStringLiteral("tb8tpsal"), campo(QStringLiteral("CoTipoSalarioContratual")),
              QStringLiteral("NoTipoSalarioContratual"), edTxSalContratual);
    descricao(QStringLiteral("tb8cbo"), campo(QStringLiteral("CoCbo")), QStringLiteral("NoCbo"), edTxCBO);
    descricao(QStringLiteral("tb8vinc"), campo(QStringLiteral("CoVinculo")), QStringLiteral("NoVinculo"), edTxVinculo);
    descricao(QStringLiteral("tb8desl"), campo(QStringLiteral("CoCausaDesligamento")),
              QStringLiteral("NoCausaDesligamento"), edTxDesligamento);
    descricao(QStringLiteral("tb8afast"), campo(QStringLiteral("CoMotivoPrimAfas")), QStringLiteral("NoAfastamento"),
              edTxPrimAfast);
    descricao(QStringLiteral("tb8afast"), campo(QStringLiteral("CoMotivoSeguAfas")), QStringLiteral("NoAfastamento"),
              edTxSegAfas);
    descricao(QStringLiteral("tb8afast"), campo(QStringLiteral("CoMotivoTercAfas")), QStringLiteral("NoAfastamento"),
              EdTxTerAfas);
    const QString municipio = campo(QStringLiteral("CoMunicipioTrabalho"));
    descricao(QStringLiteral("tb8munic"), municipio, QStringLiteral("NoMunicipio"), deNomeMunicipioTrabalho);
    // The state's abbreviation is looked up by the first two characters of the municipality code.
    descricao(QStringLiteral("tbuf"), municipio.left(2), QStringLiteral("SgUf"), deSiglaUFTrabalho);

    // Arrival year: open for a foreigner (or a Brazilian with a year stored).
    const QString nacionalidade = campo(QStringLiteral("CoNacionalidade"));
    // With no nationality stored, the arrival box keeps the lock it had; with one, it is locked
    // only for '10' with no year stored.
    if (!nacionalidade.isEmpty()) {
        const bool trava = campo(QStringLiteral("AnChegadaEmpregado")).isEmpty() && nacionalidade == QLatin1String("10");
        Trava(deAnoChegada, trava, CorTrava::Menu);
        deAnoChegada->setFocusPolicy(trava ? Qt::NoFocus : Qt::StrongFocus);
    }

    mostraDeficiencia();

    const QString sexo = campo(QStringLiteral("InSexo"));
    // Set by hand, being unbound: '1' and '2' select the two items, and anything else (index -1)
    // leaves none selected.
    cbSexo->setCurrentIndex(sexo == QLatin1String("1") ? 0 : sexo == QLatin1String("2") ? 1 : -1);

    dgAlvara->setEnabled(alvaraAberto);
    dgAlvara->setValor(campo(QStringLiteral("InAlvaraEmpregado")));

    const bool desligado = !campo(QStringLiteral("DaDesligamentoEmpregado")).isEmpty();
    // A stored dismissal date shows its year.
    if (desligado)
        MostraAnoDesligamento();

    edTxAdiantamento->setText(NomeMes(campo(QStringLiteral("Me13AdiantamentoEmpregado"))));
    edTxParcelaFinal->setText(NomeMes(campo(QStringLiteral("Me13ParcelaFinalEmpregado"))));

    auto preenchido = [](const QString &v) { return !v.isEmpty() && v != QLatin1String("0,00"); };
    // The association boxes open when either associative amount is given, the link is marked '1'
    // as unionized, or either associative CNPJ is stored; otherwise all four are locked.
    const bool associacao = preenchido(devalorPrimeiroAssociativa->text().trimmed()) ||
                            preenchido(deValorSegundoAssociativa->text().trimmed()) ||
                            campo(QStringLiteral("InSindicalizadoVinculo")) == QLatin1String("1") ||
                            !campo(QStringLiteral("CoCNPJPrimAssociativa")).isEmpty() ||
                            !campo(QStringLiteral("CoCNPJSegAssociativa")).isEmpty();
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{devalorPrimeiroAssociativa, deValorSegundoAssociativa,
                                                            deCNPJPrimeiroAssociativa, deCNPJSegundoAssociativa})
        Trava(e, !associacao, CorTrava::Menu);

    bool verbas = false;
    for (const char *nome : {"VaGlobalFerias", "VaGlobalMultas", "VaGlobalBcoHoras", "VaGlobalDissidio",
                             "VaGlobalGratificacoes", "QtCompBcoHoras", "QtCompDissidio", "QtCompGratificacoes"}) {
        const QString v = campo(QLatin1String(nome));
        // The fields count as filled when any of the eight is non-blank and not all zeros.
        verbas = verbas || (!v.isEmpty() && !todosZeros(v));
    }
    const QList<QLineEdit *> controlesVerbas{deValorGlobalFerias, deValorGlobalMultas, deValorGlobalBcoHoras,
                                             deValorGlobalDissidio, deValorGlobalGratificacoes, deCompetenciaHoras,
                                             deCompetenciaDissidio, deCompetenciaGratificacoes};
    // With amounts stored, the boxes and the tab open; with none and no dismissal, they lock and
    // the tab is disabled. A dismissed link with no amounts keeps whatever lock and tab state the
    // form already had.
    if (verbas || !desligado) {
        for (QLineEdit *e : controlesVerbas)
            Trava(e, !verbas);
        pcEmpregados->setTabEnabled(pcEmpregados->indexOf(tVerbas), verbas);
    }

    pcEmpregados->setCurrentWidget(tDadosPessoais);
    // A stored link starts on the name, with PisAbertura taken from the global; a new one starts
    // on the PIS.
    if (ModoEdicao == QLatin1String("A")) {
        PisAbertura = PisVinculo;
        deNomeEmpregado->setFocus(Qt::OtherFocusReason);
    } else {
        dePisPasep->setFocus(Qt::OtherFocusReason);
    }
}

void TfmDadosEmpreg::mostraDeficiencia()
{
    // Unless the row says '1', this locks the type and its picker and clears the description. With
    // '1' it fills the description, sets the group to '1' and opens both.
    if (campo(QStringLiteral("InDeficienteFisico")) != QLatin1String("1")) {
        Trava(deDeficiente, true, CorTrava::Menu);
        sbDeficiente->setEnabled(false);
        edTxDeficiente->clear();
    } else {
        descricao(QStringLiteral("tbdefi"), campo(QStringLiteral("CoDeficienteFisico")),
                  QStringLiteral("NoTipoDeficiencia"), edTxDeficiente);
        dgDeficiencia->setValor(QStringLiteral("1"));
        Trava(deDeficiente, false);
        sbDeficiente->setEnabled(true);
    }
}

QString TfmDadosEmpreg::BuscaDadosPis()
{
    const std::optional<DadosPessoaisPis> dados = DadosDoPis(AnoBaseVinculo, PisVinculo);
    // Returns '3' when no data is found for the PIS, '1' when the clerk answers no to message
    // 1050, and '2' after the found fields are written.
    if (!dados)
        return QStringLiteral("3");
    if (MostraMensagem(QStringLiteral("1050")) == QLatin1String("mrNo"))
        return QStringLiteral("1");
    // Each pair is a field name and a value, written with gravaCampo so the bound widgets follow;
    // the unbound sex box and the three descriptions are refreshed afterwards.
    for (const auto &[nome, valor] : *dados)
        gravaCampo(nome, valor);
    m_binder.carrega(dgDeficiencia);
    mostraDeficiencia();
    const QString sexo = campo(QStringLiteral("InSexo"));
    cbSexo->setCurrentIndex(sexo == QLatin1String("1") ? 0 : sexo == QLatin1String("2") ? 1 : -1);
    descricao(QStringLiteral("tb8nacio"), campo(QStringLiteral("CoNacionalidade")), QStringLiteral("NoNacionalidade"),
              edTxNacionalidade);
    descricao(QStringLiteral("tb8raca"), campo(QStringLiteral("CoTipoRaca")), QStringLiteral("NoRaca"), edTxRaca);
    descricao(QStringLiteral("tb8instr"), campo(QStringLiteral("CoInstrucao")), QStringLiteral("NoInstrucao"),
              edTxInstrucao);
    return QStringLiteral("2");
}

void TfmDadosEmpreg::ContaVinculos()
{
    // Counts the establishment's links, and its foreigners, into QtdVinculos and QtdEstrangeiros.
    const ContagemVinculos contagem = ContaVinculosEstab(chaveEstab());
    QtdVinculos = contagem.vinculos;
    QtdEstrangeiros = contagem.estrangeiros;
}

bool TfmDadosEmpreg::TemDigitacao()
{
    // A value of zeros is what the handlers leave in a field passed by (a type "0", hours "000"), no typing.
    const auto informado = [](const QString &v) { return !v.trimmed().isEmpty() && !todosZeros(v); };
    for (QWidget *w : findChildren<QWidget *>()) {
        // The permit's answer is set by the opening, and opens only after a birth date and a link type.
        const QString nome = m_binder.campo(w);
        // dgAlvara is left out; a value of zeros, such as type '0' or hours '000', does not count.
        if (!nome.isEmpty() && w != dgAlvara && informado(campo(nome)))
            return true;
    }
    // The amounts reach the row only when it is saved; a text that is no number was typed too.
    for (MoneyEdit *e : findChildren<MoneyEdit *>()) {
        const QString centavos = e->textoArmazenado();
        // An amount with no stored cents but some text was typed as a non-number and counts;
        // otherwise it counts when its cents are not all zeros.
        if (centavos.isEmpty() ? !e->text().trimmed().isEmpty() : informado(centavos))
            return true;
    }
    // The sex box is unbound, so its value is read from the row.
    return informado(campo(QStringLiteral("InSexo")));
}

void TfmDadosEmpreg::BtCancelarClick()
{
    // With the discard refused, the form goes back to the first tab and the name, and the row
    // stays in edit.
    if (TemDigitacao() && !ConfirmaDescarte()) {
        pcEmpregados->setCurrentWidget(tDadosPessoais);
        deNomeEmpregado->setFocus(Qt::OtherFocusReason);
        return;
    }
    vinculo().Cancel();
    // Called by its qualified name, so this class's done override does not run here; the row was
    // cancelled just above.
    QDialog::done(QDialog::Rejected);
    ContaVinculos();
    // SemVinculos is true when the establishment has no link left after the cancel.
    SemVinculos = QtdVinculos <= 0;
}

void TfmDadosEmpreg::done(int resultado)
{
    // After QDialog::done, an edit or insert still pending is cancelled and the link table is
    // closed, so a row not posted before done is discarded.
    QDialog::done(resultado);
    Table &t = vinculo();
    if (t.State() == DataSetState::Edit || t.State() == DataSetState::Insert)
        t.Cancel();
    if (t.Active())
        t.Close();
}

} // namespace gdvorn
