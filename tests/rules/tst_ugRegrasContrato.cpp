// Occupation, link-type and weekly-hours rules: each rule's codes in the order its tests decide; the
// refused CBOs, the two occupation flags, link types by inscription type, public administration by CNAE
// and by legal nature, the PIS series, the apprentice aged 14 to 24 and the weekly hours. The base year
// is 2010.

#include "rules/ugRegrasContrato.h"

#include "CasosDeRegras.h"
#include "FixtureTabelas.h"

#include <QtTest>

using namespace gdvorn;

namespace {

// Tests the occupation, link-type and weekly-hours rules of contract records through this
// name-keyed table. regras_data gives each case a rule name, its input strings and the expected
// four-character code. regras hands the table to test::verificaCaso, which runs the rule named in
// each row. initTestCase must run first, because the CBO and link rules read tb8cbo and tb8vinc
// from the fixture it fills; cleanupTestCase drops that fixture. A last test checks that the codes
// the cases expect have installed messages.
const QHash<QString, test::Regra> kRegras = {
    {"CriticaCbo", test::regra(&CriticaCbo)},
    {"CriticaCboInstrucao", test::regra(&CriticaCboInstrucao)},
    {"CriticaCodigoVinculo", test::regra(&CriticaCodigoVinculo)},
    {"CriticaTipoVinculo", test::regra(&CriticaTipoVinculo)},
    {"CriticaVinculoTipos1", test::regra(&CriticaVinculoTipos1)},
    {"CriticaVinculoTipos2", test::regra(&CriticaVinculoTipos2)},
    {"CriticaVinculoSeriePis", test::regra(&CriticaVinculoSeriePis)},
    {"CriticaVinculoIdade", test::regra(&CriticaVinculoIdade)},
    {"CriticaHorasSemanais", test::regra(&CriticaHorasSemanais)},
    {"CriticaHorasVinculo", test::regra(&CriticaHorasVinculo)},
};

} // namespace

class tst_ugRegrasContrato : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_tabelas.reset(); }
    void regras_data();
    void regras() { test::verificaCaso(kRegras); }
    void codigosTemMensagemInstalada();

private:
    std::unique_ptr<test::FixtureTabelas> m_tabelas;
};

void tst_ugRegrasContrato::initTestCase()
{
    m_tabelas = std::make_unique<test::FixtureTabelas>();
    // Row 252105 carries InCriticaCbo and row 351305 carries InCriticaAna, the two flags
    // CriticaCboInstrucao reads; 411010 has neither, so it passes at any level. The heading rows
    // 25, 252 and 2521 are in the table, yet the cases still refuse them with 0030 because they
    // are not six digits long.
    m_tabelas->insere(QStringLiteral("tb8cbo"), QList<QVariantMap>{
        {{"CoCbo", "252105"}, {"NoCbo", "Administrador"}, {"InCriticaCbo", true}, {"InCriticaAna", false}},
        {{"CoCbo", "351305"}, {"NoCbo", "Técnico"}, {"InCriticaCbo", false}, {"InCriticaAna", true}},
        {{"CoCbo", "411010"}, {"NoCbo", "Assistente"}, {"InCriticaCbo", false}, {"InCriticaAna", false}},
        // the headings of the picker's tree above 252105
        {{"CoCbo", "25"}, {"NoCbo", "PROFISSIONAIS DAS CIÊNCIAS SOCIAIS E HUMANAS"}},
        {{"CoCbo", "252"}, {"NoCbo", "PROFISSIONAIS DE ORGANIZAÇÃO E ADMINISTRAÇÃO DE EMPRESAS E AFINS"}},
        {{"CoCbo", "2521"}, {"NoCbo", "Administradores"}},
    });
    // Only 10 and 55 are registered, so CriticaCodigoVinculo gives 0270 for 11.
    m_tabelas->insere(QStringLiteral("tb8vinc"), QList<QVariantMap>{
        {{"CoVinculo", "10"}, {"NoVinculo", "CLT"}},
        {{"CoVinculo", "55"}, {"NoVinculo", "Aprendiz"}},
    });
}

void tst_ugRegrasContrato::regras_data()
{
    using test::caso;
    test::colunasDeRegras();

    // The refused CBOs are matched after trimming: " 842305 " still gets 3747.
    caso("CBO recusado 3645", "CriticaCbo", {"111105"}, "3645");
    caso("CBO recusado 3747", "CriticaCbo", {" 842305 "}, "3747");
    caso("CBO recusado 3770", "CriticaCbo", {"513210"}, "3770");
    // The CBO codes as the cases fix them: empty or all zeros gives 0261, a non-digit 0040, a
    // length other than six 0030; a six-digit code found in tb8cbo gives 0000 and one not found
    // gives 0260.
    caso("CBO vazio", "CriticaCbo", {""}, "0261");
    caso("CBO zeros", "CriticaCbo", {"000000"}, "0261");
    caso("CBO com letra", "CriticaCbo", {"41101A"}, "0040");
    caso("CBO cadastrado", "CriticaCbo", {"411010"}, "0000");
    caso("CBO nao cadastrado", "CriticaCbo", {"411015"}, "0260");
    caso("CBO de 5 digitos", "CriticaCbo", {"41101"}, "0030");
    caso("familia do CBO", "CriticaCbo", {"2521"}, "0030");
    caso("subgrupo principal do CBO", "CriticaCbo", {" 25 "}, "0030");
    caso("CBO de 7 digitos", "CriticaCbo", {"4110100"}, "0030");

    // Inputs are the instruction level, then the CBO. On a CBO with InCriticaCbo, level 08 gives
    // 3501 while 09 and 11 pass; a level of 00 or an empty one passes even on that flagged CBO.
    caso("superior exigido, nivel 8", "CriticaCboInstrucao", {"08", "252105"}, "3501");
    caso("superior exigido, nivel 9", "CriticaCboInstrucao", {"09", "252105"}, "0000");
    caso("superior exigido, nivel 11", "CriticaCboInstrucao", {"11", "252105"}, "0000");
    // InCriticaAna refuses level 01 with 3635 and lets level 02 pass; a CBO absent from tb8cbo
    // passes here.
    caso("analfabeto recusado", "CriticaCboInstrucao", {"01", "351305"}, "3635");
    caso("analfabeto, outro nivel", "CriticaCboInstrucao", {"02", "351305"}, "0000");
    caso("sem marcas", "CriticaCboInstrucao", {"01", "411010"}, "0000");
    caso("CBO fora da tabela", "CriticaCboInstrucao", {"01", "999999"}, "0000");
    caso("instrucao zero", "CriticaCboInstrucao", {"00", "252105"}, "0000");
    caso("instrucao vazia", "CriticaCboInstrucao", {"", "252105"}, "0000");

    // Empty and 00 share 0273; a single digit gives 0040.
    caso("vinculo vazio", "CriticaCodigoVinculo", {""}, "0273");
    caso("vinculo zeros", "CriticaCodigoVinculo", {"00"}, "0273");
    caso("vinculo de 1 digito", "CriticaCodigoVinculo", {"1"}, "0040");
    caso("vinculo cadastrado", "CriticaCodigoVinculo", {"55"}, "0000");
    caso("vinculo nao cadastrado", "CriticaCodigoVinculo", {"11"}, "0270");

    // Inputs are the link code, then the inscription type; the case names take 1 as CNPJ and 3 as
    // CEI. Link 55 passes under both types. Link 20 is refused under a CEI and link 15 under a
    // CNPJ, both with 0271. Type 4, an empty type and link 00 all pass.
    caso("55 em CNPJ", "CriticaTipoVinculo", {"55", "1"}, "0000");
    caso("55 em CEI", "CriticaTipoVinculo", {"55", "3"}, "0000");
    caso("20 em CEI", "CriticaTipoVinculo", {"20", "3"}, "0271");
    caso("15 em CNPJ", "CriticaTipoVinculo", {"15", "1"}, "0271");
    caso("97 em CNPJ", "CriticaTipoVinculo", {"97", "1"}, "0000");
    caso("75 em CEI", "CriticaTipoVinculo", {"75", "3"}, "0000");
    caso("tipo de inscricao 4", "CriticaTipoVinculo", {"20", "4"}, "0000");
    caso("tipo de inscricao vazio", "CriticaTipoVinculo", {"20", ""}, "0000");
    caso("vinculo zeros", "CriticaTipoVinculo", {"00", "3"}, "0000");

    // CNAE 8411600 with link 10 gives 3507, while links 30 and 97 pass; another CNAE passes with
    // link 10.
    caso("CNAE 84, vinculo 10", "CriticaVinculoTipos1", {"10", "8411600"}, "3507");
    caso("CNAE 84, vinculo 30", "CriticaVinculoTipos1", {"30", "8411600"}, "0000");
    caso("CNAE 84, vinculo 97", "CriticaVinculoTipos1", {"97", "8411600"}, "0000");
    caso("outro CNAE", "CriticaVinculoTipos1", {"10", "4711301"}, "0000");

    // The same pattern by legal nature: 1031 with link 10 gives 3519, link 35 passes, and nature
    // 2062 passes.
    caso("natureza 1031, vinculo 10", "CriticaVinculoTipos2", {"10", "1031"}, "3519");
    caso("natureza 1031, vinculo 35", "CriticaVinculoTipos2", {"35", "1031"}, "0000");
    caso("natureza 2062", "CriticaVinculoTipos2", {"10", "2062"}, "0000");

    // The series is the PIS's first three digits. With link 10, series 109, 119 and 267 give 0272
    // while 108 and 120 pass. Links 35 and 80 pass with these series, and an empty PIS passes.
    caso("serie 109, vinculo 10", "CriticaVinculoSeriePis", {"10", "10900000004"}, "0272");
    caso("serie 119, vinculo 10", "CriticaVinculoSeriePis", {"10", "11900000000"}, "0272");
    caso("serie 267, vinculo 10", "CriticaVinculoSeriePis", {"10", "26700000000"}, "0272");
    caso("serie 168, vinculo 35", "CriticaVinculoSeriePis", {"35", "16800000000"}, "0000");
    caso("serie 109, vinculo 80", "CriticaVinculoSeriePis", {"80", "10900000004"}, "0000");
    caso("serie 120", "CriticaVinculoSeriePis", {"10", "12000000000"}, "0000");
    caso("serie 108", "CriticaVinculoSeriePis", {"10", "10800000000"}, "0000");
    caso("pis vazio", "CriticaVinculoSeriePis", {"10", ""}, "0000");

    // Inputs are the link, the birth date and the admission date as ddmmyyyy, then the disability
    // indicator. Only link 55 is judged; indicator 1 exempts and an empty indicator does not. For
    // an admission before 2010 the age is counted in the base year: birth in 1985 makes 25 and
    // birth in 1997 makes 13, both 3502, while birth in 1996 makes 14 and passes.
    caso("aprendiz de 25 no ano-base", "CriticaVinculoIdade", {"55", "01011985", "01012009", "2"}, "3502");
    caso("aprendiz de 13 no ano-base", "CriticaVinculoIdade", {"55", "01011997", "01012009", "2"}, "3502");
    caso("aprendiz de 25 com deficiencia", "CriticaVinculoIdade", {"55", "01011985", "01012009", "1"}, "0000");
    caso("aprendiz, indicador vazio", "CriticaVinculoIdade", {"55", "01011985", "01012009", ""}, "3502");
    caso("outro vinculo", "CriticaVinculoIdade", {"10", "01011985", "01012009", "2"}, "0000");
    caso("admitido antes do ano-base", "CriticaVinculoIdade", {"55", "15061996", "01012009", "2"}, "0000");
    // An admission in 2010 uses the exact age on that day. Born 15/06/1996 and admitted 14/06/2010
    // is one day short of 14 (3502); admitted 15/06/2010 is 14 (0000). Born 15/06/1986 is still 24
    // on 15/06/2010 and is over the limit on 16/06/2010.
    caso("vespera dos 14", "CriticaVinculoIdade", {"55", "15061996", "14062010", "2"}, "3502");
    caso("nos 14", "CriticaVinculoIdade", {"55", "15061996", "15062010", "2"}, "0000");
    caso("nos 24", "CriticaVinculoIdade", {"55", "15061986", "15062010", "2"}, "0000");
    caso("dia seguinte aos 24", "CriticaVinculoIdade", {"55", "15061986", "16062010", "2"}, "3502");
    // Born 29/02/1996: an admission on 01/03/2010 counts as 14 and one on 27/02/2010 does not. An
    // impossible birth date such as 30/02 passes.
    caso("29/02, dia seguinte aos 14", "CriticaVinculoIdade", {"55", "29021996", "01032010", "2"}, "0000");
    caso("29/02, vespera dos 14", "CriticaVinculoIdade", {"55", "29021996", "27022010", "2"}, "3502");
    caso("nascimento invalido", "CriticaVinculoIdade", {"55", "30021985", "01012009", "2"}, "0000");

    // Empty and 00 give 0251 and a single digit gives 0040; the weekly limit lies between 44,
    // which passes, and 45, which gets 0250.
    caso("horas vazias", "CriticaHorasSemanais", {""}, "0251");
    caso("horas 00", "CriticaHorasSemanais", {"00"}, "0251");
    caso("horas de 1 digito", "CriticaHorasSemanais", {"8"}, "0040");
    caso("44 horas", "CriticaHorasSemanais", {"44"}, "0000");
    caso("45 horas", "CriticaHorasSemanais", {"45"}, "0250");

    // Inputs are the link, the instruction level and the hours. An apprentice (link 55) at level
    // 04 may work up to 30 hours and at level 05 up to 40; above that the rule gives 3773. Link 10
    // and non-numeric hours pass.
    caso("aprendiz nivel 4, 31 horas", "CriticaHorasVinculo", {"55", "04", "31"}, "3773");
    caso("aprendiz nivel 4, 30 horas", "CriticaHorasVinculo", {"55", "04", "30"}, "0000");
    caso("aprendiz nivel 5, 40 horas", "CriticaHorasVinculo", {"55", "05", "40"}, "0000");
    caso("aprendiz nivel 5, 41 horas", "CriticaHorasVinculo", {"55", "05", "41"}, "3773");
    caso("vinculo 10, 44 horas", "CriticaHorasVinculo", {"10", "04", "44"}, "0000");
    caso("horas nao numericas", "CriticaHorasVinculo", {"55", "04", "4A"}, "0000");
}

void tst_ugRegrasContrato::codigosTemMensagemInstalada()
{
    // Each non-zero code the cases above expect appears in one of these two lists, so a new code
    // added to the cases belongs here too.
    test::verificaMensagens({"0030", "0040", "0250", "0251", "0260", "0261", "0270", "0271", "0272", "0273",
                             "3501", "3502", "3635", "3645", "3747", "3770", "3773"},
                            {"3507", "3519"});
}

QTEST_GUILESS_MAIN(tst_ugRegrasContrato)
#include "tst_ugRegrasContrato.moc"
