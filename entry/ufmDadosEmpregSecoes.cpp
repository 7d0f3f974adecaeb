// What the exit and enter handlers of the link form add per section: the PIS of a stored link, the
// same-PIS look-up, disability, education, work card, work permit, work place, dismissal and notice pay,
// termination items, leaves, unions and membership, monthly pay, hours and the 13th salary.

#include "entry/ufmDadosEmpreg.h"

#include "app/base/Abort.h"
#include "app/base/Presenter.h"
#include "app/base/Query.h"
#include "app/udmEntradaDados.h"
#include "app/ugConfiguracao.h"
#include "app/ugCriticas.h"
#include "app/ugFuncoes.h"
#include "app/ugMensagens.h"
#include "app/ugValores.h"
#include "entry/FormEdits.h"
#include "entry/ugDadosEmpreg.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasAdmissao.h"
#include "rules/ugRegrasAfastamento.h"
#include "rules/ugRegrasContrato.h"
#include "rules/ugRegrasEmpregado.h"
#include "rules/ugRegrasMunicipio.h"
#include "rules/ugRegrasNacionalidade.h"
#include "rules/ugRegrasRemuneracao.h"
#include "rules/ugRegrasSalario.h"
#include "rules/ugRegrasSindicais.h"
#include "rules/ugRegrasVerbas.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace gdvorn {

namespace {

// Reads one field of the establishment row (ta8Empresa), trimmed; it serves the closure date and
// the establishment's CNPJ/CEI below.
QString estab(const char *nome) { return dmEntradaDados->ta8Empresa.FieldByName(QLatin1String(nome)).AsString().trimmed(); }
// Reads one link field exactly as stored, blanks and full width included, for the rules that must
// judge the raw value rather than the value campo returns.
QString bruto(const char *nome) { return dmEntradaDados->ta8Empreg.FieldByName(QLatin1String(nome)).AsString(); }
// True only for a text that is not empty after trimming and is made of '0' alone: "0000" gives
// true, while "" and "0010" give false, so a blank field never counts as zeros.
bool zeros(const QString &s)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && t.count(QLatin1Char('0')) == t.size();
}
// The configured base year as text, the form in which every date rule here receives it.
QString anoBase() { return QString::number(Configuracao().AnoBase); }
bool sim(MessageButton b) { return b == MessageButton::Yes; }
// The question text used by perguntaAvisoIndenizado.
const QString kPerguntaAviso = QStringLiteral("O Aviso Prévio foi indenizado?");

} // namespace

// ---- shared pieces ----

void TfmDadosEmpreg::entraGrupo(QWidget *grupo) { foca(grupo); }

// Looks the code's text up in tb8msg and asks it with Yes and No, whatever box the row itself
// names. The answer comes back as TextoResultado's text, so callers test "mrYes" and "mrNo" the
// same way they test MostraMensagem.
QString TfmDadosEmpreg::pergunta(const QString &codigo)
{
    // A rule's code that the form asks as a question, whatever kind of box its row names.
    Query q;
    q.setSql(QStringLiteral("select TxMensagem from tb8msg where NuMensagem = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    q.Open();
    // A code with no row falls back to the ordinary message path, and that path's answer is
    // returned unchanged.
    if (q.IsEmpty())
        return MostraMensagem(codigo);
    const QString texto = q.Fields(0).AsString();
    q.Close();
    return TextoResultado(presenter().show(MessageKind::Confirmation, texto, {MessageButton::Yes, MessageButton::No}));
}

// ---- personal data ----

void TfmDadosEmpreg::saidaPis()
{
    // Any mode other than "I" counts as a stored link here.
    if (ModoEdicao != QLatin1String("I")) {
        // A stored link keeps its PIS: a changed one is put back at once.
        if (campo(QStringLiteral("CoPisPasepEmpregado")) != PisAbertura.trimmed()) {
            presenter().show(MessageKind::Error,
                             QStringLiteral("Você não pode alterar o código PIS/PASEP.\rSe o código está errado "
                                            "exclua esse empregado e inclua-o novamente."),
                             {MessageButton::Ok});
            // The row gets back the PIS it was opened with.
            gravaCampo(QStringLiteral("CoPisPasepEmpregado"), PisAbertura);
        }
        // A stored link never reaches the look-up of other links with the same PIS.
        return;
    }
    // A new link's PIS is checked also when left empty: the link is named by it.
    ValidaPis();
    // The look-up runs once for each distinct PIS. PisConsultado keeps the last PIS asked about,
    // so leaving the field again without a change does not repeat the question. An all-zero PIS is
    // never looked up.
    if (!zeros(PisVinculo) && PisVinculo != PisConsultado) {
        const QString resultado = BuscaDadosPis();
        // With answer "2" the link goes on: PisConsultado is set at once and the focus moves to
        // the CPF on the personal tab.
        if (resultado == QLatin1String("2")) {
            PisConsultado = PisVinculo;
            pcEmpregados->setCurrentWidget(tDadosPessoais);
            deCPF->setFocus(Qt::OtherFocusReason);
        } else if (resultado == QLatin1String("1")) {
            // The user goes back to look for the employee's other link: this one is abandoned.
            PisConsultado = PisVinculo;
            // The pending row is cancelled before the dialog closes. The PIS is then handed to
            // DevolvePisLista only when that callback is set.
            vinculo().Cancel();
            if (DevolvePisLista)
                DevolvePisLista(PisVinculo);
            QDialog::done(QDialog::Rejected);
            // The count is taken again after the cancel, so SemVinculos follows the links actually
            // stored; a count of zero or less sets it.
            ContaVinculos();
            SemVinculos = QtdVinculos <= 0;
            // The dialog is already closed as Rejected; Abort ends the handler here.
            Abort();
        }
    }
    // Set on every path that gets this far, an all-zero PIS included, so the next exit compares
    // against this value.
    PisConsultado = PisVinculo;
}

// Answer "1" opens the type code and its search button and clears the shown description. Any other
// answer locks them in the menu colour and stores type "0", the same default the save writes for a
// blank type.
void TfmDadosEmpreg::passosDeficiencia()
{
    pcEmpregados->setCurrentWidget(tDadosPessoais);
    if (dgDeficiencia->valor() == QLatin1String("1")) {
        Trava(deDeficiente, false);
        sbDeficiente->setEnabled(true);
        edTxDeficiente->clear();
        // Going backward leaves the focus where the reverse tab order puts it.
        if (!Recuou())
            deDeficiente->setFocus(Qt::OtherFocusReason);
        return;
    }
    Trava(deDeficiente, true, CorTrava::Menu);
    sbDeficiente->setEnabled(false);
    gravaCampo(QStringLiteral("CoDeficienteFisico"), QStringLiteral("0"));
    // With neither "1" nor "2" chosen, the indicator is stored blank; the save then writes "2" for
    // it.
    if (dgDeficiencia->valor() != QLatin1String("2"))
        gravaCampo(QStringLiteral("InDeficienteFisico"), QString());
    deDeficiente->clear();
    edTxDeficiente->clear();
    // Shift+Tab out of the question goes back, not on.
    if (!Recuou())
        cbSexo->setFocus(Qt::OtherFocusReason);
}

// A failing code is reported only while the type edit is open, and the focus goes to the
// disability question. The type's description is fetched from tbdefi only when the code is valid.
void TfmDadosEmpreg::ValidaTipoDeficiencia()
{
    const QString codigo =
        CriticaTipoDeficiencia(campo(QStringLiteral("CoDeficienteFisico")), campo(QStringLiteral("InDeficienteFisico")), false);
    if (codigo != CodigoValido && deDeficiente->isEnabled())
        falha(codigo, dgDeficiencia);
    if (codigo == CodigoValido)
        descricao(QStringLiteral("tbdefi"), campo(QStringLiteral("CoDeficienteFisico")),
                  QStringLiteral("NoTipoDeficiencia"), edTxDeficiente);
}

// Education is checked first by its own rule, then against the birth year: characters 4 to 7 of
// the stored birth date, the year of a DDMMYYYY date.
void TfmDadosEmpreg::passosInstrucao()
{
    ValidaInstrucao();
    const QString codigo = CriticaInstrucaoIdade(campo(QStringLiteral("CoInstrucao")),
                                                 campo(QStringLiteral("DaNascimentoEmpregado")).mid(4, 4), false);
    if (codigo != CodigoValido) {
        pcEmpregados->setCurrentWidget(tDadosPessoais);
        // The age check is a question. Only Yes goes on. Any other answer keeps the focus on
        // education, forbids tab changes and aborts.
        if (pergunta(codigo) != QLatin1String("mrYes")) {
            TrocaAbaPermitida = false;
            deInstrucao->setFocus(Qt::OtherFocusReason);
            Abort();
        }
    }
    deCarteiraTrab->setFocus(Qt::OtherFocusReason);
    // The explicit focus move comes first; AbortSegue then ends the exit handler.
    AbortSegue();
}

void TfmDadosEmpreg::ValidaSerieCarteira()
{
    const QString serie = campo(QStringLiteral("SeCartTrabEmpregado"));
    const QString numero = campo(QStringLiteral("NuCartTrabEmpregado"));
    // The series is checked alone first, then the number together with the series.
    erro(CriticaSerieCarteira(serie), deCarteiraTrabSerie);
    const QString codigo = CriticaNumeroCarteira(numero, serie);
    // Of the number's codes, only "3723" points at the number edit; every other code points at the
    // series.
    erro(codigo, codigo == QLatin1String("3723") ? static_cast<QWidget *>(deCarteiraTrab) : deCarteiraTrabSerie);
    // The format against the nationality is checked only when both number and series are filled.
    if (!numero.isEmpty() && !serie.isEmpty())
        erro(CriticaFormatoSerieCarteira(serie, campo(QStringLiteral("CoNacionalidade")), numero), deCarteiraTrabSerie);
}

// The salary's display text is turned into nine stored digits and checked with the link type and
// the first leave's dates. Any failure is reported under the single code "0232" on the salary
// edit.
void TfmDadosEmpreg::ValidaSalarioVinculo()
{
    const QString codigo =
        CriticaSalarioValor(campo(QStringLiteral("CoVinculo")), ValorGravacao9(edSalario->text().trimmed()),
                            campo(QStringLiteral("DaInicioprimeiroAfas")), campo(QStringLiteral("DaFinalPrimeiroAfas")));
    if (codigo != CodigoValido)
        falha(QStringLiteral("0232"), edSalario, false);
}

// ---- link type, work permit, work place ----

void TfmDadosEmpreg::ValidaAlvara()
{
    // The four values are kept in members so that saidaAlvara can run the same rule later on this
    // birth date and link type.
    AlvaraAtual = campo(QStringLiteral("InAlvaraEmpregado"));
    NascimentoAtual = campo(QStringLiteral("DaNascimentoEmpregado"));
    TipoVinculoAtual = campo(QStringLiteral("CoVinculo"));
    AdmissaoAtual = campo(QStringLiteral("DaAdmissaoEmpregado"));
    const QString codigo = CriticaIdadeAdmissao(AlvaraAtual, NascimentoAtual, TipoVinculoAtual, AdmissaoAtual);
    // Records that there is no permit ("2") and keeps the user on the current tab.
    const auto semAlvara = [this] {
        gravaCampo(QStringLiteral("InAlvaraEmpregado"), QStringLiteral("2"));
        TrocaAbaPermitida = false;
    };
    // With "3133" the permit question is asked. After a No, "3533" is shown and the question is
    // asked once more. A second No offers deletion through "3532".
    if (codigo == QLatin1String("3133")) {
        pcEmpregados->setCurrentWidget(tVinculo);
        const QString questao = QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?");
        const bool primeira =
            sim(presenter().show(MessageKind::Confirmation, questao, {MessageButton::Yes, MessageButton::No}));
        if (!primeira) {
            MostraMensagem(QStringLiteral("3533"));
            if (!sim(presenter().show(MessageKind::Confirmation, questao, {MessageButton::Yes, MessageButton::No}))) {
                // Only a plain Yes deletes the link; any other answer keeps it without a permit.
                if (MostraMensagem(QStringLiteral("3532")) == QLatin1String("mrYes"))
                    ExcluiVinculoSemAlvara();
                else
                    semAlvara();
                Abort();
            }
        }
        // Reached after a Yes to either question. For any link type but "55", the permit is stored
        // as "1" and its group is opened.
        if (TipoVinculoAtual != QLatin1String("55")) {
            dgAlvara->setEnabled(true);
            gravaCampo(QStringLiteral("InAlvaraEmpregado"), QStringLiteral("1"));
            return;
        }
        pcEmpregados->setCurrentWidget(tVinculo);
        MostraMensagem(QStringLiteral("3531"));
        // For type "55" only a No to "3532" ends here: no permit is stored, and the focus goes
        // back to the name only when the first question had a Yes. Any other answer returns with
        // the indicator unchanged.
        if (MostraMensagem(QStringLiteral("3532")) == QLatin1String("mrNo")) {
            semAlvara();
            if (primeira) {
                pcEmpregados->setCurrentWidget(tDadosPessoais);
                deNomeEmpregado->setFocus(Qt::OtherFocusReason);
            }
            Abort();
        }
        return;
    }
    // "3531" from the rule itself: the message is shown, then the permit group gets the focus and
    // tab changes are blocked.
    if (codigo == QLatin1String("3531")) {
        MostraMensagem(codigo);
        pcEmpregados->setCurrentWidget(tVinculo);
        TrocaAbaPermitida = false;
        entraGrupo(dgAlvara);
        Abort();
    }
}

// Only the answer "2" (no permit) is checked again. The rule runs on the values ValidaAlvara kept
// and on the admission as stored now.
void TfmDadosEmpreg::saidaAlvara()
{
    if (dgAlvara->valor() != QLatin1String("2"))
        return;
    const QString codigo =
        CriticaIdadeAdmissao(AlvaraAtual, NascimentoAtual, TipoVinculoAtual, bruto("DaAdmissaoEmpregado"));
    if (codigo != QLatin1String("3133"))
        return;
    pcEmpregados->setCurrentWidget(tVinculo);
    MostraMensagem(QStringLiteral("3533"));
    // A Yes deletes the link and closes the dialog; Abort inside ExcluiVinculoSemAlvara skips the
    // lines below. Any other answer stores "2" and returns to the name.
    if (MostraMensagem(QStringLiteral("3532")) == QLatin1String("mrYes"))
        ExcluiVinculoSemAlvara();
    gravaCampo(QStringLiteral("InAlvaraEmpregado"), QStringLiteral("2"));
    pcEmpregados->setCurrentWidget(tDadosPessoais);
    TrocaAbaPermitida = false;
    deNomeEmpregado->setFocus(Qt::OtherFocusReason);
    Abort();
}

// Deletes the link and updates the establishment's counts through ExcluiVinculoEContagem, without
// the confirmation ExcluiVinculo asks. It closes as Rejected, and Abort unwinds whichever check
// called it.
void TfmDadosEmpreg::ExcluiVinculoSemAlvara()
{
    const ContagemVinculos contagem = ExcluiVinculoEContagem(vinculo(), empresa(), chaveEstab());
    QtdVinculos = contagem.vinculos;
    QtdEstrangeiros = contagem.estrangeiros;
    if (QtdVinculos == 0)
        SemVinculos = true;
    QDialog::done(QDialog::Rejected);
    Abort();
}

void TfmDadosEmpreg::ValidaVinculoHoras()
{
    // Link type, education and weekly hours are judged on their stored, untrimmed values.
    erro(CriticaHorasVinculo(bruto("CoVinculo"), bruto("CoInstrucao"), bruto("HoSemanaisEmpregado")), deHoras);
}

void TfmDadosEmpreg::ValidaMunicipioTrabalho(bool gravando)
{
    const QString municipio = campo(QStringLiteral("CoMunicipioTrabalho"));
    const QString codigo = CriticaMunicipioTrabalho(bruto("CoMunicipioTrabalho"));
    // The name and state of an earlier code go with it, whatever is typed in its place.
    const auto limpaDescricao = [this] {
        deNomeMunicipioTrabalho->clear();
        deSiglaUFTrabalho->clear();
        gravaCampo(QStringLiteral("NoMunicipioTrabalho"), QString());
        gravaCampo(QStringLiteral("SgUfTrabalho"), QString());
    };
    // Code "0040" is a partial code.
    if (codigo == QLatin1String("0040")) {
        // A partial code passes while typing; the save refuses to store it.
        limpaDescricao();
        if (gravando && !municipio.isEmpty())
            falha(codigo, deMunicipioTrabalho);
        return;
    }
    // Any other failing code is reported. Otherwise the name and the state are looked up again,
    // the name in tb8munic and the state in tbuf, keyed by the first two characters of the code: a
    // code "1234567" looks up "12".
    erro(codigo, deMunicipioTrabalho);
    limpaDescricao();
    descricao(QStringLiteral("tb8munic"), municipio, QStringLiteral("NoMunicipio"), deNomeMunicipioTrabalho,
              QStringLiteral("NoMunicipioTrabalho"), 0);
    descricao(QStringLiteral("tbuf"), municipio.left(2), QStringLiteral("SgUf"), deSiglaUFTrabalho);
    // The state is upper-cased both on screen and in SgUfTrabalho, whatever case the table holds.
    const QString uf = deSiglaUFTrabalho->text().trimmed().toUpper();
    deSiglaUFTrabalho->setText(uf);
    gravaCampo(QStringLiteral("SgUfTrabalho"), uf);
}

// ---- dismissal and notice pay ----

QList<QLineEdit *> TfmDadosEmpreg::controlesVerbas() const
{
    // The five amounts come first, then the three month counts. saidaDataDesligamento reads
    // positions 0 to 4 as the amounts, so a change of order changes what each rule argument
    // receives.
    return {deValorGlobalFerias,   deValorGlobalMultas,   deValorGlobalBcoHoras, deValorGlobalDissidio,
            deValorGlobalGratificacoes, deCompetenciaHoras, deCompetenciaDissidio, deCompetenciaGratificacoes};
}

void TfmDadosEmpreg::DesabilitaVerbasRescisao()
{
    // The flag gates ZeraVerbasRescisao and ZeraAvisoPrevio: both do nothing while the items are
    // enabled.
    VerbasHabilitadas = false;
    for (QLineEdit *e : controlesVerbas())
        e->setEnabled(false);
}

void TfmDadosEmpreg::ZeraVerbasRescisao()
{
    if (VerbasHabilitadas)
        return;
    // In the row only the holiday amount is stored as zeros; the five amount edits show zero, and
    // the three month counts are stored blank.
    gravaCampo(QStringLiteral("VaGlobalFerias"), QStringLiteral("00000000"));
    for (MoneyEdit *e : {deValorGlobalFerias, deValorGlobalMultas, deValorGlobalBcoHoras, deValorGlobalDissidio,
                         deValorGlobalGratificacoes})
        e->setText(QStringLiteral("0,00"));
    gravaCampo(QStringLiteral("QtCompBcoHoras"), QString());
    gravaCampo(QStringLiteral("QtCompDissidio"), QString());
    gravaCampo(QStringLiteral("QtCompGratificacoes"), QString());
}

void TfmDadosEmpreg::ZeraAvisoPrevio()
{
    if (VerbasHabilitadas)
        return;
    // Nine zero digits go into the stored notice pay; the edit shows zero and is locked.
    gravaCampo(QStringLiteral("VaAvisoPrevioEmpregado"), QStringLiteral("000000000"));
    edAvisoPrevio->setText(FormataValor(QStringLiteral("0,00")));
    Trava(edAvisoPrevio, true);
}

// The two lists are tested one after the other, and each else sets the flag. A cause on the first
// list only, such as "22", gets its items cleared; the second test then sets the flag again, and
// the last loop opens the edits once more, now showing zero.
void TfmDadosEmpreg::ClassificaDesligamento(const QString &causaTexto)
{
    const QString causa = causaTexto.trimmed();
    if (QStringList{QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("40"),
                    QStringLiteral("50")}
            .contains(causa)) {
        DesabilitaVerbasRescisao();
        ZeraVerbasRescisao();
    } else {
        VerbasHabilitadas = true;
    }
    // The blank cause is on this list: a cleared cause also clears the dismissal date, locks it,
    // zeroes the notice pay and moves the focus to the work place.
    if (QStringList{QStringLiteral("71"), QStringLiteral("78"), QStringLiteral("80"), QString()}.contains(causa)) {
        DesabilitaVerbasRescisao();
        ZeraVerbasRescisao();
        gravaCampo(QStringLiteral("DaDesligamentoEmpregado"), QString());
        ZeraAvisoPrevio();
        Trava(deDataDeslig, true);
        deMunicipioTrabalho->setFocus(Qt::OtherFocusReason);
    } else {
        VerbasHabilitadas = true;
    }
    if (VerbasHabilitadas)
        for (QLineEdit *e : controlesVerbas())
            e->setEnabled(true);
}

void TfmDadosEmpreg::MostraAnoDesligamento()
{
    const QString encerramento = estab("DaEncerramentoAtividade");
    // The closure date is read as DDMMYYYY, and characters 4 to 7 give its year.
    const QString ano = encerramento.mid(4, 4);
    const int base = Configuracao().AnoBase;
    // A closure date of zeros names the year 0000, which is neither year: nothing is shown.
    QString mostrado;
    // With base year B, an empty closure date or a closure in B shows B, and a closure in B+1
    // shows B+1. Any other year leaves the field empty.
    if (encerramento.isEmpty() || ano == QString::number(base))
        mostrado = QString::number(base);
    else if (ano == QString::number(base + 1))
        mostrado = QString::number(base + 1);
    deAnoDeslig->setText(mostrado);
}

void TfmDadosEmpreg::saidaCausaDesligamento()
{
    const QString texto = deCodDeslig->text();
    const auto anoEmBranco = [this] {
        deAnoDeslig->setText(QStringLiteral(" "));
        Trava(deAnoDeslig, true);
    };
    // Causes "78" and "80" blank the year and the stored date before anything else runs.
    if (texto == QLatin1String("78") || texto == QLatin1String("80")) {
        anoEmBranco();
        gravaCampo(QStringLiteral("DaDesligamentoEmpregado"), QString());
    }
    // With a blank stored cause, the whole dismissal group is emptied and locked and the focus
    // skips to the work place. No rule runs.
    if (campo(QStringLiteral("CoCausaDesligamento")).isEmpty()) {
        edTxDesligamento->setText(QStringLiteral(" "));
        deAnoDeslig->clear();
        Trava(deAnoDeslig, true);
        gravaCampo(QStringLiteral("DaDesligamentoEmpregado"), QString());
        Trava(deDataDeslig, true);
        ZeraAvisoPrevio();
        edAvisoPrevio->setText(QStringLiteral("0,00"));
        Trava(edAvisoPrevio, true);
        deMunicipioTrabalho->setFocus(Qt::OtherFocusReason);
        return;
    }
    ValidaCausaDesligamento();
    const QString causa = texto.trimmed();
    pcEmpregados->setCurrentWidget(tVinculo);
    // For causes other than these four, the date and the year are opened and the date takes the
    // focus. These four blank the year, lock the date and skip to the work place.
    if (!QStringList{QStringLiteral("00"), QStringLiteral("71"), QStringLiteral("78"), QStringLiteral("80")}.contains(causa)) {
        Trava(deDataDeslig, false);
        deDataDeslig->setFocus(Qt::OtherFocusReason);
        Trava(deAnoDeslig, false);
    } else {
        anoEmBranco();
        Trava(deDataDeslig, true);
        deMunicipioTrabalho->setFocus(Qt::OtherFocusReason);
    }
    // Only "11" and "21" open the notice-pay edit. Every other cause locks it and zeroes it.
    // ZeraAvisoPrevio writes only while VerbasHabilitadas is false, so the edit's text is also set
    // here.
    if (causa == QLatin1String("11") || causa == QLatin1String("21")) {
        AvisoPrevioIndenizado = true;
        Trava(edAvisoPrevio, false);
    } else {
        AvisoPrevioIndenizado = false;
        Trava(edAvisoPrevio, true);
        ZeraAvisoPrevio();
        edAvisoPrevio->setText(QStringLiteral("0,00"));
    }
    // Runs last, so its locks and flag decide the final state of the items.
    ClassificaDesligamento(causa);
}

// The answer is kept in AvisoPrevioIndenizado, which saidaAvisoPrevio reads to insist on an
// amount. With segue false the focus is not moved, so a backward exit goes on backward. The answer
// is returned.
bool TfmDadosEmpreg::perguntaAvisoIndenizado(bool segue)
{
    const bool indenizado =
        sim(presenter().show(MessageKind::Confirmation, kPerguntaAviso, {MessageButton::Yes, MessageButton::No}));
    AvisoPrevioIndenizado = indenizado;
    pcEmpregados->setCurrentWidget(tVinculo);
    if (indenizado) {
        Trava(edAvisoPrevio, false);
        if (segue) {
            edAvisoPrevio->setFocus(Qt::OtherFocusReason);
            edAvisoPrevio->selectAll();
        }
    } else {
        ZeraAvisoPrevio();
        edAvisoPrevio->setText(QStringLiteral("0,00"));
        Trava(edAvisoPrevio, true);
        if (segue)
            deMunicipioTrabalho->setFocus(Qt::OtherFocusReason);
    }
    return indenizado;
}

void TfmDadosEmpreg::passaAnoDesligamento()
{
    // With m_anoPorTras set, the focus goes back to the date. Otherwise it goes forward, to the
    // notice pay when that edit is editable, or else to the work place.
    if (m_anoPorTras)
        deDataDeslig->setFocus(Qt::BacktabFocusReason);
    else if (!edAvisoPrevio->isReadOnly())
        edAvisoPrevio->setFocus(Qt::TabFocusReason);
    else
        deMunicipioTrabalho->setFocus(Qt::TabFocusReason);
}

void TfmDadosEmpreg::saidaDataDesligamento()
{
    // The date rule runs only when PodeValidar allows, on a forward exit, and not when the focus
    // went to the cause edit.
    if (PodeValidar() && AvancouVinculo(deDataDeslig->objectName()) && QApplication::focusWidget() != deCodDeslig)
        ValidaDataDesligamento();
    // What follows runs on every exit of the date.
    QStringList valores;
    // Stored forms of all eight edits from controlesVerbas, in that order. The month counts are
    // converted too, so the all-zero test below covers them.
    for (QLineEdit *e : controlesVerbas())
        valores << ValorGravacao9(e->text());
    const QString causa = deCodDeslig->text().trimmed();
    const bool semCausaDeData =
        !QStringList{QStringLiteral("71"), QStringLiteral("78"), QStringLiteral("80")}.contains(causa);
    // With a stored date, the items and their tab are opened.
    if (!campo(QStringLiteral("DaDesligamentoEmpregado")).isEmpty()) {
        for (QLineEdit *e : controlesVerbas())
            Trava(e, false);
        pcEmpregados->setTabEnabled(pcEmpregados->indexOf(tVerbas), true);
        // The rule on the items runs only when the shown year is the base year and the cause is
        // not "71", "78" or "80". The amounts go in the order 0, 1, 2, then 4 before 3. A failing
        // code is only shown as a message.
        if (deAnoDeslig->text().trimmed() == anoBase() && semCausaDeData) {
            const QString codigo =
                CriticaVerbasDesligamento(valores.at(0), valores.at(1), valores.at(2), valores.at(4), valores.at(3));
            if (codigo != CodigoValido)
                MostraMensagem(codigo);
        }
    } else if (std::all_of(valores.begin(), valores.end(), [](const QString &v) { return v.trimmed().isEmpty() || zeros(v); })) {
        for (QLineEdit *e : controlesVerbas())
            Trava(e, true, CorTrava::Menu);
        pcEmpregados->setTabEnabled(pcEmpregados->indexOf(tVerbas), false);
    }
    // Asked on every exit; going back, the focus goes on backward, so that the cause before the date can
    // be reached.
    if (causa == QLatin1String("11") || causa == QLatin1String("21"))
        perguntaAvisoIndenizado(!Recuou());
}

void TfmDadosEmpreg::saidaAvisoPrevio()
{
    const QString texto = edAvisoPrevio->text().trimmed();
    // A non-zero amount is checked and put back in display form before the focus moves to the work
    // place.
    if (!texto.isEmpty() && texto != QLatin1String("0,00")) {
        pcEmpregados->setCurrentWidget(tVinculo);
        ValidaAvisoPrevio();
        edAvisoPrevio->setText(FormataValor(edAvisoPrevio->text()));
        deMunicipioTrabalho->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A blank or zero amount becomes "0,00". If the pay was declared indemnified, the user is told
    // to enter it and asked again, and the focus follows that answer.
    edAvisoPrevio->setText(QStringLiteral("0,00"));
    if (AvisoPrevioIndenizado) {
        presenter().show(MessageKind::Error, QStringLiteral("Informe o Aviso Prévio Indenizado."), {MessageButton::Ok});
        perguntaAvisoIndenizado();
        return;
    }
    ValidaAvisoPrevio();
    deMunicipioTrabalho->setFocus(Qt::OtherFocusReason);
}

// ---- termination items ----

void TfmDadosEmpreg::validaItemVerba(QString (*regra)(const QString &, const QString &), MoneyEdit *valor,
                                     MaskEdit *meses, const QString &codigoItem)
{
    // Only two codes are acted on: the item's own code fails on the amount edit, and "3680" fails
    // on the month count.
    const QString codigo = regra(valor->text(), meses->text());
    if (codigo == codigoItem)
        falha(codigo, valor);
    if (codigo == QLatin1String("3680"))
        falha(codigo, meses);
}

void TfmDadosEmpreg::ValidaBancoHoras()
{
    // Holiday-hour bank, collective agreement and bonuses share validaItemVerba, and each passes
    // its own rule, edits and code.
    validaItemVerba(CriticaBancoHoras, deValorGlobalBcoHoras, deCompetenciaHoras, QStringLiteral("3681"));
}

void TfmDadosEmpreg::ValidaDissidio()
{
    validaItemVerba(CriticaDissidio, deValorGlobalDissidio, deCompetenciaDissidio, QStringLiteral("3682"));
}

void TfmDadosEmpreg::ValidaGratificacoes()
{
    validaItemVerba(CriticaGratificacoes, deValorGlobalGratificacoes, deCompetenciaGratificacoes, QStringLiteral("3683"));
}

void TfmDadosEmpreg::saidaCompetencia(MaskEdit *meses, void (TfmDadosEmpreg::*item)())
{
    (this->*item)();
    erro(CriticaNumerico(CompletaZeros(meses->text().trimmed(), 2), QStringLiteral("2")), meses);
}

// ---- leaves ----

namespace {
// The field names of one leave's cause, start and end. Entry n-1 of kAfastamentos serves leave n
// in the methods below.
struct Afastamento {
    const char *causa, *inicio, *fim;
};
const Afastamento kAfastamentos[3] = {{"CoMotivoPrimAfas", "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas"},
                                      {"CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas"},
                                      {"CoMotivoTercAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"}};
} // namespace

void TfmDadosEmpreg::motivoAfastamento(int n, bool aviso)
{
    MaskEdit *const causas[3] = {dePrimCod, deSegCod, deTerCod};
    QLineEdit *const textos[3] = {edTxPrimAfast, edTxSegAfas, EdTxTerAfas};
    // The first cause is judged as stored, blanks included; the others trimmed.
    QString causa = n == 1 ? bruto(kAfastamentos[0].causa) : campo(QLatin1String(kAfastamentos[n - 1].causa));
    // A blank cause is judged as "00".
    if (causa.isEmpty())
        causa = QStringLiteral("00");
    erro(CriticaMotivoAfastamento(causa), causas[n - 1]);
    // The description is looked up in tb8afast with the cause trimmed, even for the first leave.
    descricao(QStringLiteral("tb8afast"), causa.trimmed(), QStringLiteral("NoAfastamento"), textos[n - 1]);
    // The base-year notice is shown only for the first leave, and only when asked for.
    if (n == 1 && aviso)
        presenter().show(MessageKind::Information,
                         QStringLiteral("As informações referem-se ao ano-base ") + anoBase() + QStringLiteral(".\r") +
                             QStringLiteral("Se o início do afastamento ocorreu em anos anteriores,\r") +
                             QStringLiteral("a data de início a ser declarada será 01/01."),
                         {MessageButton::Ok});
}

QString TfmDadosEmpreg::inicioDoAfastamento(int n) const
{
    const QString aparada = bruto(kAfastamentos[n - 1].inicio).trimmed();
    // The first leave's start is "0000" when blank and otherwise kept trimmed at its own length.
    // The second and third are zero-padded to four characters by CompletaZeros.
    return n == 1 ? (aparada.isEmpty() ? QStringLiteral("0000") : aparada) : CompletaZeros(aparada, 4);
}

QString TfmDadosEmpreg::fimDoAfastamento(int n) const
{
    const QString fim = campo(QLatin1String(kAfastamentos[n - 1].fim));
    // A blank end is judged as "0000".
    return fim.isEmpty() ? QStringLiteral("0000") : fim;
}

void TfmDadosEmpreg::inicioAfastamento(int n)
{
    MaskEdit *const causas[3] = {dePrimCod, deSegCod, deTerCod};
    MaskEdit *const inicios[3] = {dePrimInicio, deSegInicio, deTerInicio};
    // The untrimmed stored start, padded here, is the value the period rule compares with the
    // admission.
    const QString bruta = bruto(kAfastamentos[n - 1].inicio);
    const QString inicio = inicioDoAfastamento(n);
    // Four rules in turn: the start is a possible date of the base year; then it is checked
    // against the cause; then against the admission; then against the dismissal. The last two use
    // AnoEfetivo as the year.
    erro(CriticaDataAfastamentoValida(inicio, anoBase()), inicios[n - 1]);
    const QString codigo = CriticaDataAfastamento(inicio, causas[n - 1]->text(), true);
    // Code "3638" points at the start edit, and any other code of this rule at the cause.
    erro(codigo, codigo == QLatin1String("3638") ? inicios[n - 1] : causas[n - 1]);
    const QString ano = QString::number(AnoEfetivo);
    erro(CriticaAfastamentoPeriodo(CompletaZeros(bruta, 4), bruto("DaAdmissaoEmpregado"), ano), inicios[n - 1]);
    erro(CriticaAfastamentoInicio(inicio, bruto("DaDesligamentoEmpregado"), ano), inicios[n - 1]);
}

void TfmDadosEmpreg::fimAfastamento(int n)
{
    MaskEdit *const causas[3] = {dePrimCod, deSegCod, deTerCod};
    MaskEdit *const fins[3] = {dePrimFinal, deSegFinal, deTerFinal};
    // Here the start is trimmed but not padded, and "0000" when blank, unlike inicioDoAfastamento.
    QString inicio = campo(QLatin1String(kAfastamentos[n - 1].inicio));
    if (inicio.isEmpty())
        inicio = QStringLiteral("0000");
    const QString fim = fimDoAfastamento(n);
    erro(CriticaDataAfastamentoValida(fim, anoBase()), fins[n - 1]);
    // The end is checked against that start before it is checked against the cause.
    erro(CriticaAfastamentoFim(inicio, fim), fins[n - 1]);
    const QString codigo = CriticaDataAfastamento(fim, causas[n - 1]->text(), false);
    // Code "3643" points at the end edit, and any other code of this rule at the cause.
    erro(codigo, codigo == QLatin1String("3643") ? fins[n - 1] : causas[n - 1]);
    const QString ano = QString::number(AnoEfetivo);
    erro(CriticaAfastamentoPeriodo(inicio, bruto("DaAdmissaoEmpregado"), ano), fins[n - 1]);
    erro(CriticaAfastamentoInicio(fim, bruto("DaDesligamentoEmpregado"), ano), fins[n - 1]);
}

// Each wrapper fixes the leave number. Only the first cause takes the notice flag; the others
// always pass false.
void TfmDadosEmpreg::ValidaMotivoPrimeiroAfastamento(bool aviso) { motivoAfastamento(1, aviso); }
void TfmDadosEmpreg::ValidaMotivoSegundoAfastamento() { motivoAfastamento(2, false); }
void TfmDadosEmpreg::ValidaMotivoTerceiroAfastamento() { motivoAfastamento(3, false); }
void TfmDadosEmpreg::ValidaInicioPrimeiroAfastamento() { inicioAfastamento(1); }
void TfmDadosEmpreg::ValidaInicioSegundoAfastamento() { inicioAfastamento(2); }
void TfmDadosEmpreg::ValidaInicioTerceiroAfastamento() { inicioAfastamento(3); }
void TfmDadosEmpreg::ValidaFimPrimeiroAfastamento() { fimAfastamento(1); }
void TfmDadosEmpreg::ValidaFimSegundoAfastamento() { fimAfastamento(2); }
void TfmDadosEmpreg::ValidaFimTerceiroAfastamento() { fimAfastamento(3); }

// For all three leaves, only what cannot be: the second and third causes against their table, and
// each start and end as a possible date of the base year. The first cause is left to
// ValidaMotivoPrimeiroAfastamento, which the save runs just before.
void TfmDadosEmpreg::ValidaAfastamentosPossiveis()
{
    MaskEdit *const inicios[3] = {dePrimInicio, deSegInicio, deTerInicio};
    MaskEdit *const fins[3] = {dePrimFinal, deSegFinal, deTerFinal};
    for (int n = 1; n <= 3; ++n) {
        if (n > 1) // the first one is the save's own step
            motivoAfastamento(n, false);
        erro(CriticaDataAfastamentoValida(inicioDoAfastamento(n), anoBase()), inicios[n - 1]);
        erro(CriticaDataAfastamentoValida(fimDoAfastamento(n), anoBase()), fins[n - 1]);
    }
}

void TfmDadosEmpreg::ValidaAfastamentos()
{
    // The three causes are judged together. Any finding is put on the first cause's edit.
    erro(CriticaMotivosAfastamento(campo(QStringLiteral("CoMotivoPrimAfas")), campo(QStringLiteral("CoMotivoSeguAfas")),
                                   campo(QStringLiteral("CoMotivoTercAfas"))),
         dePrimCod);
}

void TfmDadosEmpreg::ValidaDiasAfastamento()
{
    // The days are padded to three: "5" is judged as "005".
    const QString dias = CompletaZeros(campo(QStringLiteral("QtDiasAfas")), 3);
    const QString primeira = campo(QStringLiteral("CoMotivoPrimAfas"));
    erro(CriticaDiasAfastamento(primeira, campo(QStringLiteral("CoMotivoSeguAfas")),
                                campo(QStringLiteral("CoMotivoTercAfas")), dias),
         deAfastQtDias);
    const QString codigo = CriticaDiasAfastamentoMotivo(dias, primeira);
    // Code "3753" points at the first cause, and any other code at the days.
    erro(codigo, codigo == QLatin1String("3753") ? static_cast<QWidget *>(dePrimCod) : deAfastQtDias);
}

// ---- unions ----

void TfmDadosEmpreg::validaCnpjEntidade(MaskEdit *edit, const QString &nomeCampo, const QString &tipo, bool segunda)
{
    const QString cnpj = campo(nomeCampo);
    // A blank CNPJ is not checked at all.
    if (cnpj.isEmpty())
        return;
    // The entity's stored CNPJ is checked against the establishment's own CNPJ/CEI.
    erro(CriticaCnpjEntidadeVedado(bruto(nomeCampo.toLatin1().constData()), estab("CoCgcCeiEstabelecimento"), 1), edit);
    const QString codigo = CriticaCnpjEntidade(cnpj, tipo, 1, false);
    // Codes "0050" and "0051" from the entity rule pass here; any other code that is not valid
    // fails on the edit.
    if (codigo != CodigoValido && codigo != QLatin1String("0050") && codigo != QLatin1String("0051"))
        falha(codigo, edit);
    // The second association is also checked against the first association's CNPJ.
    if (segunda)
        erro(CriticaSegundaAssociativa(campo(QStringLiteral("CoCNPJPrimAssociativa")), cnpj), edit);
    // An accepted CNPJ shows its separators as literals; the row keeps its 14 digits.
    edit->setMascara(QStringLiteral("99\\.999\\.999\\/9999\\-99;0;"));
}

void TfmDadosEmpreg::ValidaCnpjSindical()
{
    validaCnpjEntidade(deCNPJSindical, QStringLiteral("CoCNPJSindical"), QStringLiteral("sindical"), false);
}
void TfmDadosEmpreg::ValidaCnpjPrimeiraAssociativa()
{
    validaCnpjEntidade(deCNPJPrimeiroAssociativa, QStringLiteral("CoCNPJPrimAssociativa"), QStringLiteral("associativa"),
                       false);
}
void TfmDadosEmpreg::ValidaCnpjSegundaAssociativa()
{
    validaCnpjEntidade(deCNPJSegundoAssociativa, QStringLiteral("CoCNPJSegAssociativa"), QStringLiteral("associativa"),
                       true);
}
void TfmDadosEmpreg::ValidaCnpjAssistencial()
{
    validaCnpjEntidade(deCNPJAssistencial, QStringLiteral("CoCNPJAssistencial"), QStringLiteral("assistencial"), false);
}
void TfmDadosEmpreg::ValidaCnpjConfederativa()
{
    validaCnpjEntidade(deCNPJConfederativa, QStringLiteral("CoCNPJConfederativa"), QStringLiteral("confederativa"),
                       false);
}

void TfmDadosEmpreg::confereEntidade(MaskEdit *edit, const QString &nomeCampo, bool sindical)
{
    const QString cnpj = campo(nomeCampo);
    // The union tax may go to the body that owns the declaration, which is no workers' entity.
    if (sindical && cnpj == CnpjQyv)
        return;
    // A CNPJ that CriticaCnpjEntidadeVinculo accepts passes silently. Otherwise the user must
    // confirm it.
    if (CriticaCnpjEntidadeVinculo(cnpj) == CodigoValido)
        return;
    if (!sim(presenter().show(MessageKind::Confirmation,
                              QStringLiteral("Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade "
                                             "sindical laboral. Confirma?"),
                              {MessageButton::Yes, MessageButton::No}))) {
        // A No returns to the unions tab on this edit, with tab changes blocked.
        pcEmpregados->setCurrentWidget(tSindicais);
        TrocaAbaPermitida = false;
        edit->setFocus(Qt::OtherFocusReason);
        Abort();
    }
}

void TfmDadosEmpreg::ConfereEntidadeSindical() { confereEntidade(deCNPJSindical, QStringLiteral("CoCNPJSindical"), true); }
void TfmDadosEmpreg::ConfereEntidadeAssociativa(bool segunda)
{
    if (segunda)
        confereEntidade(deCNPJSegundoAssociativa, QStringLiteral("CoCNPJSegAssociativa"), false);
    else
        confereEntidade(deCNPJPrimeiroAssociativa, QStringLiteral("CoCNPJPrimAssociativa"), false);
}
void TfmDadosEmpreg::ConfereEntidadeAssistencial()
{
    confereEntidade(deCNPJAssistencial, QStringLiteral("CoCNPJAssistencial"), false);
}
void TfmDadosEmpreg::ConfereEntidadeConfederativa()
{
    confereEntidade(deCNPJConfederativa, QStringLiteral("CoCNPJConfederativa"), false);
}

// Locks or unlocks the CNPJ and amount edits of the chosen associations together, in one colour.
void TfmDadosEmpreg::travaAssociacao(bool primeira, bool segunda, bool travado, CorTrava cor)
{
    QList<QLineEdit *> controles;
    if (primeira)
        controles << deCNPJPrimeiroAssociativa << devalorPrimeiroAssociativa;
    if (segunda)
        controles << deCNPJSegundoAssociativa << deValorSegundoAssociativa;
    for (QLineEdit *e : controles)
        Trava(e, travado, cor);
}

void TfmDadosEmpreg::passosSindicalizado()
{
    const QString valor = dbrSindicalizado->valor();
    // With no answer, the indicator is stored blank and nothing is locked, cleared or focused.
    if (valor.isEmpty()) {
        gravaCampo(QStringLiteral("InSindicalizadoVinculo"), QString());
        return;
    }
    const bool membro = valor == QLatin1String("1");
    // For a non-member, both associations' CNPJs and amounts are emptied in the row, and the
    // amounts show zero.
    if (!membro) {
        for (const char *nome : {"CoCNPJPrimAssociativa", "VaGlobalPrimAssociativa", "CoCNPJSegAssociativa",
                                 "VaGlobalSegAssociativa"})
            gravaCampo(QLatin1String(nome), QString());
        devalorPrimeiroAssociativa->setText(QStringLiteral("0,00"));
        deValorSegundoAssociativa->setText(QStringLiteral("0,00"));
    }
    // Locked edits also drop out of the tab order, so Tab goes from the question straight to the
    // assistance CNPJ.
    travaAssociacao(true, true, !membro, CorTrava::FaceBotao);
    for (QLineEdit *e : {static_cast<QLineEdit *>(deCNPJPrimeiroAssociativa), static_cast<QLineEdit *>(devalorPrimeiroAssociativa),
                         static_cast<QLineEdit *>(deCNPJSegundoAssociativa), static_cast<QLineEdit *>(deValorSegundoAssociativa)})
        e->setFocusPolicy(membro ? Qt::StrongFocus : Qt::NoFocus);
    // On to the next field a member has; Shift+Tab goes back past the question.
    if (!Recuou())
        foca(membro ? static_cast<QWidget *>(deCNPJPrimeiroAssociativa) : deCNPJAssistencial);
}

void TfmDadosEmpreg::ValidaSindicalizado()
{
    const QString indicador = campo(QStringLiteral("InSindicalizadoVinculo"));
    const bool cnpj = !campo(QStringLiteral("CoCNPJPrimAssociativa")).isEmpty();
    // "1": the first association must have a CNPJ, else "3702".
    if (indicador == QLatin1String("1")) {
        travaAssociacao(true, false, false, CorTrava::Menu);
        if (!cnpj)
            falha(QStringLiteral("3702"), deCNPJPrimeiroAssociativa);
    } else if (indicador == QLatin1String("2")) {
        // "2": both associations are locked. A first CNPJ still stored is unlocked again so the
        // "3757" finding can take the focus there.
        travaAssociacao(true, true, true, CorTrava::Menu);
        if (cnpj) {
            Trava(deCNPJPrimeiroAssociativa, false);
            falha(QStringLiteral("3757"), deCNPJPrimeiroAssociativa);
        }
    } else if (indicador.isEmpty()) {
        // A blank answer fails with "3724" on the question. Any other value passes untouched.
        falha(QStringLiteral("3724"), dbrSindicalizado);
    }
}

void TfmDadosEmpreg::ConfereSegundaAssociativa()
{
    // Only a non-member's second association is checked, the same way as the first in
    // ValidaSindicalizado.
    if (campo(QStringLiteral("InSindicalizadoVinculo")) != QLatin1String("2"))
        return;
    travaAssociacao(false, true, true, CorTrava::Menu);
    if (!campo(QStringLiteral("CoCNPJSegAssociativa")).isEmpty()) {
        Trava(deCNPJSegundoAssociativa, false);
        falha(QStringLiteral("3757"), deCNPJSegundoAssociativa);
    }
}

// ---- monthly pay, hours, 13th salary ----

void TfmDadosEmpreg::saidaDezembro()
{
    const QString admissao = campo(QStringLiteral("DaAdmissaoEmpregado"));
    const QString causa = campo(QStringLiteral("CoCausaDesligamento"));
    const bool semAfastamento = campo(QStringLiteral("CoMotivoPrimAfas")).isEmpty() &&
                                campo(QStringLiteral("CoMotivoSeguAfas")).isEmpty() &&
                                campo(QStringLiteral("CoMotivoTercAfas")).isEmpty();
    bool semPagamento = true;
    for (int m = 1; m <= 12; ++m) {
        // Each month's text is put in display form and then in its nine-digit stored form, so
        // "0,00" and a blank both give "000000000".
        const QString gravado = ValorGravacao9(FormataValor(edMes[m - 1]->text()));
        // The admission month unpaid, for an employee neither dismissed nor on leave, admitted in the
        // year the pay belongs to.
        if (gravado == QLatin1String("000000000") && (causa.isEmpty() || zeros(causa)) && semAfastamento &&
            admissao.mid(2, 2).toInt() == m && admissao.mid(4, 4) == QString::number(AnoEfetivo)) {
            MostraMensagem(QStringLiteral("3679"));
            deHorasMes[11]->setFocus(Qt::OtherFocusReason);
            Abort();
        }
        // A month counts as unpaid when its stored form is not a number or is all zeros. "1060" is
        // shown only when all twelve are unpaid, and it does not stop the exit.
        semPagamento = semPagamento && (!EhNumerico(gravado) || zeros(gravado));
    }
    if (semPagamento)
        MostraMensagem(QStringLiteral("1060"));
}

void TfmDadosEmpreg::ValidaHorasMes(int mes, bool naSaida)
{
    MaskEdit *horasEdit = deHorasMes[mes - 1];
    MoneyEdit *valorEdit = edMes[mes - 1];
    // The hours field's name comes from the binder, so the same code serves every month.
    const QString nomeCampo = m_binder.campo(horasEdit);
    // Blank hours are stored as "000" before the rules read the stored value.
    if (horasEdit->text().trimmed().isEmpty())
        gravaCampo(nomeCampo, QStringLiteral("000"));
    const QString horas = bruto(nomeCampo.toLatin1().constData());
    erro(CriticaHorasNumericas(horas), horasEdit);
    // A pay that is no number (left towards the tab bar, so never checked) is refused in its own edit.
    const QString texto = valorEdit->text().trimmed().isEmpty() ? QStringLiteral("0,00") : valorEdit->text();
    const QString formatado = FormataValor(texto);
    // "Erro" is what FormataValor returns for text it cannot read.
    if (formatado == QLatin1String("Erro"))
        falha(QStringLiteral("0040"), valorEdit);
    const QString gravado = ValorGravacao9(formatado);
    // Runs before MesDesligamento, MesAnoAdmissao and AnoEncerramento are read below.
    PreparaDatasHoras();
    erro(CriticaHorasSemRemuneracao(horas, gravado), horasEdit);
    ParametrosHorasRemuneracao p;
    // The amount in cents as a number: "1.234,56" is stored as "000123456" and becomes 123456.
    p.valor = gravado.toLongLong();
    p.horas = horas.trimmed().toInt();
    p.mes = mes;
    p.mesDesligamento = MesDesligamento;
    p.admissao = MesAnoAdmissao;
    p.anoEncerramento = AnoEncerramento;
    erro(CriticaHorasRemuneracao(p), horasEdit);
    // The save passes false and stops here, so the question on the monthly limit only comes when
    // the field is left.
    if (!naSaida)
        return;
    const QString codigo = CriticaHorasMes(horas);
    if (codigo == QLatin1String("3698")) {
        pcEmpregados->setCurrentWidget(tRemuneracoes);
        if (MostraMensagem(QStringLiteral("3699")) != QLatin1String("mrNo")) {
            // Accepted: on to the next month, and a click that left the hours (Ok) still goes on.
            (mes < 12 ? static_cast<QWidget *>(edMes[mes]) : deMesAdiantamento)->setFocus(Qt::OtherFocusReason);
            AbortSegue();
        }
        // Refused: the limit passed is said like any other failure of the hours.
    }
    erro(codigo, horasEdit);
}

void TfmDadosEmpreg::saidaParcelaFinal()
{
    const QString texto = edParcelaFinal->text().trimmed();
    // Whether the items tab is open decides if the focus moves on to the first item.
    const bool verbas = pcEmpregados->isTabEnabled(pcEmpregados->indexOf(tVerbas));
    if (!texto.isEmpty() && texto != QLatin1String("0,00")) {
        ValidaValorParcelaFinal(true);
        if (verbas) {
            pcEmpregados->setCurrentWidget(tVerbas);
            deValorGlobalFerias->setFocus(Qt::OtherFocusReason);
        }
    } else {
        // A blank or zero final instalment shows the display form of nine zeros.
        edParcelaFinal->setText(FormataValor(QStringLiteral("000000000")));
    }
    bool ambosZero = true;
    // A 13th-salary amount whose stored form is not a number is reset to zero and does not block
    // the warning. "1061" is shown when neither amount has a non-zero value.
    for (MoneyEdit *e : {edAdiantamento, edParcelaFinal}) {
        const QString gravado = ValorGravacao9(e->text());
        if (!EhNumerico(gravado))
            e->setText(FormataValor(QStringLiteral("000000000")));
        else
            ambosZero = ambosZero && zeros(gravado);
    }
    if (ambosZero)
        MostraMensagem(QStringLiteral("1061"));
    // The move to the items tab is repeated after the messages, so the focus ends on the first
    // item whichever branch ran.
    if (verbas) {
        pcEmpregados->setCurrentWidget(tVerbas);
        deValorGlobalFerias->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace gdvorn
