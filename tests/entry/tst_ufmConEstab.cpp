// The establishment list and the deletion window, driven offscreen: the filters, the focus after a
// filter, opening a row (with the repair of its stored type), the messages that leave the list open, and
// deleting an establishment with its links; keys typed ahead into the filters.

#include "app/base/Table.h"
#include "entry/FormEdits.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmExcluir.h"

#include "LinhasDeclaracao.h"
#include "ProgramaTeste.h"
#include "Rajada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Drives the establishment list TfmConEstab, in its open and deletion modes, and the deletion
// window TfmExcluir offscreen with Qt Test. Each test gets a fresh ProgramaTeste and list from
// init, stores establishments and links with gravaEstab and gravaVinculo, shows the list and acts
// by keys and clicks. The hooks on the list, AbreEstabelecimento, MostraMenu and fmExcluir, let a
// test stand in for opening the establishment form, showing the context menu and supplying the
// deletion window. This shows what the list hands on without a real form. ScriptedModal and
// ScriptedPresenter record and answer modal windows and message boxes, and the stored data is read
// back with Table, contaLinhas and campoEstab.
const QString kAno = QStringLiteral("2010");
const QString kCnpj = QStringLiteral("12222333000100"); // not a valid number: only listed
const QString kCnpjValido = QStringLiteral("11222333000181");
const QString kCei = QStringLiteral("00120000000005"); // "00" + 12 digits beginning with 12

// Looks up the code in tb8msg and returns its trimmed text. An unknown code is returned as it is,
// so a failing comparison still shows which code was expected.
QString textoMensagem(const QString &codigo)
{
    Table t(QStringLiteral("tb8msg"));
    t.Open();
    return t.FindKey({codigo}) ? t.FieldByName(QStringLiteral("TxMensagem")).AsString().trimmed() : codigo;
}

// Column 2 holds the name. The names are sorted by code point, so comparisons ignore the grid's
// order; for example, ALFA comes before ÁLVARO PEÇAS.
QStringList razoes(const TfmConEstab &lista)
{
    QStringList r;
    for (int i = 0; i < lista.DBGridEstab->rowCount(); ++i)
        r << lista.DBGridEstab->item(i, 2)->text();
    r.sort();
    return r;
}

// Every matching row is made current in turn, so with repeated names the last match stays current.
void seleciona(TfmConEstab &lista, const QString &razao)
{
    for (int i = 0; i < lista.DBGridEstab->rowCount(); ++i)
        if (lista.DBGridEstab->item(i, 2)->text() == razao)
            lista.DBGridEstab->setCurrentCell(i, 0);
}

} // namespace

class tst_ufmConEstab : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_programa = std::make_unique<ProgramaTeste>();
        m_lista = std::make_unique<TfmConEstab>();
    }
    void cleanup()
    {
        m_lista.reset();
        m_programa.reset();
    }

    void filtros_data();
    void filtros();
    void acentos_data();
    void acentos();
    void umaLinhaFocaOBotao_data();
    void umaLinhaFocaOBotao();
    void anoVazioFecha();
    void altF4NaoFecha();
    void menuDeContextoAbreOsAssistentes();
    void botaoTodasAsLetrasContinuaVisivel();
    void exibeAbreOEstabelecimento();
    void inicioEFimVaoAsLinhas_data();
    void inicioEFimVaoAsLinhas();
    void tipoCorrigidoComOsVinculos();
    void mensagensDeixamAListaAberta_data();
    void mensagensDeixamAListaAberta();
    void excluiComConfirmacao();
    void naoNaoExclui();
    void rajadaComoUmaAUma_data();
    void rajadaComoUmaAUma();

private:
    // The mode is set before show(), then the test waits for activation so focus checks see real
    // focus.
    void mostra(bool exclusao = false)
    {
        m_lista->ModoExclusao = exclusao;
        m_lista->show();
        m_lista->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_lista.get()));
    }
    // Four establishments are stored in 2010 and ETA in 2011. EPSILON and FOX are stored with type
    // 3.
    void estabelecimentos()
    {
        gravaEstab(kAno, kCnpj, QStringLiteral("00"), QStringLiteral("ALFA"));
        gravaEstab(kAno, kCei, QStringLiteral("00"), QStringLiteral("EPSILON"),
                   {{QStringLiteral("InInscrEstabelecimento"), QStringLiteral("3")}});
        gravaEstab(kAno, QStringLiteral("00001200000000"), QStringLiteral("00"), QStringLiteral("FOX"),
                   {{QStringLiteral("InInscrEstabelecimento"), QStringLiteral("3")}});
        gravaEstab(kAno, QStringLiteral("34222333000100"), QStringLiteral("00"), QStringLiteral("GAMA"));
        gravaEstab(QStringLiteral("2011"), QStringLiteral("12999999000100"), QStringLiteral("00"),
                   QStringLiteral("ETA"));
    }
    std::unique_ptr<ProgramaTeste> m_programa;
    std::unique_ptr<TfmConEstab> m_lista;
};

void tst_ufmConEstab::filtros_data()
{
    QTest::addColumn<QString>("inscricao");
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("whole year") << "" << "" << "" << QStringList{"ALFA", "EPSILON", "FOX", "GAMA"};
    // Typing 12 keeps ALFA by its CNPJ and EPSILON by the last 12 digits of its CEI. FOX's last 12
    // do not start with 12, and ETA belongs to 2011.
    QTest::newRow("cnpj and cei by 12") << "12" << "" << "" << QStringList{"ALFA", "EPSILON"};
    QTest::newRow("two letters") << "" << "" << "SbEF" << QStringList{"EPSILON", "FOX"};
    QTest::newRow("one letter") << "" << "" << "SbA" << QStringList{"ALFA"};
    // GAMA lies outside E–F, so the typed name replaces the letter filter.
    QTest::newRow("name wins over letter") << "" << "GA" << "SbEF" << QStringList{"GAMA"};
}

void tst_ufmConEstab::filtros()
{
    QFETCH(QString, inscricao);
    QFETCH(QString, razao);
    QFETCH(QString, letra);
    QFETCH(QStringList, esperado);
    estabelecimentos();
    mostra();
    if (!letra.isEmpty())
        m_lista->findChild<QToolButton *>(letra)->click();
    if (!inscricao.isEmpty())
        QTest::keyClicks(m_lista->mdInscricao, inscricao);
    if (!razao.isEmpty())
        QTest::keyClicks(m_lista->edRazao, razao);
    QCOMPARE(razoes(*m_lista), esperado);
}

void tst_ufmConEstab::acentos_data()
{
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("name typed without accents") << "JOSE DA CONCEICAO" << "" << QStringList{"JOSÉ DA CONCEIÇÃO ME"};
    // The unaccented ALV finds ÁLVARO PEÇAS by its start.
    QTest::newRow("start typed without accent") << "ALV" << "" << QStringList{"ÁLVARO PEÇAS"};
    QTest::newRow("letter A") << "" << "SbA" << QStringList{"ALFA", "ÁLVARO PEÇAS", "ÂNGELO E CIA"};
    QTest::newRow("letters EF") << "" << "SbEF" << QStringList{"ÉDSON BAR"};
}

// Names of an imported file keep their accents; the filters and letters find them as a reader would.
void tst_ufmConEstab::acentos()
{
    QFETCH(QString, razao);
    QFETCH(QString, letra);
    QFETCH(QStringList, esperado);
    const char *const nomes[] = {"ALFA", "ÁLVARO PEÇAS", "ÂNGELO E CIA", "ÉDSON BAR", "JOSÉ DA CONCEIÇÃO ME", "ZULMIRA"};
    int n = 0;
    // The inscriptions are 50000000000101 to 50000000000106, built from the counter.
    for (const char *nome : nomes)
        gravaEstab(kAno, QStringLiteral("5000000000010%1").arg(++n), QStringLiteral("00"), QString::fromUtf8(nome));
    mostra();
    if (!letra.isEmpty())
        m_lista->findChild<QToolButton *>(letra)->click();
    if (!razao.isEmpty())
        QTest::keyClicks(m_lista->edRazao, razao);
    QCOMPARE(razoes(*m_lista), esperado);
}

void tst_ufmConEstab::umaLinhaFocaOBotao_data()
{
    QTest::addColumn<bool>("exclusao");
    QTest::newRow("open") << false;
    QTest::newRow("delete") << true;
}

void tst_ufmConEstab::umaLinhaFocaOBotao()
{
    QFETCH(bool, exclusao);
    estabelecimentos();
    mostra(exclusao);
    // Typing 34 leaves only GAMA. Tab then goes to the button that acts on that row: BtExibir in
    // open mode and btExcluir in deletion mode.
    QTest::keyClicks(m_lista->mdInscricao, QStringLiteral("34"));
    QTest::keyClick(m_lista->mdInscricao, Qt::Key_Tab);
    QCOMPARE(m_lista->DBGridEstab->rowCount(), 1);
    QCOMPARE(QApplication::focusWidget(), exclusao ? m_lista->btExcluir : m_lista->BtExibir);
}

void tst_ufmConEstab::anoVazioFecha()
{
    // Only a 2009 establishment is stored, none in the year the other tests list. The list hides
    // itself after show() returns, so the check is polled.
    gravaEstab(QStringLiteral("2009"), kCnpjValido, QStringLiteral("00"), QStringLiteral("ANTIGO"));
    m_lista->show();
    QTRY_VERIFY(!m_lista->isVisible());
}

void tst_ufmConEstab::altF4NaoFecha()
{
    estabelecimentos();
    mostra();
    // Alt+F4 opens the multiple-deletion wizard (closed here at once) instead of closing the list.
    ScriptedModal janelas;
    QTest::keyClick(m_lista->mdInscricao, Qt::Key_F4, Qt::AltModifier);
    // The short wait lets the event loop run the opening of the wizard that Alt+F4 starts.
    QTest::qWait(20);
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmExclMult")});
}

void tst_ufmConEstab::menuDeContextoAbreOsAssistentes()
{
    estabelecimentos();
    mostra();
    QStringList itens;
    // The hook takes the menu's place on screen. It records every label and triggers the third
    // item, which should open fmAltVinculo.
    m_lista->MostraMenu = [&itens](QMenu &menu, const QPoint &) {
        for (QAction *a : menu.actions())
            itens << a->text();
        menu.actions().at(2)->trigger();
    };
    ScriptedModal janelas;
    const QPoint ponto(10, 10);
    // A keyboard-reason context menu event is sent straight to the grid, so no mouse position is
    // involved.
    QContextMenuEvent pedido(QContextMenuEvent::Keyboard, ponto, m_lista->DBGridEstab->mapToGlobal(ponto));
    QApplication::sendEvent(m_lista->DBGridEstab, &pedido);
    QTRY_COMPARE(janelas.shown, QStringList{QStringLiteral("fmAltVinculo")});
    // Each item names its wizard and shows the keys that open it too.
    QCOMPARE(itens.size(), 3);
    QVERIFY(itens[0].endsWith(QStringLiteral("\tAlt+F3")));
    QVERIFY(itens[1].endsWith(QStringLiteral("\tAlt+F4")));
    QVERIFY(itens[2].endsWith(QStringLiteral("\tAlt+F5")));
    // The list closes when the wizard ends.
    QTRY_VERIFY(!m_lista->isVisible());
}

void tst_ufmConEstab::botaoTodasAsLetrasContinuaVisivel()
{
    estabelecimentos();
    mostra();
    auto *todos = m_lista->findChild<QToolButton *>(QStringLiteral("SbTodos"));
    QCOMPARE(todos->text(), QStringLiteral("Todos"));
    m_lista->findChild<QToolButton *>(QStringLiteral("SbA"))->click();
    QVERIFY(!todos->isChecked());
    QVERIFY(todos->isVisible());
    QVERIFY(!todos->text().isEmpty());
    todos->click();
    QCOMPARE(razoes(*m_lista), (QStringList{"ALFA", "EPSILON", "FOX", "GAMA"}));
}

void tst_ufmConEstab::exibeAbreOEstabelecimento()
{
    estabelecimentos();
    // BETA has a valid CNPJ and prefix 01, so opening it passes the checks that stop the rows in
    // mensagensDeixamAListaAberta.
    gravaEstab(kAno, kCnpjValido, QStringLiteral("01"), QStringLiteral("BETA"));
    QList<ChaveEstabelecimento> abertos;
    bool listaVisivel = true;
    m_lista->AbreEstabelecimento = [&](const ChaveEstabelecimento &c) {
        abertos << c;
        listaVisivel = m_lista->isVisible();
    };
    mostra();
    // With the inscription empty, Tab goes on to the name, and with BETA typed it goes to
    // BtExibir.
    QTest::keyClick(m_lista->mdInscricao, Qt::Key_Tab); // an empty inscription hands over to the name
    QCOMPARE(QApplication::focusWidget(), m_lista->edRazao);
    QTest::keyClicks(m_lista->edRazao, QStringLiteral("BETA"));
    QTest::keyClick(m_lista->edRazao, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_lista->BtExibir);
    QTest::keyClick(m_lista->BtExibir, Qt::Key_Space);
    QCOMPARE(abertos, (QList<ChaveEstabelecimento>{{kAno, kCnpjValido, QStringLiteral("01")}}));
    // The list hid itself while the form was open, its modal showing going on; back from the form it is
    // on screen again with the whole year.
    QVERIFY(!listaVisivel);
    QVERIFY(m_lista->isVisible());
    // There are five rows: the four from estabelecimentos() plus BETA.
    QCOMPARE(m_lista->DBGridEstab->rowCount(), 5);
}

// Home and End in the list go to the first and the last establishment, not to a column of the current one.
void tst_ufmConEstab::inicioEFimVaoAsLinhas_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("linha");
    QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 3;
    QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
}

void tst_ufmConEstab::inicioEFimVaoAsLinhas()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(int, linha);
    estabelecimentos();
    mostra();
    QTableWidget *grade = m_lista->DBGridEstab;
    // With four rows, End reaches row 3.
    QCOMPARE(grade->rowCount(), 4);
    grade->setFocus();
    // The test starts at row 1, column 2, so Home must still move rows, and the column check can
    // show column 2 kept.
    grade->setCurrentCell(1, 2);
    QTest::keyClick(grade, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(grade->currentRow(), linha);
    QCOMPARE(grade->currentColumn(), 2);
    QCOMPARE(grade->selectionModel()->selectedRows(), QModelIndexList{grade->model()->index(linha, 0)});
}

void tst_ufmConEstab::tipoCorrigidoComOsVinculos()
{
    // Valid only as a CEI, stored as a CNPJ, with its links.
    const QString cei = QStringLiteral("00000100000002");
    gravaEstab(kAno, cei, QStringLiteral("00"), QStringLiteral("OMEGA"));
    gravaVinculo(kAno, cei, QStringLiteral("00"), QStringLiteral("10000000001"), QStringLiteral("ANA"));
    gravaVinculo(kAno, cei, QStringLiteral("00"), QStringLiteral("10000000002"), QStringLiteral("BIA"));
    int abertos = 0;
    m_lista->AbreEstabelecimento = [&](const ChaveEstabelecimento &) { ++abertos; };
    mostra();
    m_lista->BtExibir->click();
    QCOMPARE(abertos, 1);
    // After opening, the stored type is 3, and so is every link in bd8vinc, where the only links
    // are OMEGA's two.
    QCOMPARE(campoEstab(kAno, cei, QStringLiteral("00"), QStringLiteral("InInscrEstabelecimento")), QStringLiteral("3"));
    Table vinc(QStringLiteral("bd8vinc"));
    vinc.Open();
    for (vinc.First(); !vinc.Eof(); vinc.Next())
        QCOMPARE(vinc.FieldByName(QStringLiteral("InInscrEstabelecimento")).AsString(), QStringLiteral("3"));
}

void tst_ufmConEstab::mensagensDeixamAListaAberta_data()
{
    // The code is the tb8msg key of the expected message. The no-row case clears the current cell,
    // so BtExibir has nothing selected.
    QTest::addColumn<QString>("inscricao");
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("invalid number") << "12345678901234" << "00" << "1002";
    QTest::newRow("invalid prefix") << kCnpjValido << "0" << "1052";
    QTest::newRow("no row") << "" << "" << "1301";
}

void tst_ufmConEstab::mensagensDeixamAListaAberta()
{
    QFETCH(QString, inscricao);
    QFETCH(QString, prefixo);
    QFETCH(QString, codigo);
    gravaEstab(kAno, QStringLiteral("34222333000100"), QStringLiteral("00"), QStringLiteral("GAMA"));
    if (!inscricao.isEmpty())
        gravaEstab(kAno, inscricao, prefixo, QStringLiteral("ALVO"));
    int abertos = 0;
    m_lista->AbreEstabelecimento = [&](const ChaveEstabelecimento &) { ++abertos; };
    mostra();
    if (inscricao.isEmpty())
        m_lista->DBGridEstab->setCurrentCell(-1, -1);
    else
        seleciona(*m_lista, QStringLiteral("ALVO"));
    ScriptedPresenter caixas;
    m_lista->BtExibir->click();
    QCOMPARE(abertos, 0);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes.first().text, textoMensagem(codigo));
    QVERIFY(m_lista->isVisible());
}

void tst_ufmConEstab::excluiComConfirmacao()
{
    // The 00 establishment has a stored count of 000003 and three links. The 01 branch has one
    // link and must survive the deletion.
    gravaEstab(kAno, kCnpjValido, QStringLiteral("00"), QStringLiteral("ALFA"),
               {{QStringLiteral("NuVinculosEstabelecimento"), QStringLiteral("000003")}});
    gravaEstab(kAno, kCnpjValido, QStringLiteral("01"), QStringLiteral("ALFA FILIAL"));
    for (int i = 1; i <= 3; ++i)
        gravaVinculo(kAno, kCnpjValido, QStringLiteral("00"), QStringLiteral("1000000000%1").arg(i), QStringLiteral("E"));
    gravaVinculo(kAno, kCnpjValido, QStringLiteral("01"), QStringLiteral("10000000009"), QStringLiteral("F"));
    TfmExcluir exclusao;
    m_lista->fmExcluir = &exclusao;
    mostra(true);
    seleciona(*m_lista, QStringLiteral("ALFA"));
    // The stored count as a number; every column but the name as wide as its values.
    auto *grade = m_lista->findChild<QTableWidget *>(QStringLiteral("DBGridEstab"));
    // The count column shows the stored 000003 as the number 3.
    QCOMPARE(grade->item(grade->currentRow(), 4)->text(), QStringLiteral("3"));
    for (int c : {0, 1, 3, 4})
        for (int l = 0; l < grade->rowCount(); ++l)
            QVERIFY(grade->columnWidth(c) >= grade->fontMetrics().horizontalAdvance(grade->item(l, c)->text()));

    ScriptedModal janelas;
    ScriptedPresenter caixas;
    caixas.answer(MessageButton::Yes);
    QStringList mostrado;
    int maximo = 0, posicao = 0;
    // The script reads the deletion window's fields and the focus, then clicks bbExcluir. The
    // presenter answers Yes to the confirmation, and the bar is read after the deletion.
    janelas.then([&](QDialog &) {
        mostrado << exclusao.edTotalEmpregados->text() << exclusao.edTipoCGCCEI->text() << exclusao.pbTipoVorn->text()
                 << exclusao.edCgcVinculado->text();
        QCOMPARE(QApplication::focusWidget(), exclusao.bbExcluir);
        exclusao.bbExcluir->click();
        maximo = exclusao.BarraDeProgress->maximum();
        posicao = exclusao.BarraDeProgress->value();
    });
    m_lista->btExcluir->click();
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmExcluir")});
    QCOMPARE(mostrado, (QStringList{"3", "CNPJ", "VORN com empregados", ""}));
    QCOMPARE(caixas.boxes.size(), 2);
    // The confirmation defaults to No, so Enter alone does not delete. The second box reports
    // success.
    QCOMPARE(caixas.boxes[0].caption, QStringLiteral("Confirmação"));
    QCOMPARE(caixas.boxes[0].defaultButton, MessageButton::No);
    QCOMPARE(caixas.boxes[1].text, QStringLiteral("Estabelecimento excluído com sucesso."));
    // For this establishment with its three links, the bar's maximum and its final value are both
    // 4, so it ends full.
    QCOMPARE(maximo, 4);
    QCOMPARE(posicao, 4);
    QCOMPARE(contaLinhas(QStringLiteral("bd8emp"), kAno, kCnpjValido, QStringLiteral("00")), 0);
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpjValido, QStringLiteral("00")), 0);
    // Only prefix 00 is removed, and the branch's link stays.
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpjValido, QStringLiteral("01")), 1);
    QCOMPARE(razoes(*m_lista), QStringList{QStringLiteral("ALFA FILIAL")});
}

void tst_ufmConEstab::naoNaoExclui()
{
    gravaEstab(kAno, kCnpjValido, QStringLiteral("00"), QStringLiteral("ALFA"));
    TfmExcluir exclusao;
    m_lista->fmExcluir = &exclusao;
    mostra(true);
    ScriptedModal janelas;
    ScriptedPresenter caixas;
    caixas.answer(MessageButton::No);
    bool abertaDepoisDoNao = false;
    janelas.then([&](QDialog &) {
        // With No answered, the window must stay open. Cancel then closes it.
        exclusao.bbExcluir->click();
        abertaDepoisDoNao = exclusao.isVisible();
        exclusao.sbCancelar->click();
    });
    m_lista->btExcluir->click();
    QVERIFY(abertaDepoisDoNao);
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(contaLinhas(QStringLiteral("bd8emp"), kAno, kCnpjValido), 1);
    // After No, the establishment is still stored and InOpcaoAberta is left empty.
    QCOMPARE(campoEstab(kAno, kCnpjValido, QStringLiteral("00"), QStringLiteral("InOpcaoAberta")), QString());
}

void tst_ufmConEstab::rajadaComoUmaAUma_data()
{
    QTest::addColumn<QString>("teclas");
    // The first row gives inscription 12, Tab, name GA, Tab. The second leaves one row with 34 and
    // opens it with Return after Tab.
    QTest::newRow("inscription, Tab, name, Tab") << "12\tGA\t";
    QTest::newRow("inscription of one row, Tab, Enter") << "34\t\r";
}

// Keys typed ahead into the filters arrive together: each edit left filters the list and moves the focus
// before the next key is handled, as when the keys come one by one.
void tst_ufmConEstab::rajadaComoUmaAUma()
{
    QFETCH(QString, teclas);
    estabelecimentos();
    // Each delivery builds a new list and a new hook. The inscription filter is read from the
    // stored text, and abertos lists the inscription of every establishment opened.
    auto depois = [&](Entrega entrega) {
        m_lista = std::make_unique<TfmConEstab>();
        QStringList abertos;
        m_lista->AbreEstabelecimento = [&](const ChaveEstabelecimento &c) { abertos << c.Inscricao; };
        mostra();
        m_lista->mdInscricao->setFocus();
        digitaNaJanela(m_lista.get(), teclas, entrega);
        const QWidget *foco = QApplication::focusWidget();
        return QStringLiteral("focus: %1\nrows: %2\nfilters: %3 | %4\nopened: %5")
            .arg(foco ? foco->objectName() : QString(), razoes(*m_lista).join(QLatin1Char(' ')),
                 m_lista->mdInscricao->textoArmazenado(), m_lista->edRazao->text(), abertos.join(QLatin1Char(' ')));
    };
    const QString umaAUma = depois(Entrega::UmaAUma);
    // The burst must end with the same focus, rows, filters and openings as the one-by-one run.
    QCOMPARE(depois(Entrega::Rajada), umaAUma);
}

QTEST_MAIN(tst_ufmConEstab)
#include "tst_ufmConEstab.moc"
