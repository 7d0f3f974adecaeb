// The windows of the declaration file workflows on the screens the program meets, offscreen: 800 x 600,
// 1024 x 768, 1280 x 720 and 960 x 540, each in a child run on a screen of that size. The recording,
// rectification, import and analysis wizards (their pages on the one wizard frame), the transmission
// window and the survey: frame, buttons and tab captions inside the available area (TamanhoTela.h).

#include "Relatorio/ugRelatorios.h"
#include "app/QtModal.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmPesq.h"
#include "workflows/ufmRetifDecl.h"
#include "workflows/ufmTransmite.h"

#include "FixtureConsistencia.h"
#include "ProgramFixture.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "TamanhoTela.h"

#include <QtTest>

using namespace gdvorn;

class tst_FormTamanhoTelaFluxos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The code tables and a responsible person: what the wizards read as they open.
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        test::preencheTabelasValidas(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), test::responsavelValido());
        m_programa = std::make_unique<test::ProgramFixture>(*m_tabelas);
        m_programa->create(dmRaveRelatorios);
        RegistraRelatorios(*dmRaveRelatorios);
        m_programa->create(fmGDVORN);
    }
    void cleanup()
    {
        m_programa.reset();
        m_tabelas.reset();
    }

    void janelasNaTela_data();
    void janelasNaTela();
    void telas_data();
    void telas();

private:
    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    std::unique_ptr<test::ProgramFixture> m_programa;
};

void tst_FormTamanhoTelaFluxos::janelasNaTela_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("gravação") << "gravacao";
    QTest::newRow("retificação") << "retificacao";
    QTest::newRow("importação") << "importacao";
    QTest::newRow("análise") << "analise";
    QTest::newRow("transmissão") << "fmTransmite";
    QTest::newRow("pesquisa") << "fmPesq";
}

void tst_FormTamanhoTelaFluxos::janelasNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    bool conferida = false;
    janelas.then([&](QDialog &aberta) {
        test::confere(aberta, QString());
        conferida = true;
    });
    if (janela == QLatin1String("fmTransmite")) {
        TfmTransmite f;
        ExecutaModal(f);
    } else if (janela == QLatin1String("fmPesq")) {
        TfmPesq f;
        ExecutaModal(f);
    } else {
        std::unique_ptr<TfmAssistente> assistente =
            janela == QLatin1String("gravacao")       ? CriaGravacao()
            : janela == QLatin1String("retificacao") ? CriaRetificacao()
            : janela == QLatin1String("importacao")  ? CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"))
                                                     : CriaAnalise(nullptr);
        QVERIFY(assistente);
        assistente->inicia();
        ExecutaModal(*assistente);
    }
    QVERIFY(conferida);
}

void tst_FormTamanhoTelaFluxos::telas_data()
{
    test::LinhasDasTelas();
}

void tst_FormTamanhoTelaFluxos::telas()
{
    if (test::NumaTelaPedida())
        QSKIP("a run on one screen");
    QFETCH(QSize, tela);
    test::rodaNaTela(tela, {QStringLiteral("janelasNaTela")});
}

QTEST_MAIN(tst_FormTamanhoTelaFluxos)
#include "tst_FormTamanhoTelaFluxos.moc"
