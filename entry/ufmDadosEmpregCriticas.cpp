// The field validators of the link form and its monthly pay checks.

#include "entry/ufmDadosEmpreg.h"

#include "app/base/Abort.h"
#include "app/base/Presenter.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugFuncoes.h"
#include "app/ugMensagens.h"
#include "app/ugValores.h"
#include "entry/FormEdits.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasAdmissao.h"
#include "rules/ugRegrasContrato.h"
#include "rules/ugRegrasDecimoTerceiro.h"
#include "rules/ugRegrasDesligamento.h"
#include "rules/ugRegrasEmpregado.h"
#include "rules/ugRegrasEndereco.h"
#include "rules/ugRegrasNacionalidade.h"
#include "rules/ugRegrasRemuneracao.h"
#include "rules/ugRegrasSalario.h"
#include "rules/ugRegrasSindicais.h"
#include "rules/ugRegrasVerbas.h"

#include <QComboBox>

namespace gdvorn {

namespace {

// Reads a field of the current ta8Empresa row (the establishment) as trimmed text; every check
// here that depends on the establishment goes through it.
QString estab(const char *nome) { return dmEntradaDados->ta8Empresa.FieldByName(QLatin1String(nome)).AsString().trimmed(); }
// True when the stored amount holds only '0' characters, e.g. "000000000" is zero and "000012345"
// is not; an empty string also counts as zero, since 0 zeros equals its size 0.
bool zero(const QString &centavos) { return centavos.count(QLatin1Char('0')) == centavos.size(); }
// Turns a year number into its decimal digits, the form the rule functions take.
QString ano(int a) { return QString::number(a); }

} // namespace

// ---- money steps ----

QString TfmDadosEmpreg::passosValor(MoneyEdit *edit, int largura, QString &formatado)
{
    // FormataValor gives back the text "Erro" when the edit's text is no amount; that stops at
    // once with "0040" on the edit. The display form goes back to the caller through `formatado`
    // so that it can put it into the edit after the checks.
    formatado = FormataValor(edit->text());
    if (formatado == QLatin1String("Erro"))
        falha(QStringLiteral("0040"), edit);
    // Any width other than 9 takes the 8-digit stored form. The result is longer than `largura`
    // only when the amount does not fit the field, which stops with the big-value error.
    const QString gravado = largura == 9 ? ValorGravacao9(formatado) : ValorGravacao8(formatado);
    if (gravado.size() > largura)
        falha(MessageKind::Error, TextoValorGrande(largura), edit);
    return gravado;
}

void TfmDadosEmpreg::erroValor(const QString &codigo, MoneyEdit *edit, const QString &formatado, QWidget *foco)
{
    // A valid code does nothing, so callers can pass every rule's result straight in.
    if (codigo == CodigoValido)
        return;
    // On a refusal the edit shows the amount without separators, the form the user types in, and
    // the focus goes to `foco` when given (a contribution focuses its CNPJ), else to the edit.
    edit->setText(RetiraPontos(formatado).trimmed());
    falha(codigo, foco ? foco : edit);
}

// ---- personal data ----

void TfmDadosEmpreg::ValidaPis()
{
    // The link context takes the typed PIS (the stored value, no mask literals) before it is
    // judged, so a PIS that fails its check is still in PisVinculo.
    PisVinculo = dePisPasep->textoArmazenado().trimmed();
    // The PIS format is judged first, then the PIS against the inscription type of the
    // establishment; both stop on the PIS.
    erro(CriticaPis(PisVinculo), dePisPasep);
    erro(CriticaPisInscricao(PisVinculo, TipoInscricaoVinculo), dePisPasep);
}

void TfmDadosEmpreg::ValidaNomeEmpregado()
{
    // The name check takes the PIS, so with no PIS in the context it is skipped entirely.
    if (PisVinculo.isEmpty())
        return;
    QString nome = deNomeEmpregado->text();
    const QString codigo = CriticaNomeEmpregado(nome, PisVinculo);
    // The name is compared with the edit's text after the check; when the check has altered it,
    // the row gets the altered name, even when the code then refuses.
    if (nome != deNomeEmpregado->text())
        gravaCampo(QStringLiteral("NoEmpregado"), nome);
    erro(codigo, deNomeEmpregado);
}

void TfmDadosEmpreg::ValidaNascimento(bool interativo)
{
    const QString data = campo(QStringLiteral("DaNascimentoEmpregado"));
    // NascimentoVinculo is set before any check, so later checks see the date typed even when it
    // is refused here.
    NascimentoVinculo = data;
    erro(CriticaDataNascimento(data), deNascimento);
    const QString codigo = CriticaNascimento(data, ano(AnoEfetivo));
    // "0176" is only a warning: it is shown on exit (`interativo`), the save passes it silently,
    // and in both cases the validator ends without a refusal.
    if (codigo == QLatin1String("0176")) {
        if (interativo)
            aviso(codigo);
        return;
    }
    erro(codigo, deNascimento);
}

void TfmDadosEmpreg::ValidaRaca()
{
    // A failing code stops before the description in edTxRaca is looked up again, so the
    // description shown is that of the last accepted code.
    erro(CriticaRaca(campo(QStringLiteral("CoTipoRaca"))), deRaca);
    descricao(QStringLiteral("tb8raca"), campo(QStringLiteral("CoTipoRaca")), QStringLiteral("NoRaca"), edTxRaca,
              QStringLiteral("TxtRaca"));
}

void TfmDadosEmpreg::ValidaSexo(bool interativo)
{
    // Only "3524" stops, and only on exit with the focus on the sex combo; with `interativo` false
    // every code of this check is passed over.
    const QString codigo = CriticaSexo(campo(QStringLiteral("InSexo")));
    if (interativo && codigo == QLatin1String("3524"))
        falha(codigo, cbSexo);
}

void TfmDadosEmpreg::ValidaNacionalidade(bool interativo)
{
    const QString nacionalidade = campo(QStringLiteral("CoNacionalidade"));
    erro(CriticaNacionalidade(nacionalidade), deNacionalidade);
    descricao(QStringLiteral("tb8nacio"), nacionalidade, QStringLiteral("NoNacionalidade"), edTxNacionalidade,
              QStringLiteral("TxtNacionalidade"), 0);
    // The save stops here; the tab, the focus and the arrival-year lock below are exit behaviour
    // only.
    if (!interativo)
        return;
    mostraAba(deNacionalidade);
    // Any nationality other than "10" opens the arrival year and moves the focus there; "10" locks
    // it, clears it in the row and sends the focus on to instruction.
    if (nacionalidade != QLatin1String("10")) {
        deAnoChegada->setFocusPolicy(Qt::StrongFocus);
        Trava(deAnoChegada, false);
        deAnoChegada->setFocus(Qt::OtherFocusReason);
        ContaVinculos();
        // The links are counted again first. The warning shows with more than 5 links when the
        // foreign ones exceed a third: with 9 links and 4 foreign, 9/3.0 = 3 < 4 warns; with 3
        // foreign it does not.
        if (QtdVinculos > 5 && QtdVinculos / 3.0 < QtdEstrangeiros)
            MostraMensagem(QStringLiteral("0393"));
    } else {
        deAnoChegada->setFocusPolicy(Qt::NoFocus);
        Trava(deAnoChegada, true, CorTrava::Menu);
        gravaCampo(QStringLiteral("AnChegadaEmpregado"), QString());
        deInstrucao->setFocus(Qt::OtherFocusReason);
    }
}

void TfmDadosEmpreg::ValidaAnoChegada()
{
    QString valor = campo(QStringLiteral("AnChegadaEmpregado"));
    // An empty arrival year is judged as "0000". Four checks in a fixed order follow (numeric,
    // against nationality, against the effective year, against the birth date), each stopping on
    // the arrival year.
    if (valor.isEmpty())
        valor = QStringLiteral("0000");
    const QString nacionalidade = campo(QStringLiteral("CoNacionalidade"));
    erro(CriticaAnoChegadaNumerico(valor), deAnoChegada);
    erro(CriticaAnoChegada(valor, nacionalidade), deAnoChegada);
    erro(CriticaAnoChegadaAnoBase(valor, ano(AnoEfetivo), nacionalidade), deAnoChegada);
    erro(CriticaAnoChegadaNascimento(valor, campo(QStringLiteral("DaNascimentoEmpregado")), nacionalidade),
         deAnoChegada);
}

void TfmDadosEmpreg::ValidaInstrucao()
{
    // A one-character instruction code is written back with a leading zero, e.g. "5" becomes "05",
    // so the check and the tb8instr lookup both read two characters.
    if (campo(QStringLiteral("CoInstrucao")).size() == 1)
        gravaCampo(QStringLiteral("CoInstrucao"), QLatin1Char('0') + campo(QStringLiteral("CoInstrucao")));
    erro(CriticaInstrucao(campo(QStringLiteral("CoInstrucao"))), deInstrucao);
    descricao(QStringLiteral("tb8instr"), campo(QStringLiteral("CoInstrucao")), QStringLiteral("NoInstrucao"),
              edTxInstrucao, QStringLiteral("TxtInstrucao"));
}

void TfmDadosEmpreg::ValidaCarteiraTrabalho()
{
    // The work-card number is completed to 8 characters by CompletaZeros before it is judged
    // together with the link type.
    erro(CriticaCarteiraNumerica(CompletaZeros(campo(QStringLiteral("NuCartTrabEmpregado")), 8),
                                 campo(QStringLiteral("CoVinculo"))),
         deCarteiraTrab);
}

void TfmDadosEmpreg::ValidaCpf()
{
    // The shared AlvaraAtual and DesligamentoVinculo are refreshed from the row here because the
    // mandatory-CPF check below reads them.
    AlvaraAtual = campo(QStringLiteral("InAlvaraEmpregado"));
    DesligamentoVinculo = campo(QStringLiteral("DaDesligamentoEmpregado"));
    const QString cpf = campo(QStringLiteral("CoCpfEmpregado"));
    const QString vinc = campo(QStringLiteral("CoVinculo"));
    const QString codigo =
        CriticaCarteiraTrabalho(campo(QStringLiteral("NuCartTrabEmpregado")), cpf, vinc, DesligamentoVinculo);
    // "3759" from the work-card-and-CPF check is a warning given at the CPF and ends the
    // validator, so the CPF format and mandatory checks are then not run.
    if (codigo == QLatin1String("3759")) {
        aviso(codigo, deCPF);
        return;
    }
    erro(codigo, deCPF);
    erro(CriticaCpfEmpregado(cpf), deCPF);
    erro(CriticaCpfObrigatorio(cpf, vinc, DesligamentoVinculo, AlvaraAtual), deCPF);
}

void TfmDadosEmpreg::ValidaUsoEmpresa()
{
    erro(CriticaUsoEmpresa(campo(QStringLiteral("TxUsoEmpregado"))), deUsoEmpregado);
}

// ---- admission ----

void TfmDadosEmpreg::ValidaAdmissao(bool interativo)
{
    const QString data = campo(QStringLiteral("DaAdmissaoEmpregado"));
    // The admission and the birth date go into the link context before the checks, so other
    // validators see them even when this one refuses.
    AdmissaoVinculo = data;
    NascimentoVinculo = campo(QStringLiteral("DaNascimentoEmpregado"));
    erro(CriticaDataAdmissao(data), deAdmissao);
    erro(CriticaAdmissaoAnoBase(data, ano(AnoEfetivo)), deAdmissao);
    erro(CriticaAdmissaoEncerramento(estab("DaEncerramentoAtividade"), data), deAdmissao);
    const QString idade = CriticaIdadeMinimaAdmissao(NascimentoVinculo, data);
    // An age code other than "0171" stops on the birth date, not the admission. "0171" itself is
    // only shown, on exit, and only after the arrival-year check has passed.
    if (idade != QLatin1String("0171"))
        erro(idade, deNascimento);
    // The arrival year is judged against the admission and the nationality; a refusal puts the
    // focus on the arrival year.
    erro(CriticaAdmissaoChegada(campo(QStringLiteral("AnChegadaEmpregado")), data,
                                campo(QStringLiteral("CoNacionalidade"))),
         deAnoChegada);
    if (idade == QLatin1String("0171") && interativo)
        MostraMensagem(idade);
}

void TfmDadosEmpreg::ValidaTipoAdmissao()
{
    const QString tipo = campo(QStringLiteral("CoTipoAdmissao"));
    erro(CriticaTipoAdmissao(tipo), deTipoAdmissao);
    // The admission type is judged alone first, then against the establishment's legal-nature
    // code.
    erro(CriticaTipoAdmissaoNatureza(tipo, estab("CoNaturezaJuridica")), deTipoAdmissao);
    descricao(QStringLiteral("tb8tpadm"), tipo, QStringLiteral("NoTipoAdmissao"), edTxAdmissao,
              QStringLiteral("TxtAdmisao"));
}

void TfmDadosEmpreg::ValidaSalarioContratual()
{
    QString formatado;
    // The salary uses the 9-digit stored form; when the numeric check passes, the edit shows the
    // display form.
    const QString gravado = passosValor(edSalario, 9, formatado);
    erroValor(CriticaSalarioNumerico(gravado), edSalario, formatado);
    edSalario->setText(formatado);
}

void TfmDadosEmpreg::ValidaHorasSemanais()
{
    erro(CriticaHorasSemanais(CompletaZeros(campo(QStringLiteral("HoSemanaisEmpregado")), 2)), deHoras);
}

void TfmDadosEmpreg::ValidaTipoSalario(bool interativo)
{
    const QString tipo = campo(QStringLiteral("CoTipoSalarioContratual"));
    erro(CriticaTipoSalario(tipo), deTipoSalContratual);
    descricao(QStringLiteral("tb8tpsal"), tipo, QStringLiteral("NoTipoSalarioContratual"), edTxSalContratual,
              QStringLiteral("TxtSalario"), 0);
    // Only the exit judges the salary against its type and the link type, using the salary edit's
    // current text rather than the row.
    if (!interativo)
        return;
    const QString codigo =
        CriticaSalarioContratual(ValorGravacao9(FormataValor(edSalario->text())), tipo, campo(QStringLiteral("CoVinculo")));
    if (codigo == CodigoValido)
        return;
    // Any other code marks the salary warning as shown and is only a message; "0232" clears the
    // mark and stops at the salary with the next tab switch allowed.
    AvisoSalarioMostrado = true;
    if (codigo == QLatin1String("0232")) {
        AvisoSalarioMostrado = false;
        falha(codigo, edSalario, false);
    }
    MostraMensagem(codigo);
}

void TfmDadosEmpreg::ValidaCbo(bool interativo)
{
    const QString cbo = campo(QStringLiteral("CoCbo"));
    const QString codigo = CriticaCbo(cbo);
    // "3645" is passed over by the save, which then also skips the instruction-CBO check; on exit
    // the description is looked up first so it is on screen when the refusal stops at the CBO.
    if (codigo == QLatin1String("3645")) {
        if (!interativo)
            return;
        descricao(QStringLiteral("tb8cbo"), cbo, QStringLiteral("NoCbo"), edTxCBO, QStringLiteral("TxtCBO"));
        falha(codigo, deCBO);
    }
    erro(codigo, deCBO);
    // The instruction is judged against the CBO, and a refusal puts the focus on the instruction
    // field, not on the CBO.
    erro(CriticaCboInstrucao(campo(QStringLiteral("CoInstrucao")), cbo), deInstrucao);
    descricao(QStringLiteral("tb8cbo"), cbo, QStringLiteral("NoCbo"), edTxCBO, QStringLiteral("TxtCBO"));
}

// ---- link and dismissal ----

void TfmDadosEmpreg::ValidaTipoVinculo(bool interativo)
{
    const QString tipo = campo(QStringLiteral("CoVinculo"));
    // Four checks in order: the code itself, against the PIS, against the inscription type, then
    // the age and disability rule using birth, admission and the disability indicator.
    erro(CriticaCodigoVinculo(tipo), deVinculo);
    erro(CriticaVinculoSeriePis(tipo, PisVinculo), deVinculo);
    erro(CriticaTipoVinculo(tipo, TipoInscricaoVinculo), deVinculo);
    erro(CriticaVinculoIdade(tipo, campo(QStringLiteral("DaNascimentoEmpregado")),
                             campo(QStringLiteral("DaAdmissaoEmpregado")), campo(QStringLiteral("InDeficienteFisico"))),
         deVinculo);
    descricao(QStringLiteral("tb8vinc"), tipo, QStringLiteral("NoVinculo"), edTxVinculo, QStringLiteral("TxtVinculo"));
    if (!interativo)
        return;
    // Each warning at most three times in a run of the program.
    auto contado = [](const QString &codigo, int &contador) {
        // A counter at 0 never shows its warning. Starting at 1, the warning shows at 1, 2 and 3;
        // the third rise makes 4 > 3 and resets it to 0, which silences it. The counters live in
        // dmEntradaDados, so they last beyond this showing.
        if (codigo == CodigoValido || contador == 0)
            return;
        MostraMensagem(codigo);
        if (++contador > 3)
            contador = 0;
    };
    contado(CriticaVinculoTipos1(tipo, estab("CoCnae2")), dmEntradaDados->ContaAvisoCnae);
    contado(CriticaVinculoTipos2(tipo, estab("CoNaturezaJuridica")), dmEntradaDados->ContaAvisoNatJu);
}

void TfmDadosEmpreg::ValidaDataDesligamento()
{
    const QString campoData = campo(QStringLiteral("DaDesligamentoEmpregado"));
    // An empty dismissal date is judged as "0000" by the validity, cause and closing checks.
    const QString data = campoData.isEmpty() ? QStringLiteral("0000") : campoData;
    // Validity is judged against the program's configured base year, the other checks against
    // AnoEfetivo.
    erro(CriticaDataDesligamentoValida(data, ano(Configuracao().AnoBase)), deDataDeslig);
    // The cause is read from the cause edit's text here, not from the row.
    erro(CriticaDataDesligamentoCausa(data, deCodDeslig->text()), deDataDeslig);
    // This check gets the raw field completed to 4 characters, not "0000", together with the
    // admission in the context.
    erro(CriticaDesligamentoAntesAdmissao(CompletaZeros(campoData, 4), AdmissaoVinculo, ano(AnoEfetivo)), deDataDeslig);
    erro(CriticaDesligamentoEncerramento(data, estab("DaEncerramentoAtividade"), ano(AnoEfetivo)), deDataDeslig);
}

void TfmDadosEmpreg::ValidaCausaDesligamento()
{
    QString causa = campo(QStringLiteral("CoCausaDesligamento"));
    // An empty cause is judged as "00" by the cause and legal-nature checks. The closing check
    // gets the raw field, the establishment's closing indicator, the link's base year and the
    // program's base year.
    if (causa.isEmpty())
        causa = QStringLiteral("00");
    erro(CriticaCausaDesligamento(causa), deCodDeslig);
    erro(CriticaCausaEncerramento(estab("InEncerramentoAtividade"), AnoBaseVinculo,
                                  campo(QStringLiteral("CoCausaDesligamento")), ano(Configuracao().AnoBase)),
         deCodDeslig);
    erro(CriticaCausaNatureza(causa, estab("CoNaturezaJuridica")), deCodDeslig);
    descricao(QStringLiteral("tb8desl"), causa, QStringLiteral("NoCausaDesligamento"), edTxDesligamento,
              QStringLiteral("TxtDesligamento"));
}

void TfmDadosEmpreg::ValidaAvisoPrevio()
{
    QString formatado;
    // The notice pay is judged numerically first, then against the dismissal cause; either refusal
    // puts the raw digits back.
    const QString gravado = passosValor(edAvisoPrevio, 9, formatado);
    erroValor(CriticaAvisoPrevioNum(gravado), edAvisoPrevio, formatado);
    erroValor(CriticaAvisoPrevio(gravado, campo(QStringLiteral("CoCausaDesligamento"))), edAvisoPrevio, formatado);
    edAvisoPrevio->setText(formatado);
}

// ---- contributions ----

void TfmDadosEmpreg::validaValorEntidade(MoneyEdit *edit, QLineEdit *cnpj, const QString &campoCnpj,
                                         const QString &tipo, const QString &vinc, bool interativo)
{
    // An empty value becomes "0,00" first so that it formats; the contributions use the 8-digit
    // stored form.
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0,00"));
    QString formatado;
    const QString gravado = passosValor(edit, 8, formatado);
    erroValor(CriticaValorEntidadeVinculo(gravado), edit, formatado);
    // The contribution rule gets the entity's CNPJ from the row, the display form of the amount,
    // the entity kind and the link type; only the union contribution passes a link type.
    const QString codigo = CriticaContribuicao(campo(campoCnpj), formatado, tipo, 1, false, vinc);
    // "3687" is a warning: the edit keeps the display form, the warning shows only on exit, and
    // the validator ends. Any other refusal focuses the CNPJ field.
    if (codigo == QLatin1String("3687")) {
        edit->setText(formatado);
        if (interativo)
            aviso(codigo, edit);
        return;
    }
    erroValor(codigo, edit, formatado, cnpj);
    edit->setText(formatado);
}

void TfmDadosEmpreg::ValidaValorSindical(bool interativo)
{
    validaValorEntidade(deValorSindical, deCNPJSindical, QStringLiteral("CoCNPJSindical"), QStringLiteral("sindical"),
                        campo(QStringLiteral("CoVinculo")), interativo);
}

void TfmDadosEmpreg::ValidaValorPrimeiraAssociativa()
{
    // Both associative values are unlocked before the check. These four validators pass
    // `interativo` as true, so "3687" is shown whenever they run.
    Trava(devalorPrimeiroAssociativa, false);
    validaValorEntidade(devalorPrimeiroAssociativa, deCNPJPrimeiroAssociativa, QStringLiteral("CoCNPJPrimAssociativa"),
                        QStringLiteral("associativa"), QString(), true);
}

void TfmDadosEmpreg::ValidaValorSegundaAssociativa()
{
    Trava(deValorSegundoAssociativa, false);
    validaValorEntidade(deValorSegundoAssociativa, deCNPJSegundoAssociativa, QStringLiteral("CoCNPJSegAssociativa"),
                        QStringLiteral("associativa"), QString(), true);
}

void TfmDadosEmpreg::ValidaValorAssistencial()
{
    validaValorEntidade(deValorAssistencial, deCNPJAssistencial, QStringLiteral("CoCNPJAssistencial"),
                        QStringLiteral("assistencial"), QString(), true);
}

void TfmDadosEmpreg::ValidaValorConfederativa()
{
    validaValorEntidade(deValorConfederativa, deCNPJConfederativa, QStringLiteral("CoCNPJConfederativa"),
                        QStringLiteral("confederativa"), QString(), true);
}

// ---- 13th salary ----

void TfmDadosEmpreg::ValidaMesAdiantamento(bool interativo)
{
    // The month is completed to 2 characters, e.g. "3" becomes "03", before the format check and
    // the check against the admission in the effective year.
    const QString mes = CompletaZeros(campo(QStringLiteral("Me13AdiantamentoEmpregado")), 2);
    erro(CriticaFormatoMes13Adiantamento(mes), deMesAdiantamento);
    erro(CriticaMes13(mes, AdmissaoVinculo, ano(AnoEfetivo)), deMesAdiantamento);
    // Only the exit judges the month against the dismissal; a pass there shows the month's name
    // and writes the completed month to the row.
    if (interativo)
        mes13NaSaida(mes, CriticaMes13Adiantamento(mes, campo(QStringLiteral("DaDesligamentoEmpregado"))),
                     QStringLiteral("Me13AdiantamentoEmpregado"), edTxAdiantamento);
}

void TfmDadosEmpreg::ValidaMesParcelaFinal(bool interativo)
{
    const QString final = CompletaZeros(campo(QStringLiteral("Me13ParcelaFinalEmpregado")), 2);
    const QString adiantamento = CompletaZeros(campo(QStringLiteral("Me13AdiantamentoEmpregado")), 2);
    erro(CriticaFormatoMes13Final(final), deMesParcelaFinal);
    // The order of the advance and final months is judged here, and a refusal puts the focus on
    // the advance month.
    erro(CriticaMes13Final(adiantamento, final), deMesAdiantamento);
    erro(CriticaMes13Entrada(final, AdmissaoVinculo, ano(AnoEfetivo)), deMesParcelaFinal);
    if (interativo)
        mes13NaSaida(final,
                     CriticaMes13FinalAposDesligamento(final, CompletaZeros(campo(QStringLiteral("DaDesligamentoEmpregado")), 4)),
                     QStringLiteral("Me13ParcelaFinalEmpregado"), edTxParcelaFinal);
}

void TfmDadosEmpreg::mes13NaSaida(const QString &mes, const QString &codigo, const QString &nomeCampo, QLineEdit *nome)
{
    // This refusal keeps the tab and the focus where they are.
    if (codigo != CodigoValido) {
        // The refusal shows the code and refuses the next tab switch, but moves no focus and
        // brings no tab forward before the silent abort.
        MostraMensagem(codigo);
        TrocaAbaPermitida = false;
        Abort();
    }
    nome->setText(NomeMes(mes));
    // The month is written back completed, so a "3" typed is stored as "03".
    gravaCampo(nomeCampo, mes);
}

void TfmDadosEmpreg::ValidaValorAdiantamento(bool interativo)
{
    valor13(edAdiantamento, QStringLiteral("Me13AdiantamentoEmpregado"), CriticaValor13AdiantamentoNum,
            CriticaValor13Adiantamento, interativo);
}

void TfmDadosEmpreg::ValidaValorParcelaFinal(bool interativo)
{
    valor13(edParcelaFinal, QStringLiteral("Me13ParcelaFinalEmpregado"), CriticaValor13FinalNum, CriticaValor13Final,
            interativo);
}

void TfmDadosEmpreg::valor13(MoneyEdit *edit, const QString &campoMes, QString (*numerico)(const QString &),
                             QString (*regra)(const QString &, const QString &), bool interativo)
{
    // The month is completed to 2 characters before the rule judges it against the 9-digit stored
    // amount.
    const QString mes = CompletaZeros(campo(campoMes), 2);
    QString formatado;
    const QString gravado = passosValor(edit, 9, formatado);
    erroValor(numerico(gravado), edit, formatado);
    const QString codigo = regra(mes, gravado);
    // The display form goes back into the edit before the rule's code is judged, so a warning
    // leaves it formatted.
    edit->setText(formatado);
    // "0332" is a warning shown on exit only and never refuses; any other code puts the raw digits
    // back and stops.
    if (codigo == QLatin1String("0332")) {
        if (interativo)
            aviso(codigo);
        return;
    }
    erroValor(codigo, edit, formatado);
}

// ---- termination payments ----

void TfmDadosEmpreg::validaVerba(MoneyEdit *edit)
{
    // The dismissal cause decides first whether this payment may be filled, judged on the text
    // without separators, before any format check.
    const QString codigo =
        CriticaValorVerbaRescisoria(campo(QStringLiteral("CoCausaDesligamento")), RetiraPontos(edit->text()).trimmed());
    if (codigo != CodigoValido) {
        // This refusal leaves the next tab switch allowed.
        const QString formatado = FormataValor(edit->text());
        // The refused amount is shown formatted only when it parses; an unparsable text stays as
        // typed.
        if (formatado != QLatin1String("Erro"))
            edit->setText(formatado);
        falha(codigo, edit, false);
    }
    QString formatado;
    // Once the cause allows the payment, it goes through the 8-digit steps and its numeric check.
    const QString gravado = passosValor(edit, 8, formatado);
    erroValor(CriticaValorVerba(gravado), edit, formatado);
    edit->setText(formatado);
}

void TfmDadosEmpreg::ValidaValorFerias() { validaVerba(deValorGlobalFerias); }
void TfmDadosEmpreg::ValidaValorMultas() { validaVerba(deValorGlobalMultas); }
void TfmDadosEmpreg::ValidaValorBancoHoras() { validaVerba(deValorGlobalBcoHoras); }
void TfmDadosEmpreg::ValidaValorDissidio() { validaVerba(deValorGlobalDissidio); }
void TfmDadosEmpreg::ValidaValorGratificacoes() { validaVerba(deValorGlobalGratificacoes); }

// ---- monthly pay ----

void TfmDadosEmpreg::leDadosRemuneracao()
{
    // Refreshes the admission, dismissal and link-type context from the row; the month checks read
    // AdmissaoVinculo from it.
    AdmissaoVinculo = campo(QStringLiteral("DaAdmissaoEmpregado"));
    DesligamentoVinculo = campo(QStringLiteral("DaDesligamentoEmpregado"));
    TipoVinculoAtual = campo(QStringLiteral("CoVinculo"));
}

void TfmDadosEmpreg::ValidaRemuneracaoMes(const QString &valorTexto, const QString &mes, const QString &segundoValor)
{
    leDadosRemuneracao();
    // `mes` must hold a month from 1 to 12; it picks its edit, e.g. "07" gives edMes[6].
    MoneyEdit *edit = edMes[mes.toInt() - 1];
    // An empty amount is judged as "000000000", i.e. zero.
    const QString valor = valorTexto.trimmed().isEmpty() ? QStringLiteral("000000000") : valorTexto;
    // ValidaValorMes has already shown its code, so a refusal here only restores the raw digits,
    // brings the tab and focus forward and aborts.
    if (!ValidaValorMes(valor, mes, segundoValor)) {
        mostraAba(edit);
        edit->setText(RetiraPontos(valor).trimmed());
        edit->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    const QString formatado = FormataValor(valor);
    edit->setText(formatado);
    const QString gravado = ValorGravacao9(formatado);
    // The limit against instruction and legal nature is only a warning on the month's edit.
    aviso(CriticaRemuneracaoLimiteInstrucao(gravado, campo(QStringLiteral("CoInstrucao")), estab("CoNaturezaJuridica"),
                                            mes),
          edit);
    ParametrosRemuneracaoAbaixoContratual p;
    p.valor = gravado;
    p.mes = mes;
    p.tipoSalario = campo(QStringLiteral("CoTipoSalarioContratual"));
    p.salarioContratual = ValorGravacao9(FormataValor(edSalario->text()));
    p.admissao = campo(QStringLiteral("DaAdmissaoEmpregado"));
    p.desligamento = campo(QStringLiteral("DaDesligamentoEmpregado"));
    p.vinculo = campo(QStringLiteral("CoVinculo"));
    p.inicioAfastamento1 = campo(QStringLiteral("DaInicioprimeiroAfas"));
    p.fimAfastamento1 = campo(QStringLiteral("DaFinalPrimeiroAfas"));
    p.inicioAfastamento2 = campo(QStringLiteral("DaInicioSegundoAfas"));
    p.fimAfastamento2 = campo(QStringLiteral("DaFinalSegundoAfas"));
    p.inicioAfastamento3 = campo(QStringLiteral("DaInicioTerceiroAfas"));
    p.fimAfastamento3 = campo(QStringLiteral("DaFinalTerceiroAfas"));
    // Below the contractual salary (with the leaves taken into account) is asked about; any answer
    // but Yes restores the raw digits and stops on the month.
    if (CriticaRemuneracaoAbaixoContratual(p) == QLatin1String("3728")) {
        mostraAba(edit);
        if (presenter().show(MessageKind::Confirmation,
                             QStringLiteral("Atenção: O valor da remuneração declarada é menor do que o valor do "
                                            "salário contratual informado. Confirma?"),
                             {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes) {
            edit->setText(RetiraPontos(formatado).trimmed());
            edit->setFocus(Qt::OtherFocusReason);
            Abort();
        }
    }
}

bool TfmDadosEmpreg::ValidaValorMes(const QString &valor, const QString &mes, const QString &segundoValor)
{
    // The refusals return false instead of aborting so that the caller can restore the edit and
    // set the focus before it aborts.
    auto recusa = [this](const QString &codigo) {
        MostraMensagem(codigo);
        TrocaAbaPermitida = false;
        return false;
    };
    const QString formatado = FormataValor(valor);
    if (formatado == QLatin1String("Erro"))
        return recusa(QStringLiteral("0040"));
    const QString segundo = FormataValor(segundoValor);
    // The second amount only has to parse; it is used later by the ten-times comparison.
    if (segundo == QLatin1String("Erro"))
        return recusa(QStringLiteral("0040"));
    const QString gravado = ValorGravacao9(formatado);
    if (gravado.size() > 9) {
        presenter().show(MessageKind::Error, TextoValorGrande(9), {MessageButton::Ok});
        TrocaAbaPermitida = false;
        return false;
    }
    const QString nascimento = campo(QStringLiteral("DaNascimentoEmpregado"));
    const QString tipo = campo(QStringLiteral("CoVinculo"));
    const QString desligamento = campo(QStringLiteral("DaDesligamentoEmpregado"));
    ParametrosSalarioMinimo p{gravado,       mes,          campo(QStringLiteral("CoTipoSalarioContratual")),
                              tipo,          estab("CoNaturezaJuridica"), desligamento,
                              AdmissaoVinculo, ano(AnoEfetivo)};
    const QString minimo = CriticaSalarioMinimo(p);
    // "0312" and "0313" are only messages; any other minimum-wage code refuses. The check runs for
    // zero amounts too.
    if (minimo == QLatin1String("0312") || minimo == QLatin1String("0313"))
        MostraMensagem(minimo);
    else if (minimo != CodigoValido)
        return recusa(minimo);
    // A month more than ten times the second amount is only a message.
    const QString dezVezes = CriticaRemuneracaoDezVezes(gravado, mes, ValorGravacao9(segundo));
    if (dezVezes != CodigoValido)
        MostraMensagem(dezVezes);
    // A zero month passes here, so the admission, dismissal and apprentice rules judge only months
    // with pay.
    if (zero(gravado))
        return true;
    const QString antes = CriticaRemuneracaoAntesAdmissao(mes, AdmissaoVinculo, ano(AnoEfetivo));
    if (antes != CodigoValido)
        return recusa(antes);
    // Pay after the dismissal is only shown; pay before the admission and the apprentice rule
    // refuse.
    const QString depois = CriticaRemuneracaoAposDesligamento(mes, desligamento);
    if (depois != CodigoValido)
        MostraMensagem(depois);
    const QString aprendiz =
        CriticaRemuneracaoAprendiz(mes, tipo, nascimento, campo(QStringLiteral("CoDeficienteFisico")), ano(AnoEfetivo));
    if (aprendiz != CodigoValido)
        return recusa(aprendiz);
    return true;
}

void TfmDadosEmpreg::ValidaMesesRemuneracao()
{
    leDadosRemuneracao();
    for (int m = 0; m < 12; ++m) {
        const QString mes = rotuloMes(m + 1);
        // The format is checked here too: a month left towards the tab bar was never checked on exit.
        const QString formatado =
            edMes[m]->text().trimmed().isEmpty() ? QStringLiteral("0,00") : FormataValor(edMes[m]->text());
        if (formatado == QLatin1String("Erro"))
            falha(QStringLiteral("0040"), edMes[m]);
        const QString gravado = ValorGravacao9(formatado);
        if (gravado.size() > 9)
            falha(MessageKind::Error, TextoValorGrande(9), edMes[m]);
        if (zero(gravado))
            continue;
        erro(CriticaRemuneracaoAntesAdmissao(mes, AdmissaoVinculo, ano(AnoEfetivo)), edMes[m]);
        // The same year as the exit check, so that the save never judges a month differently.
        erro(CriticaRemuneracaoAprendiz(mes, campo(QStringLiteral("CoVinculo")),
                                        campo(QStringLiteral("DaNascimentoEmpregado")),
                                        campo(QStringLiteral("CoDeficienteFisico")), ano(AnoEfetivo)),
             edMes[m]);
    }
    // An amount counts only when it is typed, parses and is not zero; an unparsable 13th amount is
    // not judged here.
    auto naoZero = [](MoneyEdit *e) {
        const QString f = FormataValor(e->text());
        return !e->text().trimmed().isEmpty() && f != QLatin1String("Erro") && !zero(ValorGravacao9(f));
    };
    // The 13th-salary months are judged against the admission only when their amounts are filled,
    // and a refusal puts the focus on the admission.
    if (naoZero(edAdiantamento))
        erro(CriticaMes13(campo(QStringLiteral("Me13AdiantamentoEmpregado")), AdmissaoVinculo, ano(AnoEfetivo)),
             deAdmissao);
    if (naoZero(edParcelaFinal))
        erro(CriticaMes13Entrada(campo(QStringLiteral("Me13ParcelaFinalEmpregado")), AdmissaoVinculo, ano(AnoEfetivo)),
             deAdmissao);
}

void TfmDadosEmpreg::PreparaDatasHoras()
{
    const QString deslig = deDataDeslig->textoArmazenado().trimmed();
    // The month is taken only when the stored dismissal text is all digits, e.g. a DDMM value of
    // "1503" gives 3; empty or partly typed gives 0.
    bool digitos = !deslig.isEmpty();
    for (QChar c : deslig)
        digitos = digitos && c.isDigit();
    MesDesligamento = digitos ? deslig.mid(2, 2).toInt() : 0;
    // Characters 3 to 8 of the DDMMYYYY admission give its MMYYYY.
    MesAnoAdmissao = deAdmissao->textoArmazenado().mid(2, 6);
    // The year of the establishment's closing date; empty when that date has fewer than five
    // characters.
    AnoEncerramento = estab("DaEncerramentoAtividade").mid(4, 4).trimmed();
}

} // namespace gdvorn
