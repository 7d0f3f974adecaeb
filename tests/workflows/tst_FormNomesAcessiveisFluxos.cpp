// What a screen reader says of the fields of the declaration file workflows: the recording wizard (its
// responsible person's page), the rectification, import and analysis wizards, the file browser, every page of
// each, the transmission window, the survey and the check-inconsistencies wizard: each field with a name of its own (NomesAcessiveis.h).

#include "app/ufmAssistente.h"
#include "app/ufmGDVORN.h"
#include "rules/ufmVerInco.h"
#include "workflows/ufmAnalis.h"
#include "workflows/ufmConsulta.h"
#include "workflows/ufmGravaDecl.h"
#include "workflows/ufmImportacao.h"
#include "workflows/ufmPesq.h"
#include "workflows/ufmRetifDecl.h"
#include "workflows/ufmTransmite.h"

#include "AssistentesDosFluxos.h"
#include "FixtureConsistencia.h"
#include "NomesAcessiveis.h"
#include "ProgramFixture.h"
#include "ScriptedPresenter.h"

#include <QtTest>

using namespace gdvorn;

class tst_FormNomesAcessiveisFluxos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The code tables and a responsible person: what the wizards read as they open.
        m_tabelas = std::make_unique<test::FixtureTabelas>();
        test::preencheTabelasValidas(*m_tabelas);
        m_tabelas->insere(QStringLiteral("bd8resp"), test::responsavelValido());
        m_programa = std::make_unique<test::ProgramFixture>(*m_tabelas);
        m_programa->create(fmGDVORN);
    }
    void cleanup()
    {
        m_programa.reset();
        m_tabelas.reset();
    }

    void cadaCampoComSeuNome_data();
    void cadaCampoComSeuNome();

private:
    std::unique_ptr<test::FixtureTabelas> m_tabelas;
    std::unique_ptr<test::ProgramFixture> m_programa;
};

void tst_FormNomesAcessiveisFluxos::cadaCampoComSeuNome_data()
{
    QTest::addColumn<QString>("janela");
    for (const char *janela :
         {"gravacao", "retificacao", "importacao", "analise", "consulta", "fmTransmite", "fmPesq", "fmVerInco"})
        QTest::newRow(janela) << QString::fromLatin1(janela);
}

void tst_FormNomesAcessiveisFluxos::cadaCampoComSeuNome()
{
    QFETCH(QString, janela);
    test::ScriptedPresenter caixas;
    std::unique_ptr<QWidget> aberta;
    if (janela == QLatin1String("consulta")) {
        aberta = std::make_unique<TfmConsultaDisquete>();
    } else if (janela == QLatin1String("fmTransmite")) {
        aberta = std::make_unique<TfmTransmite>();
    } else if (janela == QLatin1String("fmPesq")) {
        aberta = std::make_unique<TfmPesq>();
    } else if (janela == QLatin1String("fmVerInco")) {
        aberta = CriaVerInco();
    } else {
        aberta = test::AssistenteDosFluxos(janela);
        QVERIFY(aberta);
    }
    const QStringList visto = test::faltasDeNome(*aberta);
    QVERIFY2(visto.isEmpty(), qPrintable(QLatin1Char('\n') + visto.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_FormNomesAcessiveisFluxos)
#include "tst_FormNomesAcessiveisFluxos.moc"
