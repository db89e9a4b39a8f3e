#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ on every core and runs each over its
# seeds in fuzz/corpus/<target> for the given seconds (default 30), JOBS targets at a time
# (default: one a core); BUILD_JOBS limits the parallel compiles (default: every core).
# Fails on any finding; the input that found it is left in build-fuzz/findings/.
# FUZZ_TARGETS names the targets to run (default: all of them).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${JOBS:-$(nproc)}
build_dir=build-fuzz

# JOBS is the fuzzing's: the build has its own.
JOBS=${BUILD_JOBS:-$(nproc)} CXX=clang++ BUILD_TYPE=RelWithDebInfo TARGET=fuzz-targets \
    scripts/build.sh "$build_dir" -DCOMPANION_FUZZ=ON

targets=${FUZZ_TARGETS:-$(cd fuzz/corpus && ls)}
findings=$build_dir/findings
mkdir -p "$findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

run() {
    local target=$1
    # New inputs go to a corpus of the run's own; the seeds in the tree stay as they are.
    local corpus=$build_dir/corpus/$target
    mkdir -p "$corpus" "$findings/$target"
    if "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$target/" \
        "$corpus" "fuzz/corpus/$target" >"$build_dir/$target.log" 2>&1; then
        echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
            "$build_dir/$target.log" | grep -o '[0-9]*$') runs, no finding"
    else
        echo "$target: FINDING, see $build_dir/$target.log and $findings/$target/"
        tail -40 "$build_dir/$target.log"
        return 1
    fi
}
export -f run
export build_dir seconds findings

printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run {}'

# The workbooks of the seeds opened once more by another reader, xlrd (Debian's python3-xlrd,
# which Debian's own interpreter sees even when another python3 comes first).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
if [[ " $(echo $targets) " == *" fuzz-workbook "* ]] && "$python" -c 'import xlrd' 2>/dev/null; then
    out=$build_dir/xls
    rm -rf "$out" && mkdir -p "$out"
    FUZZ_XLS_OUT=$out "$build_dir/fuzz/fuzz-workbook" -runs=0 -rss_limit_mb=2048 \
        fuzz/corpus/fuzz-workbook >"$build_dir/xls.log" 2>&1
    "$python" - "$out" <<'EOF_PY'
import glob, sys, xlrd
bad = 0
paths = sorted(glob.glob(sys.argv[1] + "/*.xls"))
for path in paths:
    wanted = int(open(path[:-4] + ".cells").read())
    try:
        sheet = xlrd.open_workbook(path, formatting_info=True).sheet_by_index(0)
        got = sum(sheet.row_len(r) - list(sheet.row_types(r)).count(xlrd.XL_CELL_EMPTY)
                  for r in range(sheet.nrows))
    except Exception as error:
        print(f"{path}: xlrd cannot read it: {error}")
        bad += 1
        continue
    if got != wanted:
        print(f"{path}: xlrd reads {got} cells, {wanted} were set")
        bad += 1
print(f"xlrd: {len(paths) - bad} of {len(paths)} workbooks read back")
sys.exit(1 if bad or not paths else 0)
EOF_PY
fi
