#!/usr/bin/env bash
# Installs what the Windows build needs besides the Linux build's packages: the 32-bit
# MinGW-w64 cross-compiler (posix threads, as Qt needs), wine with its 32-bit half to run
# the tests, Qt's translations to deploy, and the pt_BR.UTF-8 locale: wine takes the ANSI
# code page (1252) and its Unix file names' encoding from it.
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
    qt6-base-dev-tools qt6-translations-l10n xz-utils xvfb xauth locales unzip python3 fonts-liberation
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf8'; then
    $SUDO sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen > /dev/null
    $SUDO locale-gen > /dev/null
fi
