#!/usr/bin/env bash
# Builds the configurator for use into build-release/: without tests and
# benchmarks, optimised and hardened as Debian builds its packages: -O2 (at -O3
# g++ 12 warns falsely of overlapping copies in string concatenations),
# fortified C library calls, stack protector, relocations read-only after start.
# scripts/run.sh starts it from there and scripts/package.sh packs it, so
# neither rebuilds the test builds build/ and build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DCFQ_BUILD_TESTS=OFF -DCFQ_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
