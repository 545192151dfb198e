#!/usr/bin/env bash
# Fails when a tracked C++ file does not match the project's .clang-format,
# naming the lines that differ. Fix with:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
