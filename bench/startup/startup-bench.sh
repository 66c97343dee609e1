#!/usr/bin/env bash
# Tarvo's start-up against a bare Qt window program, side by side in one run:
# from the start to the first picture of the window (wall time, and the
# processor time the program had used by then, which a busy machine disturbs
# less), the peak memory by then, and the peak memory over the start and a
# settle time after it (so the work the menu does once it shows counts too).
# The two run in turn, A B A B, after one warm-up each; prints every run, the
# medians and the medians of the pair-by-pair ratios.
#
# Usage: bench/startup/startup-bench.sh [build-dir] [pairs] [settle-ms]
# Needs the build (bench/startup, the staged dist/Tarvo) and xvfb-run.
set -euo pipefail

build=${1:-build}
pairs=${2:-15}
settle=${3:-1000}

if [ -z "${STARTUP_BENCH_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' env STARTUP_BENCH_IN_XVFB=1 "$0" "$build" "$pairs" "$settle"
fi

timer=$build/bench/startup/first_picture
bare=$build/bench/startup/bare_window
tarvo=$build/dist/Tarvo/Tarvo
for f in "$timer" "$bare" "$tarvo"; do
  [ -x "$f" ] || { echo "startup-bench: $f is missing; build and stage first" >&2; exit 1; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_RUNTIME_DIR=$out/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

fields="map_ms picture_ms cpu_ms hwm_kb maxrss_kb"

run() {  # run NAME PROGRAM: prints the run and appends its figures to $out/NAME
  local line
  line=$("$timer" --settle "$settle" -- "$2")
  echo "$1 $line"
  echo "$line" | tr ' ' '\n' | cut -d= -f2 | paste -sd' ' >>"$out/$1"
}

"$timer" --settle 200 -- "$tarvo" >/dev/null
"$timer" --settle 200 -- "$bare" >/dev/null
for _ in $(seq "$pairs"); do
  run tarvo "$tarvo"
  run bare "$bare"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
col() { awk -v c="$2" '{ print $c }' "$out/$1"; }
ratio() { paste -d' ' "$out/tarvo" "$out/bare" | awk -v c="$1" -v n=5 '{ printf "%.3f\n", $c / $(c + n) }'; }

echo
printf '%-8s' ""; for f in $fields; do printf '%12s' "$f"; done; echo
for p in tarvo bare; do
  printf '%-8s' "$p"; for c in 1 2 3 4 5; do printf '%12s' "$(col $p $c | median)"; done; echo
done
printf '%-8s' "ratio"; for c in 1 2 3 4 5; do printf '%12s' "$(ratio $c | median)"; done; echo
echo "($pairs pairs, settle $settle ms; medians; the ratios are medians of tarvo/bare pair by pair)"
