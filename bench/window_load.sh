#!/usr/bin/env bash
# What the real game costs the machine in a window under Xvfb: processor time while it
# plays a class-2 stage (frames of 80 ms), processor time while it waits for a key (the
# give-up notice after G), and its peak resident memory. Run by hand, after a build:
#
#     bash bench/window_load.sh [build folder, default build] [seconds per measure, default 20]
#
# It starts its own Xvfb; the game plays in a temporary folder from bench/class2_save.fil.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
build=$(cd "${1:-build}" && pwd)
seconds=${2:-20}

if [ -z "${QUILBERY_BENCH_IN_XVFB:-}" ]; then
  export QUILBERY_BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$here/bench/window_load.sh" "$build" "$seconds"
fi

[ -x "$build/run/quilbery" ] || { echo "no $build/run/quilbery: build first" >&2; exit 1; }
play=$(mktemp -d /tmp/quilbery_bench_XXXXXX)
game=
finish() {
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    kill "$game"
    wait "$game" 2>/dev/null || true
  fi
  rm -rf "$play"
}
trap finish EXIT
cp "$build"/run/quilbery "$build"/run/zorvGraph_Box_*.png "$play"/
cp "$here/bench/class2_save.fil" "$play/game_Quilbery.fil"

# Processor time of the game so far, in clock ticks (user + system).
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
# Percent of one core the game used over the given seconds.
measure() {
  local before after
  before=$(ticks)
  sleep "$1"
  after=$(ticks)
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$1" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}
hold_key() {
  xdotool keydown "$1"
  sleep 0.3
  xdotool keyup "$1"
}

(cd "$play" && exec ./quilbery) &
game=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game's window did not appear" >&2; exit 1; }
# Without a window manager the keys go where the focus is set.
xdotool mousemove --window "$window" 630 710
xdotool windowfocus --sync "$window"
# The window opens with the game's own title; class 2 sets its own once the save is read.
title=
for _ in $(seq 100); do
  title=$(xdotool getwindowname "$window")
  [ "$title" = "▼▼そらてんびん" ] && break
  sleep 0.1
done
[ "$title" = "▼▼そらてんびん" ] || { echo "not in class 2: $title" >&2; exit 1; }

sleep 2
playing=$(measure "$seconds")
# G gives the stage up; the notice then waits for a key.
hold_key g
sleep 2
waiting=$(measure "$seconds")
peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status")
# The wait still going on is what was measured: the game must not have ended.
kill -0 "$game"

echo "playing class 2: ${playing} % of one core"
echo "waiting for a key: ${waiting} % of one core"
echo "peak RSS: ${peak} MB"
