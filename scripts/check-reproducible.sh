#!/usr/bin/env bash
# check-reproducible.sh: builds the committed HEAD twice for Windows, from two clones in
# folders of different names and lengths, at different times, and checks that the files
# that ship (agregarcarnes.dll, agregarcarnes-core.dll, agregar.exe, agregar-host.exe) are
# byte-identical, as built and stripped. Two full builds: not for CI.
#   AGREGAR_QT_WINDOWS  as for windows.sh (the SDK's folder or tarball)
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/agregar-reproducible.XXXXXX")
# Kept when they differ, to be compared.
trap '[ "${status:-1}" = 0 ] && rm -rf "$work" || echo "builds kept in $work" >&2' EXIT
sdk_source=${AGREGAR_QT_WINDOWS:-$here/../shared/toolchains/qt-6.4.2-mingw-i686.tar.xz}
shipped="agregarcarnes.dll bin/agregarcarnes-core.dll bin/agregar.exe bin/agregar-host.exe"

build() {
    local source=$1
    git clone -q --no-hardlinks "$here" "$source"
    git -C "$source" checkout -q "$(git rev-parse HEAD)"
    mkdir -p "$source/build-windows/sdk"
    if [ -d "$sdk_source" ]; then
        sdk=$sdk_source
    else
        expected=$(cut -d' ' -f1 scripts/qt-windows-sdk.sha256)
        [ "$(sha256sum "$sdk_source" | cut -d' ' -f1)" = "$expected" ] || { echo "bad SDK sum" >&2; exit 2; }
        tar -C "$source/build-windows/sdk" -xJf "$sdk_source"
        sdk=$(find "$source/build-windows/sdk" -mindepth 2 -maxdepth 2 -name lib -printf '%h\n' | head -n 1)
    fi
    cmake -S "$source" -B "$source/build-windows" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake \
        -DAGREGAR_QT_SDK="$sdk" -DQT_HOST_PATH=/usr -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAGREGAR_WERROR=ON > /dev/null
    cmake --build "$source/build-windows" -j"$(nproc)" \
        --target agregarcarnes_loader agregarcarnes agregar agregar-host > /dev/null
}

# Both at once: the second starts while the first runs, at another time stamp.
build "$work/a" &
first=$!
sleep 5
build "$work/second-clone-of-agregar" &
second=$!
wait $first
wait $second
status=0
for file in $shipped; do
    a="$work/a/build-windows/$file"
    b="$work/second-clone-of-agregar/build-windows/$file"
    if cmp -s "$a" "$b"; then
        echo "same bytes: $file"
    else
        echo "differ: $file" >&2
        status=1
    fi
    SOURCE_DATE_EPOCH=0 i686-w64-mingw32-strip --strip-all -o "$a.stripped" "$a"
    SOURCE_DATE_EPOCH=0 i686-w64-mingw32-strip --strip-all -o "$b.stripped" "$b"
    cmp -s "$a.stripped" "$b.stripped" || { echo "differ when stripped: $file" >&2; status=1; }
done
exit $status
