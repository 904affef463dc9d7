#!/usr/bin/env bash
# Installs what is missing, builds the calculator (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX9_TESTS=OFF -DQX9_BENCH=OFF
cmake --build "$build" --parallel --target norvik-qx9
exec "$build/norvik-qx9" "$@"
