// The printed declaration of one establishment of 50,000 links: the statement over the ticked keys and
// the pages of the summary and the complete report, "Total" (the establishment ticked) against "Parcial"
// (every one of its links ticked, as the selection page hands them over); and the employee list the
// selection page fills for that establishment; by PIS/PASEP and by name. A quarter of the names carry
// accents, as an imported file's may.
//
//   bench_impressao [--vinculos=N] [Google Benchmark options]

#include "Relatorio/ugRelatorios.h"
#include "app/base/Database.h"
#include "app/base/Query.h"
#include "app/udmRaveRelatorios.h"
#include "workflows/ugConsulta.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/ApoioBench.h"

using namespace gdvorn;

namespace {

int g_vinculos = 50000;
const QStringList kEstab{QStringLiteral("2010"), QStringLiteral("11222333000181"), QStringLiteral("00")};

void preenche()
{
    Transaction t;
    execSql(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < @vinculos) "
        "INSERT INTO bd8vinc.bd8vinc (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoPisPasepEmpregado, "
        "DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro, CoCgcVinculado, InInscrEstabelecimento, "
        "DaDesligamentoEmpregado, CoCbo, CoVinculo, VaSalContratualEmpregado, TxUsoEmpregado) "
        "SELECT '2010', '11222333000181', '00', printf('%011d', (x * 7919) % 99999999989), "
        "printf('%02d%02d20%02d', 1 + x % 28, 1 + x % 12, x % 10), "
        "CASE WHEN x % 4 = 0 THEN 'JOSÉ DA CONCEIÇÃO ' || x ELSE 'EMPREGADO NUMERO ' || x END, printf('%06d', x), "
        "'', '1', '0000', '212405', '10', '000150000', printf('U%06d', x % 5000) FROM n")
                .replace(QStringLiteral("@vinculos"), QString::number(g_vinculos))); // not arg: printf's "%01"
    execSql(QStringLiteral("INSERT INTO bd8emp.bd8emp (AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                           "InInscrEstabelecimento, InVornNegEstabelecimento, CoCgcVinculado, NoRazaoEstabelecimento) "
                           "VALUES ('2010', '11222333000181', '00', '1', '0', '', 'EMPRESA')"));
    execSql(QStringLiteral("INSERT INTO bd8resp.bd8resp (CoCgcCeiResponsavel, InInscrResponsavel, NoResponsavelArquivo) "
                           "VALUES ('11222333000181', '1', 'RESPONSAVEL')"));
    t.commit();
}

class ContaPaginas : public DestinoPaginas {
public:
    void pagina(const Pagina &) override { ++paginas; }
    int paginas = 0;
};

QList<QStringList> todosOsVinculos(int ordem = 0)
{
    bool demais = false;
    QList<QStringList> r;
    for (const ItemRelatorio &i : EmpregadosRelatorio(QStringLiteral("BD8Vinc"), kEstab, ordem, g_vinculos, demais))
        r << i.Chave;
    return r;
}

// range(0): 0 "Total", 1 "Parcial" with every link ticked; range(1): 0 summary, 1 complete report;
// range(2): 0 by PIS/PASEP, 1 by name.
void BM_Declaracao(benchmark::State &state)
{
    TdmRaveRelatorios modulo;
    RegistraRelatorios(modulo);
    const bool parcial = state.range(0) == 1;
    const QString relatorio = state.range(1) == 1 ? QStringLiteral("RelatorioCompleto") : QStringLiteral("RelatorioResumido");
    const QList<QStringList> vinculos = parcial ? todosOsVinculos() : QList<QStringList>();
    int paginas = 0;
    for (auto _ : state) {
        MontaConsultaRelatorio(modulo.qrConsulta, QStringLiteral("BD8Resp"), QStringLiteral("BD8Emp"), QStringLiteral("BD8Vinc"),
                               QStringLiteral("2010"), int(state.range(2)), {kEstab}, vinculos, parcial);
        modulo.RvProject2.SetParam(QStringLiteral("AnoBase"), QStringLiteral("2010"));
        ContaPaginas destino;
        modulo.RvProject2.Gera(relatorio, destino);
        paginas = destino.paginas;
    }
    state.counters["vinculos"] = double(vinculos.size());
    state.counters["paginas"] = double(paginas);
}

// The statement alone: the key tables filled and the statement set, not run.
void BM_Consulta(benchmark::State &state)
{
    TdmRaveRelatorios modulo;
    const bool parcial = state.range(0) == 1;
    const QList<QStringList> vinculos = parcial ? todosOsVinculos() : QList<QStringList>();
    for (auto _ : state)
        MontaConsultaRelatorio(modulo.qrConsulta, QStringLiteral("BD8Resp"), QStringLiteral("BD8Emp"), QStringLiteral("BD8Vinc"),
                               QStringLiteral("2010"), 0, {kEstab}, vinculos, parcial);
}

// The selection page's employee list of the establishment ("Parcial"), by PIS/PASEP (0) or by name (1).
void BM_ListaEmpregados(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(todosOsVinculos(int(state.range(0))).size());
}

} // namespace

BENCHMARK(BM_Declaracao)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->ArgNames({"parcial", "completo", "nome"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Consulta)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListaEmpregados)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_vinculos = bench::Opcao(argc, argv, "--vinculos=", g_vinculos);
    QTemporaryDir dir;
    createDataFolder(dir.path());
    openDatabase(dir.path());
    preenche();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeDatabase();
    return 0;
}
