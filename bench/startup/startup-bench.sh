#!/usr/bin/env bash
# Tarvo's and Quillex's start-up against a bare Qt window program, side by
# side in one run: from the start to the first picture of the window (wall
# time, and the processor time the program had used by then, which a busy
# machine disturbs less), the peak memory by then, and the peak memory over
# the start and a settle time after it (so the work a start window does once
# it shows counts too). The three run in turn, Tarvo, Quillex, bare, after one
# warm-up each; prints every run, the medians and the medians of the
# round-by-round ratios to the bare window.
#
# Usage: bench/startup/startup-bench.sh [build-dir] [rounds] [settle-ms] [display-number]
# With a display number (e.g. 99 for an X server already running on :99) the
# programs run there; without one the script starts its own Xvfb.
# Needs the build (bench/startup, the staged dist/Tarvo and dist/Quillex).
set -euo pipefail

build=${1:-build}
rounds=${2:-15}
settle=${3:-1000}
display=${4:-}

if [ -n "$display" ]; then
  export DISPLAY=":$display"
elif [ -z "${STARTUP_BENCH_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' env STARTUP_BENCH_IN_XVFB=1 "$0" "$build" "$rounds" "$settle"
fi

timer=$build/bench/startup/first_picture
bare=$build/bench/startup/bare_window
tarvo=$build/dist/Tarvo/Tarvo
quillex=$build/dist/Quillex/Quillex
for f in "$timer" "$bare" "$tarvo" "$quillex"; do
  [ -x "$f" ] || { echo "startup-bench: $f is missing; build and stage first" >&2; exit 1; }
done

. "$(dirname "$0")/click-session.sh"

fields="map_ms picture_ms cpu_ms hwm_kb maxrss_kb"
programs="tarvo quillex bare"
path_of() { case $1 in tarvo) echo "$tarvo" ;; quillex) echo "$quillex" ;; bare) echo "$bare" ;; esac; }

run() {  # run NAME: prints the run and appends its figures to $out/NAME
  local line
  line=$("$timer" --settle "$settle" -- "$(path_of "$1")")
  echo "$1 $line"
  echo "$line" | tr ' ' '\n' | cut -d= -f2 | paste -sd' ' >>"$out/$1"
}

for p in $programs; do
  "$timer" --settle 200 -- "$(path_of "$p")" >/dev/null
done
for _ in $(seq "$rounds"); do
  for p in $programs; do
    run "$p"
  done
done

col() { awk -v c="$2" '{ print $c }' "$out/$1"; }
ratio() { paste -d' ' "$out/$1" "$out/bare" | awk -v c="$2" -v n=5 '{ printf "%.3f\n", $c / $(c + n) }'; }

echo
printf '%-16s' ""; for f in $fields; do printf '%12s' "$f"; done; echo
for p in $programs; do
  printf '%-16s' "$p"; for c in 1 2 3 4 5; do printf '%12s' "$(col "$p" $c | median)"; done; echo
done
for p in tarvo quillex; do
  printf '%-16s' "$p/bare"; for c in 1 2 3 4 5; do printf '%12s' "$(ratio "$p" $c | median)"; done; echo
done
echo "($rounds rounds, settle $settle ms; medians; the ratios are medians of program/bare round by round)"
