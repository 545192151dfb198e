#!/usr/bin/env bash
# Builds QtBase for Windows with Debian's MinGW-w64 compilers from Debian's own
# qt6-base source package, as DLLs (the LGPL lets a user replace them), into a
# cache folder outside the repository:
#
#   ${CFQ_MINGW_CACHE:-$HOME/.cache/cfq4410}/qt-<key>
#
# Only what the configurator uses is built: Core, Gui, Widgets, Network and
# Test, the windows and offscreen platforms and the Vista style, with Qt's own
# zlib, libpng, FreeType and HarfBuzz. Qt's build tools (moc, rcc, uic) are
# the host's, from Debian's qt6-base-dev-tools of the same version.
#
# The key is a hash of the compiler, MinGW runtime and qt6-base versions and
# the recipe number below. An interrupted build keeps its build folder in the
# cache and the next run goes on from there; a complete one only prints the
# folder. The last line on stdout is the prefix, everything else goes to
# stderr:
#   qt=$(scripts/mingw-qt.sh | tail -n1)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain="$repo/cmake/toolchains/mingw-w64-x86_64.cmake"
cache_root="${CFQ_MINGW_CACHE:-$HOME/.cache/cfq4410}"
# Raise this when the configure options below change.
recipe=1

say() { printf 'mingw-qt: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# The MinGW compilers, deb-src and apt's source lists come with mingw-deps.sh.
"$repo/scripts/mingw-deps.sh" >/dev/null

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for package in qt6-base-dev qt6-base-dev-tools perl fonts-dejavu-core; do
  installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
fi

package_version() { dpkg-query -W -f='${Version}' "$1"; }
# The host tools must be the very version that is built for Windows.
qt_version=$(package_version qt6-base-dev)
upstream=${qt_version#*:}
upstream=${upstream%%[-+]*}

versions="g++-mingw-w64-x86-64-posix $(package_version g++-mingw-w64-x86-64-posix)
mingw-w64-x86-64-dev $(package_version mingw-w64-x86-64-dev)
qt6-base $qt_version
recipe $recipe"
key=$(printf '%s\n' "$versions" | sha256sum | cut -c1-12)
prefix="$cache_root/qt-$key"

if [ -f "$prefix/.complete" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
exec 9>"$cache_root/.qt-lock"
if ! flock -n 9; then
  say "waiting for another run that builds into $cache_root"
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi

work="$cache_root/.qt-build-$key"
log="$work/build.log"
mkdir -p "$work"
started=$SECONDS

run() {
  local what=$1
  shift
  printf '\n### %s: %s\n' "$what" "$*" >>"$log"
  if ! "$@" >>"$log" 2>&1; then
    say "$what failed; the end of $log (the next run goes on from here):"
    tail -n 40 "$log" >&2
    exit 1
  fi
}

source_dir="$work/qtbase"
if [ ! -f "$source_dir/.unpacked" ]; then
  say "fetching and unpacking qt6-base $qt_version"
  rm -rf "$source_dir" "$work"/qt6-base_*
  (cd "$work" && run "fetching qt6-base" apt-get source --download-only --only-source "qt6-base=$qt_version")
  run "unpacking qt6-base" dpkg-source --no-check -x "$work/qt6-base_${qt_version#*:}.dsc" "$source_dir"
  touch "$source_dir/.unpacked"
fi

# Qt 6.4.2 turns dynamicgl on for Windows even without OpenGL, and the
# Windows platform then asks an OpenGL context it does not have whether it is
# a software one; without OpenGL there is none.
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
  "$source_dir/src/plugins/platforms/windows/qwindowswindow.cpp"

build_dir="$work/build"
if [ ! -f "$build_dir/build.ninja" ]; then
  say "configuring Qt $upstream for Windows (the build takes about half an hour on two cores)"
  # Debian's source lacks wintab.h (tablet events); DirectWrite 3 needs
  # Direct2D in Qt 6.4. Neither is used by the configurator.
  run "configuring Qt" env -u CFQ_MINGW_PREFIX -u CFQ_MINGW_QT cmake --no-warn-unused-cli -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_GENERATE_SBOM=OFF -DQT_FEATURE_optimize_full=OFF \
    -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_ssl=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_freetype=ON \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_harfbuzz=ON \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_style_windowsvista=ON -DFEATURE_gif=OFF -DFEATURE_ico=ON
fi

say "building Qt $upstream for Windows into $prefix"
run "building Qt" cmake --build "$build_dir"
run "installing Qt" cmake --install "$build_dir"

# Qt's offscreen platform on Windows draws with FreeType from the fonts in
# the folder beside its libraries; the report's PDF needs them.
mkdir -p "$prefix/lib/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$prefix/lib/fonts/"

for file in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Network.dll bin/Qt6Test.dll \
            plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll \
            plugins/styles/qwindowsvistastyle.dll lib/cmake/Qt6/Qt6Config.cmake; do
  [ -e "$prefix/$file" ] || die "the build installed no $file (log: $log)"
done

printf '%s\n' "$versions" >"$prefix/versions.txt"
printf '%s\n' "$versions" >"$prefix/.complete"
rm -rf "$work"
say "done in $((SECONDS - started)) s"
printf '%s\n' "$prefix"
