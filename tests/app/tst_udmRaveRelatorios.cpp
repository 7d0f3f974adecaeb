// The display handlers of the reports, and the report system's runs to text files.

#include "app/udmRaveRelatorios.h"

#include "GravadorRelatorios.h"
#include "ScriptedPresenter.h"
#include "TestData.h"

#include <QFile>
#include <QtTest>

using namespace gdvorn;

// Checks the report module's text helpers against fixed inputs, and runs its report projects to a
// file, to a preview with no output, and through the printer check. The helper cases pair a
// computed text with its expected text in one data table, so a single compare covers them all. The
// run tests register builders by name on a project, set its parameters, execute the project, and
// read back what a file or a recording output received. ScriptedPresenter collects the message
// boxes shown meanwhile. Each run leaves its project's parameters empty, whether it succeeds or
// throws, so parameters are set again before every run.
class tst_udmRaveRelatorios : public QObject {
    Q_OBJECT

private slots:
    // Every helper is called while this table is built, so a helper that throws fails the whole
    // data function rather than one row.
    void textos_data()
    {
        QTest::addColumn<QString>("obtido");
        QTest::addColumn<QString>("esperado");
        // each inscription by its own row's type
        QTest::newRow("CEI do protocolo") << TextoInscricao("00123456789012", "3") << "12345.67890-12";
        QTest::newRow("CNPJ") << TextoInscricao("11222333000181", "1") << "11.222.333/0001-81";
        QTest::newRow("CPF") << TextoInscricao("00012345678909", "4") << "123.456.789-09";
        QTest::newRow("outro tipo") << TextoInscricao("11222333000181", "2") << "";
        // Zero and blank numbers give a single space, never an empty string; empty output is kept
        // for an unknown type and for non-numeric input.
        QTest::newRow("CEI vinculado zero") << TextoCeiVinculado("00000000000000") << " ";
        QTest::newRow("CNPJ zero") << TextoCNPJ("00000000000000") << " ";
        QTest::newRow("CEI vinculado em branco") << TextoCeiVinculado("") << " ";
        QTest::newRow("CNPJ em branco") << TextoCNPJ("") << " ";
        // The seven-digit code splits after its two state digits: "3550308" becomes "35-50308".
        QTest::newRow("municipio") << TextoMunicipio("3550308") << "35-50308";
        QTest::newRow("municipio zero") << TextoMunicipio("0000000") << " ";
        // Leading zeros are dropped, so "000120" becomes "120", while an all-zero field shows "-".
        QTest::newRow("trim") << TextoTrim("000120") << "120";
        QTest::newRow("trim zeros") << TextoTrim("000000") << "-";
        QTest::newRow("pat") << TextoPAT("050") << "50%";
        QTest::newRow("pat zeros") << TextoPAT("000") << "0%";
        // The last two digits are cents and the thousands take dots: "000012345" gives "123,45"
        // and "123456789" gives "1.234.567,89"; a letter gives an empty text.
        QTest::newRow("remuneracao") << TextoRemuneracao("000012345") << "123,45";
        QTest::newRow("remuneracao milhar") << TextoRemuneracao("123456789") << "1.234.567,89";
        QTest::newRow("remuneracao zeros") << TextoRemuneracao("000000000") << "0,00";
        QTest::newRow("remuneracao nao numerica") << TextoRemuneracao("12A") << "";
        QTest::newRow("valor total zeros") << TextoValorTotal("00000000") << "0,00";
        QTest::newRow("valor total") << TextoValorTotal("00100050") << "1.000,50";
        QTest::newRow("datas") << TextoDatas("1503") << "15/03";
        QTest::newRow("datas zeros") << TextoDatas("0000") << "-";
        QTest::newRow("datas nao numerica") << TextoDatas("15a3") << "";
        // Day and month take the base year, unless the closing date falls in the following year:
        // "31012011" turns 2010 into 2011, while a closing in 2012 keeps 2010.
        QTest::newRow("deslig ano base") << TextoDataDeslig("1503", 2010, "00000000") << "15/03/2010";
        QTest::newRow("deslig encerrado no ano seguinte") << TextoDataDeslig("1503", 2010, "31012011") << "15/03/2011";
        QTest::newRow("deslig encerrado em outro ano") << TextoDataDeslig("1503", 2010, "31012012") << "15/03/2010";
        QTest::newRow("deslig zeros") << TextoDataDeslig("0000", 2010, "") << "-";
        QTest::newRow("encerramento") << TextoEncerramento("31122010") << "31/12/2010";
        QTest::newRow("encerramento zeros") << TextoEncerramento("00000000") << "-";
        QTest::newRow("protocolo vazio") << TextoEncerramentoProtocolo("") << " ";
        QTest::newRow("protocolo zeros") << TextoEncerramentoProtocolo("00000000") << " ";
        QTest::newRow("protocolo") << TextoEncerramentoProtocolo("01022011") << "01/02/2011";
        QTest::newRow("razao") << TextoRazao("EMPRESA LTDA") << "EMPRESA LTDA";
        // Both four and eleven zeros count as no name and print a space.
        QTest::newRow("razao 0000") << TextoRazao("0000") << " ";
        QTest::newRow("razao 11 zeros") << TextoRazao("00000000000") << " ";
        // The version keeps its year and its second part as "V.01"; the third part, "03", is
        // dropped.
        QTest::newRow("versao editada") << VersaoEditada("2010.01.03") << "2010,V.01";
    }
    void textos()
    {
        QFETCH(QString, obtido);
        QFETCH(QString, esperado);
        QCOMPARE(obtido, esperado);
    }

    // The builder registered as "r" writes the title, the AnoBase parameter and one line; the run
    // goes to a text file in a temporary folder.
    void executaParaArquivoTexto()
    {
        test::TempDataFolder pasta;
        TdmRaveRelatorios dm;
        dm.rvprjErro.Registra(QStringLiteral("r"), [](TdmRaveRelatorios &, const TRvProject &p, DestinoPaginas &d) {
            MontadorRelatorio m(d, QStringLiteral("Título"), p.GetParam(QStringLiteral("AnoBase")), QStringLiteral("v"));
            m.texto(QStringLiteral("conteúdo"));
            m.termina();
        });
        dm.rvprjErro.SetParam(QStringLiteral("AnoBase"), QStringLiteral("2010"));
        dm.RvSystem1.Destino = DestinoRelatorio::Arquivo;
        dm.RvSystem1.ArquivoSaida = pasta.file(QStringLiteral("saida.txt"));
        dm.rvprjErro.ExecuteReport(QStringLiteral("r"));
        QFile f(dm.RvSystem1.ArquivoSaida);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Read as UTF-8 so that the accented "conteúdo" compares equal.
        const QString t = QString::fromUtf8(f.readAll());
        QVERIFY(t.contains(QStringLiteral("Ano-Base: 2010")));
        QVERIFY(t.contains(QStringLiteral("conteúdo")));
        // A name that was never registered throws std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, dm.rvprjErro.ExecuteReport(QStringLiteral("outro")));
        // without an installed output, nothing can be previewed
        dm.RvSystem1.Destino = DestinoRelatorio::Visualizacao;
        QVERIFY(!dm.RvSystem1.HaImpressora());
        // A preview with no output to show it in throws std::runtime_error instead of returning
        // false.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dm.rvprjErro.ExecuteReport(QStringLiteral("r")));
    }

    // A run closes its project, whichever way it ends: the next run of any report of the project sees only
    // the parameters set for it (the receipt after the label prints no version).
    void cadaExecucaoComParametrosProprios()
    {
        test::TempDataFolder pasta;
        TdmRaveRelatorios dm;
        test::GravadorRelatorios saida;
        // Both names share one builder that prints the version parameter, so each recorded report
        // reveals whether that run had one.
        for (const QString &nome : {QStringLiteral("rptProtocolo"), QStringLiteral("rptEtiqueta")})
            dm.RvProtocolo.Registra(nome, [](TdmRaveRelatorios &, const TRvProject &p, DestinoPaginas &d) {
                MontadorRelatorio m(d, QStringLiteral("Título"), p.GetParam(QStringLiteral("AnoBase")),
                                    p.GetParam(QStringLiteral("VersaoEditada")));
                m.termina();
            });
        // Joins each recorded report's pages with form feeds and counts the version line, giving
        // one string per run in order; {"1","0"} means the label printed a version and the receipt
        // did not.
        const auto versoes = [&] {
            QStringList v;
            for (const auto &r : std::as_const(saida.relatorios))
                v << QString::number(r.paginas.join(QLatin1Char('\f')).count(QStringLiteral("Versão: 2010,V.01")));
            return v;
        };
        dm.RvProtocolo.SetParam(QStringLiteral("AnoBase"), QStringLiteral("2010"));
        dm.RvProtocolo.SetParam(QStringLiteral("VersaoEditada"), QStringLiteral("2010,V.01"));
        QVERIFY(dm.RvProtocolo.ExecuteReport(QStringLiteral("rptEtiqueta")));
        // AnoBase is set again because the label's run emptied it; VersaoEditada is not, so the
        // receipt runs without it.
        dm.RvProtocolo.SetParam(QStringLiteral("AnoBase"), QStringLiteral("2010"));
        QVERIFY(dm.RvProtocolo.ExecuteReport(QStringLiteral("rptProtocolo")));
        QCOMPARE(versoes(), (QStringList{"1", "0"}));
        QVERIFY(dm.RvProtocolo.GetParam(QStringLiteral("AnoBase")).isEmpty());

        // A run that fails leaves nothing behind either.
        dm.RvProtocolo.SetParam(QStringLiteral("VersaoEditada"), QStringLiteral("2010,V.01"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, dm.RvProtocolo.ExecuteReport(QStringLiteral("outro")));
        QVERIFY(dm.RvProtocolo.GetParam(QStringLiteral("VersaoEditada")).isEmpty());
        dm.RvProtocolo.SetParam(QStringLiteral("VersaoEditada"), QStringLiteral("2010,V.01"));
        {
            // The file sits under a subfolder the test never creates; the run returns false and
            // shows one box.
            const QString arquivo = pasta.file(QStringLiteral("sem-pasta/etiqueta.txt"));
            // Kept inside the braces so that its box count covers only this run.
            test::ScriptedPresenter caixas;
            dm.RvSystem1.Destino = DestinoRelatorio::Arquivo;
            dm.RvSystem1.ArquivoSaida = arquivo;
            QVERIFY(!dm.RvProtocolo.ExecuteReport(QStringLiteral("rptEtiqueta")));
            QCOMPARE(caixas.boxes.size(), 1);
            // Back to the preview destination, which the recorder receives, so the next run's
            // pages are counted.
            dm.RvSystem1.Destino = DestinoRelatorio::Visualizacao;
        }
        QVERIFY(dm.RvProtocolo.GetParam(QStringLiteral("VersaoEditada")).isEmpty());
        QVERIFY(dm.RvProtocolo.ExecuteReport(QStringLiteral("rptProtocolo")));
        // The third run prints no version because the failed run emptied VersaoEditada.
        QCOMPARE(versoes(), (QStringList{"1", "0", "0"}));
    }

    // The one printer check of every report: with no printer, the window's box and printing from the preview
    // off for the rest of the run, even once a printer is there.
    void verificaImpressora()
    {
        test::TempDataFolder pasta;
        TdmRaveRelatorios dm;
        test::ScriptedPresenter caixas;
        test::GravadorRelatorios saida;
        // The recorder reports a printer by default, so the check passes with no box and printing
        // from the preview stays on.
        QVERIFY(dm.RvSystem1.VerificaImpressora());
        QVERIFY(caixas.boxes.isEmpty());
        QVERIFY(dm.RvSystem1.ImprimeDaVisualizacao);

        // With no printer, one warning box appears and printing from the preview turns off.
        saida.impressora = false;
        QVERIFY(!dm.RvSystem1.VerificaImpressora());
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes[0].kind, MessageKind::Warning);
        QCOMPARE(caixas.boxes[0].text, QStringLiteral("Não é possível imprimir: não há impressoras instaladas."));
        QCOMPARE(caixas.boxes[0].buttons, QList<MessageButton>{MessageButton::Ok});
        QVERIFY(caixas.boxes[0].caption.isEmpty());
        QVERIFY(!dm.RvSystem1.ImprimeDaVisualizacao);

        // Once a printer is back, the check passes again without a box, but printing from the
        // preview stays off for the rest of the run.
        saida.impressora = true;
        QVERIFY(dm.RvSystem1.VerificaImpressora());
        QVERIFY(!dm.RvSystem1.ImprimeDaVisualizacao);
        QCOMPARE(caixas.boxes.size(), 1);

        // Each window keeps its own words and kind of box.
        saida.impressora = false;
        // Each constant picks its window: kNaoHaImpressoras a warning with the shorter text,
        // kErroImpossivelImprimir an error box with the longer one.
        QVERIFY(!dm.RvSystem1.VerificaImpressora(TRvSystem::kNaoHaImpressoras));
        QCOMPARE(caixas.boxes.last().kind, MessageKind::Warning);
        QCOMPARE(caixas.boxes.last().text, QStringLiteral("Não há impressoras instaladas."));
        QVERIFY(!dm.RvSystem1.VerificaImpressora(TRvSystem::kErroImpossivelImprimir));
        QCOMPARE(caixas.boxes.last().kind, MessageKind::Error);
        QVERIFY(caixas.boxes.last().caption.isEmpty()); // an error box's own: "Erro"
        QCOMPARE(caixas.boxes.last().text, QStringLiteral("Não é possível imprimir: não há impressoras instaladas."));
    }
};

// A core application with no widgets is enough, since output and boxes go to the recorder and the
// presenter.
QTEST_GUILESS_MAIN(tst_udmRaveRelatorios)
#include "tst_udmRaveRelatorios.moc"
