/*
 * Builds the link fixtures: a complete bd8vinc row as a map of field values, the establishment map
 * of estabelecimentoValido, and the code-table rows those values refer to, each map taking caller
 * overrides through com. analisaComGrupos puts the chosen check groups on a fresh
 * SequenciasConsistencia, adds a last step that captures the occurrence count, and runs
 * AnalisaDeclaracao for 2010. achadosDaAnalise then reads te8errwa and pairs each row of
 * linhasOcorrencias with that row's PIS by position. codigosDosVinculos summarises bd8vinc by
 * prefix, link code and description.
 */
#include "FixtureVinculos.h"

#include "FixtureConsistencia.h"

#include "app/base/Database.h"
#include "app/base/Table.h"
#include "rules/ugConsistencia.h"

#include <QSqlQuery>

namespace gdvorn::test {

namespace {

// Month names without accents, spliced into field names such as VaMarcoEmpregado and
// HoTrabalhadasMarco.
constexpr const char *kMeses[12] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// `campos` is taken by value and each key of `mudancas` overwrites or adds, so an override can
// also add a field the base did not have.
QVariantMap com(QVariantMap campos, const QVariantMap &mudancas)
{
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        campos.insert(it.key(), it.value());
    return campos;
}

} // namespace

QVariantMap estabelecimentoDeTeste(const QVariantMap &mudancas)
{
    return com(estabelecimentoValido(), mudancas);
}

QVariantMap vinculoDeTeste(const QString &pis, const QVariantMap &mudancas)
{
    QVariantMap c = {{"AnBase", "2010"},
                     {"CoCgcCeiEstabelecimento", "11222333000181"},
                     {"NuPrefixoEstabelecimento", "01"},
                     {"CoPisPasepEmpregado", pis},
                     {"DaAdmissaoEmpregado", "01022005"},
                     {"NoEmpregado", "FULANO DE TAL"},
                     {"DaNascimentoEmpregado", "15031980"},
                     {"InSexo", "1"},
                     {"CoTipoRaca", "2"},
                     {"InDeficienteFisico", "2"},
                     {"CoDeficienteFisico", "0"},
                     {"CoNacionalidade", "10"},
                     {"AnChegadaEmpregado", "0000"},
                     {"CoInstrucao", "07"},
                     {"NuCartTrabEmpregado", "12345678"},
                     {"SeCartTrabEmpregado", "12345"},
                     {"CoCpfEmpregado", "12345678909"},
                     {"CoVinculo", "10"},
                     {"InAlvaraEmpregado", "2"},
                     {"CoTipoAdmissao", "2"},
                     {"VaSalContratualEmpregado", "000100000"},
                     {"CoTipoSalarioContratual", "1"},
                     {"HoSemanaisEmpregado", "44"},
                     {"CoCbo", "411010"},
                     {"CoCausaDesligamento", "00"},
                     {"VaAvisoPrevioEmpregado", "000000000"},
                     {"InSindicalizadoVinculo", "2"},
                     {"CoCNPJSindical", "33222111000100"},
                     {"Me13AdiantamentoEmpregado", "11"},
                     {"Va13AdiantamentoEmpregado", "000050000"},
                     {"Me13ParcelaFinalEmpregado", "12"},
                     {"Va13ParcelaFinalEmpregado", "000050000"},
                     {"DaDesligamentoEmpregado", "0000"},
                     {"QtDiasAfas", "000"},
                     {"CoMunicipioTrabalho", "0000000"}};
    // Twelve months, two fields each: 24 entries, e.g. VaJaneiroEmpregado=000100000 and
    // HoTrabalhadasJaneiro=010.
    for (const char *m : kMeses) {
        c.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(m)), QStringLiteral("000100000"));
        c.insert(QStringLiteral("HoTrabalhadas%1").arg(QLatin1String(m)), QStringLiteral("010"));
    }
    // The global amounts have eight digits, unlike the nine-digit monthly ones; all of these are
    // zero, and only the union contribution below is not.
    for (const char *f : {"VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
                          "VaGlobalAssistencial", "VaGlobalConfederativa", "VaGlobalFerias", "VaGlobalMultas",
                          "VaGlobalBcoHoras", "VaGlobalDissidio", "VaGlobalGratificacoes"})
        c.insert(QLatin1String(f), QStringLiteral("00000000"));
    c.insert(QStringLiteral("VaGlobalSindical"), QStringLiteral("00001000"));
    for (const char *f : {"QtCompBcoHoras", "QtCompDissidio", "QtCompGratificacoes"})
        c.insert(QLatin1String(f), QStringLiteral("00"));
    for (const char *f : {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"})
        c.insert(QLatin1String(f), QStringLiteral("00"));
    // All six leave dates are "0000", in line with the zero leave reasons and QtDiasAfas "000".
    for (const char *f : {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas",
                          "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"})
        c.insert(QLatin1String(f), QStringLiteral("0000"));
    // The overrides are applied last, so any value above, the monthly ones included, can be
    // replaced by a test.
    return com(c, mudancas);
}

void insereTabelasDoVinculo(FixtureTabelas &tabelas)
{
    // A table with several rows gets an explicit QList, while a single row goes in as one map;
    // most descriptions just repeat the code.
    tabelas.insere(QStringLiteral("tb8raca"), {{"CoRaca", "2"}, {"NoRaca", "Branca"}});
    tabelas.insere(QStringLiteral("tb8nacio"),
                   QList<QVariantMap>{{{"CoNacionalidade", "10"}, {"NoNacionalidade", "Brasileira"}},
                                      {{"CoNacionalidade", "21"}, {"NoNacionalidade", "Argentina"}}});
    QList<QVariantMap> niveis;
    for (const char *c : {"07", "09", "11"})
        niveis << QVariantMap{{"CoInstrucao", c}, {"NoInstrucao", c}};
    tabelas.insere(QStringLiteral("tb8instr"), niveis);
    tabelas.insere(QStringLiteral("tbdefi"), {{"CoTipoDeficiencia", "1"}, {"NoTipoDeficiencia", "Física"}});
    tabelas.insere(QStringLiteral("tb8tpadm"), QList<QVariantMap>{{{"CoTipoAdmissao", "2"}, {"NoTipoAdmissao", "2"}},
                                                                {{"CoTipoAdmissao", "6"}, {"NoTipoAdmissao", "6"}}});
    tabelas.insere(QStringLiteral("tb8tpsal"),
                   {{"CoTipoSalarioContratual", "1"}, {"NoTipoSalarioContratual", "Mensal"}});
    tabelas.insere(QStringLiteral("tb8cbo"), {{"CoCbo", "411010"}, {"NoCbo", "Assistente"}, {"InCriticaCbo", false},
                                              {"InCriticaAna", false}});
    QList<QVariantMap> vinculos;
    for (const char *c : {"10", "55"})
        vinculos << QVariantMap{{"CoVinculo", c}, {"NoVinculo", c}};
    tabelas.insere(QStringLiteral("tb8vinc"), vinculos);
    QList<QVariantMap> causas;
    for (const char *c : {"11", "32", "71"})
        causas << QVariantMap{{"CoCausaDesligamento", c}, {"NoCausaDesligamento", c}};
    tabelas.insere(QStringLiteral("tb8desl"), causas);
}

ResultadoVerificacoes analisaComGrupos(std::initializer_list<GrupoDeVerificacoes> grupos, bool origemArquivo)
{
    // Only the checks that the given groups put on this fresh sequence run, each group being a
    // function that adds its checks to it.
    SequenciasConsistencia s;
    for (GrupoDeVerificacoes grupo : grupos)
        grupo(s);
    // After the last check of each link: the occurrences counted so far.
    int contadas = 0;
    // Key 1000 places this step after the groups' checks as long as they use lower numbers. It
    // runs for each link, so `contadas` ends with the count seen at the last link. The reference
    // capture stays valid because AnalisaDeclaracao returns before this function does.
    s.Vinculo.insert(1000, [&contadas](AnaliseConsistencia &a) { contadas = a.QtdOcorrencias; });
    // Base year 2010 over the fixture's database folder, with `s` as the sequences to run;
    // `origemArquivo` is the only flag a caller can change.
    AnalisaDeclaracao(nullptr, databaseFolder(), false, nullptr, QStringLiteral("2010"), false, false, origemArquivo,
                      &s);
    return {achadosDaAnalise(), contadas};
}

QStringList achadosDaAnalise()
{
    // With no rows, te8errwa is never opened, which also covers the table not existing.
    QStringList linhas = linhasOcorrencias();
    if (linhas.isEmpty())
        return linhas;
    Table t(QStringLiteral("te8errwa"));
    t.Open();
    // The i-th row of te8errwa is taken to be the i-th line, so both must come in the same order.
    // "err 0040 1 1609=0100100" thus gains " " and that row's copispasep.
    for (int i = 0; !t.Eof() && i < linhas.size(); t.Next(), ++i)
        linhas[i] += QLatin1Char(' ') + t.FieldByName(QStringLiteral("copispasep")).AsString();
    return linhas;
}

QStringList codigosDosVinculos()
{
    QSqlQuery q(database());
    // Each group becomes one string, e.g. "01|10|<TxtVinculo>|3" for three stored links of prefix
    // 01 and code 10. Sorting on all three keys lets a test compare the whole list.
    q.exec(QStringLiteral("SELECT NuPrefixoEstabelecimento || '|' || CoVinculo || '|' || TxtVinculo || '|' || count(*) "
                          "FROM bd8vinc.bd8vinc GROUP BY NuPrefixoEstabelecimento, CoVinculo, TxtVinculo "
                          "ORDER BY NuPrefixoEstabelecimento, CoVinculo, TxtVinculo"));
    QStringList r;
    // If the query fails, next() is false at once and the list comes back empty.
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace gdvorn::test
