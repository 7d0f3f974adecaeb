// Keys typed ahead of a run on a real screen with a window manager, in one burst while the program is busy:
// the import wizard's Alt+A and an Enter; the file browser's Enter Enter from the file's name. The first key
// starts the structure check; the Enter behind it waits in the X server's queue and reaches the program while
// the check lets events run, with the focus on Cancelar. It must not cancel the check: the next page comes,
// and the Enter reaches it after the check.

#include "workflows/ufmConsulta.h"
#include "tests/workflows/OperacaoRecusada.h"
#include "app/ugMensagens.h"
#include "ScriptedPresenter.h"
#include "TelaReal.h"

using namespace gdvorn;
using namespace gdvorn::test;

class tst_FormTeclasAdiantadasTelaReal : public QObject {
    Q_OBJECT

private slots:
    void enterAdiantadoNaImportacao()
    {
        BancadaRecusa b;
        b.escreveArquivo({});
        JanelaAberta a = abreJanela(Importacao00, b.arquivo());
        a.assistente->activateWindow();
        QVERIFY(VoltaAtiva(a.assistente.get()));
        auto *p00 = pagina<TfmImport00>(*a.assistente);
        p00->arquivo->setFocus();
        QString nenhumMarcado; // the box of Concluir with no establishment ticked
        {
            ScriptedPresenter texto;
            MostraMensagem(QStringLiteral("1301"));
            nenhumMarcado = texto.boxes.value(0).text;
        }
        CaixasReais caixas;
        caixas.responde(QStringLiteral("OK"));
        // xdotool returns once the X server has the keys; they wait in the queue until the loop runs again.
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("key"), QStringLiteral("alt+a"), QStringLiteral("Return")}),
                 0);
        // The Enter reaches the next page as typed there: it presses Concluir, the focused button, with no
        // establishment ticked yet. Not "Deseja interromper?", nor lost.
        QTRY_VERIFY2_WITH_TIMEOUT(!caixas.textos.isEmpty(), "o Enter não chegou à página seguinte", kEsperaTela);
        QVERIFY(VoltaAtiva(a.assistente.get()));
        QTRY_VERIFY2_WITH_TIMEOUT(!TeclasRetidas(), "teclas ainda retidas", kEsperaTela);
        QCOMPARE(caixas.textos, QStringList{nenhumMarcado});
        QCOMPARE(a.assistente->PaginaAtual(), a.seguinte);
        QCOMPARE(b.terminacoes(), 0);
    }

    void enterEnterNaConsulta()
    {
        BancadaRecusa b;
        b.escreveArquivo({});
        CaixasReais caixas;
        TfmConsultaDisquete janela;
        janela.show();
        janela.activateWindow();
        QVERIFY(VoltaAtiva(&janela));
        janela.Localizar->edArquivo->setText(b.arquivo());
        janela.Localizar->edArquivo->setFocus();
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("Return")}),
                 0);
        // The summary's default button, "&Conteúdo do arquivo", pressed by the second Enter; judged once nothing
        // is held, a key left behind having landed.
        QTRY_VERIFY_WITH_TIMEOUT(janela.fmConsulta02 && janela.PaginaAtual() == janela.fmConsulta02, kEsperaTela);
        QTRY_VERIFY2_WITH_TIMEOUT(!TeclasRetidas(), "teclas ainda retidas", kEsperaTela);
        QVERIFY(VoltaAtiva(&janela));
        QCOMPARE(janela.PaginaAtual(), janela.fmConsulta02);
        QVERIFY2(caixas.textos.isEmpty(), qPrintable(caixas.textos.join(QLatin1String(" | "))));
        QCOMPARE(b.terminacoes(), 0);
    }
};

GDVORN_TESTE_TELA_REAL(tst_FormTeclasAdiantadasTelaReal)
#include "tst_FormTeclasAdiantadasTelaReal.moc"
