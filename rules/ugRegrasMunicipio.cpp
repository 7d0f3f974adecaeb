/*
 * Implements the municipality, state and CEP rules as lookups in the rule context's tables
 * (taMunicipio, taUF, taFaixaCEP) and the query qryUfCep, each returning CodigoValido or a message
 * code. FindKey leaves a table on the row it finds, and TCriticaVorn::CriticaMunicipio relies on
 * that: it runs the code check, reads the municipality's row, then tries the CEP checks from
 * narrow to broad (municipality, state's special CEPs, state's ranges) and turns the outcome into
 * a status. The checks that compare two fields pass when either field is empty or zeros, leaving
 * the report to each field's own rule. taUF is searched by code everywhere except CodigoUfDaSigla,
 * which switches its index and then restores it.
 */
#include "rules/ugRegrasMunicipio.h"

#include "app/udmGDVorn.h"
#include "app/ugCriticas.h"
#include "app/ugFuncoes.h"
#include "rules/ContextoRegras.h"
#include "rules/ugRegras.h"

namespace gdvorn {

const TCriticaVorn CriticaVornGlobal;

namespace {

// One entry per state code; a state may have both a list and a range, as state 35 does, and either
// part may be empty.
struct CepsEspeciais {
    int uf;
    std::initializer_list<const char *> prefixos;
    int inicial; // inclusive range of prefixes; 0 when none
    int final;
};

// CEP prefixes accepted for a state besides its municipalities' own.
const CepsEspeciais kCepsEspeciais[] = {
    {11, {"78939"}, 0, 0},
    {17, {"77714", "77785"}, 0, 0},
    {21, {"65368"}, 0, 0},
    {22, {"64180", "64764"}, 0, 0},
    {23, {"62230", "62790", "62980", "63165"}, 0, 0},
    {24, {"59182", "59245", "59260", "59270", "59290", "59440", "59680", "59950"}, 0, 0},
    {25, {}, 58124, 58978},
    {26, {}, 53400, 56870},
    {27, {"57150", "57180", "57420", "57490", "57525", "57630", "57700"}, 0, 0},
    {28, {"49130", "49500", "49580", "49670", "49700", "49945", "49970"}, 0, 0},
    {29, {}, 44270, 48895},
    {31, {}, 33000, 39848},
    {32, {"29135", "29350", "29845"}, 0, 0},
    {33, {"25880", "27600", "28380", "28500", "28660"}, 0, 0},
    {35, {"09000"}, 11300, 19300},
    {41, {}, 84950, 87840},
    {42, {}, 88180, 89998},
    {43, {}, 94800, 99950},
    {50, {}, 79000, 79980},
    {51, {}, 78110, 78795},
    {52, {}, 73860, 76530},
    {53, {}, 70640, 73499},
};

// The named field of the table's current row, so it is only meaningful after a successful FindKey
// on that table.
QString campo(Table &t, const char *nome) { return t.FieldByName(QLatin1String(nome)).AsString(); }

// A CEP range of tb8fxcep, prefixes widened to whole CEPs; an empty or non-numeric bound holds nothing.
bool naFaixa(qint64 cep, const QString &inicial, const QString &final)
{
    // Bounds are five-digit prefixes: a range "70640" to "73499" becomes 70640000 to 73499999, so
    // CEP 70650123 falls inside.
    const QString i = TextoAparado(inicial), f = TextoAparado(final);
    if (!EhNumerico(i) || !EhNumerico(f))
        return false;
    return cep >= (i + QStringLiteral("000")).toLongLong() && cep <= (f + QStringLiteral("999")).toLongLong();
}

} // namespace

// The order decides the code: "00000000" passes the numeric check, then hits the zeros test and
// gives "0081" before the "00" prefix test could give "0080".
QString CriticaCep(const QString &cep)
{
    const QString v = TextoAparado(cep);
    if (v.isEmpty())
        return QStringLiteral("0081");
    const QString numerico = CriticaNumericoCampo(v, 8);
    if (numerico != CodigoValido)
        return numerico;
    if (SoZeros(v))
        return QStringLiteral("0081");
    if (v.startsWith(QLatin1String("00")))
        return QStringLiteral("0080");
    return CodigoValido;
}

// The zeros test comes before the lookup, so "0000000" reports "0092" rather than "0090"; a
// successful lookup leaves taMunicipio on the code's row for the caller.
QString CriticaCodigoMunicipio(const QString &codigo)
{
    const QString v = TextoAparado(codigo);
    if (v.isEmpty())
        return QStringLiteral("0092");
    const QString numerico = CriticaNumericoCampo(v, 7);
    if (numerico != CodigoValido)
        return numerico;
    if (SoZeros(v))
        return QStringLiteral("0092");
    return contextoRegras().Tabelas().taMunicipio.FindKey({v}) ? CodigoValido : QStringLiteral("0090");
}

// There is no empty or zeros test here: an empty code gets whatever CriticaNumericoCampo returns,
// and a code that passes it is looked up as is.
QString CriticaMunicipioTrabalho(const QString &codigo)
{
    const QString v = TextoAparado(codigo);
    const QString numerico = CriticaNumericoCampo(v, 7);
    if (numerico != CodigoValido)
        return numerico;
    return contextoRegras().Tabelas().taMunicipio.FindKey({v}) ? CodigoValido : QStringLiteral("0090");
}

// taUF is keyed by state code by default; the search by abbreviation needs the ISgUf index, and
// the default is restored on both the normal and the exception path so that later FindKey calls by
// code still work.
QString CodigoUfDaSigla(const QString &sigla)
{
    const QString v = TextoAparado(sigla);
    if (v.isEmpty())
        return QString();
    Table &uf = contextoRegras().Tabelas().taUF;
    uf.setIndexName(QStringLiteral("ISgUf"));
    QString codigo;
    try {
        if (uf.FindKey({v}))
            codigo = campo(uf, "CoUf");
    } catch (...) {
        uf.setIndexName(QString());
        throw;
    }
    uf.setIndexName(QString());
    return codigo;
}

QString CriticaSiglaUf(const QString &sigla)
{
    const QString v = TextoAparado(sigla);
    if (v.isEmpty() || SoZeros(v))
        return QStringLiteral("0101");
    return CodigoUfDaSigla(v).isEmpty() ? QStringLiteral("0100") : CodigoValido;
}

// The first two digits of the code are the state code, e.g. "3550308" looks up "35"; a state code
// missing from taUF also passes, and the comparison is between trimmed abbreviations.
QString CriticaUfMunicipio(const QString &codigo, const QString &sigla)
{
    const QString c = TextoAparado(codigo);
    const QString s = TextoAparado(sigla);
    if (c.isEmpty() || SoZeros(c) || s.isEmpty())
        return CodigoValido;
    Table &uf = contextoRegras().Tabelas().taUF;
    if (uf.FindKey({c.left(2)}) && campo(uf, "SgUf").trimmed() != s)
        return QStringLiteral("0091");
    return CodigoValido;
}

// The caller's name is trimmed in place, so it sees the trimmed value afterwards.
QString CriticaNomeMunicipio(QString &nome, const QString &codigo)
{
    nome = TextoAparado(nome);
    if (nome.isEmpty())
        return QStringLiteral("0093");
    const QString c = TextoAparado(codigo);
    Table &municipio = contextoRegras().Tabelas().taMunicipio;
    const bool tabelado = !c.isEmpty() && municipio.FindKey({c});
    // Names are stored in 30-character fields; the table's are 40 wide. The name the table gives for the
    // code passes as it is: the installed names keep their accents and apostrophes ("DIAS D'ÁVILA"), which
    // the clerk cannot change (the name comes from the table) and the text check would refuse.
    if (tabelado && nome == campo(municipio, "NoMunicipio").left(30).trimmed())
        return CodigoValido;
    // Any other name: the text check judges the letters under its accents.
    const QString texto = CriticaTexto(DobraAcentos(nome));
    // A name the text check refuses reports that check's code, whether or not the code is tabled.
    if (texto != CodigoValido)
        return texto;
    // Only a known code whose table name differs gives "3666"; with an unknown or empty code the
    // name passes here.
    return tabelado ? QStringLiteral("3666") : CodigoValido;
}

// Prefixes in a list are compared as text, so the leading zero in "09000" counts; ranges are
// compared as numbers. With code "3550308", CEP "09000123" matches the list of 35 and "12345678"
// falls in 11300 to 19300.
QString CriticaCepEspecialUf(const QString &cep, const QString &codigo)
{
    const QString v = TextoAparado(cep);
    const QString c = TextoAparado(codigo);
    if (!EhNumerico(v) || !EhNumerico(c))
        return CodigoValido;
    if (v.size() >= 5 && c.size() >= 2) {
        const QString prefixo = v.left(5);
        const int uf = c.left(2).toInt();
        for (const CepsEspeciais &e : kCepsEspeciais) {
            if (e.uf != uf)
                continue;
            for (const char *p : e.prefixos) {
                if (prefixo == QLatin1String(p))
                    return CodigoValido;
            }
            const int n = prefixo.toInt();
            if (e.inicial && n >= e.inicial && n <= e.final)
                return CodigoValido;
        }
    }
    // Also reached when the CEP is shorter than five digits or the code shorter than two.
    return QStringLiteral("0082");
}

// An unknown municipality passes, since CriticaCodigoMunicipio reports it.
QString CriticaCepMunicipio(const QString &cep, const QString &codigo, bool aceitaSemCep)
{
    const QString v = TextoAparado(cep);
    const QString c = TextoAparado(codigo);
    if (v.isEmpty() || SoZeros(v) || c.isEmpty() || SoZeros(c))
        return CodigoValido;
    TdmGDVorn &tabelas = contextoRegras().Tabelas();
    if (!tabelas.taMunicipio.FindKey({c}))
        return CodigoValido;
    // InFaixa "0" marks a municipality with a single CEP prefix in CoCep; any other value sends
    // the check to its tb8fxcep row.
    if (campo(tabelas.taMunicipio, "InFaixa") == QLatin1String("0")) {
        const QString cepUnico = campo(tabelas.taMunicipio, "CoCep").trimmed();
        if (v.left(5) == cepUnico && !cepUnico.isEmpty())
            return CodigoValido;
        if (cepUnico.isEmpty() && aceitaSemCep)
            return CodigoValido;
        return CriticaCepEspecialUf(v, c);
    }
    Table &faixa = tabelas.taFaixaCEP;
    // With no tb8fxcep row the state's special CEPs are not tried.
    if (!faixa.FindKey({c}))
        return QStringLiteral("0082");
    // The ranges are only tried for a full eight-digit numeric CEP; anything else falls through to
    // the special CEPs.
    if (v.size() == 8 && EhNumerico(v)) {
        const qint64 n = v.toLongLong();
        if (naFaixa(n, campo(faixa, "CoCep1Inicial"), campo(faixa, "CoCep1Final")) ||
            naFaixa(n, campo(faixa, "CoCep2Inicial"), campo(faixa, "CoCep2Final")))
            return CodigoValido;
    }
    return CriticaCepEspecialUf(v, c);
}

QString CriticaCepUf(const QString &cep, const QString &uf)
{
    const QString v = TextoAparado(cep);
    const QString u = TextoAparado(uf);
    if (v.isEmpty() || SoZeros(v) || u.isEmpty() || SoZeros(u) || !EhNumerico(v))
        return CodigoValido;
    // The state's ranges in tbufcep hold five-digit prefixes, compared as numbers with the CEP's
    // first five digits; the loop stops at the first range that contains it.
    const int prefixo = v.left(5).toInt();
    Query &q = contextoRegras().Tabelas().qryUfCep;
    // Closing first lets the parameter be set on a query left open; the query is closed again on
    // every path out, including exceptions.
    q.Close();
    q.ParamByName(QStringLiteral("xCoUf")).setAsStored(QStringLiteral("tbufcep"), QStringLiteral("CoUf"), u);
    bool dentro = false;
    try {
        for (q.Open(); !q.Eof() && !dentro; q.Next()) {
            const QString i = q.FieldByName(QStringLiteral("CoCepInicial")).AsString().trimmed();
            const QString f = q.FieldByName(QStringLiteral("CoCepFinal")).AsString().trimmed();
            dentro = EhNumerico(i) && EhNumerico(f) && prefixo >= i.toInt() && prefixo <= f.toInt();
        }
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
    return dentro ? CodigoValido : QStringLiteral("0083");
}

// Status trace: a refused code gives "1" with its code; a CEP the municipality accepts gives "0".
// Otherwise a CEP outside its state's ranges gives "3" with "0083"; inside them, a municipality
// with a CoCep gives "2" with the municipality check's code, and one without gives "4" with the
// code reset to "0000".
ResultadoMunicipio TCriticaVorn::CriticaMunicipio(const QString &codigo, const QString &cep) const
{
    ResultadoMunicipio r{QStringLiteral("0"), CriticaCodigoMunicipio(codigo), QString(), QString()};
    if (r.Codigo != CodigoValido) {
        r.Status = QStringLiteral("1");
        return r;
    }
    const QString c = TextoAparado(codigo);
    TdmGDVorn &tabelas = contextoRegras().Tabelas();
    // These reads rely on CriticaCodigoMunicipio having left taMunicipio on the code's row.
    r.NoMunicipio = campo(tabelas.taMunicipio, "NoMunicipio").trimmed();
    const QString cepUnico = campo(tabelas.taMunicipio, "CoCep").trimmed();
    if (tabelas.taUF.FindKey({c.left(2)}))
        r.SgUf = campo(tabelas.taUF, "SgUf").trimmed();
    // aceitaSemCep is false here, so a municipality without a CoCep does not accept every CEP; the
    // "4" status below handles that case instead.
    r.Codigo = CriticaCepMunicipio(cep, c, false);
    if (r.Codigo == CodigoValido)
        return r;
    // Receives the state code (first two digits), not the abbreviation.
    if (CriticaCepUf(cep, c.left(2)) != CodigoValido) {
        r.Status = QStringLiteral("3");
        r.Codigo = QStringLiteral("0083");
    } else if (!cepUnico.isEmpty()) {
        r.Status = QStringLiteral("2");
    } else {
        r.Status = QStringLiteral("4");
        r.Codigo = CodigoValido;
    }
    return r;
}

} // namespace gdvorn
