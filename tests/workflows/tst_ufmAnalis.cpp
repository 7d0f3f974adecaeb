// The analysis wizard driven offscreen on files written by the record builders: boxes through the
// scripted presenter, the wizard through the scripted modal executor, the file dialog through its seam,
// reports through the recorder. This file covers checking a file (page 00), the findings (page 01) and
// the correction path; tst_ufmAnalisGravacao the rewrite, the success page and the split mode.

#include "Relatorio/ugRelatorios.h"
#include "app/base/Database.h"
#include "app/udmGDVorn.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "app/ugDrives.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ugAnalis.h"

#include "tests/workflows/BancadaAnalise.h"
#include "ConteudoArquivo.h"
#include "GravadorRelatorios.h"
#include "ScriptedFileDialog.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

// Each test function, and each row of a data-driven one, gets a new BancadaAnalise from init that
// cleanup destroys. The bench writes the input file and starts commands through the main window.
// Presenter, modal executor, file dialog and report recorder are local objects created inside each
// test before the wizard runs; their lists are checked after it ends. Wizard steps run either
// directly on a wizard from CriaAnalise, or inside the callback that roda or then hands each modal
// dialog as it opens. Rows that leave work tables behind end with semTabelas, which checks that
// they are gone.
class tst_ufmAnalis : public QObject {
    Q_OBJECT

    std::unique_ptr<BancadaAnalise> m_b;

private slots:
    // Qt Test calls init before every row, so no file, table or setting written by one row reaches
    // the next.
    void init() { m_b = std::make_unique<BancadaAnalise>(); }
    void cleanup() { m_b.reset(); }

    void modoResultado_data()
    {
        QTest::addColumn<int>("consistencia");
        QTest::addColumn<bool>("particao");
        QTest::addColumn<QString>("modo");
        // The rows map consistency values to modes: 0 to "3", 3 to "2", 2 to "1" and 1 to "0".
        QTest::newRow("nada") << 0 << false << "3";
        QTest::newRow("erros e avisos") << 3 << false << "2";
        QTest::newRow("erros") << 2 << false << "1";
        QTest::newRow("avisos") << 1 << false << "0";
        // The split flag overrides the value: 3, which alone gives "2", gives "3" when splitting.
        QTest::newRow("particao") << 3 << true << "3";
    }
    void modoResultado()
    {
        QFETCH(int, consistencia);
        QFETCH(bool, particao);
        QFETCH(QString, modo);
        // The data column is an int, so it is narrowed to the quint8 that ModoResultadoDe takes;
        // every row value fits.
        QCOMPARE(ModoResultadoDe(quint8(consistencia), particao), modo);
    }

    // The CREA of a rectification: CriticaCrea first, then the rectification's rule.
    void creaRetificacao_data()
    {
        QTest::addColumn<QString>("crea");
        QTest::addColumn<QString>("codigo");
        // An empty CREA and a malformed one share a code, and the zeros row shares its code with
        // the bad second digit, so each row pins the first check that refuses it.
        QTest::newRow("vazio") << "" << "0040";
        QTest::newRow("zeros") << "000000000000" << "3734";
        QTest::newRow("malformado") << "12345" << "0040";
        QTest::newRow("segundo digito") << "123456789012" << "3734";
        // The padded valid CREA gives "0000", so spaces around the number are not a refusal.
        QTest::newRow("valido") << " 192345678901 " << "0000";
    }
    void creaRetificacao()
    {
        QFETCH(QString, crea);
        QFETCH(QString, codigo);
        QCOMPARE(CriticaCreaAnalise(crea), codigo);
    }

    // A file that is not there, a folder, or one that cannot be read: the box, the page stays.
    void arquivoRecusado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        const QString falta = QStringLiteral("O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");
        QTest::newRow("ausente") << "ausente" << falta;
        QTest::newRow("pasta") << "pasta" << falta;
        QTest::newRow("ilegivel") << "ilegivel"
                                  << QStringLiteral("Erro: Não é possivel ler o arquivo. Feche todos os programas que "
                                                    "possam estar utilizando-o e tente novamente");
    }
    void arquivoRecusado()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        // The missing-file row keeps this default, a name that is never written in the bench
        // folder.
        QString nome = m_b->pasta(QStringLiteral("nada.txt"));
        if (caso == QLatin1String("pasta")) {
            // An empty name gives the bench folder itself, which exists but is not a file, and
            // must still get the missing-file message.
            nome = m_b->pasta(QString());
        } else if (caso == QLatin1String("ilegivel")) {
            m_b->escreveArquivo({});
            // arquivoIlegivel returns an empty name when it cannot make the written file
            // unreadable for the current user; the row is then skipped rather than failed.
            nome = arquivoIlegivel(m_b->arquivo());
            if (nome.isEmpty())
                QSKIP("no file that this user cannot read");
        }
        ScriptedPresenter caixas;
        auto assistente = CriaAnalise(nullptr);
        assistente->show();
        assistente->inicia();
        // avanca types the name on page 00 and presses Avançar, so the box comes from the file
        // check and not from the locate dialog.
        avanca(*assistente, nome);
        QCOMPARE(caixas.textos(), QStringList{mensagem});
        auto *p00 = pagina<TfmAnalis00>(*assistente);
        QCOMPARE(atual(*assistente), p00);
        QVERIFY(p00->PLocalizar->isVisible());
        QCOMPARE(p00->arquivo->text(), nome);
        // Focus on the name edit is checked for the missing and folder rows; the unreadable row
        // checks only the box, page and text.
        if (caso != QLatin1String("ilegivel"))
            QCOMPARE(assistente->focusWidget(), p00->arquivo);
    }

    // Structure errors: the error panel, its report with the year, Voltar to an empty locate panel.
    void errosDeEstrutura()
    {
        // Bytes after the trailer are what make the structure check fail while the file itself is
        // readable.
        m_b->escreveArquivo({.cauda = "lixo depois do trailer"});
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        auto assistente = CriaAnalise(nullptr);
        assistente->show();
        assistente->inicia();
        avanca(*assistente, m_b->arquivo());
        auto *p00 = pagina<TfmAnalis00>(*assistente);
        QCOMPARE(atual(*assistente), p00);
        QVERIFY(p00->paErroEstrut->isVisible());
        QVERIFY(!p00->PLocalizar->isVisible());
        QCOMPARE(p00->bbCancelar->text(), QStringLiteral("&Fechar"));
        QVERIFY(p00->bbVoltar->isEnabled());
        p00->bbErroVisual->click();
        QCOMPARE(relatorios.relatorios.size(), 1);
        QCOMPARE(relatorios.relatorios.first().nome, QStringLiteral("rptErrosEstrutura"));
        // The report pages are joined into one string so the year is found on whichever page it
        // lands.
        QVERIFY(relatorios.relatorios.first().paginas.join(QString()).contains(QLatin1String("2010")));
        QVERIFY(p00->bbErroVisual->isEnabled());
        // Voltar resets the whole page: empty name, Avançar and Voltar disabled, and Cancelar's
        // caption back from Fechar.
        p00->bbVoltar->click();
        QVERIFY(p00->PLocalizar->isVisible());
        QVERIFY(!p00->paErroEstrut->isVisible());
        QCOMPARE(p00->arquivo->text(), QString());
        QVERIFY(!p00->bbAvancar->isEnabled());
        QVERIFY(!p00->bbVoltar->isEnabled());
        QCOMPARE(p00->bbCancelar->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(caixas.textos(), QStringList());
    }

    // The analyser cannot make its working copy (a file that opens but cannot be read): its own warning,
    // back to the locate panel, and no consistency analysis over tables that are not there.
    void copiaDeTrabalhoImpossivel()
    {
        // On Linux /proc/self/mem opens as a regular file but reading from its start fails, which
        // is how the working copy is made to fail after the file check passed.
        const QString ilegivel = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(ilegivel).isFile())
            QSKIP("no /proc/self/mem here");
        ScriptedPresenter caixas;
        auto assistente = CriaAnalise(nullptr);
        assistente->show();
        assistente->inicia();
        avanca(*assistente, ilegivel);
        auto *p00 = pagina<TfmAnalis00>(*assistente);
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Ocorreu erro na cópia do arquivo ") + ilegivel});
        QCOMPARE(atual(*assistente), p00);
        QVERIFY(p00->PLocalizar->isVisible());
        QVERIFY(!p00->PEstrutura->isVisible());
        QCOMPARE(p00->arquivo->text(), QString());
        // te8errwa missing shows the consistency analysis never ran after the failed copy.
        QVERIFY(!existe(QStringLiteral("te8errwa")));
    }

    // Cancel during the structure check: Yes ends the wizard; No lets the check reach its result.
    void cancelaVerificacao_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("sim") << true;
        QTest::newRow("nao") << false;
    }
    void cancelaVerificacao()
    {
        QFETCH(bool, sim);
        // 400 links make the structure check long enough for its bar to pass 10 before it ends.
        m_b->escreveArquivo({.vinculos = 400});
        ScriptedPresenter caixas;
        // The answer is queued before the wizard starts, so the "Deseja interromper?" box gets Yes
        // or No as soon as Esc asks.
        caixas.answer(sim ? MessageButton::Yes : MessageButton::No);
        ScriptedModal modal;
        bool pedido = false;
        bool resultado = false;
        modal.then([&](QDialog &d) {
            auto *p00 = pagina<TfmAnalis00>(d);
            connect(p00->pbEstrutura, &QProgressBar::valueChanged, p00, [&, p00](int v) {
                // The flag makes Esc go out once, on the first progress value of at least 10, even
                // though the bar keeps moving after a No.
                if (v >= 10 && !pedido) {
                    pedido = true;
                    QVERIFY(p00->AnalisandoEstrutura);
                    QTest::keyClick(&d, Qt::Key_Escape);
                }
            });
            avanca(d, m_b->arquivo());
            // Reaching page 01 means the check finished; this is expected only when the answer was
            // No.
            resultado = atual(d) == pagina<TfmAnalis01>(d);
            QCOMPARE(d.isVisible(), !sim);
            if (resultado)
                pagina<TfmAnalis01>(d)->BtCancelar->click();
        });
        m_b->comando("Analisador2");
        QVERIFY(pedido);
        QCOMPARE(caixas.textos().value(0), QStringLiteral("Deseja interromper?"));
        QCOMPARE(resultado, !sim);
        // Both answers must leave no work table, the Yes row ending mid-check included.
        m_b->semTabelas();
    }

    // Cancel during the consistency analysis: the locate panel again, or, from the transmission window,
    // the end of the wizard.
    void cancelaConsistencia_data()
    {
        QTest::addColumn<bool>("viaTransmissao");
        QTest::newRow("menu") << false;
        QTest::newRow("janela de transmissao") << true;
    }
    void cancelaConsistencia()
    {
        QFETCH(bool, viaTransmissao);
        m_b->escreveArquivo({.vinculos = 400});
        ScriptedPresenter caixas;
        caixas.answer(MessageButton::Yes);
        ScriptedModal modal;
        bool pedido = false;
        // From the transmission window the wizard opens with the file already chosen; from the
        // menu it opens on the empty locate panel.
        const auto abre = [&] {
            if (viaTransmissao)
                AbreAnalise(nullptr, m_b->arquivo());
            else
                m_b->comando("Analisador2");
        };
        QVERIFY(BancadaAnalise::roda(modal, abre, [&](QDialog &d) {
            auto *p00 = pagina<TfmAnalis00>(d);
            connect(p00->pbConsistencia, &QProgressBar::valueChanged, p00, [&, p00](int v) {
                // Cancel is clicked once, when the consistency bar first reaches 5, while
                // AnalisandoConsistencia is still set.
                if (v >= 5 && !pedido) {
                    pedido = true;
                    QVERIFY(p00->AnalisandoConsistencia);
                    p00->bbCancelar->click();
                }
            });
            // With the file preset, only Avançar is needed; avanca would also type the name.
            if (viaTransmissao)
                p00->bbAvancar->click();
            else
                avanca(d, m_b->arquivo());
            QVERIFY(pedido);
            // Via transmission the cancel closes the wizard; from the menu the dialog stays, reset
            // to page 00.
            QCOMPARE(d.isVisible(), !viaTransmissao);
            if (!viaTransmissao) {
                QCOMPARE(atual(d), p00);
                QVERIFY(p00->PLocalizar->isVisible());
                QVERIFY(!p00->PEstrutura->isVisible());
                QCOMPARE(p00->arquivo->text(), QString());
                QVERIFY(p00->arquivo->hasFocus());
                QVERIFY(!p00->bbAvancar->isEnabled());
                // The bar is back at 0, so a new file starts its progress from the beginning.
                QCOMPARE(p00->pbConsistencia->value(), 0);
                QCOMPARE(p00->bbCancelar->text(), QStringLiteral("&Cancelar"));
            }
        }));
        QCOMPARE(caixas.textos(), (QStringList{QStringLiteral("Deseja interromper?"),
                                              QStringLiteral("Consistência interrompida pelo usuário")}));
        QCOMPARE(caixas.boxes.at(1).kind, MessageKind::Information);
        // The transmission flag is cleared on either path, so a later run from the menu shows the
        // locate panel.
        QVERIFY(!AnaliseViaTransmissao);
        m_b->semTabelas();
    }

    // Page 01 by the findings: the panel shown, its report buttons, Gravar and the focus.
    void paineis_data()
    {
        QTest::addColumn<bool>("erro");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<QString>("painel");
        QTest::addColumn<bool>("gravar");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("resultado"); // heard as the focus arrives: the focused button's description
        QTest::newRow("erros") << true << false << "PInco" << false << "bbImpErros"
                               << "Os estabelecimentos presentes no arquivo possuem ERROS.";
        QTest::newRow("erros e avisos") << true << true << "PInco" << false << "bbImpErros"
                                        << "Os estabelecimentos presentes no arquivo possuem ERROS.";
        QTest::newRow("avisos") << false << true << "PDist" << true << "BtConcluir"
                                << "Não foram encontrados erros nos estabelecimentos presentes no arquivo.";
        QTest::newRow("nada") << false << false << "POk" << true << "BtConcluir"
                              << "Os estabelecimentos presentes no arquivo estão corretos.";
    }
    void paineis()
    {
        QFETCH(bool, erro);
        QFETCH(bool, aviso);
        QFETCH(QString, painel);
        QFETCH(bool, gravar);
        QFETCH(QString, foco);
        QFETCH(QString, resultado);
        m_b->escreveArquivo({.erro = erro, .aviso = aviso});
        ScriptedPresenter caixas;
        ScriptedModal modal;
        QVERIFY(m_b->roda(modal, "Analisador2", [&](QDialog &d) {
            auto *p01 = pagina01(d, m_b->arquivo());
            QVERIFY(p01);
            for (QWidget *p : {p01->PInco, p01->PDist, p01->POk})
                QCOMPARE(p->isVisible(), p->objectName() == painel);
            QCOMPARE(p01->BtConcluir->isEnabled(), gravar);
            // With no focused widget the expected name is compared against an empty string.
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
            const QString descricao =
                QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Description);
            QVERIFY2(descricao.startsWith(resultado), qPrintable(descricao));
            // Page 01 reports the same description as its focused button, so a screen reader gets
            // the same result text from either.
            QCOMPARE(QAccessible::queryAccessibleInterface(p01)->text(QAccessible::Description), descricao);
            // The warnings part of the error panel is checked only in the two error rows; PDist
            // and POk are covered by the panel visibility above.
            if (erro) {
                QVERIFY2(descricao.contains(QStringLiteral("<Relatório Avisos>")) == aviso, qPrintable(descricao));
                QCOMPARE(p01->bbVisualErros->isEnabled(), aviso);
                QCOMPARE(p01->paMsgAviso->isVisible(), aviso);
            }
            // Not a rectification: no CREA to give.
            QVERIFY(!p01->edCrea->isVisible());
            QVERIFY(!p01->edCreaAvisos->isVisible());
            QVERIFY(!p01->Label3->isVisible());
            QVERIFY(!p01->Label4->isVisible());
        }));
        QCOMPARE(caixas.textos(), QStringList());
    }

    // The warnings page: "Relatório Avisos" on the drive's row, after the CREA of a rectification and
    // moved up to the drive without one; the page stays where it is when the write's progress bar shows.
    void lugarDosAvisos_data()
    {
        QTest::addColumn<bool>("retificacao");
        QTest::newRow("no CREA") << false;
        QTest::newRow("rectification, its CREA") << true;
    }
    void lugarDosAvisos()
    {
        QFETCH(bool, retificacao);
        m_b->escreveArquivo({.aviso = true, .retificacao = retificacao});
        ScriptedPresenter caixas;
        ScriptedModal modal;
        QVERIFY(m_b->roda(modal, "Analisador2", [&](QDialog &d) {
            auto *p01 = pagina01(d, m_b->arquivo());
            QVERIFY(p01);
            QVERIFY(p01->PDist->isVisible());
            QCOMPARE(p01->edCreaAvisos->isVisible(), retificacao);
            // The button's neighbour is the CREA edit when one shows, otherwise the drive combo of
            // the warnings panel.
            QWidget *antes = retificacao ? static_cast<QWidget *>(p01->edCreaAvisos) : p01->cbDriveAvisos;
            const auto lugar = [&](QWidget *w) { return QRect(w->mapTo(&d, QPoint()), w->size()); };
            // Layout is settled only after pending events run; before that, geometry can still be
            // the unlaid-out one.
            QCoreApplication::processEvents(); // the layout as drawn
            const QRect botao = lugar(p01->BtVisualizar), vizinho = lugar(antes);
            // The button must lie right of its neighbour with a gap of at most 30 pixels: a
            // neighbour ending at x 200 and a button at 215 pass, one at 240 fails.
            QVERIFY(botao.left() > vizinho.right() && botao.left() - vizinho.right() <= 30);
            // The two vertical ranges overlap, so button and neighbour share a row.
            QVERIFY(botao.top() <= vizinho.bottom() && botao.bottom() >= vizinho.top());

            const QRect painel = lugar(p01->PDist);
            // Showing the bar as Gravar does must move neither the panel nor the button.
            p01->pbConsistencia->show(); // as Gravar does
            QCoreApplication::processEvents();
            QCOMPARE(lugar(p01->PDist), painel);
            QCOMPARE(lugar(p01->BtVisualizar), botao);
        }));
        QCOMPARE(caixas.textos(), QStringList());
    }

    // A file with errors and warnings, its records ending in LF only and its hash blank, found through
    // Localizar: both reports, Gravar disabled; the correction path imports every establishment and
    // comes back to page 01 with its note line once.
    void corrigeNoGDVorn()
    {
        // LF-only records must still pass the structure check and reach page 01 with both reports.
        m_b->escreveArquivo({.erro = true, .aviso = true, .terminador = "\n"});
        ScriptedPresenter caixas;
        ScriptedFileDialog dialogo;
        dialogo.answer(m_b->arquivo());
        GravadorRelatorios relatorios;
        ScriptedModal modal;
        QVERIFY(m_b->roda(modal, "Analisador2", [&](QDialog &d) {
            auto *p00 = pagina<TfmAnalis00>(d);
            p00->BtLocalizar->click();
            // Localizar asks the file dialog exactly once and puts its answer in the name edit,
            // which enables Avançar.
            QCOMPARE(dialogo.requests.size(), 1);
            QCOMPARE(dialogo.requests.first().titulo, QStringLiteral("Abrir arquivo"));
            QCOMPARE(p00->arquivo->text(), m_b->arquivo());
            QVERIFY(p00->bbAvancar->isEnabled());
            p00->bbAvancar->click();
            auto *p01 = pagina<TfmAnalis01>(d);
            QCOMPARE(atual(d), p01);
            QVERIFY(p01->PInco->isVisible());
            QVERIFY(!p01->BtConcluir->isEnabled());
            QVERIFY(p01->bbVisualErros->isEnabled());
            p01->bbImpErros->click();
            // Each report button sets ErrWar before printing: "err" for errors, "war" for
            // warnings, both recorded as previews of rptErros.
            QCOMPARE(dmRaveRelatorios->ErrWar, QStringLiteral("err"));
            p01->bbVisualErros->click();
            QCOMPARE(dmRaveRelatorios->ErrWar, QStringLiteral("war"));
            QCOMPARE(relatorios.relatorios.size(), 2);
            for (const RelatorioGravado &r : relatorios.relatorios) {
                QCOMPARE(r.nome, QStringLiteral("rptErros"));
                QCOMPARE(r.destino, DestinoRelatorio::Visualizacao);
            }
            QVERIFY(p01->bbImpErros->isEnabled());
            const QString nota = QStringLiteral("<Corrigir no GDVorn>");
            // The note line appears once before the correction path and, checked again at the end,
            // still once after it.
            QCOMPARE(p01->Memo1->toPlainText().count(nota), 1);
            bool importou = false;
            // The rules window's handler queues the import wizard's handler before clicking
            // Confirma, because Confirma opens that wizard while the rules window is still
            // handling the click.
            modal.then([&](QDialog &regras) {
                QCOMPARE(regras.objectName(), QStringLiteral("fmAnalisRegras"));
                QCOMPARE(regras.windowTitle(), QStringLiteral("Acertando o arquivo através do GDVORN"));
                QCOMPARE(regras.focusWidget(), regras.findChild<QPushButton *>(QStringLiteral("BtFechar")));
                modal.then([&](QDialog &imp) {
                    auto *i02 = imp.findChild<TfmImport02 *>();
                    auto *i03 = imp.findChild<TfmImport03 *>();
                    QCOMPARE(atual(imp), i02);
                    // The single establishment of the written file is listed and checked, so
                    // Concluir imports it.
                    QCOMPARE(i02->LEmpresas->count(), 1);
                    for (int i = 0; i < i02->LEmpresas->count(); ++i)
                        QCOMPARE(i02->LEmpresas->item(i)->checkState(), Qt::Checked);
                    QCOMPARE(i02->BtConcluir->text(), QStringLiteral("C&oncluir"));
                    i02->BtConcluir->click();
                    QCOMPARE(atual(imp), i03);
                    QCOMPARE(i03->BtFechar->text(), QStringLiteral("&Fechar"));
                    i03->BtFechar->click();
                    QVERIFY(!imp.isVisible());
                    importou = true;
                });
                auto *confirma = regras.findChild<QPushButton *>(QStringLiteral("BtFechar"));
                QCOMPARE(confirma->text(), QStringLiteral("C&onfirma"));
                confirma->click();
                QVERIFY(!regras.isVisible());
            });
            p01->BtImporta->click();
            QVERIFY(importou);
            QCOMPARE(atual(d), p01);
            QVERIFY(p01->PInco->isVisible());
            QCOMPARE(p01->Memo1->toPlainText().count(nota), 1);
            p01->BtCancelar->click();
        }));
        // The windows opened in this order and no others: the analysis, the rules, then the
        // import.
        QCOMPARE(modal.shown, (QStringList{"fmAnalise", "fmAnalisRegras", "fmImportacao"}));
        // Only the file's establishment reached bd8emp, through the import and not through the
        // analysis.
        QCOMPARE(linhas(QStringLiteral("select CoCgcCeiEstabelecimento from bd8emp")), QStringList{kCnpjA});
        m_b->semTabelas();
    }

    // The rules window by the keyboard: Tab from Confirma to Cancelar, Enter presses it; nothing is
    // imported and page 01 shows again.
    void regrasCanceladas()
    {
        m_b->escreveArquivo({.erro = true});
        ScriptedPresenter caixas;
        ScriptedModal modal;
        QVERIFY(m_b->roda(modal, "Analisador2", [&](QDialog &d) {
            auto *p01 = pagina01(d, m_b->arquivo());
            QVERIFY(p01);
            modal.then([&](QDialog &regras) {
                // Confirma holds the initial focus, so a single Tab lands on Cancelar.
                QTest::keyClick(&regras, Qt::Key_Tab);
                QCOMPARE(regras.focusWidget(), regras.findChild<QPushButton *>(QStringLiteral("BtCancelar")));
                QTest::keyClick(regras.focusWidget(), Qt::Key_Return);
                QVERIFY(!regras.isVisible());
            });
            p01->BtImporta->click();
            QCOMPARE(atual(d), p01);
            QVERIFY(p01->PInco->isVisible());
        }));
        // Cancelling the rules window opens no import wizard.
        QCOMPARE(modal.shown, (QStringList{"fmAnalise", "fmAnalisRegras"}));
        // bd8emp stays empty because nothing was imported.
        QCOMPARE(linhas(QStringLiteral("select CoCgcCeiEstabelecimento from bd8emp")), QStringList());
    }
};

// QTEST_MAIN builds the application object and runs every private slot, calling init and cleanup
// around each row.
QTEST_MAIN(tst_ufmAnalis)
#include "tst_ufmAnalis.moc"
