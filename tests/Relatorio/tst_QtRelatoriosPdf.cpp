// Every report as PDF: one PDF page per text page.

#include "Relatorio/ugRelatorios.h"
#include "app/QtRelatorio.h"

#include "FixtureRelatorios.h"

#include <QBuffer>
#include <QtTest>

using namespace gdvorn;

// Renders each of the ten registered reports twice, once as text pages and once through GravaPdf,
// and requires both runs to give the same page count and the PDF output to start with the PDF
// signature.
class tst_QtRelatoriosPdf : public QObject {
    Q_OBJECT

private slots:
    void paginasPdfIguaisAsDeTexto()
    {
        // The data folder with the installed tables must exist before montaDeclaracao fills it and
        // before the data module reads it; it stays in place until the slot returns.
        test::TempDataFolder pasta(test::TempDataFolder::InstalledTables);
        test::montaDeclaracao();
        TdmRaveRelatorios dm;
        RegistraRelatorios(dm);
        // Selecting "err" makes rptErros list the error findings rather than the warnings.
        dm.SelecionaErros(QStringLiteral("err"));
        const QList<QPair<TRvProject *, QString>> relatorios{
            {&dm.RvProtocolo, "rptProtocolo"},      {&dm.RvProtocolo, "rptEtiqueta"},
            {&dm.RvProject2, "RelatorioCompleto"},  {&dm.RvProject2, "RelatorioResumido"},
            {&dm.RvProject2, "Cartela"},            {&dm.RvProject2, "Transmissao"},
            {&dm.rvprjErro, "rptErros"},            {&dm.rvprjErro, "rptErrosEstrutura"},
            {&dm.rvprjErro, "rptErrosEstruturaAnterior"}, {&dm.rvprjErro, "rptImportacao"}};
        for (const auto &[projeto, nome] : relatorios) {
            // The text run is the reference: GravadorPaginas keeps one string per page in textos.
            GravadorPaginas texto;
            projeto->Gera(nome, texto);
            QBuffer pdf;
            QVERIFY(pdf.open(QIODevice::WriteOnly));
            // GravaPdf sends the same report, through the lambda, to its own page destination and
            // returns how many PDF pages it wrote.
            const int paginas = GravaPdf(pdf, nome, [&](DestinoPaginas &d) { projeto->Gera(nome, d); });
            QCOMPARE(paginas, int(texto.textos.size()));
            QVERIFY(pdf.data().startsWith("%PDF"));
        }
    }
};

QTEST_MAIN(tst_QtRelatoriosPdf)
#include "tst_QtRelatoriosPdf.moc"
