// The start-up information window: its countdown, the menu's showing, the choice kept in BD8RESP.InDicas
// from one start of the main window to the next, and a data folder that cannot be written.

#include "app/base/Database.h"
#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ufmGDVORN.h"
#include "app/ufmInicioRegras.h"
#include "app/ugExcecao.h"

#include "ProgramFixture.h"
#include "Rajada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using namespace gdvorn;

class tst_ufmInicioRegras : public QObject {
    Q_OBJECT
private slots:
    void init() { m_programa = std::make_unique<test::ProgramFixture>(test::ProgramFixture::EmptyTables); }
    void cleanup() { m_programa.reset(); }

    void contagemLiberaOkNoSextoTique();
    void doMenuSemContagem();
    void escolhaValeParaOProximoInicio();
    void pastaSemEscritaMostraOErroEFecha();
    void enterEnterFechaUmaVez();

private:
    // The main sequence's objects on the test's data folder, in the order of the start-up.
    void abre()
    {
        m_programa->create(dmGDVorn, m_programa->folder());
        m_programa->create(fmGDVORN);
        m_programa->create(dmEntradaDados);
        m_programa->create(fmInicioRegras);
    }
    void fecha() { m_programa->freeAll(); }
    bool inDicas()
    {
        Table resp(QStringLiteral("bd8resp"));
        resp.Open();
        return !resp.IsEmpty() && resp.FieldByName(QStringLiteral("InDicas")).AsBoolean();
    }
    std::unique_ptr<test::ProgramFixture> m_programa;
};

void tst_ufmInicioRegras::contagemLiberaOkNoSextoTique()
{
    abre();
    test::ScriptedModal janelas;
    janelas.then([](QDialog &d) {
        auto &janela = static_cast<TfmInicioRegras &>(d);
        QVERIFY(janela.Timer1->isActive());
        QCOMPARE(janela.Timer1->interval(), 1000);
        // The keyboard starts on the check box, shown with its focus frame.
        QCOMPARE(QApplication::focusWidget(), janela.cbDicas);
        QStyleOptionButton opcao;
        opcao.initFrom(janela.cbDicas);
        QVERIFY(opcao.state & QStyle::State_HasFocus);
        QVERIFY(opcao.state & QStyle::State_KeyboardFocusChange);
        // No border icons: nothing in the title bar closes it either.
        QVERIFY(!(janela.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));
        for (int tique = 1; tique <= 5; ++tique) {
            janela.Timer1Timer();
            QVERIFY2(!janela.BtOk->isEnabled(), qPrintable(QString::number(tique)));
        }
        // Before the end of the countdown neither Esc, Enter nor the user's close request closes it.
        QTest::keyClick(&janela, Qt::Key_Escape);
        QVERIFY(janela.isVisible());
        QTest::keyClick(janela.cbDicas, Qt::Key_Return);
        QVERIFY(janela.isVisible());
        QCloseEvent fecharPeloUsuario;
        QSpontaneKeyEvent::setSpontaneous(&fecharPeloUsuario);
        QApplication::sendEvent(janela.windowHandle(), &fecharPeloUsuario);
        QVERIFY(janela.isVisible());
        janela.Timer1Timer();
        QVERIFY(janela.BtOk->isEnabled());
        QVERIFY(!janela.Timer1->isActive());
        QTest::mouseClick(janela.BtOk, Qt::LeftButton);
        QVERIFY(!janela.isVisible());
    });
    QVERIFY(fmInicioRegras->MostraNoInicio());
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmInicioRegras")});
    QVERIFY(!inDicas());
}

void tst_ufmInicioRegras::doMenuSemContagem()
{
    abre();
    test::ScriptedModal janelas;
    janelas.then([](QDialog &d) {
        auto &janela = static_cast<TfmInicioRegras &>(d);
        QVERIFY(janela.BtOk->isEnabled());
        QVERIFY(!janela.Timer1->isActive());
        QCOMPARE(janela.windowTitle(), QStringLiteral("GDVorn - Informações úteis"));
        janela.cbDicas->setChecked(true);
        QTest::mouseClick(janela.BtOk, Qt::LeftButton);
    });
    fmGDVORN->findChild<QAction *>(QStringLiteral("Informaesteis1"))->trigger();
    QCOMPARE(janelas.shown.size(), 1);
    QVERIFY(inDicas());
    // With InDicas true the start shows nothing, but the menu still does.
    QVERIFY(!fmInicioRegras->MostraNoInicio());
    bool fechouComEnter = false;
    janelas.then([&fechouComEnter](QDialog &d) {
        // OK is the default button: Enter closes it with the focus on the check box.
        auto &janela = static_cast<TfmInicioRegras &>(d);
        QCOMPARE(QApplication::focusWidget(), janela.cbDicas);
        QTest::keyClick(janela.cbDicas, Qt::Key_Return);
        fechouComEnter = !janela.isVisible();
    });
    fmGDVORN->findChild<QAction *>(QStringLiteral("Informaesteis1"))->trigger();
    QCOMPARE(janelas.shown.size(), 2);
    QVERIFY(fechouComEnter);
}

void tst_ufmInicioRegras::escolhaValeParaOProximoInicio()
{
    // First start: shown at the main window's first activation; the user ticks the box.
    abre();
    {
        test::ScriptedModal janelas;
        janelas.then([](QDialog &d) {
            auto &janela = static_cast<TfmInicioRegras &>(d);
            QCOMPARE(QApplication::focusWidget(), janela.cbDicas);
            QTest::keyClick(janela.cbDicas, Qt::Key_Space);
            for (int tique = 0; tique < 6; ++tique)
                janela.Timer1Timer();
            QCOMPARE(QApplication::focusWidget(), janela.BtOk);
            QTest::keyClick(janela.BtOk, Qt::Key_Space);
        });
        // The window is shown from the main window's activation, before the main window settles.
        fmGDVORN->show();
        QTRY_COMPARE(janelas.shown, QStringList{QStringLiteral("fmInicioRegras")});
        QVERIFY(inDicas());
        fmGDVORN->close();
        fecha();
    }
    // Second start on the same data folder: not shown.
    abre();
    test::ScriptedModal janelas;
    fmGDVORN->show();
    QVERIFY(QTest::qWaitForWindowActive(fmGDVORN));
    QCOMPARE(fmGDVORN->Config.PrimeiraAtivacao, QStringLiteral("N"));
    QVERIFY(janelas.shown.isEmpty());
}

void tst_ufmInicioRegras::pastaSemEscritaMostraOErroEFecha()
{
    abre();
    const QString pasta = databaseFolder();
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    janelas.then([](QDialog &d) {
        auto &janela = static_cast<TfmInicioRegras &>(d);
        janela.cbDicas->setChecked(true);
        QTest::mouseClick(janela.BtOk, Qt::LeftButton);
        QVERIFY(!janela.isVisible());
    });
    {
        test::SomenteLeitura protecao(pasta);
        if (!protecao.protegida())
            QSKIP("the folder cannot be made read-only here");
        fmInicioRegras->MostraDoMenu();
    }
    // The folder named in Portuguese, as every refused write is told; not the engine's own words.
    QCOMPARE(caixas.textos(), QStringList{TextoSemGravacao(pasta) + TextoNadaAlterado()});
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Error);
    QVERIFY(!inDicas());
}

// Enter Enter in one burst once the countdown has put the focus on OK: the first closes the window (its
// table closed with it), the second reaches nothing of the closed window: no box, the choice stored once.
void tst_ufmInicioRegras::enterEnterFechaUmaVez()
{
    abre();
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    bool fechou = false;
    janelas.then([&fechou](QDialog &d) {
        auto &janela = static_cast<TfmInicioRegras &>(d);
        janela.cbDicas->setChecked(true);
        for (int tique = 0; tique < 6; ++tique)
            janela.Timer1Timer();
        QCOMPARE(QApplication::focusWidget(), janela.BtOk);
        test::digitaNaJanela(&janela, QStringLiteral("\r\r"), test::Entrega::Rajada);
        fechou = !janela.isVisible();
    });
    QVERIFY(fmInicioRegras->MostraNoInicio());
    QVERIFY(fechou);
    QCOMPARE(caixas.textos(), QStringList());
    QVERIFY(inDicas());
}

QTEST_MAIN(tst_ufmInicioRegras)
#include "tst_ufmInicioRegras.moc"
