// The progress of a long operation on a form's progress bar.

#include "app/QtProgresso.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace gdvorn;

class tst_QtProgresso : public QObject {
    Q_OBJECT

private slots:
    void barraMostraIntervaloEPosicao();
    void soAJanelaDaBarraRecebeEntrada();
    void teclasDaExecucaoNaPrimeiraJanelaQueAsToma();
};

void tst_QtProgresso::barraMostraIntervaloEPosicao()
{
    QProgressBar barra;
    barra.setRange(0, 5);
    barra.setValue(4);
    {
        QtProgresso p(&barra);
        QCOMPARE(barra.minimum(), 0);
        QCOMPARE(barra.maximum(), 100);
        QCOMPARE(barra.value(), 0);
        p.setRange(0, 250);
        p.setPosition(200);
        QCOMPARE(barra.maximum(), 250);
        QCOMPARE(barra.value(), 200);
        // A range that leaves the position out moves the position in; the bar keeps showing it.
        p.setRange(0, 50);
        QCOMPARE(barra.value(), 50);
        p.setPosition(60);
        QCOMPARE(barra.value(), 50);
    }
    // Without its bar the progress shows nothing and does not fail.
    auto *solta = new QProgressBar;
    QtProgresso p(solta);
    delete solta;
    p.setRange(0, 10);
    p.setPosition(5);
    QCOMPARE(p.position(), 5);
}

// While the run lets events run, the cancel button beside the bar works; the window behind does not.
void tst_QtProgresso::soAJanelaDaBarraRecebeEntrada()
{
    QWidget principal;
    auto *gravar = new QPushButton(QStringLiteral("Gravar"), &principal);
    principal.show();
    QDialog janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *barra = new QProgressBar(&janela);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), &janela);
    layout->addWidget(barra);
    layout->addWidget(cancelar);
    janela.show();
    int gravacoes = 0;
    connect(gravar, &QPushButton::clicked, [&gravacoes] { ++gravacoes; });

    struct Execucao : QtProgresso {
        using QtProgresso::QtProgresso;
        std::function<void()> usuario;
        void executaEventos() override
        {
            usuario();
            QtProgresso::executaEventos();
        }
    } progresso(barra);
    connect(cancelar, &QPushButton::clicked, [&progresso] { progresso.solicitaCancelamento(); });
    bool fechou = true;
    progresso.usuario = [&] {
        QTest::mouseClick(gravar, Qt::LeftButton);
        QTest::mouseClick(cancelar, Qt::LeftButton);
        fechou = principal.close();
    };
    QVERIFY(!Progresso::emExecucao());
    progresso.processaEventos(true);
    QVERIFY(!Progresso::emExecucao());
    QCOMPARE(gravacoes, 0);
    QVERIFY(progresso.cancelamentoSolicitado());
    QVERIFY(!fechou);
    QVERIFY(principal.isVisible());
    QTest::mouseClick(gravar, Qt::LeftButton);
    QCOMPARE(gravacoes, 1);
}

// Three Enters typed while a run lets events run: after the run the first reaches the window (its Enter
// opens a window of its own, modally), the two behind it reach that window once it is active, as the same
// keys typed slowly would. None is kept for the window under it to open the second window again once the
// first is closed.
void tst_QtProgresso::teclasDaExecucaoNaPrimeiraJanelaQueAsToma()
{
    QDialog janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *barra = new QProgressBar(&janela);
    auto *campo = new QLineEdit(&janela);
    layout->addWidget(barra);
    layout->addWidget(campo);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    campo->setFocus();

    int aberturas = 0;
    QList<int> entersNaAberta; // the Enters each window opened took
    struct Filtro : QObject {
        std::function<bool(QObject *, QEvent *)> f;
        bool eventFilter(QObject *o, QEvent *e) override { return f(o, e); }
    } enterDoCampo;
    enterDoCampo.f = [&](QObject *, QEvent *e) {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Return)
            return false;
        ++aberturas;
        QDialog aberta(&janela);
        auto *texto = new QLineEdit(&aberta);
        (new QVBoxLayout(&aberta))->addWidget(texto);
        int enters = 0;
        Filtro conta;
        conta.f = [&enters](QObject *, QEvent *ev) {
            if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Return)
                ++enters;
            return false;
        };
        texto->installEventFilter(&conta);
        // Closed by the user a while after it showed (Esc), whatever reached it.
        QTimer::singleShot(500, &aberta, &QDialog::reject);
        aberta.exec();
        entersNaAberta << enters;
        return true;
    };
    campo->installEventFilter(&enterDoCampo);

    struct Execucao : QtProgresso {
        using QtProgresso::QtProgresso;
        std::function<void()> usuario;
        void executaEventos() override
        {
            if (usuario)
                std::exchange(usuario, {})();
            QtProgresso::executaEventos();
        }
    } progresso(barra);
    progresso.usuario = [campo] {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(campo->window()->windowHandle(), Qt::Key_Return);
    };
    progresso.processaEventos(true);
    QCOMPARE(aberturas, 0);
    QTRY_VERIFY(!entersNaAberta.isEmpty());
    QTest::qWait(1500); // time for the window to be opened again, were an Enter left for it
    QCOMPARE(aberturas, 1);
    QCOMPARE(entersNaAberta, QList<int>{2});
}

QTEST_MAIN(tst_QtProgresso)
#include "tst_QtProgresso.moc"
