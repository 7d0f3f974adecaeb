// The first pages of the import and the analysis wizards on a real screen with a window manager: the
// engine refuses the structure check (the data folder read-only), the program's own box shows and is
// closed with the mouse; the window manager gives the wizard back with its page as before, and Esc typed
// on it closes it.

#include "app/base/Database.h"
#include "app/base/Schema.h"
#include "app/ugExcecao.h"

#include "tests/workflows/OperacaoRecusada.h"
#include "SomenteLeitura.h"
#include "TelaReal.h"

using namespace gdvorn;
using namespace gdvorn::test;

class tst_FormOperacaoRecusadaTelaReal : public QObject {
    Q_OBJECT

    std::unique_ptr<BancadaRecusa> m_b;

private slots:
    void init() { m_b = std::make_unique<BancadaRecusa>(); }
    void cleanup() { m_b.reset(); }

    void verificacaoRecusada_data()
    {
        QTest::addColumn<int>("janela");
        QTest::newRow("import") << int(Importacao00);
        QTest::newRow("analysis") << int(Analise00);
    }
    void verificacaoRecusada()
    {
        QFETCH(int, janela);
        m_b->escreveArquivo({});
        // The header table an earlier import leaves: the check drops it first.
        createTable(Schema::require(QStringLiteral("te8resp")));
        JanelaAberta a = abreJanela(JanelaDaOperacao(janela), m_b->arquivo());
        a.assistente->activateWindow();
        QVERIFY(VoltaAtiva(a.assistente.get()));
        const QStringList antes = aspecto(*a.assistente);
        const QString dados = QDir(databaseFolder()).absolutePath();
        CaixasReais caixas;
        caixas.responde(QStringLiteral("OK"));
        {
            SomenteLeitura protecao(dados);
            if (!protecao.protegida())
                QSKIP("the folder cannot be made read-only here");
            ClicaPelaTela(a.operacao);
        }
        QCOMPARE(caixas.textos, QStringList{TextoSemGravacao(dados) + TextoNadaAlterado()});
        QCOMPARE(m_b->terminacoes(), 0);
        QVERIFY(VoltaAtiva(a.assistente.get()));
        QCOMPARE(aspecto(*a.assistente), antes);
        QTest::keyClick(a.assistente->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!a.assistente->isVisible(), kEsperaTela);
        QCOMPARE(caixas.textos.size(), 1);
    }
};

GDVORN_TESTE_TELA_REAL(tst_FormOperacaoRecusadaTelaReal)
#include "tst_FormOperacaoRecusadaTelaReal.moc"
