#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (debug, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test; the benchmarks are built too, so they
# keep compiling, but not run. Usage: scripts/test.sh [ctest args...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build="${KELVANE_TEST_BUILD:-$top/build-test}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVANE_SANITIZE=ON \
  -DKELVANE_BENCH=ON -DKELVANE_FUZZ=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
