#!/usr/bin/env bash
# Configures (once) and builds into build/ (or $AGREGAR_BUILD_DIR), warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${AGREGAR_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAGREGAR_WERROR=ON "$@"
fi
cmake --build "$BUILD_DIR" -j"$(nproc)"
