#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with. Quick when they are
# all present: it only calls apt when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev
    # Qt Charts' CMake package needs Qt OpenGL's, which qt6-charts-dev does not pull in.
    qt6-charts-dev libqt6opengl6-dev
    libsodium-dev
    # The simulator's Modbus slave, and the independent master its tests check it with.
    libmodbus-dev
    # Qt Linguist's tools: lupdate and lrelease, and the CMake package that calls them; Qt's
    # own translations for its standard buttons and dialogs.
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    # The records archive: Qt SQL's drivers for SQLite and PostgreSQL, and the server its
    # tests start.
    libqt6sql6-sqlite libqt6sql6-psql postgresql
    libgtest-dev libgmock-dev
    fonts-wqy-microhei
    xvfb xauth libxcb1-dev
    python3-xlrd
    # The report's tests read its PDF back with Poppler's pdftotext and pdffonts.
    poppler-utils
    # The collector's MQTT client, and the broker and clients its tests start.
    libmosquitto-dev mosquitto mosquitto-clients
    ccache
    # The package's check: lintian, appstreamcli for the metainfo, and xwininfo to see the
    # installed window come up.
    lintian appstream x11-utils
    # The fuzz targets: libFuzzer and the sanitizers' run-time come with clang.
    clang libclang-rt-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
