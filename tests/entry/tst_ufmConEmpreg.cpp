// The employee list offscreen: its caption and establishment, the filters and the focus after them, the
// hand-over to the link form and back (the saved row, a new link, no link left, a PIS handed back), the
// establishment form's hand-over to the links, the deletion of a link stored without PIS, and keys typed ahead
// into the filters.

#include "app/base/Table.h"
#include "entry/FormEdits.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmDadosEmpreg.h"

#include "LinhasDeclaracao.h"
#include "ProgramaTeste.h"
#include "Rajada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

// Drives the link list form TfmConEmpreg offscreen with Qt Test, each test starting from a fresh
// ProgramaTeste and a fresh list made in init and released in cleanup. Tests store an
// establishment and its links with gravaEstab and gravaVinculo, load the query context into the
// list's Consulta with LeContextoConsulta, show the window and then act through keys, clicks or
// direct calls. ScriptedModal and ScriptedPresenter record the modal windows and message boxes
// that open, and run the scripted callback while a window is up, which is how tests reach inside
// the link form. Globals such as PisVinculo, RazaoSocialVinculo, InscricaoVinculo, PrefixoVinculo
// and CeiVinculado carry state between the list and the link form, and tests read them after each
// hand-over. MessageButton is declared as a metatype so it can be a data column.
Q_DECLARE_METATYPE(gdvorn::MessageButton)

namespace {

const QString kAno = QStringLiteral("2010");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kPrefixo = QStringLiteral("01");
// The key used by mostra() and the hand-over tests; tests that store under another inscription
// build their own key.
const ChaveEstabelecimento kChave{kAno, kCnpj, kPrefixo};

// PIS, name, nationality of the links of the establishment (in the list's order).
struct Vinculo {
    const char *pis, *nome, *nacionalidade;
};
// The filter rows rely on these values. PIS starting 123 keeps CARLA and EDUARDO, and 124 keeps
// only ELISA. The name EL keeps ELISA but not GABRIELA, who also contains EL. GABRIELA is stored
// with an empty nationality.
const Vinculo kVinculos[] = {{"10000000001", "ANA", "10"},   {"10000000002", "BRUNO", "10"},
                             {"12300000003", "CARLA", "20"}, {"12300000004", "EDUARDO", "10"},
                             {"12400000005", "ELISA", "10"}, {"20000000006", "FABIO", "10"},
                             {"20000000007", "GABRIELA", ""}, {"20000000008", "HELIO", "10"}};

} // namespace

// Each slot is one Qt Test case, and each *_data slot fills the rows that its namesake reads with
// QFETCH.
class tst_ufmConEmpreg : public QObject {
    Q_OBJECT

private slots:
    // The program is created before the list and cleanup releases them in reverse, so the list
    // never outlives the program.
    void init()
    {
        m_programa = std::make_unique<ProgramaTeste>();
        m_lista = std::make_unique<TfmConEmpreg>();
    }
    void cleanup()
    {
        m_lista.reset();
        m_programa.reset();
    }

    void apresentacao_data();
    void apresentacao();
    void filtros_data();
    void filtros();
    void acentos_data();
    void acentos();
    void focoAposFiltro_data();
    void focoAposFiltro();
    void vinculoAbertoVoltaAoCursor();
    void inicioEFimVaoAsLinhas_data();
    void inicioEFimVaoAsLinhas();
    void novoAbreVinculoVazio();
    void voltaDoVinculo_data();
    void voltaDoVinculo();
    void maoParaOsVinculos_data();
    void maoParaOsVinculos();
    void vinculoSemPis_data();
    void vinculoSemPis();
    void fechaComoRetornar_data();
    void fechaComoRetornar();
    void rajadaComoUmaAUma_data();
    void rajadaComoUmaAUma();

private:
    // Finds a child of the list by object name. A missing control ends the whole run with qFatal
    // instead of failing later on a null pointer.
    template <typename T = QWidget>
    T *w(const char *nome)
    {
        auto *c = m_lista->findChild<T *>(QLatin1String(nome));
        if (!c)
            qFatal("control %s missing", nome);
        return c;
    }
    QTableView *grade() { return w<QTableView>("DBGridVinculo"); }
    int linhas() { return grade()->model()->rowCount(); }
    QString texto(int linha, int coluna) { return grade()->model()->index(linha, coluna).data().toString(); }
    // This is -1 when the grid has no current index.
    int linhaAtual() { return grade()->currentIndex().row(); }
    // Reads column 1 of every row in the grid's order, so comparisons check the order as well as
    // the names.
    QStringList nomes()
    {
        QStringList r;
        for (int i = 0; i < linhas(); ++i)
            r << texto(i, 1);
        return r;
    }
    // Stores the count 000008 to match the eight links, then the links. Entries in outros
    // overwrite keys of c, so a caller can replace the count, as vinculoSemPis does.
    void estabelecimento(const QVariantMap &outros = {})
    {
        QVariantMap c{{QStringLiteral("NuVinculosEstabelecimento"), QStringLiteral("000008")}};
        c.insert(outros);
        gravaEstab(kAno, kCnpj, kPrefixo, QStringLiteral("EMPRESA EXEMPLO"), c);
        for (const Vinculo &v : kVinculos)
            gravaVinculo(kAno, kCnpj, kPrefixo, QLatin1String(v.pis), QLatin1String(v.nome),
                         {{QStringLiteral("CoNacionalidade"), QLatin1String(v.nacionalidade)}});
    }
    // Consulta is loaded before show(). QVERIFY inside a helper only returns from the helper, so a
    // failure here is reported while the calling test carries on.
    void mostra()
    {
        QVERIFY(LeContextoConsulta(kChave, m_lista->Consulta));
        m_lista->show();
        m_lista->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_lista.get()));
    }

    std::unique_ptr<ProgramaTeste> m_programa;
    std::unique_ptr<TfmConEmpreg> m_lista;
};

// The columns are the inscription, the type code, the closing date as ddmmyyyy (empty when open),
// the expected caption and the expected formatted inscription.
void tst_ufmConEmpreg::apresentacao_data()
{
    QTest::addColumn<QString>("inscricao");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("encerramento");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("mostrada");
    QTest::newRow("CNPJ") << kCnpj << "1" << "" << "Declaração Ano-Base 2010" << "11.222.333/0001-81";
    QTest::newRow("CEI from its last 12") << "00123456789012" << "3" << "" << "Declaração Ano-Base 2010"
                                         << "12345.67890-12";
    // Closing in 2011, the year after base year 2010, switches the caption. A closing within 2010
    // in the next row keeps the base-year caption.
    QTest::newRow("closed next year") << kCnpj << "1" << "30062011" << "Encerramento de Atividades - 2011"
                                      << "11.222.333/0001-81";
    QTest::newRow("closed in the base year") << kCnpj << "1" << "30062010" << "Declaração Ano-Base 2010"
                                             << "11.222.333/0001-81";
}

void tst_ufmConEmpreg::apresentacao()
{
    QFETCH(QString, inscricao);
    QFETCH(QString, tipo);
    QFETCH(QString, encerramento);
    QFETCH(QString, legenda);
    QFETCH(QString, mostrada);
    // A name of the whole 52 characters, longer than its edit.
    const QString razao = QStringLiteral("EMPRESA EXEMPLO DE NOME MUITO LONGO COMERCIO E OBRAS");
    // The closing flag is "1" when a date is given and "2" otherwise, matching the rows above.
    gravaEstab(kAno, inscricao, kPrefixo, razao,
               {{QStringLiteral("InInscrEstabelecimento"), tipo},
                {QStringLiteral("InEncerramentoAtividade"), encerramento.isEmpty() ? "2" : "1"},
                {QStringLiteral("DaEncerramentoAtividade"), encerramento}});
    gravaVinculo(kAno, inscricao, kPrefixo, QStringLiteral("10000000001"), QStringLiteral("ANA"),
                 {{QStringLiteral("InInscrEstabelecimento"), tipo}});
    QVERIFY(LeContextoConsulta({kAno, inscricao, kPrefixo}, m_lista->Consulta));
    // The flag is true only for the 2011 closing date.
    QCOMPARE(m_lista->Consulta.EncerradoAnoSeguinteConsulta, encerramento.endsWith(QLatin1String("2011")));
    m_lista->show();
    QVERIFY(QTest::qWaitForWindowActive(m_lista.get()));
    QCOMPARE(w<QLabel>("paAnoBase")->text(), legenda);
    QCOMPARE(w<QLineEdit>("mdInscricao")->text(), mostrada);
    QCOMPARE(w<QLineEdit>("edPrefixo")->text(), kPrefixo);
    QCOMPARE(w<QLineEdit>("edRazao")->text(), razao);
    // Read-only texts show from their start, and the inscription whole.
    for (const char *nome : {"mdInscricao", "edPrefixo", "edRazao"})
        QCOMPARE(w<QLineEdit>(nome)->cursorPosition(), 0);
    auto *inscricaoMostrada = w<QLineEdit>("mdInscricao");
    // The formatted text plus both frame widths and a 4-pixel margin must fit the edit's width, so
    // no character is scrolled out of view.
    QVERIFY(inscricaoMostrada->fontMetrics().horizontalAdvance(mostrada) +
                2 * inscricaoMostrada->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4 <=
            inscricaoMostrada->width());
    QCOMPARE(nomes(), QStringList{QStringLiteral("ANA")});
    // Column 0 shows the PIS with its mask and column 2 a dd/mm/yyyy date, not the raw stored
    // values.
    QCOMPARE(texto(0, 0), QStringLiteral("100.00000.00.1"));
    QCOMPARE(texto(0, 2), QStringLiteral("01/02/2009"));
    // A freshly shown list starts on the PIS search.
    QCOMPARE(QApplication::focusWidget(), w("edPisPasep"));
}

void tst_ufmConEmpreg::filtros_data()
{
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QStringList>("esperado");
    // The letra column holds the object name of a letter button; SbEF covers names starting with E
    // or F.
    QTest::newRow("all") << "" << "" << "" << QStringList{"ANA",   "BRUNO", "CARLA",    "EDUARDO",
                                                          "ELISA", "FABIO", "GABRIELA", "HELIO"};
    QTest::newRow("pis 123") << "123" << "" << "" << QStringList{"CARLA", "EDUARDO"};
    QTest::newRow("name") << "" << "EL" << "" << QStringList{"ELISA"};
    // PIS 12 leaves CARLA, EDUARDO and ELISA, and the name E then leaves EDUARDO and ELISA.
    QTest::newRow("pis and name") << "12" << "E" << "" << QStringList{"EDUARDO", "ELISA"};
    QTest::newRow("two letters") << "" << "" << "SbEF" << QStringList{"EDUARDO", "ELISA", "FABIO"};
    QTest::newRow("one letter") << "" << "" << "SbA" << QStringList{"ANA"};
    // HELIO lies outside E–F, so the typed name replaces the letter filter rather than narrowing
    // it.
    QTest::newRow("name wins over letter") << "" << "HE" << "SbEF" << QStringList{"HELIO"};
}

void tst_ufmConEmpreg::filtros()
{
    QFETCH(QString, pis);
    QFETCH(QString, nome);
    QFETCH(QString, letra);
    QFETCH(QStringList, esperado);
    estabelecimento();
    // Links of the same establishment under another CEI vinculado or another type are not its links here.
    gravaVinculo(kAno, kCnpj, kPrefixo, QStringLiteral("10000000009"), QStringLiteral("ALHEIO"),
                 {{QStringLiteral("CoCgcVinculado"), QStringLiteral("00123456789012")}});
    gravaVinculo(kAno, kCnpj, kPrefixo, QStringLiteral("10000000010"), QStringLiteral("OUTRO TIPO"),
                 {{QStringLiteral("InInscrEstabelecimento"), QStringLiteral("3")}});
    // Another prefix makes another establishment, so FILIAL is not listed either.
    gravaVinculo(kAno, kCnpj, QStringLiteral("02"), QStringLiteral("10000000011"), QStringLiteral("FILIAL"));
    mostra();
    // The letter is applied first, then the PIS and the name are typed, in the same order for
    // every row.
    if (!letra.isEmpty())
        w<QToolButton>(qPrintable(letra))->click();
    if (!pis.isEmpty())
        QTest::keyClicks(w("edPisPasep"), pis);
    if (!nome.isEmpty())
        QTest::keyClicks(w("edNome"), nome);
    QCOMPARE(nomes(), esperado);
}

void tst_ufmConEmpreg::acentos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QStringList>("esperado");
    // The unaccented name JOSE DA CONCEICAO finds the accented JOSÉ DA CONCEIÇÃO.
    QTest::newRow("name typed without accents") << "JOSE DA CONCEICAO" << "" << QStringList{"JOSÉ DA CONCEIÇÃO"};
    // Letter A also takes names whose first letter is an accented A, and EF takes ÉDSON.
    QTest::newRow("letter A") << "" << "SbA" << QStringList{"ÁLVARO", "ÂNGELO", "ANA"};
    QTest::newRow("letters EF") << "" << "SbEF" << QStringList{"ÉDSON"};
}

// Names of an imported file keep their accents; the name and the letters find them as a reader would.
void tst_ufmConEmpreg::acentos()
{
    QFETCH(QString, nome);
    QFETCH(QString, letra);
    QFETCH(QStringList, esperado);
    gravaEstab(kAno, kCnpj, kPrefixo, QStringLiteral("EMPRESA EXEMPLO"));
    int n = 0;
    // The PIS values run from 10000000001 to 10000000006 through the counter. The names are UTF-8
    // in the source and are decoded with fromUtf8.
    for (const char *v : {"ÁLVARO", "ÂNGELO", "ANA", "ÉDSON", "JOSÉ DA CONCEIÇÃO", "ZULMIRA"})
        gravaVinculo(kAno, kCnpj, kPrefixo, QStringLiteral("1000000000%1").arg(++n), QString::fromUtf8(v));
    mostra();
    if (!letra.isEmpty())
        w<QToolButton>(qPrintable(letra))->click();
    if (!nome.isEmpty())
        QTest::keyClicks(w("edNome"), nome);
    QCOMPARE(nomes(), esperado);
}

void tst_ufmConEmpreg::focoAposFiltro_data()
{
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("foco");
    // With 124 only ELISA is left, so Return goes to the open button. With 123 two rows are left,
    // so it goes to the grid. No PIS starts with 9, so it goes to Novo. An empty PIS passes on to
    // the name search.
    QTest::newRow("one row") << "124" << "BtExibir";
    QTest::newRow("several") << "123" << "DBGridVinculo";
    QTest::newRow("none") << "9" << "BtNovo";
    QTest::newRow("empty: the name") << "" << "edNome";
}

void tst_ufmConEmpreg::focoAposFiltro()
{
    QFETCH(QString, pis);
    QFETCH(QString, foco);
    estabelecimento();
    mostra();
    QTest::keyClicks(w("edPisPasep"), pis);
    QTest::keyClick(w("edPisPasep"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
}

// Home and End in the list of links go to the first and the last link, not to a column of the current one.
void tst_ufmConEmpreg::inicioEFimVaoAsLinhas_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("linha");
    // Row 7 is the last of the eight links.
    QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 7;
    QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 7;
    QTest::newRow("End of the keypad") << int(Qt::Key_End) << int(Qt::KeypadModifier) << 7;
}

void tst_ufmConEmpreg::inicioEFimVaoAsLinhas()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(int, linha);
    estabelecimento();
    mostra();
    grade()->setFocus();
    // The test starts in the middle at row 3, column 1, so that both keys must move rows and the
    // column check can show the column kept.
    grade()->setCurrentIndex(grade()->model()->index(3, 1));
    QTest::keyClick(grade(), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(linhaAtual(), linha);
    QCOMPARE(grade()->currentIndex().column(), 1);
    // Selection is by whole row, reported as the column-0 index of the row the key reached.
    QCOMPARE(grade()->selectionModel()->selectedRows(), QModelIndexList{grade()->model()->index(linha, 0)});
    // Enter opens the link the key went to.
    ScriptedModal janelas;
    // An empty script lets the link form open with nothing done in it. PisVinculo then shows which
    // link Return opened.
    janelas.then([](QDialog &) {});
    QTest::keyClick(grade(), Qt::Key_Return);
    QCOMPARE(PisVinculo, QLatin1String(kVinculos[linha].pis));
}

void tst_ufmConEmpreg::vinculoAbertoVoltaAoCursor()
{
    estabelecimento();
    mostra();
    ScriptedModal janelas;
    QString aberto;
    bool listaVisivel = true;
    // This runs while the link form is up. It records the PIS the form holds, checks edit mode "A"
    // and notes whether the list was still visible.
    janelas.then([&](QDialog &d) {
        aberto = d.findChild<MaskEdit *>(QStringLiteral("dePisPasep"))->textoArmazenado();
        QCOMPARE(static_cast<TfmDadosEmpreg &>(d).ModoEdicao, QStringLiteral("A"));
        listaVisivel = m_lista->isVisible();
    });
    grade()->setFocus();
    // Row 4 is ELISA, whose PIS is 12400000005.
    grade()->setCurrentIndex(grade()->model()->index(4, 0));
    QTest::keyClick(grade(), Qt::Key_Return);
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmDadosEmpreg")});
    QCOMPARE(aberto, QStringLiteral("12400000005"));
    QCOMPARE(PisVinculo, QStringLiteral("12400000005"));
    QCOMPARE(RazaoSocialVinculo, QStringLiteral("EMPRESA EXEMPLO"));
    // The list was hidden behind the link form; back in the list: all links again, the cursor on the link
    // opened, the focus on the PIS search.
    QVERIFY(!listaVisivel);
    QVERIFY(m_lista->isVisible());
    QCOMPARE(linhas(), 8);
    QCOMPARE(linhaAtual(), 4);
    // The focus is polled because it reaches the PIS edit only after further events run.
    QTRY_COMPARE(QApplication::focusWidget(), w("edPisPasep"));
    // The saved row is kept when the list is shown again, and stays in range on a shorter list.
    m_lista->hide();
    m_lista->show();
    QCOMPARE(linhaAtual(), 4);
    // A saved row of 20 on an eight-row list is clamped to 7, the last row.
    m_lista->LinhaSalva = 20;
    m_lista->hide();
    m_lista->show();
    QCOMPARE(linhaAtual(), 7);
}

void tst_ufmConEmpreg::novoAbreVinculoVazio()
{
    estabelecimento();
    mostra();
    ScriptedModal janelas;
    QString modo, pis;
    janelas.then([&](QDialog &d) {
        modo = static_cast<TfmDadosEmpreg &>(d).ModoEdicao;
        pis = d.findChild<MaskEdit *>(QStringLiteral("dePisPasep"))->textoArmazenado();
    });
    PisVinculo = QStringLiteral("10000000001"); // left by an earlier link
    w<QPushButton>("BtNovo")->click();
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmDadosEmpreg")});
    // The form opens in mode "I" with an empty PIS, although PisVinculo still held a PIS.
    // Inscription and prefix come from the list's establishment.
    QCOMPARE(modo, QStringLiteral("I"));
    QCOMPARE(pis, QString());
    QCOMPARE(InscricaoVinculo, kCnpj);
    QCOMPARE(PrefixoVinculo, kPrefixo);
    QVERIFY(m_lista->isVisible());
    // The script stores nothing, so the establishment still has its eight links.
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj, kPrefixo), 8);
}

void tst_ufmConEmpreg::voltaDoVinculo_data()
{
    QTest::addColumn<bool>("semVinculos");
    QTest::addColumn<QString>("pisDevolvido");
    QTest::addColumn<bool>("listaAberta");
    QTest::addColumn<QStringList>("listados");
    // When the link form leaves SemVinculos set, the list closes. A PIS handed back becomes the
    // PIS filter, which leaves only EDUARDO.
    QTest::newRow("links left") << false << "" << true << QStringList{"ANA", "BRUNO", "CARLA", "EDUARDO",
                                                                         "ELISA", "FABIO", "GABRIELA", "HELIO"};
    QTest::newRow("no link left") << true << "" << false << QStringList{};
    QTest::newRow("PIS handed back") << false << "12300000004" << true << QStringList{"EDUARDO"};
}

void tst_ufmConEmpreg::voltaDoVinculo()
{
    QFETCH(bool, semVinculos);
    QFETCH(QString, pisDevolvido);
    QFETCH(bool, listaAberta);
    QFETCH(QStringList, listados);
    estabelecimento();
    mostra();
    // The name filter is set to B first, so the test can see it cleared when the form returns.
    QTest::keyClicks(w("edNome"), QStringLiteral("B"));
    ScriptedModal janelas;
    janelas.then([&](QDialog &d) {
        auto &vinculo = static_cast<TfmDadosEmpreg &>(d);
        // This is set inside the modal and read by the list after the modal returns.
        vinculo.SemVinculos = semVinculos;
        if (!pisDevolvido.isEmpty())
            vinculo.DevolvePisLista(pisDevolvido);
    });
    w<QPushButton>("BtNovo")->click();
    QCOMPARE(m_lista->isVisible(), listaAberta);
    if (listaAberta) {
        QCOMPARE(nomes(), listados);
        QCOMPARE(w<QLineEdit>("edNome")->text(), QString());
        QCOMPARE(w<MaskEdit>("edPisPasep")->textoArmazenado(), pisDevolvido);
    }
}

void tst_ufmConEmpreg::maoParaOsVinculos_data()
{
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<bool>("novo");
    QTest::addColumn<bool>("gravaVinculo");
    QTest::addColumn<QStringList>("janelas");
    // A count of 000008 opens the list. A count of 000000 with novo opens the link form directly,
    // and the list follows only if the form ends with SemVinculos false, as when a link was
    // stored.
    QTest::newRow("with links: the list") << "000008" << false << false << QStringList{"fmConEmpreg"};
    QTest::newRow("none, new, nothing stored") << "000000" << true << false << QStringList{"fmDadosEmpreg"};
    QTest::newRow("none, a link stored: then the list")
        << "000000" << true << true << QStringList{"fmDadosEmpreg", "fmConEmpreg"};
}

void tst_ufmConEmpreg::maoParaOsVinculos()
{
    QFETCH(QString, contagem);
    QFETCH(bool, novo);
    QFETCH(bool, gravaVinculo);
    QFETCH(QStringList, janelas);
    const QString cei = QStringLiteral("00123456789012");
    gravaEstab(kAno, kCnpj, kPrefixo, QStringLiteral("EMPRESA EXEMPLO"),
               {{QStringLiteral("NuVinculosEstabelecimento"), contagem}, {QStringLiteral("CoCgcVinculado"), cei}});
    // Left by another establishment.
    CeiVinculado = QStringLiteral("00999999999999");
    RazaoSocialVinculo = QStringLiteral("OUTRA");
    PisVinculo = QStringLiteral("10000000001");
    ScriptedModal modal;
    modal.then([&](QDialog &d) {
        // The cast keeps the checks to the link form, since the same script also runs when the
        // list itself is shown modally.
        if (auto *vinculo = qobject_cast<TfmDadosEmpreg *>(&d)) {
            QCOMPARE(vinculo->ModoEdicao, QStringLiteral("I"));
            QCOMPARE(vinculo->SemVinculos, novo);
            if (gravaVinculo)
                vinculo->SemVinculos = false;
        }
    });
    m_lista->MostraVinculos(kChave, novo);
    QCOMPARE(modal.shown, janelas);
    // A new link from here (or from the list's Novo) belongs to this establishment.
    QCOMPARE(CeiVinculado, cei);
    QCOMPARE(RazaoSocialVinculo, QStringLiteral("EMPRESA EXEMPLO"));
    QCOMPARE(PisVinculo, QString());
}

void tst_ufmConEmpreg::vinculoSemPis_data()
{
    QTest::addColumn<bool>("existe");
    // This column needs the metatype declared at the top of the file.
    QTest::addColumn<MessageButton>("resposta");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("vinculos");
    QTest::addColumn<QString>("contagens");
    // Yes deletes the link without PIS and rewrites both counts from the eight links left: 000008
    // links and 00001 foreigners. No keeps nine links and the stale 99s. With no such link, an
    // error is shown and nothing changes.
    QTest::newRow("deleted, counts stored") << true << MessageButton::Yes
                                            << "Este empregado deve ser excluído. Deseja excluir ?" << 8
                                            << "000008 00001";
    QTest::newRow("kept on No") << true << MessageButton::No << "Este empregado deve ser excluído. Deseja excluir ?"
                                << 9 << "000099 00099";
    QTest::newRow("none to delete") << false << MessageButton::Ok << "Você deve selecionar um empregado." << 8
                                    << "000099 00099";
}

void tst_ufmConEmpreg::vinculoSemPis()
{
    QFETCH(bool, existe);
    QFETCH(MessageButton, resposta);
    QFETCH(QString, mensagem);
    QFETCH(int, vinculos);
    QFETCH(QString, contagens);
    // Counts out of step, to see them recounted.
    estabelecimento({{QStringLiteral("NuVinculosEstabelecimento"), QStringLiteral("000099")},
                     {QStringLiteral("NuEstrangeirosEstabelec"), QStringLiteral("00099")}});
    if (existe)
        gravaVinculo(kAno, kCnpj, kPrefixo, QString(), QStringLiteral("SEM PIS"),
                     {{QStringLiteral("CoNacionalidade"), QStringLiteral("21")}});
    mostra();
    // No name contains ZZ, so Exibir finds no selected row and turns to a stored link without PIS.
    QTest::keyClicks(w("edNome"), QStringLiteral("ZZ")); // nothing selected
    QCOMPARE(linhas(), 0);
    ScriptedPresenter caixas;
    caixas.answer(resposta);
    ScriptedModal janelas;
    w<QPushButton>("BtExibir")->click();
    // In every row no form opens, only a single message box.
    QVERIFY(janelas.shown.isEmpty());
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].text, mensagem);
    QCOMPARE(caixas.boxes[0].kind, existe ? MessageKind::Confirmation : MessageKind::Error);
    QCOMPARE(contaLinhas(QStringLiteral("bd8vinc"), kAno, kCnpj, kPrefixo), vinculos);
    QCOMPARE(campoEstab(kAno, kCnpj, kPrefixo, QStringLiteral("NuVinculosEstabelecimento")) + QLatin1Char(' ') +
                 campoEstab(kAno, kCnpj, kPrefixo, QStringLiteral("NuEstrangeirosEstabelec")),
             contagens);
    if (!existe) // the list acts as if SbTodos had been pressed
        QCOMPARE(linhas(), 8);
    QVERIFY(m_lista->isVisible());
}

// Esc and the close box leave the list as "&Retornar" does.
void tst_ufmConEmpreg::fechaComoRetornar_data()
{
    QTest::addColumn<bool>("esc");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void tst_ufmConEmpreg::fechaComoRetornar()
{
    QFETCH(bool, esc);
    estabelecimento();
    ScriptedModal janelas;
    bool fechou = false;
    // The list is the modal here. The script checks the starting focus, closes by Esc or close(),
    // and counts the close only if the list is hidden with result Rejected.
    janelas.then([&](QDialog &d) {
        QTRY_COMPARE(QApplication::focusWidget(), w("edPisPasep"));
        if (esc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            d.close();
        fechou = !d.isVisible() && d.result() == QDialog::Rejected;
    });
    // Mostra shows the list modally, so the checks below run after it has closed.
    m_lista->Mostra(kChave);
    QCOMPARE(janelas.shown, QStringList{QStringLiteral("fmConEmpreg")});
    QVERIFY(fechou);
}

void tst_ufmConEmpreg::rajadaComoUmaAUma_data()
{
    QTest::addColumn<QString>("teclas");
    // The first row gives PIS 12, Tab, name E, Tab. The second filters to one row, and Return
    // after Tab opens it.
    QTest::newRow("PIS, Tab, name, Tab") << "12\tE\t";
    QTest::newRow("PIS of one row, Tab, Enter") << "124\t\r";
}

// Keys typed ahead into the filters arrive together: each edit left filters the list and moves the focus
// before the next key is handled, as when the keys come one by one.
void tst_ufmConEmpreg::rajadaComoUmaAUma()
{
    QFETCH(QString, teclas);
    estabelecimento();
    // Each delivery gets a new list, so both runs start alike on the same stored links. The
    // summary holds focus, rows, filters and opened windows, so one QCOMPARE shows every
    // difference.
    auto depois = [&](Entrega entrega) {
        m_lista = std::make_unique<TfmConEmpreg>();
        ScriptedModal janelas;
        mostra();
        w("edPisPasep")->setFocus();
        digitaNaJanela(m_lista.get(), teclas, entrega);
        const QWidget *foco = QApplication::focusWidget();
        return QStringLiteral("focus: %1\nrows: %2\nfilters: %3 | %4\nopened: %5")
            .arg(foco ? foco->objectName() : QString(), nomes().join(QLatin1Char(' ')),
                 w<QLineEdit>("edPisPasep")->text(), w<QLineEdit>("edNome")->text(), janelas.shown.join(QLatin1Char(' ')));
    };
    const QString umaAUma = depois(Entrega::UmaAUma);
    // The one-by-one run is the reference that the burst must match.
    QCOMPARE(depois(Entrega::Rajada), umaAUma);
}

QTEST_MAIN(tst_ufmConEmpreg)
#include "tst_ufmConEmpreg.moc"
