// The windows of the declaration file workflows on the screens the program meets, offscreen: 800 x 600,
// 1024 x 768, 1280 x 720 and 960 x 540, each in a child run on a screen of that size. The recording,
// rectification, import and analysis wizards (their pages on the one wizard frame), the transmission
// window and the survey, and the file browser's pages over a written file: frame, buttons and tab captions
// inside the available area (TamanhoTela.h).

#include "Relatorio/ugRelatorios.h"
#include "app/QtModal.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "fileformat/ugGravaDeclaracao.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmConsulta.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmPesq.h"
#include "workflows/ufmRetifDecl.h"
#include "workflows/ufmTransmite.h"

#include "FixtureConsistencia.h"
#include "FixtureVinculos.h"
#include "ProgramFixture.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "TamanhoTela.h"

#include <QPushButton>
#include <QtTest>

using namespace gdvorn;

class tst_FormTamanhoTelaFluxos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::FonteDaTelaPedida();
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
    void consultaNaTela();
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

// The file browser walked from its summary to the employee view: each page in reach, buttons included,
// whatever its own size.
void tst_FormTamanhoTelaFluxos::consultaNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QTemporaryDir raiz;
    qputenv("GDVORN_RAIZ", raiz.path().toLocal8Bit());
    test::insereTabelasDoVinculo(*m_tabelas);
    m_tabelas->insere(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste({{"InVornNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000001"}}));
    m_tabelas->insere(QStringLiteral("bd8vinc"), QList<QVariantMap>{test::vinculoDeTeste(QStringLiteral("13000000010"))});
    QVERIFY(QDir().mkpath(m_programa->folder() + QStringLiteral("Transmite")));
    QCOMPARE(GravaDeclaracao(nullptr, QStringLiteral("C"), QString(), QStringLiteral("101112"), QStringLiteral("15012011"),
                             false, false, nullptr),
             ResultadoGravacao::Concluida);
    const QString arquivo = Configuracao().CaminhoArquivoGerado;
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    QStringList vistas;
    janelas.then([&](QDialog &aberta) {
        auto &j = static_cast<TfmConsultaDisquete &>(aberta);
        j.VerificaArquivo(arquivo);
        QTRY_VERIFY(!j.VerificandoArquivo);
        const auto confere = [&](TPaginaConsulta *pagina, QPushButton *seguinte) {
            QCOMPARE(j.PaginaAtual(), pagina);
            test::confere(j, QString());
            vistas << pagina->objectName();
            if (seguinte)
                seguinte->click();
        };
        confere(j.fmConsulta01, j.fmConsulta01->bbDisquete);
        confere(j.fmConsulta02, j.fmConsulta02->bbConsultar);
        confere(j.fmConsulta03, j.fmConsulta03->bbEmpregados);
        confere(j.fmConsulta04, j.fmConsulta04->bbConsultar);
        confere(j.fmConsulta05, nullptr);
    });
    AbreConsulta(nullptr);
    QCOMPARE(caixas.boxes.size(), 0);
    QCOMPARE(vistas, (QStringList{"fmConsulta01", "fmConsulta02", "fmConsulta03", "fmConsulta04", "fmConsulta05"}));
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
    QFETCH(int, dpi);
    QFETCH(int, pontos);
    test::rodaNaTela(tela, {QStringLiteral("janelasNaTela"), QStringLiteral("consultaNaTela")}, dpi, pontos);
}

QTEST_MAIN(tst_FormTamanhoTelaFluxos)
#include "tst_FormTamanhoTelaFluxos.moc"
