#!/usr/bin/env bash
# Configures and builds into the given folder (default build/). Extra arguments go to cmake.
# JOBS limits the parallel compiles (default: every core); TARGET builds only that target.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
# ccache, where present, keys on paths relative to the tree, so a second checkout shares hits.
export CCACHE_BASEDIR=$PWD
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
