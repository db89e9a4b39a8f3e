#!/usr/bin/env bash
# Renders the first two pages of a report, as built, into docs/report/*.png for the README:
# three hours of records downloaded from the recorder simulator into an archive of their own
# and reported with limits that point 4 crosses now and then. Needs no display. Rerun it
# whenever the report changes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build

# A folder of a fixed name, which the first page names as the archive's.
work=${TMPDIR:-/tmp}/recorder-report
rm -rf "$work"
mkdir -p "$work"
trap 'kill "${sim_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
link=$work/recorder.pty
coproc SIM { exec build/bin/recorder-sim --link "$link" --station 21 --records 180; }
sim_pid=$SIM_PID
read -r ready device <&"${SIM[0]}" || { echo "the simulator did not start" >&2; exit 1; }
[ "$ready" = ready ] || { echo "the simulator said: $ready $device" >&2; exit 1; }

cli=(build/bin/recorder-cli)
"${cli[@]}" download --folder "$work" --port "$link" --station 21 --fast --txt "$work/records.txt"
"${cli[@]}" archive import "$work/records.txt" --recorder 3号窑 --folder "$work"
cat > "$work/limits.json" <<'LIMITS'
{
  "format": "recorder-companion limits",
  "version": 1,
  "stations": [
    {
      "station": 21,
      "commsAfter": null,
      "points": {
        "4": {"low": null, "high": 28.50, "hysteresis": 0.20, "delay": 2}
      }
    }
  ]
}
LIMITS
"${cli[@]}" report --recorder 3号窑 --station 21 --pdf "$work/report.pdf" \
    --limits "$work/limits.json" --folder "$work"
for page in 1 2; do
    pdftoppm -r 90 -f $page -l $page -singlefile -png "$work/report.pdf" \
        docs/report/report-page-$page
done
echo "docs/report/report-page-1.png, docs/report/report-page-2.png"
