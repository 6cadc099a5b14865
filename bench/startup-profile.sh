#!/usr/bin/env bash
# Where the program's start-up goes: the wall-clock time of each step (mirval_bench --phases, through
# bench_mapwait so that it counts from the process start) and the on-CPU time inside each step and each window's
# construction, sampled with perf, both as medians over several starts on a virtual X display (Xvfb, openbox).
#
#   bench/startup-profile.sh [RUNS]      (default 7; BENCH_DISPLAY=N picks the display :N, default :17)
#
# Needs perf (linux-perf) with perf_event_paranoid <= 2. The stacks are copied whole (64 KiB): with less, perf
# cannot unwind deep library stacks, such as the font configuration's parser, and leaves their time out.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
display=:${BENCH_DISPLAY:-17}
build=build/release
frequency=4000

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target mirval_bench bench_bare_window bench_mapwait >/dev/null

source bench/xsession.sh


"$build/bench/bench_mapwait" --title "$title" -- "$build/bench/mirval_bench" >/dev/null
for r in $(seq "$runs"); do
    "$build/bench/bench_mapwait" --title "$title" --settle 400 -- "$build/bench/mirval_bench" --phases >"$work/phases$r"
    perf record -q -F "$frequency" --call-graph dwarf,65528 -o "$work/perf$r.data" \
        "$build/bench/mirval_bench" --quit-after 200 >/dev/null 2>&1
    perf report -i "$work/perf$r.data" --children -g none --stdio --percent-limit 0.2 2>/dev/null |
        c++filt >"$work/report$r"
done

echo "Wall-clock steps of start-up (median of $runs starts, ms from the process start):"
for step in "process start to main" "QApplication" "font configuration read" "ConfigureApplication" "MirvalApp (tables and windows)" \
    "Start" "event loop reached"; do
    took=$(grep -h "phase $step " "$work"/phases* | sed 's/.* \([0-9.]*\) ms  (at.*/\1/' | median)
    at=$(grep -h "phase $step " "$work"/phases* | sed 's/.*(at *\([0-9.]*\) ms).*/\1/' | median)
    printf "  %-34s %7.1f ms   done at %7.1f ms\n" "$step" "$took" "$at"
done
mapped=$(grep -h '^map_ms=' "$work"/phases* | sed 's/map_ms=\([0-9.]*\).*/\1/' | median)
printf "  %-34s %7s      at %7.1f ms\n" "main window mapped" "" "$mapped"

echo "On-CPU time inside each part of start-up, on any thread (median of $runs starts sampled at $frequency Hz, ms, callees included):"
symbols=(_dl_start main QApplicationPrivate::init ConfigureApplication MirvalApp::MirvalApp GoodsTable::GoodsTable
    TZEMBv2::TZEMBv2 TFExit::TFExit TFNewPoz::TFNewPoz TFPrimName::TFPrimName TFOtpName::TFOtpName TFHelp::TFHelp
    TForm1::TForm1 StringGrid::StringGrid QCommonStyle::standardIcon QIcon::fromTheme TZEMBv2::Start FcInit
    QFontDatabase::families QImageReader::supportedImageFormats
    QCoreApplication::exec MirvalApp::~MirvalApp exc_page_fault)
# Windows added to the start-up later show up here too.
extra=$(grep -h -o '\[\.\] T[A-Z][A-Za-z0-9]*::T[A-Z][A-Za-z0-9]*$' "$work"/report* | sed 's/\[\.\] //' | sort -u)
for symbol in "${symbols[@]}" $extra; do
    for r in $(seq "$runs"); do
        awk -v symbol="$symbol" -v frequency="$frequency" '
            /^# Samples:/ { samples = $3 }
            { n = split($0, parts, /\] /); name = parts[n]; sub(/ +$/, "", name) }
            $1 ~ /%$/ && name == symbol { pct = $1 + 0; if (pct > best) best = pct }
            END { printf "%.2f\n", best * samples / 100 / frequency * 1000 }' "$work/report$r"
    done | median | awk -v symbol="$symbol" '{ printf "  %-34s %7.1f ms\n", symbol, $1 }'
done | awk '!seen[$1]++'
