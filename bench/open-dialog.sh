#!/usr/bin/env bash
# Opening the largest list as a user does, against cat of the same file, on a virtual X display with a window
# manager (Xvfb and openbox).
#
#   bench/open-dialog.sh [ROUNDS]      (default 15; BENCH_DISPLAY=N picks the display :N, default :17)
#
# The program's benchmark build runs once; bench_openwait clicks its open button, types the list's path into the
# open dialog and presses Return, and times from the Return key to the X event that puts the path into the main
# window's title. The largest list is opened in turn with an empty one, as a user switching between a big list
# and a new one would; the open of the empty list is taken off, and what remains is set against `cat` of the
# same file, timed as a process of its own between the opens. A second run opens the largest list in turn with
# a copy of itself. Prints the medians, the ratios and the resident memory over the opens.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}
display=:${BENCH_DISPLAY:-17}
build=build/release

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target mirval_bench bench_openwait bench_write_worst >/dev/null

source bench/xsession.sh
worst=$work/worst.zmb
"$build/bench/bench_write_worst" "$worst" >/dev/null
cp "$worst" "$work/copy.zmb"
# A list of no positions: its count alone.
printf '\0\0\0\0' >"$work/empty.zmb"
cat "$worst" "$work/copy.zmb" >/dev/null

# opens OUT LIST LIST: the lists opened in turn, each open's line appended to OUT
opens() {
    local out=$1
    shift
    "$build/bench/bench_openwait" --title "$title" --rounds "$rounds" --list "$1" --list "$2" -- \
        "$build/bench/mirval_bench" --tell-open-button >"$out"
}
# times OUT LIST: the open times of LIST in OUT, one a line
times() { sed -n "s|^open list=$2 ms=\([0-9.]*\).*|\1|p" "$1"; }
rss() { sed -n 's/.* rss_kb=\([0-9]*\).*/\1/p' "$1"; }

opens "$work/with-empty" "$worst" "$work/empty.zmb"
opens "$work/with-copy" "$worst" "$work/copy.zmb"
worst_ms=$(times "$work/with-empty" "$worst" | median)
empty_ms=$(times "$work/with-empty" "$work/empty.zmb" | median)
again_ms=$(times "$work/with-copy" "$worst" | median)
cat_ms=$(sed -n 's/^cat ms=//p' "$work/with-empty" "$work/with-copy" | median)
rss_first=$(rss "$work/with-empty" | head -1)
rss_min=$(rss "$work/with-empty" | sort -n | head -1)
rss_max=$(rss "$work/with-empty" | sort -n | tail -1)
hwm=$(sed -n 's/^hwm_kb=//p' "$work/with-empty")

awk -v rounds="$rounds" -v w="$worst_ms" -v e="$empty_ms" -v again="$again_ms" -v c="$cat_ms" \
    -v bytes="$(stat -c %s "$worst")" -v first="$rss_first" -v low="$rss_min" -v high="$rss_max" -v hwm="$hwm" 'BEGIN {
    mib = 1048576
    ratio = (w - e) / c
    printf "opening the largest list (%.1f MiB) through the open dialog, Return to the title (medians of %d rounds):\n",
           bytes / mib, rounds
    printf "  after an empty list %.1f ms, the empty list %.1f ms, cat %.1f ms: (%.1f - %.1f) / %.1f = %.2fx (goal <= 3x: %s)\n",
           w, e, c, w, e, c, ratio, ratio <= 3 ? "met" : "NOT met"
    printf "  after a copy of itself %.1f ms: (%.1f - %.1f) / %.1f = %.2fx\n", again, again, e, c, (again - e) / c
    printf "  resident memory over the opens, the empty list in turn: %.1f to %.1f MiB (first %.1f MiB), peak %.1f MiB\n",
           low / 1024, high / 1024, first / 1024, hwm / 1024
}'
