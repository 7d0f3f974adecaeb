// The installed code tables as the build lays them out, opened by the code-table module.

#include "ProgramFixture.h"
#include "TestData.h"
#include "app/udmGDVorn.h"
#include "rules/ugRegrasMunicipio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace gdvorn;

class TestTabelasInstaladas : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    QString m_pasta; // a program folder whose path holds blanks and accented letters
    std::unique_ptr<test::ProgramFixture> m_programa;

private slots:
    void initTestCase()
    {
        m_pasta = m_temp.filePath(QStringLiteral("Meus Programas/Declaração Anual"));
        m_programa = std::make_unique<test::ProgramFixture>(test::ProgramFixture::InstalledTables, m_pasta);
        m_programa->create(dmGDVorn, m_pasta + QLatin1Char('/'));
    }
    void cleanupTestCase()
    {
        m_programa.reset();
    }

    void publishedListsAreInstalled_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        // The tree tables: codes plus the headings of their pickers.
        QTest::newRow("municipalities") << QStringLiteral("tb8munic") << 5571 + 27;
        QTest::newRow("states") << QStringLiteral("tbuf") << 27;
        QTest::newRow("state CEP ranges") << QStringLiteral("tbufcep") << 30;
        QTest::newRow("CNAE") << QStringLiteral("tb8cnae") << 1332 + 87;
        QTest::newRow("CBO") << QStringLiteral("tb8cbo") << 2694 + 49 + 195 + 627;
        QTest::newRow("legal natures") << QStringLiteral("tb8natju") << 99 + 5;
        QTest::newRow("months") << QStringLiteral("tb8base") << 12;
        QTest::newRow("race") << QStringLiteral("tb8raca") << 6;
        QTest::newRow("salary types") << QStringLiteral("tb8tpsal") << 7;
        QTest::newRow("municipal CEP ranges") << QStringLiteral("tb8fxcep") << 0;
    }
    void publishedListsAreInstalled()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        Table t(table);
        t.Open();
        QCOMPARE(t.RecordCount(), rows);
    }

    void smallListsHoldTheirCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::newRow("national") << QStringLiteral("tb8nacio") << QStringLiteral("10");
        QTest::newRow("education") << QStringLiteral("tb8instr") << QStringLiteral("11");
        QTest::newRow("admission") << QStringLiteral("tb8tpadm") << QStringLiteral("2");
        QTest::newRow("link type") << QStringLiteral("tb8vinc") << QStringLiteral("10");
        QTest::newRow("dismissal") << QStringLiteral("tb8desl") << QStringLiteral("11");
        QTest::newRow("leave") << QStringLiteral("tb8afast") << QStringLiteral("10");
        QTest::newRow("disability") << QStringLiteral("tbdefi") << QStringLiteral("1");
    }
    void smallListsHoldTheirCodes()
    {
        QFETCH(QString, table);
        QFETCH(QString, code);
        Table t(table);
        t.Open();
        QVERIFY(t.FindKey({code}));
        QVERIFY(!t.Fields(1).AsString().isEmpty());
    }

    // The tree tables hold their headings for the pickers, but no look-up by code finds one.
    void headingsAreNoCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("code");
        QTest::newRow("state") << QStringLiteral("tb8munic") << QStringLiteral("35") << QStringLiteral("3550308");
        QTest::newRow("CNAE division") << QStringLiteral("tb8cnae") << QStringLiteral("62") << QStringLiteral("6201501");
        QTest::newRow("legal-nature category") << QStringLiteral("tb8natju") << QStringLiteral("2") << QStringLiteral("2062");
        QTest::newRow("CBO principal subgroup") << QStringLiteral("tb8cbo") << QStringLiteral("21") << QStringLiteral("212405");
        QTest::newRow("CBO subgroup") << QStringLiteral("tb8cbo") << QStringLiteral("212") << QStringLiteral("212405");
        QTest::newRow("CBO family") << QStringLiteral("tb8cbo") << QStringLiteral("2124") << QStringLiteral("212405");
    }
    void headingsAreNoCodes()
    {
        QFETCH(QString, table);
        QFETCH(QString, heading);
        QFETCH(QString, code);
        Table t(table);
        t.Open();
        const QString campo = t.FieldNames().first();
        t.First();
        while (!t.Eof() && t.FieldByName(campo).AsString() != heading)
            t.Next();
        QVERIFY(!t.Eof());
        QVERIFY(!t.Fields(1).AsString().isEmpty());
        QVERIFY(!t.FindKey({heading}));
        QVERIFY(t.FindKey({code}));
    }

    // "0210" answers an employee's or the responsible person's CPF that fails its check digits as well as a
    // responsible CPF unlike the CPF inscription: its text must hold for all three.
    void cpfMessageFitsEveryRuleThatGivesIt()
    {
        Table t(QStringLiteral("tb8msg"));
        t.Open();
        QVERIFY(t.FindKey({QStringLiteral("0210")}));
        const QString texto = t.FieldByName(QStringLiteral("TxMensagem")).AsString();
        QVERIFY2(texto.startsWith(QStringLiteral("CPF inválido")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("inscrição")), qPrintable(texto));
    }

    // The build stops on a code whose check digit is wrong, naming it; a real code the IBGE gave without
    // one stands. The installed legal natures (a count above) hold no such copy.
    void wrongCheckDigitStopsTheBuild_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("errado"); // empty: the build passes
        QTest::newRow("legal nature, copy of 2070")
            << "tb8natju.tsv" << "CoNaturezaJuridica\tNoNaturezaJuridica\n2\tEntidades\n2070\tSociedade\n2076\tSociedade\n"
            << "2076";
        QTest::newRow("legal natures right") << "tb8natju.tsv" << "CoNaturezaJuridica\tNoNaturezaJuridica\n2062\tLtda\n3999\tOutras\n" << "";
        QTest::newRow("municipality") << "tb8munic.tsv" << "CoMunicipio\tNoMunicipio\n35\tSão Paulo\n3509502\tCAMPINAS\n3509503\tX\n"
                                      << "3509503";
        QTest::newRow("municipality the IBGE gave without one")
            << "tb8munic.tsv" << "CoMunicipio\tNoMunicipio\n2201919\tBOM PRINCÍPIO DO PIAUÍ\n" << "";
        QTest::newRow("employer CNPJ") << "tbempreg.tsv" << "CoCnpjEmpregador\n11222333000181\n11222333000182\n"
                                       << "11222333000182";
    }
    void wrongCheckDigitStopsTheBuild()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, linhas);
        QFETCH(QString, errado);
        QTemporaryDir fonte;
        QTemporaryDir dados;
        QFile tsv(fonte.filePath(arquivo));
        QVERIFY(tsv.open(QIODevice::WriteOnly));
        tsv.write(linhas.toUtf8());
        tsv.close();
        QProcess gera;
        gera.start(QStringLiteral(GDVORN_GERATABELAS), {fonte.path(), dados.path()});
        QVERIFY(gera.waitForFinished(60000));
        const QString saida = QString::fromLocal8Bit(gera.readAllStandardError());
        QCOMPARE(gera.exitCode() != 0, !errado.isEmpty());
        if (!errado.isEmpty())
            QVERIFY2(saida.contains(QStringLiteral("check digit of %1").arg(errado)), qPrintable(saida));
    }

    // A municipality's name as the table gives it (cut to the 30 characters the declaration stores), accents
    // and apostrophes included ("DIAS D'ÁVILA"), passes the name check with its own code: the forms copy it
    // from the table and the clerk cannot change it.
    void everyMunicipalityPassesWithItsOwnName()
    {
        Table t(QStringLiteral("tb8munic"));
        t.Open();
        QStringList recusados;
        int comApostrofo = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const QString codigo = t.FieldByName(QStringLiteral("CoMunicipio")).AsString();
            if (codigo.size() != 7)
                continue; // a state heading of the picker's tree
            QString nome = t.FieldByName(QStringLiteral("NoMunicipio")).AsString().left(30).trimmed();
            comApostrofo += nome.contains(QLatin1Char('\''));
            const QString resultado = CriticaNomeMunicipio(nome, codigo);
            if (resultado != QLatin1String("0000"))
                recusados << codigo + QLatin1Char(' ') + nome + QLatin1Char(' ') + resultado;
        }
        QCOMPARE(recusados, QStringList());
        QVERIFY(comApostrofo > 0);
    }

    void moduleReadsByKey()
    {
        QVERIFY(dmGDVorn->taMunicipio.FindKey({QStringLiteral("3550308")}));
        QCOMPARE(dmGDVorn->taMunicipio.FieldByName(QStringLiteral("NoMunicipio")).AsString(), QStringLiteral("SÃO PAULO"));
        QCOMPARE(dmGDVorn->taMunicipio.FieldByName(QStringLiteral("InFaixa")).AsString(), QStringLiteral("0"));
        QVERIFY(dmGDVorn->taUF.FindKey({QStringLiteral("35")}));
        QCOMPARE(dmGDVorn->taUF.FieldByName(QStringLiteral("SgUf")).AsString(), QStringLiteral("SP"));
        QVERIFY(dmGDVorn->taCBO.FindKey({QStringLiteral("212405")}));
        QVERIFY(!dmGDVorn->taCBO.FieldByName(QStringLiteral("InCriticaCbo")).AsBoolean());

        dmGDVorn->qryUfCep.ParamByName(QStringLiteral("xCoUf")).setValue(QStringLiteral("13")); // AM: two ranges
        dmGDVorn->qryUfCep.Open();
        int ranges = 0;
        for (; !dmGDVorn->qryUfCep.Eof(); dmGDVorn->qryUfCep.Next())
            ++ranges;
        dmGDVorn->qryUfCep.Close();
        QCOMPARE(ranges, 2);
        QCOMPARE(dmGDVorn->DatabaseDirectory(), m_pasta + QStringLiteral("/dados"));
    }
};

QTEST_GUILESS_MAIN(TestTabelasInstaladas)
#include "tst_TabelasInstaladas.moc"
