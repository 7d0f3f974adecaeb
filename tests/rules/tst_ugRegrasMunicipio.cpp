// Municipality, state and CEP rules and the combined check of the forms, over code tables that the test
// fills: a single-CEP municipality, one without its CEP, one with CEP ranges, one whose range row is
// missing, and a name longer than the stored 30 characters.

#include "rules/ugRegrasMunicipio.h"

#include "app/udmGDVorn.h"
#include "rules/ContextoRegras.h"

#include "FixtureTabelas.h"
#include "CasosDeRegras.h"

#include <QtTest>

using namespace gdvorn;

namespace {

// Tests the municipality, state and CEP rules, the municipality-name rule and the combined
// CriticaVornGlobal.CriticaMunicipio against code tables filled once in initTestCase. Single-rule
// cases run through a name-keyed table, and the CEP-range rules are wrapped so that a query left
// open fails the row. The name rule is called directly, because it trims its argument in place and
// that trimming is checked too. The combined check is compared field by field: status, code, name
// and state abbreviation.
const QString kNomeLongo = QStringLiteral("SAO SEBASTIAO DO RIO DAS PEDRAS DO SUL"); // 38 characters

void preencheTabelas(test::FixtureTabelas &fx)
{
    // InFaixa 1 marks a municipality whose CEPs come from rows in tb8fxcep. CoCep holds five
    // digits that the start of a CEP is matched against, so 01000 accepts 01000123; it is empty
    // when the municipality has no such CEP.
    const auto munic = [](const char *codigo, const QString &nome, const char *cep, const char *faixa) {
        return QVariantMap{{"CoMunicipio", codigo}, {"NoMunicipio", nome}, {"CoCep", cep}, {"InFaixa", faixa}};
    };
    // The rows cover each case the CEP rule tells apart. São Paulo has a single CEP. Belo
    // Horizonte has neither a CEP nor ranges. Rio de Janeiro has ranges. Acrelândia is flagged for
    // ranges but has no tb8fxcep row. The accented and apostrophe names serve the name rule.
    fx.insere(QStringLiteral("tb8munic"), QList<QVariantMap>{munic("3550308", QStringLiteral("SAO PAULO"), "01000", "0"),
                                                            munic("3106200", QStringLiteral("BELO HORIZONTE"), "", "0"),
                                                            munic("3304557", QStringLiteral("RIO DE JANEIRO"), "", "1"),
                                                            munic("1200013", QStringLiteral("ACRELANDIA"), "", "1"),
                                                            munic("3500105", kNomeLongo, "", "0"),
                                                            munic("3304904", QStringLiteral("SÃO GONÇALO"), "", "0"),
                                                            munic("2910057", QStringLiteral("DIAS D'ÁVILA"), "", "0"),
                                                            // a heading of the picker's tree, no municipality
                                                            munic("35", QStringLiteral("SÃO PAULO"), "", "")});
    // Rio's two ranges, 20000–23799 and 24000–24999, decide the cases: 23799999 and 24000000 pass,
    // and 25000000, outside both, does not.
    fx.insere(QStringLiteral("tb8fxcep"), {{"CoMunicipio", "3304557"}, {"CoCep1Inicial", "20000"}, {"CoCep1Final", "23799"},
                                           {"CoCep2Inicial", "24000"}, {"CoCep2Final", "24999"}});
    const auto uf = [](const char *codigo, const char *sigla) {
        return QVariantMap{{"CoUf", codigo}, {"SgUf", sigla}, {"NoUf", sigla}};
    };
    // The cases pair municipality 3550308 with SP and not with RJ, and a municipality code
    // starting 99 finds no state here.
    fx.insere(QStringLiteral("tbuf"), QList<QVariantMap>{uf("35", "SP"), uf("33", "RJ"), uf("31", "MG"), uf("12", "AC")});
    const auto faixa = [](const char *codigo, const char *inicial, const char *final) {
        return QVariantMap{{"CoUf", codigo}, {"IdUf", "1"}, {"CoCepInicial", inicial}, {"CoCepFinal", final}};
    };
    // São Paulo's two state ranges leave a gap, so CriticaCepUf refuses 10000000 with 0083; state
    // 99 has no rows and is refused the same way.
    fx.insere(QStringLiteral("tbufcep"), QList<QVariantMap>{faixa("35", "01000", "09999"), faixa("35", "11000", "19999"),
                                                           faixa("33", "20000", "28999"), faixa("31", "30000", "39999"),
                                                           faixa("12", "69900", "69999")});
}

// The rules; each leaves the CEP-range query closed.
test::Regra fechandoConsulta(test::Regra r)
{
    // The wrapped rule runs first. If qryUfCep is still active afterwards, the wrapper returns
    // "open", which matches no expected code and so fails the row.
    return [r](const QStringList &e) {
        const QString codigo = r(e);
        return contextoRegras().Tabelas().qryUfCep.Active() ? QStringLiteral("open") : codigo;
    };
}

const QHash<QString, test::Regra> kRegras = {
    {"CriticaCep", test::regra(&CriticaCep)},
    {"CriticaCodigoMunicipio", test::regra(&CriticaCodigoMunicipio)},
    {"CriticaMunicipioTrabalho", test::regra(&CriticaMunicipioTrabalho)},
    {"CriticaSiglaUf", test::regra(&CriticaSiglaUf)},
    {"CriticaUfMunicipio", test::regra(&CriticaUfMunicipio)},
    {"CriticaCepMunicipio",
     fechandoConsulta([](const QStringList &e) { return CriticaCepMunicipio(e.value(0), e.value(1), !e.value(2).isEmpty()); })},
    {"CriticaCepEspecialUf", test::regra(&CriticaCepEspecialUf)},
    {"CriticaCepUf", fechandoConsulta(test::regra(&CriticaCepUf))},
};

} // namespace

class tst_ugRegrasMunicipio : public QObject {
    Q_OBJECT

private slots:
    // The rules only read the tables: one fixture for the whole test.
    void initTestCase()
    {
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        preencheTabelas(*m_tabelas);
    }
    void cleanupTestCase() { m_tabelas.reset(); }

    void regras_data();
    void regras() { test::verificaCaso(kRegras); }
    void nomeDoMunicipio_data();
    void nomeDoMunicipio();
    void nomeNaoDependeDaPosicaoDaTabela();
    void criticaMunicipio_data();
    void criticaMunicipio();
    void codigosTemMensagemInstalada();

private:
    std::unique_ptr<test::FixtureTabelas> m_tabelas;
};

void tst_ugRegrasMunicipio::regras_data()
{
    test::colunasDeRegras();
    // `flag`: CriticaCepMunicipio's accept-without-CEP flag.
    const auto linha = [](const char *nome, const char *regra, const char *a, const char *b, const char *esperado,
                          bool flag = false) { test::caso(nome, regra, {a, b, flag ? "1" : ""}, esperado); };
    // A blank CEP or eight zeros gives 0081, a non-digit 0040, and a CEP starting with 00 gives
    // 0080. Seven zeros get 0040 rather than 0081, so the length is judged before the zeros.
    linha("cep vazio", "CriticaCep", " ", "", "0081");
    linha("cep sete zeros", "CriticaCep", "0000000", "", "0040");
    linha("cep letra", "CriticaCep", "0100000A", "", "0040");
    linha("cep zeros", "CriticaCep", "00000000", "", "0081");
    linha("cep 00", "CriticaCep", "00100000", "", "0080");
    linha("cep", "CriticaCep", "01001000", "", "0000");

    // An empty code and all zeros both give 0092, where CriticaMunicipioTrabalho gives 0040 for
    // empty and 0090 for zeros.
    linha("codigo vazio", "CriticaCodigoMunicipio", "", "", "0092");
    linha("codigo curto", "CriticaCodigoMunicipio", "35503", "", "0040");
    linha("codigo zeros", "CriticaCodigoMunicipio", "0000000", "", "0092");
    linha("codigo ausente", "CriticaCodigoMunicipio", "3599999", "", "0090");
    linha("codigo", "CriticaCodigoMunicipio", " 3550308 ", "", "0000");
    linha("trabalho vazio", "CriticaMunicipioTrabalho", "", "", "0040");
    linha("trabalho zeros", "CriticaMunicipioTrabalho", "0000000", "", "0090");
    linha("trabalho", "CriticaMunicipioTrabalho", "3304557", "", "0000");
    // A state, the heading of its municipalities in the picker, is no municipality code.
    linha("estado no codigo", "CriticaCodigoMunicipio", "35", "", "0040");
    linha("estado no trabalho", "CriticaMunicipioTrabalho", " 35 ", "", "0040");
    // With a state code in place of a municipality, the CEP rule raises nothing, as with an absent
    // municipality.
    linha("cep de um estado", "CriticaCepMunicipio", "02000000", "35", "0000");

    // Blank and 00 give 0101 and an unknown abbreviation gives 0100; surrounding spaces are
    // trimmed.
    linha("sigla vazia", "CriticaSiglaUf", "", "", "0101");
    linha("sigla zeros", "CriticaSiglaUf", "00", "", "0101");
    linha("sigla ausente", "CriticaSiglaUf", "XX", "", "0100");
    linha("sigla", "CriticaSiglaUf", " RJ ", "", "0000");
    // Inputs are the municipality code and the abbreviation. A mismatch between a known
    // municipality and a known state gives 0091. A zero code, a blank abbreviation or a state
    // missing from tbuf passes.
    linha("uf do municipio", "CriticaUfMunicipio", "3550308", "SP", "0000");
    linha("uf de outro estado", "CriticaUfMunicipio", "3550308", "RJ", "0091");
    linha("uf sem municipio", "CriticaUfMunicipio", "0000000", "RJ", "0000");
    linha("uf vazia", "CriticaUfMunicipio", "3550308", " ", "0000");
    linha("estado ausente da tabela", "CriticaUfMunicipio", "9900000", "RJ", "0000");

    // Inputs are the CEP, the municipality code and the flag. A single-CEP municipality accepts
    // CEPs starting with its five digits, and the flag does not widen that. A CEP outside them can
    // still pass as one of the state's special CEPs, as 09000000 and 11300000 do for São Paulo.
    linha("cep unico", "CriticaCepMunicipio", "01000123", "3550308", "0000");
    linha("fora do cep unico", "CriticaCepMunicipio", "02000000", "3550308", "0082", true);
    linha("fora do cep unico mas especial", "CriticaCepMunicipio", "09000000", "3550308", "0000");
    linha("fora do cep unico na faixa especial", "CriticaCepMunicipio", "11300000", "3550308", "0000");
    // Belo Horizonte, which has no CEP of its own, accepts 30100000 only with the flag, but
    // 33000000 passes without the flag as a special CEP.
    linha("sem cep unico com flag", "CriticaCepMunicipio", "30100000", "3106200", "0000", true);
    linha("sem cep unico sem flag", "CriticaCepMunicipio", "30100000", "3106200", "0082");
    linha("sem cep unico sem flag especial", "CriticaCepMunicipio", "33000000", "3106200", "0000");
    linha("primeira faixa", "CriticaCepMunicipio", "23799999", "3304557", "0000");
    linha("segunda faixa", "CriticaCepMunicipio", "24000000", "3304557", "0000");
    // Outside Rio's ranges the flag does not help, though 27600000 passes as a special CEP. The
    // seven-digit CEP 2004002 gets 0082 even though its first five digits, 20040, lie in the first
    // range, while a CEP with a letter passes.
    linha("fora das faixas", "CriticaCepMunicipio", "25000000", "3304557", "0082", true);
    linha("fora das faixas especial", "CriticaCepMunicipio", "27600000", "3304557", "0000", true);
    linha("cep curto fora das faixas", "CriticaCepMunicipio", "2004002", "3304557", "0082", true);
    linha("cep com letra fora das faixas", "CriticaCepMunicipio", "2004002A", "3304557", "0000", true);
    // Acrelândia is flagged for ranges but has no tb8fxcep row, so its CEP 69900000 gets 0082 even
    // with the flag.
    linha("sem linha de faixas", "CriticaCepMunicipio", "69900000", "1200013", "0082", true);
    // An absent or all-zero municipality and an empty or all-zero CEP pass.
    linha("municipio ausente", "CriticaCepMunicipio", "01000000", "3599999", "0000");
    linha("cep vazio no municipio", "CriticaCepMunicipio", "", "3550308", "0000");
    linha("cep zeros no municipio", "CriticaCepMunicipio", "00000000", "3550308", "0000");
    linha("municipio zeros", "CriticaCepMunicipio", "01000000", "0000000", "0000");

    // Inputs are the CEP and the municipality code. São Paulo's special CEPs include 09000123 and
    // reach 19300999, so 19301000 gets 0082. Acrelândia's state has none, and a CEP with a letter
    // passes.
    linha("especial 09000", "CriticaCepEspecialUf", "09000123", "3550308", "0000");
    linha("especial fim da faixa", "CriticaCepEspecialUf", "19300999", "3550308", "0000");
    linha("especial depois da faixa", "CriticaCepEspecialUf", "19301000", "3550308", "0082");
    linha("estado sem especiais", "CriticaCepEspecialUf", "69900000", "1200013", "0082");
    linha("especial com letra", "CriticaCepEspecialUf", "0900012A", "3550308", "0000");

    // Inputs are the CEP and the state code, checked against tbufcep. 19999000 lies in
    // 11000–19999, while 10000000 falls in the gap between São Paulo's two ranges.
    linha("faixa do estado", "CriticaCepUf", "19999000", "35", "0000");
    linha("entre faixas do estado", "CriticaCepUf", "10000000", "35", "0083");
    linha("estado sem faixas", "CriticaCepUf", "01000000", "99", "0083");
    linha("cep vazio no estado", "CriticaCepUf", "", "35", "0000");
    linha("estado vazio", "CriticaCepUf", "01000000", "", "0000");
    linha("cep com letra no estado", "CriticaCepUf", "1000000A", "35", "0000");
}

void tst_ugRegrasMunicipio::nomeDoMunicipio_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    // A blank name gives 0093 and a two-letter name 0010. The name is trimmed before comparing. A
    // code that is empty, unknown or only a state passes any name.
    QTest::newRow("vazio") << QStringLiteral("  ") << QStringLiteral("3550308") << "0093";
    QTest::newRow("curto") << QStringLiteral("SP") << QStringLiteral("3550308") << "0010";
    QTest::newRow("igual") << QStringLiteral(" SAO PAULO ") << QStringLiteral("3550308") << "0000";
    QTest::newRow("de outro municipio") << QStringLiteral("SAO PAULO") << QStringLiteral("3304557") << "3666";
    QTest::newRow("codigo ausente") << QStringLiteral("SAO PAULO") << QStringLiteral("3599999") << "0000";
    QTest::newRow("codigo vazio") << QStringLiteral("SAO PAULO") << QString() << "0000";
    QTest::newRow("codigo de estado") << QStringLiteral("SAO PAULO") << QStringLiteral("35") << "0000";
    // The stored name is 30 characters long, so the 30-character start of kNomeLongo passes and
    // the whole 38-character name gets 3666.
    QTest::newRow("longo guardado em 30") << kNomeLongo.left(30) << QStringLiteral("3500105") << "0000";
    QTest::newRow("longo inteiro") << kNomeLongo << QStringLiteral("3500105") << "3666";
    // The installed table keeps the accents: its own name passes, an accent that is not the table's does not.
    QTest::newRow("acentuado como na tabela") << QStringLiteral("SÃO GONÇALO") << QStringLiteral("3304904") << "0000";
    QTest::newRow("acentos de outro nome") << QStringLiteral("SÁO GONÇALO") << QStringLiteral("3304904") << "3666";
    QTest::newRow("aspas continuam recusadas") << QStringLiteral("SÃO \"GONÇALO\"") << QStringLiteral("3304904") << "0020";
    // An apostrophe passes in the table's own name only: any other name with one is refused as typed.
    QTest::newRow("apostrofo como na tabela") << QStringLiteral("DIAS D'ÁVILA") << QStringLiteral("2910057") << "0000";
    QTest::newRow("apostrofo sem o acento") << QStringLiteral("DIAS D'AVILA") << QStringLiteral("2910057") << "0020";
    QTest::newRow("apostrofo noutro codigo") << QStringLiteral("DIAS D'ÁVILA") << QStringLiteral("3550308") << "0020";
    QTest::newRow("apostrofo sem codigo") << QStringLiteral("DIAS D'ÁVILA") << QString() << "0020";
}

void tst_ugRegrasMunicipio::nomeDoMunicipio()
{
    QFETCH(QString, nome);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    // CriticaNomeMunicipio takes the name by reference and trims it; the second comparison checks
    // the trimming on refused names too.
    QString aparado = nome;
    QCOMPARE(CriticaNomeMunicipio(aparado, codigo), esperado);
    QCOMPARE(aparado, nome.trimmed());
}

void tst_ugRegrasMunicipio::nomeNaoDependeDaPosicaoDaTabela()
{
    // Another rule leaves tb8munic on another row; the name is still judged against its own code.
    QCOMPARE(CriticaCodigoMunicipio(QStringLiteral("3304557")), QStringLiteral("0000"));
    QString nome = QStringLiteral("SAO PAULO");
    // Each name check follows a code lookup of another municipality, one found and one absent, so
    // a rule that read the table's current row would judge the wrong name.
    QCOMPARE(CriticaNomeMunicipio(nome, QStringLiteral("3550308")), QStringLiteral("0000"));
    QCOMPARE(CriticaCodigoMunicipio(QStringLiteral("3599999")), QStringLiteral("0090"));
    QCOMPARE(CriticaNomeMunicipio(nome, QStringLiteral("3304557")), QStringLiteral("3666"));
}

void tst_ugRegrasMunicipio::criticaMunicipio_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("cep");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("codigoEsperado");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("sigla");
    // Status and code by case: 1 with 0090 or 0092, and no name or state, for a bad code; 0 for a
    // CEP the municipality accepts, or for no CEP; 2 with 0082 for a CEP of the right state
    // outside a single-CEP municipality; 3 with 0083 for a CEP of another state.
    const QString sp = QStringLiteral("SAO PAULO");
    QTest::newRow("codigo ausente") << "3599999" << "01000000" << "1" << "0090" << QString() << QString();
    QTest::newRow("codigo vazio") << "" << "01000000" << "1" << "0092" << QString() << QString();
    QTest::newRow("cep do municipio") << "3550308" << "01000000" << "0" << "0000" << sp << "SP";
    QTest::newRow("sem cep") << "3550308" << "" << "0" << "0000" << sp << "SP";
    QTest::newRow("cep especial") << "3550308" << "09000000" << "0" << "0000" << sp << "SP";
    QTest::newRow("cep do estado, municipio de cep unico") << "3550308" << "02000000" << "2" << "0082" << sp << "SP";
    QTest::newRow("cep de outro estado") << "3550308" << "20000000" << "3" << "0083" << sp << "SP";
    // Status 4 with code 0000 marks a CEP of the municipality's own state where the municipality
    // has no CEP or no range row; CriticaCepMunicipio alone gives 0082 for Acrelândia's 69900000.
    QTest::newRow("cep do estado, municipio sem cep") << "3106200" << "30100000" << "4" << "0000"
                                                      << "BELO HORIZONTE" << "MG";
    QTest::newRow("sem linha de faixas, cep do estado") << "1200013" << "69900000" << "4" << "0000" << "ACRELANDIA"
                                                        << "AC";
    QTest::newRow("sem linha de faixas, fora do estado") << "1200013" << "70000000" << "3" << "0083" << "ACRELANDIA"
                                                         << "AC";
    QTest::newRow("na faixa do municipio") << "3304557" << "22000000" << "0" << "0000" << "RIO DE JANEIRO" << "RJ";
}

void tst_ugRegrasMunicipio::criticaMunicipio()
{
    QFETCH(QString, codigo);
    QFETCH(QString, cep);
    QFETCH(QString, status);
    QFETCH(QString, codigoEsperado);
    QFETCH(QString, nome);
    QFETCH(QString, sigla);
    const ResultadoMunicipio r = CriticaVornGlobal.CriticaMunicipio(codigo, cep);
    QCOMPARE(r.Status, status);
    QCOMPARE(r.Codigo, codigoEsperado);
    QCOMPARE(r.NoMunicipio, nome);
    QCOMPARE(r.SgUf, sigla);
}

void tst_ugRegrasMunicipio::codigosTemMensagemInstalada()
{
    // Lists the CEP, municipality and state codes the rule cases expect, with the name rule's 3666
    // in the second list.
    test::verificaMensagens({"0080", "0081", "0082", "0083", "0090", "0091", "0092", "0093", "0100", "0101"}, {"3666"});
}

QTEST_GUILESS_MAIN(tst_ugRegrasMunicipio)
#include "tst_ugRegrasMunicipio.moc"
