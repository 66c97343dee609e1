#!/usr/bin/env bash
# The demo list (基础操作速成) over a long sys.ini: the time from a click on
# the main menu's start button to the list window drawn (its first picture,
# X Damage), the processor time Tarvo spent in it, and Tarvo's peak memory
# (VmHWM) a second after it, in a fresh Tarvo each run. The staged program
# folder is copied and its sys.ini and sys1.ini are given the number of demos
# asked for. Prints every run and the medians.
#
# Usage: bench/startup/demo-list-bench.sh [build-dir] [demos] [runs] [display-number]
# With a display number the runs use that X server; without one the script
# starts its own Xvfb. Needs the build (bench/startup, the staged dist/Tarvo),
# xdotool and iconv.
set -euo pipefail

build=${1:-build}
demos=${2:-2500}
runs=${3:-9}
display=${4:-}

if [ -n "$display" ]; then
  export DISPLAY=":$display"
elif [ -z "${DEMO_BENCH_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' env DEMO_BENCH_IN_XVFB=1 "$0" "$build" "$demos" "$runs"
fi

timer=$build/bench/startup/click_picture
staged=$build/dist/Tarvo
for f in "$timer" "$staged/Tarvo"; do
  [ -x "$f" ] || { echo "demo-list-bench: $f is missing; build and stage first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "demo-list-bench: xdotool is missing" >&2; exit 1; }

. "$(dirname "$0")/click-session.sh"

# The per-user settings and the HOLVA root stay out of the user's home.
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config
mkdir -p "$XDG_CONFIG_HOME"

# The program folder with a list of $demos, each with a caption, a tooltip and a clip.
program=$out/Tarvo
cp -a "$staged" "$program"
awk -v n="$demos" 'BEGIN {
  ORS = "\r\n"
  print "[avi3]"; print "count=" n
  for (i = 1; i <= n; ++i) print "caption" i "=演示第" i "项操作"
  for (i = 1; i <= n; ++i) print "ToolTipText" i "=第" i "项：从“开始”菜单启动 Visual C++ 6.0 并打开考生文件夹中的 blank1.c"
  print "filename1=Video\\JBCZ01.wmv"
}' | iconv -f UTF-8 -t GBK >"$program/sys.ini"
# sys1.ini keeps its other sections; only the list's clips change.
{
  awk -v n="$demos" 'BEGIN { ORS = "\r\n"; print "[avi3]"; for (i = 1; i <= n; ++i) print "filename" i "=Video\\JBCZ01.wmv" }'
  iconv -f GBK -t UTF-8 "$staged/sys1.ini" | tr -d '\r' |
    awk '/^\[/ { keep = ($0 != "[avi3]") } keep { printf "%s\r\n", $0 }'
} | iconv -f UTF-8 -t GBK >"$program/sys1.ini"

# Places in the main menu: the video area of the top bar, the list's fourth
# item 基础操作速成 and its start button at the bottom right.
video_area="196 77"
demo_item="100 417"
start_button="707 541"

# Tarvo's processor time (user and system), which a busy machine disturbs less than the wall time.
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

for run in $(seq "$runs"); do
  start_tarvo "$program/Tarvo"
  xdotool mousemove --window "$menu" $video_area click 1
  sleep 0.3
  xdotool mousemove --window "$menu" $demo_item click 1
  sleep 0.5
  before=$(cpu_ticks)
  line=$("$timer" --timeout 60000 -- xdotool mousemove --window "$menu" $start_button click 1)
  cpu=$(( ($(cpu_ticks) - before) * 1000 / ticks ))
  sleep 1
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  echo "run $run $line cpu_ms=$cpu hwm_kb=$hwm"
  echo "$line" | sed 's/.*picture_ms=//' >>"$out/picture"
  echo "$cpu" >>"$out/cpu"
  echo "$hwm" >>"$out/hwm"
  end_tarvo
done

echo "$demos demos: click to the list drawn: median $(median <"$out/picture") ms" \
  "(processor $(median <"$out/cpu") ms), peak memory median $(median <"$out/hwm") kB over $runs runs"
