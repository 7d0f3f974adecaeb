// The code-table pickers: entries in key order, the pick written into the record being edited, the
// tree's groups and leaves, and the search.

#include "app/base/Table.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "entry/FormEdits.h"
#include "entry/ufmSeletores.h"

#include "ProgramaTeste.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

using namespace gdvorn;

namespace {

QTreeWidgetItem *entrada(QTreeWidget *arvore, const QString &inicio)
{
    for (QTreeWidgetItemIterator it(arvore); *it; ++it)
        if ((*it)->text(0).startsWith(inicio))
            return *it;
    return nullptr;
}

void escolhe(QTreeWidget *arvore, QTreeWidgetItem *item)
{
    arvore->setCurrentItem(item);
    arvore->setFocus();
    QTest::keyClick(arvore, Qt::Key_Return);
}

QString campoVinculo(const char *campo) { return dmEntradaDados->ta8Empreg.FieldByName(QLatin1String(campo)).AsString(); }

} // namespace

class tst_ufmSeletores : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_programa = std::make_unique<test::ProgramaTeste>();
        // The pickers write into the link row that the link form keeps in insert state.
        dmEntradaDados->ta8Empreg.Open();
        dmEntradaDados->ta8Empreg.Append();
    }
    void cleanup() { m_programa.reset(); }

    void listaEmOrdemDeChave();
    void escolhaGravaOCodigoNoVinculo();
    void afastamentoEMeses();
    void deficienciaPreencheADescricao();
    void arvoreDeOcupacoes();
    void arvoresInstaladas_data();
    void arvoresInstaladas();
    void folhaForaDoNivelNaoEEscolhida();
    void pesquisaNaArvore();
    void pesquisaDesdeAPrimeiraEntrada();
    void reabertoComOTecladoNaPesquisa();
    void pesquisaColadaComQuebraDeLinha();
    void pesquisaDeMunicipioCriticaOTexto_data();
    void pesquisaDeMunicipioCriticaOTexto();
    void selecionaMunicipio();
    void atividadeENaturezaGravamOEstabelecimento();
    void descricoesLongasInteiras();
    void descricaoDaDeficienciaDoInicio();

private:
    std::unique_ptr<test::ProgramaTeste> m_programa;
};

void tst_ufmSeletores::listaEmOrdemDeChave()
{
    test::ProgramaTeste::clearTable(QStringLiteral("tb8raca"));
    for (const char *linha : {"6|Amarela", "1|Indígena", "2|Branca"})
        test::ProgramaTeste::addRow(QStringLiteral("tb8raca"), QString::fromUtf8(linha).split(QLatin1Char('|')));
    TfmTb8Raca raca;
    QCOMPARE(raca.windowTitle(), QStringLiteral("Relação de Raça/Cor"));
    auto *arvore = raca.findChild<QTreeWidget *>(QStringLiteral("tvRaca"));
    QVERIFY(arvore);
    QCOMPARE(arvore->topLevelItemCount(), 3);
    QCOMPARE(arvore->topLevelItem(0)->text(0), QStringLiteral("1  - Indígena"));
    QCOMPARE(arvore->topLevelItem(1)->text(0), QStringLiteral("2  - Branca"));
    QCOMPARE(arvore->topLevelItem(2)->text(0), QStringLiteral("6  - Amarela"));
}

void tst_ufmSeletores::escolhaGravaOCodigoNoVinculo()
{
    {
        TfmTb8Raca raca;
        raca.show();
        // It opens with its first entry selected, so that Enter would pick at once.
        QCOMPARE(raca.arvore->currentItem(), raca.arvore->topLevelItem(0));
        QVERIFY(raca.arvore->currentItem()->isSelected());
        // Nothing selected: Enter writes nothing and the picker stays.
        raca.arvore->clearSelection();
        raca.arvore->setFocus();
        QTest::keyClick(raca.arvore, Qt::Key_Return);
        QVERIFY(raca.isVisible());
        escolhe(raca.arvore, entrada(raca.arvore, QStringLiteral("4")));
        QVERIFY(!raca.isVisible());
        QCOMPARE(raca.result(), int(QDialog::Accepted));
        // Two characters taken, the one-character field keeps the code alone.
        QCOMPARE(campoVinculo("CoTipoRaca"), QStringLiteral("4"));
    }
    {
        // The link-type picker picks on a single click.
        TfmTb8Vinc vinculo;
        vinculo.show();
        QTreeWidgetItem *item = vinculo.arvore->topLevelItem(1);
        // The row may be wider than the window (long descriptions are whole): click on its visible start.
        const QRect r = vinculo.arvore->visualItemRect(item);
        QTest::mouseClick(vinculo.arvore->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 40, r.center().y()));
        QCOMPARE(campoVinculo("CoVinculo"), item->text(0).left(2));
    }
    {
        // The nationality picker needs a double click: a single one writes nothing.
        TfmTb8Nacio nacionalidade;
        nacionalidade.show();
        QTreeWidgetItem *item = nacionalidade.arvore->topLevelItem(0);
        const QRect r = nacionalidade.arvore->visualItemRect(item);
        const QPoint p(r.left() + 40, r.center().y());
        QTest::mouseClick(nacionalidade.arvore->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(campoVinculo("CoNacionalidade"), QString());
        QTest::mouseDClick(nacionalidade.arvore->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(campoVinculo("CoNacionalidade"), item->text(0).left(2));
    }
}

void tst_ufmSeletores::afastamentoEMeses()
{
    {
        NumeroAfastamento = 2;
        TfmTb8Afast afastamento;
        afastamento.show();
        escolhe(afastamento.arvore, entrada(afastamento.arvore, QStringLiteral("20")));
        QCOMPARE(campoVinculo("CoMotivoSeguAfas"), QStringLiteral("20"));
        QCOMPARE(campoVinculo("CoMotivoPrimAfas"), QString());
        QCOMPARE(campoVinculo("CoMotivoTercAfas"), QString());
    }
    {
        // An out-of-range selector writes nothing and the picker stays open.
        NumeroAfastamento = 0;
        TfmTb8Afast afastamento;
        afastamento.show();
        escolhe(afastamento.arvore, entrada(afastamento.arvore, QStringLiteral("10")));
        QVERIFY(afastamento.isVisible());
        QCOMPARE(campoVinculo("CoMotivoPrimAfas"), QString());
    }
    {
        MesAdiantamento = false;
        TfmMesesAno meses;
        QCOMPARE(meses.arvore->topLevelItemCount(), 12);
        QCOMPARE(meses.arvore->topLevelItem(2)->text(0), QStringLiteral("03 - Março"));
        // Its title fits the title bar whole, beside the bar's icon and its three buttons: a window manager
        // cut it to "Relação de…ses do Ano" in the 263 pixels it had.
        QFont negrito = meses.font();
        negrito.setBold(true);
        const QFontMetrics fm(negrito);
        QVERIFY2(meses.width() >= fm.horizontalAdvance(meses.windowTitle()) + 8 * fm.height(),
                 qPrintable(QString::number(meses.width())));
        escolhe(meses.arvore, meses.arvore->topLevelItem(11));
        QCOMPARE(campoVinculo("Me13ParcelaFinalEmpregado"), QStringLiteral("12"));
        QCOMPARE(campoVinculo("Me13AdiantamentoEmpregado"), QString());
    }
}

void tst_ufmSeletores::deficienciaPreencheADescricao()
{
    QLineEdit descricao;
    TfmTb8Deficiente deficiencia;
    deficiencia.edTxDeficiente = &descricao;
    deficiencia.show();
    escolhe(deficiencia.arvore, entrada(deficiencia.arvore, QStringLiteral("2")));
    QCOMPARE(campoVinculo("CoDeficienteFisico"), QStringLiteral("2"));
    QCOMPARE(descricao.text(), QStringLiteral("Auditiva"));
}

void tst_ufmSeletores::arvoreDeOcupacoes()
{
    test::ProgramaTeste::clearTable(QStringLiteral("tb8cbo"));
    for (const char *linha : {"01|Membros das forças armadas", "010|Oficiais", "0101|Oficiais generais",
                              "010105|Oficial general da aeronáutica", "010110|Oficial general do exército",
                              "02|Policiais", "020|Policiais militares", "0201|Oficiais da polícia",
                              "020105|Coronel da polícia militar"})
        test::ProgramaTeste::addRow(QStringLiteral("tb8cbo"), QString::fromUtf8(linha).split(QLatin1Char('|')));
    TfmTb8CBO cbo;
    cbo.show();
    QVERIFY(QTest::qWaitForWindowActive(&cbo));
    QTreeWidget *arvore = cbo.findChild<QTreeWidget *>(QStringLiteral("tvCBO"));
    QCOMPARE(arvore->topLevelItemCount(), 2);
    QTreeWidgetItem *grupo = arvore->topLevelItem(0);
    QCOMPARE(grupo->text(0), QStringLiteral("01  - Membros das forças armadas"));
    QTreeWidgetItem *folha = grupo->child(0)->child(0)->child(1);
    QCOMPARE(folha->text(0), QStringLiteral("010110  - Oficial general do exército"));
    QCOMPARE(cbo.nivel(folha), 3);

    // A double click on a group only opens it.
    const QPoint p = arvore->visualItemRect(grupo).center();
    QTest::mouseDClick(arvore->viewport(), Qt::LeftButton, {}, p);
    QVERIFY(cbo.isVisible());
    QCOMPARE(campoVinculo("CoCbo"), QString());

    // Enter on a level-0 group opens one level and moves on to the search box.
    arvore->collapseAll();
    escolhe(arvore, arvore->topLevelItem(1));
    QVERIFY(arvore->topLevelItem(1)->isExpanded());
    QVERIFY(!arvore->topLevelItem(1)->child(0)->isExpanded());
    QCOMPARE(QApplication::focusWidget(), cbo.Edit1);

    // Found by part of its title, inside collapsed groups, which open; then picked.
    test::ScriptedPresenter caixas;
    arvore->collapseAll();
    arvore->setCurrentItem(nullptr);
    cbo.Edit1->setText(QStringLiteral("general do ex"));
    QTest::mouseClick(cbo.btnNext, Qt::LeftButton);
    QCOMPARE(arvore->currentItem(), folha);
    QVERIFY(folha->parent()->isExpanded() && grupo->isExpanded());
    QVERIFY(caixas.boxes.isEmpty());
    QTest::mouseClick(cbo.BitBtn3, Qt::LeftButton);
    QCOMPARE(campoVinculo("CoCbo"), QStringLiteral("010110"));
    QVERIFY(!cbo.isVisible());
}

void tst_ufmSeletores::arvoresInstaladas_data()
{
    QTest::addColumn<QString>("seletor");
    QTest::addColumn<QList<int>>("grupos"); // code length of the groups of each level
    QTest::addColumn<int>("raizes");
    QTest::addColumn<int>("folhas");
    QTest::newRow("estados e municípios") << "frmT8Munic" << QList<int>{2} << 27 << 5571;
    QTest::newRow("divisões e subclasses") << "fmTb8Cnae" << QList<int>{2} << 87 << 1332;
    QTest::newRow("categorias e naturezas") << "fmTb8NatJu" << QList<int>{1} << 5 << 99;
    QTest::newRow("grupos e ocupações") << "fmTb8CBO" << QList<int>{2, 3, 4} << 49 << 2694;
}

void tst_ufmSeletores::arvoresInstaladas()
{
    // The installed tables give each picker its tree: the headings at their levels, every code at the
    // leaf level under the heading whose code begins its own.
    QFETCH(QString, seletor);
    QFETCH(QList<int>, grupos);
    QFETCH(int, raizes);
    QFETCH(int, folhas);
    std::unique_ptr<TfmSeletorArvore> picker;
    if (seletor == QLatin1String("frmT8Munic"))
        picker = std::make_unique<TfrmT8Munic>();
    else if (seletor == QLatin1String("fmTb8Cnae"))
        picker = std::make_unique<TfmTb8Cnae>();
    else if (seletor == QLatin1String("fmTb8NatJu"))
        picker = std::make_unique<TfmTb8NatJu>();
    else
        picker = std::make_unique<TfmTb8CBO>();
    QTreeWidget *arvore = picker->arvore;
    QCOMPARE(arvore->topLevelItemCount(), raizes);
    const auto codigo = [](const QTreeWidgetItem *item) { return item->text(0).section(kSeparadorCodigo, 0, 0); };
    int contadas = 0;
    for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        const int nivel = picker->nivel(item);
        const QString proprio = codigo(item);
        if (TfmSeletorArvore::grupo(item)) {
            QVERIFY2(nivel < grupos.size() && proprio.size() == grupos[nivel], qPrintable(item->text(0)));
        } else {
            QVERIFY2(nivel == grupos.size(), qPrintable(item->text(0)));
            ++contadas;
        }
        if (item->parent())
            QVERIFY2(proprio.startsWith(codigo(item->parent())), qPrintable(item->text(0)));
    }
    QCOMPARE(contadas, folhas);
}

void tst_ufmSeletores::folhaForaDoNivelNaoEEscolhida()
{
    // A code that comes before any group of its tree stands at the root: it is shown, but only an entry at
    // the leaf level is picked.
    test::ProgramaTeste::clearTable(QStringLiteral("tb8cbo"));
    for (const char *linha : {"000001|Antes dos grupos", "01|Membros das forças armadas", "010|Oficiais",
                              "0101|Oficiais generais", "010105|Oficial general da aeronáutica"})
        test::ProgramaTeste::addRow(QStringLiteral("tb8cbo"), QString::fromUtf8(linha).split(QLatin1Char('|')));
    TfmTb8CBO cbo;
    cbo.show();
    QVERIFY(QTest::qWaitForWindowActive(&cbo));
    QTreeWidget *arvore = cbo.arvore;
    QTreeWidgetItem *solta = arvore->topLevelItem(0);
    QCOMPARE(solta->text(0), QStringLiteral("000001  - Antes dos grupos"));
    escolhe(arvore, solta);
    arvore->setCurrentItem(solta);
    QTest::mouseClick(cbo.BitBtn3, Qt::LeftButton);
    QTest::mouseDClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(solta).center());
    QVERIFY(cbo.isVisible());
    QCOMPARE(campoVinculo("CoCbo"), QString());
    QCOMPARE(cbo.nivel(solta), 0);

    escolhe(arvore, entrada(arvore, QStringLiteral("010105")));
    QVERIFY(!cbo.isVisible());
    QCOMPARE(campoVinculo("CoCbo"), QStringLiteral("010105"));
}

void tst_ufmSeletores::pesquisaNaArvore()
{
    test::ScriptedPresenter caixas;
    TfrmT8Munic municipios;
    municipios.show();
    // The names are stored in capitals with their accents: typed without them, they are found.
    municipios.Edit1->setText(QStringLiteral("sao paulo"));
    QTest::keyClick(municipios.Edit1, Qt::Key_Return);
    QVERIFY(municipios.arvore->currentItem());
    QCOMPARE(municipios.arvore->currentItem()->text(0), QStringLiteral("1303908  - SÃO PAULO DE OLIVENÇA"));
    for (int i = 0; i < 5 && !municipios.arvore->currentItem()->text(0).endsWith(QStringLiteral("- SÃO PAULO")); ++i)
        QTest::mouseClick(municipios.btnNext, Qt::LeftButton);
    QCOMPARE(municipios.arvore->currentItem()->text(0), QStringLiteral("3550308  - SÃO PAULO"));
    QVERIFY(caixas.boxes.isEmpty());

    // Forward from the last match: the end, the selection kept, again and again; backward finds it.
    municipios.Edit1->setText(QStringLiteral("3550308"));
    QTest::mouseClick(municipios.btnNext, Qt::LeftButton);
    QTest::mouseClick(municipios.btnNext, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 2);
    QCOMPARE(caixas.boxes[1].text, QStringLiteral("Fim da Pesquisa"));
    QCOMPARE(caixas.boxes[1].kind, MessageKind::Information);
    QCOMPARE(municipios.arvore->currentItem()->text(0), QStringLiteral("3550308  - SÃO PAULO"));
    municipios.Edit1->setText(QStringLiteral("ariquemes"));
    QTest::mouseClick(municipios.btnPrev, Qt::LeftButton);
    QCOMPARE(municipios.arvore->currentItem()->text(0), QStringLiteral("1100023  - ARIQUEMES"));
    QTest::mouseClick(municipios.btnPrev, Qt::LeftButton);
    QCOMPARE(caixas.boxes.last().text, QStringLiteral("Fim da pesquisa"));

    // After Enter in the search box the tree has the focus; a new search typed there goes into the search
    // box, and Enter searches for it instead of picking the entry found before.
    municipios.Edit1->setText(QStringLiteral("cacoal"));
    municipios.Edit1->setFocus();
    QTest::keyClick(municipios.Edit1, Qt::Key_Return);
    QCOMPARE(municipios.focusWidget(), municipios.arvore);
    QTest::keyClick(municipios.arvore, Qt::Key_C);
    QCOMPARE(municipios.focusWidget(), municipios.Edit1);
    QTest::keyClicks(municipios.focusWidget(), QStringLiteral("olorado"));
    QCOMPARE(municipios.Edit1->text(), QStringLiteral("colorado"));
    QTest::keyClick(municipios.Edit1, Qt::Key_Return);
    QVERIFY(municipios.isVisible());
    QCOMPARE(municipios.arvore->currentItem()->text(0), QStringLiteral("1100064  - COLORADO DO OESTE"));
}

// With no entry chosen, the first search starts at the first entry, also once the tree has had the focus
// (which in Qt makes its first entry current): the group "01" is found, not passed by for "010".
void tst_ufmSeletores::pesquisaDesdeAPrimeiraEntrada()
{
    test::ProgramaTeste::clearTable(QStringLiteral("tb8cbo"));
    for (const char *linha : {"01|Membros das forças armadas", "010|Oficiais das forças armadas",
                              "0101|Oficiais generais das forças armadas", "010105|Oficial general da aeronáutica"})
        test::ProgramaTeste::addRow(QStringLiteral("tb8cbo"), QString::fromUtf8(linha).split(QLatin1Char('|')));
    test::ScriptedPresenter caixas;
    TfmTb8CBO cbo;
    cbo.show();
    QVERIFY(QTest::qWaitForWindowActive(&cbo));
    cbo.arvore->setFocus(Qt::TabFocusReason);
    cbo.Edit1->setFocus(Qt::TabFocusReason);
    cbo.Edit1->setText(QStringLiteral("armadas"));
    QTest::keyClick(cbo.Edit1, Qt::Key_Return);
    QVERIFY(cbo.arvore->currentItem());
    QCOMPARE(cbo.arvore->currentItem()->text(0), QStringLiteral("01  - Membros das forças armadas"));
    QTest::mouseClick(cbo.btnNext, Qt::LeftButton);
    QCOMPARE(cbo.arvore->currentItem()->text(0), QStringLiteral("010  - Oficiais das forças armadas"));
    QVERIFY(caixas.boxes.isEmpty());
}

// The municipality picker lives for the whole run: shown again after a pick by Selecionar, it opens with
// the keyboard in the search box and the last text selected, so typing starts a new search.
void tst_ufmSeletores::reabertoComOTecladoNaPesquisa()
{
    test::ScriptedPresenter caixas;
    TfrmT8Munic municipios;
    municipios.show();
    QVERIFY(QTest::qWaitForWindowActive(&municipios));
    QCOMPARE(QApplication::focusWidget(), municipios.Edit1);
    QTest::keyClicks(municipios.Edit1, QStringLiteral("3509502"));
    QTest::keyClick(municipios.Edit1, Qt::Key_Return);
    municipios.BitBtn3->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(municipios.BitBtn3, Qt::LeftButton);
    QVERIFY(municipios.selecionou());
    QCOMPARE(MunicipioSelecionado, QStringLiteral("3509502"));

    municipios.show();
    QVERIFY(QTest::qWaitForWindowActive(&municipios));
    QCOMPARE(QApplication::focusWidget(), municipios.Edit1);
    QCOMPARE(municipios.Edit1->selectedText(), QStringLiteral("3509502"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("sao paulo"));
    QVERIFY(municipios.isVisible());
    QVERIFY(!municipios.selecionou());
    QCOMPARE(municipios.Edit1->text(), QStringLiteral("sao paulo"));
    QVERIFY(caixas.boxes.isEmpty());
}

// A name copied from a document or a cell, its line break with it, is searched as the name it shows.
void tst_ufmSeletores::pesquisaColadaComQuebraDeLinha()
{
    test::ScriptedPresenter caixas;
    TfrmT8Munic municipios;
    municipios.show();
    QVERIFY(QTest::qWaitForWindowActive(&municipios));
    municipios.Edit1->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("cacoal\r\n"));
    QTest::keyClick(municipios.Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(municipios.Edit1->text(), QStringLiteral("cacoal"));
    QTest::keyClick(municipios.Edit1, Qt::Key_Return);
    QVERIFY(caixas.boxes.isEmpty());
    QVERIFY(municipios.arvore->currentItem());
    QVERIFY(municipios.arvore->currentItem()->text(0).endsWith(QStringLiteral("- CACOAL")));
}

void tst_ufmSeletores::pesquisaDeMunicipioCriticaOTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("acento") << "São" << "O campo contém caractere inválido (aspas, apóstrofo ou caractere especial).";
    QTest::newRow("dois caracteres") << "sa" << "Conteúdo insuficiente. Informe mais de dois caracteres.";
    QTest::newRow("brancos") << "   " << "Fim da Pesquisa";
    // Two blanks, as the separator between code and description holds, find nothing either.
    QTest::newRow("dois brancos") << "  " << "Fim da Pesquisa";
    QTest::newRow("um branco") << " " << "Fim da Pesquisa";
}

void tst_ufmSeletores::pesquisaDeMunicipioCriticaOTexto()
{
    QFETCH(QString, texto);
    test::ScriptedPresenter caixas;
    TfrmT8Munic municipios;
    municipios.show();
    municipios.arvore->setFocus();
    municipios.Edit1->setText(texto);
    QTest::mouseClick(municipios.btnNext, Qt::LeftButton);
    QCOMPARE(caixas.boxes.size(), 1);
    QTEST(caixas.boxes[0].text, "mensagem");
    QCOMPARE(municipios.arvore->currentItem(), nullptr);
}

void tst_ufmSeletores::selecionaMunicipio()
{
    Table &estab = dmEntradaDados->ta8Empresa;
    estab.Open();
    estab.Append();
    Field campo = estab.FieldByName(QStringLiteral("CoMunicipio"));
    test::ScriptedModal janelas;
    // Closed with its close box: the field stays as it was.
    campo.setAsString(QStringLiteral("1100015"));
    janelas.then([](QDialog &d) { d.close(); });
    TfrmT8Munic::SelecionaMunicipio(campo);
    QCOMPARE(campo.AsString(), QStringLiteral("1100015"));
    // Picked: the code reaches the caller's field.
    janelas.then([](QDialog &d) {
        auto &m = static_cast<TfrmT8Munic &>(d);
        m.Edit1->setText(QStringLiteral("ariquemes"));
        m.btnNextClick();
        m.SelecionaCodigo();
    });
    TfrmT8Munic::SelecionaMunicipio(campo);
    QCOMPARE(campo.AsString(), QStringLiteral("1100023"));
    QCOMPARE(janelas.shown, QStringList({QStringLiteral("frmT8Munic"), QStringLiteral("frmT8Munic")}));
    estab.Cancel();
}

void tst_ufmSeletores::atividadeENaturezaGravamOEstabelecimento()
{
    Table &estab = dmEntradaDados->ta8Empresa;
    estab.Open();
    estab.Append();
    {
        TfmTb8Cnae cnae;
        cnae.show();
        escolhe(cnae.arvore, entrada(cnae.arvore, QStringLiteral("0111302")));
        QCOMPARE(estab.FieldByName(QStringLiteral("CoCnae2")).AsString(), QStringLiteral("0111302"));
    }
    {
        TfmTb8NatJu natureza;
        natureza.show();
        escolhe(natureza.arvore, entrada(natureza.arvore, QStringLiteral("1023")));
        QCOMPARE(estab.FieldByName(QStringLiteral("CoNaturezaJuridica")).AsString(), QStringLiteral("1023"));
    }
    estab.Cancel();
}

void tst_ufmSeletores::descricoesLongasInteiras()
{
    // Descriptions longer than the window (two admission types differ only at their ends) go on in the lines
    // below, within the window's width: nothing to scroll sideways, and each entry's tool tip repeats it.
    TfmTp8adm admissao;
    admissao.show();
    QVERIFY(QTest::qWaitForWindowExposed(&admissao));
    QTreeWidget *arvore = admissao.arvore;
    const QFontMetrics medidas = arvore->fontMetrics();
    const int largura = arvore->viewport()->width();
    const int umaLinha = arvore->visualItemRect(entrada(arvore, QStringLiteral("1"))).height();
    for (const char *inicio : {"3", "4", "9"}) {
        QTreeWidgetItem *item = entrada(arvore, QLatin1String(inicio));
        QVERIFY(item);
        QCOMPARE(item->toolTip(0), item->text(0));
        const QRect lugar = arvore->visualItemRect(item);
        QVERIFY(lugar.right() < largura);
        // At least the lines its text needs at the whole list's width.
        const int linhas = (medidas.horizontalAdvance(item->text(0)) + largura - 1) / largura;
        QVERIFY(linhas >= 2);
        QVERIFY2(lugar.height() > umaLinha && lugar.height() >= linhas * medidas.height(),
                 qPrintable(QStringLiteral("%1 lines in %2 pixels").arg(linhas).arg(lugar.height())));
    }
    QVERIFY(entrada(arvore, QStringLiteral("3"))->text(0).endsWith(QStringLiteral("ônus para a cedente")));
    QCOMPARE(arvore->horizontalScrollBar()->maximum(), 0);

    // The tree pickers alike, their groups opened.
    TfmTb8Cnae cnae;
    cnae.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cnae));
    cnae.arvore->expandAll();
    QTreeWidgetItem *folha = entrada(cnae.arvore, QStringLiteral("0111302"));
    QVERIFY(folha);
    QCOMPARE(folha->toolTip(0), folha->text(0));
    QVERIFY(cnae.arvore->columnWidth(0) <= cnae.arvore->viewport()->width());
    QCOMPARE(cnae.arvore->horizontalScrollBar()->maximum(), 0);
}

void tst_ufmSeletores::descricaoDaDeficienciaDoInicio()
{
    // The description written into the link form's read-only edit shows from its start (the edit as the
    // link form makes its descriptions).
    QLineEdit descricao;
    descricao.setReadOnly(true);
    MostraDoInicio(&descricao);
    descricao.setFixedWidth(20);
    TfmTb8Deficiente deficiencia;
    deficiencia.edTxDeficiente = &descricao;
    deficiencia.show();
    escolhe(deficiencia.arvore, entrada(deficiencia.arvore, QStringLiteral("2")));
    QCOMPARE(descricao.text(), QStringLiteral("Auditiva"));
    QCOMPARE(descricao.cursorPosition(), 0);
    // A check that writes the same description again (no change of text) leaves it at its start too.
    descricao.setText(QStringLiteral("Auditiva"));
    QCOMPARE(descricao.cursorPosition(), 0);
}

QTEST_MAIN(tst_ufmSeletores)
#include "tst_ufmSeletores.moc"
