#!/usr/bin/env bash
# Installs what the Windows build needs besides the Linux build's packages: the 32-bit
# MinGW-w64 cross-compiler (posix threads, as Qt needs), wine with its 32-bit half to run
# the tests, and Qt's translations to deploy.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine wine32:i386 \
    qt6-base-dev-tools qt6-translations-l10n xz-utils xvfb xauth
