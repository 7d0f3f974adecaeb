// The program's application object speaks Portuguese in the toolkit's own windows, lets the wheel
// change only a focused combo box or spin field, and keeps control characters out of one-line edits.

#include "app/QtAplicacao.h"

#include "Rajada.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QContextMenuEvent>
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

#include "Rajada.h"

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
    void deixadoMostraOInicio_data();
    void deixadoMostraOInicio();
    void cadaCaminhoDaColagem_data();
    void cadaCaminhoDaColagem();
    void mascaraSoComAlgarismos_data();
    void mascaraSoComAlgarismos();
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
// as when typed slowly. A disabled button is not pressed, and its letter is not typed; a letter two buttons
// share moves the focus between them and presses neither, as in Qt.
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
    // No button takes the key: the edit does not type its letter either.
    QTest::newRow("disabled") << test::alt('c') + QStringLiteral("x") << "" << "x" << "edit";
    QTest::newRow("no such accelerator") << test::alt('z') + QStringLiteral("x") << "" << "x" << "edit";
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
    QTest::addColumn<int>("largura");  // the edit's width; 0 none
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("line break in the middle") << "" << 0 << "RUA A\nCASA 2" << false << 0 << "RUA A CASA 2";
    QTest::newRow("tab in the middle") << "" << 0 << "JOSE\tSILVA" << false << 0 << "JOSE SILVA";
    QTest::newRow("CR LF in the middle") << "" << 0 << "RUA A\r\nCASA 2" << false << 0 << "RUA A CASA 2";
    QTest::newRow("two lines in the middle") << "" << 0 << "A\n\nB" << false << 0 << "A  B";
    QTest::newRow("line break at the end") << "" << 0 << "CACOAL\n" << false << 0 << "CACOAL";
    QTest::newRow("CR LF at the end") << "" << 0 << "USO INTERNO\r\n" << false << 0 << "USO INTERNO";
    QTest::newRow("tab at the end") << "" << 0 << "1234\t" << false << 0 << "1234";
    QTest::newRow("cell pasted inside a text") << "AB" << 1 << "12\r\n" << false << 0 << "A12B";
    QTest::newRow("middle and end") << "X" << 1 << "A\r\nB\r\n" << false << 0 << "XA B";
    QTest::newRow("with the form's validator") << "" << 0 << "RUA A\tCASA 2\r\n" << true << 0 << "RUA A CASA 2";
    // Cleaned first, then cut to the width: what fits once cleaned is taken whole.
    QTest::newRow("blank before a full width") << "" << 0 << " 123456" << false << 6 << "123456";
    QTest::newRow("blank before one character") << "" << 0 << " 2" << false << 1 << "2";
    QTest::newRow("CR LF in a text that fits") << "" << 0 << "ab\r\ncdefghijk" << false << 12 << "ab cdefghijk";
    QTest::newRow("line break before, cut after") << "" << 0 << "\r\nABCDEFG" << false << 4 << "ABCD";
    QTest::newRow("blanks around, inside a text") << "AB" << 1 << "  12  " << false << 4 << "A12B";
    QTest::newRow("trimmed paste, then the validator") << "" << 0 << "\t01 \r\n" << true << 2 << "01";
    // Blanks and marks that cannot be seen.
    QTest::newRow("no-break spaces") << "" << 0 << "\u00A0RUA\u00A0A\u00A0" << false << 0 << "RUA A";
    QTest::newRow("narrow no-break space") << "" << 0 << "1\u202F234" << false << 0 << "1 234";
    QTest::newRow("format characters") << "" << 0 << "\uFEFFJO\u200BSE\u200E \u200FSILVA\u00AD" << false << 0
                                       << "JOSE SILVA";
    QTest::newRow("zero-width space before a full width") << "" << 0 << "\u200B123456" << false << 6 << "123456";
}

// A paste into a plain edit of a window of its own: the edit shows, and hands on as typed, the text without
// control characters or invisible ones, cut to its width only once cleaned.
void tst_QtAplicacao::colagemSemControles()
{
    QFETCH(QString, antes);
    QFETCH(int, cursor);
    QFETCH(QString, colado);
    QFETCH(bool, proprio);
    QFETCH(int, largura);
    QFETCH(QString, mostrado);
    QWidget janela;
    auto *edit = new QLineEdit(&janela);
    if (proprio)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z0-9 ]*")), edit));
    if (largura > 0)
        edit->setMaxLength(largura);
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

enum class Saida { Tab, Clique, TextoDoPrograma, AntesDeMostrar, OutraJanela };

void tst_QtAplicacao::deixadoMostraOInicio_data()
{
    QTest::addColumn<int>("saida");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("cursor"); // where the cursor stands once left: 0 shows the start
    const int fim = 40;
    QTest::newRow("typed, left by Tab") << int(Saida::Tab) << false << 0;
    QTest::newRow("typed, left by a click on the next field") << int(Saida::Clique) << false << 0;
    QTest::newRow("description a check fills") << int(Saida::TextoDoPrograma) << true << 0;
    QTest::newRow("row loaded before the window shows") << int(Saida::AntesDeMostrar) << false << 0;
    QTest::newRow("typed, left for another program") << int(Saida::OutraJanela) << false << fim;
}

// A text longer than its edit (a CNAE description, a district): once the field is left it shows the start,
// where the reading begins; the user who went to another window comes back to it as it was left.
void tst_QtAplicacao::deixadoMostraOInicio()
{
    QFETCH(int, saida);
    QFETCH(bool, readOnly);
    QFETCH(int, cursor);
    const QString texto = QStringLiteral("COMÉRCIO VAREJISTA DE MERCADORIAS EM GE");
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    // The other field first in the focus chain: the window's first focus does not go to the edit.
    auto *proximo = new QLineEdit(&janela);
    auto *edit = new QLineEdit(&janela);
    edit->setFixedWidth(80);
    edit->setReadOnly(readOnly);
    l->addWidget(edit);
    l->addWidget(proximo);
    if (Saida(saida) == Saida::AntesDeMostrar)
        edit->setText(texto);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QWidget outra;
    switch (Saida(saida)) {
    case Saida::Tab:
    case Saida::Clique:
    case Saida::OutraJanela:
        edit->setFocus();
        QTest::keyClicks(edit, texto + QLatin1Char('S'));
        QCOMPARE(edit->cursorPosition(), 40);
        if (Saida(saida) == Saida::Tab) {
            QTest::keyClick(edit, Qt::Key_Tab);
        } else if (Saida(saida) == Saida::Clique) {
            QTest::mouseClick(proximo, Qt::LeftButton);
        } else {
            outra.show();
            outra.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&outra));
        }
        break;
    case Saida::TextoDoPrograma:
        proximo->setFocus();
        edit->setText(texto);
        break;
    case Saida::AntesDeMostrar:
        break;
    }
    QCoreApplication::processEvents();
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->cursorPosition(), cursor);
}

void tst_QtAplicacao::cadaCaminhoDaColagem_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("context menu") << "menu";
    QTest::newRow("drop") << "drop";
}

// Every way text is pasted into an edit cleans it before the edit's width cuts it.
void tst_QtAplicacao::cadaCaminhoDaColagem()
{
    QFETCH(QString, caminho);
    const QString colado = QStringLiteral("\u00A0123456\r\n");
    QWidget janela;
    auto *edit = new QLineEdit(&janela);
    edit->setMaxLength(6);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    edit->setFocus();
    QGuiApplication::clipboard()->setText(colado);
    if (caminho == QLatin1String("Ctrl+V")) {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (caminho == QLatin1String("Shift+Insert")) {
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (caminho == QLatin1String("menu")) {
        QContextMenuEvent pedido(QContextMenuEvent::Keyboard, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &pedido);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = edit->findChild<QMenu *>()) && menu->isVisible());
        const QList<QAction *> acoes = menu->actions();
        const auto colar = std::find_if(acoes.cbegin(), acoes.cend(), [](const QAction *a) {
            return a->text().startsWith(QStringLiteral("C&olar"));
        });
        QVERIFY(colar != acoes.cend());
        (*colar)->trigger();
        menu->close();
    } else {
        QMimeData dados;
        dados.setText(colado);
        QDragEnterEvent entrada(edit->rect().center(), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &entrada);
        QVERIFY(entrada.isAccepted());
        QDropEvent soltura(edit->rect().center(), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &soltura);
        QVERIFY(soltura.isAccepted());
    }
    QCOMPARE(edit->text(), QStringLiteral("123456"));
}

void tst_QtAplicacao::mascaraSoComAlgarismos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("0 to 9") << "15031980" << "15/03/1980";
    QTest::newRow("full-width") << "１５０３１９８０" << "__/__/____";
    QTest::newRow("Arabic-Indic") << "١٥٠٣١٩٨٠" << "__/__/____";
    QTest::newRow("mixed") << "15٠٣1980" << "15/19/80__";
}

// A masked edit takes only the digits 0 to 9, typed or pasted: a digit of another script that the toolkit's
// mask would take as a digit is refused there.
void tst_QtAplicacao::mascaraSoComAlgarismos()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    for (const bool colar : {false, true}) {
        QWidget janela;
        auto *edit = new QLineEdit(&janela);
        edit->setInputMask(QStringLiteral("99/99/9999;_"));
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        edit->setFocus();
        edit->setCursorPosition(0);
        if (colar) {
            QGuiApplication::clipboard()->setText(digitado);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            // A paste is taken or refused whole.
            QCOMPARE(edit->displayText(), mostrado == QLatin1String("15/03/1980") ? mostrado : QStringLiteral("__/__/____"));
        } else {
            test::executaNaJanela(edit, test::gestos(digitado), test::Entrega::UmaAUma);
            QCOMPARE(edit->displayText(), mostrado);
        }
    }
}

// The test runs under the program's application object, which loads the translations at start-up.
#undef QTEST_MAIN_SETUP
#define QTEST_MAIN_SETUP() QTEST_QAPP_SETUP(gdvorn::TAplicacao)
QTEST_MAIN(tst_QtAplicacao)
#include "tst_QtAplicacao.moc"
