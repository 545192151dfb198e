#!/usr/bin/env bash
# Builds the whole configurator for Windows and makes its installer:
#
#   scripts/package-windows.sh        ->  build-windows-qt/cfq4410-<version>-setup.exe
#
# 1. Qt for Windows (scripts/mingw-qt.sh) and the other libraries
#    (scripts/mingw-deps.sh), built once from Debian's sources into
#    ~/.cache/cfq4410: the first run takes about half an hour for Qt, later
#    runs reuse it.
# 2. Every program and test for Windows in build-windows-qt, and the tests run
#    under Wine, the windows on Qt's offscreen platform. A test that fails is
#    run once more before it counts as failed: under Wine, with both cores
#    busy, a window test now and then misses a deadline that it meets alone.
# 3. The program folder staged with the DLLs and plugins its programs import
#    (each import is checked to resolve), and the installer made with NSIS.
# 4. The smoke run (scripts/smoke-windows.sh): the installer as a user meets
#    it, under Xvfb in a fresh Wine prefix, with screenshots.
#
# SKIP_TESTS=1 leaves out step 2's test run (the build stays).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-windows-qt

say() { printf 'package-windows: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

scripts/install-deps.sh
# shellcheck source=scripts/lib/debian-packages.sh
source scripts/lib/debian-packages.sh
install_missing nsis xvfb x11-utils xdotool imagemagick poppler-utils iproute2

started=$SECONDS
prefix=$(scripts/mingw-deps.sh | tail -n 1)
qt=$(scripts/mingw-qt.sh | tail -n 1)
say "Qt for Windows ready after $((SECONDS - started)) s: $qt"

# The Linux tool whose outputs the Windows tool's are compared with.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target cfq4410-cli
linux_cli=$root/build/bin/cfq4410-cli

# shellcheck source=scripts/lib/wine-session.sh
source scripts/lib/wine-session.sh

scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCFQ_MINGW_PREFIX="$prefix" -DCFQ_MINGW_QT="$qt" \
  -DCFQ_WITH_QT=ON -DCFQ_BUILD_BENCH=OFF -DCFQ_LINUX_CLI="$linux_cli"
say "built after $((SECONDS - started)) s"
if [ "${SKIP_TESTS:-0}" != 1 ]; then
  (cd "$build" && ctest --output-on-failure -j2 --repeat until-pass:2)
  say "tests passed after $((SECONDS - started)) s"
fi

# --- the program folder ------------------------------------------------------

version=$(sed -n -E 's/^project\(cfq4410 VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || die "no version in CMakeLists.txt"
bin=$build/bin
stage=$build/stage
rm -rf "$stage"
mkdir -p "$stage"
# What the Debian package installs, in one folder: the configurator finds the
# updater, and the command-line tool its companions, beside itself.
for program in cfq4410 cfq4410-cli cfq4410-report cfq4410-workbook Ethernet_Update; do
  cp "$bin/$program.exe" "$stage/"
done
cp -r "$bin/LANGUAGE" "$bin/PROJECTS" "$bin/plugins" "$bin/fonts" "$bin/translations" "$bin/qt.conf" "$stage/"
# The Qt DLLs the programs import; Qt6Test is for the tests only.
cp "$bin"/Qt6Core.dll "$bin"/Qt6Gui.dll "$bin"/Qt6Widgets.dll "$bin"/Qt6Network.dll \
   "$bin"/libwinpthread-1.dll "$stage/"

# Every DLL a staged program or plugin imports is staged or part of Windows.
system32=$WINEPREFIX/drive_c/windows/system32
unresolved=0
while IFS= read -r -d '' module; do
  while read -r dll; do
    # API sets (api-ms-win-*, ext-ms-*) are names the loader maps to system
    # DLLs; no file carries them.
    case ${dll,,} in api-ms-win-* | ext-ms-*) continue ;; esac
    if [ -z "$(find "$stage" "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      say "${module#"$stage"/} imports $dll, which is neither staged nor part of Windows"
      unresolved=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$module" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$stage" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
[ "$unresolved" -eq 0 ] || die "the program folder is incomplete"

# --- the installer -----------------------------------------------------------

# The files to install and, for the uninstaller, to remove: exactly these,
# then their folders when empty, deepest first.
to_windows() { printf '%s' "$1" | tr / '\\'; }
files=$build/installer-files.nsh
remove=$build/installer-remove.nsh
: >"$files"
: >"$remove"
while IFS= read -r -d '' folder; do
  relative=${folder#"$stage"}
  printf 'SetOutPath "$INSTDIR%s"\n' "$(to_windows "$relative")" >>"$files"
  while IFS= read -r -d '' file; do
    printf 'File "%s"\n' "$root/$file" >>"$files"
    printf 'Delete "$INSTDIR%s"\n' "$(to_windows "${file#"$stage"}")" >>"$remove"
  done < <(find "$folder" -mindepth 1 -maxdepth 1 -type f -print0 | sort -z)
done < <(find "$stage" -type d -print0 | sort -z)
while IFS= read -r -d '' folder; do
  printf 'RMDir "$INSTDIR%s"\n' "$(to_windows "${folder#"$stage"}")" >>"$remove"
done < <(find "$stage" -mindepth 1 -type d -print0 | sort -rz)

setup=$build/cfq4410-$version-setup.exe
makensis -V2 -DICON="$root/src/resources/cfq4410.ico" -DFILES="$root/$files" -DREMOVE="$root/$remove" \
  -DOUTFILE="$root/$setup" -DVERSION="$version" packaging/windows/cfq4410.nsi >&2
say "made $setup ($(du -h "$setup" | cut -f1)) after $((SECONDS - started)) s"

# --- the smoke run -----------------------------------------------------------

scripts/smoke-windows.sh "$setup" "$build"
say "done in $((SECONDS - started)) s"
