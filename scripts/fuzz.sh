#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (installed when missing) and runs
# each for SECONDS seconds (60 by default), starting from the seed corpus in
# tests/fuzz/corpus. What a run learns is kept in build-fuzz/corpus; a crash
# leaves its input in build-fuzz/crashes and stops the script. Not part of
# the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh
# libFuzzer comes with Debian's clang; only this script needs it.
if ! dpkg-query -W -f='${Status}' clang 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y clang
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCFQ_FUZZ=ON -DCFQ_BUILD_TESTS=OFF -DCFQ_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers -j"$(nproc)"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/crashes
for seeds in tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  learned=build-fuzz/corpus/$name
  mkdir -p "$learned"
  # The imports take files of up to 16 MiB: their fuzzers may grow inputs
  # to 1 MiB, enough for the rows, cells and shared strings that cost memory.
  # The others keep libFuzzer's length, taken from their corpus.
  lengths=()
  case $name in
    CsvImport | WorkbookImport) lengths=(-max_len=1048576) ;;
  esac
  echo "== fuzz_$name for ${seconds}s"
  "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${lengths[@]}" \
    -artifact_prefix="build-fuzz/crashes/${name}-" -print_final_stats=1 "$learned" "$seeds"
done
