// The transmission window offscreen: the listing, check and selection, print mode, drive A:, the
// transmission through the stand-in for the transmission program (installed at the configured path under
// a temporary root folder), the refusals and failures, the protocol printed through the report recorder,
// and the whole way from the main window: record, transmit, print.

#include "Relatorio/ugRelatorios.h"
#include "ConteudoArquivo.h"
#include "app/udmDadosResp.h"
#include "app/udmGDVorn.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugEstrutura.h"
#include "entry/FormEdits.h"
#include "listview/QtLvListview.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmTransmite.h"
#include "workflows/ufmTransmiteLista.h"
#include "workflows/ugTransmite.h"

#include "FixtureConsistencia.h"
#include "FixtureVinculos.h"
#include "GravadorRelatorios.h"
#include "ProcessoFilho.h"
#include "ProgramFixture.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "VolumesTransmissao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <fstream>
#include <string>
#include <thread>

using namespace gdvorn;
using test::VolumeTeste;

namespace {

lv::TLvItem *item(TfmTransmite &w, int i) { return w.LvListview1->Items()[i]; }
int quantos(TfmTransmite &w) { return w.LvListview1->Items().Count(); }
// Gives the viewport point used to click or sample row i: x stays at 300 and y is 25 + 2 + 17 * i
// + 8, so row 0 is at y 35, row 1 at 52 and row 2 at 69.
QPoint linha(int i) { return {300, 25 + 2 + 17 * i + 8}; }

// The process id the stand-in wrote in its log, once it has (0 after `ms` milliseconds without). Runs on
// a thread of its own while the window waits, so it uses no Qt object.
long pidDoSimulador(const std::string &log, int ms)
{
    // Time is counted by the 20 ms sleeps, not by a clock, so the real wait can run a little past
    // `ms`; with 20000 it makes up to 1000 tries.
    for (int passado = 0; passado < ms; passado += 20) {
        // The file is opened again on each try, so text written since the last try is seen; a file
        // not there yet fails the read and the loop goes on.
        std::ifstream f(log);
        std::string palavra;
        long pid = 0;
        // Only a first word "pid" followed by a positive number counts; a log still being written,
        // such as one holding just "pid", fails here and is read again later.
        if (f >> palavra >> pid && palavra == "pid" && pid > 0)
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

} // namespace

// Each slot runs between init and cleanup, so every test gets fresh tables, a new temporary root
// and its own settings record, and none sees another's files or environment.
class tst_ufmTransmite : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    // Created in init after the environment is set, and destroyed first in cleanup.
    std::unique_ptr<test::ProgramFixture> m_programa;
    // Owns the temporary root; resetting it deletes the folder and everything the test wrote
    // there.
    std::unique_ptr<QTemporaryDir> m_raiz;
    // Installed as the global settings in init, so Configuracao() returns this record for the
    // whole test.
    std::unique_ptr<TConfiguracao> m_config;
    // The settings that were current before init; cleanup puts them back.
    TConfiguracao *m_configAnterior = nullptr;
    // The Transmite folder under the program's folder, where the recorded volumes and their
    // receipts are written.
    QString m_transmite;

    // Joins a name onto the Transmite folder.
    QString arquivo(const QString &nome) const { return m_transmite + QLatin1Char('/') + nome; }
    // The program writes this log when it runs, so tests use the file's existence to tell whether
    // it was started at all.
    QString log() const { return Raiz() + QStringLiteral("/simulador-vornnet.log"); }
    // Drops the name's last four characters and adds ".rec": "X.dec" becomes "X.rec" in the
    // Transmite folder.
    QString recibo(const QString &nome) const { return arquivo(nome.chopped(4) + QStringLiteral(".rec")); }

    // With impressao set, PreparaImpressao(false) runs before show, so the window is already in
    // print mode when it first appears.
    std::unique_ptr<TfmTransmite> abre(bool impressao = false)
    {
        auto w = std::make_unique<TfmTransmite>();
        if (impressao)
            w->PreparaImpressao(false);
        w->show();
        w->activateWindow();
        // QVERIFY returns on failure, which a function returning a pointer can't do; the lambda
        // takes the return, records the failure and still lets abre hand back the window.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(w.get())); }();
        return w;
    }
    // Files 1..n, recorded.
    void gravados(int n)
    {
        // Names run from volume 1 to n, so n of 0 writes nothing; a failed write returns at once
        // and leaves the later volumes unwritten.
        for (int i = 1; i <= n; ++i)
            QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(i))));
    }

private slots:
    void init()
    {
        // Fresh tables come first, as the program fixture below is built on them.
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        m_raiz = std::make_unique<QTemporaryDir>();
        // Before the settings record is made: the transmission program's path comes from the root.
        qputenv("GDVORN_RAIZ", m_raiz->path().toLocal8Bit());
        // Options that an earlier test put in the environment are cleared, so each test starts
        // with the program's default behaviour and with no drive folders set.
        qunsetenv("GDVORN_SIMULADOR");
        qunsetenv("GDVORN_UNIDADE_A");
        qunsetenv("GDVORN_UNIDADE_B");
        // Built only after GDVORN_RAIZ is set, so whatever it reads from the environment sees this
        // test's root.
        m_programa = std::make_unique<test::ProgramFixture>(*m_tabelas);
        m_transmite = m_programa->folder() + QStringLiteral("Transmite");
        QVERIFY(QDir().mkpath(m_transmite));
        m_config = std::make_unique<TConfiguracao>();
        // setConfiguracao hands back the settings it replaces; they are kept so cleanup can
        // restore them.
        m_configAnterior = setConfiguracao(m_config.get());
        // Confirms the program's path was derived from the temporary root, so the install below
        // lands inside it.
        QCOMPARE(Configuracao().CaminhoVornNet, Raiz() + QStringLiteral("/VornNet2010/VornNet2010"));
        // Puts a runnable program at the configured path; the failure tests then remove it or take
        // away its execute permission.
        QVERIFY(test::instalaSimulador(Configuracao().CaminhoVornNet));
        // The report module has to exist and have its reports registered before any print test
        // reaches the protocol.
        m_programa->create(dmRaveRelatorios);
        RegistraRelatorios(*dmRaveRelatorios);
    }
    void cleanup()
    {
        // The program goes first, then the previous settings are restored before ours is freed, so
        // the global never points at a destroyed record.
        m_programa.reset();
        setConfiguracao(m_configAnterior);
        m_config.reset();
        m_tabelas.reset();
        // Last, as resetting it deletes the root that the settings paths and the log point into.
        m_raiz.reset();
        qunsetenv("GDVORN_SIMULADOR");
        qunsetenv("GDVORN_UNIDADE_A");
    }

    // Two files, the second with a receipt: "Gravada" and "Transmitida" with its number; both chosen,
    // Transmit refuses them all: the list file stays as it was and nothing runs.
    void listaERecusaTransmitidas()
    {
        gravados(2);
        VolumeTeste retificadora;
        retificadora.retificadora = true;
        // Volume 3 is written as a retificadora so its row shows the retificadora image while the
        // others show none.
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(3)), retificadora));
        // The receipt's first 90 characters: "512345678" padded with spaces; the line adds its
        // SomaDeControle and CRLF, so it passes the receipt check and volume 2 lists as
        // transmitted.
        const QByteArray noventa = QByteArray("512345678").leftJustified(90, ' ');
        test::grava(recibo(test::nomeVolume(2)), noventa + SomaDeControle(noventa) + "\r\n");
        // The list file is given known old content so the test can see that the refusal leaves it
        // as it was.
        test::grava(ArquivoListaTransmissao(), "antigo");
        test::ScriptedPresenter caixas;
        auto w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Transmissão via Internet"));
        // QTRY waits through the event loop, as the focus reaches the list only after the window
        // is activated.
        QTRY_COMPARE(QApplication::focusWidget(), w->LvListview1);
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(quantos(*w), 3);
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itGravada));
        QCOMPARE(item(*w, 0)->Captions(ctCrea), QString());
        QCOMPARE(item(*w, 0)->Captions(ctInscricao), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(item(*w, 0)->Captions(ctSequencial), QStringLiteral("01"));
        QCOMPARE(item(*w, 0)->Captions(ctVinculos), QStringLiteral("2"));
        // -1 means the retificadora column of a plain volume has no image.
        QCOMPARE(item(*w, 0)->ImageIndexes(ctRetificadora), -1);
        QCOMPARE(item(*w, 1)->ImageIndex(), int(itTransmitida));
        // The caption is "5905" followed by receipt characters 1 to 8, "12345678", the same
        // make-up the protocolo test checks.
        QCOMPARE(item(*w, 1)->Captions(ctCrea), QStringLiteral("590512345678"));
        QCOMPARE(item(*w, 2)->ImageIndexes(ctRetificadora), int(itRetificadora));
        QCOMPARE(w->Caminho(2), arquivo(test::nomeVolume(3)));
        QVERIFY(!w->btnTransmite->isEnabled());
        QVERIFY(!w->btnConsulta->isEnabled());
        QVERIFY(w->chkSelectAll->isVisible());
        QVERIFY(!w->btnImprime->isVisible());
        QVERIFY(w->btAnalise->isVisible());
        QVERIFY(!w->btAnalise->isEnabled());
        item(*w, 0)->SetChecked(true);
        // Analysis takes exactly one checked file: enabled with one, disabled again once a second
        // is checked.
        QVERIFY(w->btAnalise->isEnabled()); // exactly one file
        item(*w, 1)->SetChecked(true);
        QVERIFY(!w->btAnalise->isEnabled());
        QVERIFY(w->btnTransmite->isEnabled());
        // One of the two chosen files already has a receipt, so the whole click is refused with
        // one warning, before the list file is written or the program is started.
        w->btnTransmite->click();
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Você selecionou uma ou mais declarações já transmitidas. "
                                                            "Refaça a seleção e tente novamente.")});
        QCOMPARE(caixas.boxes.at(0).kind, MessageKind::Warning);
        QCOMPARE(test::leArquivo(ArquivoListaTransmissao()), QByteArray("antigo"));
        QVERIFY(!QFileInfo::exists(log()));
        // The refusal keeps the selection, so Transmit stays enabled for a new try.
        QVERIFY(w->btnTransmite->isEnabled());
    }

    // An empty folder warns; an unreadable file is named in one error box and the others are listed.
    void listagemComFalhas()
    {
        {
            test::ScriptedPresenter caixas;
            auto w = abre();
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Unidade não contém declaração do GDVorn2010.")});
            QCOMPARE(quantos(*w), 0);
            QVERIFY(w->BitBtnA->isEnabled() && w->BitBtnC->isEnabled());
        }
        gravados(1);
        // A link to a file that does not exist under the root, so volume 2 has a name in the
        // folder but can't be read.
        QVERIFY(QFile::link(m_raiz->filePath(QStringLiteral("nada")), arquivo(test::nomeVolume(2))));
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(3))));
        test::ScriptedPresenter caixas;
        auto w = abre();
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.at(0).kind, MessageKind::Error);
        QVERIFY(caixas.boxes.at(0).text.contains(test::nomeVolume(2)));
        // The unreadable file is left out without a gap: the second row holds volume 3.
        QCOMPARE(quantos(*w), 2);
        QCOMPARE(w->Caminho(1), arquivo(test::nomeVolume(3)));
    }

    // Check and selection in step, by the handlers, the mouse and the select-all box; Transmit follows.
    void marcaESelecao()
    {
        gravados(3);
        test::ScriptedPresenter caixas;
        auto w = abre();
        // Transmission mode draws check boxes; print mode shows none.
        QCOMPARE(w->LvListview1->PaintInfoItem().CheckType(), lv::TLvCheckType::ectBox);
        // The handlers keep check and selection equal in both directions, from SetChecked and from
        // SetSelected, and several rows can be selected at once.
        item(*w, 0)->SetChecked(true);
        QVERIFY(item(*w, 0)->Selected());
        QVERIFY(w->btnTransmite->isEnabled());
        item(*w, 1)->SetSelected(true);
        QVERIFY(item(*w, 1)->Checked());
        QVERIFY(item(*w, 0)->Selected()); // several at once
        item(*w, 0)->SetChecked(false);
        QVERIFY(!item(*w, 0)->Selected());
        item(*w, 1)->SetSelected(false);
        QVERIFY(!item(*w, 1)->Checked());
        QVERIFY(!w->btnTransmite->isEnabled());
        // A click on row 2's point (y 69) both selects and checks it.
        QTest::mouseClick(w->LvListview1->viewport(), Qt::LeftButton, {}, linha(2));
        QVERIFY(item(*w, 2)->Selected());
        QVERIFY(item(*w, 2)->Checked());
        QVERIFY(w->btnTransmite->isEnabled());
        w->chkSelectAll->click();
        for (int i = 0; i < 3; ++i)
            QVERIFY(item(*w, i)->Selected() && item(*w, i)->Checked());
        // Clicking the select-all box hands the focus back to the list.
        QCOMPARE(QApplication::focusWidget(), w->LvListview1);
        w->chkSelectAll->click();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!item(*w, i)->Selected() && !item(*w, i)->Checked());
        QVERIFY(!w->btnTransmite->isEnabled());
        // The keyboard: Space checks the focused item, which selects it.
        w->LvListview1->setFocus();
        // Down moves the focus from wherever the clicks left it, so the test only counts that
        // Space ticked and selected exactly one row.
        QTest::keyClick(w->LvListview1, Qt::Key_Down);
        QTest::keyClick(w->LvListview1, Qt::Key_Space);
        int marcados = 0;
        for (int i = 0; i < 3; ++i)
            marcados += item(*w, i)->Checked() && item(*w, i)->Selected() ? 1 : 0;
        QCOMPARE(marcados, 1);
        QVERIFY(w->btnTransmite->isEnabled());
        QCOMPARE(caixas.textos(), QStringList());
    }

    // The list opens on its first row: the first Space ticks it.
    void primeiraLinhaAoAbrir()
    {
        gravados(3);
        test::ScriptedPresenter caixas;
        auto w = abre();
        // The list opens with row 0 focused, so a Space without any prior move ticks the first
        // row.
        QCOMPARE(w->LvListview1->Selection().FocusedItem(), item(*w, 0));
        w->LvListview1->setFocus();
        QTest::keyClick(w->LvListview1, Qt::Key_Space);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(item(*w, i)->Checked() && item(*w, i)->Selected(), i == 0);
        QVERIFY(w->btnTransmite->isEnabled());
    }

    // The name's column takes the rest of the list's width; a selected row's bar spans it all at once, not
    // only after a click on the header has laid the list out again.
    void barraDaLinhaInteira()
    {
        gravados(2);
        test::ScriptedPresenter caixas;
        auto w = abre();
        QTest::mouseClick(w->LvListview1->viewport(), Qt::LeftButton, {}, linha(0));
        QVERIFY(item(*w, 0)->Selected());
        // Lets pending layout and paint events run before the viewport is grabbed.
        QCoreApplication::processEvents();
        const QImage lista = w->LvListview1->viewport()->grab().toImage();
        // fim is 4 pixels from the right edge; vazia is x 86, inside the CREA cell, which is empty
        // for a volume with no receipt, so the sample holds only the bar's colour.
        const int y = linha(0).y(), fim = lista.width() - 4, vazia = 36 + 50; // inside the empty CREA cell
        const QColor barra = lista.pixelColor(vazia, y);
        // Row 1 is not selected, so a different colour at the same x shows the sample hit the
        // selection bar.
        QVERIFY(barra != lista.pixelColor(vazia, linha(1).y()));
        // The same colour at the right edge shows the bar reaches the end of the last column
        // without a header click.
        QCOMPARE(lista.pixelColor(fim, y), barra);
        QCOMPARE(caixas.textos(), QStringList());
    }

    // A transmitted file with the widest values of the columns of a fixed form (the receipt's number, the
    // counts' six digits) shows each of them whole, in the default font and in a larger desktop font.
    void valoresInteiros_data()
    {
        QTest::addColumn<int>("pontos");
        QTest::newRow("fonte padrão") << 0;
        QTest::newRow("fonte de 14 pt") << 14;
    }
    void valoresInteiros()
    {
        QFETCH(int, pontos);
        const QFont antes = QApplication::font();
        // The guard puts the application font back even when a check below returns early, so the
        // larger font can't reach the next test.
        const auto volta = qScopeGuard([&] { QApplication::setFont(antes); });
        if (pontos > 0) {
            QFont fonte = antes;
            fonte.setPointSize(pontos);
            QApplication::setFont(fonte);
        }
        VolumeTeste cheio;
        // 999999 is the widest six-digit count the columns have to show.
        cheio.estabelecimentos = 999999;
        cheio.vinculos = 999999;
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(1)), cheio));
        const QByteArray noventa = QByteArray("588888888").leftJustified(90, ' ');
        test::grava(recibo(test::nomeVolume(1)), noventa + SomaDeControle(noventa) + "\r\n");
        test::ScriptedPresenter caixas;
        auto w = abre();
        // "5905" followed by receipt characters 1 to 8, "88888888", the widest receipt number
        // shown.
        QCOMPARE(item(*w, 0)->Captions(ctCrea), QStringLiteral("590588888888"));
        QCOMPARE(item(*w, 0)->Captions(ctVinculos), QStringLiteral("999999"));
        lv::TLvColumns &colunas = w->LvListview1->Header().Columns();
        // Measured with the list's own font, so the 14 pt row measures the larger text.
        const QFontMetrics metricas(w->LvListview1->Font());
        for (const int coluna : {ctCrea, ctInscricao, ctPrefixo, ctSequencial, ctEstabelecimentos, ctVinculos}) {
            const QString valor = item(*w, 0)->Captions(coluna);
            // Each value is compared with the caption area of its own column in this item's
            // layout.
            const int cabe = item(*w, 0)->ItemRectArray(colunas[coluna]).CaptionArea.Width();
            QVERIFY2(metricas.horizontalAdvance(valor) <= cabe,
                     qPrintable(QStringLiteral("%1: %2 px em %3").arg(valor).arg(metricas.horizontalAdvance(valor)).arg(cabe)));
        }
    }

    // Esc with the focus in the list, and the close box, are Cancelar.
    void escECaixaDeFechar_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc in the list") << true;
        QTest::newRow("close box") << false;
    }
    void escECaixaDeFechar()
    {
        QFETCH(bool, esc);
        gravados(1);
        test::ScriptedPresenter caixas;
        test::ScriptedModal modal;
        bool fechou = false;
        modal.then([&](QDialog &d) {
            auto &w = static_cast<TfmTransmite &>(d);
            QTest::mouseClick(w.LvListview1->viewport(), Qt::LeftButton, {}, linha(0));
            QCOMPARE(QApplication::focusWidget(), w.LvListview1);
            if (esc)
                QTest::keyClick(w.LvListview1, Qt::Key_Escape);
            else
                w.close();
            // Taken inside the callback, while the dialog object still exists: it must be hidden
            // and its result Rejected.
            fechou = !w.isVisible() && w.result() == QDialog::Rejected;
        });
        // Opened with both flags set, so the checks below show that closing resets both print
        // settings.
        AbreTransmissao(nullptr, true, true);
        QVERIFY(fechou);
        QVERIFY(!Configuracao().ModoImprimeProtocolo);
        QCOMPARE(Configuracao().ProtocoloPeloAssistente, 0);
        QCOMPARE(caixas.textos(), QStringList());
    }

    // Print mode, as the menu and the print wizard open it; closing ends it.
    void modoImpressao_data()
    {
        QTest::addColumn<bool>("pelaAssistente");
        QTest::newRow("menu") << false;
        QTest::newRow("print wizard") << true;
    }
    void modoImpressao()
    {
        QFETCH(bool, pelaAssistente);
        gravados(2);
        test::ScriptedPresenter caixas;
        test::ScriptedModal modal;
        bool chegou = false;
        modal.then([&](QDialog &d) {
            auto &w = static_cast<TfmTransmite &>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Imprimir Protocolo de Transmissão"));
            QVERIFY(w.memoImprime->isVisible() && !w.memoTransmite->isVisible());
            QVERIFY(w.btnImprime->isVisible() && !w.btnTransmite->isVisible());
            QVERIFY(!w.chkSelectAll->isVisible());
            QVERIFY(Configuracao().ModoImprimeProtocolo);
            QCOMPARE(Configuracao().ProtocoloPeloAssistente, pelaAssistente ? 1 : 0);
            // In print mode the list has no check boxes and selects one row at a time.
            QCOMPARE(w.LvListview1->PaintInfoItem().CheckType(), lv::TLvCheckType::ectNone);
            QVERIFY(!w.btnImprime->isEnabled());
            QTest::mouseClick(w.LvListview1->viewport(), Qt::LeftButton, {}, linha(0));
            QTest::mouseClick(w.LvListview1->viewport(), Qt::LeftButton, {}, linha(1));
            // The click on row 1 has cleared row 0, so only one file can be printed at a time.
            QVERIFY(!item(w, 0)->Selected());
            QVERIFY(item(w, 1)->Selected());
            QVERIFY(w.btnImprime->isEnabled());
            QVERIFY(!w.btnTransmite->isEnabled());
            w.btnCancelar->click();
            chegou = true;
        });
        AbreTransmissao(nullptr, true, pelaAssistente);
        QVERIFY(chegou);
        // Records the object names of the dialogs shown modally; the protocol window is the only
        // one here.
        QCOMPARE(modal.shown, QStringList{QStringLiteral("fmTransmite")});
        QVERIFY(!Configuracao().ModoImprimeProtocolo);
        QCOMPARE(Configuracao().ProtocoloPeloAssistente, 0);
    }

    // Drive A:: without a medium (the user gives up) or empty: the warning and an empty list; with a file:
    // listed, and after its transmission drive A: is listed again.
    void unidadeA_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QStringList>("caixas");
        QTest::newRow("without medium") << 0
                                        << QStringList{QStringLiteral("Disquete com problema ou não há disquete no drive A:"),
                                                       QStringLiteral("Deseja interromper?"),
                                                       QStringLiteral("Unidade não contém declaração.")};
        QTest::newRow("empty") << 1 << QStringList{QStringLiteral("Unidade não contém declaração.")};
        QTest::newRow("with a file") << 2 << QStringList();
    }
    void unidadeA()
    {
        QFETCH(int, caso);
        gravados(1);
        // Case 0 never creates this folder, case 1 leaves it empty and case 2 puts volume 5 in it.
        const QString disquete = m_raiz->filePath(QStringLiteral("disquete"));
        if (caso > 0)
            QVERIFY(QDir().mkpath(disquete));
        if (caso == 2)
            QVERIFY(test::gravaVolume(disquete + QLatin1Char('/') + test::nomeVolume(5)));
        // Points drive A: at the folder for this test; init and cleanup clear it again.
        qputenv("GDVORN_UNIDADE_A", disquete.toLocal8Bit());
        test::ScriptedPresenter caixas;
        auto w = abre();
        QCOMPARE(quantos(*w), 1);
        item(*w, 0)->SetChecked(true);
        // Answers queued before the click; the without-medium row expects the drive box, "Deseja
        // interromper?" and then the warning, while the other rows show fewer boxes.
        caixas.answer(MessageButton::Cancel);
        caixas.answer(MessageButton::Yes);
        w->BitBtnA->click();
        // QTEST compares the recorded texts with this row's "caixas" column.
        QTEST(caixas.textos(), "caixas");
        // Without a medium or with an empty folder the list stays empty and Transmit disabled; the
        // test ends there.
        if (caso < 2) {
            QCOMPARE(quantos(*w), 0);
            QVERIFY(!w->btnTransmite->isEnabled());
            return;
        }
        QCOMPARE(quantos(*w), 1);
        QCOMPARE(w->Caminho(0), disquete + QLatin1Char('/') + test::nomeVolume(5));
        item(*w, 0)->SetChecked(true);
        w->btnTransmite->click();
        QCOMPARE(caixas.textos(), QStringList());
        // After transmitting, the listing is still drive A:'s folder, now with volume 5 shown as
        // transmitted.
        QCOMPARE(quantos(*w), 1);
        QCOMPARE(w->Caminho(0), disquete + QLatin1Char('/') + test::nomeVolume(5));
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itTransmitida));
    }

    // The list file's lines end in "2", or in "1" with the certificate box, which runs the certified
    // program; the stand-in gets no arguments and its receipt shows.
    void transmite_data()
    {
        QTest::addColumn<bool>("certificado");
        QTest::newRow("without certificate") << false;
        QTest::newRow("with certificate") << true;
    }
    void transmite()
    {
        QFETCH(bool, certificado);
        gravados(3);
        // The certified program gets its own path under the root and its own install, so the log
        // can show which of the two ran.
        Configuracao().CaminhoVornNetCertificado = Raiz() + QStringLiteral("/Certificado/VornNet2010");
        QVERIFY(test::instalaSimulador(Configuracao().CaminhoVornNetCertificado));
        test::ScriptedPresenter caixas;
        auto w = abre();
        w->chkCertif->setChecked(certificado);
        item(*w, 0)->SetChecked(true);
        item(*w, 2)->SetChecked(true);
        w->btnTransmite->click();
        QCOMPARE(caixas.textos(), QStringList());
        // Every line of the list file ends in "1" with the certificate box ticked and in "2"
        // without it.
        const QByteArray fim = certificado ? "1\r\n" : "2\r\n";
        // Volumes 1 and 3, in list order, each as its encoded full path followed by the ending;
        // volume 2 was not chosen and is absent.
        QCOMPARE(test::leArquivo(ArquivoListaTransmissao()),
                 QFile::encodeName(arquivo(test::nomeVolume(1))) + fim + QFile::encodeName(arquivo(test::nomeVolume(3))) + fim);
        const QByteArray registro = test::leArquivo(log());
        // An "argumentos" line with nothing after the space shows the program was given no
        // arguments.
        QVERIFY2(registro.contains("\nargumentos \n"), registro.constData());
        const QString programa = certificado ? Configuracao().CaminhoVornNetCertificado : Configuracao().CaminhoVornNet;
        QVERIFY(registro.contains("programa " + QFile::encodeName(programa) + "\n"));
        QCOMPARE(quantos(*w), 3);
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itTransmitida));
        QCOMPARE(item(*w, 1)->ImageIndex(), int(itGravada));
        QCOMPARE(item(*w, 2)->ImageIndex(), int(itTransmitida));
        // A fresh receipt gives a 12-character caption beginning "5905".
        QVERIFY(item(*w, 0)->Captions(ctCrea).startsWith(QLatin1String("5905")));
        QCOMPARE(item(*w, 0)->Captions(ctCrea).size(), 12);
        // The relisting after a run starts with nothing selected.
        QVERIFY(!w->btnTransmite->isEnabled()); // the new listing has nothing selected
    }

    // A file whose name is out of the pattern and one whose hash fails are skipped with their boxes; the
    // other is transmitted.
    void recusaArquivos()
    {
        const QString curto = QStringLiteral("Vorn2010_1122233300018010G.dec"); // 31 characters
        QVERIFY(test::gravaVolume(arquivo(curto)));
        gravados(2);
        QByteArray mudado = test::leArquivo(arquivo(test::nomeVolume(1)));
        // One byte of volume 1 changed after recording, so the file fails its check while its name
        // still fits the pattern.
        mudado[600] = 'Z';
        test::grava(arquivo(test::nomeVolume(1)), mudado);
        test::ScriptedPresenter caixas;
        auto w = abre();
        // The short-named file is the first row, ahead of volumes 1 and 2.
        QCOMPARE(w->Caminho(0), arquivo(curto));
        w->chkSelectAll->click();
        w->btnTransmite->click();
        // One error per skipped file, in list order: first the name outside the pattern, then the
        // file that fails its check.
        QCOMPARE(caixas.textos(),
                 (QStringList{QStringLiteral("A declaração não pode ser transmitida: nome do arquivo fora do padrão. Gere o "
                                             "arquivo novamente para transmissão."),
                              QStringLiteral("O arquivo \"") + test::nomeVolume(1) +
                                  QStringLiteral("\" não é uma declaração válida.\nUtilize a função \"Analisar Arquivo\" "
                                                 "para validar a declaração, depois tente novamente.")}));
        QCOMPARE(caixas.boxes.at(0).kind, MessageKind::Error);
        QCOMPARE(caixas.boxes.at(1).kind, MessageKind::Error);
        // Only volume 2 passed both checks, so it is the only line in the list file.
        QCOMPARE(test::leArquivo(ArquivoListaTransmissao()), QFile::encodeName(arquivo(test::nomeVolume(2))) + "2\r\n");
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itGravada));
        QCOMPARE(item(*w, 1)->ImageIndex(), int(itGravada));
        QCOMPARE(item(*w, 2)->ImageIndex(), int(itTransmitida));
    }

    // What goes wrong around the program: its box, nothing transmitted, and Transmit follows the
    // selection afterwards.
    void falhas_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("inicioDaCaixa");
        QTest::addColumn<bool>("rodou");
        QTest::newRow("certified program missing")
            << 0 << "Sua versão do VornNet não tem suporte à certificação digital.\nFaça a cópia (download)" << false;
        QTest::newRow("program missing") << 1 << "A transmissão da declaração via internet é feita com a utilização\n"
                                                 "do programa VornNet2010, não encontrado nesse computador."
                                         << false;
        // Case 2 removes the execute permission from the installed program.
        QTest::newRow("not executable") << 2 << "Não foi possível executar o programa " << false;
        // Case 3 runs the program with the "falha" option: it starts, so the log appears, but no
        // box is shown.
        QTest::newRow("program fails") << 3 << "" << true;
    }
    void falhas()
    {
        QFETCH(int, caso);
        QFETCH(QString, inicioDaCaixa);
        QFETCH(bool, rodou);
        gravados(1);
        TConfiguracao &c = Configuracao();
        if (caso == 0)
            c.CaminhoVornNetCertificado = Raiz() + QStringLiteral("/Certificado/VornNet2010");
        if (caso == 1)
            QVERIFY(QFile::remove(c.CaminhoVornNet));
        if (caso == 2)
            QVERIFY(QFile::setPermissions(c.CaminhoVornNet, QFile::ReadOwner | QFile::WriteOwner));
        if (caso == 3)
            qputenv("GDVORN_SIMULADOR", "falha");
        test::ScriptedPresenter caixas;
        auto w = abre();
        w->chkCertif->setChecked(caso == 0);
        item(*w, 0)->SetChecked(true);
        w->btnTransmite->click();
        if (inicioDaCaixa.isEmpty()) {
            QCOMPARE(caixas.textos(), QStringList());
        } else {
            QCOMPARE(caixas.boxes.size(), 1);
            QVERIFY2(caixas.boxes.at(0).text.startsWith(inicioDaCaixa), qPrintable(caixas.boxes.at(0).text));
        }
        if (caso == 2) {
            QVERIFY(caixas.boxes.at(0).text.startsWith(QStringLiteral("Não foi possível executar o programa ") +
                                                       c.CaminhoVornNet + QStringLiteral(".\n")));
            // The text runs past the path and its ".\n", so the box also carries a reason after
            // the program's name.
            QVERIFY(caixas.boxes.at(0).text.size() > inicioDaCaixa.size() + c.CaminhoVornNet.size() + 2);
        }
        QCOMPARE(QFileInfo::exists(log()), rodou);
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itGravada));
        QVERIFY(!QFileInfo::exists(recibo(test::nomeVolume(1))));
        // A listing follows a run (nothing selected); otherwise the choice stays, and Transmit with it.
        const bool listouDeNovo = caso >= 2;
        QCOMPARE(item(*w, 0)->Selected(), !listouDeNovo);
        QCOMPARE(w->btnTransmite->isEnabled(), !listouDeNovo);
        // The program is found missing only after the list file is written, so the file still
        // holds volume 1's line.
        if (caso == 1)
            QCOMPARE(test::leArquivo(ArquivoListaTransmissao()), QFile::encodeName(arquivo(test::nomeVolume(1))) + "2\r\n");
    }

    // The disk fills up while the list file is written over the one of an earlier transmission (a
    // file-size limit stands in for it): that list is whole, the box says the disk is full and names the
    // file, and the transmission program is not started.
    void listaComDiscoCheio()
    {
        gravados(1);
        test::grava(ArquivoListaTransmissao(), "antigo");
        test::ScriptedPresenter caixas;
        auto w = abre();
        item(*w, 0)->SetChecked(true);
        // The file-size limit and the ignored signal are set inside the lambda run by
        // test::emProcessoFilho, whose exit code comes back as codigo.
        const int codigo = test::emProcessoFilho([&] {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
            // the process, so the program's write failure path runs.
            std::signal(SIGXFSZ, SIG_IGN);
            // Any write taking a file past 50 bytes fails.
            const rlimit limite{50, 50};
            setrlimit(RLIMIT_FSIZE, &limite);
            // Boxes recorded earlier are cleared so only those from this click are counted.
            caixas.boxes.clear();
            w->btnTransmite->click();
            const QString esperado = QStringLiteral("Não há espaço livre no disco de destino para gravar o arquivo \"") +
                                     ArquivoListaTransmissao() + QLatin1Char('"');
            // _exit returns the result without running destructors: 0 for exactly one error box
            // that starts with the disk-full text and names the list file, 3 otherwise.
            _exit(caixas.boxes.size() == 1 && caixas.boxes.at(0).kind == MessageKind::Error &&
                          caixas.boxes.at(0).text.startsWith(esperado)
                      ? 0
                      : 3);
        });
        QCOMPARE(codigo, 0);
        // The old list is still whole, so a failed write does not damage the earlier file.
        QCOMPARE(test::leArquivo(ArquivoListaTransmissao()), QByteArray("antigo"));
        // The root holds no other file whose name begins "Vornnet.ini".
        QCOMPARE(QDir(Raiz()).entryList({QStringLiteral("Vornnet.ini*")}, QDir::Files), QStringList{"Vornnet.ini"});
        QVERIFY(!QFileInfo::exists(log()));
    }

    // While the program runs the window waits, takes no input (an Esc given meanwhile is dropped) and
    // lists again once the program is gone.
    void programaPendurado()
    {
        gravados(1);
        // The "pendura" option keeps the program running until the watcher kills it.
        qputenv("GDVORN_SIMULADOR", "pendura");
        test::ScriptedPresenter caixas;
        auto w = abre();
        item(*w, 0)->SetChecked(true);
        long pid = 0;
        bool habilitada = true;
        QWidget *janela = w.get();
        // Converted to a std::string here, so the watcher thread touches no Qt object to read the
        // log.
        const std::string arquivoLog = QFile::encodeName(log()).toStdString();
        // Made here: an input event finds its device on the GUI thread.
        auto *esc = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The watcher waits for the program's pid, notes whether the window is enabled, posts Esc,
        // waits 300 ms and kills the program, which ends the window's wait.
        std::thread vigia([&] {
            pid = pidDoSimulador(arquivoLog, 20000);
            if (pid <= 0) {
                // postEvent would take ownership of the event; when it is never posted the watcher
                // deletes it itself.
                delete esc;
                return;
            }
            // Read while the program still runs, so it shows the window's state during the wait.
            habilitada = janela->isEnabled();
            QCoreApplication::postEvent(janela, esc);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(pid_t(pid), SIGKILL);
        });
        QElapsedTimer relogio;
        relogio.start();
        // The click returns only once the program has ended, which here is after the kill.
        w->btnTransmite->click();
        vigia.join();
        QVERIFY(pid > 0);
        // The wait took at least the watcher's 300 ms, so the click really blocked until the
        // program was gone.
        QVERIFY(relogio.elapsed() >= 300);
        QVERIFY(!habilitada);
        // Delivers the posted Esc and any pending events; the window still visible and enabled
        // afterwards shows the Esc was dropped.
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(quantos(*w), 1);
        // The killed program wrote no receipt, so the file is still shown as Gravada.
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itGravada));
    }

    // The protocol of a receipt: its ten values, or "Arquivo .rec inválido" for a receipt that does not
    // pass its check.
    void protocolo_data()
    {
        // Passed as GDVORN_SIMULADOR to the program that writes the receipt.
        QTest::addColumn<QByteArray>("opcoes");
        // A 1-based position in the receipt whose character is flipped after transmission.
        QTest::addColumn<int>("mudaPosicao"); // 0: none
        QTest::addColumn<int>("vinculos");
        QTest::addColumn<QString>("crea");    // empty: refused
        // The links as printed: 12345 becomes "12.345", while 45 and 2 stay as they are.
        QTest::addColumn<QString>("qtdVinc");
        QTest::newRow("5, 45 links") << QByteArray("quando=050320111432") << 0 << 45 << "5905" << "45";
        QTest::newRow("3, 12345 links") << QByteArray("inicio=3,quando=050320111432") << 0 << 12345 << "3903" << "12.345";
        QTest::newRow("9") << QByteArray("inicio=9,quando=050320111432") << 0 << 2 << "9909" << "2";
        QTest::newRow("changed character 1") << QByteArray() << 1 << 2 << "" << "";
        QTest::newRow("changed character 90") << QByteArray() << 90 << 2 << "" << "";
        QTest::newRow("crc-errado") << QByteArray("crc-errado") << 0 << 2 << "" << "";
        QTest::newRow("curto") << QByteArray("curto") << 0 << 2 << "" << "";
    }
    void protocolo()
    {
        QFETCH(QByteArray, opcoes);
        QFETCH(int, mudaPosicao);
        QFETCH(int, vinculos);
        QFETCH(QString, crea);
        QFETCH(QString, qtdVinc);
        VolumeTeste v;
        v.estabelecimentos = 123;
        v.vinculos = vinculos;
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(1)), v));
        QVERIFY(test::gravaVolume(arquivo(test::nomeVolume(2))));
        qputenv("GDVORN_SIMULADOR", opcoes);
        test::ScriptedPresenter caixas;
        {
            auto w = abre();
            item(*w, 0)->SetChecked(true);
            w->btnTransmite->click();
            // A receipt written wrong shows as such, not as a transmission.
            QCOMPARE(item(*w, 0)->ImageIndex(), int(crea.isEmpty() && !mudaPosicao ? itReciboInvalido : itTransmitida));
        }
        if (mudaPosicao) {
            QByteArray r = test::leArquivo(recibo(test::nomeVolume(1)));
            // Swaps the character at index mudaPosicao - 1: '0' becomes '1' and anything else
            // becomes '0'; position 1 is index 0 and 90 is index 89, the last of the 90-character
            // part.
            r[mudaPosicao - 1] = r.at(mudaPosicao - 1) == '0' ? '1' : '0';
            test::grava(recibo(test::nomeVolume(1)), r);
        }
        test::GravadorRelatorios saida;
        // Opened in print mode, after the transmission window above has been destroyed.
        auto w = abre(true);
        // A file not transmitted: its warning, nothing printed.
        QTest::mouseClick(w->LvListview1->viewport(), Qt::LeftButton, {}, linha(1));
        w->btnImprime->click();
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Declaração não transmitida.")});
        QCOMPARE(caixas.boxes.at(0).kind, MessageKind::Warning);
        // Cleared so the next comparison sees only the boxes from printing volume 1.
        caixas.boxes.clear();
        QTest::mouseClick(w->LvListview1->viewport(), Qt::LeftButton, {}, linha(0));
        w->btnImprime->click();
        // Printing leaves the button enabled, whether or not the receipt was accepted.
        QVERIFY(w->btnImprime->isEnabled());
        if (crea.isEmpty()) {
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Arquivo .rec inválido")});
            QCOMPARE(caixas.boxes.at(0).kind, MessageKind::Error);
            QCOMPARE(saida.relatorios.size(), 0);
            return;
        }
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(saida.relatorios.size(), 1);
        QCOMPARE(saida.relatorios.at(0).nome, QStringLiteral("Transmissao"));
        const QByteArray linhaRecibo = PrimeiraLinhaRecibo(recibo(test::nomeVolume(1)));
        // Pages are joined with form feeds, so one contains check searches every page.
        const QString pagina = saida.relatorios.at(0).paginas.join(QLatin1Char('\f'));
        // Receipt characters 58 to 89, 32 in all, are cut into eight groups of four and joined by
        // seven dots, 39 characters.
        const QString hash = QString::fromLatin1(linhaRecibo.mid(58, 32));
        QStringList grupos;
        for (int i = 0; i < 8; ++i)
            grupos << hash.mid(4 * i, 4);
        // The expected values: the receipt number ("5905" + "12345678" in the first row), the
        // inscrição, the links, the 123 establishments, the volume's SomaDeControle, the date and
        // time taken from quando=050320111432 ("05/03/2011 às " and "14:32"), the grouped hash and
        // receipt characters 90 to 99.
        const QStringList valores{crea + QString::fromLatin1(linhaRecibo.mid(1, 8)),
                                  QStringLiteral("11.222.333/0001-81"),
                                  qtdVinc,
                                  QStringLiteral("123"),
                                  QString::fromLatin1(SomaDeControle(test::leArquivo(arquivo(test::nomeVolume(1))))),
                                  QStringLiteral("05/03/2011 às "),
                                  QStringLiteral("14:32"),
                                  grupos.join(QLatin1Char('.')),
                                  QString::fromLatin1(linhaRecibo.mid(90, 10))};
        for (const QString &valor : valores)
            QVERIFY2(pagina.contains(valor.trimmed()), qPrintable(valor + QStringLiteral(" in\n") + pagina));
        // the run closed the project: its parameters do not reach the next report
        QVERIFY(dmRaveRelatorios->RvProject2.GetParam(QStringLiteral("Data")).isEmpty());
    }

    // No printer: the preview without its print button, and the warning.
    void semImpressora()
    {
        gravados(1);
        test::ScriptedPresenter caixas;
        {
            auto w = abre();
            item(*w, 0)->SetChecked(true);
            w->btnTransmite->click();
        }
        test::GravadorRelatorios saida;
        // The recorder reports no printer for this test.
        saida.impressora = false;
        auto w = abre(true);
        QTest::mouseClick(w->LvListview1->viewport(), Qt::LeftButton, {}, linha(0));
        w->btnImprime->click();
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não há impressoras instaladas.")});
        QCOMPARE(saida.relatorios.size(), 1);
        // The preview opens without its print button, besides the warning.
        QVERIFY(!saida.relatorios.at(0).imprimeDaVisualizacao);
    }
    // The whole way from the main window: the recording wizard writes to "Drive C:", its page 04's
    // "Transmitir" opens this window on the file just written, which is transmitted through the stand-in;
    // then "Imprimir > Protocolo de Transmissão" prints its protocol.
    void gravaTransmiteImprime()
    {
        // The tables are filled so recording succeeds: one establishment with two links, each a
        // vinculoDeTeste for one of the two employees.
        test::preencheTabelasValidas(*m_tabelas);
        test::insereTabelasDoVinculo(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), test::responsavelValido());
        const QString inscricao = QStringLiteral("11222333000181");
        m_tabelas->insere(QStringLiteral("bd8emp"),
                          test::estabelecimentoDeTeste({{"CoCgcCeiEstabelecimento", inscricao},
                                                        {"InVornNegEstabelecimento", "0"},
                                                        {"NuVinculosEstabelecimento", "2"}}));
        for (const auto &[pis, nome] : {std::pair{"13000000002", "ANA MARIA SOUZA"}, std::pair{"13000000010", "BRUNO COSTA LIMA"}})
            m_tabelas->insere(QStringLiteral("bd8vinc"),
                              test::vinculoDeTeste(QString::fromLatin1(pis), {{"CoCgcCeiEstabelecimento", inscricao},
                                                                              {"NoEmpregado", QString::fromLatin1(nome)}}));
        RegistraGravacao();
        RegistraTransmissao();
        m_programa->create(fmGDVORN);
        // The main window reads the same program path, so the run from its menu reaches the
        // installed program.
        QCOMPARE(fmGDVORN->Config.CaminhoVornNet, Configuracao().CaminhoVornNet);
        fmGDVORN->show();
        fmGDVORN->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fmGDVORN));
        test::ScriptedPresenter caixas;
        test::GravadorRelatorios saida;
        test::ScriptedModal modal;
        QString gravado;
        // The first modal is the recording wizard: pages 00, 02 (all selected), 01, then 03 with
        // the date and drive, then page 04's button, which opens the transmission window.
        modal.then([&](QDialog &d) {
            d.findChild<TfmGravaDecl00 *>()->bbAvancar->click();
            auto *p02 = d.findChild<TfmGravaDecl02 *>();
            p02->ckSelecionarTudo->click();
            p02->bbAvancar->click();
            d.findChild<TfmGravaDecl01 *>()->bbAvancar->click();
            auto *p03 = d.findChild<TfmGravaDecl03 *>();
            p03->mdDataConcluir->setFocus();
            p03->mdDataConcluir->selectAll();
            // The date is typed as digits, "15032011", into the selected field.
            QTest::keyClicks(p03->mdDataConcluir, QStringLiteral("15032011"));
            p03->cbDriveConcluir->setCurrentIndex(p03->cbDriveConcluir->findText(QStringLiteral("Drive C:")));
            p03->bbAvancar->click();
            // Taken before page 04's button is clicked, as that click opens the transmission
            // window, which checks the path against this value.
            gravado = Configuracao().CaminhoArquivoGerado;
            d.findChild<TfmGravaDecl04 *>()->Button1->click();
        });
        bool transmitiu = false;
        // The second modal is the transmission window, shown through page 04 with the new file as
        // its only row.
        modal.then([&](QDialog &d) {
            auto &w = static_cast<TfmTransmite &>(d);
            QCOMPARE(quantos(w), 1);
            QCOMPARE(w.Caminho(0), gravado);
            QCOMPARE(item(w, 0)->ImageIndex(), int(itGravada));
            QCOMPARE(item(w, 0)->Captions(ctInscricao), QStringLiteral("11.222.333/0001-81"));
            QCOMPARE(item(w, 0)->Captions(ctVinculos), QStringLiteral("2"));
            QTest::mouseClick(w.LvListview1->viewport(), Qt::LeftButton, {}, linha(0));
            QVERIFY(item(w, 0)->Checked());
            // Space on the focused button clicks it; the transmission finishes before the next
            // line runs.
            QTest::keyClick(w.btnTransmite, Qt::Key_Space);
            QCOMPARE(test::leArquivo(ArquivoListaTransmissao()), QFile::encodeName(gravado) + "2\r\n");
            QVERIFY(test::leArquivo(log()).contains("\nargumentos \n"));
            QCOMPARE(item(w, 0)->ImageIndex(), int(itTransmitida));
            QVERIFY(item(w, 0)->Captions(ctCrea).startsWith(QLatin1String("590")));
            QCOMPARE(item(w, 0)->Captions(ctCrea).size(), 12);
            w.btnCancelar->click();
            transmitiu = true;
        });
        fmGDVORN->ControlaBotoes();
        // Runs both modal callbacks in turn; it returns once the wizard has closed.
        fmGDVORN->Gravardeclarao1->trigger();
        QVERIFY(!gravado.isEmpty());
        // "Drive C:" writes into the Transmite folder.
        QCOMPARE(QFileInfo(gravado).path(), m_transmite);
        // The wizard gone, the main window is active again and the focus reaches the hand-over edit.
        fmGDVORN->activateWindow();
        // QTRY lets the event loop run until the transmission callback has finished.
        QTRY_VERIFY(transmitiu);
        QVERIFY(!fmGDVORN->edTrans->isVisible());
        QCOMPARE(modal.shown, (QStringList{QStringLiteral("fmGravaDecl"), QStringLiteral("fmTransmite")}));
        QCOMPARE(caixas.textos(), QStringList());

        // The third modal is the protocol window, opened from the print menu in print mode.
        modal.then([&](QDialog &d) {
            auto &w = static_cast<TfmTransmite &>(d);
            QVERIFY(w.btnImprime->isVisible());
            QTest::mouseClick(w.LvListview1->viewport(), Qt::LeftButton, {}, linha(0));
            QTest::keyClick(w.btnImprime, Qt::Key_Space);
        });
        fmGDVORN->ProtocolodeTransmisso1->trigger();
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(saida.relatorios.size(), 1);
        QCOMPARE(saida.relatorios.at(0).nome, QStringLiteral("Transmissao"));
        const QString pagina = saida.relatorios.at(0).paginas.join(QLatin1Char('\f'));
        const QByteArray linhaRecibo = PrimeiraLinhaRecibo(NomeReciboTransmissao(gravado));
        QVERIFY(VerificaCRC(linhaRecibo));
        // Every value ParametrosTransmissao takes from the receipt must appear on the printed
        // pages.
        for (const auto &[nome, valor] : ParametrosTransmissao(linhaRecibo, 2010))
            QVERIFY2(pagina.contains(valor.trimmed()), qPrintable(nome + QStringLiteral(": ") + valor + QStringLiteral(" in\n") + pagina));
        const auto p = ParametrosTransmissao(linhaRecibo, 2010);
        // The inscrição fits one of two masks: 00.000.000/0000-00 or 00000.00000-00.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d{3}\\.\\d{3}/\\d{4}-\\d\\d$|^\\d{5}\\.\\d{5}-\\d\\d$")).match(p.at(2).second).hasMatch());
        // Links and establishments printed as "2" and "1", matching the tables filled above.
        QCOMPARE(p.at(3).second, QStringLiteral("2"));
        QCOMPARE(p.at(4).second, QStringLiteral("1"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} às $")).match(p.at(6).second).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(p.at(7).second).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{4}\\.){7}[0-9A-F]{4}$")).match(p.at(8).second).hasMatch());
        // The hash without its dots equals the recorded volume's last 34 bytes less the final two.
        QCOMPARE(QString(p.at(8).second).remove(QLatin1Char('.')), QString::fromLatin1(test::leArquivo(gravado).right(34).left(32)));
        QVERIFY(!Configuracao().ModoImprimeProtocolo);
    }
    // A receipt that fails its check: the file shows "Recibo inválido", not "Transmitida", and may be
    // sent again; the new receipt shows it transmitted.
    void reciboInvalidoReenviado()
    {
        gravados(1);
        // Padded with '0' to 100 characters and given no SomaDeControle, so the receipt fails its
        // check.
        test::grava(recibo(test::nomeVolume(1)), QByteArray("512345678").leftJustified(100, '0') + "\r\n");
        test::ScriptedPresenter caixas;
        auto w = abre();
        QCOMPARE(quantos(*w), 1);
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itReciboInvalido));
        // The legend panel must exist, and one of its non-empty labels names the invalid receipt.
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("paLegenda")));
        QStringList legenda;
        for (const QLabel *l : w->findChild<QWidget *>(QStringLiteral("paLegenda"))->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                legenda << l->text();
        QVERIFY(legenda.contains(QStringLiteral("Recibo inválido")));
        item(*w, 0)->SetChecked(true);
        w->btnTransmite->click();
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(test::leArquivo(ArquivoListaTransmissao()), QFile::encodeName(arquivo(test::nomeVolume(1))) + "2\r\n");
        QCOMPARE(quantos(*w), 1);
        QCOMPARE(item(*w, 0)->ImageIndex(), int(itTransmitida));
        // The program wrote a new receipt over the bad one, and it now passes the check.
        QVERIFY(VerificaCRC(PrimeiraLinhaRecibo(recibo(test::nomeVolume(1)))));
    }

    // A diskette folder given as a relative path: the list file holds the volume's full path, and the
    // transmission program, which runs elsewhere, finds it.
    void disqueteRelativo()
    {
        gravados(1);
        const QString antes = QDir::currentPath();
        // The current folder becomes the root, so the relative "disquete" given below resolves to
        // the folder made here.
        QVERIFY(QDir::setCurrent(m_raiz->path()));
        const QString disquete = m_raiz->filePath(QStringLiteral("disquete"));
        QVERIFY(QDir().mkpath(disquete));
        QVERIFY(test::gravaVolume(disquete + QLatin1Char('/') + test::nomeVolume(5)));
        // A relative path for drive A:, resolved against the current folder.
        qputenv("GDVORN_UNIDADE_A", "disquete");
        test::ScriptedPresenter caixas;
        auto w = abre();
        w->BitBtnA->click();
        QCOMPARE(quantos(*w), 1);
        item(*w, 0)->SetChecked(true);
        w->btnTransmite->click();
        const QByteArray lista = test::leArquivo(ArquivoListaTransmissao());
        // The folder is restored before the checks below, which may return, so a failure can't
        // leave later tests running in the root.
        QVERIFY(QDir::setCurrent(antes));
        QVERIFY2(caixas.textos().isEmpty(), qPrintable(caixas.textos().join(QLatin1Char('|'))));
        // The list holds the volume's absolute path, not the relative one.
        QCOMPARE(lista, QFile::encodeName(disquete + QLatin1Char('/') + test::nomeVolume(5)) + "2\r\n");
        // The receipt was written next to the volume in the diskette folder.
        QVERIFY(QFileInfo::exists(disquete + QLatin1Char('/') + test::nomeVolume(5).chopped(4) + QStringLiteral(".rec")));
    }
};

// Builds the application and runs each private slot in turn between init and cleanup.
QTEST_MAIN(tst_ufmTransmite)
#include "tst_ufmTransmite.moc"
