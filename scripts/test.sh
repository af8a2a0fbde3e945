#!/usr/bin/env bash
# Builds and runs every test (offscreen; no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${AGREGAR_BUILD_DIR:-build}
bash scripts/build.sh "$@"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
