// The print wizard driven offscreen from the main window: boxes through the scripted presenter, the
// wizard and the transmission window through the scripted modal executor, reports through the recorder.

#include "Relatorio/ugRelatorios.h"
#include "app/base/Database.h"
#include "app/udmGDVorn.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugFuncoes.h"
#include "entry/FormEdits.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ufmTransmite.h"

#include "FixtureConsistencia.h"
#include "FixtureTabelas.h"
#include "GravadorRelatorios.h"
#include "ProgramFixture.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

const QString kLongo = QStringLiteral("MARIA D'AVILA DOS SANTOS PEREIRA DE ALBUQUERQUE NETA");

// Treats whatever dialog the scripted modal executor hands over as the print wizard, so each modal
// step assumes the dialog just shown is the wizard and not the transmission window.
TAssistenteImpressao &assistente(QDialog &d) { return static_cast<TAssistenteImpressao &>(d); }

// Scrolls first so that the item's visual rectangle lies inside the viewport, then clicks its
// centre with a real mouse event, so the list reacts to the click as it would to a user's.
void clica(QListWidget *lista, int linha)
{
    QListWidgetItem *item = lista->item(linha);
    lista->scrollToItem(item);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
}

// Returns the indices of the checked rows in list order, so a comparison with QList<int>{2} means
// that only the third row is ticked.
QList<int> marcadas(const QListWidget *lista)
{
    QList<int> r;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            r << i;
    return r;
}

// The establishment's section of a report: from its heading to its total.
QString secao(const QString &relatorio, const QString &inscricao)
{
    // Returns an empty string when the heading "Estabelecimento " plus the formatted inscription
    // is missing, so totalDe then yields -1.
    const int de = relatorio.indexOf(QStringLiteral("Estabelecimento ") + inscricao);
    if (de < 0)
        return QString();
    const QString rotulo = QStringLiteral("Total de vínculos do estabelecimento");
    // The search for the total starts at the heading, so it finds this establishment's total and
    // not an earlier one.
    const int total = relatorio.indexOf(rotulo, de);
    const int ate = total < 0 ? -1 : relatorio.indexOf(QLatin1Char('\n'), total);
    // Ends the section just before the newline that follows the total label. For example, a
    // heading at 100, the label at 400 and the next newline at 450 give mid(100, 350). With no
    // total or no newline, the section runs to the end of the report.
    return relatorio.mid(de, ate < 0 ? -1 : ate - de);
}

// The count printed in a section's total line.
int totalDe(const QString &secao)
{
    const int i = secao.indexOf(QStringLiteral("Total de vínculos do estabelecimento"));
    if (i < 0)
        return -1;
    // Takes the label's line, splits it on spaces and reads the last word as the count. When that
    // word is not a number, toInt gives 0, which is not told apart from a real total of 0.
    return secao.mid(i).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts).last().toInt();
}

// Formats a salary in centavos the way the report prints it, so assertions compare against the
// same text and not against a hand-made format.
QString salario(const char *centavos) { return TextoRemuneracao(QLatin1String(centavos)); }

} // namespace

// Each test gets fresh tables, a fresh program and a fresh temporary folder from init, and cleanup
// releases them in a fixed order.
class tst_ufmRelatorio : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureTabelas> m_tabelas;
    // Built over m_tabelas, so it must be released before the tables.
    std::unique_ptr<ProgramFixture> m_programa;
    // Its path becomes GDVORN_RAIZ for the program created in init.
    std::unique_ptr<QTemporaryDir> m_pasta;

    // Builds one 2010 link row. Every link shares the admission date 01/02/2006 and the CBO, so
    // the report orders can only tell links apart by PIS/PASEP, name or the company's use field.
    // An empty vinculado means the link has no linked CEI of its own.
    static QVariantMap vinculo(const char *inscricao, const char *prefixo, const char *pis, const QString &nome,
                               const char *uso, const char *salario, const char *vinculado = "")
    {
        return {{"AnBase", "2010"}, {"CoCgcCeiEstabelecimento", inscricao}, {"NuPrefixoEstabelecimento", prefixo},
                {"CoPisPasepEmpregado", pis}, {"DaAdmissaoEmpregado", "01022006"}, {"NoEmpregado", nome},
                {"TxUsoEmpregado", uso}, {"VaSalContratualEmpregado", salario}, {"CoCgcVinculado", vinculado},
                {"InInscrEstabelecimento", "1"}, {"CoCbo", "521110"}};
    }

    // Three establishments of 2010 (ALFA with three links, BETA without links, GAMA with a blank prefix and
    // two links of PIS/PASEP 00000000000 whose names share their first 30 characters), in `tabela`'s
    // family ("bd8" or "te8").
    void declaracao(const QString &familia)
    {
        // Starts from a valid establishment and overrides only the inscription, prefix, name, the
        // no-links flag and the linked CEI, then inserts the row into the family's "emp" table.
        auto emp = [&](const char *inscricao, const char *prefixo, const char *razao, const char *semVinculos,
                       const char *vinculado) {
            QVariantMap e = estabelecimentoValido();
            e["CoCgcCeiEstabelecimento"] = inscricao;
            e["NuPrefixoEstabelecimento"] = prefixo;
            e["NoRazaoEstabelecimento"] = razao;
            e["InVornNegEstabelecimento"] = semVinculos;
            e["CoCgcVinculado"] = vinculado;
            m_tabelas->insere(familia + QStringLiteral("emp"), e);
        };
        // ALFA's linked CEI 111111111111 differs from BRUNO's 987654321012, which lets total()
        // check which of the two each part of the report shows.
        emp("11222333000181", "01", "ALFA", "0", "111111111111");
        // BETA is flagged with "1" and gets no link rows here, so it is the establishment that
        // prints with a total of 0.
        emp("44555666000172", "00", "BETA", "1", "");
        emp("77888999000155", "", "GAMA", "0", "");
        const QString v = familia + QStringLiteral("vinc");
        m_tabelas->insere(v, vinculo("11222333000181", "01", "12345678901", "ANA", "C", "000100000"));
        m_tabelas->insere(v, vinculo("11222333000181", "01", "12345678902", "BRUNO", "A", "000200000", "987654321012"));
        m_tabelas->insere(v, vinculo("11222333000181", "01", "12345678900", "DIANA", "B", "000300000"));
        // Both GAMA links with PIS/PASEP 00000000000 also share their first 30 name characters, so
        // a key made only from the PIS and a 30-character name could not tell them apart. parcial
        // tells them apart by salary: 000123456 is ticked and 000999999 is not.
        m_tabelas->insere(v, vinculo("77888999000155", "", "00000000000", kLongo, "G", "000123456"));
        m_tabelas->insere(v, vinculo("77888999000155", "", "00000000000", kLongo.left(30) + QStringLiteral("OUTRA"), "H",
                                     "000999999"));
        m_tabelas->insere(v, vinculo("77888999000155", "", "12345678903", "CARLOS", "I", "000400000"));
    }

    // Runs `comando` of the main window; `naSelecao` drives the selection page of the wizard that opens.
    void imprime(const char *comando, int ordem, bool completo, const std::function<void(TfmRelatorio01 &)> &naSelecao)
    {
        // The scripted step runs while the wizard is open modally. It walks Tipo, then Ordem, then
        // Selecao and hands the selection page to naSelecao before the dialog closes.
        ScriptedModal modal;
        modal.then([&](QDialog &d) {
            TAssistenteImpressao &a = assistente(d);
            // Opened from the menu action, the wizard starts on the type page with Back hidden.
            // From the tool button's choice page, Back is visible (see proprioEVoltar).
            QCOMPARE(a.PaginaAtual(), a.Tipo);
            QVERIFY(!a.Tipo->bbVoltar->isVisible());
            (completo ? a.Tipo->rbRelatorioComp : a.Tipo->rbRelatorioResum)->setChecked(true);
            a.Tipo->bbAvancar->click();
            QCOMPARE(a.PaginaAtual(), a.Ordem);
            // ordem indexes the order page's buttons. The data rows use 0 for PIS/PASEP, 1 for
            // name and 2 for the company's use field.
            a.Ordem->rgOrdemRelat->botoes().at(ordem)->setChecked(true);
            a.Ordem->bbAvancar->click();
            QCOMPARE(a.PaginaAtual(), a.Selecao);
            naSelecao(*a.Selecao);
        });
        // trigger returns only after the modal step has run, so the assertions that follow see the
        // finished state.
        fmGDVORN->findChild<QAction *>(QLatin1String(comando))->trigger();
        // Exactly one modal was shown, so the print path opened no transmission window and no
        // second wizard.
        QCOMPARE(modal.shown, QStringList{QStringLiteral("fmImpressao")});
    }

private slots:
    // Order matters here. The tables are filled and the environment is set before the program
    // fixture exists, and the report module is created and registered before the main window. The
    // configuration is global and persists between tests, so its three fields are reset for every
    // test.
    void init()
    {
        m_tabelas = std::make_unique<FixtureTabelas>();
        preencheTabelasValidas(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), responsavelValido());
        m_pasta = std::make_unique<QTemporaryDir>();
        // Points the program's root at the per-test temporary folder, so files written by one test
        // do not reach the next.
        qputenv("GDVORN_RAIZ", m_pasta->path().toLocal8Bit());
        qunsetenv("GDVORN_UNIDADE_A");
        m_programa = std::make_unique<ProgramFixture>(*m_tabelas);
        // Creates the Transmite folder under the program's folder before anything is printed.
        QDir(m_programa->folder()).mkpath(QStringLiteral("Transmite"));
        m_programa->create(dmRaveRelatorios);
        RegistraRelatorios(*dmRaveRelatorios);
        RegistraImpressao();
        m_programa->create(fmGDVORN);
        Configuracao().IdTransmissao.clear();
        Configuracao().ProtocoloPeloAssistente = 0;
        Configuracao().ModoImprimeProtocolo = false;
    }
    void cleanup()
    {
        // The program goes first because it is built over the tables; the folder goes last.
        m_programa.reset();
        m_tabelas.reset();
        m_pasta.reset();
    }

    // The tool button is enabled once its window is registered, with or without a declaration; the menu's
    // "Declaração" only with one.
    void comandos()
    {
        // Both controls are looked up by object name. A rename in the form makes findChild return
        // null, and the test then crashes instead of failing.
        auto *botao = fmGDVORN->findChild<QToolButton *>(QStringLiteral("sbRelatorio"));
        auto *menu = fmGDVORN->findChild<QAction *>(QStringLiteral("Declarao1"));
        // ControlaBotoes recomputes the enabled states, so it is called again after the
        // declaration is inserted; without that call the menu would keep its old state.
        fmGDVORN->ControlaBotoes();
        QVERIFY(botao->isEnabled());
        QVERIFY(!menu->isEnabled());
        declaracao(QStringLiteral("bd8"));
        fmGDVORN->ControlaBotoes();
        QVERIFY(botao->isEnabled());
        QVERIFY(menu->isEnabled());
    }

    // "Total" over the three establishments: each printed once, BETA with its data, no link line and a
    // total of 0; the link's own linked CEI, not the establishment's.
    void total()
    {
        // Inserts the declaration in the "bd8" family, the family the menu's print path reads.
        declaracao(QStringLiteral("bd8"));
        fmGDVORN->ControlaBotoes();
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        imprime("Declarao1", 0, true, [](TfmRelatorio01 &s) {
            QCOMPARE(s.clbEmpresas->count(), 3);
            QCOMPARE(s.clbEmpresas->item(0)->text(), QStringLiteral("11.222.333/0001-81    01    ALFA"));
            // Offset 22 is the prefix column. "11.222.333/0001-81" has 18 characters, followed by
            // four spaces and then "01" at 22–23; GAMA's blank prefix shows as two spaces there.
            QCOMPARE(s.clbEmpresas->item(2)->text().mid(22, 2), QStringLiteral("  "));
            // Each establishment row carries its key (year, inscription, prefix) in UserRole, and
            // an empty prefix stays empty.
            QCOMPARE(s.clbEmpresas->item(2)->data(Qt::UserRole).toStringList(),
                     (QStringList{"2010", "77888999000155", ""}));
            QVERIFY(s.rbImprimTotal->isChecked());
            // All three rows are ticked by real clicks, which is allowed in Total mode.
            for (int i = 0; i < 3; ++i)
                clica(s.clbEmpresas, i);
            s.bbVisualizar->click();
            // The preview does not disable the button, so another preview can follow.
            QVERIFY(s.bbVisualizar->isEnabled());
        });
        // No message box appeared on the Total path with every establishment ticked.
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(relatorios.relatorios.size(), 1);
        QCOMPARE(relatorios.relatorios.first().nome, QStringLiteral("RelatorioCompleto"));
        const QString r = relatorios.relatorios.first().paginas.join(QLatin1Char('\n'));
        QVERIFY(r.contains(QStringLiteral("Relatório Completo do Estabelecimento")));
        const QString alfa = secao(r, FormataInscricao(QStringLiteral("11222333000181"), QStringLiteral("1")));
        const QString beta = secao(r, FormataInscricao(QStringLiteral("44555666000172"), QStringLiteral("1")));
        const QString gama = secao(r, FormataInscricao(QStringLiteral("77888999000155"), QStringLiteral("1")));
        // ALFA lists its three links.
        QCOMPARE(totalDe(alfa), 3);
        QCOMPARE(totalDe(beta), 0);
        // GAMA lists all three of its links, including both with PIS/PASEP 00000000000.
        QCOMPARE(totalDe(gama), 3);
        QVERIFY(beta.contains(QStringLiteral("BETA")));
        QVERIFY(!beta.contains(QStringLiteral("Vínculo ")));
        // Three totals in the whole report means each establishment printed exactly once.
        QCOMPARE(r.count(QStringLiteral("Total de vínculos do estabelecimento")), 3);
        // BRUNO's own linked CEI in his link; the establishment's in the establishment's data.
        const QString bruno = alfa.mid(alfa.indexOf(QStringLiteral("Vínculo 3")));
        const QString seu = TextoCampo(QStringLiteral("CoCgcVinculado"), QStringLiteral("987654321012"), QStringLiteral("1"), 2010, QString());
        const QString doEstab = TextoCampo(QStringLiteral("CoCgcVinculado"), QStringLiteral("111111111111"), QStringLiteral("1"), 2010, QString());
        QVERIFY2(bruno.contains(QStringLiteral("Matrícula CEI vinculada a uma inscrição CNPJ: ") + seu), qPrintable(bruno));
        QVERIFY(!bruno.contains(doEstab));
        // Only the text before "Vínculo 1" belongs to the establishment's data, and that is where
        // the establishment's own linked CEI must appear.
        QVERIFY(alfa.left(alfa.indexOf(QStringLiteral("Vínculo 1"))).contains(QStringLiteral("Matrícula CEI vinculada a uma inscrição CNPJ: ") + doEstab));
    }

    // "Parcial" on GAMA with two ticked links, one of PIS/PASEP 00000000000 and a 52-character name with an
    // apostrophe: exactly those two, in every order; the lines are the order's.
    void parcial_data()
    {
        // primeira is the expected text of the long name's row for each order. The column the
        // order uses comes first. The name is cut to 30 characters in the PIS/PASEP and name
        // orders, and appears in full only in the use order, after the use field padded to 15
        // columns.
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("primeira");
        QTest::newRow("PIS/PASEP") << 0 << "000.00000.00.0  01/02/2006  " + kLongo.left(30) + "  G";
        QTest::newRow("nome") << 1 << kLongo.left(30) + "  000.00000.00.0  01/02/2006  G";
        QTest::newRow("uso da empresa") << 2 << "G              000.00000.00.0  01/02/2006  " + kLongo;
    }
    void parcial()
    {
        QFETCH(int, ordem);
        QFETCH(QString, primeira);
        declaracao(QStringLiteral("bd8"));
        fmGDVORN->ControlaBotoes();
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        imprime("Declarao1", ordem, false, [&](TfmRelatorio01 &s) {
            clica(s.clbEmpresas, 2);
            // Parcial with only GAMA ticked lists GAMA's three links and moves the focus to the
            // link list.
            s.rbImprimParcial->click();
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>{2});
            QCOMPARE(s.clbEmpregados->count(), 3);
            QVERIFY(s.clbEmpregados->hasFocus());
            int longo = -1, carlos = -1;
            for (int i = 0; i < 3; ++i) {
                const QStringList chave = s.clbEmpregados->item(i)->data(Qt::UserRole).toStringList();
                // Rows are found by the name in the key's sixth entry rather than by position,
                // because the row order depends on the order chosen.
                QCOMPARE(chave.size(), 11);
                if (chave.at(5) == kLongo)
                    longo = i;
                if (chave.at(5) == QLatin1String("CARLOS"))
                    carlos = i;
            }
            QVERIFY(longo >= 0 && carlos >= 0);
            // Only the long name's row is compared to the expected layout for this order.
            QCOMPARE(s.clbEmpregados->item(longo)->text(), primeira);
            clica(s.clbEmpregados, longo);
            clica(s.clbEmpregados, carlos);
            s.bbVisualizar->click();
        });
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(relatorios.relatorios.size(), 1);
        const RelatorioGravado &g = relatorios.relatorios.first();
        QCOMPARE(g.nome, QStringLiteral("RelatorioResumido"));
        const QString r = g.paginas.join(QLatin1Char('\n'));
        QCOMPARE(r.count(QStringLiteral("Total de vínculos do estabelecimento")), 1);
        const QString gama = secao(r, FormataInscricao(QStringLiteral("77888999000155"), QStringLiteral("1")));
        QCOMPARE(totalDe(gama), 2);
        // The salaries tell the two 00000000000 links apart: the ticked one is printed and the
        // other is not.
        QVERIFY(gama.contains(salario("000123456")));
        QVERIFY(gama.contains(salario("000400000")));
        QVERIFY(!gama.contains(salario("000999999")));
    }

    // "Total" on ALFA in each order: the links in that order.
    void ordem_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("classificacao");
        QTest::addColumn<QStringList>("pis");
        // Expected PIS/PASEP order for each choice. The name order gives ANA (…901), BRUNO (…902),
        // DIANA (…900); the use order gives A (BRUNO), B (DIANA), C (ANA).
        QTest::newRow("PIS/PASEP") << 0 << "código PIS/PASEP" << QStringList{"12345678900", "12345678901", "12345678902"};
        QTest::newRow("nome") << 1 << "Nome do empregado" << QStringList{"12345678901", "12345678902", "12345678900"};
        QTest::newRow("uso da empresa") << 2 << "Para uso da empresa" << QStringList{"12345678902", "12345678900", "12345678901"};
    }
    void ordem()
    {
        QFETCH(int, ordem);
        QFETCH(QString, classificacao);
        QFETCH(QStringList, pis);
        declaracao(QStringLiteral("bd8"));
        fmGDVORN->ControlaBotoes();
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        imprime("Declarao1", ordem, false, [&](TfmRelatorio01 &s) {
            // The order page's choice reaches the selection page as the text that the report
            // prints after "Classificado por ".
            QCOMPARE(s.OrdemRelatorio, classificacao);
            clica(s.clbEmpresas, 0);
            s.bbVisualizar->click();
        });
        QCOMPARE(relatorios.relatorios.size(), 1);
        const QString r = relatorios.relatorios.first().paginas.join(QLatin1Char('\n'));
        QVERIFY(r.contains(QStringLiteral("Classificado por ") + classificacao));
        QList<int> posicoes;
        for (const QString &p : pis)
            posicoes << r.indexOf(FormataPisPasep(p));
        // Every PIS/PASEP must be found before sorting is checked, since a -1 would otherwise
        // count as the earliest position.
        QVERIFY(!posicoes.contains(-1));
        // Ascending positions in the joined pages mean the links printed in the expected order.
        QVERIFY2(std::is_sorted(posicoes.begin(), posicoes.end()), qPrintable(r));
    }

    // No responsible row: the declaration still prints, without a printer the warning and a preview
    // that cannot print.
    void semResponsavel()
    {
        declaracao(QStringLiteral("bd8"));
        // Removes the responsible row that init inserted, leaving only the declaration.
        m_tabelas->esvazia(QStringLiteral("bd8resp"));
        fmGDVORN->ControlaBotoes();
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        // With no printer in the recorder, the program shows the warning box and the preview still
        // opens.
        relatorios.impressora = false;
        imprime("Declarao1", 0, true, [](TfmRelatorio01 &s) {
            // Row 1 is BETA, which has no links.
            clica(s.clbEmpresas, 1);
            s.bbVisualizar->click();
        });
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não é possível imprimir: não há impressoras instaladas.")});
        QCOMPARE(relatorios.relatorios.size(), 1);
        // The recorded preview was opened without the option to print from it.
        QVERIFY(!relatorios.relatorios.first().imprimeDaVisualizacao);
        const QString r = relatorios.relatorios.first().paginas.join(QLatin1Char('\n'));
        QCOMPARE(totalDe(secao(r, FormataInscricao(QStringLiteral("44555666000172"), QStringLiteral("1")))), 0);
    }

    // The selection page's rules: Parcial with two ticked establishments; ticking another in Parcial; a
    // click that unticks still lists; Enter; both missing-selection boxes; Marcar todos and Limpar.
    void selecao()
    {
        declaracao(QStringLiteral("bd8"));
        fmGDVORN->ControlaBotoes();
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        imprime("Declarao1", 0, false, [&](TfmRelatorio01 &s) {
            // Nothing is ticked yet, so the first box appears and no report is recorded.
            s.bbVisualizar->click();
            QCOMPARE(caixas.textos().value(0), QStringLiteral("É necessário selecionar uma empresa antes de imprimir"));
            clica(s.clbEmpresas, 0);
            clica(s.clbEmpresas, 1);
            s.rbImprimParcial->click();
            // With two establishments ticked, Parcial is refused and the wizard falls back to
            // Total with an empty link list.
            QCOMPARE(caixas.textos().value(1), QStringLiteral("Não pode imprimir mais de um estabelecimento parcial por vez."));
            QVERIFY(s.rbImprimTotal->isChecked());
            QCOMPARE(s.clbEmpregados->count(), 0);

            clica(s.clbEmpresas, 1); // BETA unticked: ALFA alone
            s.rbImprimParcial->click();
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>{0});
            QCOMPARE(s.clbEmpregados->count(), 3);
            s.bbVisualizar->click();
            // Parcial with an establishment but no link ticked gives the third box.
            QCOMPARE(caixas.textos().value(2), QStringLiteral("É necessário selecionar um empregado antes de imprimir"));

            clica(s.clbEmpresas, 2); // GAMA ticked: ALFA unticked, GAMA's links listed
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>{2});
            QCOMPARE(s.clbEmpregados->item(0)->data(Qt::UserRole).toStringList().value(1), QStringLiteral("77888999000155"));
            clica(s.clbEmpresas, 2); // unticked, still listed
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>());
            QCOMPARE(s.clbEmpregados->count(), 3);
            // The last clicked establishment's key is kept even after it is unticked, which is why
            // its links stay listed.
            QCOMPARE(s.EstabelecimentoClicado, (QStringList{"2010", "77888999000155", ""}));

            s.clbEmpresas->setCurrentRow(0);
            s.clbEmpresas->setFocus();
            // Enter on the current row acts like a click: in Parcial it ticks ALFA alone and lists
            // ALFA's links.
            QTest::keyClick(s.clbEmpresas, Qt::Key_Return);
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>{0});
            QCOMPARE(s.clbEmpregados->item(0)->data(Qt::UserRole).toStringList().value(1), QStringLiteral("11222333000181"));

            s.rbSelecaoTodos->click();
            QCOMPARE(marcadas(s.clbEmpregados), (QList<int>{0, 1, 2}));
            s.rbSelecaoLimpar->click();
            QCOMPARE(marcadas(s.clbEmpregados), QList<int>());
            s.rbImprimTotal->click();
            // Going back to Total empties the link list.
            QCOMPARE(s.clbEmpregados->count(), 0);
        });
        // Every preview attempt was refused, so exactly three boxes appeared and nothing was
        // printed.
        QCOMPARE(caixas.textos().size(), 3);
        QCOMPARE(relatorios.relatorios.size(), 0);
    }

    // A Tab into the establishments without a click: the list starts on its first line, which Space ticks and
    // Enter unticks; "Parcial" then takes that line, ticked with its links listed, none of them ticked.
    void primeiraLinhaNaSelecao()
    {
        declaracao(QStringLiteral("bd8"));
        fmGDVORN->ControlaBotoes();
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        imprime("Declarao1", 0, false, [&](TfmRelatorio01 &s) {
            // The selection page opens with the focus on Visualizar.
            QCOMPARE(QApplication::focusWidget(), s.bbVisualizar);
            // A Tab focus, without any click, makes the first row current.
            s.clbEmpresas->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), s.clbEmpresas);
            QTest::keyClick(s.clbEmpresas, Qt::Key_Space);
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>{0});
            // Enter toggles the current row, so it unticks what Space ticked.
            QTest::keyClick(s.clbEmpresas, Qt::Key_Return);
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>());
            // Parcial takes the current row even though it is unticked, ticks it and lists its
            // links, none of them ticked.
            s.rbImprimParcial->click();
            QCOMPARE(marcadas(s.clbEmpresas), QList<int>{0});
            QVERIFY(s.clbEmpregados->count() > 0);
            QCOMPARE(marcadas(s.clbEmpregados), QList<int>());
            s.bbVisualizar->click();
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("É necessário selecionar um empregado antes de imprimir")});
        });
        QCOMPARE(relatorios.relatorios.size(), 0);
    }

    // An establishment of 50,001 links lists 50,000 and warns.
    void muitosVinculos()
    {
        // The "bd8" declaration comes first because the bulk rows below are added to the same link
        // table, for BETA.
        declaracao(QStringLiteral("bd8"));
        {
            Transaction t;
            // A recursive CTE yields x from 1 to 50001. Each x becomes a link with PIS/PASEP
            // printf('%011d', x), so x = 7 gives 00000000007, and the name "EMPREGADO 7".
            execSql(QStringLiteral(
                "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 50001) "
                "INSERT INTO bd8vinc.bd8vinc (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoPisPasepEmpregado, "
                "DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, CoCgcVinculado, InInscrEstabelecimento, "
                "DaDesligamentoEmpregado, CoCbo) SELECT '2010', '44555666000172', '00', printf('%011d', x), '01012005', "
                "'EMPREGADO ' || x, '', '', '1', '', '521110' FROM n"));
            // All 50,001 rows go in one transaction and are committed before the wizard reads
            // them.
            t.commit();
        }
        fmGDVORN->ControlaBotoes();
        ScriptedPresenter caixas;
        imprime("Declarao1", 1, false, [&](TfmRelatorio01 &s) {
            clica(s.clbEmpresas, 1);
            s.rbImprimParcial->click();
            // Row 1 is BETA. Parcial lists only MaximoEmpregados links, and the box below is the
            // only one shown.
            QCOMPARE(s.clbEmpregados->count(), TfmRelatorio01::MaximoEmpregados);
        });
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Pode ocorrer problemas na visualização dos dados na tela,\n"
                                                            "devido a quantidade de empregados cadastrados.")});
    }

    // The tool button's choice page: without a declaration only the protocol, which ends the wizard and
    // opens the transmission window in print mode; the browser opened from there reuses the wizard behind it,
    // over the work tables.
    void escolhaProtocolo()
    {
        // With no "bd8" declaration, ControlaBotoes sets SemDeclaracao to 1. The work tables are
        // then created and filled in the "te8" family, which the reused wizard prints from.
        fmGDVORN->ControlaBotoes();
        QCOMPARE(Configuracao().SemDeclaracao, 1);
        criaTabelasTrabalho();
        declaracao(QStringLiteral("te8"));
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        ScriptedModal modal;
        QDialog *primeiro = nullptr;
        modal.then([&](QDialog &d) {
            primeiro = &d;
            TAssistenteImpressao &a = assistente(d);
            QCOMPARE(a.PaginaAtual(), a.Escolha);
            QCOMPARE(d.windowTitle(), QStringLiteral("Assistente de Impressão"));
            QVERIFY(!a.Escolha->rbDeclaracao->isEnabled());
            QVERIFY(!a.Escolha->rbDeclaracao->isChecked());
            QVERIFY(a.Escolha->rbProtocolo->isChecked());
            QVERIFY(!a.Escolha->bbVoltar->isEnabled());
            // On the choice page, Declaração is disabled, Protocolo is chosen and the focus is on
            // Avançar, so Enter goes straight to the protocol.
            QVERIFY(a.Escolha->bbAvancar->hasFocus());
            a.Escolha->bbAvancar->click();
            // Avançar on the protocol hides the wizard before the transmission window opens.
            QVERIFY(!d.isVisible());
        });
        modal.then([&](QDialog &d) {
            auto &t = static_cast<TfmTransmite &>(d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Imprimir Protocolo de Transmissão"));
            QVERIFY(t.ModoImpressao());
            QVERIFY(t.btnImprime->isVisible());
            QVERIFY(!t.btnTransmite->isVisible());
            // The transmission window opens in print mode, and the configuration records that the
            // protocol came through the wizard.
            QVERIFY(Configuracao().ModoImprimeProtocolo);
            QCOMPARE(Configuracao().ProtocoloPeloAssistente, 1);
            ImprimeArquivoConsultado(&d); // as the browser does
        });
        modal.then([&](QDialog &d) {
            // The browser's report reopens the same wizard instance rather than creating a new
            // one.
            QCOMPARE(&d, primeiro);
            TAssistenteImpressao &a = assistente(d);
            QCOMPARE(a.PaginaAtual(), a.Tipo);
            QVERIFY(!a.Tipo->bbVoltar->isVisible());
            QCOMPARE(a.Tipo->lblAno->text(), QStringLiteral("Ano-Base da declaração 2010"));
            a.Tipo->bbAvancar->click();
            a.Ordem->bbAvancar->click();
            // The reused wizard reads its establishments from the work table and not from the
            // declaration's.
            QCOMPARE(a.Selecao->TabelaEmpresa, QStringLiteral("Te8Emp"));
            QCOMPARE(a.Selecao->clbEmpresas->count(), 3);
            clica(a.Selecao->clbEmpresas, 0);
            a.Selecao->bbVisualizar->click();
            a.Selecao->bbCancelar->click();
            // Cancelling the reused wizard resets ProtocoloPeloAssistente to 0 and sets
            // IdTransmissao to a single space.
            QCOMPARE(Configuracao().ProtocoloPeloAssistente, 0);
            QCOMPARE(Configuracao().IdTransmissao, QStringLiteral(" "));
        });
        fmGDVORN->findChild<QToolButton *>(QStringLiteral("sbRelatorio"))->click();
        // The order of modals proves the sequence: wizard, transmission window, then the same
        // wizard again.
        QCOMPARE(modal.shown, (QStringList{"fmImpressao", "fmTransmite", "fmImpressao"}));
        QCOMPARE(relatorios.relatorios.size(), 1);
        QCOMPARE(totalDe(secao(relatorios.relatorios.first().paginas.join(QLatin1Char('\n')),
                               FormataInscricao(QStringLiteral("11222333000181"), QStringLiteral("1")))),
                 3);
        // Print mode for the protocol is off again once everything has closed.
        QVERIFY(!Configuracao().ModoImprimeProtocolo);
    }

    // Without a wizard behind it the browser's report runs one of its own; back from the order page and
    // the choice page's declaration path.
    void proprioEVoltar()
    {
        declaracao(QStringLiteral("bd8"));
        fmGDVORN->ControlaBotoes();
        // With a declaration present, SemDeclaracao is 0 and the choice page enables and checks
        // Declaração.
        QCOMPARE(Configuracao().SemDeclaracao, 0);
        ScriptedPresenter caixas;
        ScriptedModal modal;
        QDialog *outro = nullptr;
        modal.then([&](QDialog &d) {
            TAssistenteImpressao &a = assistente(d);
            QVERIFY(a.Escolha->rbDeclaracao->isEnabled());
            QVERIFY(a.Escolha->rbDeclaracao->isChecked());
            a.Escolha->bbAvancar->click();
            QCOMPARE(a.PaginaAtual(), a.Tipo);
            QCOMPARE(d.windowTitle(), QStringLiteral("Assistente para Imprimir Declaração"));
            QVERIFY(a.Tipo->bbVoltar->isVisible());
            a.Tipo->bbAvancar->click();
            // Set by hand so the next line can show that Back from the order page resets it to 0.
            Configuracao().ProtocoloPeloAssistente = 1;
            a.Ordem->bbVoltar->click();
            QCOMPARE(Configuracao().ProtocoloPeloAssistente, 0);
            QCOMPARE(a.PaginaAtual(), a.Tipo);
            a.Tipo->bbVoltar->click();
            QCOMPARE(a.PaginaAtual(), a.Escolha);
            a.Escolha->bbCancelar->click();
            QCOMPARE(Configuracao().IdTransmissao, QString());
            // The wizard has been cancelled, so the browser's report has no wizard behind it. It
            // opens a second one, whose step below runs before this call returns, which is why
            // outro is already set.
            ImprimeArquivoConsultado(&d);
            QVERIFY(outro && outro != &d);
        });
        modal.then([&](QDialog &d) {
            outro = &d;
            TAssistenteImpressao &a = assistente(d);
            QCOMPARE(a.PaginaAtual(), a.Tipo);
            QVERIFY(!a.Tipo->bbVoltar->isVisible());
            a.Tipo->bbCancelar->click();
            // Cancelling that second wizard sets IdTransmissao to a single space, as the reused
            // wizard's cancel does in escolhaProtocolo.
            QCOMPARE(Configuracao().IdTransmissao, QStringLiteral(" "));
        });
        fmGDVORN->findChild<QToolButton *>(QStringLiteral("sbRelatorio"))->click();
        QCOMPARE(modal.shown, (QStringList{"fmImpressao", "fmImpressao"}));
    }
};

// Creates the application and runs each private slot, with init before it and cleanup after it,
// and the _data slots feeding parcial and ordem.
QTEST_MAIN(tst_ufmRelatorio)
#include "tst_ufmRelatorio.moc"
