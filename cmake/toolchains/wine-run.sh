#!/usr/bin/env bash
# Runs a Windows program of the MinGW cross build under Wine; CMake and ctest
# call it as the emulator for the built .exe files (tests, test discovery).
# Wine's own diagnostics are switched off so that the program's stdout and
# stderr stay exactly what the program wrote, and the program's exit code is
# passed on unchanged (exec), so ctest sees a failing test as failing.
set -euo pipefail
export WINEDEBUG=-all
exec /usr/lib/wine/wine64 "$@"
