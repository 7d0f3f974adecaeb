// The main window's menu bar by the keyboard, with a screen reader listening on the accessibility bus of a real
// session (whose bridge hands every key back to the program a second time): F10, and Alt pressed and let go
// alone, put the keyboard on the menu bar, its first menu highlighted and heard; the arrows walk it; the same key
// again gives the keyboard back where it was. An Alt+letter still opens its menu, which stays open.

#include "app/QtAplicacao.h"
#include "app/QtNomesAcessiveis.h"
#include "app/ufmGDVORN.h"

#include "LeitorDeTela.h"
#include "ProgramaTeste.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

QString semAtalho(QString legenda) { return legenda.remove(QLatin1Char('&')); }

// The menu bar's next title to the right of `acao` that the keys reach.
QAction *aDireita(QMenuBar *barra, QAction *acao)
{
    const QList<QAction *> acoes = barra->actions();
    for (qsizetype i = acoes.indexOf(acao) + 1; i < acoes.size(); ++i)
        if (acoes[i]->isVisible() && acoes[i]->isEnabled() && !acoes[i]->isSeparator())
            return acoes[i];
    return nullptr;
}

} // namespace

class tst_FormMenuLeitorTelaReal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InstalaBarraPeloTeclado(); // as the program's application object does
        m_leitor = std::make_unique<LeitorDeTela>();
        QVERIFY2(m_leitor->pronto(), qPrintable(m_leitor->falha()));
    }
    void cleanupTestCase() { m_leitor.reset(); }
    void init()
    {
        m_programa = std::make_unique<ProgramaTeste>();
        fmGDVORN = new TfmGDVORN;
        fmGDVORN->show();
        fmGDVORN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fmGDVORN, kEsperaTela));
        // The keyboard where the window's first activation leaves it: on the window, where the menu bar gives it back.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(fmGDVORN), kEsperaTela);
    }
    void cleanup()
    {
        delete fmGDVORN;
        fmGDVORN = nullptr;
        m_programa.reset();
    }

    void teclaLevaABarra_data();
    void teclaLevaABarra();
    void altComLetraAbreOMenu();

private:
    // The bridge to the reader hands the keys back in their order: once a key sent now has reached an edit of the
    // test's own, every key sent before it has reached the program.
    void depoisDasTeclas()
    {
        m_sinal.clear();
        QTest::keyClick(&m_sinal, Qt::Key_A);
        QTRY_COMPARE_WITH_TIMEOUT(m_sinal.text(), QStringLiteral("a"), kEsperaTela);
    }

    QLineEdit m_sinal;
    std::unique_ptr<LeitorDeTela> m_leitor;
    std::unique_ptr<ProgramaTeste> m_programa;
};

void tst_FormMenuLeitorTelaReal::teclaLevaABarra_data()
{
    QTest::addColumn<int>("tecla");
    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Alt") << int(Qt::Key_Alt);
}

void tst_FormMenuLeitorTelaReal::teclaLevaABarra()
{
    QFETCH(int, tecla);
    QMenuBar *barra = fmGDVORN->menuBar();
    QWidget *antes = fmGDVORN;
    QAction *primeiro = barra->actions().constFirst();
    QAction *segundo = aDireita(barra, primeiro);
    QVERIFY(segundo);
    m_leitor->ouveAte();

    QTest::keyClick(antes, Qt::Key(tecla));
    QTRY_VERIFY_WITH_TIMEOUT(barra->hasFocus(), kEsperaTela);
    // Right, sent after it, reaches the program after every copy of the key: the bar still has the keyboard.
    QTest::keyClick(barra, Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(barra->activeAction() == segundo, kEsperaTela);
    QVERIFY(barra->hasFocus());
    QVERIFY(!QApplication::activePopupWidget()); // highlighted, not opened
    QStringList eventos = m_leitor->ouveAte();
    const QString primeiroOuvido = QStringLiteral("focus:|menu item|%1|0").arg(semAtalho(primeiro->text()));
    const QString segundoOuvido = QStringLiteral("focus:|menu item|%1|0").arg(semAtalho(segundo->text()));
    QVERIFY2(eventos.contains(primeiroOuvido) && eventos.indexOf(segundoOuvido) > eventos.indexOf(primeiroOuvido),
             qPrintable(primeiroOuvido + QLatin1String(", then ") + segundoOuvido + listaDeEventos(eventos)));

    // The same key again: the keyboard goes back where it was.
    QTest::keyClick(barra, Qt::Key(tecla));
    QTRY_VERIFY2_WITH_TIMEOUT(!barra->hasFocus() && QApplication::focusWidget() == antes,
                              qPrintable(QStringLiteral("foco em %1, %2 destacado")
                                             .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nada"),
                                                  barra->activeAction() ? barra->activeAction()->text() : QStringLiteral("nada"))),
                              kEsperaTela);
    depoisDasTeclas();
    QCOMPARE(QApplication::focusWidget(), antes);
    QCOMPARE(barra->activeAction(), nullptr);
    m_leitor->ouveAte();
}

void tst_FormMenuLeitorTelaReal::altComLetraAbreOMenu()
{
    auto *declaracao = fmGDVORN->findChild<QMenu *>(QStringLiteral("MenuDeclaracao"));
    m_leitor->ouveAte();
    QTest::keyClick(fmGDVORN, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(declaracao->isVisible() && declaracao->activeAction(), kEsperaTela);
    QAction *primeiro = declaracao->activeAction();
    // Down, after every copy of Alt+D: the menu is still open, its next item highlighted.
    QTest::keyClick(declaracao, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(declaracao->activeAction() && declaracao->activeAction() != primeiro, kEsperaTela);
    QVERIFY(declaracao->isVisible());
    m_leitor->ouveAte();
    QTest::keyClick(declaracao, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!declaracao->isVisible(), kEsperaTela);
    m_leitor->ouveAte();
}

GDVORN_TESTE_LEITOR_TELA_REAL(tst_FormMenuLeitorTelaReal)
#include "tst_FormMenuLeitorTelaReal.moc"
