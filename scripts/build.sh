#!/usr/bin/env bash
# Configures and builds into build/ (or $AGREGAR_BUILD_DIR), warnings as errors. Options
# given here (e.g. -DAGREGAR_SANITIZE=ON) reach CMake on every run, not only the first.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${AGREGAR_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAGREGAR_WERROR=ON "$@" > /dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
