#!/usr/bin/env bash
# Renders the four pages of the main window, as built, against the recorder simulator into
# docs/pages/*.png for the README, in Chinese and in English (*-en.png). Needs no display: the
# window draws offscreen. Rerun it whenever a page changes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build

work=$(mktemp -d)
trap 'kill "${sim_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
link=$work/recorder.pty
printf '4,19200\r\n' > "$work/comm.set"
cp delivered/ModSet.set "$work/"
printf '4,"%s"\r\n' "$link" > "$work/ports.set"

coproc SIM { exec build/bin/recorder-sim --link "$link" --station 21 --records 12; }
sim_pid=$SIM_PID
read -r ready device <&"${SIM[0]}" || { echo "the simulator did not start" >&2; exit 1; }
[ "$ready" = ready ] || { echo "the simulator said: $ready $device" >&2; exit 1; }
# Point 4 held above the high limit of 30.00 that render-pages sets, for the alarm pictures;
# the records already stored keep their own values.
echo "set 3 3150 station 21" >&"${SIM[1]}"
read -r answer <&"${SIM[0]}" || true
[ "${answer%% *}" = ok ] || { echo "the simulator said: $answer" >&2; exit 1; }

for language in zh en; do
    QT_QPA_PLATFORM=offscreen build/bin/render-pages --lang "$language" "$work" docs/pages
done
