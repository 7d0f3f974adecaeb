// Names folded as a Portuguese reader compares them, the same in the code and in a statement of the
// connection: the lists filter and sort by the statement and narrow their rows in the code.

#include "TestData.h"
#include "app/base/Acentos.h"
#include "app/base/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace gdvorn;

class TestAcentos : public QObject {
    Q_OBJECT

private slots:
    void dobra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dobrado");
        QTest::newRow("accents and cedilla") << "JOSÉ DA CONCEIÇÃO" << "JOSE DA CONCEICAO";
        QTest::newRow("lower case") << "ação e pão" << "ACAO E PAO";
        QTest::newRow("ASCII") << "d'avila-2 b" << "D'AVILA-2 B";
        QTest::newRow("every accent of the names") << "ÁÀÂÃÄ ÉÊÈ ÍÌÎ ÓÔÕÒ ÚÜÙ Ñ" << "AAAAA EEE III OOOO UUU N";
        QTest::newRow("marks typed apart") << QStringLiteral("JOSE\u0301") << "JOSE";
        QTest::newRow("longer capital") << "weiß" << "WEISS";
        QTest::newRow("empty") << "" << "";
    }
    // The connection's DobraAcentos gives what the code gives.
    void dobra()
    {
        QFETCH(QString, texto);
        QFETCH(QString, dobrado);
        QCOMPARE(DobraAcentos(texto), dobrado);
        test::TempDataFolder dados;
        QSqlQuery q(database());
        QVERIFY(q.prepare(QStringLiteral("select DobraAcentos(?)")));
        q.addBindValue(texto);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toString(), dobrado);
    }

    // The order by a name: Á with A, Ç with C, names that fold alike as stored.
    void ordem()
    {
        test::TempDataFolder dados;
        QSqlQuery q(database());
        QVERIFY(q.exec(QStringLiteral("create temp table nomes (nome text)")));
        for (const char *nome : {"ZULMIRA", "ÉDSON", "CARLOS", "ÇAIM", "JOSÉ", "ana", "JOSE", "ÁLVARO", "ANA", "weiß", "WEISS"}) {
            QVERIFY(q.prepare(QStringLiteral("insert into nomes values (?)")));
            q.addBindValue(QString::fromUtf8(nome));
            QVERIFY(q.exec());
        }
        const QStringList esperado{"ÁLVARO", "ANA", "ana", "ÇAIM", "CARLOS", "ÉDSON", "JOSE", "JOSÉ", "WEISS", "weiß", "ZULMIRA"};
        QVERIFY2(q.exec(QStringLiteral("select nome from nomes order by ") + OrdemDobrada(QStringLiteral("nome"))),
                 qPrintable(q.lastError().text()));
        QStringList lidos;
        while (q.next())
            lidos << q.value(0).toString();
        QCOMPARE(lidos, esperado);
    }

    // A blank (null) value stays null, so it matches no filter.
    void nuloFicaNulo()
    {
        test::TempDataFolder dados;
        QSqlQuery q(database());
        QVERIFY2(q.exec(QStringLiteral("select DobraAcentos(null) is null")) && q.next(), qPrintable(q.lastError().text()));
        QVERIFY(q.value(0).toBool());
    }
};

QTEST_GUILESS_MAIN(TestAcentos)
#include "tst_Acentos.moc"
