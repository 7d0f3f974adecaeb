// The file browser offscreen, from the main window and from the transmission window: files written by the
// writer (or by a small fixture), boxes through the scripted presenter, the windows through the scripted
// modal executor, the file dialog through its scripted stand-in, reports through the recorder.

#include "Relatorio/ugRelatorios.h"
#include "ConteudoArquivo.h"
#include "app/base/Database.h"
#include "app/base/Query.h"
#include "app/base/Statement.h"
#include "app/udmGDVorn.h"
#include "app/udmRaveRelatorios.h"
#include "app/QtAplicacao.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugEstrutura.h"
#include "app/ugExcecao.h"
#include "fileformat/ugGravaDeclaracao.h"
#include "listview/QtLvListview.h"
#include "app/ufmAssistente.h"
#include "entry/QtListaLinhas.h"
#include "workflows/ufmConsulta.h"
#include "workflows/ugConsultaEmpregados.h"
#include "workflows/ufmRelatorio.h"
#include "workflows/ufmTransmite.h"

#include "EstadoDosControles.h"
#include "FixtureConsistencia.h"
#include "FixtureVinculos.h"
#include "GravadorRelatorios.h"
#include "Rajada.h"
#include "ProgramFixture.h"
#include "RecusaDoMotor.h"
#include "ScriptedFileDialog.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
// The stand-in for the transmission program is not run here.
#ifndef GDVORN_SIMULADOR_VORNNET
#define GDVORN_SIMULADOR_VORNNET ""
#endif
#include "VolumesTransmissao.h"

#include <QAccessible>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <QStyleOption>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Inscription expected in the first row of the establishment list. The summary and establishment
// pages show it formatted as 11.222.333/0001-81; grava sets only establishment B's inscription,
// explicitly to kB.
const QString kA = QStringLiteral("11222333000181");
const QString kB = QStringLiteral("11222333000262");
// CEI vinculado of establishment A. Column 3 of the establishment list shows it raw, and the
// establishment view shows it as 12345.67890-12. Establishment B, which has none, shows fourteen
// zeros in the list and an empty field in the view.
const QString kVinculado = QStringLiteral("00123456789012");
// Fills the responsible person's e-mail field to its 45 characters. The summary check can then
// prove the whole address fits the read-only edit and is shown from its first character.
const QString kEmail = QStringLiteral("DEPARTAMENTO.PESSOAL.MATRIZ@EMPRESAEXEMPLO.BR");

// Reads a field of a page by object name, trying a line edit first and then a label. A name
// matching neither yields "<name missing>" instead of a null dereference, so the QCOMPARE that
// uses it fails and prints which control was absent.
QString texto(QWidget *pagina, const char *nome)
{
    if (auto *e = pagina->findChild<QLineEdit *>(QLatin1String(nome)))
        return e->text();
    if (auto *l = pagina->findChild<QLabel *>(QLatin1String(nome)))
        return l->text();
    return QStringLiteral("<%1 missing>").arg(QLatin1String(nome));
}

// A column of the rows of a list.
QStringList coluna(const QTreeView *grade, int c)
{
    // Collects the display text of column c for every row of the view's model, in model order. An
    // empty model gives an empty list, so a missing row shows up as a list-length mismatch in the
    // comparison.
    QStringList r;
    const QAbstractItemModel *m = grade->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, c).data().toString();
    return r;
}

// ScriptedModal hands each handler the QDialog being executed. This downcast is valid only when
// that dialog is the file browser; the transmission handler casts to TfmTransmite instead.
TfmConsultaDisquete &janela(QDialog &d) { return static_cast<TfmConsultaDisquete &>(d); }

// Runs the pending events until the browser has left its check.
void aguarda(TfmConsultaDisquete &j)
{
    // The short wait lets queued events start the check before polling. QTRY_VERIFY then keeps
    // processing events until VerificandoArquivo clears, failing the test if it never does within
    // the default timeout.
    QTest::qWait(20);
    QTRY_VERIFY(!j.VerificandoArquivo);
}

} // namespace

// Every slot runs against fresh tables, a fresh temporary root and a fresh program, built by init
// and torn down by cleanup. No test sees files, configuration or work tables left by another.
class tst_ufmConsulta : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureTabelas> m_tabelas;
    std::unique_ptr<ProgramFixture> m_programa;
    // Temporary root exported as GDVORN_RAIZ. The file dialog is expected to open there, and the
    // structure-error file and the missing file are placed under it.
    std::unique_ptr<QTemporaryDir> m_raiz;
    // Folder whose files the transmission window lists. init creates it, and consultaDaTransmissao
    // writes its volumes into it.
    QString m_transmite;

    // The declaration of the main walk, written by the writer into the Transmite folder: establishment A
    // with a CEI vinculado and three links (PIS order differs from name order, plus `extras` more), and
    // establishment B without links.
    QString grava(int extras = 0)
    {
        // Starts from the fixture's valid responsible person and replaces only the e-mail, so
        // every other summary field keeps the fixture's values the tests compare against.
        QVariantMap responsavel = responsavelValido();
        responsavel.insert(QStringLiteral("TxEMailRespArquivo"), kEmail); // the field's 45 characters
        m_tabelas->insere(QStringLiteral("bd8resp"), responsavel);
        // The stored link count is six digits, zero-padded: extras = 0 gives "000003", as list
        // column 4 expects, and extras = 400 gives "000403".
        m_tabelas->insere(QStringLiteral("bd8emp"),
                          estabelecimentoDeTeste({{"CoCgcVinculado", kVinculado},
                                                  {"InVornNegEstabelecimento", "0"},
                                                  {"NuVinculosEstabelecimento", QString::number(3 + extras).rightJustified(6, QLatin1Char('0'))}}));
        // Establishment B keeps the fixture's defaults except its inscription and name. With no
        // links it shows "000000" in the list and "VORN sem Empregados" in its view.
        m_tabelas->insere(QStringLiteral("bd8emp"),
                          estabelecimentoDeTeste({{"CoCgcCeiEstabelecimento", kB}, {"NoRazaoEstabelecimento", "FILIAL SEM EMPREGADOS"}}));
        QList<QVariantMap> vinculos;
        // Links are inserted in name order C, B, A, but their PIS numbers sort as …002 BRUNO, …010
        // ANA, …029 CARLOS. The PIS order and the name order therefore differ, and the test can
        // tell which sort the list applied.
        for (const auto &[pis, nome] : {std::pair{"13000000029", "CARLOS SOUZA"}, {"13000000002", "BRUNO LIMA"}, {"13000000010", "ANA MARIA"}})
            vinculos << vinculoDeTeste(QLatin1String(pis), {{"NoEmpregado", QLatin1String(nome)}});
        for (int i = 0; i < extras; ++i)
            vinculos << vinculoDeTeste(QStringLiteral("2%1").arg(i, 10, 10, QLatin1Char('0')), {{"NoEmpregado", QStringLiteral("EXTRA %1").arg(i)}});
        m_tabelas->insere(QStringLiteral("bd8vinc"), vinculos);
        // QCOMPARE returns from the enclosing function on failure, and grava returns a QString.
        // The void lambda gives the macro a function it may return from, so a failed write stops
        // the check without breaking grava's return type.
        [] {
            QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QStringLiteral("101112"), QStringLiteral("15012011"),
                                     false, false, nullptr),
                     ResultadoGravacao::Concluida);
        }();
        // Path of the file the writer just produced, as recorded in the configuration. The tests
        // hand it to the scripted file dialog or type it into the name edit.
        return Configuracao().CaminhoArquivoGerado;
    }

private slots:
    void init()
    {
        // Valid base tables plus the link tables come first, because the program fixture is built
        // over them.
        m_tabelas = std::make_unique<FixtureTabelas>();
        preencheTabelasValidas(*m_tabelas);
        insereTabelasDoVinculo(*m_tabelas);
        m_raiz = std::make_unique<QTemporaryDir>();
        // Exported before the program fixture and the main window are created, so this test's
        // folder is in the environment when they start.
        qputenv("GDVORN_RAIZ", m_raiz->path().toLocal8Bit());
        // Cleared so a drive setting in the environment that runs the tests does not reach the
        // program.
        qunsetenv("GDVORN_UNIDADE_A");
        m_programa = std::make_unique<ProgramFixture>(*m_tabelas);
        m_transmite = m_programa->folder() + QStringLiteral("Transmite");
        // The Transmite folder must exist before any volume is written into it; a failure stops
        // the test here.
        QVERIFY(QDir().mkpath(m_transmite));
        // The report data module must exist before RegistraRelatorios, which takes it by
        // reference. The report, browser and transmission registrations all come before the main
        // window is created.
        m_programa->create(dmRaveRelatorios);
        RegistraRelatorios(*dmRaveRelatorios);
        RegistraConsulta();
        RegistraTransmissao();
        m_programa->create(fmGDVORN);
        // The main window is shown and made active so the modal windows opened from it get focus.
        // The focus assertions in the handlers depend on that.
        fmGDVORN->show();
        fmGDVORN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fmGDVORN));
    }
    void cleanup()
    {
        // The program is destroyed before the tables it was built over, and the temporary root
        // last.
        m_programa.reset();
        m_tabelas.reset();
        m_raiz.reset();
    }

    // "Consulta Arquivo do Ano" over a file of the writer, from the locate page to "&Fechar".
    // The rows of the program's lists and grids as tall as an accented capital of their font ("ÁLVARO"
    // would read "ȦLVARO" in a row of the font's height), the default and a larger one.
    void linhasComAcentos_data()
    {
        // Four kinds of list times two sizes gives eight rows. Size 0 keeps the window's default
        // font, and 14 enlarges it.
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("pontos");
        for (const char *grade : {"arquivo", "empregados do arquivo", "lista de entrada", "lista marcada"})
            for (int pontos : {0, 14})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 pt").arg(QLatin1String(grade)).arg(pontos)))
                    << QString::fromLatin1(grade) << pontos;
    }
    void linhasComAcentos()
    {
        QFETCH(QString, grade);
        QFETCH(int, pontos);
        // Accented capitals such as Á and É, and the cedilla below Ç, reach beyond plain capitals.
        // They need a row taller than the font's nominal height.
        const QString nome = QStringLiteral("ÁLVARO ÉDSON ÇA");
        QWidget janela;
        QFont fonte = janela.font();
        if (pontos > 0)
            fonte.setPointSize(pontos);
        janela.setFont(fonte);
        auto *l = new QVBoxLayout(&janela);
        // One row by four columns, with the name in column 2. The tree view and the table view
        // share it, and PreparaListaLinhas is told that column 2 is the one shown.
        QStandardItemModel modelo(1, 4);
        modelo.setItem(0, 2, new QStandardItem(nome));
        QAbstractItemView *vista = nullptr;
        if (grade == QLatin1String("arquivo")) {
            auto *g = consulta::Grade(&janela, "grEmp", {{QStringLiteral("CNPJ/CEI"), QString()}, {QStringLiteral("Nome"), QString()}});
            new QTreeWidgetItem(g, QStringList{QString(), nome});
            vista = g;
        } else if (grade == QLatin1String("empregados do arquivo")) {
            auto *g = new QTreeView(&janela);
            g->setModel(&modelo);
            consulta::PreparaGrade(g, "grEmpregados", {});
            vista = g;
        } else if (grade == QLatin1String("lista de entrada")) {
            auto *g = new QTableView(&janela);
            g->setModel(&modelo);
            PreparaListaLinhas(g, 2);
            vista = g;
        } else {
            auto *g = new TListaMarcada(&janela);
            g->addItem(nome);
            vista = g;
        }
        l->addWidget(vista);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Row height is the same for every cell of a row. Measuring cell (0, 0) therefore gives
        // the height of the row that holds the accented name.
        const QModelIndex indice = vista->model()->index(0, 0);
        const int linha = vista->visualRect(indice).height();
        // Bounding rectangle of the accented text in the view's own font. The row must be at least
        // this tall; the failure message prints both numbers, row height first.
        const int acentuada = QFontMetrics(vista->font()).boundingRect(nome).height();
        QVERIFY2(linha >= acentuada, qPrintable(QStringLiteral("%1 de %2").arg(linha).arg(acentuada)));
    }

    void consultaArquivoDoAno()
    {
        const QString arquivo = grava();
        ScriptedPresenter caixas;
        ScriptedFileDialog dialogo;
        dialogo.answer(arquivo);
        ScriptedModal modal;
        bool chegou = false;
        // Set to a sentinel so the later comparison with " " proves that loading the file reset
        // the transmission identifier.
        Configuracao().IdTransmissao = QStringLiteral("x");
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            QCOMPARE(j.windowTitle(), QStringLiteral("Consulta Arquivo do Ano-Base"));
            // Focus reaches the name edit only once the modal dialog's event loop runs, hence the
            // polling comparison.
            QTRY_COMPARE(QApplication::focusWidget(), j.Localizar->edArquivo);
            // The instructions, which no focus reaches, are told with the file's name.
            QCOMPARE(QAccessible::queryAccessibleInterface(j.Localizar->edArquivo)->text(QAccessible::Description),
                     j.Localizar->meDicas->toPlainText().simplified());
            QVERIFY(!j.Localizar->bbVoltar->isVisible());
            j.Localizar->bbLocalizar->click();
            // Exactly one file dialog is requested, opening at the temporary root and with no
            // filter.
            QCOMPARE(dialogo.requests.size(), 1);
            QCOMPARE(dialogo.requests.at(0).pastaInicial, Raiz());
            QVERIFY(dialogo.requests.at(0).filtro.isEmpty());

            // The summary page.
            TfmConsulta01 *resumo = j.fmConsulta01;
            QVERIFY(resumo);
            QCOMPARE(j.PaginaAtual(), resumo);
            QCOMPARE(j.windowTitle(), QStringLiteral("Consulta Arquivo VORN"));
            // After a successful load the identifier holds a single space. Its comparison with " "
            // at the end shows the same value remains once the window has closed.
            QCOMPARE(Configuracao().IdTransmissao, QStringLiteral(" "));
            QVERIFY(!j.Localizar->laStatus->isVisible());
            QCOMPARE(j.Localizar->prCarregarArq->value(), 0);
            // Summary fields come formatted from the loaded file: inscription with dots, slash and
            // dash, telephone with area code in parentheses, CEP and municipality with their
            // dashes.
            QCOMPARE(texto(resumo, "edInscricao"), QStringLiteral("11.222.333/0001-81"));
            QCOMPARE(texto(resumo, "edTelefoneContato"), QStringLiteral("(11)3234-5678"));
            QCOMPARE(texto(resumo, "edNumeroResponsavel"), QStringLiteral("123"));
            QCOMPARE(texto(resumo, "mdCep"), QStringLiteral("01001-000"));
            QCOMPARE(texto(resumo, "mdCodigoMunicipio"), QStringLiteral("35-50308"));
            QCOMPARE(texto(resumo, "edCpfResponsavel"), QStringLiteral("123.456.789-09"));
            QCOMPARE(texto(resumo, "mdDataNasc"), QStringLiteral("01/01/1970"));
            QCOMPARE(texto(resumo, "edCoCrea"), QString());
            // Read-only texts show from their start; the e-mail whole.
            auto *email = resumo->findChild<QLineEdit *>(QStringLiteral("edEmail"));
            QCOMPARE(email->text(), kEmail);
            // Cursor at 0 means the read-only edit shows the text from its start. The width check
            // allows an 8-pixel margin beyond the text's advance, so all 45 characters are
            // visible.
            QCOMPARE(email->cursorPosition(), 0);
            QVERIFY(email->fontMetrics().horizontalAdvance(kEmail) + 8 <= email->width()); // all of its 45
            QVERIFY(!resumo->ckRetificacao->isChecked());
            QVERIFY(!resumo->grResponsavel->isEnabled());
            // Focus lands on bbDisquete after loading, which is why an Enter typed during the
            // check opens the establishment list.
            QCOMPARE(QApplication::focusWidget(), resumo->bbDisquete);

            // The establishment list, and back: the telephone shown once.
            resumo->bbDisquete->click();
            TfmConsulta02 *lista = j.fmConsulta02;
            QCOMPARE(j.PaginaAtual(), lista);
            QCOMPARE(j.windowTitle(), QStringLiteral("Consulta Arquivo Vorn - Seleção de Estabelecimento"));
            QCOMPARE(lista->paInfo->text(), QStringLiteral("Declaração do Ano-Base 2010"));
            QCOMPARE(coluna(lista->grEmp, 0), (QStringList{kA, kB}));
            QCOMPARE(coluna(lista->grEmp, 1), (QStringList{"01", "01"}));
            QCOMPARE(coluna(lista->grEmp, 3), (QStringList{kVinculado, "00000000000000"}));
            QCOMPARE(coluna(lista->grEmp, 4), (QStringList{"000003", "000000"}));
            // Each list row keeps its key (year, inscription, prefix) under Qt::UserRole, used to
            // open that establishment.
            QCOMPARE(lista->grEmp->topLevelItem(1)->data(0, Qt::UserRole).toStringList(), (QStringList{"2010", kB, "01"}));
            lista->bbVoltar->click();
            QCOMPARE(j.PaginaAtual(), resumo);
            // Going back to the summary and forth again must show the telephone formatted once,
            // not reformatted over its already formatted text.
            QCOMPARE(texto(resumo, "edTelefoneContato"), QStringLiteral("(11)3234-5678"));
            resumo->bbDisquete->click();

            // The establishment view, paged both ways.
            QCOMPARE(lista->grEmp->currentItem(), lista->grEmp->topLevelItem(0));
            QTest::keyClick(lista->grEmp, Qt::Key_Return);
            TfmConsulta03 *estab = j.fmConsulta03;
            QCOMPARE(j.PaginaAtual(), estab);
            QCOMPARE(j.windowTitle(), QStringLiteral("Consulta Estabelecimento"));
            // The keyboard starts on the tab bar, shown with its focus frame.
            QCOMPARE(QApplication::focusWidget(), estab->pcEstabelecimento->tabBar());
            {
                // A style option initialised from the tab bar must carry both focus and
                // keyboard-focus-change. Styles draw the focus frame only with both.
                QStyleOption opcao;
                opcao.initFrom(estab->pcEstabelecimento->tabBar());
                QVERIFY(opcao.state & QStyle::State_HasFocus);
                QVERIFY(opcao.state & QStyle::State_KeyboardFocusChange);
            }
            QCOMPARE(texto(estab, "edInscricao"), QStringLiteral("11.222.333/0001-81"));
            QCOMPARE(texto(estab, "edCGCVinculado"), QStringLiteral("12345.67890-12"));
            QCOMPARE(texto(estab, "paVorn"), QStringLiteral("VORN com Empregados"));
            QCOMPARE(texto(estab, "edTotalVinculos"), QStringLiteral("3"));
            // Only the first eleven characters are really checked: the rest of the expected value
            // is copied from the field itself.
            QCOMPARE(texto(estab, "edCNAE"), QStringLiteral("4711-30/2- ") + texto(estab, "edCNAE").mid(11));
            QVERIFY(!estab->bbAnterior->isEnabled());
            QVERIFY(estab->bbProximo->isEnabled());
            QVERIFY(estab->bbEmpregados->isEnabled());
            // Tab 1 is selected before paging forward. Próximo is expected to return to tab 0,
            // while Anterior, further down, keeps tab 1.
            estab->pcEstabelecimento->setCurrentIndex(1);
            estab->bbProximo->click();
            QCOMPARE(estab->pcEstabelecimento->currentIndex(), 0);
            QCOMPARE(texto(estab, "edInscricao"), QStringLiteral("11.222.333/0002-62"));
            QCOMPARE(texto(estab, "edCGCVinculado"), QString());
            QCOMPARE(texto(estab, "paVorn"), QStringLiteral("VORN sem Empregados"));
            // Establishment B has no links, so its total is empty and the Empregados button is
            // disabled.
            QCOMPARE(texto(estab, "edTotalVinculos"), QString());
            QVERIFY(!estab->bbEmpregados->isEnabled());
            QVERIFY(estab->bbAnterior->isEnabled());
            QVERIFY(!estab->bbProximo->isEnabled());
            estab->pcEstabelecimento->setCurrentIndex(1);
            estab->bbAnterior->click();
            QCOMPARE(estab->pcEstabelecimento->currentIndex(), 1);
            QCOMPARE(texto(estab, "edCGCVinculado"), QStringLiteral("12345.67890-12"));
            QVERIFY(!estab->bbAnterior->isEnabled());
            QVERIFY(estab->bbProximo->isEnabled());

            // The employee list, in PIS/PASEP and in name order.
            estab->bbEmpregados->click();
            TfmConsulta04 *empregados = j.fmConsulta04;
            QCOMPARE(j.PaginaAtual(), empregados);
            // The list opens in PIS order, so name column 2 reads BRUNO, ANA, CARLOS. Chave(0)
            // starts with year, inscription, prefix, PIS, admission date and name.
            QVERIFY(empregados->rbCodPisPasep->isChecked());
            QCOMPARE(coluna(empregados->grEmpregados, 0), (QStringList{"13000000002", "13000000010", "13000000029"}));
            QCOMPARE(coluna(empregados->grEmpregados, 2), (QStringList{"BRUNO LIMA", "ANA MARIA", "CARLOS SOUZA"}));
            QCOMPARE(empregados->Empregados->Chave(0).mid(0, 6),
                     (QStringList{"2010", kA, "01", "13000000002", "01022005", "BRUNO LIMA"}));
            empregados->rbNome->click();
            QCOMPARE(coluna(empregados->grEmpregados, 2), (QStringList{"ANA MARIA", "BRUNO LIMA", "CARLOS SOUZA"}));
            // After the switch to name order, row 1 is BRUNO LIMA, the middle employee, so both
            // paging buttons are enabled on its view.
            empregados->grEmpregados->setCurrentIndex(empregados->Empregados->index(1, 0));

            // The employee view and its tabs.
            empregados->bbConsultar->click();
            TfmConsulta05 *empregado = j.fmConsulta05;
            QCOMPARE(j.PaginaAtual(), empregado);
            QCOMPARE(j.windowTitle(), QStringLiteral("Consulta Empregados/Servidores"));
            QCOMPARE(texto(empregado, "edNomeEmpregado"), QStringLiteral("BRUNO LIMA"));
            // PIS 13000000002 is shown grouped as 130.00000.00.2.
            QCOMPARE(texto(empregado, "edPISPASEP"), QStringLiteral("130.00000.00.2"));
            QVERIFY(empregado->bbAnterior->isEnabled());
            QVERIFY(empregado->bbProximo->isEnabled());
            QStringList abas;
            for (int i = 0; i < empregado->pcEmpregado->count(); ++i)
                abas << empregado->pcEmpregado->tabText(i).simplified();
            QCOMPARE(abas, (QStringList{"Vínculo Empregatício", "Afastamento", "Informações Sindicais", "Remunerações Mensais",
                                        "Verbas Pagas na Rescisão"}));
            QCOMPARE(texto(empregado, "edDataAdmissao"), QStringLiteral("01/02/2005"));
            QVERIFY(texto(empregado, "edCBO").startsWith(QLatin1String("4110-10 - ")));
            QCOMPARE(texto(empregado, "edDesligamento"), QStringLiteral("   "));
            QCOMPARE(texto(empregado, "dePrimCod"), QString());
            QCOMPARE(texto(empregado, "edCNPJSindical"), QStringLiteral("33.222.111/0001-00"));
            QCOMPARE(texto(empregado, "edJaneiro").trimmed(), QStringLiteral("1.000,00"));
            QCOMPARE(texto(empregado, "edAdiantamento"), QStringLiteral("11 - Novembro"));
            QCOMPARE(texto(empregado, "edCompetenciaHoras"), QString());
            // Tab 3 is selected before Próximo, which is expected to return to tab 0. CARLOS SOUZA
            // is last in name order, so Próximo turns disabled.
            empregado->pcEmpregado->setCurrentIndex(3);
            empregado->bbProximo->click();
            QCOMPARE(empregado->pcEmpregado->currentIndex(), 0);
            QCOMPARE(texto(empregado, "edNomeEmpregado"), QStringLiteral("CARLOS SOUZA"));
            QVERIFY(!empregado->bbProximo->isEnabled());
            QVERIFY(empregado->bbAnterior->isEnabled());

            // Back to the list: PIS/PASEP order again, its first row current.
            empregado->bbVoltar->click();
            QCOMPARE(j.PaginaAtual(), empregados);
            QVERIFY(empregados->rbCodPisPasep->isChecked());
            QCOMPARE(coluna(empregados->grEmpregados, 2), (QStringList{"BRUNO LIMA", "ANA MARIA", "CARLOS SOUZA"}));
            QCOMPARE(empregados->grEmpregados->currentIndex().row(), 0);
            empregados->bbVoltar->click();
            QCOMPARE(j.PaginaAtual(), estab);
            estab->bbVoltar->click();
            QCOMPARE(j.PaginaAtual(), lista);
            // The list, view and employee list are reopened so that Esc is pressed on a freshly
            // filled employee list.
            QTest::keyClick(lista->grEmp, Qt::Key_Return);
            QCOMPARE(j.PaginaAtual(), estab);
            estab->bbEmpregados->click();
            // Esc on the employee list is its "&Fechar".
            Configuracao().IdTransmissao = QStringLiteral("x");
            QTest::keyClick(empregados->grEmpregados, Qt::Key_Escape);
            QVERIFY(!j.isVisible());
            chegou = true;
        });
        // The menu item and the toolbar button must both be enabled before the walk starts from
        // the menu item.
        QVERIFY(fmGDVORN->Consultardisquetedoano1->isEnabled());
        QVERIFY(fmGDVORN->sbConsDisq->isEnabled());
        fmGDVORN->Consultardisquetedoano1->trigger();
        QVERIFY(chegou);
        // Only the browser was executed as a modal window, and no message box appeared during the
        // whole walk.
        QCOMPARE(modal.shown, QStringList{QStringLiteral("fmConsultaDisquete")});
        QCOMPARE(Configuracao().IdTransmissao, QStringLiteral(" "));
        QCOMPARE(caixas.textos(), QStringList());
    }

    // "&Relatório": the summary page leaves the screen while the print wizard runs over the loaded file
    // (the statement reads te8resp, te8emp and te8vinc and the report prints the file's data and the
    // transmission named by its receipt), and comes back filled again from te8resp.
    void relatorio()
    {
        const QString arquivo = grava();
        // Receipt beside the file, with the same base name and a .rec extension: a 100-character
        // line followed by CR LF. The printed report is expected to show the transmission it
        // names.
        gdvorn::test::grava(arquivo.chopped(4) + QStringLiteral(".rec"), QByteArray("512345678").leftJustified(100, ' ') + "\r\n");
        ScriptedPresenter caixas;
        ScriptedFileDialog dialogo;
        dialogo.answer(arquivo);
        ScriptedModal modal;
        GravadorRelatorios relatorios;
        bool chegou = false;
        bool assistenteSobreResumo = false;
        QString sql;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            j.Localizar->bbLocalizar->click();
            QCOMPARE(j.PaginaAtual(), j.fmConsulta01);
            // te8resp is changed after loading. The summary's "OUTRO NOME" after the wizard proves
            // the page is refilled from the work table, not kept from before.
            execWrite(QStringLiteral("update te8resp set NoResponsavelArquivo = 'OUTRO NOME'"));
            // The print wizard, when it runs: the browser is off the screen meanwhile.
            modal.then([&](QDialog &d) {
                // Records whether the browser window is on screen while the wizard runs; asserted
                // false after the walk.
                assistenteSobreResumo = j.windowHandle()->isVisible();
                auto &a = static_cast<TAssistenteImpressao &>(d);
                QCOMPARE(a.PaginaAtual(), a.Tipo);
                QVERIFY(!a.Tipo->bbVoltar->isVisible());
                // Two Avançar clicks pass the type page and the order page, reaching the
                // establishment selection.
                a.Tipo->bbAvancar->click();
                a.Ordem->bbAvancar->click();
                QCOMPARE(a.PaginaAtual(), a.Selecao);
                QCOMPARE(a.Selecao->clbEmpresas->count(), 2);
                // Only the first establishment is checked. The report must hold its links and
                // leave out "FILIAL SEM EMPREGADOS".
                a.Selecao->clbEmpresas->item(0)->setCheckState(Qt::Checked);
                a.Selecao->bbVisualizar->click();
                // The statement is captured in lower case after the preview so the table-name
                // checks ignore case.
                sql = dmRaveRelatorios->qrConsulta.sql().toLower();
                a.Selecao->bbCancelar->click();
            });
            j.fmConsulta01->bbRelatorio->click();
            QVERIFY(j.windowHandle()->isVisible());
            QCOMPARE(j.PaginaAtual(), j.fmConsulta01);
            QCOMPARE(texto(j.fmConsulta01, "edNomeRazaoSocialResponsavel"), QStringLiteral("OUTRO NOME"));
            QTest::keyClick(&j, Qt::Key_Escape); // "&Fechar"
            QVERIFY(!j.isVisible());
            chegou = true;
        });
        fmGDVORN->sbConsDisq->click();
        QVERIFY(chegou);
        QVERIFY(!assistenteSobreResumo);
        QCOMPARE(Configuracao().IdTransmissao, QStringLiteral(" "));
        // The report reads only the work tables filled from the file (te8*), never the program's
        // own bd8 tables.
        for (const char *tabela : {"te8resp", "te8emp", "te8vinc"})
            QVERIFY2(sql.contains(QLatin1String(tabela)), qPrintable(sql));
        QVERIFY(!sql.contains(QLatin1String("bd8")));
        QCOMPARE(relatorios.relatorios.size(), 1);
        const QString impresso = relatorios.relatorios.first().paginas.join(QLatin1Char('\n'));
        for (const char *texto : {"OUTRO NOME", "CARLOS SOUZA", "BRUNO LIMA", "ANA MARIA", "CREA: 590512345678"})
            QVERIFY2(impresso.contains(QLatin1String(texto)), texto);
        QVERIFY(!impresso.contains(QLatin1String("FILIAL SEM EMPREGADOS")));
    }

    // Leaving the name edit: spaces do nothing; towards "&Cancelar" nothing is said and the window ends;
    // a missing name is told and the focus goes back.
    void saidaDoNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("paraCancelar");
        QTest::addColumn<QStringList>("esperadas");
        // Message lines are separated by a carriage return, and the whole text must match exactly.
        const QString inexistente = QStringLiteral("O arquivo especificado não existe.\rVerifique o caminho e o nome do arquivo.");
        QTest::newRow("spaces only") << "   " << false << QStringList();
        QTest::newRow("to Cancel") << "/nao/existe.dec" << true << QStringList();
        QTest::newRow("missing") << "/nao/existe.dec" << false << QStringList{inexistente};
    }
    void saidaDoNome()
    {
        QFETCH(QString, nome);
        QFETCH(bool, paraCancelar);
        QFETCH(QStringList, esperadas);
        ScriptedPresenter caixas;
        ScriptedModal modal;
        bool fechou = false;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            QLineEdit *ed = j.Localizar->edArquivo;
            // The dialog's event loop must run before the name edit has focus.
            QTRY_COMPARE(QApplication::focusWidget(), ed);
            QTest::keyClicks(ed, nome);
            // A mouse press on "&Cancelar" moves focus out of the edit toward Cancel, the exit
            // that must say nothing. Tab is the ordinary exit that checks the name.
            if (paraCancelar)
                QTest::mouseClick(j.Localizar->bbCancelar, Qt::LeftButton);
            else
                QTest::keyClick(ed, Qt::Key_Tab);
            // The edit's exit handling, and any window closing, run from the event loop, so events
            // are processed briefly before reading the outcome.
            QTest::qWait(30);
            fechou = !j.isVisible();
            if (fechou)
                return;
            // When the window stays open it must still be on the locate page with "&Localizar"
            // enabled. After a warning, focus returns to the name edit.
            QCOMPARE(j.PaginaAtual(), j.Localizar);
            QVERIFY(j.Localizar->paConsDisquete->isVisible());
            QVERIFY(j.Localizar->bbLocalizar->isEnabled());
            if (!esperadas.isEmpty())
                QCOMPARE(QApplication::focusWidget(), ed);
        });
        fmGDVORN->Consultardisquetedoano1->trigger();
        QCOMPARE(caixas.textos(), esperadas);
        if (!esperadas.isEmpty())
            QCOMPARE(caixas.boxes.at(0).kind, MessageKind::Warning);
        QCOMPARE(fechou, paraCancelar);
    }

    // A file with structure findings: the error page with "&Voltar"; "Visualizar &Erros" previews them;
    // "&Voltar" gives an empty name on the locate page.
    void errosDeEstrutura()
    {
        const QString arquivo = m_raiz->filePath(QStringLiteral("ruim.dec"));
        // gravaVolume writes a file whose structure has findings, so the check leads to the error
        // page instead of the summary.
        QVERIFY(gravaVolume(arquivo));
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        // The recorder reports no printer. That is why the only box is the no-printer message from
        // previewing the errors.
        relatorios.impressora = false;
        ScriptedModal modal;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            TPaginaLocalizar &p = *j.Localizar;
            QTRY_COMPARE(QApplication::focusWidget(), p.edArquivo);
            QTest::keyClicks(p.edArquivo, arquivo);
            // Return moves focus to the next control like Tab, and leaving the name edit starts
            // the check.
            QTest::keyClick(p.edArquivo, Qt::Key_Return); // to the next control: the name is left
            aguarda(j);
            QTRY_VERIFY(p.paRelatorio->isVisible());
            QVERIFY(!p.paConsDisquete->isVisible());
            QVERIFY(p.bbVoltar->isVisible());
            QVERIFY(!p.laStatus->isVisible());
            QCOMPARE(p.prCarregarArq->value(), 0);
            // With structure findings no summary page is created.
            QVERIFY(!j.fmConsulta01);
            p.bbVisualizar->click();
            // Previewing the errors leaves "Visualizar &Erros" enabled so it can be used again.
            QVERIFY(p.bbVisualizar->isEnabled());
            p.bbVoltar->click();
            QVERIFY(p.paConsDisquete->isVisible());
            QVERIFY(!p.paRelatorio->isVisible());
            QVERIFY(!p.bbVoltar->isVisible());
            QVERIFY(p.bbLocalizar->isEnabled());
            // "&Voltar" clears the name and puts focus back in the edit for a new file.
            QCOMPARE(p.edArquivo->text(), QString());
            QCOMPARE(QApplication::focusWidget(), p.edArquivo);
        });
        fmGDVORN->Consultardisquetedoano1->trigger();
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não é possível imprimir: não há impressoras instaladas.")});
        QCOMPARE(relatorios.relatorios.size(), 1);
        QCOMPARE(relatorios.relatorios.at(0).nome, QStringLiteral("rptErrosEstrutura"));
        // The error report goes to preview only, with printing from the preview turned off.
        QCOMPARE(relatorios.relatorios.at(0).destino, DestinoRelatorio::Visualizacao);
        QVERIFY(!relatorios.relatorios.at(0).imprimeDaVisualizacao);
    }

    // "&Cancelar" during the check asks the analyser to stop; confirmed, the locate page comes back.
    void cancelaVerificacao()
    {
        // 400 extra links make the check long enough for the progress bar to pass 5 before it
        // ends.
        const QString arquivo = grava(400);
        ScriptedPresenter caixas;
        // Yes answers "Deseja interromper?", confirming the stop.
        caixas.answer(MessageButton::Yes);
        ScriptedFileDialog dialogo;
        dialogo.answer(arquivo);
        ScriptedModal modal;
        bool pedido = false;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            TPaginaLocalizar &p = *j.Localizar;
            // The first time the bar reaches 5, the handler checks that the check is under way and
            // clicks Cancel once. The pedido flag keeps later progress values from clicking again.
            connect(p.prCarregarArq, &QProgressBar::valueChanged, &j, [&](int v) {
                if (v >= 5 && !pedido) {
                    pedido = true;
                    QVERIFY(j.VerificandoArquivo);
                    QVERIFY(p.laStatus->isVisible());
                    QVERIFY(!p.bbLocalizar->isEnabled());
                    p.bbCancelar->click();
                }
            });
            // The click returns only after the interrupted check has ended, so the assertions that
            // follow see the restored locate page.
            p.bbLocalizar->click();
            QVERIFY(j.isVisible());
            QCOMPARE(j.PaginaAtual(), j.Localizar);
            QVERIFY(p.paConsDisquete->isVisible());
            QVERIFY(!p.bbVoltar->isVisible());
            QVERIFY(p.bbLocalizar->isEnabled());
            QVERIFY(!p.laStatus->isVisible());
            QVERIFY(!p.prCarregarArq->isVisible());
            QCOMPARE(QApplication::focusWidget(), p.edArquivo);
        });
        fmGDVORN->Consultardisquetedoano1->trigger();
        QVERIFY(pedido);
        // Exactly one confirmation was asked.
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Deseja interromper?")});
    }

    // Keys typed behind the one that starts the check wait for its end: an Enter reaches the summary's
    // default button as when typed after the check, whether typed slowly or in one burst with the Alt+L that
    // started it; only Esc asks to interrupt the check under way.
    void teclasDuranteAVerificacao_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<Entrega>("entrega");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("pagina");
        // Each row sends Alt+L followed by Enter or Esc. UmaAUma and Rajada choose how
        // digitaNaJanela delivers the keys, and the last column is the page expected once the
        // check has ended.
        QTest::newRow("Enter typed slowly") << alt('l') + "\r" << Entrega::UmaAUma << QStringList() << "fmConsulta02";
        QTest::newRow("Enter typed ahead") << alt('l') + "\r" << Entrega::Rajada << QStringList() << "fmConsulta02";
        QTest::newRow("Esc typed ahead") << alt('l') + "\x1b" << Entrega::Rajada
                                         << QStringList{QStringLiteral("Deseja interromper?")} << "paLocalizar";
    }
    void teclasDuranteAVerificacao()
    {
        QFETCH(QString, teclas);
        QFETCH(Entrega, entrega);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, pagina);
        // Installed before the window opens, so Alt+L behaves as in the running program.
        InstalaAceleradorImediato(); // as the program does
        const QString arquivo = grava(400);
        ScriptedPresenter caixas;
        // Used only by the Esc row, whose confirmation is answered Yes, leaving the window on the
        // locate page.
        caixas.answer(MessageButton::Yes);
        ScriptedFileDialog dialogo;
        dialogo.answer(arquivo);
        ScriptedModal modal;
        QString mostrada;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            QTRY_COMPARE(QApplication::focusWidget(), j.Localizar->edArquivo);
            digitaNaJanela(&j, teclas, entrega);
            // Waits for the check to end, then lets the keys held back during the check run before
            // the page is read.
            aguarda(j);
            QTest::qWait(50);
            mostrada = j.PaginaAtual()->objectName();
        });
        fmGDVORN->Consultardisquetedoano1->trigger();
        QCOMPARE(caixas.textos(), perguntas);
        QCOMPARE(mostrada, pagina);
    }

    // The check refused by the engine: the work file may not grow (a full disk) while the file is loaded.
    // After the handler's box the locate page is as it was before the check ("&Localizar" enabled, no
    // status, no bar) and the stored declaration unchanged; then, with room again, Tab from the name
    // reaches "&Localizar" and checks the name again, which opens the summary, or Cancel or Esc close the
    // window.
    void verificacaoRecusadaPeloMotor_data()
    {
        QTest::addColumn<bool>("digitado"); // else picked through "&Localizar"
        QTest::addColumn<QString>("depois");
        for (const char *depois : {"de novo", "Cancelar", "Esc"}) {
            QTest::addRow("Localizar, %s", depois) << false << QString::fromUtf8(depois);
            QTest::addRow("nome digitado, %s", depois) << true << QString::fromUtf8(depois);
        }
    }
    void verificacaoRecusadaPeloMotor()
    {
        QFETCH(bool, digitado);
        QFETCH(QString, depois);
        const QString arquivo = grava();
        // Snapshot of the stored declaration, compared after the refusal and again at the end to
        // show nothing was changed.
        const QStringList guardada = LinhasGravadas();
        ScriptedPresenter caixas;
        ScriptedFileDialog dialogo;
        dialogo.answer(arquivo);
        ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            TPaginaLocalizar &p = *j.Localizar;
            QTRY_COMPARE(QApplication::focusWidget(), p.edArquivo);
            // State of every control before the check. After the refusal the window must match it
            // exactly.
            QStringList controles = EstadoDosControles(&j);
            {
                // The disk counts as full only inside this block. Leaving it restores room before
                // the retry below.
                DiscoCheio cheio(QStringLiteral("main"));
                if (digitado) {
                    QTest::keyClicks(p.edArquivo, arquivo);
                    QTest::keyClick(p.edArquivo, Qt::Key_Return); // to the next control: the name is left
                    aguarda(j);
                    // A typed name leaves focus on "&Localizar" when the check begins, so the
                    // expected last entry of the state list is replaced with that focus.
                    controles.last() = QStringLiteral("focus bbLocalizar"); // where the check began
                } else {
                    p.bbLocalizar->click();
                }
            }
            // One box: the full-disk text for the database folder followed by the nothing-altered
            // text.
            QCOMPARE(caixas.textos(), QStringList{TextoDiscoCheio(databaseFolder()) + TextoNadaAlterado()});
            QCOMPARE(j.PaginaAtual(), j.Localizar);
            QVERIFY(!j.VerificandoArquivo);
            QCOMPARE(EstadoDosControles(&j), controles);
            QVERIFY(!p.laStatus->isVisible());
            QCOMPARE(p.prCarregarArq->value(), 0);
            QCOMPARE(LinhasGravadas(), guardada);
            // Cleared so the retry can be shown to raise no box.
            caixas.boxes.clear();
            if (depois == QLatin1String("de novo")) {
                p.edArquivo->setFocus();
                // Tab from the name reaches "&Localizar", which checks the name again. With room,
                // the check opens the summary.
                QTest::keyClick(p.edArquivo, Qt::Key_Tab); // checked as the focus reaches "&Localizar"
                aguarda(j);
                QTRY_COMPARE(j.PaginaAtual(), j.fmConsulta01);
                QCOMPARE(caixas.textos(), QStringList());
                j.fmConsulta01->bbFechar->click();
            } else if (depois == QLatin1String("Cancelar")) {
                p.bbCancelar->click();
            } else {
                QTest::keyClick(&j, Qt::Key_Escape);
            }
            QVERIFY(!j.isVisible());
            chegou = true;
        });
        fmGDVORN->Consultardisquetedoano1->trigger();
        QVERIFY(chegou);
        // Neither the refusal nor the later load or close changed the stored declaration.
        QCOMPARE(LinhasGravadas(), guardada);
    }

    // A file the analyser cannot read (result 2) loads nothing: the locate page stays, and the summary of
    // the file browsed before is not shown as this one's.
    void arquivoNaoLido()
    {
        const QString arquivo = grava();
        ScriptedPresenter caixas;
        ScriptedFileDialog dialogo;
        dialogo.answer(arquivo);
        ScriptedModal modal;
        // A first, successful load fills the work tables and creates a summary for this file
        // before the unreadable one is tried.
        modal.then([&](QDialog &d) { janela(d).Localizar->bbLocalizar->click(); });
        fmGDVORN->Consultardisquetedoano1->trigger();
        QCOMPARE(caixas.textos(), QStringList());

        // A path under the root that is never written, so the copy fails.
        const QString sumido = m_raiz->filePath(QStringLiteral("sumido.dec"));
        dialogo.answer(sumido);
        bool chegou = false;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            j.Localizar->bbLocalizar->click();
            QCOMPARE(j.PaginaAtual(), j.Localizar);
            // No summary page exists, so the previous file's data cannot be shown as this one's.
            QVERIFY(!j.fmConsulta01);
            QVERIFY(j.Localizar->paConsDisquete->isVisible());
            QVERIFY(j.Localizar->bbLocalizar->isEnabled());
            // The chosen name stays in the edit.
            QCOMPARE(j.Localizar->edArquivo->text(), sumido);
            chegou = true;
        });
        fmGDVORN->Consultardisquetedoano1->trigger();
        QVERIFY(chegou);
        QCOMPARE(caixas.boxes.size(), 1);
        QVERIFY(caixas.boxes.at(0).text.contains(QStringLiteral("Ocorreu erro na cópia do arquivo")));
    }

    // An establishment with a blank prefix lists the links with a blank prefix, not those of its other
    // prefix (rows as the analyser leaves them).
    void prefixoEmBranco()
    {
        // The work tables are filled directly, with no file, as the analyser leaves them. The
        // browser opens straight at the summary.
        criaTabelasTrabalho();
        m_tabelas->insere(QStringLiteral("te8resp"), responsavelValido());
        // Two establishments: one with a blank prefix, one with "01".
        for (const char *prefixo : {"", "01"})
            m_tabelas->insere(QStringLiteral("te8emp"),
                              estabelecimentoDeTeste({{"NuPrefixoEstabelecimento", QLatin1String(prefixo)}, {"InVornNegEstabelecimento", "0"}}));
        // Two links share the blank prefix and one has "01"; only the first two may be listed.
        for (const auto &[prefixo, pis] : {std::pair{"", "13000000002"}, {"01", "13000000010"}, {"", "13000000029"}})
            m_tabelas->insere(QStringLiteral("te8vinc"), vinculoDeTeste(QLatin1String(pis), {{"NuPrefixoEstabelecimento", QLatin1String(prefixo)}}));
        ScriptedModal modal;
        QStringList listados;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            QCOMPARE(j.PaginaAtual(), j.fmConsulta01);
            j.fmConsulta01->bbDisquete->click();
            QCOMPARE(coluna(j.fmConsulta02->grEmp, 1), (QStringList{"", "01"}));
            // The current row is the first, the blank-prefix establishment, which is the one
            // opened.
            j.fmConsulta02->bbConsultar->click();
            j.fmConsulta03->bbEmpregados->click();
            listados = coluna(j.fmConsulta04->grEmpregados, 0);
        });
        ConsultaAposTransmite(fmGDVORN, false);
        QCOMPARE(listados, (QStringList{"13000000002", "13000000029"}));
    }

    // The employee list holds every link of the establishment, past 50,000, and reaches its last row.
    void limiteDeEmpregados()
    {
        // One link past 50,000, to show the list has no such cap.
        const int total = 50001;
        criaTabelasTrabalho();
        m_tabelas->insere(QStringLiteral("te8resp"), responsavelValido());
        m_tabelas->insere(QStringLiteral("te8emp"), estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}}));
        const QVariantMap modelo = vinculoDeTeste(QStringLiteral("13000000002"));
        QList<QVariantMap> vinculos;
        for (int i = 0; i < total; ++i) {
            QVariantMap v = modelo;
            // PIS "2" plus i padded to ten digits. The last, i = 50000, gives 20000050000, shown
            // as 200.00050.00.0.
            v[QStringLiteral("CoPisPasepEmpregado")] = QStringLiteral("2%1").arg(i, 10, 10, QLatin1Char('0'));
            vinculos << v;
        }
        m_tabelas->insere(QStringLiteral("te8vinc"), vinculos);
        ScriptedModal modal;
        int listados = 0;
        QString ultimo;
        qint64 ms = 0;
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            j.fmConsulta01->bbDisquete->click();
            j.fmConsulta02->bbConsultar->click();
            // Only the click that fills the employee list is timed. The time is logged, not
            // asserted.
            QElapsedTimer relogio;
            relogio.start();
            j.fmConsulta03->bbEmpregados->click();
            ms = relogio.elapsed();
            QTreeView *grade = j.fmConsulta04->grEmpregados;
            listados = grade->model()->rowCount();
            // End must reach the real last row; its key is read from the current index.
            QTest::keyClick(grade, Qt::Key_End);
            ultimo = grade->currentIndex().data().toString();
            j.fmConsulta04->bbConsultar->click();
            QCOMPARE(texto(j.fmConsulta05, "edPISPASEP"), QStringLiteral("200.00050.00.0"));
            // The last link has no next one.
            QVERIFY(!j.fmConsulta05->bbProximo->isEnabled());
        });
        ConsultaAposTransmite(fmGDVORN, false);
        QCOMPARE(listados, total);
        QCOMPARE(ultimo, QStringLiteral("20000050000"));
        qInfo("employee list of %d links: %lld ms", listados, ms);
    }

    // The transmission window's "Consultar &Arquivo": one file only; a file with structure findings opens
    // the browser at its error page; a transmitted file opens its summary with the receipt's identifier; a
    // file gone since the listing opens nothing.
    void consultaDaTransmissao_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("two files") << "dois";
        QTest::newRow("structure errors") << "erros";
        QTest::newRow("transmitted") << "transmitido";
        QTest::newRow("not read") << "sumido";
        QTest::newRow("cancelled") << "cancelado";
    }
    void consultaDaTransmissao()
    {
        QFETCH(QString, caso);
        QString arquivo;
        // Three cases use a file from the writer, with 400 extra links when cancelling. The other
        // two write one or two structure-error volumes into the Transmite folder.
        if (caso == QLatin1String("transmitido") || caso == QLatin1String("sumido") || caso == QLatin1String("cancelado")) {
            arquivo = grava(caso == QLatin1String("cancelado") ? 400 : 0);
            if (caso == QLatin1String("transmitido"))
                gdvorn::test::grava(arquivo.chopped(4) + QStringLiteral(".rec"), QByteArray("512345678").leftJustified(100, ' ') + "\r\n");
        } else {
            QVERIFY(gravaVolume(m_transmite + QLatin1Char('/') + nomeVolume(1)));
            if (caso == QLatin1String("dois"))
                QVERIFY(gravaVolume(m_transmite + QLatin1Char('/') + nomeVolume(2)));
        }
        ScriptedPresenter caixas;
        // Answers the confirmation asked when Esc interrupts the load.
        caixas.answer(MessageButton::Yes); // "Deseja interromper?"
        ScriptedModal modal;
        bool transmissao = false;
        QString id;
        QStringList paginas;
        modal.then([&](QDialog &d) {
            auto &w = static_cast<TfmTransmite &>(d);
            // Every listed item is checked; with two volumes listed, the query must be refused.
            for (int i = 0; i < w.LvListview1->Items().Count(); ++i)
                w.LvListview1->Items()[i]->SetChecked(true);
            QVERIFY(w.btnConsulta->isEnabled());
            // The file is removed after the window listed it, so the load fails.
            if (caso == QLatin1String("sumido"))
                QVERIFY(QFile::remove(arquivo));
            if (caso == QLatin1String("cancelado"))
                connect(w.prCarregarArq, &QProgressBar::valueChanged, &w, [&w](int v) {
                    if (v >= 5 && w.CarregandoArquivo()) {
                        QVERIFY(w.laStatus->isVisible());
                        QVERIFY(!w.btnConsulta->isEnabled());
                        QTest::keyClick(&w, Qt::Key_Escape);
                    }
                });
            // After the query ends, whatever its outcome, the window stays open with status and
            // bar hidden and BitBtnC enabled.
            w.btnConsulta->click();
            QVERIFY(w.isVisible());
            QVERIFY(!w.laStatus->isVisible());
            QVERIFY(!w.prCarregarArq->isVisible());
            QVERIFY(w.BitBtnC->isEnabled());
            transmissao = true;
        });
        // Second handler, for the browser, reached only when the query opens it.
        modal.then([&](QDialog &d) {
            TfmConsultaDisquete &j = janela(d);
            id = Configuracao().IdTransmissao;
            paginas << j.PaginaAtual()->objectName();
            // A volume with structure findings opens at the error page without "&Voltar".
            // ConsultaAposTransmite is off, and Cancel closes.
            if (j.PaginaAtual() == j.Localizar) {
                QVERIFY(j.Localizar->paRelatorio->isVisible());
                QVERIFY(!j.Localizar->bbVoltar->isVisible());
                QVERIFY(!Configuracao().ConsultaAposTransmite);
                j.Localizar->bbCancelar->click();
            } else {
                QCOMPARE(texto(j.fmConsulta01, "edInscricao"), QStringLiteral("11.222.333/0001-81"));
                j.fmConsulta01->bbFechar->click();
            }
        });
        fmGDVORN->Transmite1->trigger();
        QVERIFY(transmissao);
        if (caso == QLatin1String("dois")) {
            // With two files only the one-declaration message appears, and the browser never
            // opens.
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Para realizar a consulta, selecione somente uma declaração.")});
            QCOMPARE(modal.shown, QStringList{QStringLiteral("fmTransmite")});
        } else if (caso == QLatin1String("cancelado")) {
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Deseja interromper?")});
            QCOMPARE(modal.shown, QStringList{QStringLiteral("fmTransmite")});
        } else if (caso == QLatin1String("sumido")) {
            QCOMPARE(modal.shown, QStringList{QStringLiteral("fmTransmite")});
            QVERIFY(caixas.textos().value(0).contains(QStringLiteral("Ocorreu erro na cópia do arquivo")));
        } else {
            QCOMPARE(caixas.textos(), QStringList());
            QCOMPARE(modal.shown, (QStringList{QStringLiteral("fmTransmite"), QStringLiteral("fmConsultaDisquete")}));
            QCOMPARE(paginas, QStringList{caso == QLatin1String("erros") ? QStringLiteral("paLocalizar") : QStringLiteral("fmConsulta01")});
            if (caso == QLatin1String("transmitido"))
                QCOMPARE(id, QStringLiteral("590512345678"));
            QCOMPARE(Configuracao().IdTransmissao, QStringLiteral(" "));
        }
    }
};

// Creates the application object and runs every private slot of the class, with init before and
// cleanup after each.
QTEST_MAIN(tst_ufmConsulta)
#include "tst_ufmConsulta.moc"
