#!/usr/bin/env bash
# Installs the dependencies, builds VORTALUNE and starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-dependencies.sh

build_dir=${VORTALUNE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORTALUNE_BUILD_TESTS=OFF -DVORTALUNE_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" -j "$(nproc)" --target VORTALUNE_Standalone VORTALUNE_VST3

exec "$build_dir/VORTALUNE_artefacts/Release/Standalone/VORTALUNE"
