#!/usr/bin/env bash
# Checks that every include stays within its library's links; installs what is missing, builds everything
# and runs every test, each test built once:
#   1. the program, the benchmarks and the real-screen tests (*TelaReal*), optimised (preset ci): the
#      real-screen tests wait on an X server and a window manager, and the sanitizers' slowness would turn
#      their bounded waits into failures of timing, not of memory;
#   2. every other test, offscreen (forms and workflows included), under AddressSanitizer and
#      UndefinedBehaviorSanitizer with leaks reported (preset asan).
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

cmake --preset ci "${erros[@]}"
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
