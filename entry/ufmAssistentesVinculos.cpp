/*
 * Holds the pieces the link wizards share: builders for read-only boxes, hint memos, the
 * establishment combo and the checkable link list, and three page kinds. TPaginaIntroducaoVinculos
 * shows hints and moves on. TPaginaEscolhaEstab reloads the establishments with links on each
 * showing; on Avançar it passes the choice through ConfereEstabelecimento and hands key, class and
 * combo line to its callback. TPaginaConclusaoVinculos shows the count of marked links and runs
 * the operation through ExecucaoComBarra. Combo and list items keep their keys as QStringList in
 * their data, and EstabelecimentoEscolhido and VinculosMarcados read them back.
 */
#include "entry/ufmAssistentesVinculos.h"

#include "app/QtNomesAcessiveis.h"
#include "app/QtProgresso.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugFuncoes.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/ufmAltVinculo.h"
#include "entry/ugDadosEmpreg.h"
#include "entry/ugInscricaoEstab.h"
#include "entry/ufmCopEstab.h"
#include "entry/ufmExclMult.h"

#include "rules/ugRegrasInscricao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gdvorn {

// The base year from Configuracao(), as decimal text; it both captions the panel and selects the
// establishments the combo lists.
QString AnoBaseAssistente() { return QString::number(Configuracao().AnoBase); }

QLabel *PainelAnoBase(QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("Informações do Ano-Base ") + AnoBaseAssistente(), pai);
    l->setObjectName(QStringLiteral("paInfo"));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    return l;
}

// The hints are joined one per line. With no focus, Tab passes the memo by.
QPlainTextEdit *MemoDicas(QWidget *pai, const char *nome, const QStringList &linhas)
{
    auto *m = new QPlainTextEdit(linhas.join(QLatin1Char('\n')), pai);
    m->setObjectName(QLatin1String(nome));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setFrameShape(QFrame::NoFrame);
    // A line wider than the window has room for wraps: the box never scrolls sideways.
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return m;
}

// InscricaoListada and NomeListado cut a listed line at fixed character positions, which line up
// as columns only in a fixed-width font. The tool tip follows the current text, so a line wider
// than the combo can still be read whole.
QComboBox *ComboEstabelecimentos(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(false);
    c->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    QObject::connect(c, &QComboBox::currentTextChanged, c, [c](const QString &t) { c->setToolTip(t); });
    return c;
}

// Each item shows the listed line and keeps year, inscription and prefix, in that order, for
// EstabelecimentoEscolhido. Index -1 leaves nothing chosen, so the user must pick, and the tool
// tip is emptied with it.
void CarregaEstabelecimentosChave(QComboBox *combo, const QString &ano)
{
    combo->clear();
    for (const EstabelecimentoListado &e : ListaEstabelecimentosComVinculos(ano))
        combo->addItem(e.Linha, QStringList{e.Chave.AnBase, e.Chave.Inscricao, e.Chave.Prefixo});
    combo->setCurrentIndex(-1);
    combo->setToolTip(QString());
}

// False with no current item or a blank text, leaving chave as it was. QStringList::value gives an
// empty string for a missing element, so short data yields empty key fields rather than a failure.
bool EstabelecimentoEscolhido(const QComboBox *combo, ChaveEstabelecimento &chave)
{
    if (combo->currentIndex() < 0 || combo->currentText().trimmed().isEmpty())
        return false;
    const QStringList c = combo->currentData().toStringList();
    chave = {c.value(0), c.value(1), c.value(2)};
    return true;
}

TListaMarcada *ListaVinculosMarcada(QWidget *pai, const char *nome)
{
    auto *l = new TListaMarcada(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

// Items start unchecked, each with its link key under Qt::UserRole. VinculosMarcados returns the
// keys of the checked items in list order, and an empty list when none is checked.
void CarregaVinculosChave(TListaMarcada *lista, const ChaveEstabelecimento &estab, const QString &ordem)
{
    lista->clear();
    for (const VinculoMarcavel &v : ListaVinculos(estab, ordem)) {
        auto *item = new QListWidgetItem(v.Linha, lista);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, v.Chave);
    }
}

QList<ChaveVinculo> VinculosMarcados(const TListaMarcada *lista)
{
    QList<ChaveVinculo> r;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            r << lista->item(i)->data(Qt::UserRole).toStringList();
    return r;
}

// Whatever AvisaOperacaoAberta does with ta8Empresa, the table ends closed if it was closed before
// the call and is left open if it was open.
void AvisaOperacaoAbertaEstab(const ChaveEstabelecimento &estab)
{
    Table &empresa = dmEntradaDados->ta8Empresa;
    const bool aberta = empresa.Active();
    AvisaOperacaoAberta(estab.AnBase, estab.Inscricao, estab.Prefixo);
    if (!aberta)
        empresa.Close();
}

// Fills the three out pointers in the order of nomes and legendas. The third box gets its caption
// on a row of its own.
QGroupBox *GrupoEstabelecimento(QWidget *pai, const char *const nomes[3], const QStringList &legendas,
                                QLineEdit *&inscricao, QLineEdit *&prefixo, QLineEdit *&nome)
{
    auto *g = Moldura(QStringLiteral("Estabelecimento selecionado "), pai);
    auto *f = new QFormLayout(g);
    QLineEdit **caixas[3] = {&inscricao, &prefixo, &nome};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *e = CaixaSoLeitura(g, nomes[i]);
        if (i == 2) {
            // The name below its caption, as wide as the group: beside a caption that long it would show only its
            // start on a small screen or in a large font.
            f->addRow(RotuloDe(legendas.value(i), e, g));
            f->addRow(e);
        } else {
            f->addRow(legendas.value(i), e);
        }
        *caixas[i] = e;
    }
    // The inscription whole in the font, whatever room the name leaves.
    inscricao->setMinimumWidth(LarguraParaTexto(inscricao, QStringLiteral("00.000.000/0000-00")));
    return g;
}

// A listed line holds the inscription in its first 18 characters, exactly the width of
// "00.000.000/0000-00", and the name from index 24 on; both are trimmed.
QString InscricaoListada(const QString &linha) { return linha.left(18).trimmed(); }
QString NomeListado(const QString &linha) { return linha.mid(24).trimmed(); }

// With nothing checked it shows 1310 and leaves destino untouched.
bool PassaMarcados(const TListaMarcada *lista, QList<ChaveVinculo> &destino)
{
    const QList<ChaveVinculo> marcados = VinculosMarcados(lista);
    if (marcados.isEmpty()) {
        MostraMensagem(QStringLiteral("1310"));
        return false;
    }
    destino = marcados;
    return true;
}

// Returns the inscription's class, or an empty string after the message of the first step that
// fails, which is how Avancar tells the two apart. With nothing chosen it shows 1301.
QString ConfereEstabelecimento(QComboBox *combo, ChaveEstabelecimento &estab, const RegrasEscolha &regras)
{
    if (!EstabelecimentoEscolhido(combo, estab)) {
        MostraMensagem(QStringLiteral("1301"));
        combo->setFocus();
        return QString();
    }
    const QString digitos = TiraMascara(estab.Inscricao.trimmed());
    // With aceitaCpf, an 11-digit number is taken as a CPF, padded to 14 digits with "000" and
    // checked as a responsible's inscription. Example: "123.456.789-09" leaves 11 digits, so
    // "00012345678909" is checked. Any other length goes to ClasseInscricaoEstab.
    const QString classe = regras.aceitaCpf && digitos.size() == 11
                               ? CriticaInscricaoResponsavel(QStringLiteral("000") + digitos, 11)
                               : ClasseInscricaoEstab(digitos);
    // avisaAntes decides whether the warning comes before the class is judged, or only once the
    // class is accepted.
    if (regras.avisaAntes)
        AvisaOperacaoAbertaEstab(estab);
    // Accepted classes are 0050, 0051 and 0052, plus 0056 with aceitaCpf. Any other class is
    // itself shown as the message.
    const bool aceita = classe == QLatin1String("0050") || classe == QLatin1String("0051") ||
                        classe == QLatin1String("0052") || (regras.aceitaCpf && classe == QLatin1String("0056"));
    if (!aceita) {
        MostraMensagem(classe);
        return QString();
    }
    if (!regras.avisaAntes)
        AvisaOperacaoAbertaEstab(estab);
    // The caller's extra rule may still refuse the establishment. One with no links shows 1302 and
    // returns the focus to the combo.
    if (regras.extra && !regras.extra(estab))
        return QString();
    if (ContaVinculosEstab(estab).vinculos == 0) {
        MostraMensagem(QStringLiteral("1302"));
        combo->setFocus();
        return QString();
    }
    return classe;
}

// The introduction is the first page, so its Voltar stays disabled. The Regras button exists only
// when a function is given.
TPaginaIntroducaoVinculos::TPaginaIntroducaoVinculos(const char *nomeObjeto, const QStringList &dicas,
                                                     const QString &voltar, const QString &avancar,
                                                     std::function<void()> regras)
    : TPaginaAssistente(nomeObjeto)
{
    meDicas = MemoDicas(this, "meDicas", dicas);
    Corpo->addWidget(meDicas, 1);
    if (regras)
        bbRegras = criaBotao("bbRegras", QStringLiteral("&Regras >>"), std::move(regras));
    btVoltar = criaBotao("btVoltar", voltar, [] {});
    btVoltar->setEnabled(false);
    btAvancar = criaBotao("btAvancar", avancar, [this] { Assistente()->mostra(Seguinte); });
    btCancelar = criaBotao("btCancelar", QStringLiteral("&Cancelar"), [this] { Assistente()->fecha(); });
}

void TPaginaIntroducaoVinculos::aoMostrar()
{
    btAvancar->setDefault(true);
    DescreveTextos(this, btAvancar);
    btAvancar->setFocus();
}

TPaginaEscolhaEstab::TPaginaEscolhaEstab(const char *nomeObjeto, const char *nomeCombo, const Textos &textos,
                                         RegrasEscolha regras, Escolhido escolhido)
    : TPaginaAssistente(nomeObjeto), m_regras(std::move(regras)), m_escolhido(std::move(escolhido))
{
    // Label and instructions are optional; without instructions, a stretch takes the leftover
    // height below the combo.
    if (!textos.rotulo.isEmpty())
        Corpo->addWidget(RotuloAssistente(this, textos.rotulo));
    Corpo->addWidget(PainelAnoBase(this));
    if (!textos.instrucoes.isEmpty())
        Corpo->addWidget(MemoDicas(this, "meInstrucoes", textos.instrucoes), 1);
    cbEstabelecimento = ComboEstabelecimentos(this, nomeCombo);
    Corpo->addWidget(cbEstabelecimento);
    // Named by the label, or the memo, that asks for the choice.
    NomeiaCampo(cbEstabelecimento, textos.rotulo.isEmpty() ? textos.instrucoes.join(QString()) : textos.rotulo);
    if (textos.instrucoes.isEmpty())
        Corpo->addStretch();
    btVoltar = criaBotao("btVoltar", textos.voltar, [this] { Assistente()->mostra(Anterior); });
    btAvancar = criaBotao("btAvancar", textos.avancar, [this] { Avancar(); });
    btCancelar = criaBotao("btCancelar", QStringLiteral("&Cancelar"), [this] { Assistente()->fecha(); });
}

// Each showing reloads the combo with nothing chosen, so a page reached again through mostra asks
// for the establishment anew.
void TPaginaEscolhaEstab::aoMostrar()
{
    CarregaEstabelecimentosChave(cbEstabelecimento, AnoBaseAssistente());
    btAvancar->setDefault(true);
    cbEstabelecimento->setFocus();
}

// An empty class means a check failed and showed its message, so the page stays. Otherwise the
// callback gets key, class and listed line before the next page is shown.
void TPaginaEscolhaEstab::Avancar()
{
    ChaveEstabelecimento estab;
    const QString classe = ConfereEstabelecimento(cbEstabelecimento, estab, m_regras);
    if (classe.isEmpty())
        return;
    m_escolhido(estab, classe, cbEstabelecimento->currentText());
    Assistente()->mostra(Seguinte);
}

QLabel *RotuloAssistente(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setWordWrap(true);
    return l;
}

QLineEdit *CaixaSoLeitura(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setBackgroundRole(QPalette::Button);
    MostraDoInicio(e);
    return e;
}

// Only requests a stop. It does nothing when no run is under way, since m_progresso is null
// outside executa.
void ExecucaoComBarra::cancela()
{
    if (m_progresso)
        m_progresso->solicitaCancelamento();
}

// The progress object lives on this call's stack, and m_progresso points to it only during the
// run. ocupacao is declared after it, so it is destroyed first, and the reset it carries comes
// while progresso still exists. The listed widgets are disabled and the bar shown for the run.
std::optional<int> ExecucaoComBarra::executa(const Operacao &operacao, std::initializer_list<QWidget *> ocupados)
{
    QtProgresso progresso(m_barra);
    Ocupacao ocupacao;
    ocupacao.desabilita(ocupados).mostra({m_barra});
    m_progresso = &progresso;
    ocupacao.aoDevolver([this] { m_progresso = nullptr; });
    return operacao(progresso);
}

// Builds the lower part shared by the conclusion pages and returns the bar. Voltar empties
// Marcados before going back, so the links are marked again.
QProgressBar *TPaginaConclusaoVinculos::montaConclusao(const QString &legendaTotal, const char *nomeBarra,
                                                       const QString &legendaVoltar)
{
    auto *total = new QHBoxLayout;
    edTotalEmpregados = CaixaSoLeitura(this, "edTotalEmpregados");
    total->addWidget(RotuloDe(legendaTotal, edTotalEmpregados, this));
    total->addWidget(edTotalEmpregados);
    Corpo->addLayout(total);
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QLatin1String(nomeBarra));
    m_barra->setVisible(false);
    Corpo->addWidget(m_barra);
    Corpo->addStretch();
    m_execucao = ExecucaoComBarra(m_barra);
    btVoltar = criaBotao("btVoltar", legendaVoltar, [this] {
        Marcados.clear();
        Assistente()->mostra(paginaAnterior());
    });
    btConcluir = criaBotao("btConcluir", QStringLiteral("&Concluir"), [this] { Concluir(); });
    btCancelar = criaBotao("btCancelar", QStringLiteral("C&ancelar"), [this] { aoCancelar(); });
    return m_barra;
}

// The total shown is the number of links in Marcados.
void TPaginaConclusaoVinculos::mostraConclusao()
{
    edTotalEmpregados->setText(QString::number(Marcados.size()));
    m_barra->setVisible(false);
    btConcluir->setDefault(true);
}

// While a run is under way this only asks it to stop; otherwise it empties Marcados and closes the
// wizard.
void TPaginaConclusaoVinculos::aoCancelar()
{
    if (m_execucao.emCurso()) {
        m_execucao.cancela();
        return;
    }
    Marcados.clear();
    Assistente()->fecha();
}

// Transferencia and Exclusao build their own wizards. Every other value, CodigoVinculo included,
// falls out of the switch and builds the link-code wizard.
std::unique_ptr<TfmAssistente> CriaAssistenteVinculos(AssistenteVinculos qual, QWidget *parent)
{
    switch (qual) {
    case AssistenteVinculos::Transferencia:
        return CriaCopEstab(parent);
    case AssistenteVinculos::Exclusao:
        return CriaExclMult(parent);
    case AssistenteVinculos::CodigoVinculo:
        break;
    }
    return CriaAltVinculo(parent);
}

} // namespace gdvorn
