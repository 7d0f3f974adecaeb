// The table layer: key searches, walks in key order, editing, the width rule and engine errors.

#include "TestData.h"
#include "app/base/EngineError.h"
#include "app/base/Query.h"
#include "app/base/Table.h"
#include "app/base/Statement.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>

using namespace gdvorn;

// Qt Test suite for the table layer. Each slot first creates a test::TempDataFolder and works only
// while it lives. It drives Table, Query, Transaction and the statement helpers the way
// application code would, then checks the stored rows through the cursor or through a separate
// Query.
class TestTable : public QObject {
    Q_OBJECT

private:
    // Appends one row to a table with the CoUf, SgUf and NoUf fields and posts it. If Post throws,
    // for example KeyViolation on a duplicate CoUf/SgUf key, the table stays in Insert state. A
    // caller that catches the error must then Cancel, as the rollback test does, before the table
    // takes other work.
    static void addState(Table &t, const QString &co, const QString &sg, const QString &no)
    {
        t.Append();
        t.FieldByName(QStringLiteral("CoUf")).setAsString(co);
        t.FieldByName(QStringLiteral("SgUf")).setAsString(sg);
        t.FieldByName(QStringLiteral("NoUf")).setAsString(no);
        t.Post();
    }
    // Moves the cursor to First and steps with Next until Eof, collecting the field's text. This
    // leaves the cursor at Eof, past the last row, so a caller must reposition it before reading
    // any particular row.
    static QStringList walk(Table &t, const QString &field)
    {
        QStringList seen;
        for (t.First(); !t.Eof(); t.Next())
            seen << t.FieldByName(field).AsString();
        return seen;
    }
    // Inserts count rows into bd8vinc through one prepared Statement. Every row shares AnBase
    // '2010', the establishment code and prefix '00'. Rows differ only in an 11-digit zero-padded
    // PIS and a name: i = 42 gives "00000000042" and "EMPREGADO 42". Because of the padding, text
    // order equals numeric order, and the walk tests compare against a plain sort on that basis.
    static void addLinks(int count)
    {
        // When called inside an enclosing Transaction this one joins it: an outer scope that never
        // commits undoes these rows as well.
        Transaction tr;
        PreparedStatements statements;
        Statement insert(statements,
                         QStringLiteral("INSERT INTO bd8vinc (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                        "CoPisPasepEmpregado, NoEmpregado) VALUES ('2010', '11222333000181', '00', ?1, ?2)"),
                         kAlias, QStringLiteral("bd8vinc"));
        for (int i = 0; i < count; ++i) {
            // arg(i, 11, 10, '0') pads to a width of 11 in base 10 with zeros, so 7 becomes
            // "00000000007".
            insert.bind(1, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
            insert.bind(2, QStringLiteral("EMPREGADO %1").arg(i));
            insert.exec();
        }
        // Reports the change to bd8vinc once, after all rows are written through the raw Statement
        // and before the commit.
        noteDataChanged(kAlias, QStringLiteral("bd8vinc"));
        // Without this commit the Transaction's scope end rolls the rows back, as
        // transactionRollsBackWhenNotCommitted shows.
        tr.commit();
    }

private slots:
    // A table is dropped with the fast secure deletion and the file's own setting is put back; a table that
    // is not there is nothing to drop; a statement still running on the connection makes the drop busy.
    void droppingATable()
    {
        // Checks three things about dropTable. It throws TableBusy while a Query is still open on
        // the table. It keeps the schema's secure_delete setting as it was. A second drop of a
        // missing table raises nothing.
        test::TempDataFolder data;
        const TableDef &def = Schema::require(QStringLiteral("te8errwa"));
        const auto seguro = [&] {
            QSqlQuery q(database());
            q.exec(QStringLiteral("PRAGMA %1.secure_delete").arg(def.schemaName()));
            return q.next() ? q.value(0).toInt() : -1;
        };
        // Sets the file's own setting to 1 first. Both checks of seguro() after a drop attempt
        // then show that dropTable leaves that value in place.
        execSql(QStringLiteral("PRAGMA %1.secure_delete = 1").arg(def.schemaName()));
        createTable(def);
        execSql(QStringLiteral("INSERT INTO te8errwa (ErrWar) VALUES ('err')"));
        {
            // The open Query keeps a statement running on the connection. The braces end it before
            // the successful drop below.
            Query aberta;
            aberta.setSql(QStringLiteral("select * from te8errwa"));
            aberta.Open();
            QVERIFY_THROWS_EXCEPTION(TableBusy, dropTable(def));
        }
        // The failed, busy drop must not have changed the schema's secure_delete value.
        QCOMPARE(seguro(), 1);
        QVERIFY(schemaObjectExists(database(), def.schemaName(), QStringLiteral("table"), def.name));
        dropTable(def);
        QVERIFY(!schemaObjectExists(database(), def.schemaName(), QStringLiteral("table"), def.name));
        QCOMPARE(seguro(), 1);
        // The table no longer exists; this second drop must return without an exception.
        dropTable(def);
    }

    // Walks 2500 rows from First to Eof and expects each PIS exactly once, in ascending order.
    void walksInKeyOrderAcrossPages()
    {
        test::TempDataFolder data;
        addLinks(2500); // more than two pages
        // Changes a non-key field of one row in the middle of the table before the cursor opens.
        // The walk must still list that row once, in its key place.
        execWrite(QStringLiteral("UPDATE bd8vinc SET NoEmpregado = 'X' WHERE CoPisPasepEmpregado = '00000001234'"));
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        QCOMPARE(t.RecordCount(), 2500);
        const QStringList pis = walk(t, QStringLiteral("CoPisPasepEmpregado"));
        QCOMPARE(pis.size(), 2500);
        QStringList sorted = pis;
        sorted.sort();
        // The size already matched 2500, so equality with the sorted copy rules out both
        // duplicates and skips, not only disorder.
        QCOMPARE(pis, sorted);
    }

    // tbuf's primary key is searched as CoUf then SgUf. The rows are added out of order as 35, 33,
    // 31, so key order is 31 MG, 33 RJ, 35 SP.
    void findKeyExactAndPrefix()
    {
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        addState(t, QStringLiteral("35"), QStringLiteral("SP"), QStringLiteral("São Paulo"));
        addState(t, QStringLiteral("33"), QStringLiteral("RJ"), QStringLiteral("Rio de Janeiro"));
        addState(t, QStringLiteral("31"), QStringLiteral("MG"), QStringLiteral("Minas Gerais"));

        // A full two-field key lands on its exact row.
        QVERIFY(t.FindKey({QStringLiteral("33"), QStringLiteral("RJ")}));
        QCOMPARE(t.FieldByName(QStringLiteral("NoUf")).AsString(), QStringLiteral("Rio de Janeiro"));
        // A key naming only CoUf matches on that leading field. "35" is the last row in key order,
        // so the Next below reaches Eof.
        QVERIFY(t.FindKey({QStringLiteral("35")})); // leading field only
        QCOMPARE(t.FieldByName(QStringLiteral("SgUf")).AsString(), QStringLiteral("SP"));
        t.Next();
        QVERIFY(t.Eof());

        // An absent key leaves the cursor where it was.
        QVERIFY(t.FindKey({QStringLiteral("31")}));
        // Both failed searches must leave the cursor on MG. One has a CoUf that is absent. The
        // other has a CoUf that exists but the wrong SgUf for it.
        QVERIFY(!t.FindKey({QStringLiteral("99")}));
        QVERIFY(!t.FindKey({QStringLiteral("31"), QStringLiteral("SP")}));
        // The cursor is still on MG after the failed searches, and Next then moves to the
        // following key, 33 RJ.
        QCOMPARE(t.FieldByName(QStringLiteral("SgUf")).AsString(), QStringLiteral("MG"));
        t.Next();
        QCOMPARE(t.FieldByName(QStringLiteral("SgUf")).AsString(), QStringLiteral("RJ"));

        // The case-insensitive secondary index.
        t.setIndexName(QStringLiteral("ISgUf"));
        // Under ISgUf, a lowercase "sp" finds the row stored as "SP". The walk then follows SgUf
        // order instead of CoUf order.
        QVERIFY(t.FindKey({QStringLiteral("sp")}));
        QCOMPARE(t.FieldByName(QStringLiteral("CoUf")).AsString(), QStringLiteral("35"));
        QCOMPARE(walk(t, QStringLiteral("SgUf")), (QStringList{"MG", "RJ", "SP"}));
    }

    // The short codes of a tree table head its codes: the walk lists them, in key order before the codes
    // they head, and no search by key takes one for a code; the cursor stays where it was.
    void headingsOfATreeTableAreNoCodes()
    {
        // In tb8munic, the 2-digit codes head the 7-digit ones. The walk shows them in plain text
        // order: "11" < "1100015" < "35" < "3550308". FindKey refuses a heading whether it is
        // typed bare or with blanks around it.
        test::TempDataFolder data;
        Table t(QStringLiteral("tb8munic"));
        t.Open();
        // Rows are inserted out of order, so the walk order comes from the key and not from
        // insertion.
        for (const char *codigo : {"3550308", "35", "1100015", "11"}) {
            t.Append();
            t.FieldByName(QStringLiteral("CoMunicipio")).setAsString(QLatin1String(codigo));
            t.Post();
        }
        QCOMPARE(walk(t, QStringLiteral("CoMunicipio")), (QStringList{"11", "1100015", "35", "3550308"}));
        QVERIFY(t.FindKey({QStringLiteral("1100015")}));
        // " 35 " is refused too: surrounding blanks do not turn a heading into a searchable code.
        for (const char *titulo : {"35", " 35 ", "11"})
            QVERIFY2(!t.FindKey({QLatin1String(titulo)}), titulo);
        // After three refused searches the cursor is still on the row the last successful FindKey
        // chose.
        QCOMPARE(t.FieldByName(QStringLiteral("CoMunicipio")).AsString(), QStringLiteral("1100015"));
        QVERIFY(t.FindKey({QStringLiteral("3550308")}));

        // A table without headings finds its short codes.
        Table uf(QStringLiteral("tbuf"));
        // tbuf has no headings, so a one-character CoUf of "3" is found like any other code.
        uf.Open();
        addState(uf, QStringLiteral("3"), QStringLiteral("SP"), QStringLiteral("x"));
        QVERIFY(uf.FindKey({QStringLiteral("3")}));
    }

    // Walks 2100 rows inside one Transaction. Even rows are deleted through the cursor. From each
    // row n with n % 20 == 1, the row n + 10 is deleted by a separate statement before the cursor
    // reaches it.
    void walkSurvivesDeletes()
    {
        test::TempDataFolder data;
        addLinks(2100);
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        // Delete every other row through the cursor itself, and every tenth through a query ahead of it.
        int visited = 0;
        // All deletes of the walk share this transaction and take effect together at the commit.
        Transaction tr;
        t.First();
        while (!t.Eof()) {
            const int n = t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString().toInt();
            ++visited;
            // The bound keeps each target within the inserted rows. n runs 1, 21, ..., 2081, which
            // is 105 values, deleting 11, 31, ..., 2091. Each target n + 10 is odd, so it never
            // collides with a row the cursor deletes.
            if (n % 20 == 1 && n + 10 < 2100) {
                execWrite(QStringLiteral("DELETE FROM bd8vinc WHERE CoPisPasepEmpregado = ?1"), [n](Statement &s) {
                    s.bind(1, QStringLiteral("%1").arg(n + 10, 11, 10, QLatin1Char('0')));
                });
            }
            // After Delete the cursor already stands on the following row, so Next is called only
            // when nothing was deleted.
            if (n % 2 == 0)
                t.Delete();
            else
                t.Next();
        }
        tr.commit();
        // Rows 11, 31, 51, ... were deleted ahead of the cursor and never visited.
        QCOMPARE(visited, 2100 - 105);
        // 1050 even rows go through the cursor and 105 odd rows ahead of it. That leaves 1050 -
        // 105 = 945 rows, every one with an odd PIS.
        QCOMPARE(t.RecordCount(), 1050 - 105);
        for (t.First(); !t.Eof(); t.Next())
            QVERIFY(t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString().toInt() % 2 == 1);
    }

    // Rows 0, 1 and 2 exist. Deleting row 2 while it is last sets Eof, but the cursor still reads
    // the new last row, "00000000001". Two deletes from First then empty the table and set both
    // Eof and Bof.
    void deletingTheLastRowEndsTheWalk()
    {
        test::TempDataFolder data;
        addLinks(3);
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        t.Last();
        t.Delete();
        QVERIFY(t.Eof());
        QCOMPARE(t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString(), QStringLiteral("00000000001"));
        t.First();
        t.Delete();
        t.Delete();
        QVERIFY(t.Eof() && t.Bof());
        QVERIFY(t.IsEmpty());
    }

    // A second row with key 35/SP must raise KeyViolation from Post and leave the record in Insert
    // state. Cancel then drops it, so only the first row counts.
    void duplicateKeyRaisesKeyViolation()
    {
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        addState(t, QStringLiteral("35"), QStringLiteral("SP"), QStringLiteral("São Paulo"));
        t.Append();
        t.FieldByName(QStringLiteral("CoUf")).setAsString(QStringLiteral("35"));
        t.FieldByName(QStringLiteral("SgUf")).setAsString(QStringLiteral("SP"));
        QVERIFY_THROWS_EXCEPTION(KeyViolation, t.Post());
        QCOMPARE(t.State(), DataSetState::Insert); // the record can still be corrected
        t.Cancel();
        QCOMPARE(t.RecordCount(), 1);
        // The same duplicate is caught as the general EngineError, which exposes its numeric code
        // and category.
        try {
            t.Append();
            t.FieldByName(QStringLiteral("CoUf")).setAsString(QStringLiteral("35"));
            t.FieldByName(QStringLiteral("SgUf")).setAsString(QStringLiteral("SP"));
            t.Post();
            QFAIL("no exception");
        } catch (const EngineError &e) {
            QCOMPARE(e.code(), int(ErrKeyViolation));
            QCOMPARE(e.category(), 0x26);
        }
    }

    // tbuf's declared widths are 2 for CoUf and SgUf and 19 for NoUf. Values are trimmed and then
    // cut. " 35 " becomes "35" and "SPX" becomes "SP". The long name is cut to its first 19
    // characters, "Um nome muito mais ", and the final blank is then trimmed.
    void writesAreTrimmedAndCutToTheDeclaredWidth()
    {
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        addState(t, QStringLiteral(" 35 "), QStringLiteral("SPX"), QStringLiteral("Um nome muito mais longo que dezenove"));
        t.First();
        QCOMPARE(t.FieldByName(QStringLiteral("CoUf")).AsString(), QStringLiteral("35"));
        QCOMPARE(t.FieldByName(QStringLiteral("SgUf")).AsString(), QStringLiteral("SP"));
        QCOMPARE(t.FieldByName(QStringLiteral("NoUf")).AsString(), QStringLiteral("Um nome muito mais"));

        // A narrower declaration writes at most its own width; a wider one does not open.
        Table narrow(QStringLiteral("tbuf"));
        // The narrower object declares NoUf as 5 wide. Its Edit on the only row writes "Paulista"
        // as "Pauli", and t reads that after Refresh.
        narrow.setFieldDeclarations({{QStringLiteral("CoUf"), FieldType::Text, 2},
                                     {QStringLiteral("SgUf"), FieldType::Text, 2},
                                     {QStringLiteral("NoUf"), FieldType::Text, 5}});
        narrow.Open();
        narrow.Edit();
        narrow.FieldByName(QStringLiteral("NoUf")).setAsString(QStringLiteral("Paulista"));
        narrow.Post();
        t.Refresh();
        QCOMPARE(t.FieldByName(QStringLiteral("NoUf")).AsString(), QStringLiteral("Pauli"));

        Table wide(QStringLiteral("tbuf"));
        // Declaring NoUf 30 wide, wider than the 19 the table holds, makes Open throw with
        // ErrFieldSizeMismatch.
        wide.setFieldDeclarations({{QStringLiteral("NoUf"), FieldType::Text, 30}});
        try {
            wide.Open();
            QFAIL("a wider declaration opened");
        } catch (const EngineError &e) {
            QCOMPARE(e.code(), int(ErrFieldSizeMismatch));
        }
    }

    // bd8resp holds at most one row. Edit on the empty table creates it. A second object opened
    // before that row existed then edits the same row instead of adding another.
    void editChangesOnlyItsRowAndEditOnEmptyAppends()
    {
        test::TempDataFolder data;
        Table resp(QStringLiteral("bd8resp"));
        resp.Open();
        Table other(QStringLiteral("bd8resp")); // opened while the table is still empty
        other.Open();
        // A Boolean left unset here must read back as false, as the InRetificacao check below
        // shows.
        resp.Edit(); // empty table: the first edit creates the single row
        resp.FieldByName(QStringLiteral("NoResponsavelArquivo")).setAsString(QStringLiteral("FULANO"));
        resp.FieldByName(QStringLiteral("InDicas")).setAsBoolean(true);
        resp.Post();
        QCOMPARE(resp.RecordCount(), 1);
        resp.First();
        QVERIFY(resp.FieldByName(QStringLiteral("InDicas")).AsBoolean());
        QVERIFY(!resp.FieldByName(QStringLiteral("InRetificacao")).AsBoolean());
        // The other object edits the row now there instead of adding a second one.
        other.Edit();
        QCOMPARE(other.FieldByName(QStringLiteral("NoResponsavelArquivo")).AsString(), QStringLiteral("FULANO"));
        other.FieldByName(QStringLiteral("InDicasSemEmpregados")).setAsBoolean(true);
        other.Post();
        QCOMPARE(resp.RecordCount(), 1);

        Table t(QStringLiteral("tbuf"));
        t.Open();
        addState(t, QStringLiteral("35"), QStringLiteral("SP"), QStringLiteral("São Paulo"));
        addState(t, QStringLiteral("33"), QStringLiteral("RJ"), QStringLiteral("Rio de Janeiro"));
        QVERIFY(t.FindKey({QStringLiteral("35"), QStringLiteral("SP")}));
        t.Edit();
        // Changing a key field in Edit updates the row in place. The count stays 2, and the cursor
        // follows the row to its new key, still reading "São Paulo".
        t.FieldByName(QStringLiteral("CoUf")).setAsString(QStringLiteral("30")); // a key field
        t.Post();
        QCOMPARE(t.FieldByName(QStringLiteral("NoUf")).AsString(), QStringLiteral("São Paulo"));
        QCOMPARE(walk(t, QStringLiteral("CoUf")), (QStringList{"30", "33"}));
        QCOMPARE(t.RecordCount(), 2);

        // Moving away posts a pending edit; Cancel discards one.
        QVERIFY(t.FindKey({QStringLiteral("33")}));
        // Cancel restores the stored value "Rio de Janeiro". Once the state is no longer Edit or
        // Insert, setting a field throws DatabaseError, and so does asking for an unknown field
        // name.
        t.Edit();
        t.FieldByName(QStringLiteral("NoUf")).setAsString(QStringLiteral("Guanabara"));
        t.Cancel();
        QCOMPARE(t.FieldByName(QStringLiteral("NoUf")).AsString(), QStringLiteral("Rio de Janeiro"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.FieldByName(QStringLiteral("NoUf")).setAsString(QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.FieldByName(QStringLiteral("NoPais")));
    }

    void fieldTextAsUtf8()
    {
        // A Field taken once by name, in any letter case, follows the cursor: the same object
        // reads the second row after Next.
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        addState(t, QStringLiteral("35"), QStringLiteral("SP"), QStringLiteral("São Paulo"));
        addState(t, QStringLiteral("33"), QStringLiteral("RJ"), QStringLiteral("Rio de Janeiro"));
        t.First();
        Field name = t.FieldByName(QStringLiteral("noUF")); // any case
        QByteArray holder;
        // AsUtf8 returns a view of text that must outlive the call. holder stays null here because
        // the view points at the row's own bytes and nothing was converted.
        QCOMPARE(name.AsUtf8(holder).toString(), QStringLiteral("Rio de Janeiro"));
        t.Next();
        QCOMPARE(name.AsUtf8(holder).toString(), QStringLiteral("São Paulo"));
        QVERIFY(holder.isNull()); // the row's own bytes, nothing converted
        // The row being edited reads as AsString does.
        t.Edit();
        // While editing, AsUtf8 reads the pending value as AsString would, already trimmed. After
        // Cancel it reads the stored row again.
        name.setAsString(QStringLiteral("  Piratininga  "));
        QCOMPARE(name.AsUtf8(holder).toString(), QStringLiteral("Piratininga"));
        t.Cancel();
        QCOMPARE(name.AsUtf8(holder).toString(), QStringLiteral("São Paulo"));

        Table resp(QStringLiteral("bd8resp"));
        resp.Open();
        resp.Edit();
        resp.FieldByName(QStringLiteral("InDicas")).setAsBoolean(true);
        resp.Post();
        resp.First();
        // Booleans read as the text "True" or "False". A text field never set reads as an empty
        // string.
        QCOMPARE(resp.FieldByName(QStringLiteral("InDicas")).AsUtf8(holder).toString(), QStringLiteral("True"));
        QCOMPARE(resp.FieldByName(QStringLiteral("InRetificacao")).AsUtf8(holder).toString(), QStringLiteral("False"));
        QCOMPARE(resp.FieldByName(QStringLiteral("NoResponsavelArquivo")).AsUtf8(holder).toString(), QStringLiteral(""));
    }

    void queryWithNamedParameters()
    {
        test::TempDataFolder data;
        // Five rows, all with AnBase '2010', so the count with the bound parameter is 5.
        addLinks(5);
        Query q;
        // The SQL is given as a list of lines. Only :sAnoBase counts as a parameter. ":not" inside
        // the quoted literal, which contains a doubled quote, must not be taken for one.
        q.setSql(QStringList{QStringLiteral("select count(*) as n from bd8vinc"),
                             QStringLiteral("where AnBase = :sAnoBase and NoEmpregado <> 'it''s :not'")});
        QCOMPARE(q.paramNames(), QStringList{QStringLiteral("sAnoBase")});
        q.ParamByName(QStringLiteral("sAnoBase")).setValue(QStringLiteral("2010"));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("n")).AsInteger(), 5);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.ParamByName(QStringLiteral("outro")));

        // Outer-join reads give "" for NULL.
        Query j;
        // No tbuf row matches, so every NoUf of the left join is NULL. FieldByName reads it as an
        // empty QString, and the walk still visits all 5 rows.
        j.setSql(QStringLiteral("select v.NoEmpregado, u.NoUf from bd8vinc v left join tbuf u on u.CoUf = v.AnBase"));
        j.Open();
        QVERIFY(!j.Eof());
        QCOMPARE(j.FieldByName(QStringLiteral("NoUf")).AsString(), QString());
        int rows = 0;
        for (; !j.Eof(); j.Next())
            ++rows;
        QCOMPARE(rows, 5);

        Query bad;
        // A missing table fails at Open with an EngineError rather than returning an empty result.
        bad.setSql(QStringLiteral("select * from naoexiste"));
        QVERIFY_THROWS_EXCEPTION(EngineError, bad.Open());
    }

    void writtenTableOfAStatement_data()
    {
        // writtenTable must give the lowercase name of the table a statement writes, or a null
        // QString for a read. Leading blanks, OR REPLACE, a schema prefix and double quotes must
        // not change the answer.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::newRow("insert") << QStringLiteral("INSERT INTO BD8Vinc (AnBase) VALUES ('2010')") << QStringLiteral("bd8vinc");
        QTest::newRow("insert or replace, schema") << QStringLiteral(" insert or replace into main.\"te8errwa\" values (1)")
                                                   << QStringLiteral("te8errwa");
        QTest::newRow("update") << QStringLiteral("update bd8emp set InOpcaoAberta = ''") << QStringLiteral("bd8emp");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM tb8msg WHERE 1") << QStringLiteral("tb8msg");
        QTest::newRow("select") << QStringLiteral("select * from bd8emp") << QString();
    }
    void writtenTableOfAStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QCOMPARE(writtenTable(sql), table);
    }

    void cursorNoticesRowsWrittenByAnyStatement()
    {
        // Three rows. The cursor opens on row 0, and a WITH ... DELETE removes row 1 behind the
        // cursor's back.
        test::TempDataFolder data;
        addLinks(3);
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        // A write behind a WITH clause names its table too late to be read: it counts for every table.
        execSql(QStringLiteral("WITH gone(pis) AS (SELECT '00000000001') "
                               "DELETE FROM bd8vinc WHERE CoPisPasepEmpregado IN (SELECT pis FROM gone)"));
        // The cursor must notice the write and step from row 0 straight to row 2, not to the
        // deleted row 1.
        t.Next();
        QCOMPARE(t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString(), QStringLiteral("00000000002"));
    }

    void cursorOutlivesAReopenedConnection()
    {
        test::TempDataFolder data;
        addLinks(3);
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        QCOMPARE(t.RecordCount(), 3);
        // The connection closes under the open table; the table's kept statements go with it.
        closeDatabase();
        // The open Table must not keep the connection alive once closeDatabase has run.
        QVERIFY(!isDatabaseOpen());
        openDatabase(data.path());
        t.Close();
        t.Open();
        QCOMPARE(t.RecordCount(), 3);
        QVERIFY(t.FindKey({QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00"),
                           QStringLiteral("00000000002")}));
        t.Delete();
        QCOMPARE(t.RecordCount(), 2);
    }

    void transactionRollsBackWhenNotCommitted()
    {
        // The first scope never commits, so the rows addLinks committed inside it are still rolled
        // back with it.
        test::TempDataFolder data;
        {
            Transaction tr;
            addLinks(10); // joins the outer transaction
        }
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        QVERIFY(t.IsEmpty());

        // A nested operation that fails undoes its own rows only; the outer one keeps its work.
        {
            // The inner Transaction ends by an exception, so its appended 2011 row is undone. The
            // outer one commits the two rows of addLinks, and both read AnBase "2010".
            Transaction outer;
            addLinks(2);
            try {
                Transaction inner;
                t.Append();
                t.FieldByName(QStringLiteral("AnBase")).setAsString(QStringLiteral("2011"));
                t.Post();
                throw DatabaseError(QStringLiteral("falha no meio da operação"));
            } catch (const DatabaseError &) {
            }
            outer.commit();
        }
        QCOMPARE(t.RecordCount(), 2);
        t.First();
        QCOMPARE(walk(t, QStringLiteral("AnBase")), (QStringList{"2010", "2010"}));
    }

    // Rows read inside a transaction that rolled back are not walked afterwards.
    void cursorForgetsRowsOfARolledBackTransaction()
    {
        // The cursor reads row "00000000000" inside a transaction that then rolls back at the end
        // of its scope.
        test::TempDataFolder data;
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        {
            Transaction tr;
            addLinks(3);
            t.First();
            QCOMPARE(t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString(), QStringLiteral("00000000000"));
        }
        // After the rollback the cursor must not offer the rows it read earlier: Next gives Eof
        // and the table is empty.
        t.Next();
        QVERIFY(t.Eof());
        QVERIFY(t.IsEmpty());
    }

    void walksBackwardAcrossPages()
    {
        // Walks 2300 rows backward from Last to Bof and expects descending PIS order, with each
        // row once.
        test::TempDataFolder data;
        addLinks(2300);
        Table t(QStringLiteral("bd8vinc"));
        t.Open();
        QStringList back;
        for (t.Last(); !t.Bof(); t.Prior())
            back << t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString();
        QCOMPARE(back.size(), 2300);
        QStringList sorted = back;
        sorted.sort();
        std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(back, sorted);

        // Past the end the cursor stays on the last row; Prior steps back from there.
        QVERIFY(t.FindKey({QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00"),
                           QStringLiteral("00000002298")}));
        // From row 2298, one Next reaches 2299, the last row, and a second sets Eof while the
        // cursor still reads 2299. Prior then returns to 2298 rather than staying on 2299.
        t.Next();
        t.Next();
        QVERIFY(t.Eof());
        QCOMPARE(t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString(), QStringLiteral("00000002299"));
        t.Prior();
        QVERIFY(!t.Eof());
        QCOMPARE(t.FieldByName(QStringLiteral("CoPisPasepEmpregado")).AsString(), QStringLiteral("00000002298"));
    }

    void editingARowChangedUnderTheCursor()
    {
        test::TempDataFolder data;
        // Rows 0, 1 and 2. The cursor opens on row 0, and other statements change or remove rows
        // under it.
        addLinks(3);
        Table t(QStringLiteral("bd8vinc"));
        t.Open();

        // Changed by another object: Edit starts from the row as it is now.
        execWrite(QStringLiteral("UPDATE bd8vinc SET TxUsoEmpregado = 'USO' WHERE CoPisPasepEmpregado = '00000000000'"));
        // Edit rereads the row, so the TxUsoEmpregado value written after Open is visible in the
        // edit buffer.
        t.Edit();
        QCOMPARE(t.FieldByName(QStringLiteral("TxUsoEmpregado")).AsString(), QStringLiteral("USO"));

        // Deleted between Edit and Post: Post fails and the edit can still be cancelled.
        execWrite(QStringLiteral("DELETE FROM bd8vinc WHERE CoPisPasepEmpregado = '00000000000'"));
        // The row is gone when Post runs. Post throws, the state remains Edit, and Cancel leaves
        // the other two rows untouched.
        t.FieldByName(QStringLiteral("NoEmpregado")).setAsString(QStringLiteral("OUTRO NOME"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.Post());
        QCOMPARE(t.State(), DataSetState::Edit);
        t.Cancel();
        QCOMPARE(t.RecordCount(), 2);

        // Deleted, and its row number taken by a new row: Edit must not open the new row instead.
        t.Last();
        // A different row, with AnBase 2011 and PIS 99999999999, is inserted after the delete.
        // Edit must throw and leave the state at Browse instead of opening that row.
        execWrite(QStringLiteral("DELETE FROM bd8vinc WHERE CoPisPasepEmpregado = '00000000002'"));
        execWrite(QStringLiteral("INSERT INTO bd8vinc (AnBase, CoPisPasepEmpregado) VALUES ('2011', '99999999999')"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.Edit());
        QCOMPARE(t.State(), DataSetState::Browse);
    }

    void aReusedRowNumberIsNotTheRecord()
    {
        // Two objects, a and b, on the same tbuf, each with its own cursor. Writes through b must
        // make a's stale record fail with a specific EngineError code rather than hit another row.
        test::TempDataFolder data;
        Table a(QStringLiteral("tbuf"));
        Table b(QStringLiteral("tbuf"));
        a.Open();
        b.Open();
        addState(a, QStringLiteral("11"), QStringLiteral("RO"), QStringLiteral("Rondônia"));
        addState(a, QStringLiteral("22"), QStringLiteral("PI"), QStringLiteral("Piauí"));
        // Runs a write that is expected to fail and checks its EngineError code. QFAIL marks the
        // test failed if the write returns normally.
        auto expectLost = [](int code, const std::function<void()> &write) {
            try {
                write();
                QFAIL("the write went on");
            } catch (const EngineError &e) {
                QCOMPARE(e.code(), code);
            }
        };

        // b deletes the last row and appends another, which takes its row number.
        QVERIFY(a.FindKey({QStringLiteral("22")}));
        // a holds a pending edit on 22. b then deletes 22 and appends 99, which per the comment
        // takes 22's row number. a's Post and Delete must both fail with ErrRecordDeleted, and 99
        // must stay intact.
        a.Edit();
        a.FieldByName(QStringLiteral("NoUf")).setAsString(QStringLiteral("PIAUI"));
        QVERIFY(b.FindKey({QStringLiteral("22")}));
        b.Delete();
        addState(b, QStringLiteral("99"), QStringLiteral("XX"), QStringLiteral("Novo"));
        expectLost(ErrRecordDeleted, [&] { a.Post(); });
        QCOMPARE(a.State(), DataSetState::Edit);
        a.Cancel();
        expectLost(ErrRecordDeleted, [&] { a.Delete(); });
        QCOMPARE(walk(b, QStringLiteral("CoUf")), (QStringList{"11", "99"}));
        QVERIFY(b.FindKey({QStringLiteral("99")}));
        QCOMPARE(b.FieldByName(QStringLiteral("NoUf")).AsString(), QStringLiteral("Novo"));

        // b changes the record between a's Edit and Post: a's Post does not undo it.
        QVERIFY(a.FindKey({QStringLiteral("11")}));
        // a starts an edit on 11, and b then posts a change to it. a's Post fails with
        // ErrRecordChanged and b's "RONDONIA" stays. After Cancel and Refresh, a reads the new
        // value and can edit and then delete the row.
        a.Edit();
        QVERIFY(b.FindKey({QStringLiteral("11")}));
        b.Edit();
        b.FieldByName(QStringLiteral("NoUf")).setAsString(QStringLiteral("RONDONIA"));
        b.Post();
        a.FieldByName(QStringLiteral("NoUf")).setAsString(QStringLiteral("outro"));
        expectLost(ErrRecordChanged, [&] { a.Post(); });
        a.Cancel();
        a.Refresh();
        QCOMPARE(a.FieldByName(QStringLiteral("NoUf")).AsString(), QStringLiteral("RONDONIA"));
        // Changed, but still the record: it can be edited and deleted once read again.
        a.Edit();
        a.FieldByName(QStringLiteral("NoUf")).setAsString(QStringLiteral("Rondônia"));
        a.Post();
        a.Delete();
        QCOMPARE(walk(b, QStringLiteral("CoUf")), (QStringList{"99"}));

        // A table without a key: the record is all of its values.
        Table c(QStringLiteral("tbufcep"));
        // tbufcep has no key: c's record is the row with CoUf "RJ". d deletes it and appends "MG".
        // c's Edit and Delete must both fail with ErrRecordDeleted, and d still counts 2 rows, SP
        // and MG.
        Table d(QStringLiteral("tbufcep"));
        c.Open();
        d.Open();
        for (const char *uf : {"SP", "RJ"}) {
            d.Append();
            d.FieldByName(QStringLiteral("CoUf")).setAsString(QLatin1String(uf));
            d.Post();
        }
        c.Last();
        QCOMPARE(c.FieldByName(QStringLiteral("CoUf")).AsString(), QStringLiteral("RJ"));
        d.Last();
        d.Delete();
        d.Append();
        d.FieldByName(QStringLiteral("CoUf")).setAsString(QStringLiteral("MG"));
        d.Post();
        expectLost(ErrRecordDeleted, [&] { c.Edit(); });
        expectLost(ErrRecordDeleted, [&] { c.Delete(); });
        QCOMPARE(d.RecordCount(), 2);
    }

    void rowWrittenByOthersInOtherFormsCanBeEdited()
    {
        test::TempDataFolder data;
        // A value another program may have left: a Boolean as text.
        execSql(QStringLiteral("INSERT INTO bd8resp (InDicas, NoResponsavelArquivo) VALUES ('True', 'X')"));
        // The row holds the Boolean as the text 'True'. Edit, Post and Delete must all still
        // accept it as the same record.
        Table t(QStringLiteral("bd8resp"));
        t.Open();
        t.Edit();
        t.FieldByName(QStringLiteral("NoResponsavelArquivo")).setAsString(QStringLiteral("FULANO"));
        t.Post();
        t.Delete();
        QVERIFY(t.IsEmpty());
    }

    void storingAndSearchingCutAlike()
    {
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        // Cut to the width, a value must not keep a blank at its end: it could not be found again.
        addState(t, QStringLiteral("0 1"), QStringLiteral("SP"), QStringLiteral("x"));
        // "0 1" is cut to the 2-character width as "0 ", and the trailing blank is then trimmed,
        // so the file holds "0".
        Query stored;
        stored.setSql(QStringLiteral("SELECT CoUf FROM tbuf"));
        stored.Open();
        QCOMPARE(stored.FieldByName(QStringLiteral("CoUf")).AsString(), QStringLiteral("0"));
        // Each typed key goes through the same trim-and-cut before the search. " 0 " becomes "0"
        // and "0 1" becomes "0", so all three find the stored row.
        for (const QString &key : {QStringLiteral("0"), QStringLiteral(" 0 "), QStringLiteral("0 1")}) {
            t.First();
            QVERIFY2(t.FindKey({key, QStringLiteral("SP")}), qPrintable(key));
        }

        // A name that differs only past the width is the same key.
        const QString name51(51, QLatin1Char('A'));
        // The key of bd8vinc here takes five given fields plus NoEmpregado. The 51-A name and the
        // same name with " FILHO" reduce to one stored value, so the second Post is a duplicate.
        Table v(QStringLiteral("bd8vinc"));
        v.Open();
        const QStringList key{QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00"),
                              QStringLiteral("12345678901"), QStringLiteral("01012010")};
        for (const QString &name : {name51, name51 + QStringLiteral(" FILHO")}) {
            v.Append();
            const QStringList fields{QStringLiteral("AnBase"), QStringLiteral("CoCgcCeiEstabelecimento"),
                                     QStringLiteral("NuPrefixoEstabelecimento"), QStringLiteral("CoPisPasepEmpregado"),
                                     QStringLiteral("DaAdmissaoEmpregado")};
            for (int i = 0; i < fields.size(); ++i)
                v.FieldByName(fields[i]).setAsString(key[i]);
            v.FieldByName(QStringLiteral("NoEmpregado")).setAsString(name);
            if (name == name51) {
                v.Post();
            } else {
                // The longer name collides with the first row's key. Cancel clears the failed
                // insert so the count stays 1.
                QVERIFY_THROWS_EXCEPTION(KeyViolation, v.Post());
                v.Cancel();
            }
        }
        QCOMPARE(v.RecordCount(), 1);
        // FindKey with the longer name finds the row, because the search cuts the name exactly as
        // the store did. The row reads back as the plain 51-A name.
        QVERIFY(v.FindKey(key + QStringList{name51 + QStringLiteral(" FILHO")}));
        QCOMPARE(v.FieldByName(QStringLiteral("NoEmpregado")).AsString(), name51);
    }

    void widthCutKeepsWholeCharacters_data()
    {
        // Each row writes "written" into NoUf, 19 wide, and expects "stored".
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stored");
        const QString x18(18, QLatin1Char('X'));
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the basic plane
        const QString accented = QStringLiteral("E\u0301");           // base letter and combining accent
        // The smiley is one character made of two UTF-16 units. Eighteen X plus the smiley fill 19
        // characters, so the pair is kept whole and Z is cut. With Z in position 19, the smiley
        // falls past the width.
        QTest::newRow("pair at the end") << x18 + smile + QStringLiteral("Z") << x18 + smile;
        QTest::newRow("pair past the end") << x18 + QStringLiteral("Z") + smile << x18 + QStringLiteral("Z");
        // The cut keeps the combining accent with its base E even though the accent comes after
        // the 19th code point; only Z is dropped. A blank in position 19 is cut and then trimmed.
        QTest::newRow("combining accent at the end") << x18 + accented + QStringLiteral("Z") << x18 + accented;
        QTest::newRow("blank at the cut") << x18 + QStringLiteral(" Z") << x18;
        // The expected text for an unpaired high surrogate is whatever Qt's own UTF-8 round trip
        // gives it. Cursor and file must both agree with that.
        QTest::newRow("lone surrogate") << QStringLiteral("A") + QChar(0xD83D) + QStringLiteral("B")
                                        << QString::fromUtf8((QStringLiteral("A") + QChar(0xD83D) + QStringLiteral("B")).toUtf8());
    }
    void widthCutKeepsWholeCharacters()
    {
        QFETCH(QString, written);
        QFETCH(QString, stored);
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        addState(t, QStringLiteral("35"), QStringLiteral("SP"), written);
        // The cursor shows what the file holds.
        QCOMPARE(t.FieldByName(QStringLiteral("NoUf")).AsString(), stored);
        // The same expectation is checked through a separate Query, so the cursor's copy cannot
        // differ from the file's.
        Query q;
        q.setSql(QStringLiteral("SELECT NoUf FROM tbuf"));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("NoUf")).AsString(), stored);
    }

    void engineRollbackFailsEveryEnclosingTransaction_data()
    {
        // Two ways the engine rolls back on its own: a page limit reached while inserting, or a
        // conflicting INSERT OR ROLLBACK.
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("disk full") << true;
        QTest::newRow("OR ROLLBACK conflict") << false;
    }
    void engineRollbackFailsEveryEnclosingTransaction()
    {
        QFETCH(bool, diskFull);
        test::TempDataFolder data;
        // One row is committed before the transactions. It must be the only row left after the
        // engine's rollback.
        Table t(QStringLiteral("tbuf"));
        t.Open();
        addState(t, QStringLiteral("35"), QStringLiteral("SP"), QStringLiteral("kept before"));
        try {
            Transaction outer;
            addState(t, QStringLiteral("33"), QStringLiteral("RJ"), QStringLiteral("outer step"));
            try {
                Transaction inner;
                if (diskFull) {
                    QSqlQuery pages(database());
                    QVERIFY(pages.exec(QStringLiteral("PRAGMA tabelas.page_count")) && pages.next());
                    // Caps the tabelas schema at its current page count plus 2. Inserts soon fail
                    // with a disk-full error.
                    execSql(QStringLiteral("PRAGMA tabelas.max_page_count = %1").arg(pages.value(0).toInt() + 2));
                    // Each i gives a distinct key: CoUf is i % 100 and SgUf is i / 100, both two
                    // digits, so i = 135 gives "35"/"01". Only the page limit, never a duplicate,
                    // can stop the loop.
                    for (int i = 0; i < 10000; ++i)
                        addState(t, QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("%1").arg(i / 100, 2, 10, QLatin1Char('0')), QString(19, QLatin1Char('N')));
                } else {
                    // This row duplicates the committed 35/SP, and OR ROLLBACK makes the engine
                    // roll back the whole transaction.
                    execSql(QStringLiteral("INSERT OR ROLLBACK INTO tbuf (CoUf, SgUf) VALUES ('35', 'SP')"));
                }
                QFAIL("no engine error");
            } catch (const DiskFull &e) {
                // The disk-full error must be reported with its own code, not as a generic SQL
                // failure mentioning "Invalid SQL".
                QVERIFY(diskFull);
                QCOMPARE(e.code(), int(ErrDiskFull));
                QVERIFY2(!e.message().contains(QLatin1String("Invalid SQL")), qPrintable(e.message()));
            } catch (const KeyViolation &) {
                // In the conflict case the failure arrives as KeyViolation.
                QVERIFY(!diskFull);
            }
            // Lifts the page limit again so that later writes in this test are not stopped by it.
            if (diskFull)
                execSql(QStringLiteral("PRAGMA tabelas.max_page_count = 1073741823"));
            // The outer step goes on: nothing more is written under it, and it cannot commit.
            QVERIFY_THROWS_EXCEPTION(EngineError,
                                     addState(t, QStringLiteral("31"), QStringLiteral("MG"), QStringLiteral("later")));
            // Clears the Insert state that the failed addState left. A new Transaction must then
            // throw while the outer one is broken, and its commit must throw as well.
            t.Cancel();
            QVERIFY_THROWS_EXCEPTION(EngineError, Transaction());
            outer.commit();
            QFAIL("the outer transaction committed");
        } catch (const EngineError &e) {
            QVERIFY(e.code() == ErrDiskFull || e.code() == ErrKeyViolation);
        }
        // Only "kept before" is left. The outer step's "outer step" row went with the engine's
        // rollback.
        Query rows;
        rows.setSql(QStringLiteral("SELECT NoUf FROM tbuf ORDER BY NoUf"));
        rows.Open();
        QStringList names;
        for (; !rows.Eof(); rows.Next())
            names << rows.FieldByName(QStringLiteral("NoUf")).AsString();
        QCOMPARE(names, QStringList{QStringLiteral("kept before")});
        // The connection works as before.
        {
            // A new transaction after the failure works normally and leaves two rows.
            Transaction again;
            addState(t, QStringLiteral("33"), QStringLiteral("RJ"), QStringLiteral("after"));
            again.commit();
        }
        QCOMPARE(t.RecordCount(), 2);
    }

    void transactionOutlivingItsConnection()
    {
        // A Transaction whose connection is closed and reopened inside its scope must not, at
        // scope end, disturb the new connection. The nested pair that follows commits, and its row
        // survives another reopen.
        test::TempDataFolder data;
        {
            Transaction old;
            closeDatabase();
            openDatabase(data.path());
        }
        Table t(QStringLiteral("tbuf"));
        t.Open();
        {
            Transaction outer;
            Transaction inner;
            addState(t, QStringLiteral("35"), QStringLiteral("SP"), QStringLiteral("São Paulo"));
            inner.commit();
            outer.commit();
        }
        closeDatabase();
        openDatabase(data.path());
        Table again(QStringLiteral("tbuf"));
        again.Open();
        QCOMPARE(again.RecordCount(), 1);
    }

    void anyIdentifierIsQuoted()
    {
        test::TempDataFolder data;
        const QString odd = QStringLiteral("a\"b c");
        // quotedIdentifier wraps the name in double quotes and doubles each inner quote, so a"b c
        // becomes "a""b c". The result works as a column alias, read here by position.
        QCOMPARE(quotedIdentifier(odd), QStringLiteral("\"a\"\"b c\""));
        Query q;
        q.setSql(QStringLiteral("SELECT 1 AS %1").arg(quotedIdentifier(odd)));
        q.Open();
        QCOMPARE(q.Fields(0).AsInteger(), 1);
    }

    void queryWalkEndsWithTheEngineError()
    {
        test::TempDataFolder data;
        // Five rows. The CASE calls abs on the lowest 64-bit integer only for PIS 3, the fourth
        // row. The engine reports an integer overflow when the walk steps onto it.
        addLinks(5);
        // The fourth row fails while the walk steps onto it: the walk must not look finished.
        Query q;
        q.setSql(QStringLiteral("SELECT CoPisPasepEmpregado, CASE WHEN CoPisPasepEmpregado = '00000000003' "
                                "THEN abs(-9223372036854775807 - 1) END AS x FROM bd8vinc"));
        q.Open();
        int rows = 0;
        // Next must throw rather than quietly set Eof. Rows 0, 1 and 2 are counted, and only
        // afterwards does Eof report true.
        try {
            for (; !q.Eof(); q.Next())
                ++rows;
            QFAIL("the walk ended as if every row was read");
        } catch (const EngineError &e) {
            QVERIFY2(e.message().contains(QLatin1String("integer overflow")), qPrintable(e.message()));
        }
        QCOMPARE(rows, 3);
        QVERIFY(q.Eof());
    }

    void keyedQueryFindsWhatFindKeyFinds_data()
    {
        // Each case writes one CoUf and types another. FindKey and a Query whose parameters are
        // bound with setAsStored must agree.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("typed");
        QTest::newRow("blank left at the cut") << QStringLiteral("0 1") << QStringLiteral("0 9");
        QTest::newRow("past the width") << QStringLiteral("35") << QStringLiteral("351");
        QTest::newRow("blanks around") << QStringLiteral("35") << QStringLiteral(" 35 ");
    }
    void keyedQueryFindsWhatFindKeyFinds()
    {
        QFETCH(QString, written);
        QFETCH(QString, typed);
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        // Written "0 1" is stored as "0". Typed "0 9", "351" and " 35 " likewise become "0", "35"
        // and "35" after trim and a cut to 2.
        addState(t, written, QStringLiteral("SP"), QStringLiteral("x"));
        QVERIFY(t.FindKey({typed, QStringLiteral("SP")}));
        Query q;
        q.setSql(QStringLiteral("SELECT count(*) AS n FROM tbuf WHERE CoUf = :co AND SgUf = :sg"));
        // setAsStored cuts and trims the typed value by the width the catalogue gives for
        // tbuf.CoUf, so the plain equality in the SQL matches the stored row.
        q.ParamByName(QStringLiteral("co")).setAsStored(QStringLiteral("tbuf"), QStringLiteral("CoUf"), typed);
        q.ParamByName(QStringLiteral("sg")).setAsStored(QStringLiteral("tbuf"), QStringLiteral("SgUf"), QStringLiteral("SP"));
        q.Open();
        // Binding by the unknown field CoUff throws DatabaseError instead of binding an unchecked
        // value.
        QCOMPARE(q.FieldByName(QStringLiteral("n")).AsInteger(), 1);
        // A field the catalogue does not know cannot give a width: an error, not an unchecked value.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.ParamByName(QStringLiteral("co")).setAsStored(
                                                    QStringLiteral("tbuf"), QStringLiteral("CoUff"), typed));
    }

    void bulkAppendStoresAsPost_data()
    {
        // Each value is written once by a normal Post and once in bulk-append mode. The two stored
        // NoUf values must be equal.
        QTest::addColumn<QString>("written");
        const QString x17(17, QLatin1Char('X'));
        QTest::newRow("plain") << QStringLiteral("São Paulo");
        // Seventeen X plus "Á" make 18 characters and the blank is the 19th, so the cut and trim
        // leave x17 plus "Á".
        QTest::newRow("blank at the cut") << x17 + QStringLiteral("Á Z");
        QTest::newRow("accented letters past the width") << x17 + QStringLiteral("ÉÍÓÚ");
        QTest::newRow("combining accent at the cut") << x17 + QStringLiteral("AE\u0301Z");
        QTest::newRow("pair at the cut") << x17 + QStringLiteral("A") + QString::fromUtf8("\xF0\x9F\x98\x80Z");
        QTest::newRow("control character inside") << QStringLiteral(" A\tB ");
        QTest::newRow("no-break spaces around") << QStringLiteral("\u00A0Belém\u00A0");
        QTest::newRow("only blanks") << QStringLiteral("   ");
    }
    void bulkAppendStoresAsPost()
    {
        QFETCH(QString, written);
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        // First row with key 01/AA, written through FieldByName and Post.
        addState(t, QStringLiteral("01"), QStringLiteral("AA"), written);
        t.setBulkAppend(true);
        t.Append();
        // Fields are set by position here: 0, 1 and 2 are CoUf, SgUf and NoUf. Key 02 sorts after
        // 01, so the Query below reads the bulk row second.
        t.setFieldText(0, u"02");
        t.setFieldText(1, u"AA");
        t.setFieldText(2, written);
        // Before Post, the pending bulk value already reads as storedText gives it for the width
        // 19.
        QCOMPARE(t.FieldByName(QStringLiteral("NoUf")).AsString(), storedText(written, 19)); // pending, as stored
        t.Post();
        Query q;
        q.setSql(QStringLiteral("SELECT NoUf FROM tbuf ORDER BY CoUf"));
        q.Open();
        const QString posted = q.FieldByName(QStringLiteral("NoUf")).AsString();
        q.Next();
        QCOMPARE(q.FieldByName(QStringLiteral("NoUf")).AsString(), posted);
    }

    void bulkAppendKeepsKeyViolationsAndTheCursor()
    {
        test::TempDataFolder data;
        Table t(QStringLiteral("tbuf"));
        t.Open();
        // Rows 11 and 53 exist, with the cursor on 11, before bulk mode is switched on.
        addState(t, QStringLiteral("11"), QStringLiteral("RO"), QStringLiteral("a"));
        addState(t, QStringLiteral("53"), QStringLiteral("DF"), QStringLiteral("b"));
        t.First();
        t.setBulkAppend(true);
        // In bulk mode Post does not move the cursor onto the new row: it still reads 11. The Next
        // after it reaches 35, since 35 sorts between 11 and 53.
        addState(t, QStringLiteral("35"), QStringLiteral("SP"), QStringLiteral("c"));
        QCOMPARE(t.FieldByName(QStringLiteral("CoUf")).AsString(), QStringLiteral("11")); // not read back
        t.Next();
        QCOMPARE(t.FieldByName(QStringLiteral("CoUf")).AsString(), QStringLiteral("35")); // the walk sees it

        t.Append();
        // " 35 " is trimmed to "35", so bulk mode still detects the duplicate 35/SP. The record
        // stays in Insert, and a corrected CoUf of 41 can be posted from there.
        t.setFieldText(0, u" 35 ");
        t.setFieldText(1, u"SP");
        QVERIFY_THROWS_EXCEPTION(KeyViolation, t.Post());
        QCOMPARE(t.State(), DataSetState::Insert);
        t.setFieldText(0, u"41");
        t.Post();
        QCOMPARE(walk(t, QStringLiteral("CoUf")),
                 (QStringList{QStringLiteral("11"), QStringLiteral("35"), QStringLiteral("41"), QStringLiteral("53")}));

        // Values other than text, and the defaults of the fields left alone.
        Table r(QStringLiteral("bd8resp"));
        // A Boolean set in bulk mode is stored. Fields left alone take their defaults: a false
        // Boolean and an empty string rather than NULL.
        r.Open();
        r.setBulkAppend(true);
        r.Append();
        r.FieldByName(QStringLiteral("InRetificacao")).setAsBoolean(true);
        r.Post();
        r.setBulkAppend(false);
        r.First();
        QVERIFY(r.FieldByName(QStringLiteral("InRetificacao")).AsBoolean());
        QVERIFY(!r.FieldByName(QStringLiteral("InReciboParaRespArquivo")).AsBoolean());
        QCOMPARE(r.FieldByName(QStringLiteral("NoResponsavelArquivo")).Value(), QVariant(QStringLiteral("")));
    }
};

// QTEST_GUILESS_MAIN supplies main for the suite without a GUI application. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTable)
#include "tst_Table.moc"
