// The bands of a report laid out in pages, and the pages as text.

#include "app/ugPaginas.h"

#include <QBuffer>
#include <QtTest>

using namespace gdvorn;

// Each slot drives a MontadorRelatorio into a GravadorPaginas, whose textos holds one string per
// finished page, or into a RenderizadorTexto writing to a QBuffer, and checks the page text that
// results; QuebraTexto is checked on its own from data rows.
class tst_ugPaginas : public QObject {
    Q_OBJECT

private slots:
    void cabecalhoERodapeEmCadaPagina()
    {
        GravadorPaginas g;
        MontadorRelatorio m(g, QStringLiteral("Relatório de Teste"), QStringLiteral("2010"), QStringLiteral("2010.01.03"));
        m.texto(QStringLiteral("primeira"));
        m.novaPagina();
        m.texto(QStringLiteral("segunda"));
        m.termina();
        // novaPagina closes the first page and termina closes the last one, so there are exactly
        // two page texts.
        QCOMPARE(g.textos.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QStringList linhas = g.textos.at(i).split(QLatin1Char('\n'));
            // Only the trimmed line is compared, so the title may carry padding around it.
            QVERIFY(linhas.at(0).trimmed() == QStringLiteral("Relatório de Teste"));
            QVERIFY(linhas.at(2).startsWith(QStringLiteral("Ano-Base: 2010")));
            QVERIFY(linhas.at(2).endsWith(QStringLiteral("Versão: 2010.01.03")));
            // Pages are numbered from 1, and the number is the last thing on its line.
            QVERIFY(g.textos.at(i).contains(QStringLiteral("Página %1\n").arg(i + 1)));
            // No line may end in a blank, whatever padding the header or body uses; a failure
            // prints the line.
            for (const QString &l : linhas)
                QVERIFY2(!l.endsWith(QLatin1Char(' ')), qPrintable(l));
        }
    }

    // A list longer than a page goes on under its repeated column titles, each row whole on one page.
    void listaQuebraSobTitulosRepetidos()
    {
        GravadorPaginas g;
        MontadorRelatorio m(g, QStringLiteral("T"), QStringLiteral("2010"), QStringLiteral("v"));
        m.grupo(QStringLiteral("Grupo"), true);
        // Each column is a title, a width and an alignment: "120" right-aligned in 8 becomes five
        // blanks and three digits, as checked at the end.
        m.colunas({{QStringLiteral("Número"), 8, Qt::AlignRight}, {QStringLiteral("Nome"), 20, 0}});
        // Each name is wider than the 20-column Nome field, so every row takes more than one line.
        for (int i = 1; i <= 120; ++i)
            m.linha({QString::number(i), QStringLiteral("nome %1 com texto que quebra em duas linhas").arg(i)});
        m.termina();
        QVERIFY(g.textos.size() >= 3);
        int linhas = 0;
        for (const QString &t : std::as_const(g.textos)) {
            // "  Número" is 8 wide (two blanks and six letters), and one blank parts it from
            // "Nome"; a rule of 100 dashes follows the titles on every page.
            QVERIFY(t.contains(QRegularExpression(QStringLiteral("\\n  Número Nome\\n-{100}\\n"))));
            // "nome " opens each row once, so the sum over all pages counts rows.
            linhas += int(t.count(QStringLiteral("nome ")));
            // the two lines of a row stay together
            QCOMPARE(t.count(QStringLiteral("nome ")), t.count(QStringLiteral("linhas")));
        }
        QCOMPARE(linhas, 120);
        QVERIFY(g.textos.last().contains(QStringLiteral("     120 nome 120")));
    }

    // Column titles that open a report, or that find too little room on a page, print once.
    void titulosUmaVez()
    {
        GravadorPaginas g;
        MontadorRelatorio m(g, QStringLiteral("T"), QStringLiteral("2010"), QStringLiteral("v"));
        m.colunas({{QStringLiteral("Número"), 8, Qt::AlignRight}, {QStringLiteral("Nome"), 20, 0}});
        m.linha({QStringLiteral("1"), QStringLiteral("um")});
        // semColunas ends the column block, so the filler texts below do not bring its titles back
        // at a page break.
        m.semColunas();
        int enchidas = 0;
        // The count stops when the first page is handed over, which measures how many text lines
        // one page holds.
        for (; g.textos.isEmpty(); ++enchidas)
            m.texto(QStringLiteral("enchimento"));
        // The second page, which has no titles and no row, is filled to its last line or so.
        for (int i = 0; i < enchidas; ++i)
            m.texto(QStringLiteral("enchimento"));
        // With the second page nearly full, these titles lack room; they must still appear only
        // once in the whole report.
        m.colunas({{QStringLiteral("Código"), 8, 0}});
        m.linha({QStringLiteral("x")});
        m.termina();
        QCOMPARE(g.textos.first().count(QStringLiteral("Número")), 1);
        int titulos = 0;
        for (const QString &t : std::as_const(g.textos))
            titulos += int(t.count(QStringLiteral("Código")));
        QCOMPARE(titulos, 1);
    }

    void grupoEmNovaPagina()
    {
        GravadorPaginas g;
        MontadorRelatorio m(g, QStringLiteral("T"), QStringLiteral("2010"), QStringLiteral("v"));
        m.grupo(QStringLiteral("A"), true); // the first page is still empty: no blank page
        m.texto(QStringLiteral("a"));
        // The first page already holds "a", so a group asked with true opens a second page.
        m.grupo(QStringLiteral("B"), true);
        m.texto(QStringLiteral("b"));
        // false keeps group C on the page where B stands.
        m.grupo(QStringLiteral("C"), false);
        m.total(QStringLiteral("Total"), QStringLiteral("3"));
        m.termina();
        QCOMPARE(g.textos.size(), 2);
        QVERIFY(!g.textos.at(0).contains(QStringLiteral("\nB\n")));
        QVERIFY(g.textos.at(1).contains(QStringLiteral("\nB\n")));
        QVERIFY(g.textos.at(1).contains(QStringLiteral("\nC\n")));
        // A total is printed as its label, one or more blanks, then its value.
        QVERIFY(g.textos.at(1).contains(QRegularExpression(QStringLiteral("\\nTotal +3\\n"))));
    }

    // A group header keeps a blank line from the row above it, but not from the header's rule at the top
    // of a page.
    void grupoAfastadoDoQueVemAntes()
    {
        GravadorPaginas g;
        MontadorRelatorio m(g, QStringLiteral("T"), QStringLiteral("2010"), QStringLiteral("v"));
        m.grupo(QStringLiteral("A"), false);
        m.colunas({{QStringLiteral("Nome"), 20, 0}});
        m.linha({QStringLiteral("um")});
        m.grupo(QStringLiteral("B"), false);
        // C opens page 2, where it follows the header's rule with no blank line in between.
        m.grupo(QStringLiteral("C"), true);
        m.termina();
        QCOMPARE(g.textos.size(), 2);
        // Each group name sits between rules of 100 dashes, and so do the column titles; the blank
        // line before B sets it apart from the row "um".
        QVERIFY2(g.textos.at(0).contains(QRegularExpression(QStringLiteral("-{100}\\nA\\n-{100}\\nNome\\n-{100}\\num\\n\\nB\\n"))),
                 qPrintable(g.textos.at(0)));
        QVERIFY2(g.textos.at(1).contains(QRegularExpression(QStringLiteral("-{100}\\nC\\n"))), qPrintable(g.textos.at(1)));
    }

    void textoEmUtf8SeparadoPorPagina()
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        // The renderer writes the pages to the device as UTF-8 and puts a form feed between two
        // pages, so two pages give one '\f'.
        RenderizadorTexto r(&b);
        MontadorRelatorio m(r, QStringLiteral("Inconsistências"), QStringLiteral("2010"), QStringLiteral("v"));
        m.texto(QStringLiteral("ação"));
        m.novaPagina();
        m.texto(QStringLiteral("fim"));
        m.termina();
        const QString t = QString::fromUtf8(b.data());
        QCOMPARE(t.count(QLatin1Char('\f')), 1);
        QVERIFY(t.contains(QStringLiteral("\nação\n")));
        QCOMPARE(r.paginas(), 2);
    }

    void quebraTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QStringList>("linhas");
        // "abc def" is 7 characters, so at width 7 it fits on one line.
        QTest::newRow("cabe") << "abc def" << 7 << QStringList{"abc def"};
        // At width 5 the break falls on the blank, and the blank is dropped.
        QTest::newRow("no branco") << "abc def" << 5 << QStringList{"abc", "def"};
        // A word longer than the width is cut into pieces of that width: 8 letters at width 3 give
        // 3, 3 and 2.
        QTest::newRow("palavra longa") << "abcdefgh" << 3 << QStringList{"abc", "def", "gh"};
        // Empty text still yields one empty line.
        QTest::newRow("vazio") << "" << 5 << QStringList{""};
    }
    void quebraTexto()
    {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QStringList, linhas);
        QCOMPARE(QuebraTexto(texto, largura), linhas);
    }
};

QTEST_GUILESS_MAIN(tst_ugPaginas)
#include "tst_ugPaginas.moc"
