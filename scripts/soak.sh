#!/usr/bin/env bash
# A soak of the main window: the real window (bench-soak-window) against the simulator with
# stations 21 to 24, both polling modes at their fastest (1 ms, reply-complete option on; the
# one-device mode on 24, the loop over 21 to 23), the trend chart and the traffic monitor open,
# the simulator killed and started again every few minutes. Every minute it samples the
# window's resident memory, threads, open files and processor time; at the end it prints the
# slope of memory per ten minutes once the traffic log is full, the processor share, the reads
# per mode and whether every restart was followed by a reopen.
#   scripts/soak.sh [minutes]        (default 60)
# RESTART_MINUTES (default 3) sets how often the simulator is killed, DOWN_SECONDS (default 5)
# how long it stays away; the raw samples and events are kept in SOAK_DIR (default build/soak).
# SOAK_TRIM=1 has the window give its allocator's free pages back before every sample, which
# tells what the program holds from what the allocator keeps. SOAK_MAPS=1 keeps the window's
# memory map (/proc/PID/smaps) of every minute in SOAK_DIR/maps, and the figures then name
# the mappings whose resident memory grew most. SOAK_WITHOUT=monitor (or trend) leaves that
# side window shut.
set -euo pipefail
# Read whole before it runs, so that an edit of this file during an hour's soak changes nothing
# under it.
{
cd "$(dirname "$0")/.."
minutes=${1:-60}
restart_minutes=${RESTART_MINUTES:-3}
down_seconds=${DOWN_SECONDS:-5}
out=${SOAK_DIR:-build/soak}

scripts/install-deps.sh
scripts/build.sh build

mkdir -p "$out"
rm -f "$out"/*
work=$(mktemp -d)
# Copies of its own, so that a build during the soak changes nothing under it.
bin=$work/bin
mkdir "$bin"
cp build/bin/recorder-sim build/bin/bench-soak-window "$bin/"
link=$work/recorder.pty
cleanup() {
    [ -n "${driver_pid:-}" ] && kill "$driver_pid" 2>/dev/null || true
    [ -n "${sim_pid:-}" ] && kill "$sim_pid" 2>/dev/null || true
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

now_ms() { date +%s%3N; }

start_sim() {
    : > "$work/sim.out"
    "$bin/recorder-sim" --link "$link" --station 21 --station 22 --station 23 --station 24 \
        --line-time < /dev/null > "$work/sim.out" 2>&1 &
    sim_pid=$!
    for _ in $(seq 200); do
        grep -q '^ready' "$work/sim.out" && return 0
        kill -0 "$sim_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "the simulator did not start: $(cat "$work/sim.out")" >&2
    exit 1
}

start_sim

# A display of its own when there is none, so that the window is drawn as on a desktop.
if [ -z "${DISPLAY:-}" ]; then
    exec 3> "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 > "$work/xvfb.out" 2>&1 &
    x_pid=$!
    exec 3>&-
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.out")" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$work/display")
fi

mkdir "$work/program"
QT_QPA_PLATFORM=xcb "$bin/bench-soak-window" --link "$link" --folder "$work/program" \
    --minutes "$minutes" --every 10 ${SOAK_TRIM:+--trim} \
    ${SOAK_WITHOUT:+--without "$SOAK_WITHOUT"} > "$out/events.txt" 2> "$out/driver.err" &
driver_pid=$!

ticks=$(getconf CLK_TCK)
start=$(now_ms)
next_sample=60
next_restart=$((restart_minutes * 60 + 30))
last_restart=$((minutes * 60 - 60))
printf 'seconds\trss_kb\thwm_kb\tthreads\tfds\tcpu_s\tstatus\n' > "$out/samples.tsv"
: > "$out/restarts.txt"
echo "soak: $minutes minutes, simulator restarted every $restart_minutes minutes; raw data in $out"

sample() {
    local elapsed=$1 rss hwm threads fds cpu status
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$driver_pid/status")
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$driver_pid/status")
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$driver_pid/status")
    fds=$(ls "/proc/$driver_pid/fd" | wc -l)
    # utime and stime, counted after the parenthesised name, which may hold blanks.
    cpu=$(sed 's/^.*) //' "/proc/$driver_pid/stat" | awk -v t="$ticks" '{printf "%.2f", ($12 + $13) / t}')
    status=$(grep '^status' "$out/events.txt" | tail -n1 | cut -d' ' -f3-)
    if [ -n "${SOAK_MAPS:-}" ]; then
        mkdir -p "$out/maps"
        cp "/proc/$driver_pid/smaps" "$out/maps/$(printf '%04d' "$elapsed").txt" 2>/dev/null || true
    fi
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$elapsed" "$rss" "$hwm" "$threads" "$fds" "$cpu" \
        "$status" >> "$out/samples.tsv"
    awk -v m=$((elapsed / 60)) -v r="$rss" -v h="$hwm" -v t="$threads" -v f="$fds" -v c="$cpu" \
        -v s="$status" 'BEGIN { printf "minute %3d  rss %7.1f MiB  hwm %7.1f MiB  threads %3s  files %3s  cpu %8.2f s  %s\n", m, r / 1024, h / 1024, t, f, c, s }'
}

while kill -0 "$driver_pid" 2>/dev/null; do
    elapsed=$((($(now_ms) - start) / 1000))
    if [ "$elapsed" -ge "$next_sample" ]; then
        sample "$elapsed" || true
        next_sample=$((next_sample + 60))
    fi
    if [ "$elapsed" -ge "$next_restart" ] && [ "$elapsed" -le "$last_restart" ]; then
        # The device vanishes at once, as an unplugged adapter does; its stale link goes too.
        echo "$(now_ms)" >> "$out/restarts.txt"
        kill -9 "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        rm -f "$link"
        sleep "$down_seconds"
        start_sim
        next_restart=$((next_restart + restart_minutes * 60))
    fi
    sleep 1
done
wait "$driver_pid" && driver_status=0 || driver_status=$?
driver_pid=
[ "$driver_status" -eq 0 ] || echo "the window ended with status $driver_status: $(cat "$out/driver.err")"

python3 - "$out" "$start" <<'EOF'
import sys

out, start = sys.argv[1], int(sys.argv[2])
rows = []
with open(f"{out}/samples.tsv") as f:
    next(f)
    for line in f:
        parts = line.rstrip("\n").split("\t")
        status = dict(p.split("=", 1) for p in parts[6].split()) if len(parts) > 6 else {}
        rows.append({"s": int(parts[0]), "rss": int(parts[1]) / 1024, "hwm": int(parts[2]) / 1024,
                     "threads": int(parts[3]), "fds": int(parts[4]), "cpu": float(parts[5]),
                     **{k: int(v) for k, v in status.items()}})
events = [l.split() for l in open(f"{out}/events.txt")]
restarts = [int(l) for l in open(f"{out}/restarts.txt") if l.strip()]


def slope(points):
    """Least-squares slope of (seconds, MiB), in MiB per ten minutes."""
    if len(points) < 3:
        return None
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx * 600 if sxx else None


print("\nfigures")
if not rows:
    print("  no samples: the window ended before its first minute")
    sys.exit(1)
full = [r for r in rows if r.get("lines", 0) >= 5000]
print(f"  resident memory: {rows[0]['rss']:.1f} MiB at minute {rows[0]['s'] // 60}, "
      f"{rows[-1]['rss']:.1f} MiB at minute {rows[-1]['s'] // 60}, peak {rows[-1]['hwm']:.1f} MiB")
if full:
    # The allocator's heap settles for a while after the traffic log is full; the second half
    # of the run is the figure to judge by.
    half = rows[-1]["s"] // 2
    for label, since_s in (("after the traffic log filled", full[0]["s"]),
                           ("over the second half", max(full[0]["s"], half))):
        part = [r for r in full if r["s"] >= since_s]
        raw = slope([(r["s"], r["rss"]) for r in part])
        less = slope([(r["s"], r["rss"] - r.get("trendbytes", 0) / 2**20) for r in part])
        held = slope([(r["s"], (r.get("heap", 0) - r.get("trendbytes", 0)) / 2**20) for r in part])
        if raw is None:
            print(f"  slope {label}: too few samples")
            continue
        print(f"  slope {label} (minute {since_s // 60} on): {raw:+.3f} MiB per 10 min; "
              f"without the trend history's reads: {less:+.3f} MiB per 10 min; "
              f"heap in use without them: {held:+.3f} MiB per 10 min")
else:
    print("  the traffic log never filled: no slope")
last = rows[-1]
if "heap" in last:
    print(f"  heap at the end: {last['heap'] / 2**20:.1f} MiB in use, "
          f"{last.get('heapfree', 0) / 2**20:.1f} MiB held free by the allocator")
trend = rows[-1].get("trend", 0)
if trend > 0:
    print(f"  trend history: {trend} reads, {rows[-1].get('trendbytes', 0) / 2**20:.1f} MiB of reads kept")
print(f"  threads {min(r['threads'] for r in rows)} to {max(r['threads'] for r in rows)}, "
      f"open files {min(r['fds'] for r in rows)} to {max(r['fds'] for r in rows)}")
wall = rows[-1]["s"] - rows[0]["s"]
if wall > 0:
    print(f"  processor share: {100 * (rows[-1]['cpu'] - rows[0]['cpu']) / wall:.1f} % of a core")
last = rows[-1]
print(f"  reads: one-device {last.get('one', 0)}, loop {last.get('loop', 0)}, "
      f"good replies {last.get('good', 0)}")
shares = []
for a, b in zip(rows, rows[1:]):
    one, loop = b.get("one", 0) - a.get("one", 0), b.get("loop", 0) - a.get("loop", 0)
    if one + loop:
        shares.append(one / (one + loop))
if shares:
    print(f"  one-device share of each minute's reads: {100 * min(shares):.0f} % to {100 * max(shares):.0f} %")
opens = [int(e[1]) for e in events if e[0] == "open"]
closes = [int(e[1]) for e in events if e[0] == "closed"]
delays, missing = [], 0
for i, r in enumerate(restarts):
    until = restarts[i + 1] if i + 1 < len(restarts) else float("inf")
    after = [o for o in opens if r <= o < until]
    if after:
        delays.append(after[0] - r)
    else:
        missing += 1
print(f"  simulator restarts: {len(restarts)}, losses seen: {len(closes)}, "
      f"reopened after every restart: {'yes' if restarts and not missing else 'no'}"
      + (f" ({missing} without a reopen)" if missing else "")
      + (f"; reopen {min(delays) / 1000:.2f} to {max(delays) / 1000:.2f} s after the restart" if delays else ""))
stops = [e for e in events if e[0] == "stop"]
print(f"  requests after Stop: {stops[0][2] if stops else 'no Stop seen'}")
messages = [e for e in events if e[0] == "message"]
print(f"  messages the window showed: {len(messages)}")
EOF
exit
}
