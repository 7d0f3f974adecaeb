// The help window's keys: Esc closes it, as it closes the program's other windows; by keyboard and ear, the
// topic has the focus, named by its title, Tab reaches a link, told as one, Return follows it, and the buttons
// take the focus, Voltar bringing back the topic before.

#include "app/QtAjuda.h"
#include "app/ugHtmlHelpAPI.h"

#include "TestData.h"

#include <QAccessible>
#include <QAction>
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
        QTest::keyClick(topico, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), topico);
        QCOMPARE(dito(QAccessible::Description), QStringLiteral("Link: Como fazer para ..."));
        QTest::keyClick(topico, Qt::Key_Return);
        QTRY_VERIFY(topico->source().fileName() == QLatin1String("comofazer.html"));
        QCOMPARE(dito(QAccessible::Name), QStringLiteral("Como fazer para ..."));
        QCOMPARE(dito(QAccessible::Description), QString());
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
        janela->close();
        setVisorAjuda(antes);
    }
};

QTEST_MAIN(tst_QtAjuda)
#include "tst_QtAjuda.moc"
