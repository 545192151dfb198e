#!/usr/bin/env bash
# Builds the core, the command-line tool with its workbook companion, the
# stand-in programs and their tests for Windows with MinGW-w64, and runs the
# tests under Wine: the Windows platform sources for real (ICMP echo to
# 127.0.0.1, starting and waiting for a program, the atomic save, the program
# and per-user folders, names beyond ASCII), and the Windows tool's outputs
# byte for byte against the Linux tool's.
#
#   scripts/test-windows.sh [LINUX_CLI]     (default: build/bin/cfq4410-cli)
#
# The libraries the Windows build needs are built once from Debian's sources
# into ~/.cache/cfq4410 (scripts/mingw-deps.sh); Wine keeps its prefix there
# too, so a second run starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_cli=$(realpath "${1:-build/bin/cfq4410-cli}")
prefix=$(scripts/mingw-deps.sh | tail -n 1)

# shellcheck source=scripts/lib/wine-session.sh
source scripts/lib/wine-session.sh

scripts/build.sh build-windows -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake" -DCFQ_MINGW_PREFIX="$prefix" \
  -DCFQ_WITH_QT=OFF -DCFQ_BUILD_BENCH=OFF -DCFQ_LINUX_CLI="$linux_cli" -DCFQ_WERROR=ON
(cd build-windows && ctest --output-on-failure -j2)
