// The entry edits under the mouse, on a shown window: a click into a masked edit, wherever it falls, lets
// the keys typed next store what they store after a Tab; a click in the typed text keeps its place; a
// double-click takes the whole value; an amount edit that shows only its zero is typed over after a click; a
// paste with the middle button goes where typing would.

#include "app/ugMascara.h"
#include "app/ugValores.h"
#include "entry/FormEdits.h"

#include <QClipboard>
#include <QVBoxLayout>
#include <QtTest>

using namespace gdvorn;

namespace {

// A window with a plain edit (where the focus waits) above the edit under test.
struct Janela {
    explicit Janela(QLineEdit *sobTeste) : edit(sobTeste)
    {
        auto *l = new QVBoxLayout(&janela);
        antes = new QLineEdit(&janela);
        l->addWidget(antes);
        edit->setParent(&janela);
        edit->setFixedWidth(220);
        l->addWidget(edit);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        antes->setFocus();
    }
    QWidget janela;
    QLineEdit *antes;
    QLineEdit *edit;
};

// The x of the cursor standing before the character at `posicao` of the edit's text: where the text
// begins (the cursor's place at its start) plus the width of the characters before it.
int xDaPosicao(QLineEdit *e, int posicao)
{
    const int antes = e->cursorPosition();
    e->setCursorPosition(0);
    const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    e->setCursorPosition(antes);
    const int inicio = cursor.left() + cursor.width() / 2;
    return inicio + e->fontMetrics().horizontalAdvance(e->displayText().left(posicao));
}

enum class Lugar { BordaEsquerda, PrimeiroBranco, Meio, BordaDireita };

// Where a click at `lugar` falls: the first blank's right half, or an edge or the middle of the edit.
QPoint ponto(QLineEdit *e, Lugar lugar)
{
    const int y = e->height() / 2;
    switch (lugar) {
    case Lugar::BordaEsquerda:
        return {2, y};
    case Lugar::PrimeiroBranco: {
        const auto *m = static_cast<MaskEdit *>(e);
        const int primeiro = int(e->displayText().indexOf(ConverteMascara(m->mascara()).branco));
        return {(xDaPosicao(e, primeiro) + 3 * xDaPosicao(e, primeiro + 1)) / 4, y};
    }
    case Lugar::Meio:
        return {e->width() / 2, y};
    case Lugar::BordaDireita:
        return {e->width() - 3, y};
    }
    return {};
}

const QList<QPair<const char *, Lugar>> kLugares = {{"left edge", Lugar::BordaEsquerda},
                                                     {"first blank", Lugar::PrimeiroBranco},
                                                     {"middle", Lugar::Meio},
                                                     {"right edge", Lugar::BordaDireita}};

} // namespace

class tst_FormEditsMouse : public QObject {
    Q_OBJECT
private slots:
    void cliqueNaMascaraVazia_data();
    void cliqueNaMascaraVazia();
    void cliqueNaMascaraComTexto_data();
    void cliqueNaMascaraComTexto();
    void duploCliqueSelecionaTudo_data();
    void duploCliqueSelecionaTudo();
    void cliqueNoValorZero_data();
    void cliqueNoValorZero();
    void botaoDoMeioNaMascaraVazia_data();
    void botaoDoMeioNaMascaraVazia();
};

// Every mask the forms declare, clicked anywhere in its blanks: the keys store the same as after Tab.
void tst_FormEditsMouse::cliqueNaMascaraVazia_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<int>("lugar");
    const QList<QPair<const char *, QPair<const char *, const char *>>> mascaras = {
        {"CNPJ", {"99.999.999/9999-99;0;", "11222333000181"}},
        {"CNPJ typed", {"99\\.999\\.999\\/9999\\-99;0;_", "11444777000161"}},
        {"CEI", {"99999\\.99999\\-99;0;_", "123456789012"}},
        {"CEI linked", {"99\\.999\\.999\\.999\\-9;0;_", "123456789012"}},
        {"PIS", {"999.99999.99.9;0;", "12345678919"}},
        {"CPF", {"999.999.999-99;0;", "11144477735"}},
        {"date", {"99/99/9999;0;", "15031980"}},
        {"dismissal", {"99/99/;0;", "1005"}},
        {"leave", {"99/99;0;", "2812"}},
        {"CEP", {"99999-999;0;", "70000000"}},
        {"municipality", {"99-99999;0;", "5300108"}},
        {"CNAE", {"99.99-9/99;0;", "4711302"}},
        {"legal nature", {"999-9;0;", "2062"}},
        {"CBO", {"a999-99;0;", "521110"}},
        {"code", {"99;0;", "10"}},
        {"one digit", {"9;0;", "2"}},
        {"year", {"9999;0;", "1998"}},
        {"digits", {"99999999999999;0;_", "11222333000181"}},
    };
    for (const auto &m : mascaras)
        for (const auto &l : kLugares)
            QTest::addRow("%s, %s", m.first, l.first)
                << QString::fromUtf8(m.second.first) << QString::fromUtf8(m.second.second) << int(l.second);
}

void tst_FormEditsMouse::cliqueNaMascaraVazia()
{
    QFETCH(QString, mascara);
    QFETCH(QString, teclas);
    QFETCH(int, lugar);

    Janela porTab(new MaskEdit(nullptr, mascara));
    QTest::keyClick(porTab.antes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), porTab.edit);
    QTest::keyClicks(porTab.edit, teclas);
    const QString esperado = static_cast<MaskEdit *>(porTab.edit)->textoArmazenado();
    QCOMPARE(esperado, teclas);

    Janela porClique(new MaskEdit(nullptr, mascara));
    QTest::mouseClick(porClique.edit, Qt::LeftButton, {}, ponto(porClique.edit, Lugar(lugar)));
    QCOMPARE(QApplication::focusWidget(), porClique.edit);
    QTest::keyClicks(porClique.edit, teclas);
    QCOMPARE(static_cast<MaskEdit *>(porClique.edit)->textoArmazenado(), esperado);
    QCOMPARE(porClique.edit->displayText(), porTab.edit->displayText());
}

// A partly typed edit: a click in the blanks goes on after the text; a click in the text stays where it
// fell, whether the click gave the focus or the edit had it with its text selected.
void tst_FormEditsMouse::cliqueNaMascaraComTexto_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("posicao"); // the character clicked before; -1 the right edge
    QTest::addColumn<bool>("focado");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("apaga"); // Delete first: in the typed text a key overwrites
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("armazenado");
    const QString data = QStringLiteral("99/99/9999;0;");
    const QString cnpj = QStringLiteral("99.999.999/9999-99;0;");
    QTest::newRow("date, right edge") << data << "1503" << -1 << false << 6 << false << "1980" << "15031980";
    QTest::newRow("date, right edge, focused") << data << "1503" << -1 << true << 6 << false << "1980" << "15031980";
    QTest::newRow("date, year's blanks") << data << "1503" << 8 << false << 6 << false << "1980" << "15031980";
    QTest::newRow("CNPJ, last blank") << cnpj << "112223330001" << 17 << false << 16 << false << "81" << "11222333000181";
    QTest::newRow("date, in the month") << data << "15031980" << 4 << false << 4 << true << "4" << "15041980";
    QTest::newRow("CNPJ, in the middle") << cnpj << "11222333000181" << 9 << true << 9 << true << "4" << "11222334000181";
}

void tst_FormEditsMouse::cliqueNaMascaraComTexto()
{
    QFETCH(QString, mascara);
    QFETCH(QString, valor);
    QFETCH(int, posicao);
    QFETCH(bool, focado);
    QFETCH(int, cursor);
    QFETCH(bool, apaga);
    QFETCH(QString, teclas);
    QFETCH(QString, armazenado);

    auto *edit = new MaskEdit(nullptr, mascara);
    Janela j(edit);
    edit->mostraArmazenado(valor);
    if (focado)
        edit->setFocus(Qt::TabFocusReason);
    const QPoint onde =
        posicao < 0 ? ponto(edit, Lugar::BordaDireita) : QPoint(xDaPosicao(edit, posicao), edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, onde);
    QCOMPARE(edit->cursorPosition(), cursor);
    QVERIFY(!edit->hasSelectedText());
    if (apaga)
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, teclas);
    QCOMPARE(edit->textoArmazenado(), armazenado);
}

// A double-click anywhere in a masked value selects all of it: what is typed then replaces the value.
void tst_FormEditsMouse::duploCliqueSelecionaTudo_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("teclas");
    QTest::newRow("date, on the year") << "99/99/9999;0;" << "10051970" << 8 << "11051970";
    QTest::newRow("date, on the day") << "99/99/9999;0;" << "10051970" << 1 << "11051970";
    QTest::newRow("CNPJ, on the branch") << "99.999.999/9999-99;0;" << "11222333000181" << 12 << "11444777000161";
    QTest::newRow("PIS, part typed") << "999.99999.99.9;0;" << "1234" << 2 << "12345678919";
}

void tst_FormEditsMouse::duploCliqueSelecionaTudo()
{
    QFETCH(QString, mascara);
    QFETCH(QString, valor);
    QFETCH(int, posicao);
    QFETCH(QString, teclas);

    auto *edit = new MaskEdit(nullptr, mascara);
    Janela j(edit);
    edit->mostraArmazenado(valor);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(xDaPosicao(edit, posicao) + 2, edit->height() / 2));
    QCOMPARE(edit->selectedText(), edit->displayText());
    QTest::keyClicks(edit, teclas);
    QCOMPARE(edit->textoArmazenado(), teclas);
}

// An amount that shows only its zero, or nothing, clicked left or right of it: the keys replace it.
void tst_FormEditsMouse::cliqueNoValorZero_data()
{
    QTest::addColumn<QString>("centavos");
    QTest::addColumn<bool>("vazioComoZero");
    QTest::addColumn<bool>("focado");
    QTest::addColumn<int>("lugar");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("armazenado");
    for (const auto &l : {kLugares[0], kLugares[3]}) {
        QTest::addRow("zero, %s", l.first) << "000000000" << true << false << int(l.second) << "150" << "000015000";
        QTest::addRow("zero focused, %s", l.first)
            << "000000000" << true << true << int(l.second) << "150" << "000015000";
        QTest::addRow("empty as zero, %s", l.first) << "" << true << false << int(l.second) << "150" << "000015000";
        QTest::addRow("empty, %s", l.first) << "" << false << false << int(l.second) << "12,5" << "000001250";
    }
    // A real amount is edited where the click falls.
    QTest::newRow("amount, left edge") << "000012345" << true << false << int(Lugar::BordaEsquerda) << "1"
                                       << "000112345";
}

void tst_FormEditsMouse::cliqueNoValorZero()
{
    QFETCH(QString, centavos);
    QFETCH(bool, vazioComoZero);
    QFETCH(bool, focado);
    QFETCH(int, lugar);
    QFETCH(QString, teclas);
    QFETCH(QString, armazenado);

    auto *edit = new MoneyEdit(nullptr, 9, ZeroMostrado::Simples, vazioComoZero);
    Janela j(edit);
    if (!centavos.isEmpty())
        edit->mostraArmazenado(centavos);
    if (focado)
        edit->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton, {}, ponto(edit, Lugar(lugar)));
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, teclas);
    QCOMPARE(edit->textoArmazenado(), armazenado);
}

void tst_FormEditsMouse::botaoDoMeioNaMascaraVazia_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("colado");
    QTest::addColumn<int>("lugar");
    for (const auto &l : kLugares) {
        QTest::addRow("CPF, %s", l.first) << "999.999.999-99;0;" << "11144477735" << int(l.second);
        QTest::addRow("date, %s", l.first) << "99/99/9999;0;" << "15031980" << int(l.second);
    }
}

// The middle button pastes on its release, at the cursor its press left: in an empty masked edit, wherever it
// falls, the press leaves the cursor where typing would begin, and the whole value is pasted.
void tst_FormEditsMouse::botaoDoMeioNaMascaraVazia()
{
    QFETCH(QString, mascara);
    QFETCH(QString, colado);
    QFETCH(int, lugar);
    auto *edit = new MaskEdit(nullptr, mascara);
    Janela j(edit);
    const QPoint onde = ponto(edit, Lugar(lugar));
    QTest::mousePress(edit, Qt::MiddleButton, {}, onde);
    QCOMPARE(QApplication::focusWidget(), edit);
    QClipboard *area = QGuiApplication::clipboard();
    if (area->supportsSelection()) {
        area->setText(colado, QClipboard::Selection);
        QTest::mouseRelease(edit, Qt::MiddleButton, {}, onde);
    } else {
        // No selection to paste on this platform: the text goes in at the cursor, as the release puts it.
        QTest::mouseRelease(edit, Qt::MiddleButton, {}, onde);
        edit->insert(colado);
    }
    QCOMPARE(edit->textoArmazenado(), colado);
}

QTEST_MAIN(tst_FormEditsMouse)
#include "tst_FormEditsMouse.moc"
