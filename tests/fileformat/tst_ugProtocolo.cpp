// The protocol tables of a writer run: an engine failure while making them gives false and what to tell
// the user, and dropping them after a failed run never throws over the failure that led there.

#include "app/base/Database.h"
#include "app/base/EngineError.h"
#include "app/ugExcecao.h"
#include "fileformat/ugProtocolo.h"

#include "TestData.h"

#include <QSqlQuery>
#include <QtTest>

using namespace gdvorn;

class tst_ugProtocolo : public QObject {
    Q_OBJECT

private slots:
    void criaEExclui()
    {
        test::TempDataFolder dados;
        QVERIFY(CriaTabelaProtocolo(dados.path()));
        QVERIFY(CriaTabelaProtocoloEstab(QString()));
        QVERIFY(!CriaTabelaProtocolo(dados.path() + QStringLiteral("/outra")));
        QVERIFY(schemaObjectExists(database(), QStringLiteral("main"), QStringLiteral("table"), QStringLiteral("te8proid")));
        QVERIFY(ExcluiTabelasProtocolo());
        QVERIFY(!schemaObjectExists(database(), QStringLiteral("main"), QStringLiteral("table"), QStringLiteral("te8proes")));
        QVERIFY(ExcluiTabelasProtocolo()); // absent: nothing to do
    }

    // A full disk: no table, false, and what the user is to be told, the data folder named.
    void discoCheio()
    {
        test::TempDataFolder dados;
        // The work file may not grow: the disk is full for it.
        execSql(QStringLiteral("PRAGMA main.max_page_count = 1"));
        const QString esperado = TextoDiscoCheio(databaseFolder()) + QStringLiteral(" Libere espaço no disco e tente novamente.");
        for (auto cria : {CriaTabelaProtocolo, CriaTabelaProtocoloEstab}) {
            QString motivo;
            bool feita = true;
            try {
                feita = cria(dados.path(), &motivo);
            } catch (const std::exception &e) {
                QFAIL(qPrintable(QStringLiteral("the engine's error escaped: ") + QString::fromUtf8(e.what())));
            }
            QVERIFY(!feita);
            QCOMPARE(motivo, esperado);
        }
        for (const char *tabela : {"te8proid", "te8proes"})
            QVERIFY(!schemaObjectExists(database(), QStringLiteral("main"), QStringLiteral("table"), QLatin1String(tabela)));
        // Room again: the next run makes them.
        execSql(QStringLiteral("PRAGMA main.max_page_count = 1073741823"));
        QString motivo = QStringLiteral("x");
        QVERIFY(CriaTabelaProtocolo(dados.path(), &motivo));
        QVERIFY(motivo.isEmpty());
    }

    void exclusaoQueFalhaNaoEncobreAPrimeiraFalha()
    {
        test::TempDataFolder dados;
        QVERIFY(CriaTabelaProtocolo(dados.path()) && CriaTabelaProtocoloEstab(dados.path()));
        execSql(QStringLiteral("INSERT INTO main.te8proid (NuDisquete) VALUES ('1'), ('2')"));
        {
            // A statement of the failed run still stands on a row: the engine refuses the DROP.
            QSqlQuery lendo(database());
            lendo.setForwardOnly(true);
            QVERIFY(lendo.exec(QStringLiteral("SELECT NuDisquete FROM main.te8proid")) && lendo.next());
            bool excluidas = true;
            try {
                excluidas = ExcluiTabelasProtocolo();
            } catch (const std::exception &e) {
                QFAIL(qPrintable(QStringLiteral("the drop threw: ") + QString::fromUtf8(e.what())));
            }
            QVERIFY(!excluidas);
        }
        // The next run replaces what stayed.
        QVERIFY(CriaTabelaProtocolo(dados.path()));
        QVERIFY(ExcluiTabelasProtocolo());
    }
};

QTEST_GUILESS_MAIN(tst_ugProtocolo)
#include "tst_ugProtocolo.moc"
