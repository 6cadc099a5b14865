#!/usr/bin/env bash
# Opening the largest list as a whole process against cat reading the same file, both started in turn.
#
#   bench/open-process.sh [ROUNDS]      (default 21)
#
# Prints the median wall-clock time of `bench_load_exit FILE` (a process that opens the list into the program's
# goods table as the open command does and ends) and of `cat FILE >/dev/null`, and their ratio; the same net of
# the start of a process that links the program's core (`bench_load_exit` without a file). The file is in the
# page cache for both.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-21}
build=build/release

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_load_exit bench_write_worst >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list=$work/worst.zmb
"$build/bench/bench_write_worst" "$list" >/dev/null

source bench/median.sh
# took FILE COMMAND...: appends the command's wall-clock time in ms to FILE
took() {
    local out=$1 start end
    shift
    start=$EPOCHREALTIME
    "$@" >/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }' >>"$out"
}

# Warm: the file and both programs in the page cache.
cat "$list" >/dev/null
"$build/bench/bench_load_exit" "$list"
for _ in $(seq "$rounds"); do
    took "$work/cat" cat "$list"
    took "$work/open" "$build/bench/bench_load_exit" "$list"
    took "$work/start" "$build/bench/bench_load_exit"
done
cat_ms=$(median <"$work/cat")
open_ms=$(median <"$work/open")
start_ms=$(median <"$work/start")

awk -v rounds="$rounds" -v c="$cat_ms" -v o="$open_ms" -v s="$start_ms" -v bytes="$(stat -c %s "$list")" 'BEGIN {
    ratio = o / c
    printf "opening the largest list (%.1f MiB) as a whole process (median of %d interleaved runs):\n", bytes / 1048576, rounds
    printf "  open and end %.1f ms, cat %.1f ms: %.2fx (goal <= 3x: %s)\n", o, c, ratio, ratio <= 3 ? "met" : "NOT met"
    printf "  net of starting a process that links the core (%.1f ms): %.1f ms, %.2fx cat\n", s, o - s, (o - s) / c
}'
