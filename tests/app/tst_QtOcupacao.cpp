// A window's busy state given back however its operation ends.

#include "app/QtOcupacao.h"

#include <QAction>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

using namespace gdvorn;

class tst_QtOcupacao : public QObject {
    Q_OBJECT

private slots:
    void devolveOEstadoDeAntes_data();
    void devolveOEstadoDeAntes();
    void devolveUmaVezSo();
    void janelaInteira();
};

void tst_QtOcupacao::devolveOEstadoDeAntes_data()
{
    QTest::addColumn<bool>("falha");
    QTest::newRow("operation returns") << false;
    QTest::newRow("operation throws") << true;
}

// Each widget comes back as it was set before: a button that was already disabled stays so, a bar
// hidden by itself is hidden again, a hidden panel is shown again, and the focus returns to the button
// that had it.
void tst_QtOcupacao::devolveOEstadoDeAntes()
{
    QFETCH(bool, falha);
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *avancar = new QPushButton(QStringLiteral("Avançar"), &janela);
    auto *voltar = new QPushButton(QStringLiteral("Voltar"), &janela);
    voltar->setEnabled(false);
    auto *barra = new QProgressBar(&janela);
    barra->hide();
    auto *painel = new QWidget(&janela);
    for (QWidget *w : {static_cast<QWidget *>(avancar), static_cast<QWidget *>(voltar), static_cast<QWidget *>(barra), painel})
        layout->addWidget(w);
    janela.show();
    avancar->setFocus();
    bool analisando = false;
    int valor = 7;
    try {
        Ocupacao ocupacao(analisando);
        ocupacao.desabilita({avancar, voltar}).mostra({barra}).oculta({painel}).aoDevolver([&valor] { valor = 7; });
        valor = 0;
        QVERIFY(analisando);
        QVERIFY(!avancar->isEnabled());
        QVERIFY(barra->isVisible());
        QVERIFY(!painel->isVisible());
        if (falha)
            throw std::runtime_error("engine refused");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!analisando);
    QVERIFY(avancar->isEnabled());
    QVERIFY(!voltar->isEnabled());
    QVERIFY(barra->isHidden());
    QVERIFY(painel->isVisible());
    QCOMPARE(janela.focusWidget(), avancar);
    QCOMPARE(valor, 7);
}

// `devolve` gives the state back at once and the end of the scope does not give it again; a widget freed
// while the operation ran is skipped.
void tst_QtOcupacao::devolveUmaVezSo()
{
    QWidget janela;
    auto *botao = new QPushButton(&janela);
    auto *outro = new QPushButton(&janela);
    int devolucoes = 0;
    {
        Ocupacao ocupacao;
        ocupacao.desabilita({botao, outro}).aoDevolver([&devolucoes] { ++devolucoes; });
        delete outro;
        ocupacao.devolve();
        QVERIFY(botao->isEnabled());
        botao->setEnabled(false);
    }
    QCOMPARE(devolucoes, 1);
    QVERIFY(!botao->isEnabled());
}

// The whole window busy: every button and action of it is disabled, whatever the button pressed, and each comes
// back as it was set; a button of another window (a box over it) is left alone. The focus returns to the
// button pressed.
void tst_QtOcupacao::janelaInteira()
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *resumo = new QPushButton(QStringLiteral("&Resumo"), &janela);
    auto *etiqueta = new QPushButton(QStringLiteral("&Etiqueta"), &janela);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), &janela);
    fechar->setEnabled(false);
    for (QWidget *w : {resumo, etiqueta, fechar})
        layout->addWidget(w);
    auto *imprimir = new QAction(QStringLiteral("Imprimir"), &janela);
    janela.addAction(imprimir);
    QDialog outra(&janela);
    auto *daOutra = new QPushButton(QStringLiteral("Ok"), &outra);
    janela.show();
    resumo->setFocus();
    {
        Ocupacao ocupacao;
        ocupacao.desabilitaJanela(resumo);
        QVERIFY(!resumo->isEnabled());
        QVERIFY(!etiqueta->isEnabled());
        QVERIFY(!imprimir->isEnabled());
        QVERIFY(daOutra->isEnabled());
    }
    QVERIFY(resumo->isEnabled());
    QVERIFY(etiqueta->isEnabled());
    QVERIFY(!fechar->isEnabled());
    QVERIFY(imprimir->isEnabled());
    QCOMPARE(janela.focusWidget(), resumo);
}

QTEST_MAIN(tst_QtOcupacao)
#include "tst_QtOcupacao.moc"
