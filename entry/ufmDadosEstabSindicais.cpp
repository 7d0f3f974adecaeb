// The establishment form's union tab: what its controls do when entered and left, the union checks of the
// save and the entity questions.

#include "entry/ufmDadosEstab.h"

#include "app/base/Abort.h"
#include "app/udmEntradaDados.h"
#include "app/ugFuncoes.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"
#include "entry/ugDadosEstabEconomicas.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasSindicais.h"

#include <QRadioButton>

namespace gdvorn {

namespace {

// Gives every button of a radio group the same help context, so help answers the same whichever
// button has focus.
void ajudaDosBotoes(RadioGroup *grupo, int contexto)
{
    for (QRadioButton *b : grupo->botoes())
        setContextoAjuda(b, contexto);
}

} // namespace

// ---- handlers ----

void TfmDadosEstab::ligaSaidasSindicais()
{
    aoEntrar(dbrCentralizada, [this] { entraCentralizada(); });
    aoSair(dbrCentralizada, [this] { saiCentralizada(); }, false);
    // Pairs with saiCentralizada, which stores the establishment's first eight characters here;
    // when the field still starts with them, the cursor lands on the part left to type.
    aoEntrar(dbeCNPJCentralizada, [this] {
        const QString cnpj = campo(QStringLiteral("CoCNPJCentralizada"));
        if (cnpj.size() >= 8 && cnpj.left(8) == InscricaoEstab.left(8))
            dbeCNPJCentralizada->setSelection(11, 7); // the branch and check digits of "NN.NNN.NNN/NNNN-NN"
    });
    aoSair(dbeCNPJCentralizada, [this] {
        // An empty centralising CNPJ runs neither check; otherwise the CNPJ's own check runs
        // before the one that weighs it against the InCentralizada answer.
        if (campo(QStringLiteral("CoCNPJCentralizada")).isEmpty())
            return;
        ValidaCnpjCentralizada();
        ValidaCentralizada();
    });
    saida(deSindical, [this] {
        ValidaCnpjSindicalEstab();
        ConfereEntidadeSindicalEstab();
    });
    // A value counts only when it is not blank and not zero: "  0,00 " trims to "0,00" and is
    // skipped, while "0" still goes to the check.
    const auto temValor = [](QLineEdit *e) {
        const QString t = e->text().trimmed();
        return !t.isEmpty() && t != QLatin1String("0,00");
    };
    aoSair(deValorSindical, [this, temValor] {
        if (temValor(deValorSindical))
            ValidaValorGlobalSindical();
        // The jump to the union question is skipped when Recuou() reports true, so the normal tab
        // order applies instead.
        if (!Recuou())
            foca(dbrSindicato, Qt::TabFocusReason);
        ajudaDosBotoes(dbrSindicato, 200);
    });
    aoSair(deValorAssociativa, [this, temValor] {
        if (temValor(deValorAssociativa))
            ValidaValorGlobalAssociativa();
    });
    aoSair(deValorAssistencial, [this, temValor] {
        if (temValor(deValorAssistencial))
            ValidaValorGlobalAssistencial();
    });
    aoSair(deValorConfederativa, [this, temValor] {
        if (temValor(deValorConfederativa))
            ValidaValorGlobalConfederativa();
    });
    aoEntrar(dbrSindicato, [this] { ajudaDosBotoes(dbrSindicato, 200); });
    aoSair(dbrSindicato, [this] { saiSindicato(); }, false);
    saida(deAssociativa, [this] {
        ValidaCnpjAssociativaEstab();
        ValidaSindicalizada();
        ConfereEntidadeAssociativaEstab();
    });
    saida(deAssistencial, [this] {
        ValidaCnpjAssistencialEstab();
        ConfereEntidadeAssistencialEstab();
    });
    saida(deConfederativa, [this] {
        ValidaCnpjConfederativaEstab();
        ConfereEntidadeConfederativaEstab();
    });
}

// An unanswered group clears InCentralizada on entry, so the stored answer never outlives an empty
// selection.
void TfmDadosEstab::entraCentralizada()
{
    ajudaDosBotoes(dbrCentralizada, 125);
    if (dbrCentralizada->valor().isEmpty())
        gravaCampo(QStringLiteral("InCentralizada"), QString());
}

// The sindical CNPJ and its value are always locked or unlocked together.
void TfmDadosEstab::travaSindical(bool travado)
{
    Trava(deSindical, travado, CorTrava::Menu);
    Trava(deValorSindical, travado, CorTrava::Menu);
}

// Handles three cases. "2" drops the centralising CNPJ and reopens the sindical fields. An empty
// answer opens the CNPJ and clears the indicator. Any other answer goes to CriticaCentralizacao.
void TfmDadosEstab::saiCentralizada()
{
    const QString valor = dbrCentralizada->valor();
    if (valor == QLatin1String("2")) {
        gravaCampo(QStringLiteral("CoCNPJCentralizada"), QString());
        Trava(dbeCNPJCentralizada, true, CorTrava::Menu);
        travaSindical(false);
        if (!Recuou())
            foca(deSindical, Qt::TabFocusReason);
        return;
    }
    if (valor.isEmpty()) {
        Trava(dbeCNPJCentralizada, false, CorTrava::Menu);
        gravaCampo(QStringLiteral("InCentralizada"), QString());
        if (!Recuou())
            foca(dbeCNPJCentralizada, Qt::TabFocusReason);
        return;
    }
    // "centralizado" stands for a CNPJ given: only the inscription type and the answer are judged here.
    UltimoCodigo = CriticaCentralizacao(campo(QStringLiteral("InInscrEstabelecimento")),
                                        QStringLiteral("centralizado"), valor, false);
    // A refused answer is turned into "2": the same state as the first branch, but the tab change
    // is blocked and focus moves to deSindical even when Recuou() is true.
    if (UltimoCodigo != CodigoValido) {
        MostraMensagem(UltimoCodigo);
        TrocaAbaPermitida = false;
        gravaCampo(QStringLiteral("CoCNPJCentralizada"), QString());
        Trava(dbeCNPJCentralizada, true, CorTrava::Menu);
        gravaCampo(QStringLiteral("InCentralizada"), QStringLiteral("2"));
        travaSindical(false);
        deSindical->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    // For an accepted answer the establishment carries no sindical contribution of its own. Its
    // CNPJ is cleared, its value is set to zero, and both are locked.
    Trava(dbeCNPJCentralizada, false, CorTrava::Menu);
    gravaCampo(QStringLiteral("CoCNPJSindical"), QString());
    deValorSindical->setText(QStringLiteral("0,00"));
    travaSindical(true);
    // For inscription type "1" with no CNPJ yet, the root is stored and focus stays put. aoEntrar
    // of that field then selects the branch part.
    if (campo(QStringLiteral("InInscrEstabelecimento")) == QLatin1String("1") &&
        campo(QStringLiteral("CoCNPJCentralizada")).isEmpty()) {
        // The company's root: only the branch and its check digits are left to type.
        gravaCampo(QStringLiteral("CoCNPJCentralizada"), InscricaoEstab.left(8));
        return;
    }
    if (!Recuou())
        foca(dbeCNPJCentralizada, Qt::TabFocusReason);
}

// Besides the lock, the fields leave the tab chain while locked, so tabbing passes over them.
void TfmDadosEstab::travaAssociativa(bool travada)
{
    for (QLineEdit *e : {static_cast<QLineEdit *>(deAssociativa), static_cast<QLineEdit *>(deValorAssociativa)}) {
        Trava(e, travada);
        e->setFocusPolicy(travada ? Qt::NoFocus : Qt::StrongFocus);
    }
}

// An answer of "2" clears and locks the associativa fields and moves on to deAssistencial. Any
// other non-empty answer reopens them. An empty answer only clears InSindicalizada.
void TfmDadosEstab::saiSindicato()
{
    const QString valor = dbrSindicato->valor();
    if (valor.isEmpty()) {
        gravaCampo(QStringLiteral("InSindicalizada"), QString());
    } else if (valor == QLatin1String("2")) {
        gravaCampo(QStringLiteral("CoCNPJAssociativa"), QString());
        deValorAssociativa->setText(QStringLiteral("0,00"));
        travaAssociativa(true);
        if (!Recuou())
            foca(deAssistencial, Qt::TabFocusReason);
    } else {
        travaAssociativa(false);
        if (!Recuou())
            foca(deAssociativa, Qt::TabFocusReason);
    }
}

// Refills the four value edits from the stored global fields through MostraValorSindical.
void TfmDadosEstab::MostraValoresSindicais()
{
    deValorSindical->setText(MostraValorSindical(campo(QStringLiteral("VaGlobalSindical"))));
    deValorAssociativa->setText(MostraValorSindical(campo(QStringLiteral("VaGlobalAssociativa"))));
    deValorAssistencial->setText(MostraValorSindical(campo(QStringLiteral("VaGlobalAssistencial"))));
    deValorConfederativa->setText(MostraValorSindical(campo(QStringLiteral("VaGlobalConfederativa"))));
}

// ---- unions ----

void TfmDadosEstab::ValidaCentralizada()
{
    // Answer "1" requires a CNPJ (3707) and answer "2" forbids one (3719). No answer gives 3720.
    // Any other stored value passes without a message.
    const QString indicador = campo(QStringLiteral("InCentralizada"));
    const bool temCnpj = !campo(QStringLiteral("CoCNPJCentralizada")).isEmpty();
    if (indicador == QLatin1String("1")) {
        Trava(dbeCNPJCentralizada, false, CorTrava::Menu);
        if (!temCnpj)
            erro(QStringLiteral("3707"), dbrCentralizada);
    } else if (indicador == QLatin1String("2")) {
        Trava(dbeCNPJCentralizada, true, CorTrava::Menu);
        if (temCnpj) {
            // The field is unlocked again so the CNPJ that contradicts "2" can be erased.
            Trava(dbeCNPJCentralizada, false, CorTrava::Menu);
            erro(QStringLiteral("3719"), dbrCentralizada);
        }
    } else if (indicador.isEmpty()) {
        erro(QStringLiteral("3720"), dbrCentralizada);
    }
}

// An empty CNPJ is not checked. Codes 0050 and 0051 from CriticaCnpjEntidade are not passed to
// erro. The vedado check runs before the entity check, or after it when vedadoPrimeiro is false,
// which only associativa uses.
void TfmDadosEstab::validaCnpjEntidade(MaskEdit *edit, const QString &tipo, bool vedadoPrimeiro)
{
    const QString cnpj = edit->textoArmazenado();
    if (cnpj.isEmpty())
        return;
    if (vedadoPrimeiro)
        erro(CriticaCnpjEntidadeVedado(cnpj, InscricaoEstab, 0), edit);
    const QString codigo = CriticaCnpjEntidade(cnpj, tipo, 0, false);
    if (codigo != QLatin1String("0050") && codigo != QLatin1String("0051"))
        erro(codigo, edit);
    if (!vedadoPrimeiro)
        erro(CriticaCnpjEntidadeVedado(cnpj, InscricaoEstab, 0), edit);
}

void TfmDadosEstab::ValidaCnpjSindicalEstab() { validaCnpjEntidade(deSindical, QStringLiteral("sindical"), true); }
void TfmDadosEstab::ValidaCnpjAssociativaEstab() { validaCnpjEntidade(deAssociativa, QStringLiteral("associativa"), false); }
void TfmDadosEstab::ValidaCnpjAssistencialEstab() { validaCnpjEntidade(deAssistencial, QStringLiteral("assistencial"), true); }
void TfmDadosEstab::ValidaCnpjConfederativaEstab() { validaCnpjEntidade(deConfederativa, QStringLiteral("confederativa"), true); }

// A blank edit becomes "0,00" first, so the rule always receives a number. Then 0040 and 0315 get
// their own messages, and any other refusal ends the check.
void TfmDadosEstab::validaValorSindical(QLineEdit *valor, MaskEdit *cnpj)
{
    if (valor->text().trimmed().isEmpty())
        valor->setText(QStringLiteral("0,00"));
    const ValorDigitado p = CriticaValorSindical(valor->text());
    UltimoCodigo = p.Codigo;
    if (p.Codigo == QLatin1String("0040"))
        falha(p.Codigo, valor);
    if (p.Codigo == QLatin1String("0315"))
        falha(MessageKind::Error, TextoValorGrande(9), valor);
    if (p.Codigo != CodigoValido) {
        // A value the rule refuses stops here like every failing check: it is never stored.
        valor->setText(RetiraPontos(p.Formatado).trimmed());
        falha(p.Codigo, valor);
    }
    valor->setText(p.Formatado);
    // A non-zero value without its entity's CNPJ is an error on the CNPJ field (3744), not on the
    // value.
    if (cnpj->textoArmazenado().isEmpty() && valor->text().trimmed() != QLatin1String("0,00"))
        erro(QStringLiteral("3744"), cnpj);
}

void TfmDadosEstab::ValidaValorGlobalSindical() { validaValorSindical(deValorSindical, deSindical); }
void TfmDadosEstab::ValidaValorGlobalAssociativa() { validaValorSindical(deValorAssociativa, deAssociativa); }
void TfmDadosEstab::ValidaValorGlobalAssistencial() { validaValorSindical(deValorAssistencial, deAssistencial); }
void TfmDadosEstab::ValidaValorGlobalConfederativa() { validaValorSindical(deValorConfederativa, deConfederativa); }

// Mirrors ValidaCentralizada for the union question. The no-answer error (3721) goes to the
// group's first button, since the group itself takes no focus.
void TfmDadosEstab::ValidaSindicalizada()
{
    const QString indicador = campo(QStringLiteral("InSindicalizada"));
    const bool temCnpj = !campo(QStringLiteral("CoCNPJAssociativa")).isEmpty();
    if (indicador == QLatin1String("1")) {
        travaAssociativa(false);
        if (!temCnpj)
            erro(QStringLiteral("3713"), deAssociativa);
    } else if (indicador == QLatin1String("2")) {
        travaAssociativa(true);
        if (temCnpj) {
            travaAssociativa(false);
            erro(QStringLiteral("3756"), deAssociativa);
        }
    } else if (indicador.isEmpty()) {
        erro(QStringLiteral("3721"), dbrSindicato->botoes().first());
    }
}

void TfmDadosEstab::ValidaCnpjCentralizada()
{
    const QString cnpj = campo(QStringLiteral("CoCNPJCentralizada"));
    if (cnpj.isEmpty())
        return;
    UltimoCodigo = CriticaCnpjCentralizador(cnpj, InscricaoEstab, false);
    // 0050, 0051 and 3740 are let through here. 3740 is judged below by this function's own root
    // comparison.
    if (UltimoCodigo != CodigoValido && UltimoCodigo != QLatin1String("0050") && UltimoCodigo != QLatin1String("0051") &&
        UltimoCodigo != QLatin1String("3740"))
        falha(UltimoCodigo, dbeCNPJCentralizada);
    // A centralising CNPJ and an own sindical CNPJ exclude each other (3695).
    if (!campo(QStringLiteral("CoCNPJSindical")).isEmpty())
        erro(QStringLiteral("3695"), deSindical);
    // Unlike saiCentralizada, this call passes the actual CNPJ and the stored answer.
    UltimoCodigo = CriticaCentralizacao(campo(QStringLiteral("InInscrEstabelecimento")), cnpj,
                                        campo(QStringLiteral("InCentralizada")), false);
    if (UltimoCodigo != CodigoValido) {
        Trava(dbeCNPJCentralizada, false, CorTrava::Menu);
        falha(UltimoCodigo, dbeCNPJCentralizada);
    }
    // The centralising establishment belongs to the same company.
    if (cnpj.left(8) != InscricaoEstab.left(8))
        erro(QStringLiteral("3740"), dbeCNPJCentralizada);
}

// Warns with 3687 only when all of these hold: no sindical CNPJ, no centralising CNPJ, a Vorn type
// other than "1", a legal nature starting with 2, 4 or 5 (e.g. "2062" gives "2"), and no Simples
// option "1".
void TfmDadosEstab::AvisaContribuicaoAusente()
{
    const QString natureza = campo(QStringLiteral("CoNaturezaJuridica")).left(1);
    if (campo(QStringLiteral("CoCNPJSindical")).isEmpty() && campo(QStringLiteral("CoCNPJCentralizada")).isEmpty() &&
        dgTipoVorn->valor() != QLatin1String("1") &&
        (natureza == QLatin1String("2") || natureza == QLatin1String("4") || natureza == QLatin1String("5")) &&
        campo(QStringLiteral("InOptanteSimples")) != QLatin1String("1"))
        MostraMensagem(QStringLiteral("3687"));
}

void TfmDadosEstab::confereEntidade(int tipo, MaskEdit *edit, bool bloqueiaAba)
{
    // The union tab is shown first, so the edit that gets focus on failure is visible.
    pcInformacoes->setCurrentWidget(tSindicais);
    if (ConfereEntidadeEstab(EntidadeEstab(tipo), edit->textoArmazenado()))
        return;
    // A refused sindical or associativa entity also blocks leaving the tab. Assistencial and
    // confederativa only take focus and abort.
    if (bloqueiaAba)
        TrocaAbaPermitida = false;
    edit->setFocus(Qt::OtherFocusReason);
    Abort();
}

void TfmDadosEstab::ConfereEntidadeSindicalEstab() { confereEntidade(int(EntidadeEstab::Sindical), deSindical, true); }
void TfmDadosEstab::ConfereEntidadeAssociativaEstab()
{
    confereEntidade(int(EntidadeEstab::Associativa), deAssociativa, true);
}
void TfmDadosEstab::ConfereEntidadeAssistencialEstab()
{
    confereEntidade(int(EntidadeEstab::Assistencial), deAssistencial, false);
}
void TfmDadosEstab::ConfereEntidadeConfederativaEstab()
{
    confereEntidade(int(EntidadeEstab::Confederativa), deConfederativa, false);
}

} // namespace gdvorn
