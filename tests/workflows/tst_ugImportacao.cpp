// The import without its windows: the count test on generated files, the prefix cycle, and the copy rules
// of both variants on rows put straight into the work tables.

#include "app/base/Database.h"
#include "ConteudoArquivo.h"
#include "app/base/Query.h"
#include "app/base/Table.h"
#include "entry/ugInscricaoEstab.h"
#include "workflows/ugImportacao.h"

#include "ScriptedPresenter.h"
#include "ScriptedProgress.h"
#include "TestData.h"
#include "tests/workflows/DeclaracaoImportada.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Year strings for the AnBase column of the rows put into the work tables; whatever the file's
// year, the copy writes 2010 as the base year in BD8EMP, BD8VINC and te8imp, as the expected rows
// below show.
const QString k2009 = QStringLiteral("2009");
const QString k2010 = QStringLiteral("2010");

// A file of `registros` records of 550 bytes ending in `terminador`: the last a trailer (type 9 at
// position 23) whose positions 30-35 hold `contagem`; `cauda` after it.
QByteArray arquivoComTrailer(int registros, const QByteArray &terminador, const QByteArray &contagem,
                             const QByteArray &cauda = QByteArray())
{
    QByteArray b;
    for (int i = 1; i <= registros; ++i) {
        QByteArray r(550, ' ');
        // Positions 1-6 hold the record's number, zero-padded: record 3 gives "000003".
        r.replace(0, 6, QByteArray::number(i).rightJustified(6, '0'));
        // Position 23 is the record type: '0' for the first record, '9' for the last, '2' in
        // between. A one-record file therefore has no trailer, because the first-record test wins.
        r[22] = i == 1 ? '0' : (i == registros ? '9' : '2');
        if (i == registros) {
            // Fixed content for positions 24-29 of the trailer, so only the count field differs
            // between rows.
            r.replace(23, 6, "000012");
            // Index 29 is position 30; the six bytes given are written as they are, so blanks or
            // letters can be tested.
            r.replace(29, 6, contagem);
        }
        // The terminator follows every record, the last one too. An empty terminator makes the
        // records sit at a 550-byte pitch, "\n" or "\r" at 551 and "\r\n" at 552.
        b += r + terminador;
    }
    // The tail goes after the last terminator, so it lies outside every record.
    return b + cauda;
}

// Import report in the order it was written. Tests read its fields with section(): 0 year, 1
// inscription, 2 prefix, 3 declared links, 4 dismissed, 5 duplicates, 6 imported, 7 code, 8
// sequence.
QStringList te8imp()
{
    return linhas(QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NuVinculosEstabelecimento, "
                                 "NuTotalDesligados, NuTotalDuplicados, NuTotalImportados, CoImp, Seq from te8imp order by rowid"));
}

// Sorted by year, inscription and prefix so comparisons do not depend on insert order; field 4 is
// the name and field 6 the link count.
QStringList estabelecimentos()
{
    return linhas(QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoCgcVinculado, "
                                 "NoRazaoEstabelecimento, InVornNegEstabelecimento, NuVinculosEstabelecimento, "
                                 "NuEstrangeirosEstabelec, InAvisoCnae, InSindicalizada, CoCNPJSindical "
                                 "from bd8emp order by 1, 2, 3"));
}

// Sorting also by PIS and name keeps rows that share a PIS, such as the zero PIS in duplicados, in
// a fixed order.
QStringList vinculos()
{
    return linhas(QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoPisPasepEmpregado, "
                                 "NoEmpregado, CoCausaDesligamento, HoTrabalhadasJaneiro, InSindicalizadoVinculo, "
                                 "CoDeficienteFisico, QtDiasAfas, CoCNPJSindical from bd8vinc order by 1, 2, 3, 4, 5"));
}

// The "--" row separates the two tables, so one comparison checks both and tells which table a row
// came from.
QStringList tudo() { return estabelecimentos() + QStringList{QStringLiteral("--")} + vinculos(); }

// The prefix defaults to "00", the prefix every row in these tests is inserted with unless stated.
ChaveEstabelecimento chave(const QString &ano, const QString &inscricao, const QString &prefixo = QStringLiteral("00"))
{
    return {ano, inscricao, prefixo};
}

// LayoutAnterior is set only for 2009, and the count of chosen keys is passed as the total. With
// no bar given, a local ScriptedProgress is used that lives until the call returns.
ResultadoImportacao importa(const QList<ChaveEstabelecimento> &escolhidos, int ano, Progresso *progresso = nullptr)
{
    ParametrosImportacao p;
    p.AnoImportacao = ano;
    p.LayoutAnterior = ano == 2009;
    ScriptedProgress semBarra;
    return ImportaEstabelecimentos(escolhidos, p, escolhidos.size(), progresso ? *progresso : semBarra);
}

// Builds an 11-character PIS of "1" followed by n padded to ten digits: pis(9) is "10000000009".
QString pis(int n) { return QStringLiteral("1%1").arg(n, 10, 10, QLatin1Char('0')); }

} // namespace

// Each test starts from a new data folder with the installed tables, and the work tables are
// created anew. cleanup drops the folder, so no rows carry from one test to the next.
class tst_ugImportacao : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDataFolder> m_dados;

private slots:
    void init()
    {
        m_dados = std::make_unique<TempDataFolder>(TempDataFolder::InstalledTables);
        criaTabelasDeTrabalho();
    }
    void cleanup() { m_dados.reset(); }

    void contagem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("esperado");
        const int aceita = int(ContagemArquivo::Aceita), grande = int(ContagemArquivo::GrandeDemais);
        // 050000 is the largest count accepted; the next row shows that one more is refused.
        QTest::newRow("050000 passes") << arquivoComTrailer(5, "\r\n", "050000") << aceita;
        QTest::newRow("050001 refused") << arquivoComTrailer(5, "\r\n", "050001") << grande;
        // Neither a blank nor a non-numeric count field is read as too large.
        QTest::newRow("blank count") << arquivoComTrailer(5, "\r\n", "      ") << aceita;
        QTest::newRow("non-digit count") << arquivoComTrailer(5, "\r\n", "05A001") << aceita;
        // With 314 records at the 551-byte pitch, the trailer is still found at its place.
        QTest::newRow("LF only, 300 links") << arquivoComTrailer(314, "\n", "000300") << aceita;
        QTest::newRow("LF only, 050001") << arquivoComTrailer(5, "\n", "050001") << grande;
        QTest::newRow("CR only, 050001") << arquivoComTrailer(5, "\r", "050001") << grande;
        QTest::newRow("LF CR, 050001") << arquivoComTrailer(5, "\n\r", "050001") << grande;
        // With no terminator the records are contiguous, and the trailer must still be located.
        QTest::newRow("no terminator, 050001") << arquivoComTrailer(5, "", "050001") << grande;
        // A single Ctrl-Z after the last terminator does not hide the trailer.
        QTest::newRow("Ctrl-Z tail, 050001") << arquivoComTrailer(5, "\r\n", "050001", "\x1a") << grande;
        QTest::newRow("Ctrl-Z tail, 000300") << arquivoComTrailer(5, "\r\n", "000300", "\x1a") << aceita;
        QTest::newRow("LF and Ctrl-Z tail, 050001") << arquivoComTrailer(5, "\n", "050001", "\x1a") << grande;
        // The tail is one Ctrl-Z plus 551 blanks, 552 bytes: exactly one "\r\n" record pitch, and
        // the trailer is still read.
        QTest::newRow("Ctrl-Z tail of a whole pitch") << arquivoComTrailer(5, "\r\n", "050001", "\x1a" + QByteArray(551, ' '))
                                                      << grande;
        // With only three records the count is not checked, so even 099999 passes.
        QTest::newRow("three records: not tested") << arquivoComTrailer(3, "\r\n", "099999") << aceita;
        // Bytes other than Ctrl-Z after the trailer make the count go unread, so 099999 passes.
        QTest::newRow("other bytes after the trailer") << arquivoComTrailer(5, "\r\n", "099999", "xyz") << aceita;
        // An empty file is accepted, not reported as unreadable.
        QTest::newRow("empty file") << QByteArray() << aceita;
    }
    // The enum is compared as int because the data column holds ints.
    void contagem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, esperado);
        grava(m_dados->file(QStringLiteral("VornTeste")), bytes);
        QCOMPARE(int(ConfereQuantidadeVinculos(m_dados->file(QStringLiteral("VornTeste")))), esperado);
    }
    void contagemArquivoIlegivel()
    {
        // A missing file and a folder both give Ilegivel rather than a count result.
        QCOMPARE(ConfereQuantidadeVinculos(m_dados->file(QStringLiteral("nao-existe"))), ContagemArquivo::Ilegivel);
        QCOMPARE(ConfereQuantidadeVinculos(m_dados->path()), ContagemArquivo::Ilegivel); // a folder
    }

    void anoDaOpcao()
    {
        // The year comes from the option's text, for both the previous and the current option.
        QCOMPARE(AnoDaOpcaoImportacao(QStringLiteral("Anterior - Ano 2009")), 2009);
        QCOMPARE(AnoDaOpcaoImportacao(QStringLiteral("Atual - Ano 2010")), 2010);
    }

    void proximoPrefixo_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("para");
        // Each prefix character steps through 0-9 and then A-Z; a Z in the second place resets it
        // to 0 and carries into the first.
        QTest::newRow("digit") << "G0" << "G1";
        QTest::newRow("9 to A") << "G9" << "GA";
        QTest::newRow("Z carries") << "GZ" << "H0";
        // ZZ wraps to 00, so the sequence has no end.
        QTest::newRow("ZZ wraps") << "ZZ" << "00";
        QTest::newRow("9Z to A0") << "9Z" << "A0";
        QTest::newRow("FZ back to G0") << "FZ" << "G0";
    }
    void proximoPrefixo()
    {
        QFETCH(QString, de);
        QFETCH(QString, para);
        QCOMPARE(ProximoPrefixo(de), para);
    }
    void cicloDePrefixos()
    {
        QSet<QString> vistos;
        QString p = QStringLiteral("G0");
        // 36 × 36 = 1296 steps from G0 must come back to G0 with 1296 distinct values, so
        // ProximoPrefixo passes through every two-character prefix once per cycle.
        for (int i = 0; i < 1296; ++i, p = ProximoPrefixo(p))
            vistos.insert(p);
        QCOMPARE(p, QStringLiteral("G0"));
        QCOMPARE(vistos.size(), 1296);
    }

    // Last year's file into empty tables: the links of causes 00, 71 and 78 come, the others are counted
    // as dismissed; an establishment whose links all have other causes is not created, one declared without
    // employees is.
    void anteriorNovos()
    {
        // Declares five links; only the three with causes 00, 71 and 78 are copied, so BD8EMP gets
        // 000003 while te8imp keeps the declared 000005.
        insereLinha("te8emp", estabelecimento(k2009, kCnpjA, "00", kVinculadoA, true, 5));
        // Declared without employees: it is created with InVornNegEstabelecimento 1 and a link
        // count of 000000.
        insereLinha("te8emp", estabelecimento(k2009, kCnpjB, "00", kVinculadoA, false));
        // Its single link has cause 12, so te8imp shows 1 dismissed and 0 imported and no BD8EMP
        // row is made.
        insereLinha("te8emp", estabelecimento(k2009, kCnpjC, "00", kVinculadoA, true, 1));
        const char *causas[] = {"00", "71", "78", "12", "60"};
        for (int i = 0; i < 5; ++i)
            insereLinha("te8vinc", vinculo(k2009, kCnpjA, "00", pis(i + 1), QLatin1String(causas[i])));
        insereLinha("te8vinc", vinculo(k2009, kCnpjC, "00", pis(9), "12"));

        // A bar is passed so the copy of three establishments runs with a bar given by the caller.
        ScriptedProgress barra;
        QCOMPARE(importa({chave(k2009, kCnpjA), chave(k2009, kCnpjB), chave(k2009, kCnpjC)}, 2009, &barra),
                 ResultadoImportacao::Concluida);
        // The last-year layout leaves InAvisoCnae 1, and both the union flag and the union CNPJ
        // empty.
        QCOMPARE(estabelecimentos(),
                 QStringList({"2010|" + kCnpjA + "|00|" + kVinculadoA + "|EMPRESA 0181|0|000003|00000|1||",
                              "2010|" + kCnpjB + "|00|" + kVinculadoA + "|EMPRESA 0262|1|000000|00000|1||"}));
        // The last-year layout stores hours and days away as 000 and leaves the union and
        // disability fields empty.
        QCOMPARE(vinculos(), QStringList({"2010|" + kCnpjA + "|00|" + pis(1) + "|JOSE DA SILVA|00|000|||000|",
                                          "2010|" + kCnpjA + "|00|" + pis(2) + "|JOSE DA SILVA|71|000|||000|",
                                          "2010|" + kCnpjA + "|00|" + pis(3) + "|JOSE DA SILVA|78|000|||000|"}));
        QCOMPARE(te8imp(), QStringList({"2010|" + kCnpjA + "|00|000005|2|0|3||", "2010|" + kCnpjB + "|00|000000|0|0|0||",
                                        "2010|" + kCnpjC + "|00|000001|1|0|0||"}));
    }

    // This year's file: every link, whatever its cause, with its hours and union membership.
    void atualNovo()
    {
        // Two links are declared, and both are copied, the cause 12 one too.
        insereLinha("te8emp", estabelecimento(k2010, kCnpjA, "00", kVinculadoA, true, 2));
        insereLinha("te8vinc", vinculo(k2010, kCnpjA, "00", pis(1), "00"));
        insereLinha("te8vinc", vinculo(k2010, kCnpjA, "00", pis(2), "12"));
        QCOMPARE(importa({chave(k2010, kCnpjA)}, 2010), ResultadoImportacao::Concluida);
        // In this year's layout InAvisoCnae is 0 and InSindicalizada is 1.
        QCOMPARE(estabelecimentos(),
                 QStringList({"2010|" + kCnpjA + "|00|" + kVinculadoA + "|EMPRESA 0181|0|000002|00000|0|1|"}));
        // Hours (176), union membership and disability come from the file.
        QCOMPARE(vinculos(), QStringList({"2010|" + kCnpjA + "|00|" + pis(1) + "|JOSE DA SILVA|00|176|1|1||",
                                          "2010|" + kCnpjA + "|00|" + pis(2) + "|JOSE DA SILVA|12|176|1|1||"}));
        QCOMPARE(te8imp(), QStringList({"2010|" + kCnpjA + "|00|000002|0|0|2||"}));
    }

    // An establishment already stored with the same linked CNPJ, by the employees on either side.
    void existente_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("baseComEmpregados");
        QTest::addColumn<bool>("arquivoComEmpregados");
        QTest::addColumn<QString>("razao");     // the name left in BD8EMP
        QTest::addColumn<QString>("contagens"); // te8imp: dismissed|duplicates|imported|code|seq
        QTest::addColumn<int>("quantos");       // links of the establishment afterwards
        // If the file brings no employees, the stored row and its link stay, and te8imp gets code
        // 1501 with nothing imported.
        QTest::newRow("last year, file without employees") << 2009 << true << false << "GUARDADA" << "0|0|0|1501|1" << 1;
        QTest::newRow("this year, file without employees") << 2010 << true << false << "GUARDADA" << "0|0|0|1501|1" << 1;
        // If only the file has employees, the file's name replaces GUARDADA. For last year, cause
        // 12 is dismissed and 1 link is imported, with code 1504 at sequence 2.
        QTest::newRow("last year, stored without employees") << 2009 << false << true << "EMPRESA 0181" << "1|0|1|1504|2" << 1;
        // For this year, both links are imported, with code 1502.
        QTest::newRow("this year, stored without employees") << 2010 << false << true << "EMPRESA 0181" << "0|0|2|1502|1" << 2;
        // If both sides have employees, pis(1) with cause 00 matches the stored link and counts as
        // a duplicate. Last year dismisses the cause 12 link; this year imports it.
        QTest::newRow("last year, both with employees") << 2009 << true << true << "GUARDADA" << "1|1|0||" << 1;
        QTest::newRow("this year, both with employees") << 2010 << true << true << "GUARDADA" << "0|1|1||" << 2;
    }
    void existente()
    {
        QFETCH(int, ano);
        QFETCH(bool, baseComEmpregados);
        QFETCH(bool, arquivoComEmpregados);
        QFETCH(QString, razao);
        QFETCH(QString, contagens);
        QFETCH(int, quantos);
        const QString a = QString::number(ano);
        // The stored row is always a 2010 row because the copy writes the base year 2010 for both
        // layouts.
        QVariantMap base = estabelecimento(k2010, kCnpjA, "00", kVinculadoA, baseComEmpregados, 1);
        // A name the file never has, so the name left in BD8EMP shows whose data stayed.
        base["NoRazaoEstabelecimento"] = "GUARDADA";
        insereLinha("bd8emp", base);
        if (baseComEmpregados)
            insereLinha("bd8vinc", vinculo(k2010, kCnpjA, "00", pis(1), "00"));
        // The file's row declares two links whether or not te8vinc receives any.
        insereLinha("te8emp", estabelecimento(a, kCnpjA, "00", QStringLiteral("123456789012"), arquivoComEmpregados, 2));
        if (arquivoComEmpregados) {
            insereLinha("te8vinc", vinculo(a, kCnpjA, "00", pis(1), "00"));
            insereLinha("te8vinc", vinculo(a, kCnpjA, "00", pis(2), "12"));
        }
        QCOMPARE(importa({chave(a, kCnpjA)}, ano), ResultadoImportacao::Concluida);
        // Field 4 of a BD8EMP row is NoRazaoEstabelecimento.
        QCOMPARE(estabelecimentos().first().section(QLatin1Char('|'), 4, 4), razao);
        QCOMPARE(estabelecimentos().size(), 1);
        // section(4) without an end takes field 4 to the last one:
        // dismissed|duplicates|imported|code|seq.
        QCOMPARE(te8imp().first().section(QLatin1Char('|'), 4), contagens);
        QCOMPARE(vinculos().size(), quantos);
        // Except in the 1501 case, the stored count must equal the links present afterwards: 2
        // gives "000002".
        if (!contagens.contains(QLatin1String("1501")))
            QCOMPARE(estabelecimentos().first().section(QLatin1Char('|'), 6, 6),
                     QString::number(quantos).rightJustified(6, QLatin1Char('0')));
    }

    // The inscription and prefix stored with another linked CNPJ: the first free prefix from G0 on.
    void outroVinculado_data()
    {
        QTest::addColumn<int>("ocupados"); // prefixes of the cycle taken from G0 on
        QTest::addColumn<QString>("linha");
        QTest::newRow("G0 free") << 0 << "00|000001|0|0|1|1505|1";
        QTest::newRow("G0 taken") << 1 << "G1|000001|0|0|1|1505|1";
        // If the whole cycle is taken, te8imp keeps prefix 00, imports 0 and records 1506.
        QTest::newRow("all taken") << 1296 << "00|000001|0|0|0|1506|1";
    }
    void outroVinculado()
    {
        QFETCH(int, ocupados);
        QFETCH(QString, linha);
        // Stored at prefix 00 with kVinculadoB, while the file's row uses kVinculadoA.
        QList<QVariantMap> base{estabelecimento(k2010, kCnpjA, "00", kVinculadoB, true, 0)};
        QString p = QStringLiteral("G0");
        // Takes `ocupados` prefixes from G0 on. Prefix 00 is skipped because it is already in
        // `base`; with 1296 the loop reaches every prefix, 00 included.
        for (int i = 0; i < ocupados; ++i, p = ProximoPrefixo(p))
            if (p != QLatin1String("00")) // stored already
                base << estabelecimento(k2010, kCnpjA, p, kVinculadoB, true, 0);
        // The up to 1296 inserts are committed together before the snapshot `antes` is taken.
        Transaction t;
        for (const QVariantMap &e : base)
            insereLinha("bd8emp", e);
        t.commit();
        const QStringList antes = tudo();
        insereLinha("te8emp", estabelecimento(k2010, kCnpjA, "00", kVinculadoA, true, 1));
        insereLinha("te8vinc", vinculo(k2010, kCnpjA, "00", pis(1), "00"));
        QCOMPARE(importa({chave(k2010, kCnpjA)}, 2010), ResultadoImportacao::Concluida);
        // The prefix the new establishment must get: G0 if nothing is taken, G1 if G0 is.
        const QString novo = ocupados == 0 ? QStringLiteral("G0") : QStringLiteral("G1");
        // For these two rows the expected line is the new prefix followed by `linha` from its
        // third character.
        if (ocupados == 0 || ocupados == 1)
            QCOMPARE(te8imp().first(), "2010|" + kCnpjA + "|" + (ocupados ? QStringLiteral("G1") : QStringLiteral("G0")) +
                                           linha.mid(2));
        else
            QCOMPARE(te8imp().first(), "2010|" + kCnpjA + "|" + linha);
        // With no free prefix, BD8EMP and BD8VINC must be exactly as before.
        if (ocupados == 1296) {
            QCOMPARE(tudo(), antes);
            return;
        }
        // contains() is used because the stored rows at other prefixes are listed too.
        QVERIFY(estabelecimentos().contains("2010|" + kCnpjA + "|" + novo + "|" + kVinculadoA + "|EMPRESA 0181|0|000001|00000|0|1|"));
        QCOMPARE(vinculos(), QStringList({"2010|" + kCnpjA + "|" + novo + "|" + pis(1) + "|JOSE DA SILVA|00|176|1|1||"}));
    }

    void mensagensInstaladas()
    {
        // Every code the import writes to te8imp must be among the installed messages, each of
        // kind INF.
        expectInstalledMessages({{"1501", "INF"}, {"1502", "INF"}, {"1504", "INF"}, {"1505", "INF"}, {"1506", "INF"}});
    }

    // The identification checks: the first failing code is kept and nothing is copied.
    void identificacao_data()
    {
        QTest::addColumn<QString>("inscricao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("codigo"); // empty: imported
        QTest::newRow("CNPJ") << kCnpjA << "1" << "00" << "";
        QTest::newRow("CEI") << kCei << "3" << "00" << "";
        // Dropping the first two characters leaves a 12-digit CEI.
        QTest::newRow("12-digit CEI") << kCei.mid(2) << "3" << "00" << "";
        // An inscription that passes both checks is imported under type 1.
        QTest::newRow("CNPJ and CEI") << QStringLiteral("00000100001602") << "1" << "00" << "";
        QTest::newRow("neither") << QStringLiteral("11222333000180") << "1" << "00" << "0053";
        QTest::newRow("type 2") << kCnpjA << "2" << "00" << "0130";
        QTest::newRow("CNPJ as CEI") << kCnpjA << "3" << "00" << "0135";
        QTest::newRow("one-character prefix") << kCnpjA << "1" << "0" << "0062";
        // Both the inscription and the prefix fail, yet 0053 is kept, so the inscription is
        // checked before the prefix.
        QTest::newRow("neither, bad prefix too") << QStringLiteral("11222333000180") << "1" << "0" << "0053";
    }
    void identificacao()
    {
        QFETCH(QString, inscricao);
        QFETCH(QString, tipo);
        QFETCH(QString, prefixo);
        QFETCH(QString, codigo);
        QVariantMap e = estabelecimento(k2010, inscricao, prefixo, kVinculadoA, true, 1);
        e["InInscrEstabelecimento"] = tipo;
        insereLinha("te8emp", e);
        insereLinha("te8vinc", vinculo(k2010, inscricao, prefixo, pis(1), "00"));
        QCOMPARE(importa({chave(k2010, inscricao, prefixo)}, 2010), ResultadoImportacao::Concluida);
        const QStringList imp = te8imp();
        QCOMPARE(imp.size(), 1);
        // te8imp keeps the inscription as given, 12 digits too, while BD8VINC gets the completed
        // form checked at the end.
        QCOMPARE(imp.first().section(QLatin1Char('|'), 1, 1), inscricao);
        // Field 7 is CoImp; it is empty when the row was imported.
        QCOMPARE(imp.first().section(QLatin1Char('|'), 7, 7), codigo);
        QCOMPARE(estabelecimentos().size(), codigo.isEmpty() ? 1 : 0);
        if (codigo.isEmpty()) // a 12-digit CEI is stored as "00" + its digits, its links too
            QCOMPARE(vinculos().first().section(QLatin1Char('|'), 1, 1), CompletaInscricaoEstab(inscricao));
    }

    // A link is there already when year, inscription, prefix, PIS and admission match, and the name too
    // for a zero PIS.
    void duplicados()
    {
        const QString zero = QStringLiteral("00000000000");
        insereLinha("bd8emp", estabelecimento(k2010, kCnpjA, "00", kVinculadoA, true, 2));
        insereLinha("bd8vinc", vinculo(k2010, kCnpjA, "00", pis(1), "00", QStringLiteral("ANA")));
        insereLinha("bd8vinc", vinculo(k2010, kCnpjA, "00", zero, "00", QStringLiteral("BETO")));
        insereLinha("te8emp", estabelecimento(k2010, kCnpjA, "00", kVinculadoA, true, 4));
        // Same PIS with another name: with a nonzero PIS the name is not compared, so this is a
        // duplicate.
        insereLinha("te8vinc", vinculo(k2010, kCnpjA, "00", pis(1), "00", QStringLiteral("OUTRO NOME")));
        // Zero PIS and the same name as the stored BETO: a duplicate.
        insereLinha("te8vinc", vinculo(k2010, kCnpjA, "00", zero, "00", QStringLiteral("BETO")));
        // Zero PIS with a new name: imported.
        insereLinha("te8vinc", vinculo(k2010, kCnpjA, "00", zero, "00", QStringLiteral("CAIO")));
        QVariantMap outraAdmissao = vinculo(k2010, kCnpjA, "00", pis(1), "00", QStringLiteral("ANA"));
        // Only the admission date differs from the stored ANA link, so it is imported. The totals
        // are 2 duplicates and 2 imported.
        outraAdmissao["DaAdmissaoEmpregado"] = "01032007";
        insereLinha("te8vinc", outraAdmissao);
        QCOMPARE(importa({chave(k2010, kCnpjA)}, 2010), ResultadoImportacao::Concluida);
        QCOMPARE(te8imp(), QStringList({"2010|" + kCnpjA + "|00|000004|0|2|2||"}));
        QCOMPARE(linhas(QStringLiteral("select NoEmpregado from bd8vinc order by 1")),
                 QStringList({"ANA", "ANA", "BETO", "CAIO"}));
        // Four links, the same number as the rows now in BD8VINC.
        QCOMPARE(estabelecimentos().first().section(QLatin1Char('|'), 6, 6), QStringLiteral("000004"));
    }

    // A second import replaces te8imp: it holds only the second run's rows.
    void segundaImportacao()
    {
        // Both rows stay in te8emp, and each run chooses only one of them.
        insereLinha("te8emp", estabelecimento(k2010, kCnpjA, "00", kVinculadoA, false));
        insereLinha("te8emp", estabelecimento(k2010, kCnpjB, "00", kVinculadoA, false));
        QCOMPARE(importa({chave(k2010, kCnpjA)}, 2010), ResultadoImportacao::Concluida);
        QCOMPARE(importa({chave(k2010, kCnpjB)}, 2010), ResultadoImportacao::Concluida);
        // Only the second run's row is in te8imp, while BD8EMP keeps both establishments.
        QCOMPARE(te8imp(), QStringList({"2010|" + kCnpjB + "|00|000000|0|0|0||"}));
        QCOMPARE(estabelecimentos().size(), 2);
    }

    // Cancel during the copy: Yes leaves BD8EMP, BD8VINC and te8imp as before; No goes on to the end.
    void cancelamento_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void cancelamento()
    {
        QFETCH(bool, confirma);
        // A first import leaves a row in te8imp, so the Yes case can show that te8imp is restored
        // rather than emptied.
        insereLinha("te8emp", estabelecimento(k2010, kCnpjC, "00", kVinculadoA, false));
        QCOMPARE(importa({chave(k2010, kCnpjC)}, 2010), ResultadoImportacao::Concluida);
        insereLinha("te8emp", estabelecimento(k2010, kCnpjA, "00", kVinculadoA, true, 30));
        for (int i = 1; i <= 30; ++i)
            insereLinha("te8vinc", vinculo(k2010, kCnpjA, "00", pis(i), "00"));
        const QStringList antes = tudo(), impAntes = te8imp();
        ScriptedPresenter caixas;
        // The scripted box answers the confirmation asked after the cancel request.
        caixas.answer(confirma ? MessageButton::Yes : MessageButton::No);
        struct Metade : ScriptedProgress {
            void mostraPosicao(int p) override
            {
                // Asks only once, at the first position of 50 or more. `pedido` stops further
                // requests, so exactly one box appears.
                if (p >= 50 && !pedido) {
                    pedido = true;
                    solicitaCancelamento();
                }
            }
            bool pedido = false;
        } barra; // per link: halfway through the links
        const ResultadoImportacao r = importa({chave(k2010, kCnpjA)}, 2010, &barra);
        // Exactly one confirmation box, with this text.
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.first().text, QStringLiteral("Deseja interromper?"));
        if (confirma) {
            QCOMPARE(r, ResultadoImportacao::Interrompida);
            // An interrupted run leaves the permanent tables and te8imp equal to their snapshots.
            QCOMPARE(tudo(), antes);
            QCOMPARE(te8imp(), impAntes);
        } else {
            QCOMPARE(r, ResultadoImportacao::Concluida);
            QCOMPARE(vinculos().size(), 30);
            // After No, all 30 links are copied and te8imp holds only this run's row.
            QCOMPARE(te8imp(), QStringList({"2010|" + kCnpjA + "|00|000030|0|0|30||"}));
        }
    }

    // A program that ends abruptly halfway through the copy leaves the permanent tables as they were.
    void mortoNoMeio()
    {
        // A stored establishment with a link, so the unchanged check also covers rows that were
        // there before.
        insereLinha("bd8emp", estabelecimento(k2010, kCnpjB, "00", kVinculadoA, true, 1));
        insereLinha("bd8vinc", vinculo(k2010, kCnpjB, "00", pis(900), "00"));
        // Last year's file with 40 links of cause 00, all of which would be copied.
        insereLinha("te8emp", estabelecimento(k2009, kCnpjA, "00", kVinculadoA, true, 40));
        for (int i = 1; i <= 40; ++i)
            insereLinha("te8vinc", vinculo(k2009, kCnpjA, "00", pis(i), "00"));
        const QStringList antes = tudo();
        // Closed before fork so the child opens its own connection; the parent reopens only after
        // the child has ended.
        closeDatabase();

        const pid_t filho = fork();
        if (filho == 0) {
            struct Morre : Progresso {
                void mostraPosicao(int p) override
                {
                    // Ends the child once the position reaches half the maximum. _exit runs no
                    // destructors or exit handlers, so the copy stops with nothing committed or
                    // closed.
                    if (p * 2 >= maximum())
                        _exit(7);
                }
                // No events are processed in the child.
                void executaEventos() override {}
            } barra;
            openDatabase(m_dados->path());
            importa({chave(k2009, kCnpjA)}, 2009, &barra);
            // Status 0 would mean the import finished before half. Expecting 7 proves the child
            // died in the middle of the copy.
            _exit(0);
        }
        QVERIFY(filho > 0);
        int estado = 0;
        QCOMPARE(waitpid(filho, &estado, 0), filho);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 7);
        openDatabase(m_dados->path());
        // After reopening, the stored rows are exactly as before and none of the 40 links is
        // present.
        QCOMPARE(tudo(), antes);
        // The links database file is still there and not empty after the abrupt end.
        QVERIFY(QFileInfo(m_dados->file(QStringLiteral("bd8vinc.db"))).size() > 0);
    }
};

QTEST_GUILESS_MAIN(tst_ugImportacao)
#include "tst_ugImportacao.moc"
