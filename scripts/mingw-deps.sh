#!/usr/bin/env bash
# Builds the libraries of the Windows cross build (pugixml, libzip,
# libxlsxwriter, GoogleTest/GoogleMock) with Debian's MinGW-w64 compilers from
# Debian's own source packages, all static, into a cache folder outside the
# repository:
#
#   ${CFQ_MINGW_CACHE:-$HOME/.cache/cfq4410}/mingw-<key>
#
# The key is a hash of the compiler, MinGW runtime and zlib package versions,
# the source versions of the four libraries and the recipe number below, so a
# new Debian version of any of them gives a new folder and an old one is never
# mixed in. When the folder is complete the script only prints it.
#
# The last line on stdout is the prefix, everything else goes to stderr:
#   prefix=$(scripts/mingw-deps.sh | tail -n1)
#   cmake -S . -B build-mingw -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DCFQ_MINGW_PREFIX="$prefix"
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain="$repo/cmake/toolchains/mingw-w64-x86_64.cmake"
sysroot=/usr/x86_64-w64-mingw32
cache_root="${CFQ_MINGW_CACHE:-$HOME/.cache/cfq4410}"
# Raise this when the way the libraries are built changes (options, .pc
# edits, the toolchain file's flags), so that a prefix built the old way is
# not taken any more.
recipe=1

say() { printf 'mingw-deps: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || die "not root and no sudo to install packages"
  sudo="sudo"
fi

# --- Debian packages and source lists --------------------------------------

# deb-src for the machine's own Debian sources, so that apt-get source works.
# Sets sources_changed=1 when a file was edited.
sources_changed=0
enable_deb_src() {
  local deb822=/etc/apt/sources.list.d/debian.sources classic=/etc/apt/sources.list
  if [ -f "$deb822" ]; then
    # "Types: deb" becomes "Types: deb deb-src"; a Types line that already
    # names deb-src is left alone.
    local edit='/^Types:/{/deb-src/!s/[[:space:]]deb([[:space:]]|$)/ deb deb-src\1/}'
    if ! sed -E "$edit" "$deb822" | cmp -s - "$deb822"; then
      $sudo sed -i -E "$edit" "$deb822"
      sources_changed=1
    fi
  elif [ -f "$classic" ]; then
    # One deb-src line for every deb line that has none yet (compared with
    # the whitespace squeezed, so a differently spaced twin counts as there).
    local missing
    missing=$(awk '
      /^[[:space:]]*deb-src[[:space:]]/ { line = $0; sub(/^[[:space:]]*deb-src/, "", line); $0 = line; $1 = $1; have[$0] = 1; next }
      /^[[:space:]]*deb[[:space:]]/     { line = $0; sub(/^[[:space:]]*deb/, "", line); $0 = line; $1 = $1; want[++n] = $0 }
      END { for (i = 1; i <= n; i++) if (!(want[i] in have)) { print "deb-src " want[i]; have[want[i]] = 1 } }
    ' "$classic")
    if [ -n "$missing" ]; then
      printf '%s\n' "$missing" | $sudo tee -a "$classic" >/dev/null
      sources_changed=1
    fi
  fi
}

apt_updated=0
apt_update() {
  [ "$apt_updated" -eq 1 ] && return 0
  $sudo apt-get update -qq >&2
  apt_updated=1
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

packages=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev dpkg-dev googletest
          cmake ninja-build pkg-config)
missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
enable_deb_src
if [ ${#missing[@]} -gt 0 ] || [ "$sources_changed" -eq 1 ]; then
  apt_update
fi
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
fi

# --- versions and the cache key --------------------------------------------

package_version() { dpkg-query -W -f='${Version}' "$1"; }

# The highest version of a source package in apt's lists; apt-get source is
# then asked for exactly this one, so the key matches what gets built.
source_version() {
  local version best=""
  while read -r version; do
    if [ -z "$best" ] || dpkg --compare-versions "$version" gt "$best"; then
      best=$version
    fi
  done < <(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
  printf '%s' "$best"
}

declare -A src_version
for source in pugixml libzip libxlsxwriter; do
  src_version[$source]=$(source_version "$source")
  if [ -z "${src_version[$source]}" ] && [ "$apt_updated" -eq 0 ]; then
    # deb-src may be configured while its lists were never fetched.
    apt_update
    src_version[$source]=$(source_version "$source")
  fi
  [ -n "${src_version[$source]}" ] || die "apt knows no source package $source (deb-src missing?)"
done

versions="g++-mingw-w64-x86-64-posix $(package_version g++-mingw-w64-x86-64-posix)
mingw-w64-x86-64-dev $(package_version mingw-w64-x86-64-dev)
libz-mingw-w64-dev $(package_version libz-mingw-w64-dev)
pugixml ${src_version[pugixml]}
libzip ${src_version[libzip]}
libxlsxwriter ${src_version[libxlsxwriter]}
googletest $(package_version googletest)
recipe $recipe"
key=$(printf '%s\n' "$versions" | sha256sum | cut -c1-12)
prefix="$cache_root/mingw-$key"

if [ -f "$prefix/.complete" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi

# --- build -----------------------------------------------------------------

mkdir -p "$cache_root"
# Two runs at once would build the same prefix twice; the second one waits
# and then finds the first one's result.
exec 9>"$cache_root/.lock"
if ! flock -n 9; then
  say "waiting for another run that builds into $cache_root"
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi
# Left over from an interrupted run: a build folder, or a prefix moved into
# place whose stamp was never written.
rm -rf "$cache_root"/.build-* "$prefix"

work=$(mktemp -d "$cache_root/.build-XXXXXX")
trap 'rm -rf "$work"' EXIT
log="$work/build.log"
failed_log="$cache_root/mingw-$key.failed.log"
# Installed with the final prefix baked in (the .pc files hold absolute
# paths) but below DESTDIR, and moved into place only once all is done.
stage="$work/stage"
staged="$stage$prefix"
started=$SECONDS

run() {
  local what=$1
  shift
  printf '\n### %s: %s\n' "$what" "$*" >>"$log"
  if ! "$@" >>"$log" 2>&1; then
    cp "$log" "$failed_log"
    say "$what failed; the end of $failed_log:"
    tail -n 40 "$failed_log" >&2
    exit 1
  fi
}

say "building pugixml ${src_version[pugixml]}, libzip ${src_version[libzip]}," \
    "libxlsxwriter ${src_version[libxlsxwriter]}, googletest $(package_version googletest) into $prefix"

# Sources with Debian's patches applied; apt has checked the files against
# the signed Release files, hence --no-check for dpkg-source.
mkdir -p "$work/src"
cd "$work/src"
for source in pugixml libzip libxlsxwriter; do
  version=${src_version[$source]}
  run "fetching $source" apt-get source --download-only --only-source "$source=$version"
  run "unpacking $source" dpkg-source --no-check -x "$work/src/${source}_${version#*:}.dsc" "$work/src/$source"
done

# Configure, build and install one CMake project into the staged prefix. The
# environment's CFQ_MINGW_PREFIX and CFQ_MINGW_QT are dropped: none of the
# libraries needs another prefix, and an old one must not leak into the new one.
cmake_project() {
  local name=$1 source_dir=$2
  shift 2
  run "configuring $name" env -u CFQ_MINGW_PREFIX -u CFQ_MINGW_QT cmake --no-warn-unused-cli -S "$source_dir" -B "$work/build/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF "$@"
  run "building $name" cmake --build "$work/build/$name"
  run "installing $name" env DESTDIR="$stage" cmake --install "$work/build/$name"
}

cmake_project pugixml "$work/src/pugixml" -DPUGIXML_BUILD_TESTS=OFF

# Only zlib (deflate) is needed for .xlsx files; AES uses Windows' bcrypt.
cmake_project libzip "$work/src/libzip" \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=ON \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF

# With its own minizip; the sysroot's zlib.
cmake_project libxlsxwriter "$work/src/libxlsxwriter" -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF

# Debian's googletest package ships the source of both. Under MinGW gtest
# uses Windows threads (its CMake never enables pthreads there), which
# matches what its headers assume in the consumer.
cmake_project googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# pkg_check_modules does not ask pkg-config for --static, so libzip.pc names
# the Windows libraries a static libzip needs in Libs too. ZIP_STATIC keeps
# zip.h from declaring the functions as DLL imports; the installed zipconf.h
# defines it as well, empty, so the flag defines it empty too: "-DZIP_STATIC"
# (value 1) would draw a "redefined" warning in every file including zip.h.
# ${libdir} and ${includedir} are pkg-config's variables, left unexpanded.
# shellcheck disable=SC2016
sed -i -E \
  -e 's/^Libs:.*/Libs: -L${libdir} -lzip -lz -lbcrypt -ladvapi32/' \
  -e 's/^Libs\.private:.*/Libs.private: -lz -lbcrypt -ladvapi32/' \
  -e 's/^Cflags:.*/Cflags: -I${includedir} -DZIP_STATIC=/' "$staged/lib/pkgconfig/libzip.pc"

# libxlsxwriter's CMake reads its version from xlsxwriter.h with a pattern
# that yields "4" for 1.1.4; the .pc gets the real one.
xlsxwriter_version=$(sed -n -E 's/^#define LXW_VERSION "([^"]*)".*/\1/p' "$staged/include/xlsxwriter.h")
[ -n "$xlsxwriter_version" ] || die "no LXW_VERSION in xlsxwriter.h"
sed -i -E "s/^Version:.*/Version: $xlsxwriter_version/" "$staged/lib/pkgconfig/xlsxwriter.pc"

# A copy of the sysroot's static zlib next to the libraries: pkg-config's
# "-lz" is looked up in the .pc's own -L folder first, so it resolves to this
# libz.a and not to the sysroot's DLL import library libz.dll.a.
cp "$sysroot/lib/libz.a" "$staged/lib/libz.a"

for file in lib/libpugixml.a lib/libzip.a lib/libxlsxwriter.a lib/libgtest.a lib/libgtest_main.a \
            lib/libgmock.a lib/libgmock_main.a lib/pkgconfig/libzip.pc lib/pkgconfig/xlsxwriter.pc \
            lib/cmake/pugixml lib/cmake/GTest; do
  if [ ! -e "$staged/$file" ]; then
    cp "$log" "$failed_log"
    die "the build installed no $file (log: $failed_log)"
  fi
done

printf '%s\n' "$versions" >"$staged/versions.txt"
cp "$log" "$staged/build.log"
mv "$staged" "$prefix"
# Written last: a prefix without it is not taken as done.
printf '%s\n' "$versions" >"$prefix/.complete"
rm -f "$failed_log"
say "done in $((SECONDS - started)) s"
printf '%s\n' "$prefix"
