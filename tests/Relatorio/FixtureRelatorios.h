/*
 * Helpers that write the report tests' data straight through the "GDVORN" connection, which must
 * already be open. insere takes its table definition from Schema, creates the table if it is
 * missing, then inserts one row, so tables appear in the order montaDeclaracao first touches them.
 * A QVERIFY failure inside insere records the failure and returns from insere only;
 * montaDeclaracao goes on to the next row. criaVazia gives the tests a table that exists but holds
 * no rows.
 */
#pragma once
// A small declaration for the report tests: 11 recorded volumes, two establishments with links, findings,
// structure errors and an import, in a temporary data folder with the installed message texts.

#include "app/base/Schema.h"

#include "TestData.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>
#include <QtTest>

namespace gdvorn::test {

// QVariantMap iterates its keys in sorted order, and both the column list and the bound values
// below follow that same order, so each value lands in its own column.
inline void insere(const QString &tabela, const QVariantMap &valores)
{
    const TableDef &t = Schema::require(tabela);
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("GDVORN"));
    QSqlQuery existe(db);
    // The result is not checked; a table that could not be created shows up as a failure at
    // prepare or exec.
    existe.exec(t.createTableSql().replace(QStringLiteral("CREATE TABLE "), QStringLiteral("CREATE TABLE IF NOT EXISTS ")));
    QStringList nomes, marcas;
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        nomes << quotedIdentifier(it.key());
        marcas << QStringLiteral("?");
    }
    QSqlQuery q(db);
    QVERIFY(q.prepare(QStringLiteral("insert into %1 (%2) values (%3)").arg(t.name, nomes.join(','), marcas.join(','))));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// A table with no rows, for report paths that must see the table present but empty.
inline void criaVazia(const QString &tabela)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("GDVORN")));
    q.exec(Schema::require(tabela).createTableSql().replace(QStringLiteral("CREATE TABLE "),
                                                            QStringLiteral("CREATE TABLE IF NOT EXISTS ")));
}

// Each volume gets one te8proid row and one te8proes row; only volume 2 differs, being flagged as
// a rectification and holding the CEI establishment.
inline void montaDeclaracao()
{
    // volumes 1..11, inserted out of order; volume 2 holds a CEI establishment
    for (int v : {10, 2, 11, 1, 3, 4, 5, 6, 7, 8, 9}) {
        const QString nu = QString::number(v);
        insere(QStringLiteral("te8proid"),
               {{"NuDisquete", nu}, {"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", "11222333000181"},
                {"NuPrefixoEstabelecimento", "00"}, {"InInscrEstabelecimento", "1"},
                {"NoRazaoEstabelecimento", "EMPRESA UM"}, {"NoResponsavelArquivo", "FULANO"},
                {"CoCgcCeiResponsavel", "11222333000181"}, {"InInscrResponsavel", "1"}, {"InRetificacao", v == 2},
                {"DaGeracao", "15012011"}, {"NuEstabelecimentos", "000001"}, {"NuVinculos", "000002"}});
        // Volume 2 stores the CEI inscription with inscription type "3"; every other volume stores
        // the CNPJ establishment with type "1".
        insere(QStringLiteral("te8proes"),
               {{"NuDisquete", nu}, {"CoCgcCeiEstabelecimento", v == 2 ? "00123456789012" : "11222333000181"},
                {"NuPrefixoEstabelecimento", "00"}, {"CoCgcVinculado", "00000000000000"},
                {"InInscrEstabelecimento", v == 2 ? "3" : "1"}, {"NoRazaoEstabelecimento", "ESTAB " + nu},
                {"NuVinculosEstabelecimento", "000002"}, {"DaEncerramentoAtividade", ""}});
    }
    // two establishments of 2010; the second closed in 2011; a link of another year must not show
    insere(QStringLiteral("bd8emp"), {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", "11222333000181"},
                                      {"NuPrefixoEstabelecimento", "00"}, {"InInscrEstabelecimento", "1"},
                                      {"NoRazaoEstabelecimento", "EMPRESA UM"}, {"DaEncerramentoAtividade", "00000000"}});
    // The CEI establishment uses prefix "01", which the links and findings below repeat so that
    // they match it.
    insere(QStringLiteral("bd8emp"), {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", "00123456789012"},
                                      {"NuPrefixoEstabelecimento", "01"}, {"InInscrEstabelecimento", "3"},
                                      {"NoRazaoEstabelecimento", "0000"}, {"DaEncerramentoAtividade", "31012011"}});
    insere(QStringLiteral("bd8resp"), {{"CoCgcCeiResponsavel", "11222333000181"}, {"InInscrResponsavel", "1"},
                                       {"NoResponsavelArquivo", "FULANO"}, {"CoCpfResponsavel", "12345678909"}});
    // Every link shares the admission date, salary and union contribution, so the rows differ only
    // in year, establishment, PIS, name and dismissal field.
    auto vinculo = [](const char *ano, const char *insc, const char *pref, const char *pis, const char *nome,
                      const char *deslig) {
        insere(QStringLiteral("bd8vinc"),
               {{"AnBase", ano}, {"CoCgcCeiEstabelecimento", insc}, {"NuPrefixoEstabelecimento", pref},
                {"CoPisPasepEmpregado", pis}, {"DaAdmissaoEmpregado", "01012005"}, {"NoEmpregado", nome},
                {"DaDesligamentoEmpregado", deslig}, {"VaSalContratualEmpregado", "000012345"},
                {"VaGlobalSindical", "00000000"}});
    };
    vinculo("2010", "11222333000181", "00", "12345678901", "ANA", "0000");
    vinculo("2010", "11222333000181", "00", "12345678902", "BIA", "0000");
    vinculo("2010", "00123456789012", "01", "12345678903", "CAIO", "1503");
    vinculo("2009", "00123456789012", "01", "12345678904", "VELHO", "0000");
    // findings, one row per field, numbered in the order written, each row with its finding's number: one
    // error with two fields on a link, one warning on an establishment, one more error on the link
    auto achado = [](const char *tipo, const char *seq, const char *numero, const char *codigo, const char *lbl,
                     const char *conteudo, const char *reg) {
        // Every finding row carries the same link's identification, so the rows are told apart
        // only by kind, code, label, content, sequence and finding number.
        insere(QStringLiteral("te8errwa"),
               {{"errwar", tipo}, {"inscricao", "00123456789012"}, {"tipoinscricao", "3"}, {"prefixo", "01"},
                {"tiporegistro", reg}, {"retorno", codigo}, {"razaosocial", "EMPRESA DOIS"},
                {"copispasep", "12345678903"}, {"noempregado", "CAIO"}, {"DaAdmissao", "01012005"}, {"lbl", lbl},
                {"Conteudo", conteudo}, {"Sequencial", seq}, {"Achado", numero}});
    };
    achado("err", "000001", "000001", "1671", "1610", "12345678903", "2");
    // Achado repeats the first row's sequence "000001", so rows 1 and 2 read as one finding with
    // two fields.
    achado("err", "000002", "000001", "1671", "1611", "01012005", "2");
    achado("war", "000003", "000003", "1670", "1600", "00123456789012", "1");
    // Its own Achado "000004" keeps it a separate finding from the first error on the same link.
    achado("err", "000004", "000004", "1672", "1610", "98765432100", "2");
    insere(QStringLiteral("te8stru"), {{"AnBase", "2010"}, {"CoMsg", "1600"}, {"Sequencia", "000003"},
                                       {"InscricaoPrefixo", "1122233300018100"}, {"PosicaoInicial", "012"},
                                       {"Conteudo", "ABC"}});
    // The totals add up: 7 imported plus 2 dismissed plus 1 duplicated give the 10 links of the
    // establishment.
    insere(QStringLiteral("te8imp"), {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", "11222333000181"},
                                      {"NuPrefixoEstabelecimento", "00"}, {"CoCgcVinculado", "00000000000000"},
                                      {"InInscrEstabelecimento", "1"}, {"NuVinculosEstabelecimento", "000010"},
                                      {"NuTotalDesligados", "000002"}, {"NuTotalDuplicados", "000001"},
                                      {"NuTotalImportados", "000007"}, {"CoImp", "1600"}, {"Seq", "001"}});
    // Here all 5 links were imported, with no dismissed or duplicated links.
    insere(QStringLiteral("te8imp"), {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", "00123456789012"},
                                      {"NuPrefixoEstabelecimento", "01"}, {"CoCgcVinculado", "00000000000000"},
                                      {"InInscrEstabelecimento", "3"}, {"NuVinculosEstabelecimento", "000005"},
                                      {"NuTotalDesligados", "000000"}, {"NuTotalDuplicados", "000000"},
                                      {"NuTotalImportados", "000005"}, {"CoImp", "0000"}, {"Seq", "000"}});
}

} // namespace gdvorn::test
