#include "app/ugEstrutura.h"

#include "app/base/EngineError.h"
#include "app/base/Table.h"
#include "app/ugExcecao.h"

#include "TestData.h"

#include <QSqlQuery>
#include <QtTest>

using namespace gdvorn;

namespace {

// The columns of a table as the file holds them: name and declared type, in order.
QStringList colunas(const QString &esquema, const QString &tabela)
{
    // table_info yields one row per column with the name in field 1 and the declared type in field
    // 2, giving entries such as "TxtNatJur VARCHAR(200)"; an unknown table yields no rows, so the
    // list is empty.
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(esquema, tabela)))
        return {};
    QStringList c;
    while (q.next())
        c << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    return c;
}

// The indexes of a table: uniqueness and fields, in the order of the index list.
QStringList indices(const QString &esquema, const QString &tabela)
{
    QSqlQuery q(database());
    // index_list gives each index's name in field 1 and its unique flag ("1" or "0") in field 2;
    // the index name itself is left out of the result, so only uniqueness and fields are compared.
    q.exec(QStringLiteral("PRAGMA \"%1\".index_list(\"%2\")").arg(esquema, tabela));
    QStringList nomes, unicos;
    while (q.next()) {
        nomes << q.value(1).toString();
        unicos << q.value(2).toString();
    }
    QStringList r;
    for (int i = 0; i < nomes.size(); ++i) {
        QSqlQuery c(database());
        // index_info lists the index's fields in key order with the field name in field 2, so a
        // three-field unique key reads "1:A;B;C".
        c.exec(QStringLiteral("PRAGMA \"%1\".index_info(\"%2\")").arg(esquema, nomes[i]));
        QStringList campos;
        while (c.next())
            campos << c.value(2).toString();
        r << unicos[i] + QLatin1Char(':') + campos.join(QLatin1Char(';'));
    }
    return r;
}

// The count is -1 when the query fails, for example on a missing table, so a failure is not
// mistaken for an empty table (0); an unqualified name is looked up by SQLite in main before
// attached schemas.
int linhas(const QString &tabela)
{
    QSqlQuery q(database());
    q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(tabela));
    return q.next() ? q.value(0).toInt() : -1;
}

void escreveArquivo(const QString &caminho, const QByteArray &conteudo)
{
    // QFile closes and flushes when f leaves scope, so the content is on disk before the caller
    // reads it back.
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

class TestUgEstrutura : public QObject {
    Q_OBJECT

private slots:
    void init() { m_pasta = std::make_unique<test::TempDataFolder>(); }
    void cleanup() { m_pasta.reset(); }

    void copyHasTheModelsFieldsAndIndexes_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<int>("campos");
        // campos is the model's expected column count; the copy must match it and match the model
        // column for column.
        QTest::newRow("emp") << "BD8emp" << "Te8emp" << 56;
        QTest::newRow("vinc") << "BD8vinc" << "Te8vinc" << 100;
        QTest::newRow("resp") << "BD8resp" << "Te8resp" << 27;
    }
    void copyHasTheModelsFieldsAndIndexes()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, nova);
        QFETCH(int, campos);
        // Each model lives in an attached schema of the same name, for example bd8emp.bd8emp,
        // hence colunas(m, m).
        const QString m = modelo.toLower(), n = nova.toLower();

        // An older work table of another shape, with a row, is replaced.
        execSql(QStringLiteral("CREATE TABLE main.%1 (x VARCHAR(3))").arg(n));
        // A one-column table holding a row stands where the copy goes, so a pass proves the old
        // table is replaced, not kept or merged.
        execSql(QStringLiteral("INSERT INTO main.%1 VALUES ('abc')").arg(n));

        QVERIFY(CopiaEstruturaTabela(modelo, nova, kAlias, true));
        const QStringList esperado = colunas(m, m);
        QCOMPARE(esperado.size(), campos);
        QCOMPARE(colunas("main", n), esperado);
        QCOMPARE(indices("main", n), indices(m, m));
        QCOMPARE(linhas(n), 0);

        // Copying again over a filled work table leaves it empty with the same shape.
        Table trabalho(nova);
        // The row is written through the Table layer, and its first field is set to "2010", so the
        // next copy must clear real data.
        trabalho.Open();
        trabalho.Append();
        trabalho.Fields(0).setAsString("2010");
        trabalho.Post();
        trabalho.Close();
        CriaTabelaComEstrutura(modelo, nova, kAlias, true);
        QCOMPARE(colunas("main", n), esperado);
        QCOMPARE(linhas(n), 0);

        // Without indexes: the same fields and no index.
        CriaTabelaComEstrutura(modelo, nova, kAlias, false);
        QCOMPARE(colunas("main", n), esperado);
        QVERIFY(indices("main", n).isEmpty());
    }

    void copyKeepsTheModelsKey()
    {
        CriaTabelaComEstrutura("BD8emp", "Te8emp", kAlias, true);
        // Declared types are kept as the model states them, lengths included.
        QVERIFY(colunas("main", "te8emp").contains("TxtNatJur VARCHAR(200)"));
        // The model's only index is unique over three fields, and the copy must keep that key and
        // its field order.
        QCOMPARE(indices("main", "te8emp"),
                 QStringList{"1:AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento"});
    }

    void failuresOfTheCopy()
    {
        // A model missing from its file.
        execSql("DROP TABLE bd8resp.bd8resp");
        QVERIFY(!CopiaEstruturaTabela("BD8resp", "Te8resp", kAlias, true));
        QVERIFY_THROWS_EXCEPTION(EngineError, CriaTabelaComEstrutura("BD8resp", "Te8resp", kAlias, true));
        QVERIFY(colunas("main", "te8resp").isEmpty());

        // A new name that is not a table of the program, and the model itself.
        QVERIFY(!CopiaEstruturaTabela("BD8emp", "te8qualquer", kAlias, true));
        QVERIFY_THROWS_EXCEPTION(EngineError, CriaTabelaComEstrutura("BD8emp", "te8qualquer", kAlias, true));
        // Copying a model onto itself is refused, and the model keeps all 56 columns.
        QVERIFY(!CopiaEstruturaTabela("BD8emp", "bd8emp", kAlias, true));
        QCOMPARE(colunas("bd8emp", "bd8emp").size(), 56);
    }

    void copyWhileTheDatabaseIsHeldElsewhere()
    {
        openDatabase(m_pasta->path(), kAlias, 100);
        const QString outra = QStringLiteral("outro-usuario");
        openDatabase(m_pasta->path(), outra, 100);
        // BEGIN IMMEDIATE takes the write lock on the second connection, so the copy through
        // kAlias cannot write.
        execSql("BEGIN IMMEDIATE", outra);
        QVERIFY(!CopiaEstruturaTabela("BD8emp", "Te8emp", kAlias, true));
        QVERIFY_THROWS_EXCEPTION(EngineError, CriaTabelaComEstrutura("BD8emp", "Te8emp", kAlias, true));
        // A caller that asks why is told, in the user's words, which file another program holds.
        QString erro;
        QVERIFY(!CopiaEstruturaTabela("BD8emp", "Te8emp", kAlias, true, &erro));
        // The error text must name the work file trabalho.db in the data folder.
        const QString trabalho = QDir(m_pasta->path()).filePath(QStringLiteral("trabalho.db"));
        QVERIFY2(erro.startsWith(TextoArquivoEmUso(trabalho)), qPrintable(erro));
        execSql("ROLLBACK", outra);
        closeDatabase(outra);
        // Once the lock is released, the copy succeeds and clears the error text left by the
        // failed call.
        QVERIFY(CopiaEstruturaTabela("BD8emp", "Te8emp", kAlias, true, &erro));
        QVERIFY(erro.isEmpty());
    }

    void receiptName_data()
    {
        QTest::addColumn<QString>("declaracao");
        QTest::addColumn<QString>("recibo");
        // Only a final .dec extension, in either case, becomes .rec with the same case; a .dec
        // inside folder names is left alone, and any other name gives "".
        QTest::newRow("lower") << "/t/Vorn2010_1122233300018101G.dec" << "/t/Vorn2010_1122233300018101G.rec";
        QTest::newRow("upper") << "/t/VORN.DEC" << "/t/VORN.REC";
        QTest::newRow(".dec in the folder") << "/t/copia.dec/x.decl/a.dec" << "/t/copia.dec/x.decl/a.rec";
        QTest::newRow("other extension") << "/t/a.dec.txt" << "";
        QTest::newRow("no extension") << "/t/adec" << "";
    }
    void receiptName()
    {
        QFETCH(QString, declaracao);
        QFETCH(QString, recibo);
        QCOMPARE(NomeReciboTransmissao(declaracao), recibo);
    }

    void transmissionIdentifier_data()
    {
        QTest::addColumn<QString>("nome");      // the declaration file, in the temporary folder
        QTest::addColumn<QString>("recibo");    // the receipt file written beside it ("" none)
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("id");
        const QByteArray resto = "23456789ABCDEF;linha 1\r\nsegunda linha\r\n";
        // The rows expect the first character, then "90", then that character again, then up to
        // eight more characters of the first line: "5"+"23456789…" gives "5905"+"23456789".
        QTest::newRow("5") << "a.dec" << "a.rec" << "5" + resto << "590523456789";
        QTest::newRow("3") << "a.dec" << "a.rec" << "3" + resto << "390323456789";
        QTest::newRow("9") << "a.dec" << "a.rec" << "9" + resto << "990923456789";
        // A receipt starting with an unexpected character gives an empty string, while a missing,
        // empty or mismatched receipt gives a single space.
        QTest::newRow("other first character") << "a.dec" << "a.rec" << "7" + resto << "";
        QTest::newRow("short line") << "a.dec" << "a.rec" << QByteArray("512\r\n") << "590512";
        QTest::newRow("upper-case extension") << "A.DEC" << "A.REC" << "5" + resto << "590523456789";
        QTest::newRow("no receipt") << "a.dec" << "" << QByteArray() << " ";
        QTest::newRow("empty receipt") << "a.dec" << "a.rec" << QByteArray() << " ";
        QTest::newRow("empty first line") << "a.dec" << "a.rec" << QByteArray("\r\n5234567890\r\n") << " ";
        QTest::newRow("receipt of another file") << "a.dec" << "b.rec" << "5" + resto << " ";
        QTest::newRow("not a declaration") << "a.txt" << "a.rec" << "5" + resto << " ";
    }
    void transmissionIdentifier()
    {
        QFETCH(QString, nome);
        QFETCH(QString, recibo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, id);
        QTemporaryDir pasta;
        // The declaration's content does not matter; only the receipt named after it is read.
        escreveArquivo(pasta.filePath(nome), "declaracao");
        if (!recibo.isEmpty())
            escreveArquivo(pasta.filePath(recibo), conteudo);
        QCOMPARE(IdentificacaoTransmissao(pasta.filePath(nome)), id);
    }

    // The first line is read only up to its limit: a receipt of one endless line (a link to /dev/zero),
    // or of one line of 64 MB, gives its answer from the line's first bytes.
    void endlessReceiptLine()
    {
        QTemporaryDir pasta;
        escreveArquivo(pasta.filePath("a.dec"), "declaracao");
        // /dev/zero is one line with no end, so the read stops at LimiteLinhaRecibo - 1 bytes, and
        // its NUL first character yields no identifier.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pasta.filePath("a.rec")));
        QCOMPARE(PrimeiraLinhaRecibo(pasta.filePath("a.rec")).size(), LimiteLinhaRecibo - 1);
        QCOMPARE(IdentificacaoTransmissao(pasta.filePath("a.dec")), QString());

        escreveArquivo(pasta.filePath("b.dec"), "declaracao");
        QFile longo(pasta.filePath("b.rec"));
        QVERIFY(longo.open(QIODevice::WriteOnly));
        // 64 << 20 is 67,108,864 bytes of '7' after the '5'; the capped read still gives "5905"
        // and eight 7s.
        longo.write("5" + QByteArray(64 << 20, '7'));
        longo.close();
        QCOMPARE(PrimeiraLinhaRecibo(longo.fileName()).size(), LimiteLinhaRecibo - 1);
        QCOMPARE(IdentificacaoTransmissao(pasta.filePath("b.dec")), QStringLiteral("590577777777"));
    }

    void unreadableReceiptHasNoIdentifier()
    {
        // A folder in place of the receipt cannot be read as a text file.
        QTemporaryDir pasta;
        // A directory named a.rec stands where the receipt would be, and no a.dec is created at
        // all.
        QVERIFY(QDir(pasta.path()).mkdir("a.rec"));
        QCOMPARE(IdentificacaoTransmissao(pasta.filePath("a.dec")), SemIdentificacaoTransmissao);
    }

private:
    std::unique_ptr<test::TempDataFolder> m_pasta;
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestUgEstrutura)
#include "tst_ugEstrutura.moc"
