// The exit gate on a wizard page: a click that leaves a field whose check fails is swallowed; a click
// that leaves a field whose check passes goes through, even when the mouse release comes in while the
// check runs (the checks let events run, as the real window system delivers the release then).

#include "app/QtPortaoSaida.h"
#include "app/base/Abort.h"
#include "app/ufmAssistente.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace gdvorn;

namespace {

class Pagina : public TPaginaAssistente {
public:
    Pagina() : TPaginaAssistente("fmPagina")
    {
        edCampo = new QLineEdit(this);
        edCampo->setObjectName(QStringLiteral("edCampo"));
        Corpo->addWidget(edCampo);
        cbDrive = new QComboBox(this);
        cbDrive->setObjectName(QStringLiteral("cbDrive"));
        cbDrive->addItems({QStringLiteral("Drive C:"), QStringLiteral("Drive A:")});
        Corpo->addWidget(cbDrive);
        btAvancar = criaBotao("btAvancar", QStringLiteral("&Avançar >"), [this] { ++avancos; });
        Portao().aoSair(edCampo, [this] {
            ++criticas;
            QCoreApplication::processEvents();
            if (edCampo->text() == QLatin1String("XX")) {
                edCampo->setFocus();
                Abort();
            }
        });
    }
    QLineEdit *edCampo;
    QComboBox *cbDrive;
    QPushButton *btAvancar;
    int criticas = 0, avancos = 0;
};

// The wizard shown with a `Pagina`, the focus in its field holding `texto`.
struct Aberta {
    TfmAssistente assistente{QStringLiteral("Assistente")};
    Pagina *pagina = new Pagina;
    bool ativa = false;
    explicit Aberta(const QString &texto)
    {
        assistente.adiciona(pagina);
        assistente.inicia();
        assistente.show();
        ativa = QTest::qWaitForWindowActive(&assistente);
        pagina->edCampo->setFocus();
        pagina->edCampo->setText(texto);
    }
};

// Three fields in a row.
class PaginaTres : public TPaginaAssistente {
public:
    PaginaTres() : TPaginaAssistente("fmPagina")
    {
        for (QLineEdit **ed : {&edA, &edB, &edC}) {
            *ed = new QLineEdit(this);
            Corpo->addWidget(*ed);
        }
    }
    QLineEdit *edA, *edB, *edC;
};

} // namespace

class tst_QtPortaoSaida : public QObject {
    Q_OBJECT
private slots:
    void cliqueQueDeixaOCampo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("soltaDuranteACritica");
        QTest::addColumn<int>("avancos");
        QTest::addColumn<QString>("foco");
        QTest::newRow("check passes") << "OK" << false << 1 << "btAvancar";
        QTest::newRow("check passes, release during the check") << "OK" << true << 1 << "btAvancar";
        QTest::newRow("check fails") << "XX" << false << 0 << "edCampo";
        QTest::newRow("check fails, release during the check") << "XX" << true << 0 << "edCampo";
    }
    void cliqueQueDeixaOCampo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, soltaDuranteACritica);
        QFETCH(int, avancos);
        QFETCH(QString, foco);
        Aberta aberta(texto);
        QVERIFY(aberta.ativa);
        Pagina *pagina = aberta.pagina;
        QPushButton *botao = pagina->btAvancar;
        if (soltaDuranteACritica) {
            QTimer::singleShot(0, botao, [botao] { QTest::mouseRelease(botao, Qt::LeftButton); });
            QTest::mousePress(botao, Qt::LeftButton);
            QTRY_COMPARE(pagina->avancos, avancos);
            QTest::qWait(20);
        } else {
            QTest::mouseClick(botao, Qt::LeftButton);
        }
        QCOMPARE(pagina->criticas, 1);
        QCOMPARE(pagina->avancos, avancos);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QVERIFY(!botao->isDown());
        // Once the field is right, the next click goes through.
        pagina->edCampo->setText(QStringLiteral("OK"));
        pagina->edCampo->setFocus();
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(pagina->avancos, avancos + 1);
    }

    // A press on a picker that leaves the field: a check that refuses the exit swallows it (no list opens
    // over the field to correct, to take the keys typed into it); one that passes lets the list open.
    void pressaoNumSeletorQueDeixaOCampo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("foco");
        QTest::newRow("check passes") << "OK" << true << "cbDrive";
        QTest::newRow("check fails") << "XX" << false << "edCampo";
    }
    void pressaoNumSeletorQueDeixaOCampo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, abre);
        QFETCH(QString, foco);
        Aberta aberta(texto);
        QVERIFY(aberta.ativa);
        Pagina *pagina = aberta.pagina;
        QTest::mouseClick(pagina->cbDrive, Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(pagina->criticas, 1);
        QCOMPARE(pagina->cbDrive->view()->isVisible(), abre);
        pagina->cbDrive->hidePopup();
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(pagina->cbDrive->currentIndex(), 0);
    }

    // A check that shows a box and passes: the box takes the application's focus while Tab is taking the
    // window's to the next field, and the window gets it back only when it is active again. The field
    // entered still runs its entry action, once.
    void entradaDepoisDeUmaCaixa()
    {
        TfmAssistente assistente(QStringLiteral("Assistente"));
        auto *pagina = new PaginaTres;
        QLineEdit *edA = pagina->edA, *edB = pagina->edB, *edC = pagina->edC;
        int entradas = 0;
        pagina->Portao().aoSair(edA, [] {
            QWidget caixa;
            caixa.show();
            caixa.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&caixa));
            caixa.close();
        });
        pagina->Portao().aoEntrar(edB, [&entradas, edC] {
            ++entradas;
            edC->setFocus(Qt::TabFocusReason);
        });
        assistente.adiciona(pagina);
        assistente.inicia();
        assistente.show();
        QVERIFY(QTest::qWaitForWindowActive(&assistente));
        edA->setFocus();
        QTest::keyClick(edA, Qt::Key_Tab);
        assistente.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&assistente));
        QTRY_COMPARE(QApplication::focusWidget(), edC);
        QCOMPARE(entradas, 1);
    }

    // The program moves the focus while the window is behind another of its windows (a picker's handler):
    // when the window is active again, the field seen last is checked as it is left and the field reached
    // runs its entry action. Coming back to the field seen last does neither.
    void movidoComAJanelaAusente()
    {
        TfmAssistente assistente(QStringLiteral("Assistente"));
        auto *pagina = new PaginaTres;
        QLineEdit *edA = pagina->edA, *edB = pagina->edB, *edC = pagina->edC;
        int saidasA = 0, entradasB = 0, entradasC = 0;
        pagina->Portao().aoSair(edA, [&saidasA] { ++saidasA; });
        pagina->Portao().aoEntrar(edB, [&entradasB] { ++entradasB; });
        pagina->Portao().aoEntrar(edC, [&entradasC] { ++entradasC; });
        assistente.adiciona(pagina);
        assistente.inicia();
        assistente.show();
        QVERIFY(QTest::qWaitForWindowActive(&assistente));
        edA->setFocus();
        QWidget seletor;
        const auto ausente = [&](const std::function<void()> &enquanto) {
            seletor.show();
            seletor.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&seletor));
            enquanto();
            seletor.hide();
            assistente.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&assistente));
        };
        ausente([] {});
        QCOMPARE(QApplication::focusWidget(), edA);
        QCOMPARE(saidasA, 0);
        ausente([edB] { edB->setFocus(Qt::OtherFocusReason); });
        QCOMPARE(QApplication::focusWidget(), edB);
        QCOMPARE(saidasA, 1);
        QCOMPARE(entradasB, 1);
        // A check that passes and moves the focus on: the field it reaches is entered, as by Tab.
        pagina->Portao().aoSair(edB, [edC] { edC->setFocus(Qt::OtherFocusReason); });
        QTest::keyClick(edB, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), edC);
        QCOMPARE(entradasC, 1);
    }
};

QTEST_MAIN(tst_QtPortaoSaida)
#include "tst_QtPortaoSaida.moc"
