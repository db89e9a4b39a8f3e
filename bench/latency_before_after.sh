#!/usr/bin/env bash
# Sets two builds of bench-acquisition-event-latency against each other in one run, in turns,
# so that a shared machine's load falls on both alike: PAIRS runs of 300 records and WHOLE runs
# of the whole memory (--once), then one line a run with the p99s, the ticks over 1 ms against
# what a p99 of 1 ms allows, and the longest lateness.
#   bench/latency_before_after.sh BEFORE AFTER OUTDIR   (PAIRS=5 WHOLE=2 by default)
set -euo pipefail
before=$1 after=$2 out=$3
mkdir -p "$out"
for i in $(seq 1 "${PAIRS:-5}"); do
    for side in before after; do
        binary=$before; [ "$side" = after ] && binary=$after
        uptime >"$out/$side-300-$i.txt"
        timeout 900 "$binary" 300 >>"$out/$side-300-$i.txt" 2>&1 || true
    done
done
for i in $(seq 1 "${WHOLE:-2}"); do
    for side in before after; do
        binary=$before; [ "$side" = after ] && binary=$after
        uptime >"$out/$side-2849-$i.txt"
        timeout 1200 "$binary" 2849 --once >>"$out/$side-2849-$i.txt" 2>&1 || true
    done
done
cd "$out"
for f in $(ls ./*-300-*.txt ./*-2849-*.txt 2>/dev/null | sort -t- -k2,2n -k3,3n); do
    p99=$(grep "p99 lateness" "$f" | sed 's/.*p99 lateness: //')
    over=$(grep "ticks over 1 ms" "$f" | awk '{printf "%s of %s, ", $1, $13}' | sed 's/);//g')
    longest=$(grep -A1 "^download" "$f" | grep "1 ms timer" | awk '{printf "%s ", $(NF-1)}')
    echo "${f#./} | ${p99:-failed} | over 1 ms: ${over}| longest: ${longest}ms"
done
