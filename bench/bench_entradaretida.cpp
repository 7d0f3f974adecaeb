// Keys typed while the program reads nothing, handed over once it reads again: the time from the end of the
// busy spell until the last key is in its field, for a burst of N keys (and its time per key). A second case
// ends the burst with a click on another field, which waits behind the keys.
//
// Needs an X server with a window manager and xdotool; scripts/tela-real.sh starts one:
//   bash scripts/tela-real.sh inicia /tmp/tela
//   DISPLAY=:$(cat /tmp/tela/display) build/dev/bench/bench_entradaretida [Google Benchmark options]

#include "PeloServidor.h"

#include "app/QtAtivacao.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

QLineEdit *g_nome = nullptr;
QLineEdit *g_logradouro = nullptr;

// Runs the event loop until `pronto` holds, at most `ms` milliseconds; says whether it held. Unlike the test
// library's wait it never sleeps between passes, which would add to the time measured.
template <typename F> bool esperaAte(F pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QString letras(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

// One burst per iteration: xdotool runs to its end while this program reads nothing (the wait for it runs no
// event loop), then the time until everything it sent has been handled.
void rajada(benchmark::State &state, bool comClique)
{
    const int n = int(state.range(0));
    const QString texto = letras(n);
    double msPorTecla = 0;
    for (auto _ : state) {
        g_nome->clear();
        g_logradouro->clear();
        g_nome->setFocus();
        esperaAte([] { return g_nome->hasFocus() && !TeclasRetidas(); }, 5000);
        if (QProcess::execute(QStringLiteral("xdotool"), tipo(texto)) != 0 ||
            (comClique && QProcess::execute(QStringLiteral("xdotool"), cliqueEm(g_logradouro)) != 0)) {
            state.SkipWithError("xdotool failed");
            break;
        }
        QElapsedTimer t;
        t.start();
        const bool inteiro = esperaAte(
            [&] { return g_nome->text() == texto && (!comClique || g_logradouro->hasFocus()) && !TeclasRetidas(); },
            60000);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        msPorTecla += double(t.nsecsElapsed()) / 1e6 / n;
        if (!inteiro) {
            state.SkipWithError("the burst did not arrive whole");
            break;
        }
    }
    state.counters["ms_por_tecla"] = benchmark::Counter(msPorTecla, benchmark::Counter::kAvgIterations);
}

void BM_TeclasRetidas(benchmark::State &state) { rajada(state, false); }
void BM_TeclasEClique(benchmark::State &state) { rajada(state, true); }

} // namespace

BENCHMARK(BM_TeclasRetidas)->Arg(50)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeclasEClique)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        fprintf(stderr, "bench_entradaretida: needs an X server with a window manager (DISPLAY)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    InstalaTeclasRetidas(); // as the program's application object does
    QDialog form;
    form.setWindowTitle(QStringLiteral("Formulário"));
    auto *layout = new QVBoxLayout(&form);
    g_nome = new QLineEdit(&form);
    g_logradouro = new QLineEdit(&form);
    layout->addWidget(g_nome);
    layout->addWidget(g_logradouro);
    form.resize(400, 200);
    form.show();
    if (!esperaAte([&] { return QApplication::activeWindow() == &form; }, 20000)) {
        fprintf(stderr, "bench_entradaretida: the window never became active\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
