#!/usr/bin/env bash
# Configures and builds into the given folder (default build/). Extra arguments go to cmake.
# JOBS limits the parallel compiles (default: every core); TARGET builds only that target.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
