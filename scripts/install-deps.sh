#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need, from Debian's packages.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
    build-essential cmake ninja-build pkg-config clang-format \
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev qt6-translations-l10n \
    libsqlite3-dev sqlite3 \
    fonts-liberation fontconfig poppler-utils \
    libgl-dev libxkbcommon-dev
