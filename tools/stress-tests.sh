#!/usr/bin/env bash
# Runs the whole test suite RUNS times (default 5) at -j$(nproc) with a CPU load
# beside it (one busy process per two cores), and prints, per test, how many
# runs it failed. Builds nothing: run tools/run-tests.sh (or a build) first.
# Usage: tools/stress-tests.sh [RUNS]
# The build folder is $VORTALUNE_BUILD_DIR (default build); each run's output is
# kept under <build>/stress-logs.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build_dir=${VORTALUNE_BUILD_DIR:-build}
jobs=$(nproc)

if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/stress-tests.sh [RUNS]" >&2
    exit 2
fi

if [ ! -f "$build_dir/CTestTestfile.cmake" ]; then
    echo "stress-tests: no test suite in $build_dir (build it first: tools/run-tests.sh)" >&2
    exit 2
fi

log_dir="$build_dir/stress-logs"
rm -rf "$log_dir"
mkdir -p "$log_dir"

load_pids=()
stop_load() {
    for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait "${load_pids[@]}" 2>/dev/null
    load_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM

busy=$(( (jobs + 1) / 2 ))
for _ in $(seq 1 "$busy"); do
    ( while :; do :; done ) &
    load_pids+=($!)
done

echo "stress-tests: $runs runs of the whole suite at -j$jobs beside $busy busy processes"

failed_runs=0
for run in $(seq 1 "$runs"); do
    rm -f "$build_dir/Testing/Temporary/LastTestsFailed.log"
    start=$(date +%s)
    xvfb-run -a -s "-screen 0 1600x1440x24" tools/with-window-manager.sh \
        ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600 \
        >"$log_dir/run-$run.log" 2>&1
    status=$?
    seconds=$(( $(date +%s) - start ))

    failed_file="$log_dir/run-$run.failed"
    : >"$failed_file"
    if [ -f "$build_dir/Testing/Temporary/LastTestsFailed.log" ]; then
        cut -d: -f2- "$build_dir/Testing/Temporary/LastTestsFailed.log" >"$failed_file"
    fi
    if [ "$status" -ne 0 ] && [ ! -s "$failed_file" ]; then
        echo "(the run itself failed with status $status)" >"$failed_file"
    fi

    count=$(wc -l <"$failed_file")
    [ "$count" -gt 0 ] && failed_runs=$((failed_runs + 1))
    echo "run $run/$runs: $count failed, ${seconds} s (log: $log_dir/run-$run.log)"
done

stop_load

echo
if [ "$failed_runs" -eq 0 ]; then
    echo "stress-tests: no test failed in $runs runs"
    exit 0
fi

echo "stress-tests: failures per test over $runs runs"
cat "$log_dir"/run-*.failed | sort | uniq -c | sort -rn
exit 1
