// Where ExecutaModal puts a window: in the centre of the screen's available area when it is shown, again
// when it becomes active after a window it opened has ended, and, larger than that area, made to fit as
// far as its minimum size allows with its top left corner on the area.

#include "app/QtModal.h"

#include "ScriptedModal.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

QRect areaLivre(const QWidget &janela) { return janela.screen()->availableGeometry(); }

// The frame's centre lies in the area's centre, give or take the pixel an odd difference leaves.
bool centrada(const QWidget &janela)
{
    const QPoint d = janela.frameGeometry().center() - areaLivre(janela).center();
    return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
}

} // namespace

class tst_QtModal : public QObject {
    Q_OBJECT
private slots:
    void lugarAoMostrar_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QSize>("minimo");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("smaller than the area") << QSize(300, 200) << QSize() << true;
        QTest::newRow("taller and wider, may shrink") << QSize(2000, 2000) << QSize() << true;
        QTest::newRow("taller than the area at its minimum") << QSize(300, 2000) << QSize(300, 2000) << false;
    }
    void lugarAoMostrar()
    {
        QFETCH(QSize, tamanho);
        QFETCH(QSize, minimo);
        QFETCH(bool, cabe);
        QDialog janela;
        if (minimo.isValid())
            janela.setMinimumSize(minimo);
        janela.resize(tamanho);
        janela.move(40, 40); // wherever it was before: ExecutaModal decides
        ScriptedModal modal;
        QRect moldura;
        modal.then([&](QDialog &d) { moldura = d.frameGeometry(); });
        ExecutaModal(janela);
        const QRect area = areaLivre(janela);
        if (cabe) {
            QVERIFY2(area.contains(moldura), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(moldura.x()).arg(moldura.y())
                                                            .arg(moldura.width()).arg(moldura.height())));
            QVERIFY(centrada(janela));
        } else {
            // The title bar stays on the screen; the bottom is what runs off.
            QCOMPARE(moldura.top(), area.top());
            QVERIFY(moldura.left() >= area.left() && moldura.right() <= area.right());
        }
    }

    // Back from a window it opened, the window is centred again, even when the user had moved it.
    void lugarAoVoltar()
    {
        QDialog fora, dentro;
        fora.resize(400, 300);
        dentro.resize(200, 100);
        ScriptedModal modal;
        bool voltou = false;
        modal.then([&](QDialog &d) {
            QVERIFY(centrada(d));
            d.move(areaLivre(d).topLeft());
            QVERIFY(!centrada(d));
            ExecutaModal(dentro);
            d.activateWindow(); // as the window system gives the activation back
            QTRY_VERIFY(d.isActiveWindow());
            QTRY_VERIFY(centrada(d));
            voltou = true;
        });
        modal.then([&](QDialog &d) { QVERIFY(centrada(d)); });
        ExecutaModal(fora);
        QVERIFY(voltou);
        QCOMPARE(modal.shown.size(), 2);
    }

    // A window the user moved partly off the screen stays there when its body changes without changing its
    // size (a wizard's next page); one whose body grows past the screen is brought back onto it.
    void movidaFicaOndeEsta_data()
    {
        QTest::addColumn<QSize>("depois"); // the body's size once its contents changed
        QTest::addColumn<bool>("fica");
        QTest::newRow("same size") << QSize(200, 100) << true;
        QTest::newRow("grows past the screen") << QSize(200, 5000) << false;
    }
    void movidaFicaOndeEsta()
    {
        QFETCH(QSize, depois);
        QFETCH(bool, fica);
        QDialog janela;
        auto *layout = new QVBoxLayout(&janela);
        auto *corpo = new QWidget;
        auto *conteudo = new QLabel(QStringLiteral("página 1"));
        conteudo->setFixedSize(200, 100);
        (new QVBoxLayout(corpo))->addWidget(conteudo);
        layout->addWidget(CorpoRolavel(corpo, &janela));
        ScriptedModal modal;
        bool conferida = false;
        modal.then([&](QDialog &d) {
            const QPoint movida = areaLivre(d).topRight() - QPoint(100, -50);
            d.move(movida);
            QCOMPARE(d.pos(), movida);
            conteudo->setText(QStringLiteral("página 2"));
            conteudo->setFixedSize(depois);
            if (fica) {
                QTest::qWait(50);
                QCOMPARE(d.pos(), movida);
            } else {
                QTRY_VERIFY(areaLivre(d).contains(d.frameGeometry()));
            }
            conferida = true;
        });
        ExecutaModal(janela);
        QVERIFY(conferida);
    }
};

QTEST_MAIN(tst_QtModal)
#include "tst_QtModal.moc"
