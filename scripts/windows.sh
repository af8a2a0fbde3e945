#!/usr/bin/env bash
# The Windows build: installs the MinGW cross-compiler and wine, unpacks the Qt for
# Windows SDK (only the tarball whose SHA-256 scripts/qt-windows-sdk.sha256 holds),
# cross-builds the plug-in, the programs and the tests into build-windows/, runs every
# test under wine (in the wine prefix build-windows/wine, not the user's), gathers
# build-windows/deploy/ (what an installation copies beside the host's executable:
# agregarcarnes.dll and the folder agregarcarnes\), makes
# build-windows/agregar-<version>-win32.zip from it, and runs a C host's round from the
# zip unpacked.
#   AGREGAR_QT_WINDOWS  the SDK: a folder, or its .tar.xz (default: the tarball in
#                       ../shared/toolchains/ when it exists, else beside the checkout
#                       this one was cloned from)
#   AGREGAR_SKIP_INSTALL=1  skips the Debian packages
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${AGREGAR_WINDOWS_BUILD_DIR:-build-windows}

if [ "${AGREGAR_SKIP_INSTALL:-0}" != 1 ]; then
    bash scripts/install-deps.sh
    bash scripts/install-windows-deps.sh
fi

sdk_tarball=shared/toolchains/qt-6.4.2-mingw-i686.tar.xz
sdk_source=${AGREGAR_QT_WINDOWS:-../$sdk_tarball}
origin=$(git config --get remote.origin.url 2>/dev/null || true)
if [ -z "${AGREGAR_QT_WINDOWS:-}" ] && [ ! -e "$sdk_source" ] && [ -d "$origin" ] && [ -f "$origin/../$sdk_tarball" ]; then
    sdk_source="$origin/../$sdk_tarball"
fi
if [ -d "$sdk_source" ]; then
    sdk=$(cd "$sdk_source" && pwd)
elif [ -f "$sdk_source" ]; then
    mkdir -p "$BUILD_DIR/sdk"
    stamp="$BUILD_DIR/sdk/.unpacked-from"
    if [ "$(cat "$stamp" 2>/dev/null)" != "$(realpath "$sdk_source")" ]; then
        # The SDK is what every Windows binary is linked against: only the one whose sum
        # the repository holds is unpacked.
        expected=$(cut -d' ' -f1 scripts/qt-windows-sdk.sha256)
        actual=$(sha256sum "$sdk_source" | cut -d' ' -f1)
        if [ "$actual" != "$expected" ]; then
            echo "windows.sh: $sdk_source has SHA-256 $actual, not $expected (scripts/qt-windows-sdk.sha256)" >&2
            exit 2
        fi
        echo "== unpacking $sdk_source"
        rm -rf "$BUILD_DIR/sdk"/*/
        tar -C "$BUILD_DIR/sdk" -xJf "$sdk_source"
        realpath "$sdk_source" > "$stamp"
    fi
    sdk=$(find "$(pwd)/$BUILD_DIR/sdk" -mindepth 2 -maxdepth 2 -name lib -printf '%h\n' | head -n 1)
else
    echo "windows.sh: no Qt for Windows SDK at '$sdk_source' (set AGREGAR_QT_WINDOWS to its folder or tarball)" >&2
    exit 2
fi
[ -f "$sdk/bin/Qt6Core.dll" ] || { echo "windows.sh: $sdk holds no Qt6Core.dll" >&2; exit 2; }

echo "== cross-building into $BUILD_DIR against $sdk"
cmake -S . -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake \
    -DAGREGAR_QT_SDK="$sdk" -DQT_HOST_PATH=/usr \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAGREGAR_WERROR=ON > /dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

echo "== running the tests under wine"
export WINEDEBUG=-all
# A wine prefix of the build's own (the tests set the same one), not the user's.
export WINEPREFIX="$(pwd)/$BUILD_DIR/wine"
# wine draws Windows' windows on an X display: a virtual one, so that the library's own
# application object really takes Windows' platform where a test asks for it. The first
# start makes the wine prefix; tests started in parallel must not race for it.
# A screen of an office workstation's size: a modal window is centred on its owner within it.
# Windows has Arial and Times New Roman, wine has not: the prefix gets their metric twins
# under their names, as a workstation's own fonts (the programs are given nothing).
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "wineboot --init > /dev/null 2>&1; \
    wine reg add 'HKCU\\Software\\Wine\\Fonts\\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f > /dev/null 2>&1; \
    wine reg add 'HKCU\\Software\\Wine\\Fonts\\Replacements' /v 'Times New Roman' /t REG_SZ /d 'Liberation Serif' /f > /dev/null 2>&1; \
    wineserver -w; ctest --test-dir '$BUILD_DIR' --output-on-failure -j$(nproc)"

# The demo month's six files from agregar.exe are the Linux build's, byte for byte.
LINUX_AGREGAR=${AGREGAR_LINUX_BUILD_DIR:-build}/bin/agregar
if [ -x "$LINUX_AGREGAR" ]; then
    echo "== the demo month's files from agregar.exe against the Linux build's"
    demo="$BUILD_DIR/demo"
    rm -rf "$demo" && mkdir -p "$demo/linux" "$demo/windows"
    export AGREGAR_SETTINGS="$(pwd)/$demo/agregar.conf"
    "$LINUX_AGREGAR" db init "$(pwd)/$demo/demo.db" --demo > /dev/null
    export_month() {
        "$@" export --connection "$(pwd)/$demo/demo.db.conn" --company 1 \
            --from 2026-11-01 --to 2026-11-30 --out "$OUT" --yes > /dev/null
    }
    OUT="$(pwd)/$demo/linux" export_month "$LINUX_AGREGAR"
    OUT="$(pwd)/$demo/windows" LANG=pt_BR.UTF-8 export_month wine "$BUILD_DIR/bin/agregar.exe"
    diff -r "$demo/linux" "$demo/windows"
    ls "$demo/windows"
    echo "identical"
    unset AGREGAR_SETTINGS
fi

echo "== gathering $BUILD_DIR/deploy"
rm -rf "$BUILD_DIR/deploy"
cmake --install "$BUILD_DIR" --prefix "$BUILD_DIR/deploy" > /dev/null
ls "$BUILD_DIR/deploy"

echo "== making the zip"
zip=$(bash scripts/windows-package.sh "$BUILD_DIR")
ls -l "$zip"

# The zip as IT staff use it: unpacked into a fresh folder, a C host's executable put
# beside agregarcarnes.dll and nothing else, in a fresh wine prefix with no fonts or
# settings added: the host's whole round through the loader, the modal window owned by
# the host's and a month exported through it, and the layout sheet's text readable.
echo "== a C host's round from the zip, in a fresh wine prefix"
round="$BUILD_DIR/zip-round"
rm -rf "$round" && mkdir -p "$round"
unzip -q "$zip" -d "$round"
hostdir=$(find "$round" -mindepth 1 -maxdepth 1 -type d)
cp "$BUILD_DIR/bin/c_host.exe" "$hostdir/"
(cd "$hostdir" && sha256sum --quiet -c SHA256SUMS)
export WINEPREFIX="$(pwd)/$BUILD_DIR/wine-fresh"
rm -rf "$WINEPREFIX"
# The settings file is where an installation keeps it, for all users: db init makes it.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "wineboot --init > /dev/null 2>&1; wineserver -w
    cd '$hostdir' && LANG=pt_BR.UTF-8 wine agregarcarnes/agregar.exe db init '$(pwd)/$round/demo.db' --demo > /dev/null
    LANG=pt_BR.UTF-8 wine ./c_host.exe agregarcarnes.dll '$(pwd)/$round/demo.db.conn' sequence > ../sequence.txt
    LANG=pt_BR.UTF-8 wine ./c_host.exe agregarcarnes.dll '$(pwd)/$round/demo.db.conn' modal-owner > ../modal-owner.txt
    LANG=pt_BR.UTF-8 wine ./c_host.exe agregarcarnes.dll '$(pwd)/$round/demo.db.conn' modal-export > ../modal-export.txt
    LANG=pt_BR.UTF-8 wine agregarcarnes/agregar.exe layout-sheet --connection '$(pwd)/$round/demo.db.conn' \
        --out '$(pwd)/$round/layout.pdf' > /dev/null"
unset WINEPREFIX
tr -d '\r' < "$round/sequence.txt" | tail -n 3
tr -d '\r' < "$round/modal-owner.txt" | grep -Fx "during the call: host disabled, owner the host, no taskbar button, centred on the host"
tr -d '\r' < "$round/modal-export.txt" | grep -Fx "files written: six"
if [ -d "$BUILD_DIR/demo/linux" ]; then
    diff -r "$BUILD_DIR/demo/linux" "$round/modal-export"
    echo "the month typed into the modal window: the Linux build's six files"
fi
pdftotext "$round/layout.pdf" - | grep -F "Layout Importação Produtos AGREGAR Carnes RS"
echo "the zip's folder runs the host's round"
