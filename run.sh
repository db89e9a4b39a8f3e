#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program against the recorder simulator:
# port 4 (COM4, the delivered setting) is the simulator's line. The simulator installation
# lives in build/run/, a program folder of its own, so its settings and user files stay
# apart from those of build/bin/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build

run_dir=$PWD/build/run
mkdir -p "$run_dir"
cp build/bin/recorder-companion "$run_dir/"
# The English beside it, for --lang en or the language choice.
rm -rf "$run_dir/translations"
cp -r build/bin/translations "$run_dir/"
for delivered in comm.set ModSet.set; do
    [ -f "$run_dir/$delivered" ] || cp "build/bin/$delivered" "$run_dir/"
done
link=$run_dir/recorder.pty
printf '4,"%s"\r\n' "$link" > "$run_dir/ports.set"

# The simulator answers as the recorder at its factory address 21, with some records stored.
coproc SIM { exec build/bin/recorder-sim --link "$link" --station 21 --records 30; }
sim_pid=$SIM_PID
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
read -r ready device <&"${SIM[0]}" || { echo "the simulator did not start" >&2; exit 1; }
[ "$ready" = ready ] || { echo "the simulator said: $ready $device" >&2; exit 1; }
echo "Simulator ready on $device (COM4 -> $link)."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: the program runs on a virtual X display (xvfb-run), so nothing"
    echo "shows on this screen. Stop it with Ctrl+C here; that ends the simulator too."
    # A screen the main window fits on (xvfb-run's own is 640x480), named so it can be watched.
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        echo "Virtual display $DISPLAY: to see and use it, run in another terminal"
        echo "  x11vnc -display $DISPLAY -auth $XAUTHORITY -localhost"
        echo "(sudo apt-get install x11vnc) and point a VNC viewer at localhost:5900."
        exec "$0"' "$run_dir/recorder-companion"
else
    "$run_dir/recorder-companion"
fi
