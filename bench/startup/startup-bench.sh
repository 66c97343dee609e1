#!/usr/bin/env bash
# Tarvo's start-up against a bare Qt window program, side by side in one run:
# the time from the start to the first picture of the window (and to its
# mapping), and the peak memory over the start and a settle time after it (the
# work the menu does once it shows is counted too). The two run in turn,
# A B A B, after one warm-up pair; prints every run, the medians and the
# medians of the pair-by-pair ratios.
#
# Usage: bench/startup/startup-bench.sh [build-dir] [pairs] [settle-ms]
# Needs the build (bench/startup, dist/Tarvo staged) and xvfb-run.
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
  [ -x "$f" ] || { echo "startup-bench: $f is missing; build first" >&2; exit 1; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # run NAME PROGRAM: one line "map picture rss" appended to $out/NAME
  local line
  line=$("$timer" --settle "$settle" -- "$2")
  echo "$1 $line"
  echo "$line" | sed -E 's/map_ms=([0-9.]+) picture_ms=([0-9.]+) maxrss_kb=([0-9]+)/\1 \2 \3/' >>"$out/$1"
}

"$timer" --settle 200 -- "$tarvo" >/dev/null
"$timer" --settle 200 -- "$bare" >/dev/null
for _ in $(seq "$pairs"); do
  run tarvo "$tarvo"
  run bare "$bare"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
col() { awk -v c="$2" '{ print $c }' "$out/$1"; }
ratio() { paste "$out/tarvo" "$out/bare" | awk -v c="$1" '{ printf "%.3f\n", $c / $(c + 3) }'; }

echo
printf '%-8s %12s %12s %12s\n' "" "map ms" "picture ms" "peak KiB"
for p in tarvo bare; do
  printf '%-8s %12s %12s %12s\n' "$p" "$(col $p 1 | median)" "$(col $p 2 | median)" "$(col $p 3 | median)"
done
printf '%-8s %12s %12s %12s\n' "ratio" "$(ratio 1 | median)" "$(ratio 2 | median)" "$(ratio 3 | median)"
echo "($pairs pairs; ratios are medians of tarvo/bare pair by pair)"
