#!/usr/bin/env bash
# Stages a sample program folder, starts Quillex under a virtual X server and
# checks that its start form appears and the program keeps running.
# Usage: QuillexSmoke.sh <sample-install> <content-dir> <built-Quillex-folder>
set -euo pipefail
installer=$1 content=$2 built=$3

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing: skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dist" "$work/home" "$work/run"
chmod 700 "$work/run"
cp -r "$built" "$work/dist/Quillex"
"$installer" "$content" "$work/dist" 2>/dev/null

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
unset QT_QPA_PLATFORM
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
  "$1" > "$2/quillex.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 40); do
    if xdotool search --onlyvisible --name "^VORN模拟考试软件$" >/dev/null 2>&1; then
      sleep 1
      if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; echo "start form shown"; exit 0; fi
      echo "Quillex ended after showing its window"; cat "$2/quillex.log"; exit 1
    fi
    if ! kill -0 "$pid" 2>/dev/null; then echo "Quillex ended before showing its window"; cat "$2/quillex.log"; exit 1; fi
    sleep 0.25
  done
  kill "$pid" 2>/dev/null || true
  echo "no start form within 10 seconds"; cat "$2/quillex.log"; exit 1
' smoke "$work/dist/Quillex/Quillex" "$work"
