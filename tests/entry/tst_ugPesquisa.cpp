// The pickers' search text: accents folded and capitals on both sides.

#include "entry/ugPesquisa.h"

#include <QtTest>

using namespace gdvorn;

// Each row of contem_data is run through contem, which checks ContemTextoPesquisa(texto,
// procurado) against the row's expected "achou" flag.
class tst_ugPesquisa : public QObject {
    Q_OBJECT
private slots:
    void contem_data();
    void contem();
};

void tst_ugPesquisa::contem_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<bool>("achou");
    // A query without accents or capitals finds "SÃO PAULO", so both sides are folded before the
    // substring search.
    QTest::newRow("minúsculas sem acento") << "3550308  - SÃO PAULO" << "sao paulo" << true;
    QTest::newRow("acentos dos dois lados") << "AÇAILÂNDIA" << "açai" << true;
    QTest::newRow("cedilha") << "Órgão Público" << "ORGAO PUBLICO" << true;
    // Digits match anywhere in the code part: "5503" sits inside "3550308".
    QTest::newRow("código") << "3550308  - SÃO PAULO" << "5503" << true;
    QTest::newRow("outra palavra") << "SÃO PAULO" << "santos" << false;
    // An empty query is expected to find nothing, although an empty string is a substring of any
    // text.
    QTest::newRow("vazio não acha") << "SÃO PAULO" << "" << false;
    // The separator between code and description holds two blanks: blanks alone find nothing.
    QTest::newRow("um branco") << "3550308  - SÃO PAULO" << " " << false;
    QTest::newRow("dois brancos") << "3550308  - SÃO PAULO" << "  " << false;
    // The leading blank matches because "SÃO PAULO" has a blank before PAULO; the trailing blank
    // fails below because the text ends at PAULO.
    QTest::newRow("brancos em volta contam") << "3550308  - SÃO PAULO" << " PAULO" << true;
    QTest::newRow("brancos em volta que o texto não tem") << "3550308  - SÃO PAULO" << "PAULO " << false;
}

void tst_ugPesquisa::contem()
{
    QFETCH(QString, texto);
    QFETCH(QString, procurado);
    QTEST(ContemTextoPesquisa(texto, procurado), "achou");
}

// No application object is created, since the search needs no event loop.
QTEST_APPLESS_MAIN(tst_ugPesquisa)
#include "tst_ugPesquisa.moc"
