// Money text of the entry forms: stored cents to display text, typed text to cents, and the text edited.

#include "app/ugFuncoes.h"
#include "app/ugValores.h"

#include <QtTest>

using namespace gdvorn;

// Stored amounts are digit strings of whole cents, left-padded with zeros to the field width;
// these slots test converting them to display text and back, and checking typed values against a
// field width.
class tst_ugValores : public QObject {
    Q_OBJECT
private slots:
    void digitadoEmCentavos_data();
    void digitadoEmCentavos();
    void centavosNaTela_data();
    void centavosNaTela();
    void textoParaEditar_data();
    void textoParaEditar();
    void maisLongoQueOCampoFicaInteiro();
    void passosValor_data();
    void passosValor();
    void valorGrandeDizOMaior_data();
    void valorGrandeDizOMaior();
};

void tst_ugValores::digitadoEmCentavos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("centavos");
    // The comma marks the decimals, and one decimal digit counts as tenths: 1.234,5 is 123450
    // cents, padded to 9 as 000123450.
    QTest::newRow("milhar e uma casa") << "1.234,5" << 9 << "000123450";
    QTest::newRow("vírgula") << "1,5" << 9 << "000000150";
    // "." is a thousands separator: dropped.
    QTest::newRow("ponto") << "1.5" << 9 << "000001500";
    // A whole number means whole units: 12 is 1200 cents, padded to width 8.
    QTest::newRow("inteiro") << "12" << 8 << "00001200";
    QTest::newRow("brancos em volta") << "  7,25 " << 9 << "000000725";
    // Text that is not a number yields an empty string, not zero.
    QTest::newRow("não é número") << "abc" << 9 << "";
}

void tst_ugValores::digitadoEmCentavos()
{
    QFETCH(QString, digitado);
    QFETCH(int, largura);
    QTEST(CentavosDoDigitado(digitado, largura), "centavos");
}

void tst_ugValores::centavosNaTela_data()
{
    QTest::addColumn<QString>("centavos");
    QTest::addColumn<QString>("sindical");
    QTest::addColumn<QString>("vinculo");
    // For empty or all-zero cents, the union form is a bare "0,00", while MostraValor gives the
    // padded FormataValor form.
    QTest::newRow("vazio") << "" << "0,00" << FormataValor(QStringLiteral("0,00"));
    QTest::newRow("zeros") << "000000000" << "0,00" << FormataValor(QStringLiteral("0,00"));
    QTest::newRow("150") << "000000150" << FormataValor(QStringLiteral("1,50"))
                         << FormataValor(QStringLiteral("1,50"));
    QTest::newRow("8 dígitos") << "00123450" << FormataValor(QStringLiteral("1234,50"))
                               << FormataValor(QStringLiteral("1234,50"));
    // All 9 digits make 1234567,89; the last two are always the cents.
    QTest::newRow("milhões") << "123456789" << FormataValor(QStringLiteral("1234567,89"))
                             << FormataValor(QStringLiteral("1234567,89"));
}

void tst_ugValores::centavosNaTela()
{
    QFETCH(QString, centavos);
    QTEST(MostraValorSindical(centavos), "sindical");
    QTEST(MostraValor(centavos), "vinculo");
    // What is shown is stored back as it was.
    if (!centavos.isEmpty()) {
        // An 8-digit input such as 00123450 comes back padded to 9 digits, 000123450.
        QCOMPARE(ValorGravacao9(MostraValor(centavos)), centavos.rightJustified(9, QLatin1Char('0')));
        // A union value shown, entered (separators dropped) and left untouched is stored as it was.
        QCOMPARE(ValorEmCentavos(PreparaValorEdicao(MostraValorSindical(centavos))),
                 centavos.rightJustified(9, QLatin1Char('0')));
    }
}

void tst_ugValores::textoParaEditar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("sindical");
    QTest::addColumn<QString>("vinculo");
    // Both functions drop the leading blanks and the thousands dots.
    QTest::newRow("formatado") << "       1.234,50" << "1234,50" << "1234,50";
    // On empty or blank text the two differ: PreparaValorEdicao gives "0,00", and DesformataValor
    // returns the text unchanged.
    QTest::newRow("vazio") << "" << "0,00" << "";
    QTest::newRow("brancos") << "   " << "0,00" << "   ";
}

void tst_ugValores::textoParaEditar()
{
    QFETCH(QString, texto);
    QTEST(PreparaValorEdicao(texto), "sindical");
    QTEST(DesformataValor(texto), "vinculo");
}

void tst_ugValores::maisLongoQueOCampoFicaInteiro()
{
    // The checks refuse more digits than the field holds: the conversion must not cut them away first.
    QCOMPARE(ValorEmCentavos(QStringLiteral("12.345.678,90")), QStringLiteral("1234567890"));
    // Even at eight, all nine digits of 123456789 come back.
    QCOMPARE(ValorGravacao8(QStringLiteral("1.234.567,89")), QStringLiteral("123456789"));
}

void tst_ugValores::passosValor_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("centavos");
    QTest::newRow("passa") << "1.234,5" << 9 << "0000" << "000123450";
    // A second comma makes the text not a number: code 0040 and no cents.
    QTest::newRow("não é número") << "1,2,3" << 9 << "0040" << "";
    QTest::newRow("cabe em 9") << "1234567,89" << 9 << "0000" << "123456789";
    // 123456789 cents has nine digits, so it passes at width 9 and gets 0315 at width 8, yet
    // Centavos is filled in both cases.
    QTest::newRow("não cabe em 8") << "1234567,89" << 8 << "0315" << "123456789";
}

void tst_ugValores::passosValor()
{
    QFETCH(QString, digitado);
    QFETCH(int, largura);
    const ValorDigitado v = PassosValor(digitado, largura);
    QTEST(v.Codigo, "codigo");
    QTEST(v.Centavos, "centavos");
    // Formatado is checked only when the text was a number.
    if (v.Codigo != QLatin1String("0040"))
        QCOMPARE(v.Formatado, FormataValor(digitado));
}

void tst_ugValores::valorGrandeDizOMaior_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("maior");
    QTest::addColumn<QString>("umCentavoAMais");
    // The largest value at width 9 is 999999999 cents; one cent more is 1000000000 cents, ten
    // digits, which the field refuses.
    QTest::newRow("9") << 9 << "9.999.999,99" << "10000000,00";
    QTest::newRow("8") << 8 << "999.999,99" << "1000000,00";
}

// The text of an amount too large names the largest the field takes: that one passes, a cent more does not.
void tst_ugValores::valorGrandeDizOMaior()
{
    QFETCH(int, largura);
    QFETCH(QString, maior);
    QFETCH(QString, umCentavoAMais);
    QCOMPARE(TextoValorGrande(largura),
             QStringLiteral("Valor maior do que o campo aceita. Informe um valor de até %1.").arg(maior));
    QCOMPARE(PassosValor(maior, largura).Codigo, QStringLiteral("0000"));
    QCOMPARE(PassosValor(umCentavoAMais, largura).Codigo, QStringLiteral("0315"));
}

QTEST_APPLESS_MAIN(tst_ugValores)
#include "tst_ugValores.moc"
