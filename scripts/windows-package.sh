#!/usr/bin/env bash
# windows-package.sh BUILD_DIR: from BUILD_DIR/deploy (cmake --install of the Windows
# build) makes BUILD_DIR/agregar-<version>-win32.zip: the deploy folder stripped with
# MinGW's strip, LEIA-ME.txt and SHA256SUMS of every file, zipped with fixed time stamps
# (the commit's) and order, so that one commit gives one zip. Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
[ -n "$version" ] || { echo "windows-package.sh: no project version in $BUILD_DIR/CMakeCache.txt" >&2; exit 2; }
name="agregar-$version-win32"
stage="$BUILD_DIR/package/$name"
rm -rf "$BUILD_DIR/package" && mkdir -p "$stage"
cp -r "$BUILD_DIR/deploy/." "$stage/"
# strip writes the time into a PE header unless SOURCE_DATE_EPOCH names one: 0, as the
# linker left it.
find "$stage" -type f \( -iname '*.dll' -o -iname '*.exe' \) -print0 | SOURCE_DATE_EPOCH=0 xargs -0 i686-w64-mingw32-strip --strip-all
# CR LF and a byte order mark: Notepad on any Windows shows the accents right.
{ printf '\357\273\277'; sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/LEIA-ME.txt; } > "$stage/LEIA-ME.txt"
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum) \
    > "$BUILD_DIR/package/SHA256SUMS"
mv "$BUILD_DIR/package/SHA256SUMS" "$stage/SHA256SUMS"
epoch=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
zip="$BUILD_DIR/$name.zip"
rm -f "$zip"
python3 scripts/deterministic-zip.py "$stage" "$zip" "$epoch"
echo "$zip"
