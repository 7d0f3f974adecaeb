#!/usr/bin/env bash
# Checks that every include stays within its library's links; installs what is missing, builds everything
# and runs every test, each test built once:
#   1. the program, the benchmarks and the real-screen tests (*TelaReal*), optimised (preset ci: the release
#      build that scripts/run.sh makes, with the same batches, warnings as errors): the real-screen tests wait
#      on an X server and a window manager, and the sanitizers' slowness would turn their bounded waits into
#      failures of timing, not of memory;
#   2. every other test, offscreen (forms and workflows included), under AddressSanitizer and
#      UndefinedBehaviorSanitizer with leaks reported (preset asan), compiled while the tests of 1 run.
# Warnings are errors in CI (CI=true) and in the sanitizer pass. The output ends with the real-screen tests
# that failed a run, each with the failure lines of that run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/verifica-camadas.sh
source scripts/dependencias.sh
instala_dependencias

erros=()
if [ "${CI:-}" != "true" ]; then
    erros=(-DGDVORN_WERROR=OFF)
fi
jobs=$(nproc)

# Each phase's time, for the README's figures.
fase() { echo "== $1: $((SECONDS - $2)) s"; }

# The tests of the run that CTest logged in $1 (every run of every test, each with its output) that failed a
# run: each, whether its second run passed, and the lines that say why the first failed (QtTest's failures and
# their places, with what lies between, a fatal message, a signal; else the last line it printed and its time,
# as for a timeout).
segundas_rodadas() {
    awk '
        lendo && /^<end of output>$/ { lendo = 0; next }
        lendo {
            if ($0 ~ /^(FAIL!|QFATAL)/)
                falha = 1
            if (falha || $0 ~ /Received signal/)
                porque = porque "    " $0 "\n"
            else if ($0 != "")
                ultima = $0
            if ($0 ~ /^   Loc: /)
                falha = 0
            next
        }
        /^[0-9]+\/[0-9]+ Test: / { nome = substr($0, index($0, " Test: ") + 7); porque = ""; ultima = ""; falha = 0; next }
        /^Output:$/ { lendo = 1; getline; next }
        /^Test time = / { tempo = $0; next }
        /^Test Failed\.$/ && !(nome in falhou) {
            ordem[++n] = nome
            falhou[nome] = porque != "" ? porque : "    (sem linha de falha; a última: " ultima "; " tempo ")\n"
            next
        }
        /^Test Passed\.$/ && (nome in falhou) { passou[nome] = 1; next }
        END {
            for (i = 1; i <= n; i++)
                segunda += ((ordem[i] in passou) ? 1 : 0)
            printf "== testes que falharam uma rodada: %d (passaram na segunda: %d)\n", n, segunda
            for (i = 1; i <= n; i++)
                printf "%s: %s\n%s", ordem[i], (ordem[i] in passou) ? "passou na segunda rodada" : "não passou em rodada alguma",
                       falhou[ordem[i]]
        }
    ' "$1"
}
t=$SECONDS
cmake --preset ci "${erros[@]}"
cmake --build --preset ci -j "$jobs"
fase "compilação otimizada" "$t"

# The real-screen tests spend their time waiting on the X server: the sanitizer build compiles meanwhile,
# at the lowest priority, so that a test gets the processor whenever it has work. The build's output follows
# the tests' once both are done.
cmake --preset asan
compilacao=build/asan/compilacao.log
t=$SECONDS
(nice -n 19 cmake --build --preset asan -j "$jobs" && fase "compilação com sanitizadores" "$t") >"$compilacao" 2>&1 &
pid_compilacao=$!
falhou=0
# A real-screen test that fails runs once more, and must pass then: on a CI machine two of them have failed
# once where they pass on every run elsewhere, and what they print on failing (kept in the output) says what
# the screen and the toolkit held. A second run that passes hides a fault that fails one run in three nine times
# in ten: the tests that needed one close the output (segundas_rodadas), to be counted and mended.
ctest --preset ci -j "$jobs" --repeat until-pass:2 || falhou=1
fase "testes na tela real" "$t"
wait "$pid_compilacao" || falhou=1
cat "$compilacao"
if [ "$falhou" -eq 0 ]; then
    t=$SECONDS
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs" || falhou=1
    fase "testes com sanitizadores" "$t"
fi
segundas_rodadas build/ci/Testing/Temporary/LastTest.log
exit "$falhou"
