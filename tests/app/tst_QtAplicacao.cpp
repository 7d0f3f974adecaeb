// The program's application object speaks Portuguese in the toolkit's own windows, and lets the wheel
// change only a focused combo box or spin field.

#include "app/QtAplicacao.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace gdvorn;

class tst_QtAplicacao : public QObject {
    Q_OBJECT
private slots:
    void textosDoQtEmPortugues();
    void rodaSoComFoco_data();
    void rodaSoComFoco();
};

void tst_QtAplicacao::textosDoQtEmPortugues()
{
    // The standard buttons of the dialogs.
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    QCOMPARE(botoes.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Salvar"));
    // The file dialog of the backup, the restore and "Salvar Resumo" (the toolkit's own, not the desktop's).
    QFileDialog dialogo(nullptr, QStringLiteral("Salvar"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(dialogo.labelText(QFileDialog::LookIn), QCoreApplication::translate("QFileDialog", "Look in:"));
    QVERIFY(dialogo.labelText(QFileDialog::LookIn) != QLatin1String("Look in:"));
    QVERIFY(dialogo.labelText(QFileDialog::Reject).remove(QLatin1Char('&')).startsWith(QStringLiteral("Cancelar")));
    // A second load adds nothing wrong and reports the files present.
    QVERIFY(CarregaTraducoesQt(*QCoreApplication::instance()));
}

void tst_QtAplicacao::rodaSoComFoco_data()
{
    QTest::addColumn<bool>("caixa"); // a combo box, else a spin field
    QTest::addColumn<bool>("focada");
    QTest::newRow("combo, unfocused") << true << false;
    QTest::newRow("combo, focused") << true << true;
    QTest::newRow("spin, unfocused") << false << false;
    QTest::newRow("spin, focused") << false << true;
}

// The wheel, as the window system delivers it, over a control in a scrolled form (a window of its own, no
// entry form): unfocused, the control keeps its value and the form scrolls; focused, the control takes it.
void tst_QtAplicacao::rodaSoComFoco()
{
    QFETCH(bool, caixa);
    QFETCH(bool, focada);
    QScrollArea janela;
    auto *corpo = new QWidget;
    auto *l = new QVBoxLayout(corpo);
    auto *outro = new QPushButton(QStringLiteral("Outro"), corpo);
    l->addWidget(outro);
    QWidget *controle;
    if (caixa) {
        auto *c = new QComboBox(corpo);
        c->addItems({QStringLiteral("1-Masculino"), QStringLiteral("2-Feminino")});
        controle = c;
    } else {
        auto *s = new QSpinBox(corpo);
        s->setValue(5);
        controle = s;
    }
    l->addWidget(controle);
    corpo->setMinimumHeight(1000);
    janela.setWidget(corpo);
    janela.resize(300, 200);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    (focada ? controle : outro)->setFocus();
    auto valor = [&] {
        return caixa ? static_cast<QComboBox *>(controle)->currentIndex() : static_cast<QSpinBox *>(controle)->value();
    };
    const int antes = valor();

    // Under the pointer: the spin field's own edit, the combo box itself.
    const QPoint centro = controle->rect().center();
    QWidget *alvo = controle->childAt(centro) ? controle->childAt(centro) : controle;
    const QPointF ponto(alvo->mapFrom(controle, centro));
    QWheelEvent roda(ponto, alvo->mapToGlobal(ponto), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&roda);
    qApp->notify(alvo, &roda); // as the window system delivers it: passed on to the parents

    QCOMPARE(valor() != antes, focada);
    QCOMPARE(janela.verticalScrollBar()->value() > 0, !focada);
}

// The test runs under the program's application object, which loads the translations at start-up.
#undef QTEST_MAIN_SETUP
#define QTEST_MAIN_SETUP() QTEST_QAPP_SETUP(gdvorn::TAplicacao)
QTEST_MAIN(tst_QtAplicacao)
#include "tst_QtAplicacao.moc"
