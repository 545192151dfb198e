#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources that do not
# use Qt: the core and the command-line tool in src/, and tools/. It fails on
# any finding. It reads the compile database of a configured build, which
# need not be built:
#
#   scripts/lint.sh [BUILD_DIR]     (default: build)
#
# Left out: the windows (<feature>/gui/, widgets/, app/, and the stand-in
# updater's window in tools/updater/window/), where parsing Qt's
# headers takes most of the time, where clang-tidy 14 cannot parse a lambda
# that captures a structured binding (C++20, which GCC 12 builds), and where
# the widget pointers that a window's layout function sets would all have to
# be initialised in the class; and the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build}")
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: no compile_commands.json in $build; configure a build first" >&2
  exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
status=0
run-clang-tidy -quiet -j"$(nproc)" -p "$build" -header-filter="^$root/(src|tools)/" \
  "^$root/(src/(?!app/|widgets/|[^/]+/gui/)|tools/(?!updater/window/))" >"$log" 2>&1 || status=$?
# Keep the findings: drop the command of each file, the count of suppressed
# warnings and the colours.
sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -Ev '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? generated\.$)' || true
echo "lint: $(($(date +%s) - start)) s"
if [ "$status" -ne 0 ]; then
  echo "lint: clang-tidy found the faults above" >&2
  exit 1
fi
