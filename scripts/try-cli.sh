#!/usr/bin/env bash
# Runs one recorder-cli command against a recorder simulator of its own. The simulator that
# ./run.sh starts serves the window and holds its line, so recorder-cli gets a second one,
# which answers as the recorder at address 21 with 30 records stored and ends with the command.
#
# usage: scripts/try-cli.sh COMMAND [OPTIONS]
#   scripts/try-cli.sh clock --show
#   scripts/try-cli.sh download --txt /tmp/records.txt --xls /tmp/records.xls
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -x "$root/build/bin/recorder-cli" ] || [ ! -x "$root/build/bin/recorder-sim" ]; then
    (cd "$root" && scripts/install-deps.sh && scripts/build.sh build)
fi

work=$(mktemp -d)
link=$work/recorder.pty
coproc SIM { exec "$root/build/bin/recorder-sim" --link "$link" --station 21 --records 30; }
sim_pid=$SIM_PID
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
read -r ready device <&"${SIM[0]}" || { echo "the simulator did not start" >&2; exit 1; }
[ "$ready" = ready ] || { echo "the simulator said: $ready $device" >&2; exit 1; }
echo "Simulator ready on $device ($link)." >&2

"$root/build/bin/recorder-cli" "$@" --port "$link" --station 21
