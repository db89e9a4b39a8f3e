#!/usr/bin/env bash
# Runs bench-export with its peers, gnumeric's ssconvert and LibreOffice, which write the same
# table from CSV. They are installed here when missing, for the benchmark alone: neither is a
# need of the program or of its tests, so install-deps.sh and the package leave them out.
# LibreOffice is about 200 MB; WITHOUT_LIBREOFFICE=1 leaves it out.
#   scripts/bench-export.sh [rounds] [--folder DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

peers=()
command -v ssconvert >/dev/null || peers+=(gnumeric)
if [ -z "${WITHOUT_LIBREOFFICE:-}" ] && ! command -v soffice >/dev/null; then
    peers+=(libreoffice-calc-nogui)
fi
if [ ${#peers[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    for peer in "${peers[@]}"; do
        "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$peer" ||
            echo "bench-export.sh: $peer could not be installed; its figures are left out" >&2
    done
fi

TARGET=bench-export scripts/build.sh build >/dev/null
exec build/bin/bench-export "$@"
