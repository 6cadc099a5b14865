#!/usr/bin/env bash
# Start-up and memory of the program against a bare Qt Widgets window of the same size and title, both started
# in turn on a virtual X display with a window manager (Xvfb and openbox).
#
#   bench/startup.sh [ROUNDS]      (default 15; BENCH_DISPLAY=N picks the display :N, default :17)
#   BENCH_EARLIER=PROGRAM bench/startup.sh [ROUNDS]
#                                  also starts PROGRAM (the program built from an earlier commit) in the same
#                                  rounds, and prints this build's figures against it
#
# Prints the median time from starting each program to its main window being mapped, and to its first complete
# picture (the last change of the window's pixels, read through the X server every 2 ms from the map on, before
# they stay the same for 250 ms: what the program does on threads or at first use shows there, not in the map),
# and the resident memory with the largest list open (opened through the real open dialog of the program's
# benchmark build, once and then four times more), each against the bare window as a ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}
display=:${BENCH_DISPLAY:-17}
build=build/release

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target mirval mirval_bench bench_bare_window bench_mapwait bench_write_worst >/dev/null

source bench/xsession.sh
list=$work/worst.zmb
"$build/bench/bench_write_worst" "$list" >/dev/null
list_bytes=$(stat -c %s "$list")

# field NAME LINE: the value of NAME=... in LINE
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
run() { "$build/bench/bench_mapwait" --title "$title" "$@"; }

earlier=${BENCH_EARLIER:-}
# One start of each first, so that each finds its libraries in the page cache.
run -- "$build/bench/bench_bare_window" >/dev/null
run -- "$build/app/mirval" >/dev/null
[ -z "$earlier" ] || run -- "$earlier" >/dev/null

: >"$work/bare" && : >"$work/program" && : >"$work/bare_rss" && : >"$work/bare_picture" && : >"$work/program_picture"
: >"$work/earlier" && : >"$work/earlier_picture"
for _ in $(seq "$rounds"); do
    if [ -n "$earlier" ]; then
        line=$(run --picture -- "$earlier")
        field map_ms "$line" >>"$work/earlier"
        field picture_ms "$line" >>"$work/earlier_picture"
    fi
    line=$(run --picture -- "$build/bench/bench_bare_window")
    field map_ms "$line" >>"$work/bare"
    field picture_ms "$line" >>"$work/bare_picture"
    field rss_kb "$line" >>"$work/bare_rss"
    line=$(run --picture -- "$build/app/mirval")
    field map_ms "$line" >>"$work/program"
    field picture_ms "$line" >>"$work/program_picture"
done
bare=$(median <"$work/bare")
program=$(median <"$work/program")
bare_picture=$(median <"$work/bare_picture")
program_picture=$(median <"$work/program_picture")
bare_rss=$(median <"$work/bare_rss")
if [ -n "$earlier" ]; then
    awk -v rounds="$rounds" -v earlier="$earlier" -v map="$(median <"$work/earlier")" -v program="$program" \
        -v picture="$(median <"$work/earlier_picture")" -v program_picture="$program_picture" 'BEGIN {
        printf "this build against %s (median of %d interleaved starts):\n", earlier, rounds
        printf "  mapped %.1f ms against %.1f ms: %.2fx; first complete picture %.1f ms against %.1f ms: %.2fx\n",
               program, map, program / map, program_picture, picture, program_picture / picture
    }'
fi

: >"$work/open1" && : >"$work/open5" && : >"$work/peak"
for _ in 1 2 3; do
    out=$(run --until ready -- "$build/bench/mirval_bench" --open "$list" --times 5)
    field rss_kb "$(grep '# open 1:' <<<"$out")" >>"$work/open1"
    field rss_kb "$(grep '# open 5:' <<<"$out")" >>"$work/open5"
    field hwm_kb "$(grep '# open 5:' <<<"$out")" >>"$work/peak"
done
open1=$(median <"$work/open1")
open5=$(median <"$work/open5")
peak=$(median <"$work/peak")

awk -v rounds="$rounds" -v bare="$bare" -v program="$program" -v bare_picture="$bare_picture" \
    -v program_picture="$program_picture" -v bare_rss="$bare_rss" -v open1="$open1" \
    -v open5="$open5" -v peak="$peak" -v file="$list_bytes" 'BEGIN {
    verdict = "NOT met"
    ratio = program / bare
    if (ratio <= 1.3) verdict = "met"
    printf "start-up to the main window mapped (median of %d interleaved starts):\n", rounds
    printf "  program %.1f ms, bare Qt window %.1f ms: %.2fx (goal <= 1.3x: %s)\n", program, bare, ratio, verdict
    ratio = program_picture / bare_picture
    printf "start-up to the first complete picture (the same starts):\n"
    printf "  program %.1f ms, bare Qt window %.1f ms: %.2fx (goal <= 1.0x: %s)\n", program_picture, bare_picture,
           ratio, ratio <= 1.0 ? "met" : "NOT met"
    mib = 1024 * 1024
    above = (open1 - bare_rss) * 1024 / file
    printf "resident memory with the largest list (%.1f MiB) open through the dialog (median of 3):\n", file / mib
    printf "  program %.1f MiB, bare Qt window %.1f MiB: %.2fx the file above the bare window (goal <= 1.3x: %s)\n",
           open1 / 1024, bare_rss / 1024, above, above <= 1.3 ? "met" : "NOT met"
    printf "  after opening it 5 times: %.1f MiB (%.2fx the file above the bare window), peak %.1f MiB;\n",
           open5 / 1024, (open5 - bare_rss) * 1024 / file, peak / 1024
    printf "  growth after the first open %.1f MiB (goal: none: %s)\n", (open5 - open1) / 1024,
           open5 - open1 <= 1024 ? "met" : "NOT met"
}'
