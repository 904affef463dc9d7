#!/usr/bin/env bash
# Installs what is missing, builds every test with the sanitizers and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQX9_SANITIZE=ON -DQX9_BENCH=OFF
cmake --build "$build" --parallel
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
