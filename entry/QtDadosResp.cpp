/*
 * Builds the responsible-person form's controls, lays them out in rows, binds them to the single
 * row of dmDadosResp->ta8Resp, and runs the form's field checks. Every check calls a rule routine
 * that works on that row and returns a ResultadoResp. conclui turns a failure into a message, a
 * focus move to the control the rule names, and the silent Abort. The expected order of calls is
 * CriaEditsResp, then the Linha* rows and LigaEditsResp, then MostraResp, which opens the row and
 * puts it in edit. After that come the exit and entry actions from CriticasSaidaResp and
 * EntradasResp, and finally ConfereEGravaResp, which posts the row.
 */
#include "entry/QtDadosResp.h"

#include "app/base/Abort.h"
#include "app/udmDadosResp.h"
#include "app/ufmLimpaEdits.h"
#include "app/ugMensagens.h"
#include "app/FormBinder.h"
#include "app/QtNomesAcessiveis.h"
#include "app/ugHtmlHelpAPI.h"
#include "entry/FormEdits.h"
#include "entry/QtMaiusculas.h"
#include "entry/ufmSeletores.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace gdvorn::UgDadosResp {

namespace {

// dmDadosResp is dereferenced without a check, so it must exist before any routine here runs; the
// rule routines all read and rewrite this one table.
Table &resp() { return dmDadosResp->ta8Resp; }

// The focus as it stands: when a field's exit check runs, the control entered already has it. Letting the
// pending events run here would hand the keys typed ahead to the controls they cross while the check is
// under way, unchecked, and an Enter among them would press Ok before the check is over.
bool focoEm(const char *nome)
{
    // With no widget focused in the application, focusWidget is null and the answer is false.
    const QWidget *w = QApplication::focusWidget();
    return w && w->objectName() == QLatin1String(nome);
}

// A null group is ignored, so a caller may pass a Controles whose tipo was never set.
void focaTipo(RadioGroup *grupo)
{
    if (!grupo)
        return;
    // As entering the group does: the selected button, or the first one left unselected.
    QRadioButton *alvo = nullptr;
    // The loop keeps the last checked button it meets.
    for (QRadioButton *b : grupo->botoes())
        if (b->isChecked())
            alvo = b;
    // When no button is checked, the first is focused; a group with no buttons gets no focus at
    // all.
    if (!alvo && !grupo->botoes().isEmpty())
        alvo = grupo->botoes().first();
    if (alvo)
        alvo->setFocus();
}

// What the user typed into `edit`: a masked edit's value without the literals it shows even when empty.
QString valorDigitado(const QLineEdit *edit)
{
    // An empty masked edit still shows its literals (an empty CEP edit keeps its "-"), so
    // text().trimmed() would not be empty; the stored value leaves them out.
    if (const auto *mascarada = qobject_cast<const MaskEdit *>(edit))
        return mascarada->textoArmazenado().trimmed();
    return edit->text().trimmed();
}

// Shows the refreshed value of the field that `edit` shows.
void refresca(QLineEdit *edit, const char *campo)
{
    // Reads the field after the rule routine has run, so a value the rule rewrote (trimmed,
    // reformatted) replaces what was typed.
    if (edit)
        edit->setText(resp().FieldByName(QLatin1String(campo)).AsString());
}

// The control a failed check focuses: the one its rule names, or else the edit the check was given.
QWidget *alvo(const Controles &c, FocoResp foco, QWidget *campo)
{
    // A Controles built by default holds only nulls, so a rule naming a control the caller did not
    // fill falls back to `campo`.
    QWidget *nomeado = nullptr;
    switch (foco) {
    case FocoResp::Inscricao: nomeado = c.inscricao; break;
    case FocoResp::Municipio: nomeado = c.municipio; break;
    case FocoResp::Cep: nomeado = c.cep; break;
    case FocoResp::DDD: nomeado = c.ddd; break;
    case FocoResp::Telefone: nomeado = c.telefone; break;
    case FocoResp::Complemento: nomeado = c.complemento; break;
    case FocoResp::Cpf: nomeado = c.cpf; break;
    // TipoInscricao is handled by conclui through focaTipo, and Campo means the edit being
    // checked, so neither names a control here.
    case FocoResp::TipoInscricao:
    case FocoResp::Campo: break;
    }
    return nomeado ? nomeado : campo;
}

// A failed check: its code, the focus, the silent abort.
void conclui(const ResultadoResp &r, QWidget *foco, const Controles &c = {})
{
    if (r.passou())
        return;
    // A failure whose code is CodigoValido moves the focus and aborts without showing any message.
    if (r.codigo != CodigoValido)
        MostraMensagem(r.codigo);
    // The type group gets the same focus that entering it gives, rather than plain setFocus on the
    // group.
    if (r.foco == FocoResp::TipoInscricao)
        focaTipo(c.tipo);
    else if (QWidget *w = alvo(c, r.foco, foco))
        w->setFocus();
    Abort();
}

// limpaTipo clears the type text even when `muda` is false; with `muda` false the mask and the
// value stay as they are.
void mostra(MaskEdit *edit, QLineEdit *tipo, const InscricaoMostrada &m)
{
    if (m.limpaTipo && tipo)
        tipo->clear();
    if (!m.muda)
        return;
    if (edit) {
        // The mask is set before the value, so the stored text is laid out in the new mask.
        edit->setMascara(m.mascara);
        edit->mostraArmazenado(m.texto);
    }
    if (tipo)
        tipo->setText(m.tipo);
}

// A check that may rewrite the field its edit shows.
void reescrita(ResultadoResp (*rotina)(Table &), QLineEdit *edit, const char *campo)
{
    // Only a passed check refreshes the edit; a failed one leaves what was typed in place for the
    // user to correct.
    const ResultadoResp r = rotina(resp());
    if (r.passou())
        refresca(edit, campo);
    conclui(r, edit);
}

} // namespace

// One Maiusculas validator, parented to `pai`, is shared by every capital-letter edit; only the
// e-mail edit is created without it.
void CriaEditsResp(EditsResp &e, QWidget *pai, const AjustesResp &ajustes)
{
    auto *maiusculas = new Maiusculas(pai);
    auto edit = [&](const char *nome, int ajuda, bool caixaAlta = true) {
        auto *ed = new QLineEdit(pai);
        ed->setObjectName(QLatin1String(nome));
        setContextoAjuda(ed, ajuda);
        if (caixaAlta)
            ed->setValidator(maiusculas);
        return ed;
    };
    auto mascarada = [&](const char *nome, int ajuda, const QString &mascara) {
        auto *ed = new MaskEdit(pai, mascara);
        ed->setObjectName(QLatin1String(nome));
        setContextoAjuda(ed, ajuda);
        return ed;
    };
    // The buttons store "1", "3" and "4" in InInscrResponsavel; no button checked stores "".
    e.dbrTipoInscr = new RadioGroup(QStringLiteral("Tipo"), pai);
    e.dbrTipoInscr->setObjectName(QStringLiteral("dbrTipoInscr"));
    e.dbrTipoInscr->adiciona(QStringLiteral("rbCNPJ"), QStringLiteral("CNPJ"), QStringLiteral("1"));
    e.dbrTipoInscr->adiciona(QStringLiteral("rbCEI"), QStringLiteral("CEI"), QStringLiteral("3"));
    e.dbrTipoInscr->adiciona(QStringLiteral("rbCPF"), QStringLiteral("CPF"), QStringLiteral("4"));
    // The three types side by side, in one row beside the number.
    static_cast<QBoxLayout *>(e.dbrTipoInscr->layout())->setDirection(QBoxLayout::LeftToRight);
    setContextoAjuda(e.dbrTipoInscr, ajustes.ajudaTipo);
    e.mdInscricao = new MaskEdit(pai, kMascaraEntradaInscricao);
    e.mdInscricao->setObjectName(QStringLiteral("mdInscricao"));
    setContextoAjuda(e.mdInscricao, 46);
    // This edit stays hidden and read-only and holds the inscription type's text; the
    // inscription's exit check reads it to spot a CPF.
    e.edTipodeInscricao = new QLineEdit(pai);
    e.edTipodeInscricao->setObjectName(QStringLiteral("edTipodeInscricao"));
    e.edTipodeInscricao->setReadOnly(true);
    e.edTipodeInscricao->hide();
    e.deNome = edit("deNome", 117);
    e.deLogradouro = edit("deLogradouro", 35);
    e.deNumero = edit("deNumero", 36);
    e.deComplemento = edit("deComplemento", 37);
    e.deBairro = edit("deBairro", 38);
    e.deCep = mascarada("deCep", 39, QStringLiteral("99999-999;0;"));
    e.deCodMunicipio = mascarada("deCodMunicipio", 42, QStringLiteral("99-99999;0;"));
    // ClickFocus keeps the button out of the Tab chain while a click still gives it the focus,
    // which the municipality code's exit check looks for to skip itself.
    e.botaoMunicipio = new QToolButton(pai);
    e.botaoMunicipio->setObjectName(QLatin1String(ajustes.nomeBotaoMunicipio));
    e.botaoMunicipio->setText(QStringLiteral("..."));
    e.botaoMunicipio->setFocusPolicy(Qt::ClickFocus);
    NomeiaSeletor(e.botaoMunicipio, QStringLiteral("Selecione o Código do Município."));
    e.deNomeMunicipio = edit("deNomeMunicipio", ajustes.ajudaNomeMunicipio);
    e.deUF = edit("deUF", ajustes.ajudaUF);
    // These two fields are filled only by the program from the municipality code, so they take no
    // focus.
    for (QLineEdit *travado : {e.deNomeMunicipio, e.deUF}) {
        Trava(travado, true);
        travado->setFocusPolicy(Qt::NoFocus);
        MostraDoInicio(travado);
    }
    DescreveCodigo(e.deCodMunicipio, e.deNomeMunicipio);
    e.deDDD = edit("deDDD", 45);
    e.deTelefone = edit("deTelefone", 45);
    // It starts without a mask; ExibeCpfResp and the CPF checks set kMascaraCpf when there is a
    // CPF to show.
    e.deCpfResponsavel = new MaskEdit(pai);
    e.deCpfResponsavel->setObjectName(QStringLiteral("deCpfResponsavel"));
    setContextoAjuda(e.deCpfResponsavel, 204);
    e.deNomeResp = edit("deNomeResp", 170);
    e.edNascimento = mascarada(ajustes.nomeNascimento, 209, QStringLiteral("99/99/9999;0;"));
    e.deEmail = edit("deEmail", 205, false);
    // The short fields of the address as wide as what they hold, from the font: the complement and the
    // municipality's name beside them take the rest of their row.
    // The house number's six digits whole beside the complement's minimum.
    e.deNumero->setFixedWidth(LarguraParaTexto(e.deNumero, QStringLiteral("0000000")));
    // Maximum widths stop these short fields from growing; the stretching field in their row takes
    // the spare width.
    e.deCodMunicipio->setMaximumWidth(LarguraParaTexto(e.deCodMunicipio, QStringLiteral("00-000000")));
    e.deUF->setMaximumWidth(LarguraParaTexto(e.deUF, QStringLiteral("WWW")));
    // The numbers never less than what they show, however narrow the window (a large font).
    e.mdInscricao->setMinimumWidth(LarguraParaTexto(e.mdInscricao, QStringLiteral("00.000.000/0000-00")));
    e.deTelefone->setMinimumWidth(LarguraParaTexto(e.deTelefone, QStringLiteral("000000000")));
    e.deCpfResponsavel->setMinimumWidth(LarguraParaTexto(e.deCpfResponsavel, QStringLiteral("000.000.000-00")));
    e.edNascimento->setMinimumWidth(LarguraParaTexto(e.edNascimento, QStringLiteral("00/00/0000")));
    // The complement's 21 characters (a room, a block: capitals, digits and blanks) at a digit's width each.
    e.deComplemento->setMinimumWidth(LarguraParaTexto(e.deComplemento, QString(21, QLatin1Char('0'))));
}

namespace {

// A row of widgets in which `estica` takes the spare width.
QHBoxLayout *linha(const QList<QWidget *> &itens, const QWidget *estica)
{
    // A widget other than `estica` gets stretch 0; if `estica` is not among the items, nothing in
    // the row stretches.
    auto *l = new QHBoxLayout;
    for (QWidget *w : itens)
        l->addWidget(w, w == estica ? 1 : 0);
    return l;
}

// The caption of `campo` in a row of several fields.
QLabel *legenda(QWidget *pai, const char *texto, QWidget *campo) { return RotuloDe(QString::fromUtf8(texto), campo, pai); }

} // namespace

// The hidden type edit sits at the end of the inscription row, so its place costs no width.
QHBoxLayout *LinhaInscricaoResp(const EditsResp &e, QWidget *pai)
{
    // "Número" three times in the window (the inscription, the address, the telephone): each with its own.
    QHBoxLayout *l = linha({e.dbrTipoInscr, legenda(pai, "Número", e.mdInscricao), e.mdInscricao, e.edTipodeInscricao}, e.mdInscricao);
    NomeiaCampo(e.mdInscricao, QStringLiteral("Inscrição - Número"));
    return l;
}

QHBoxLayout *LinhaNumeroResp(const EditsResp &e, QWidget *pai)
{
    return linha({e.deNumero, legenda(pai, "Complemento", e.deComplemento), e.deComplemento}, e.deComplemento);
}

// Here the district stretches and the CEP keeps its own width.
QHBoxLayout *LinhaBairroResp(const EditsResp &e, QWidget *pai)
{
    return linha({e.deBairro, legenda(pai, "CEP", e.deCep), e.deCep}, e.deBairro);
}

QHBoxLayout *LinhaTelefoneResp(const EditsResp &e, QWidget *pai)
{
    QHBoxLayout *l = linha({legenda(pai, "DDD", e.deDDD), e.deDDD, legenda(pai, "Número", e.deTelefone), e.deTelefone}, e.deTelefone);
    NomeiaCampo(e.deTelefone, QStringLiteral("Telefone - Número"));
    return l;
}

// The inscription and the responsible CPF are not bound here. MostraResp shows them through
// ExibeInscricaoResp and ExibeCpfResp, and their checks hand their typed values to the rule
// routines.
void LigaEditsResp(FormBinder &binder, const EditsResp &e)
{
    const QList<QPair<QWidget *, const char *>> campos{
        {e.dbrTipoInscr, "InInscrResponsavel"},       {e.deNome, "NoResponsavelArquivo"},
        {e.deLogradouro, "EdLogradouroRespArquivo"},  {e.deNumero, "NuLogradouroRespArquivo"},
        {e.deComplemento, "TxComplementoRespArquivo"}, {e.deBairro, "NoBairroRespArquivo"},
        {e.deCep, "CoCepRespArquivo"},                {e.deCodMunicipio, "CoMunicipioRespArquivo"},
        {e.deNomeMunicipio, "NoMunicipioRespArquivo"}, {e.deUF, "SgUfRespArquivo"},
        {e.deDDD, "NuFoneDDD"},                       {e.deTelefone, "NuFoneAssinante"},
        {e.deNomeResp, "NoResponsavelDeclaracao"},    {e.edNascimento, "DaNascimentoRespArquivo"},
        {e.deEmail, "TxEMailRespArquivo"}};
    for (const auto &[controle, campo] : campos)
        binder.liga(controle, QLatin1String(campo));
}

Controles ControlesResp(const EditsResp &e)
{
    Controles c;
    c.tipo = e.dbrTipoInscr;
    c.inscricao = e.mdInscricao;
    c.tipoInscricao = e.edTipodeInscricao;
    c.cep = e.deCep;
    c.municipio = e.deCodMunicipio;
    c.nomeMunicipio = e.deNomeMunicipio;
    c.uf = e.deUF;
    c.ddd = e.deDDD;
    c.telefone = e.deTelefone;
    c.complemento = e.deComplemento;
    c.cpf = e.deCpfResponsavel;
    return c;
}

// Each check first asks PodeValidarResp, so leaving a field for Cancelar checks nothing.
QList<CriticaSaidaResp> CriticasSaidaResp(const EditsResp &e, FormBinder &binder)
{
    // Checks that run only on a filled edit (a masked edit by its value, not the literals it shows), and
    // those that run on a blank one too.
    auto seNaoVazio = [](QLineEdit *edit, void (*critica)(QLineEdit *)) {
        // The returned closure keeps the edit and the routine by value, so it stays valid after
        // this call returns.
        return [edit, critica] {
            if (PodeValidarResp() && !valorDigitado(edit).isEmpty())
                critica(edit);
        };
    };
    auto sempre = [](QLineEdit *edit, void (*critica)(QLineEdit *)) {
        return [edit, critica] {
            if (PodeValidarResp())
                critica(edit);
        };
    };
    const Controles c = ControlesResp(e);
    return {
        {e.deNome, seNaoVazio(e.deNome, ConfereRazaoSocialResp)},
        {e.deLogradouro, seNaoVazio(e.deLogradouro, ConfereLogradouroResp)},
        {e.deNumero, sempre(e.deNumero, ConfereNumeroResp)},
        {e.deComplemento, seNaoVazio(e.deComplemento, ConfereComplementoResp)},
        {e.deBairro, sempre(e.deBairro, ConfereBairroResp)},
        {e.deCep, seNaoVazio(e.deCep, ConfereCepResp)},
        {e.deDDD, sempre(e.deDDD, ConfereDDDResp)},
        {e.deTelefone,
         [c] {
             if (PodeValidarResp())
                 ConfereTelefoneResp(c);
         }},
        {e.deEmail, sempre(e.deEmail, ConfereEmailResp)},
        {e.deNomeResp, seNaoVazio(e.deNomeResp, ConfereNomeResp)},
        {e.edNascimento, seNaoVazio(e.edNascimento, ConfereNascimentoResp)},
        {e.deCpfResponsavel,
         [cpf = e.deCpfResponsavel] {
             if (PodeValidarResp() && !cpf->textoArmazenado().trimmed().isEmpty())
                 ConfereCpfResp(cpf);
         }},
        {e.mdInscricao,
         [e, c] {
             if (!PodeValidarResp())
                 return;
             // An emptied inscription also clears the shown type, so no stale "CPF" is left
             // behind.
             if (e.mdInscricao->textoArmazenado().trimmed().isEmpty()) {
                 e.edTipodeInscricao->clear();
                 return;
             }
             ConfereInscricaoResp(c);
             // When the inscription turns out to be a CPF, the responsible's CPF edit takes the
             // CPF mask and the inscription's digits.
             if (e.edTipodeInscricao->text() == QLatin1String("CPF")) {
                 e.deCpfResponsavel->setMascara(kMascaraCpf);
                 e.deCpfResponsavel->mostraArmazenado(e.mdInscricao->textoArmazenado());
             }
         }},
        {e.deCodMunicipio,
         [e, c, &binder] {
             if (!PodeValidarResp())
                 return;
             // Clearing the code also clears the municipality's name and UF and writes both blanks
             // to the table through the binder.
             if (e.deCodMunicipio->textoArmazenado().trimmed().isEmpty()) {
                 e.deNomeMunicipio->clear();
                 e.deUF->clear();
                 binder.grava(e.deNomeMunicipio);
                 binder.grava(e.deUF);
             } else if (!focoEm(e.botaoMunicipio->objectName().toLatin1().constData())) {
                 ConfereMunicipioResp(c);
             }
         }},
    };
}

QList<CriticaSaidaResp> EntradasResp(const EditsResp &e, std::function<void()> aoEntrarInscricao)
{
    // The typed characters are kept across the change of mask, and the cursor is set to the index
    // equal to their count.
    auto mascaraDeEntrada = [](MaskEdit *edit, const QString &mascara) {
        const QString digitos = edit->textoArmazenado();
        edit->setMascara(mascara);
        edit->mostraArmazenado(digitos);
        edit->setCursorPosition(int(digitos.size()));
    };
    return {
        {e.mdInscricao,
         [edit = e.mdInscricao, mascaraDeEntrada, aoEntrarInscricao = std::move(aoEntrarInscricao)] {
             mascaraDeEntrada(edit, kMascaraEntradaInscricao);
             // The extra action on entering the inscription is optional; an empty function is
             // skipped.
             if (aoEntrarInscricao)
                 aoEntrarInscricao();
         }},
        {e.deCpfResponsavel, [edit = e.deCpfResponsavel, mascaraDeEntrada] { mascaraDeEntrada(edit, kMascaraEntradaCpf); }},
    };
}

void MostraResp(const EditsResp &e, FormBinder &binder, QWidget *painel)
{
    // The edits are cleared before the row is loaded, so no value from an earlier showing lingers
    // in a field that the row leaves blank.
    LimpaEdits(painel);
    Table &t = resp();
    // A closed table is opened and positioned on its first row, the one row this form edits, and
    // put in edit.
    if (!t.Active())
        t.Open();
    t.First();
    t.Edit();
    binder.setTabela(&t);
    Field numero = t.FieldByName(QStringLiteral("NuLogradouroRespArquivo"));
    // The house number is rewritten into its displayed form before carrega so the edit shows that
    // form; ConfereEGravaResp turns it back with NumeroGravadoResp before posting.
    if (!numero.AsString().trimmed().isEmpty())
        numero.setAsString(NumeroMostradoResp(numero.AsString()));
    binder.carrega();
    ExibeInscricaoResp(e.mdInscricao, e.edTipodeInscricao);
    ExibeCpfResp(e.deCpfResponsavel);
}

QStringList ValoresResp(const EditsResp &e)
{
    // There are 15 entries in a fixed order: the type value, the five masked edits' stored values,
    // then nine plain texts trimmed.
    QStringList valores{e.dbrTipoInscr->valor()};
    for (const MaskEdit *m : {e.mdInscricao, e.deCep, e.deCodMunicipio, e.deCpfResponsavel, e.edNascimento})
        valores << m->textoArmazenado();
    for (const QLineEdit *l : {e.deNome, e.deLogradouro, e.deNumero, e.deComplemento, e.deBairro, e.deDDD,
                               e.deTelefone, e.deNomeResp, e.deEmail})
        valores << l->text().trimmed();
    return valores;
}

void EscolheMunicipioResp(const EditsResp &e, FormBinder &binder)
{
    // The picker writes the chosen code into the field; carrega then reloads only the code edit,
    // and the check fills in the name and UF.
    TfrmT8Munic::SelecionaMunicipio(resp().FieldByName(QStringLiteral("CoMunicipioRespArquivo")));
    binder.carrega(e.deCodMunicipio);
    ConfereMunicipioResp(ControlesResp(e));
}

void ConfereEGravaResp(const EditsResp &e, const QList<CriticaResp> &ordem)
{
    const Controles c = ControlesResp(e);
    // Checks run in the caller's order, and a value listed twice runs twice. The number and
    // telephone fields are normalised right before Post.
    for (const CriticaResp critica : ordem) {
        switch (critica) {
        case CriticaResp::TipoPreenchido: ConfereTipoPreenchidoResp(e.dbrTipoInscr); break;
        case CriticaResp::Inscricao: ConfereInscricaoResp(c); break;
        case CriticaResp::RazaoSocial: ConfereRazaoSocialResp(e.deNome); break;
        case CriticaResp::Logradouro: ConfereLogradouroResp(e.deLogradouro); break;
        case CriticaResp::Numero: ConfereNumeroResp(e.deNumero); break;
        case CriticaResp::Complemento: ConfereComplementoResp(e.deComplemento); break;
        case CriticaResp::Bairro: ConfereBairroResp(e.deBairro); break;
        case CriticaResp::Cep: ConfereCepResp(e.deCep); break;
        case CriticaResp::Municipio: ConfereMunicipioResp(c); break;
        case CriticaResp::DDD: ConfereDDDResp(e.deDDD); break;
        case CriticaResp::Telefone: ConfereTelefoneResp(c); break;
        case CriticaResp::Email: ConfereEmailResp(e.deEmail); break;
        case CriticaResp::Nome: ConfereNomeResp(e.deNomeResp); break;
        case CriticaResp::Cpf: ConfereCpfResp(e.deCpfResponsavel); break;
        case CriticaResp::CpfInscricao: ConfereCpfInscricaoResp(e.mdInscricao, e.deCpfResponsavel); break;
        case CriticaResp::Nascimento: ConfereNascimentoResp(e.edNascimento); break;
        }
    }
    Table &t = resp();
    Field numero = t.FieldByName(QStringLiteral("NuLogradouroRespArquivo"));
    numero.setAsString(NumeroGravadoResp(numero.AsString()));
    for (const char *campo : {"NuFoneDDD", "NuFoneAssinante"}) {
        Field f = t.FieldByName(QLatin1String(campo));
        f.setAsString(f.AsString().trimmed());
    }
    t.Post();
}

void ConfereTipoPreenchidoResp(RadioGroup *tipo)
{
    if (!tipo->valor().isEmpty())
        return;
    // The message code is passed on as it stands; the focus goes to the group's first button.
    MostraMensagem(QStringLiteral("0049"));
    tipo->botoes().first()->setFocus();
    Abort();
}

// Each of these looks up the focused widget's object name, so renaming a button breaks the test
// that names it.
bool PodeValidarResp() { return !focoEm("bbCancelar"); }
bool FocoEmAvancar() { return focoEm("bbAvancar"); }
bool FocoEmMunicipios() { return focoEm("bbMunicipios"); }
bool FocoEmCodMunicipio() { return focoEm("bbCodMunicipio"); }

void ExibeInscricaoResp(MaskEdit *edit, QLineEdit *tipo) { mostra(edit, tipo, gdvorn::ExibeInscricaoResp(resp())); }

void ExibeCpfResp(MaskEdit *edit)
{
    const QString cpf = resp().FieldByName(QStringLiteral("CoCpfResponsavel")).AsString().trimmed();
    // Only an 11-character value gets the CPF mask; one of any other length is shown unmasked,
    // exactly as stored.
    edit->setMascara(cpf.size() == 11 ? kMascaraCpf : QString());
    edit->mostraArmazenado(cpf);
}

void ConfereInscricaoResp(const Controles &c)
{
    InscricaoMostrada m;
    // The rule fills `m` whether it passes or fails, so the mask and the type text are updated
    // before any focus move and abort.
    const ResultadoResp r = gdvorn::ConfereInscricaoResp(c.inscricao->textoArmazenado(), resp(), m);
    mostra(c.inscricao, c.tipoInscricao, m);
    conclui(r, c.inscricao, c);
}

void ConfereCpfResp(MaskEdit *edit)
{
    const ResultadoResp r = gdvorn::ConfereCpfResp(edit->textoArmazenado(), resp());
    if (r.passou()) {
        edit->setMascara(kMascaraCpf);
        // On a pass the edit shows the field's value in the CPF mask, and that value may differ
        // from what was typed.
        edit->mostraArmazenado(resp().FieldByName(QStringLiteral("CoCpfResponsavel")).AsString());
    }
    conclui(r, edit);
}

void ConfereCpfInscricaoResp(MaskEdit *inscricao, MaskEdit *cpf)
{
    Controles c;
    // Only the CPF control is set, so a rule that names the inscription still focuses the CPF edit
    // through alvo's fallback.
    c.cpf = cpf;
    conclui(gdvorn::ConfereCpfInscricaoResp(inscricao->textoArmazenado(), cpf->textoArmazenado(), resp()), cpf, c);
}

void ConfereRazaoSocialResp(QLineEdit *edit) { reescrita(gdvorn::ConfereRazaoSocialResp, edit, "NoResponsavelArquivo"); }
void ConfereNomeResp(QLineEdit *edit) { reescrita(gdvorn::ConfereNomeResp, edit, "NoResponsavelDeclaracao"); }
void ConfereLogradouroResp(QLineEdit *edit) { reescrita(gdvorn::ConfereLogradouroResp, edit, "EdLogradouroRespArquivo"); }
void ConfereNumeroResp(QLineEdit *edit) { reescrita(gdvorn::ConfereNumeroResp, edit, "NuLogradouroRespArquivo"); }
void ConfereBairroResp(QLineEdit *edit) { reescrita(gdvorn::ConfereBairroResp, edit, "NoBairroRespArquivo"); }
void ConfereEmailResp(QLineEdit *edit) { reescrita(gdvorn::ConfereEmailResp, edit, "TxEMailRespArquivo"); }

void ConfereComplementoResp(QLineEdit *edit)
{
    // The complement's rule also gets the house number field; the edit is refreshed whether the
    // check passes or fails.
    const ResultadoResp r =
        gdvorn::ConfereComplementoResp(resp(), resp().FieldByName(QStringLiteral("NuLogradouroRespArquivo")).AsString());
    refresca(edit, "TxComplementoRespArquivo");
    Controles c;
    c.complemento = edit;
    conclui(r, edit, c);
}

void ConfereCepResp(QLineEdit *edit) { conclui(gdvorn::ConfereCepResp(resp()), edit); }

void ConfereMunicipioResp(const Controles &c)
{
    const ResultadoResp r = gdvorn::ConfereMunicipioResp(resp());
    // The name and UF are refreshed even on a failure, so they never show a municipality other
    // than the one the rule left in the row.
    refresca(c.nomeMunicipio, "NoMunicipioRespArquivo");
    refresca(c.uf, "SgUfRespArquivo");
    conclui(r, c.municipio, c);
}

void ConfereDDDResp(QLineEdit *edit)
{
    conclui(gdvorn::ConfereDDDResp(resp()), edit);
    // The DDD–UF check is skipped when the focus is on Avançar.
    if (!FocoEmAvancar())
        ConfereDDDUfResp();
}

void ConfereDDDUfResp()
{
    // This check only shows its message: it moves no focus and calls no Abort.
    const ResultadoResp r = gdvorn::ConfereDDDUfResp(resp());
    if (r.codigo != CodigoValido)
        MostraMensagem(r.codigo);
}

void ConfereTelefoneResp(const Controles &c) { conclui(gdvorn::ConfereTelefoneResp(resp()), c.telefone, c); }
void ConfereNascimentoResp(QLineEdit *edit) { conclui(gdvorn::ConfereNascimentoResp(resp()), edit); }

} // namespace gdvorn::UgDadosResp
