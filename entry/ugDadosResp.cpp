/*
 * Checks the fields of the declaration's responsible party held in a Table row. Each Confere
 * function returns a ResultadoResp with the rule's code, whether the entry stops (set for any code
 * but CodigoValido, except where a function builds the result itself) and which field takes the
 * focus. Rules that can rewrite a value get a copy and write it back only when they accept it, so
 * a refused value stays as typed. The inscription is stored padded to 14 characters and shown
 * through InscricaoMostrada, with its mask and type name chosen from the type field or from the
 * number of digits typed.
 */
#include "entry/ugDadosResp.h"

#include "app/ugFuncoes.h"
#include "rules/ugRegras.h"
#include "rules/ugRegrasContato.h"
#include "rules/ugRegrasEmpregado.h"
#include "rules/ugRegrasEndereco.h"
#include "rules/ugRegrasInscricao.h"
#include "rules/ugRegrasMunicipio.h"
#include "rules/ugRegrasResponsavel.h"

namespace gdvorn {

namespace {

QString campo(Table &t, const char *nome) { return t.FieldByName(QLatin1String(nome)).AsString(); }
void grava(Table &t, const char *nome, const QString &v) { t.FieldByName(QLatin1String(nome)).setAsString(v); }

// para is set for every code but CodigoValido; the focus defaults to the field itself.
ResultadoResp resultado(const QString &codigo, FocoResp foco = FocoResp::Campo)
{
    ResultadoResp r;
    r.codigo = codigo;
    r.para = codigo != CodigoValido;
    r.foco = foco;
    return r;
}

// A rule that may rewrite the field it judges.
ResultadoResp reescreve(Table &t, const char *nome, QString (*regra)(QString &))
{
    // The rule may rewrite its copy; the row is written only when the rule accepts it.
    QString valor = campo(t, nome);
    const QString codigo = regra(valor);
    if (codigo == CodigoValido)
        grava(t, nome, valor);
    return resultado(codigo);
}

InscricaoMostrada mostra(const QString &texto, const QString &mascara, const QString &tipo)
{
    return {true, texto, mascara, tipo};
}

} // namespace

InscricaoMostrada ExibeInscricaoResp(Table &resp)
{
    const QString insc = campo(resp, "CoCgcCeiResponsavel");
    // A blank inscription returns the empty InscricaoMostrada, so nothing is shown.
    if (insc.trimmed().isEmpty())
        return {};
    const QString tipo = campo(resp, "InInscrResponsavel");
    // Type "1" shows all 14 characters, type "3" drops the first 2, and any other type drops the
    // first 3 and shows it as a CPF.
    if (tipo == QLatin1String("1"))
        return mostra(insc, kMascaraCnpj, QStringLiteral("CNPJ"));
    if (tipo == QLatin1String("3"))
        return mostra(insc.mid(2), kMascaraCei, QStringLiteral("CEI"));
    return mostra(insc.mid(3), kMascaraCpf, QStringLiteral("CPF"));
}

ResultadoResp ConfereInscricaoResp(const QString &digitos, Table &resp, InscricaoMostrada &mostrada)
{
    const QString d = digitos.trimmed();
    const int n = int(d.size());
    // Padded to 14 characters; the CEI and CPF branches take back the last 12 or 11 with mid(2)
    // and mid(3).
    const QString guardada = CompletaZeros(d, 14);
    const QString tipo = campo(resp, "InInscrResponsavel");
    const QString classe = CriticaInscricaoResponsavel(guardada, n);
    mostrada = {};
    auto recusa = [&](const QString &codigo) {
        mostrada.limpaTipo = true;
        return resultado(codigo, FocoResp::Inscricao);
    };
    // Class 0049 stores the number only for 14 or 12 digits and shows it by the stored type; other
    // lengths store nothing but still reach the type check.
    if (classe == QLatin1String("0049")) {
        if (n == 14 || n == 12) {
            grava(resp, "CoCgcCeiResponsavel", guardada);
            if (tipo == QLatin1String("1"))
                mostrada = mostra(n == 14 ? d : guardada, kMascaraCnpj, QStringLiteral("CNPJ"));
            else
                mostrada = mostra(guardada.mid(2), kMascaraCei, QStringLiteral("CEI"));
        }
    } else if (classe == QLatin1String("0051")) {
        // Each class needs its own length: 0051 needs 14 digits, 0052 12 and 0056 11; a wrong
        // length is refused, clears the type and focuses the inscription.
        if (n != 14)
            return recusa(QStringLiteral("1003"));
        grava(resp, "CoCgcCeiResponsavel", guardada);
        mostrada = mostra(d, kMascaraCnpj, QStringLiteral("CNPJ"));
    } else if (classe == QLatin1String("0052")) {
        if (n != 12)
            return recusa(QStringLiteral("1004"));
        grava(resp, "CoCgcCeiResponsavel", guardada);
        mostrada = mostra(d, kMascaraCei, QStringLiteral("CEI"));
    } else if (classe == QLatin1String("0056")) {
        if (n != 11)
            return recusa(QStringLiteral("3509"));
        grava(resp, "CoCgcCeiResponsavel", guardada);
        mostrada = mostra(d, kMascaraCpf, QStringLiteral("CPF"));
    } else if (classe != QLatin1String("0050")) {
        return recusa(classe);
    }
    // For 11 digits the type check gets the last 11 characters of the stored form.
    const QString codigo = CriticaTipoInscricaoResp(n == 11 ? guardada.mid(3) : guardada, tipo);
    return resultado(codigo, FocoResp::TipoInscricao);
}

ResultadoResp TipoInscricaoPreenchido(Table &resp)
{
    // A blank type stops with 0049 on the type field; any other value gives the default result.
    return campo(resp, "InInscrResponsavel").trimmed().isEmpty()
               ? resultado(QStringLiteral("0049"), FocoResp::TipoInscricao)
               : ResultadoResp{};
}

ResultadoResp ConfereCpfResp(const QString &cpf, Table &resp)
{
    const QString c = cpf.trimmed();
    const QString codigo = CriticaCpfResponsavel(c);
    if (codigo == CodigoValido)
        grava(resp, "CoCpfResponsavel", c);
    return resultado(codigo, FocoResp::Cpf);
}

ResultadoResp ConfereCpfInscricaoResp(const QString &inscricao, const QString &cpf, Table &resp)
{
    return resultado(CriticaCpfInscricaoResp(inscricao.trimmed(), cpf.trimmed(), campo(resp, "InInscrResponsavel")),
                     FocoResp::Cpf);
}

ResultadoResp ConfereRazaoSocialResp(Table &resp)
{
    QString nome = campo(resp, "NoResponsavelArquivo");
    const QString codigo =
        CriticaRazaoSocial(nome, campo(resp, "CoCgcCeiResponsavel"), campo(resp, "InInscrResponsavel"));
    if (codigo == CodigoValido)
        grava(resp, "NoResponsavelArquivo", nome);
    return resultado(codigo);
}

ResultadoResp ConfereNomeResp(Table &resp) { return reescreve(resp, "NoResponsavelDeclaracao", CriticaNomeResponsavel); }
ResultadoResp ConfereLogradouroResp(Table &resp) { return reescreve(resp, "EdLogradouroRespArquivo", CriticaEndereco); }
ResultadoResp ConfereBairroResp(Table &resp) { return reescreve(resp, "NoBairroRespArquivo", CriticaBairro); }
ResultadoResp ConfereEmailResp(Table &resp) { return reescreve(resp, "TxEMailRespArquivo", CriticaEmailResp); }
ResultadoResp ConfereCepResp(Table &resp) { return resultado(CriticaCep(campo(resp, "CoCepRespArquivo"))); }

ResultadoResp ConfereNumeroResp(Table &resp)
{
    const QString numero = campo(resp, "NuLogradouroRespArquivo");
    // Checked padded to 6 characters but stored in its display form.
    const QString codigo = CriticaNumeroEndereco(CompletaZeros(numero.trimmed(), 6));
    if (codigo == CodigoValido)
        grava(resp, "NuLogradouroRespArquivo", NumeroMostradoResp(numero));
    return resultado(codigo);
}

ResultadoResp ConfereComplementoResp(Table &resp, const QString &numero)
{
    ResultadoResp r = reescreve(resp, "TxComplementoRespArquivo", CriticaComplemento);
    // The complement is judged on its own first, then together with the number.
    if (!r.passou())
        return r;
    return resultado(CriticaTextoEndereco(CompletaZeros(numero.trimmed(), 6),
                                          campo(resp, "TxComplementoRespArquivo")),
                     FocoResp::Complemento);
}

ResultadoResp ConfereMunicipioResp(Table &resp)
{
    const ResultadoMunicipio m =
        CriticaVornGlobal.CriticaMunicipio(campo(resp, "CoMunicipioRespArquivo"), campo(resp, "CoCepRespArquivo"));
    // Name and state are written whatever the status. Statuses "0" and "4" pass; "1" focuses the
    // municipality and any other status the CEP.
    grava(resp, "NoMunicipioRespArquivo", m.NoMunicipio);
    grava(resp, "SgUfRespArquivo", m.SgUf);
    if (m.Status == QLatin1String("0") || m.Status == QLatin1String("4"))
        return {};
    ResultadoResp r;
    r.codigo = m.Codigo;
    r.para = true;
    r.foco = m.Status == QLatin1String("1") ? FocoResp::Municipio : FocoResp::Cep;
    return r;
}

ResultadoResp ConfereDDDResp(Table &resp) { return resultado(CriticaDDD(campo(resp, "NuFoneDDD")), FocoResp::DDD); }

ResultadoResp ConfereDDDUfResp(Table &resp)
{
    ResultadoResp r;
    // Judges the DDD against the first two characters of the municipality code; para is not set
    // here.
    r.codigo = CriticaDDDUf(campo(resp, "NuFoneDDD"), campo(resp, "CoMunicipioRespArquivo").left(2));
    return r;
}

ResultadoResp ConfereTelefoneResp(Table &resp)
{
    const QString ddd = campo(resp, "NuFoneDDD");
    const QString fone = campo(resp, "NuFoneAssinante");
    ResultadoResp r = resultado(CriticaTelefone(fone), FocoResp::Telefone);
    if (!r.passou())
        return r;
    const QString codigo = CriticaTelefoneCompleto(ddd, fone);
    // Code 3102 from the full check is reported as 3101, with the focus on the DDD.
    return resultado(codigo == QLatin1String("3102") ? QStringLiteral("3101") : codigo, FocoResp::DDD);
}

ResultadoResp ConfereNascimentoResp(Table &resp)
{
    const QString data = campo(resp, "DaNascimentoRespArquivo");
    ResultadoResp r = resultado(CriticaDataNascimento(data));
    // The responsible party's own birth rule runs only after the date itself passes.
    return r.passou() ? resultado(CriticaNascimentoResp(data)) : r;
}

QString NumeroGravadoResp(const QString &numero)
{
    const QString n = numero.trimmed();
    // Shorter than 6 is padded to 6; 6 or more is kept as typed.
    return n.size() < 6 ? CompletaZeros(n, 6) : n;
}

QString NumeroMostradoResp(const QString &numero)
{
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return n;
    // A number made of zeros is the number 0, not a blank the user must fill again.
    const QString semZeros = RetiraZerosEsquerda(n);
    // "000" becomes "0", "0012" becomes "12"; a blank number stays blank.
    return semZeros.isEmpty() ? QStringLiteral("0") : semZeros;
}

} // namespace gdvorn
