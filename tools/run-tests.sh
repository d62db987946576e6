#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-dependencies.sh

build_dir=${VORTALUNE_BUILD_DIR:-build}
jobs=${VORTALUNE_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$jobs"

# Editor and host tests need an X server with a window manager; one is started
# for the whole run (tests that need a smaller screen start their own).
xvfb-run -a -s "-screen 0 1600x1440x24" tools/with-window-manager.sh \
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600
