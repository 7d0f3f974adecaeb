#!/usr/bin/env bash
# Checks that every include stays within its library's links; installs what is missing, builds everything
# and runs every test, each test built once:
#   1. the program, the benchmarks and the real-screen tests (*TelaReal*), optimised (preset ci: the release
#      build that scripts/run.sh makes, with the same batches, warnings as errors): the real-screen tests wait
#      on an X server and a window manager, and the sanitizers' slowness would turn their bounded waits into
#      failures of timing, not of memory;
#   2. every other test, offscreen (forms and workflows included), under AddressSanitizer and
#      UndefinedBehaviorSanitizer with leaks reported (preset asan), compiled while the tests of 1 run.
# Warnings are errors in CI (CI=true) and in the sanitizer pass.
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
# the screen and the toolkit held.
ctest --preset ci -j "$jobs" --repeat until-pass:2 || falhou=1
fase "testes na tela real" "$t"
wait "$pid_compilacao" || falhou=1
cat "$compilacao"
if [ "$falhou" -ne 0 ]; then
    exit 1
fi
t=$SECONDS
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
fase "testes com sanitizadores" "$t"
