// The windows of the import and the analysis wizards whose operation runs on a progress bar, made to fail
// by the engine or the file system itself: the data folder or the destination folder made read-only
// (even for root), the work file made immutable (after which the engine cannot even read until the file
// can be written again), or a database file that may not grow (a full disk). After the box the window is as it
// was before the operation, the stored declaration is unchanged and the program goes on; Esc or Cancel
// close the window, and once the cause is gone the operation succeeds in the same window.

#include "app/base/Database.h"
#include "app/base/Schema.h"
#include "app/ugExcecao.h"
#include "fileformat/ugGravaDeclaracao.h"

#include "tests/workflows/Imutavel.h"
#include "tests/workflows/OperacaoRecusada.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "SomenteLeitura.h"

#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

QString pis(int n) { return QStringLiteral("1%1").arg(n, 10, 10, QLatin1Char('0')); }

} // namespace

class tst_FormOperacaoRecusada : public QObject {
    Q_OBJECT

    std::unique_ptr<BancadaRecusa> m_b;

private slots:
    void init()
    {
        m_b = std::make_unique<BancadaRecusa>();
        // A declaration already stored, which no failed operation may touch.
        insereLinha("bd8emp", estabelecimento("2010", kCnpjB, "00", kVinculadoA, true, 1));
        insereLinha("bd8vinc", vinculo("2010", kCnpjB, "00", pis(99), "00"));
    }
    void cleanup() { m_b.reset(); }

    void recusada_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("causa"); // "pasta de dados", "disco cheio", "em uso", "imutável" or "Transmite"
        QTest::addColumn<bool>("durante");  // the cause comes once the run is under way
        QTest::addColumn<bool>("esc");          // closed by Esc (else by Cancel)
        QTest::newRow("import check, data folder read-only") << int(Importacao00) << "pasta de dados" << false << true;
        QTest::newRow("import copy, full disk") << int(Importacao02) << "disco cheio" << false << false;
        QTest::newRow("import copy, data folder read-only") << int(Importacao02) << "pasta de dados" << false << true;
        QTest::newRow("analysis check, data folder read-only") << int(Analise00) << "pasta de dados" << false << false;
        QTest::newRow("analysis consistency, data folder read-only") << int(Analise00) << "pasta de dados" << true << true;
        QTest::newRow("rewrite, full disk before it") << int(Analise01) << "disco cheio" << false << false;
        QTest::newRow("rewrite, full disk while it writes") << int(Analise01) << "disco cheio" << true << true;
        QTest::newRow("rewrite, Transmite read-only") << int(Analise01) << "Transmite" << false << false;
        // The work file held by another program: told in Portuguese, the file named, not the engine's words.
        QTest::newRow("analysis check, work file in use") << int(Analise00) << "em uso" << false << false;
        QTest::newRow("rewrite, work file in use") << int(Analise01) << "em uso" << false << true;
        // The work file cannot be written at all: nor can the data be read until it can.
        QTest::newRow("import check, work file immutable") << int(Importacao00) << "imutável" << false << false;
        QTest::newRow("import copy, work file immutable") << int(Importacao02) << "imutável" << false << true;
        QTest::newRow("analysis check, work file immutable") << int(Analise00) << "imutável" << false << false;
        QTest::newRow("rewrite, work file immutable") << int(Analise01) << "imutável" << false << false;
    }
    void recusada()
    {
        QFETCH(int, janela);
        QFETCH(QString, causa);
        QFETCH(bool, durante);
        QFETCH(bool, esc);
        const bool imutavel = causa == QStringLiteral("imutável");
        if (imutavel && !ImutavelAqui(databaseFolder()))
            QSKIP("a file cannot be made immutable here (no chattr, or not root)");

        if (janela == Importacao02) {
            criaTabelasDeTrabalho();
            insereLinha("te8emp", estabelecimento("2010", kCnpjA, "00", kVinculadoA, true, 40));
            for (int i = 1; i <= 40; ++i)
                insereLinha("te8vinc", vinculo("2010", kCnpjA, "00", pis(i), "00"));
        } else {
            // Enough establishments for the protocol rows of the rewrite to need more room than the work
            // file has.
            m_b->escreveArquivo({.filiais = janela == Analise01 && durante ? 79 : 0});
            // The header table an earlier import leaves: the check drops it first.
            createTable(Schema::require(QStringLiteral("te8resp")));
        }
        const QString dados = QDir(databaseFolder()).absolutePath();
        const QString transmite = m_b->transmite();
        // The rewrite's own box names the cause; every other refusal is told by the handler.
        const bool caixaDaPagina = janela == Analise01 && (causa == QLatin1String("Transmite") || !durante);
        const QString trabalho = QDir(dados).filePath(Schema::fileName(QStringLiteral("trabalho")));
        const QString pastaDaCausa = causa == QLatin1String("Transmite") ? transmite : imutavel ? trabalho : dados;

        // First run: the window closed after the failure; second run: the operation tried again.
        for (const bool tentaDeNovo : {false, true}) {
            JanelaAberta a = abreJanela(JanelaDaOperacao(janela), m_b->arquivo());
            QVERIFY(a.operacao);
            ScriptedPresenter caixas;
            const QStringList antes = aspecto(*a.assistente);
            const QStringList guardadasAntes = guardadas();

            std::unique_ptr<SomenteLeitura> protecao;
            std::unique_ptr<DiscoCheio> cheio;
            std::unique_ptr<ArquivoTomado> tomado;
            bool aplicada = false;
            const auto aplica = [&] {
                if (aplicada)
                    return;
                aplicada = true;
                if (causa == QLatin1String("em uso"))
                    tomado = std::make_unique<ArquivoTomado>(trabalho);
                else if (causa == QLatin1String("disco cheio"))
                    cheio = std::make_unique<DiscoCheio>(janela == Importacao02 ? QStringLiteral("bd8vinc")
                                                                                : QStringLiteral("main"));
                else
                    protecao = std::make_unique<SomenteLeitura>(pastaDaCausa);
            };
            QMetaObject::Connection gatilho;
            if (!durante)
                aplica();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(a.fonte))
                gatilho = connect(memo, &QPlainTextEdit::textChanged, memo, [&, memo] {
                    if (memo->toPlainText().startsWith(QLatin1String("Consistindo")))
                        aplica();
                });
            else
                gatilho = connect(qobject_cast<QProgressBar *>(a.fonte), &QProgressBar::valueChanged, a.fonte,
                                  [&](int v) {
                                      if (v > 0)
                                          aplica();
                                  });
            a.operacao->click();
            disconnect(gatilho);
            QVERIFY(aplicada);
            if (protecao && !protecao->protegida())
                QSKIP("the folder cannot be made read-only here");
            const QString motivo = MotivoErroGravacao();
            protecao.reset();
            cheio.reset();
            tomado.reset();

            const QStringList t = caixas.textos();
            QVERIFY(!t.isEmpty());
            for (const QString &caixa : t)
                QVERIFY2(!caixa.contains(QLatin1String("busy")) && !caixa.contains(QLatin1String("Table")),
                         qPrintable(caixa));
            if (causa == QLatin1String("em uso")) {
                const QString emUso = TextoArquivoEmUso(trabalho);
                QCOMPARE(t.size(), 1);
                QVERIFY2(t.last().contains(emUso + QStringLiteral(" Feche esse programa")), qPrintable(t.last()));
                if (!caixaDaPagina)
                    QVERIFY2(t.last().startsWith(emUso) && t.last().endsWith(TextoNadaAlterado()), qPrintable(t.last()));
            } else if (caixaDaPagina) {
                QCOMPARE(t.last(), QStringLiteral("Ocorreu um erro durante a gravação do arquivo \"VORN2010\".\n\n") + motivo);
                QVERIFY2(motivo.contains(QDir::toNativeSeparators(pastaDaCausa)), qPrintable(motivo));
                for (const QString &caixa : t)
                    QVERIFY2(!caixa.contains(QLatin1String("Substitua o disquete")), qPrintable(caixa));
            } else {
                const QString falha = causa == QLatin1String("disco cheio") ? TextoDiscoCheio(dados) : TextoSemGravacao(pastaDaCausa);
                QCOMPARE(t, QStringList{falha + TextoNadaAlterado()});
                QCOMPARE(caixas.boxes.first().kind, MessageKind::Error);
            }
            QCOMPARE(m_b->terminacoes(), 0);
            QVERIFY(a.assistente->isVisible());
            QCOMPARE(aspecto(*a.assistente), antes);
            QCOMPARE(guardadas(), guardadasAntes);
            if (janela == Analise01)
                QCOMPARE(m_b->volumes(), QStringList());

            caixas.boxes.clear();
            if (!tentaDeNovo) {
                if (esc)
                    QTest::keyClick(a.assistente.get(), Qt::Key_Escape);
                else
                    a.cancelar->click();
                QCOMPARE(caixas.textos(), QStringList());
                QVERIFY(!a.assistente->isVisible());
                continue;
            }
            a.operacao->click();
            QCOMPARE(atual(*a.assistente), a.seguinte);
            for (const auto &caixa : caixas.boxes)
                QVERIFY2(caixa.kind != MessageKind::Error, qPrintable(caixa.text));
        }
    }

    // The analyser or the import closed after a refused run while the disk still refuses (the data folder
    // read-only, or the work file immutable): the run's box told the cause, and the drop of the work tables
    // that follows, which the user did not ask for, tells nothing more. The tables wait for the next run,
    // which drops them first.
    void fechadaComODiscoAindaRecusando_data()
    {
        QTest::addColumn<bool>("importacao"); // else the analysis
        QTest::addColumn<bool>("imutavel");   // the work file, else the data folder
        QTest::newRow("analysis, data folder") << false << false;
        QTest::newRow("analysis, work file immutable") << false << true;
        QTest::newRow("import, data folder") << true << false;
        QTest::newRow("import, work file immutable") << true << true;
    }
    void fechadaComODiscoAindaRecusando()
    {
        QFETCH(bool, importacao);
        QFETCH(bool, imutavel);
        if (imutavel && !ImutavelAqui(databaseFolder()))
            QSKIP("a file cannot be made immutable here (no chattr, or not root)");
        m_b->escreveArquivo({});
        createTable(Schema::require(QStringLiteral("te8resp")));
        const QString dados = QDir(databaseFolder()).absolutePath();
        const QString causa = imutavel ? QDir(dados).filePath(Schema::fileName(QStringLiteral("trabalho"))) : dados;
        ScriptedPresenter caixas;
        ScriptedModal janelas;
        bool recusada = false;
        janelas.then([&](QDialog &d) {
            if (importacao) {
                auto *p00 = pagina<TfmImport00>(d);
                p00->arquivo->setText(m_b->arquivo());
                p00->BtAvancar->click();
                recusada = atual(d) == p00 && caixas.boxes.size() == 1;
                p00->BtCancelar->click();
            } else {
                auto *p00 = pagina<TfmAnalis00>(d);
                p00->arquivo->setText(m_b->arquivo());
                p00->bbAvancar->click();
                recusada = atual(d) == p00 && caixas.boxes.size() == 1;
                p00->bbCancelar->click();
            }
        });
        {
            SomenteLeitura protecao(causa);
            if (!protecao.protegida())
                QSKIP("the folder cannot be made read-only here");
            QVERIFY(Protege([importacao] {
                if (importacao)
                    AbreImportacao(nullptr, false);
                else
                    AbreAnalise(nullptr);
            }));
        }
        QVERIFY(recusada);
        QCOMPARE(caixas.textos(), QStringList{TextoSemGravacao(causa) + TextoNadaAlterado()});
        QCOMPARE(m_b->terminacoes(), 0);
        QVERIFY(existe(QStringLiteral("te8resp")));
    }
};

QTEST_MAIN(tst_FormOperacaoRecusada)
#include "tst_FormOperacaoRecusada.moc"
