#!/usr/bin/env bash
# The time from a click on the main menu's 视频串讲 start button to the
# lecture-series window drawn (its first picture, X Damage), in a fresh Tarvo
# each run, so that every run is the first opening (the movie module not yet
# loaded). Prints every run and the median.
#
# Usage: bench/startup/lecture-bench.sh [build-dir] [runs] [display-number]
# With a display number the runs use that X server; without one the script
# starts its own Xvfb. Needs the build (bench/startup, the staged dist/Tarvo)
# and xdotool.
set -euo pipefail

build=${1:-build}
runs=${2:-9}
display=${3:-}

if [ -n "$display" ]; then
  export DISPLAY=":$display"
elif [ -z "${LECTURE_BENCH_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' env LECTURE_BENCH_IN_XVFB=1 "$0" "$build" "$runs"
fi

timer=$build/bench/startup/click_picture
tarvo=$build/dist/Tarvo/Tarvo
for f in "$timer" "$tarvo"; do
  [ -x "$f" ] || { echo "lecture-bench: $f is missing; build and stage first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "lecture-bench: xdotool is missing" >&2; exit 1; }

. "$(dirname "$0")/click-session.sh"

# Places in the main menu: the video area of the top bar (its first item,
# 视频串讲, is then selected) and the start button at the bottom right.
video_area="196 77"
start_button="711 540"

for run in $(seq "$runs"); do
  start_tarvo "$tarvo"
  xdotool mousemove --window "$menu" $video_area click 1
  sleep 0.5
  line=$("$timer" -- xdotool mousemove --window "$menu" $start_button click 1)
  echo "run $run $line"
  echo "$line" | sed 's/.*picture_ms=//' >>"$out/picture"
  sleep 1
  end_tarvo
done

echo "click to the lecture series drawn: median $(median <"$out/picture") ms over $runs runs"
