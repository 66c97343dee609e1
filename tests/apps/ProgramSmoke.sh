#!/usr/bin/env bash
# Stages a sample program folder, starts the program under a virtual X server
# and checks that its first window appears and the program keeps running.
# Usage: ProgramSmoke.sh <sample-install> <content-dir> <built-program-folder> <program> <window-title> <display>
# The X server takes the first free display from <display> on: the smoke tests
# run at once, and two xvfb-run -a started together from one number can both take it.
set -euo pipefail
installer=$1 content=$2 built=$3 program=$4 title=$5 display=$6

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing: skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dist" "$work/home" "$work/run"
chmod 700 "$work/run"
cp -r "$built" "$work/dist/$program"
"$installer" "$content" "$work/dist" 2>/dev/null

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
unset QT_QPA_PLATFORM
xvfb-run -a -n "$display" -s '-screen 0 1280x1024x24' bash -c '
  "$1" > "$2/program.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 40); do
    if xdotool search --onlyvisible --name "^$3\$" >/dev/null 2>&1; then
      sleep 1
      if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; echo "first window shown"; exit 0; fi
      echo "$1 ended after showing its window"; cat "$2/program.log"; exit 1
    fi
    if ! kill -0 "$pid" 2>/dev/null; then echo "$1 ended before showing its window"; cat "$2/program.log"; exit 1; fi
    sleep 0.25
  done
  kill "$pid" 2>/dev/null || true
  echo "no window \"$3\" within 10 seconds"; cat "$2/program.log"; exit 1
' smoke "$work/dist/$program/$program" "$work" "$title"
