// What a screen reader hears of the texts a clerk reads, on the accessibility bus of a real session: a help
// topic, named by its title as it takes the focus, its lines told as the caret reaches them, each link reached
// by Tab focused as a link named by its text, the topic a link leads to and the one Voltar or Alt+Left brings
// back named as they show; a report's page in the preview, focused as a text named by its place, its text the page's
// text and its lines told as Down reaches them, Tab going on to the tool bar's buttons.

#include "app/QtAjuda.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtRelatorio.h"
#include "app/ugHtmlHelpAPI.h"

#include "LeitorDeTela.h"

#include <QAccessible>
#include <QAction>
#include <QPrintPreviewWidget>
#include <QTextBrowser>
#include <QToolBar>

#include <tuple>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// A report of two pages with a few lines each.
GeraPaginas duasPaginas()
{
    return [](DestinoPaginas &d) {
        MontadorRelatorio m(d, QStringLiteral("Relatório de Erros"), QStringLiteral("2010"), QString());
        m.texto(QStringLiteral("Estabelecimento 11.222.333/0001-81"));
        m.texto(QStringLiteral("Campo Salário Contratual: valor inválido"));
        m.novaPagina();
        m.texto(QStringLiteral("Estabelecimento 44.555.666/0001-00"));
        m.termina();
    };
}

} // namespace

class tst_QtTextosLeitorTelaReal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_leitor = std::make_unique<LeitorDeTela>();
        QVERIFY2(m_leitor->pronto(), qPrintable(m_leitor->falha()));
    }
    void cleanupTestCase() { m_leitor.reset(); }

    void topicoDeAjudaOuvido();
    void paginaDoRelatorioOuvida();

private:
    std::unique_ptr<LeitorDeTela> m_leitor;
};

void tst_QtTextosLeitorTelaReal::topicoDeAjudaOuvido()
{
    setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
    VisorAjudaQt visor;
    VisorAjuda *antes = setVisorAjuda(&visor);
    m_leitor->ouveAte();
    MostraAjuda();
    TfmAjuda *janela = visor.janela();
    QVERIFY(QTest::qWaitForWindowActive(janela, kEsperaTela));
    QTextBrowser *topico = janela->Navegador;
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == topico, kEsperaTela);
    QStringList eventos = m_leitor->ouveAte();
    QCOMPARE(ultimoFoco(eventos), QStringLiteral("focus:|text|Ajuda do GDVORN|0"));
    QVERIFY(m_leitor->descreveFoco().section(QLatin1Char('|'), 3, 3).contains(u"Como fazer para ..."));

    // Down takes the caret to the next line, which a reader says.
    QTest::keyClick(topico, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(topico->textCursor().position() > 0, kEsperaTela);
    eventos = m_leitor->ouveAte();
    const QString cursor = QStringLiteral("object:text-caret-moved|text|Ajuda do GDVORN|%1").arg(topico->textCursor().position());
    QVERIFY2(eventos.contains(cursor), qPrintable(cursor + listaDeEventos(eventos)));

    // A link reached by Tab is the reader's focus, a link named by its text.
    QTest::keyClick(topico, Qt::Key_Home, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(topico->textCursor().position(), 0, kEsperaTela);
    m_leitor->ouveAte();
    QTest::keyClick(topico, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(topico->textCursor().hasSelection(), kEsperaTela);
    eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|link|Como fazer para ...|0"), qPrintable(listaDeEventos(eventos)));
    // The link is a child of the topic: a reader takes an object that its parent does not count for one gone, and
    // says nothing of it.
    QAccessibleInterface *lido = QAccessible::queryAccessibleInterface(topico);
    QAccessibleInterface *link = lido->child(lido->childCount() - 1);
    QVERIFY(link && link->role() == QAccessible::Link && link->text(QAccessible::Name) == QStringLiteral("Como fazer para ..."));
    QCOMPARE(lido->indexOfChild(link), lido->childCount() - 1);
    const int primeiro = topico->textCursor().selectionStart();
    QTest::keyClick(topico, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(topico->textCursor().selectionStart() > primeiro, kEsperaTela);
    eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos).startsWith(QLatin1String("focus:|link|")) &&
                 ultimoFoco(eventos) != QStringLiteral("focus:|link|Como fazer para ...|0"),
             qPrintable(listaDeEventos(eventos)));
    QTest::keyClick(topico, Qt::Key_Backtab);
    QTRY_COMPARE_WITH_TIMEOUT(topico->textCursor().selectionStart(), primeiro, kEsperaTela);
    m_leitor->ouveAte();

    // Return follows it: the new topic is the focus, named by its title.
    QTest::keyClick(topico, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(topico->source().fileName() == QLatin1String("comofazer.html"), kEsperaTela);
    eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|text|Como fazer para ...|0"), qPrintable(listaDeEventos(eventos)));

    // Alt+Left, the focus staying on the topic: the topic that comes back is heard as the reader's focus, a move
    // to it, with nothing after it that a reader would say of its caret; Alt+Right likewise.
    for (const auto &[seta, arquivo, titulo] :
         {std::tuple{Qt::Key_Left, "index.html", "Ajuda do GDVORN"}, std::tuple{Qt::Key_Right, "comofazer.html", "Como fazer para ..."}}) {
        QTest::keyClick(topico, seta, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(topico->source().fileName() == QLatin1String(arquivo), kEsperaTela);
        eventos = m_leitor->ouveAte();
        const QString foco = QStringLiteral("focus:|text|%1|0").arg(QString::fromUtf8(titulo));
        QVERIFY2(ultimoFoco(eventos) == foco, qPrintable(foco + listaDeEventos(eventos)));
        QVERIFY2(!eventos.mid(eventos.lastIndexOf(foco)).join(QLatin1Char('\n')).contains(u"text-caret-moved"),
                 qPrintable(listaDeEventos(eventos)));
        QVERIFY2(!m_leitor->focoRepetido(), qPrintable(QStringLiteral("o foco já estava no tópico") + listaDeEventos(eventos)));
    }

    // Voltar: the topic before, named by its title.
    auto *voltar = janela->findChild<QAction *>(QStringLiteral("acVoltar"));
    QWidget *botao = janela->findChild<QToolBar *>()->widgetForAction(voltar);
    botao->setFocus(Qt::TabFocusReason);
    m_leitor->ouveAte();
    QTest::keyClick(botao, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(topico->source().fileName() == QLatin1String("index.html"), kEsperaTela);
    eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|text|Ajuda do GDVORN|0"), qPrintable(listaDeEventos(eventos)));
    janela->close();
    setVisorAjuda(antes);
}

void tst_QtTextosLeitorTelaReal::paginaDoRelatorioOuvida()
{
    QtSaidaRelatorio saida;
    TRvSystem sistema;
    GravadorPaginas texto;
    duasPaginas()(texto);
    m_leitor->ouveAte();
    TfmVisualizacao v(saida, sistema, QStringLiteral("Erros"), duasPaginas());
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v, kEsperaTela));
    // Making the pages shows the status window for a moment: the preview is the active window again.
    QTRY_VERIFY_WITH_TIMEOUT(v.Visualizador->pageCount() == 2, kEsperaTela);
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v, kEsperaTela));
    QWidget *pagina = QApplication::focusWidget();
    QVERIFY(pagina && v.Visualizador->isAncestorOf(pagina));
    QStringList eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|text|Página 1 de 2|0"), qPrintable(listaDeEventos(eventos)));
    // The reader writes the text on one line.
    QCOMPARE(m_leitor->descreveFoco().section(QLatin1Char('|'), 3, 3), QString(texto.textos.at(0)).replace(QLatin1Char('\n'), QLatin1Char(' ')));

    const int segunda = int(texto.textos.at(0).indexOf(QLatin1Char('\n')) + 1);
    QTest::keyClick(pagina, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(QAccessible::queryAccessibleInterface(pagina)->textInterface()->cursorPosition(), segunda,
                              kEsperaTela);
    eventos = m_leitor->ouveAte();
    const QString cursor = QStringLiteral("object:text-caret-moved|text|Página 1 de 2|%1").arg(segunda);
    QVERIFY2(eventos.contains(cursor), qPrintable(cursor + listaDeEventos(eventos)));

    QTest::keyClick(pagina, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != pagina, kEsperaTela);
    eventos = m_leitor->ouveAte();
    QVERIFY2(ultimoFoco(eventos) == QStringLiteral("focus:|push button|Próxima|0"), qPrintable(listaDeEventos(eventos)));
    v.close();
}

GDVORN_TESTE_LEITOR_TELA_REAL(tst_QtTextosLeitorTelaReal)
#include "tst_QtTextosLeitorTelaReal.moc"
