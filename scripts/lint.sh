#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of src/
# (core, command-line tool, windows) and tools/, and fails on any finding.
# It reads the compile database of a configured build:
#
#   scripts/lint.sh [BUILD_DIR]     (default: build)
#
# The build need not be complete, but the windows' sources want the moc
# output of their build, so run it after one. The tests are not checked.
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
  "^$root/(src|tools)/" >"$log" 2>&1 || status=$?
# Keep the findings: drop the command of each file, the count of suppressed
# warnings and the colours.
sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -Ev '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? generated\.$)' || true
echo "lint: $(($(date +%s) - start)) s"
if [ "$status" -ne 0 ]; then
  echo "lint: clang-tidy found the faults above" >&2
  exit 1
fi
