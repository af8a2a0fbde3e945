#!/usr/bin/env bash
# The main job on the embedded default: installs what is needed, builds, creates the
# demo host database (the SQLite stand-in) and runs the host stand-in and the export of
# the demo month into build/demo/out.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${AGREGAR_SKIP_INSTALL:-0}" != 1 ]; then
    bash scripts/install-deps.sh
fi
BUILD_DIR=${AGREGAR_BUILD_DIR:-build}
bash scripts/build.sh
BIN="$BUILD_DIR/bin"
DEMO="$BUILD_DIR/demo"
rm -rf "$DEMO"
mkdir -p "$DEMO/out"

echo "== creating the demo host database"
"$BIN/agregar" db init "$DEMO/demo.db" --demo

echo "== the host loads the library, connects, switches company and releases it"
"$BIN/agregar-host" --connection "$DEMO/demo.db.conn" --company 2

echo "== exporting company 1, November 2026"
"$BIN/agregar" export --connection "$DEMO/demo.db.conn" --company 1 \
    --from 2026-11-01 --to 2026-11-30 --out "$DEMO/out" --yes
ls -l "$DEMO/out"
