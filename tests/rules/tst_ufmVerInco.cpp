// The check-inconsistencies wizard driven offscreen: the establishment list, the analysis of the ticked
// ones, its cancel, the result page and the preview of the findings.

#include "Relatorio/ugRelatorios.h"
#include "app/udmGDVorn.h"
#include "rules/ugConsistencia.h"
#include "rules/ufmVerInco.h"

#include "app/ufmGDVORN.h"

#include "GravadorRelatorios.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "TestData.h"
#include "tests/Relatorio/FixtureRelatorios.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;
using test::ScriptedPresenter;

namespace {

// Adds one bd8emp row of base year 2010 through test::insere, which takes column-value pairs; the
// inscription, inscription type, prefix and company name are stored as the caller passes them.
void estabelecimento(const char *insc, const char *tipo, const char *prefixo, const char *razao)
{
    test::insere(QStringLiteral("bd8emp"), {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", insc},
                                            {"NuPrefixoEstabelecimento", prefixo}, {"InInscrEstabelecimento", tipo},
                                            {"NoRazaoEstabelecimento", razao}});
}

} // namespace

// Each test opens the wizard that CriaVerInco builds and works on its three pages, found by type,
// over a private copy of the built databases; abre replaces the analysis with a stub, so no real
// check runs in these tests.
class tst_ufmVerInco : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    // Owns the wizard; cleanup resets it before it deletes the data modules the wizard was built
    // over.
    std::unique_ptr<TfmAssistente> m_assistente;
    // The page pointers belong to the wizard and are valid only while m_assistente holds the one
    // that abre created.
    TfmVerInco00 *p00 = nullptr;
    TfmVerInco01 *p01 = nullptr;
    TfmVerInco02 *p02 = nullptr;
    // Keys that the stubbed analysis last received; if it is still empty after a test, the
    // analysis was never called.
    QList<ChaveEstabelecimento> m_chaves;

    // Order is build, find the pages, stub, show, then inicia; a message box raised while opening
    // (the base-year box in anoVazioSemAvancar) appears inside this call, so a ScriptedPresenter
    // must exist before abre to capture it.
    void abre()
    {
        m_assistente = CriaVerInco();
        p00 = m_assistente->findChild<TfmVerInco00 *>();
        p01 = m_assistente->findChild<TfmVerInco01 *>();
        p02 = m_assistente->findChild<TfmVerInco02 *>();
        m_chaves.clear();
        // The stub returns 0, meaning no findings, which leads the result page to Modo "3" as
        // paginaDeResultado shows for flags 0; tests that need another result assign Analisa again
        // after abre.
        p01->Analisa = [this](Progresso *, const QList<ChaveEstabelecimento> &c, const QString &) -> quint8 {
            m_chaves = c;
            return 0;
        };
        m_assistente->show();
        m_assistente->inicia();
    }
    // Clicks the centre of the row's visual rectangle, which visualItemRect gives in viewport
    // coordinates, so the click lands in the middle of the line rather than on its tick box.
    void clica(int linha)
    {
        QTest::mouseClick(p01->LEmpresas->viewport(), Qt::LeftButton, {},
                          p01->LEmpresas->visualItemRect(p01->LEmpresas->item(linha)).center());
    }
    // One entry per row, in list order; only Qt::Checked counts as true, so a partial state would
    // read as unticked.
    QList<bool> marcas() const
    {
        QList<bool> m;
        for (int i = 0; i < p01->LEmpresas->count(); ++i)
            m << (p01->LEmpresas->item(i)->checkState() == Qt::Checked);
        return m;
    }

private slots:
    // Copies every *.db of the built data folder into "dados" under a fresh temporary directory,
    // so each test changes only its own copy; the data module is opened on the temporary directory
    // itself, and the reports are registered before any preview can ask for them.
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(m_pasta->filePath(QStringLiteral("dados"))));
        const QDir src(test::builtDataFolder());
        for (const QString &f : src.entryList({QStringLiteral("*.db")}, QDir::Files))
            QVERIFY(QFile::copy(src.filePath(f), m_pasta->filePath(QStringLiteral("dados/") + f)));
        dmGDVorn = new TdmGDVorn(m_pasta->path());
        dmRaveRelatorios = new TdmRaveRelatorios;
        RegistraRelatorios(*dmRaveRelatorios);
    }
    // Teardown runs in reverse order of construction: the wizard, the report module, the data
    // module, then the temporary folder; the globals are nulled so that no later test reaches a
    // deleted object.
    void cleanup()
    {
        m_assistente.reset();
        delete dmRaveRelatorios;
        dmRaveRelatorios = nullptr;
        delete dmGDVorn;
        dmGDVorn = nullptr;
        m_pasta.reset();
    }

    // The main window's command and tool button open the wizard modally, on its first page.
    void comandoAbreOAssistente()
    {
        // With one establishment stored, ControlaBotoes leaves Verificar1 enabled, as the check
        // below asserts.
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        RegistraVerInco();
        test::ScriptedPresenter caixas;
        // Each queued action runs on the next modal dialog shown, and shown collects each such
        // dialog's object name; two actions are queued because the wizard is opened twice below.
        test::ScriptedModal modal;
        QStringList paginas;
        // Records the page on view while the dialog is modal, which proves that each opening
        // starts on fmVerInco00.
        const auto anota = [&paginas](QDialog &janela) {
            paginas << static_cast<TfmAssistente &>(janela).PaginaAtual()->objectName();
        };
        modal.then(anota);
        modal.then(anota);
        fmGDVORN = new TfmGDVORN;
        fmGDVORN->ControlaBotoes();
        QVERIFY(fmGDVORN->Verificar1->isEnabled());
        // The menu action and the tool button each open the wizard once, which gives the two
        // entries compared below.
        fmGDVORN->Verificar1->trigger();
        fmGDVORN->sbVerInco->click();
        delete fmGDVORN;
        fmGDVORN = nullptr;
        QCOMPARE(modal.shown, (QStringList{"fmVerInco", "fmVerInco"}));
        QCOMPARE(paginas, (QStringList{"fmVerInco00", "fmVerInco00"}));
        // Neither opening raised a message box.
        QVERIFY(caixas.boxes.isEmpty());
    }

    // The pages keep their close box: it ends the wizard as Cancelar does.
    void caixaDeFecharCancela()
    {
        abre();
        // The close box must be present in the window flags; closing through it only hides the
        // wizard.
        QVERIFY(m_assistente->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(m_assistente->isVisible());
        m_assistente->close();
        QVERIFY(!m_assistente->isVisible());
    }

    // Without any establishment, opening raises one box that names the base year, and both
    // navigation buttons of the first page stay disabled; the label still shows 2010.
    void anoVazioSemAvancar()
    {
        ScriptedPresenter caixas;
        abre();
        QCOMPARE(m_assistente->windowTitle(), QStringLiteral("Assistente para Verificar Inconsistências das Declarações"));
        QCOMPARE(caixas.boxes.size(), 1);
        QVERIFY(caixas.boxes.first().text.contains(QStringLiteral("ano-base")));
        QVERIFY(!p00->btAvancar->isEnabled());
        QVERIFY(!p00->btVoltar->isEnabled());
        QCOMPARE(p00->lbAno->text(), QStringLiteral("Declaração Ano-Base 2010"));
    }

    void nadaMarcado()
    {
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        ScriptedPresenter caixas;
        abre();
        QVERIFY(caixas.boxes.isEmpty());
        // The wizard opens with focus on Avançar.
        QCOMPARE(m_assistente->focusWidget(), p00->btAvancar);
        p00->btAvancar->click();
        QCOMPARE(m_assistente->PaginaAtual(), p01);
        // A Tab into the list, then Space and Enter: the list starts on its first line, ticked and unticked.
        m_assistente->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_assistente.get()));
        p01->LEmpresas->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), p01->LEmpresas);
        QTest::keyClick(p01->LEmpresas, Qt::Key_Space);
        QCOMPARE(marcas(), QList<bool>{true});
        QTest::keyClick(p01->LEmpresas, Qt::Key_Return);
        QCOMPARE(marcas(), QList<bool>{false});
        // With nothing ticked, Avançar shows the box and stays on the selection page; it never
        // calls the analysis, so m_chaves stays empty.
        p01->btAvancar->click();
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.first().text, QStringLiteral("Nenhum item foi selecionado."));
        QCOMPARE(m_assistente->PaginaAtual(), p01);
        QVERIFY(m_chaves.isEmpty());
    }

    // Ticking all and clearing one by a click analyses the others, by their stored keys; moving with the
    // keys does not tick, Enter does.
    void marcaTodosMenosUm()
    {
        // Three rows; the second is of type "3" with a 14-character inscription.
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        estabelecimento("00123456789012", "3", "01", "OBRA");
        estabelecimento("11222333000262", "1", "00", "EMPRESA DOIS");
        ScriptedPresenter caixas;
        abre();
        p00->btAvancar->click();
        QCOMPARE(p01->LEmpresas->count(), 3);
        // cbTodas ticks every row.
        p01->cbTodas->click();
        QCOMPARE(marcas(), (QList<bool>{true, true, true}));
        // Clears whichever row comes second in the list; its stored key is read back from the item
        // below, so the test does not depend on the list's order.
        clica(1);
        QCOMPARE(marcas(), (QList<bool>{true, false, true}));
        p01->LEmpresas->setFocus();
        // Down moves the current row without changing any tick.
        QTest::keyClick(p01->LEmpresas, Qt::Key_Down);
        QCOMPARE(marcas(), (QList<bool>{true, false, true}));
        // Two Returns toggle the current row twice, which leaves the ticks as they were.
        QTest::keyClick(p01->LEmpresas, Qt::Key_Return);
        QTest::keyClick(p01->LEmpresas, Qt::Key_Return);
        QCOMPARE(marcas(), (QList<bool>{true, false, true}));
        p01->btAvancar->click();
        QVERIFY(caixas.boxes.isEmpty());
        QCOMPARE(m_chaves.size(), 2);
        // Each item's UserRole holds the year, inscription and prefix, in the order of
        // ChaveEstabelecimento's fields; value() gives an empty string for an index that is not
        // there.
        const QStringList limpo = p01->LEmpresas->item(1)->data(Qt::UserRole).toStringList();
        QVERIFY(!m_chaves.contains(ChaveEstabelecimento{limpo.value(0), limpo.value(1), limpo.value(2)}));
        // Every key carries the 14-character stored inscription, not the formatted text the list
        // shows.
        for (const ChaveEstabelecimento &c : std::as_const(m_chaves))
            QCOMPARE(c.Inscricao.size(), 14);
        QCOMPARE(m_assistente->PaginaAtual(), p02);
        // The stub's 0 gives Modo "3".
        QCOMPARE(p02->Modo, QStringLiteral("3"));
    }

    // On the selection page Enter on the focused "Avançar" runs the analysis, as a click does.
    void enterNoAvancarAnalisa()
    {
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        ScriptedPresenter caixas;
        abre();
        p00->btAvancar->click();
        // clica(0) ticks the only row, so the keyboard Avançar has something to analyse.
        clica(0);
        p01->btAvancar->setFocus();
        QTest::keyClick(p01->btAvancar, Qt::Key_Return);
        QVERIFY(caixas.boxes.isEmpty());
        QCOMPARE(m_chaves.size(), 1);
        QCOMPARE(m_assistente->PaginaAtual(), p02);
    }

    // One check list, one behaviour: a click on the tick box toggles the line once, as a click on its text
    // and Space do; the rows are tall enough for accented capitals.
    void cliqueNaCaixaDeMarcar()
    {
        // The accented capitals in the first name are used by the row-height check at the end.
        estabelecimento("11222333000181", "1", "00", "JOSÉ ÂNGELO ÇÃO");
        estabelecimento("11222333000262", "1", "00", "EMPRESA DOIS");
        ScriptedPresenter caixas;
        abre();
        p00->btAvancar->click();
        TListaMarcada *lista = p01->LEmpresas;
        // The option is built as the list paints a checkable row, so the style returns the tick
        // box's own rectangle and the click lands on the indicator.
        QStyleOptionViewItem opcao;
        opcao.initFrom(lista);
        opcao.rect = lista->visualItemRect(lista->item(0));
        opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect caixa = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, lista);
        QVERIFY(caixa.isValid());
        // Two clicks on the indicator must tick and then untick the row; a click counted twice
        // would leave the row unchanged after the first click.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixa.center());
        QCOMPARE(marcas(), (QList<bool>{true, false}));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixa.center());
        QCOMPARE(marcas(), (QList<bool>{false, false}));
        // A click on the text toggles the row as well.
        clica(0);
        QCOMPARE(marcas(), (QList<bool>{true, false}));
        lista->setFocus();
        // Space acts on the current row, here row 1.
        lista->setCurrentRow(1);
        QTest::keyClick(lista, Qt::Key_Space);
        QCOMPARE(marcas(), (QList<bool>{true, true}));
        // The row must be taller than the bounding box of the accented capitals, so that their
        // marks are not clipped.
        const QFontMetrics medidas(lista->font());
        QVERIFY(lista->visualItemRect(lista->item(0)).height() >
                medidas.boundingRect(QStringLiteral("ÉÂÇ")).height());
    }

    // Enter on the first page goes on: "&Avançar >" is its default button.
    void enterNaPrimeiraPaginaAvanca()
    {
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        ScriptedPresenter caixas;
        abre();
        // Return goes to whichever widget holds focus; the default button takes it.
        QVERIFY(p00->btAvancar->isDefault());
        QTest::keyClick(m_assistente->focusWidget(), Qt::Key_Return);
        QCOMPARE(m_assistente->PaginaAtual(), p01);
    }

    // Bit 1 of flags stands for warnings and bit 2 for errors. Value 3 gives Modo "2" with both
    // buttons. Value 2 gives "1" with Avisos visible but disabled. Value 1 gives "0" without
    // Erros, and 0 gives "3" with neither. Focus goes to Erros, else to Avisos, else to Fechar.
    void paginaDeResultado_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("avisosVisivel");
        QTest::addColumn<bool>("avisosHabilitado");
        QTest::addColumn<bool>("errosVisivel");
        QTest::addColumn<QString>("foco");
        QTest::newRow("erros e avisos") << 3 << "2" << true << true << true << "btErros";
        QTest::newRow("so erros") << 2 << "1" << true << false << true << "btErros";
        QTest::newRow("so avisos") << 1 << "0" << true << true << false << "btAvisos";
        QTest::newRow("nenhum") << 0 << "3" << false << false << false << "btFechar";
    }
    void paginaDeResultado()
    {
        QFETCH(int, flags);
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        ScriptedPresenter caixas;
        abre();
        // Assigned after abre so that it replaces the recording stub; the flags reach the result
        // page unchanged.
        p01->Analisa = [flags](Progresso *, const QList<ChaveEstabelecimento> &, const QString &) { return quint8(flags); };
        p00->btAvancar->click();
        p01->cbTodas->click();
        p01->btAvancar->click();
        QCOMPARE(m_assistente->PaginaAtual(), p02);
        QTEST(p02->Modo, "modo");
        QTEST(p02->btAvisos->isVisibleTo(p02), "avisosVisivel");
        // Whether a button is enabled matters only when it is visible, so this is checked only
        // then.
        if (p02->btAvisos->isVisibleTo(p02))
            QTEST(p02->btAvisos->isEnabled(), "avisosHabilitado");
        QTEST(p02->btErros->isVisibleTo(p02), "errosVisivel");
        QTEST(m_assistente->focusWidget()->objectName(), "foco");
        // The warnings line shows only when both bits are set, and the no-errors label only when
        // neither is.
        QCOMPARE(p02->lbLinhaAvisos->isVisibleTo(p02), flags == 3);
        QCOMPARE(p02->lbSemErros->isVisibleTo(p02), flags == 0);
        // Fechar on the result page closes the wizard.
        p02->btFechar->click();
        QVERIFY(!m_assistente->isVisible());
    }

    // Without a printer the report is still previewed, without printing; each button previews its kind.
    void relatorioSemImpressora()
    {
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        // One error finding (1670) and one warning finding (1673) for the same establishment, so
        // each report can be shown to hold only its own kind.
        test::insere(QStringLiteral("te8errwa"), {{"errwar", "err"}, {"inscricao", "11222333000181"}, {"tipoinscricao", "1"},
                                                  {"tiporegistro", "1"}, {"retorno", "1670"}, {"Sequencial", "000001"}});
        test::insere(QStringLiteral("te8errwa"), {{"errwar", "war"}, {"inscricao", "11222333000181"}, {"tipoinscricao", "1"},
                                                  {"tiporegistro", "1"}, {"retorno", "1673"}, {"Sequencial", "000002"}});
        ScriptedPresenter caixas;
        // Captures the reports instead of sending them; with impressora false the run behaves as
        // if no printer were installed.
        test::GravadorRelatorios saida;
        saida.impressora = false;
        abre();
        // A result of 3 makes both Erros and Avisos available.
        p01->Analisa = [](Progresso *, const QList<ChaveEstabelecimento> &, const QString &) { return quint8(3); };
        p00->btAvancar->click();
        p01->cbTodas->click();
        p01->btAvancar->click();
        p02->btErros->click();
        // With no printer there is one warning box, and the report still goes to preview, with
        // printing from the preview turned off.
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.first().kind, MessageKind::Warning);
        QCOMPARE(caixas.boxes.first().text, QStringLiteral("Não é possível imprimir: não há impressoras instaladas."));
        QCOMPARE(saida.relatorios.size(), 1);
        QCOMPARE(saida.relatorios.first().nome, QStringLiteral("rptErros"));
        QCOMPARE(saida.relatorios.first().destino, DestinoRelatorio::Visualizacao);
        QVERIFY(!saida.relatorios.first().imprimeDaVisualizacao);
        // The pages are joined into one text; the errors report holds the 1670 finding and not the
        // 1673 warning.
        const QString erros = saida.relatorios.first().paginas.join(QString());
        QVERIFY(erros.contains(QStringLiteral("Relatório de Erros")));
        QVERIFY(erros.contains(QStringLiteral("1670 - ")));
        QVERIFY(!erros.contains(QStringLiteral("1673 - ")));
        // The button stays enabled after it has shown its report.
        QVERIFY(p02->btErros->isEnabled());
        // Avisos previews a second report that holds the 1673 finding, again without printing.
        p02->btAvisos->click();
        QCOMPARE(saida.relatorios.size(), 2);
        QVERIFY(saida.relatorios.last().paginas.join(QString()).contains(QStringLiteral("1673 - ")));
        QVERIFY(!saida.relatorios.last().imprimeDaVisualizacao);
    }

    // Cancel (and Esc) during the analysis asks it to stop instead of closing; a confirmed stop returns to
    // the selection with the ticks kept.
    void cancelamentoDuranteAnalise()
    {
        // Two rows, of which only the first is ticked below, so the kept ticks can be checked as
        // {true, false}.
        estabelecimento("11222333000181", "1", "00", "EMPRESA UM");
        estabelecimento("11222333000262", "1", "00", "EMPRESA DOIS");
        ScriptedPresenter caixas;
        abre();
        bool executando = false;
        // The stub runs inside the analysis. It records that the page is running, with the
        // selection panel hidden and Avançar disabled. It then presses Cancelar and Esc and
        // reports an interrupted analysis.
        p01->Analisa = [&](Progresso *, const QList<ChaveEstabelecimento> &, const QString &) {
            executando = p01->Executando && !p01->paSelecao->isVisibleTo(p01) && !p01->btAvancar->isEnabled();
            p01->btCancelar->click();
            QTest::keyClick(m_assistente.get(), Qt::Key_Escape);
            return Consistencia::AnaliseInterrompida;
        };
        p00->btAvancar->click();
        clica(0);
        p01->btAvancar->click();
        QVERIFY(executando);
        // Neither Cancelar nor Esc closed the wizard during the run.
        QVERIFY(m_assistente->isVisible());
        // Only the interruption notice is shown.
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.first().text, QStringLiteral("Consistência interrompida pelo usuário"));
        QCOMPARE(m_assistente->PaginaAtual(), p01);
        // Back on the selection page the panel returns, the progress bar hides, Avançar is enabled
        // again and the running flag is cleared.
        QVERIFY(p01->paSelecao->isVisibleTo(p01));
        QVERIFY(!p01->ProgressBar1->isVisibleTo(p01));
        QVERIFY(p01->btAvancar->isEnabled());
        QVERIFY(!p01->Executando);
        QCOMPARE(marcas(), (QList<bool>{true, false}));
        // back on the selection, Esc closes the wizard
        QTest::keyClick(m_assistente.get(), Qt::Key_Escape);
        QVERIFY(!m_assistente->isVisible());
    }
};

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(tst_ufmVerInco)
#include "tst_ufmVerInco.moc"
