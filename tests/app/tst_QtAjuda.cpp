// The help window's keys: Esc closes it, as it closes the program's other windows; by keyboard and ear, the
// topic has the focus, named by its title, its lines reached by a caret, Tab reaches a link, Return follows
// it, and the buttons take the focus, Voltar bringing back the topic before.

#include "app/QtAjuda.h"
#include "app/ugHtmlHelpAPI.h"

#include "TestData.h"

#include <QAccessible>
#include <QAction>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

using namespace gdvorn;

class tst_QtAjuda : public QObject {
    Q_OBJECT
private slots:
    void escFecha()
    {
        setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
        VisorAjudaQt visor;
        VisorAjuda *antes = setVisorAjuda(&visor);
        MostraAjuda();
        TfmAjuda *janela = visor.janela();
        QVERIFY(janela && janela->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(janela));
        QTest::keyClick(janela->Navegador, Qt::Key_Escape);
        QVERIFY(!janela->isVisible());
        // Asked for again, it comes back.
        MostraAjudaContexto(10);
        QVERIFY(janela->isVisible());
        setVisorAjuda(antes);
    }

    // A context's topic shown at its part of the page: the caret there too, where a reader reads on from, also
    // when the window, already open, goes to another part of the same page.
    void cursorNaParteDoContexto()
    {
        setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
        VisorAjudaQt visor;
        VisorAjuda *antes = setVisorAjuda(&visor);
        for (const auto &[contexto, parte] : {std::pair{27, u"Tipo de Declaração"}, std::pair{28, u"Número"}}) {
            MostraAjudaContexto(contexto);
            QTRY_COMPARE(visor.janela()->Navegador->textCursor().block().text(), QString::fromUtf16(parte));
        }
        visor.janela()->close();
        setVisorAjuda(antes);
    }

    // By keyboard: the topic focused, named by its title; Down moves its caret (whose line a reader says); Tab
    // reaches a link, Return follows it; Voltar brings back the topic before, focused, with its caret where
    // the link followed starts and nothing selected, so that Tab goes on from there. What a reader hears of
    // it is tested on the accessibility bus (tst_QtTextosLeitorTelaReal).
    void tecladoEOuvido()
    {
        setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
        VisorAjudaQt visor;
        VisorAjuda *antes = setVisorAjuda(&visor);
        MostraAjuda();
        TfmAjuda *janela = visor.janela();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        QTextBrowser *topico = janela->Navegador;
        const auto dito = [topico](QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(topico)->text(t);
        };
        QCOMPARE(QApplication::focusWidget(), topico);
        QCOMPARE(dito(QAccessible::Name), QStringLiteral("Ajuda do GDVORN"));
        QTest::keyClick(topico, Qt::Key_Down);
        QVERIFY(topico->textCursor().position() > 0);
        QVERIFY(!topico->textCursor().hasSelection());
        QTest::keyClick(topico, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(topico, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), topico);
        QCOMPARE(topico->textCursor().selectedText(), QStringLiteral("Como fazer para ..."));
        const int link = topico->textCursor().selectionStart();
        QTest::keyClick(topico, Qt::Key_Return);
        QTRY_VERIFY(topico->source().fileName() == QLatin1String("comofazer.html"));
        QCOMPARE(dito(QAccessible::Name), QStringLiteral("Como fazer para ..."));
        // Voltar, reached by the keyboard, pressed with Space: the contents again, the focus on the topic.
        auto *voltar = janela->findChild<QAction *>(QStringLiteral("acVoltar"));
        QWidget *botao = janela->findChild<QToolBar *>()->widgetForAction(voltar);
        QVERIFY(botao && voltar->isEnabled());
        QVERIFY(botao->focusPolicy() & Qt::TabFocus);
        botao->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), botao);
        QTest::keyClick(botao, Qt::Key_Space);
        QTRY_VERIFY(topico->source().fileName() == QLatin1String("index.html"));
        QCOMPARE(QApplication::focusWidget(), topico);
        QCOMPARE(dito(QAccessible::Name), QStringLiteral("Ajuda do GDVORN"));
        QVERIFY(!topico->textCursor().hasSelection());
        QCOMPARE(topico->textCursor().position(), link);
        QTest::keyClick(topico, Qt::Key_Tab);
        QCOMPARE(topico->textCursor().selectedText(), QStringLiteral("Como fazer para ..."));
        janela->close();
        setVisorAjuda(antes);
    }
};

QTEST_MAIN(tst_QtAjuda)
#include "tst_QtAjuda.moc"
