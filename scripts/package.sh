#!/usr/bin/env bash
# Installs what is missing, builds the configurator for use and packs it into
# the Debian package build-release/package/cfq4410_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build-release.sh
cpack --config build-release/CPackConfig.cmake -B build-release/package
