#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the whole test suite.
# JOBS limits the parallel compiles and tests (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build
ctest --test-dir build --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
