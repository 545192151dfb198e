#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the C++ files, runs
# clang-tidy (scripts/lint.sh), builds with warnings as errors, and runs every
# test: once in a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the core, platform and command-line tests
# once more as Windows programs under Wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen

# The test builds treat warnings as errors. clang-tidy needs only the compile
# database of the configured build, so it runs before the build.
linux_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCFQ_WERROR=ON)
cmake -S . -B build -G Ninja "${linux_options[@]}" >/dev/null
scripts/lint.sh build
scripts/build.sh build "${linux_options[@]}"
(cd build && ctest --output-on-failure -j2)

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCFQ_SANITIZE=ON -DCFQ_BUILD_BENCH=OFF -DCFQ_WERROR=ON
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j2)

unset ASAN_OPTIONS UBSAN_OPTIONS
scripts/test-windows.sh build/bin/cfq4410-cli
