// The program's application object speaks Portuguese in the toolkit's own windows, lets the wheel
// change only a focused combo box or spin field, and keeps control characters out of one-line edits.

#include "app/QtAplicacao.h"

#include "Rajada.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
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
    void aceleradorNaHora_data();
    void aceleradorNaHora();
    void rodaSoComFoco_data();
    void rodaSoComFoco();
    void colagemSemControles_data();
    void colagemSemControles();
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

// A button's accelerator presses it while its key is handled: the keys typed behind it come after its action,
// as when typed slowly. A disabled button is not pressed; a letter two buttons share moves the focus between
// them and presses neither, as in Qt.
void tst_QtAplicacao::aceleradorNaHora_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("cliques");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("foco");
    QTest::newRow("Alt+O, then x") << test::alt('o') + QStringLiteral("x") << "Ok:" << "x" << "edit";
    QTest::newRow("x, Alt+O, y") << QStringLiteral("x") + test::alt('o') + QStringLiteral("y") << "Ok:x" << "xy"
                                 << "edit";
    QTest::newRow("Alt+O twice") << test::alt('o') + test::alt('o') << "Ok: Ok:" << "" << "edit";
    // No button takes the key: it goes on to the edit, as Qt hands it over.
    QTest::newRow("disabled") << test::alt('c') + QStringLiteral("x") << "" << "cx" << "edit";
    QTest::newRow("shared letter") << test::alt('a') << "" << "" << "abrir";
}

void tst_QtAplicacao::aceleradorNaHora()
{
    QFETCH(QString, teclas);
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    auto *edit = new QLineEdit(&janela);
    edit->setObjectName(QStringLiteral("edit"));
    QStringList cliques;
    auto *ok = new QPushButton(QStringLiteral("&Ok"), &janela);
    QObject::connect(ok, &QPushButton::clicked, [&] { cliques << QStringLiteral("Ok:") + edit->text(); });
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), &janela);
    cancelar->setEnabled(false);
    QObject::connect(cancelar, &QPushButton::clicked, [&] { cliques << QStringLiteral("Cancelar"); });
    auto *abrir = new QPushButton(QStringLiteral("&Abrir"), &janela);
    abrir->setObjectName(QStringLiteral("abrir"));
    auto *apagar = new QPushButton(QStringLiteral("&Apagar"), &janela);
    for (QPushButton *b : {abrir, apagar})
        QObject::connect(b, &QPushButton::clicked, [&cliques, b] { cliques << b->text(); });
    for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(ok), static_cast<QWidget *>(cancelar),
                       static_cast<QWidget *>(abrir), static_cast<QWidget *>(apagar)})
        l->addWidget(w);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    edit->setFocus();
    // Together, and no time for a timer: what the keys did is done when they have been handled.
    test::digitaNaJanela(&janela, teclas, test::Entrega::Rajada);
    QTEST(cliques.join(u' '), "cliques");
    QTEST(edit->text(), "digitado");
    QTEST(QApplication::focusWidget()->objectName(), "foco");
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

void tst_QtAplicacao::colagemSemControles_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("colado");
    QTest::addColumn<bool>("proprio"); // the edit has a validator of its own, for capitals and digits
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("line break in the middle") << "" << 0 << "RUA A\nCASA 2" << false << "RUA A CASA 2";
    QTest::newRow("tab in the middle") << "" << 0 << "JOSE\tSILVA" << false << "JOSE SILVA";
    QTest::newRow("CR LF in the middle") << "" << 0 << "RUA A\r\nCASA 2" << false << "RUA A CASA 2";
    QTest::newRow("two lines in the middle") << "" << 0 << "A\n\nB" << false << "A  B";
    QTest::newRow("line break at the end") << "" << 0 << "CACOAL\n" << false << "CACOAL";
    QTest::newRow("CR LF at the end") << "" << 0 << "USO INTERNO\r\n" << false << "USO INTERNO";
    QTest::newRow("tab at the end") << "" << 0 << "1234\t" << false << "1234";
    QTest::newRow("cell pasted inside a text") << "AB" << 1 << "12\r\n" << false << "A12B";
    QTest::newRow("middle and end") << "X" << 1 << "A\r\nB\r\n" << false << "XA B";
    QTest::newRow("with the form's validator") << "" << 0 << "RUA A\tCASA 2\r\n" << true << "RUA A CASA 2";
}

// A paste into a plain edit of a window of its own: the edit shows, and hands on as typed, the text without
// control characters.
void tst_QtAplicacao::colagemSemControles()
{
    QFETCH(QString, antes);
    QFETCH(int, cursor);
    QFETCH(QString, colado);
    QFETCH(bool, proprio);
    QFETCH(QString, mostrado);
    QWidget janela;
    auto *edit = new QLineEdit(&janela);
    if (proprio)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z0-9 ]*")), edit));
    edit->setText(antes);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    edit->setFocus();
    edit->setCursorPosition(cursor);
    QSignalSpy editado(edit, &QLineEdit::textEdited);
    QGuiApplication::clipboard()->setText(colado);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), mostrado);
    QVERIFY(!editado.isEmpty());
    QCOMPARE(editado.last().at(0).toString(), mostrado);
}

// The test runs under the program's application object, which loads the translations at start-up.
#undef QTEST_MAIN_SETUP
#define QTEST_MAIN_SETUP() QTEST_QAPP_SETUP(gdvorn::TAplicacao)
QTEST_MAIN(tst_QtAplicacao)
#include "tst_QtAplicacao.moc"
