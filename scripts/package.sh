#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# build/recorder-companion_<version>_<arch>.deb; prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
scripts/install-deps.sh
scripts/build.sh "$build_dir"
(cd "$build_dir" && rm -f recorder-companion_*.deb && cpack -G DEB >/dev/null)
realpath "$build_dir"/recorder-companion_*_*.deb
