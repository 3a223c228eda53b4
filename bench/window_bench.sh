#!/usr/bin/env bash
# The whole presentation path in a real (virtual) window, as a player runs
# the game: the title and options screens left alone, then level 10 played
# turning on the spot at scale 1 (a 640 x 480 screen), 2 (1280 x 960; also
# with --no-smooth and with smooth motion for a 60 and a 144 Hz display), 4
# (2560 x 1920) and on a 3840 x 2160 screen (fitted: 4.5 times, with
# borders). Prints the game's CPU a frame and a second, frames a second,
# wake-ups and resident memory, read from /proc, and at scale 1, with and
# without smooth motion, the time from a key press to the first change of the
# picture (bench/key_to_picture.cpp, beside the binary's build folder).
# A benchmark, never part of the test suite.
#   bench/window_bench.sh GAME_BINARY [SECONDS]
set -euo pipefail
BINARY=$(realpath "$1")
POLLER=$(dirname "$BINARY")/bench/key_to_picture
SECONDS_EACH=${2:-5}
source "$(dirname "$0")/display.sh"
TICKS=$(getconf CLK_TCK)

start_game() {
  # --no-config: the figures are the defaults', whatever this machine's player chose.
  (cd "$(dirname "$BINARY")" && exec "$BINARY" --verbose --no-config "$@") 2>"$WORK/game.log" &
  GAME_PID=$!
  for _ in $(seq 100); do xdotool search --onlyvisible --name Mazecaster >/dev/null 2>&1 && return; sleep 0.1; done
  echo "the game did not show a window: $(cat "$WORK/game.log")" >&2; exit 1
}
# CPU ticks (user + system), and context switches (voluntary + not).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
switches() { awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$GAME_PID/status"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$GAME_PID/status"; }

# --- the title screen, left alone ------------------------------------------
start_display 640x480
start_game
sleep 1
c0=$(cpu_ticks) s0=$(switches) t0=$(date +%s%N)
sleep "$SECONDS_EACH"
c1=$(cpu_ticks) s1=$(switches) t1=$(date +%s%N)
awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t=$((t1 - t0)) -v hz="$TICKS" -v rss="$(rss_mb)" 'BEGIN {
  printf "title screen: %.1f%% of a core, %.0f wake-ups a second, %s MB resident\n", 100 * c / hz / (t / 1e9), s / (t / 1e9), rss }'
# --- the options screen, left alone ----------------------------------------
xdotool key s
sleep 1
c0=$(cpu_ticks) s0=$(switches) t0=$(date +%s%N)
sleep "$SECONDS_EACH"
c1=$(cpu_ticks) s1=$(switches) t1=$(date +%s%N)
awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t=$((t1 - t0)) -v hz="$TICKS" 'BEGIN {
  printf "options screen: %.1f%% of a core, %.0f wake-ups a second\n", 100 * c / hz / (t / 1e9), s / (t / 1e9) }'
stop

# --- level 10, turning, at each scale; at scale 2 also with the view drawn
# --- between frames for a 60 and a 144 Hz display, and with one picture a frame
for case in "640x480 1" "640x480 1 --no-smooth" "1280x960 2 --no-smooth" "1280x960 2 --refresh=60" "1280x960 2 --refresh=144" \
            "2560x1920 4" "3840x2160 4.5"; do
  set -- $case
  flags=${3:-}
  start_display "$1"
  start_game $flags
  sleep 0.5
  start_level_10 "$1"
  # The hint of M put away, as by a player who knows the map: while it
  # stands over the view the whole window is composed, which is the first
  # seconds' cost, not the game's.
  xdotool key m m; sleep 0.2
  if [ "$2" = 1 ] && [ -x "$POLLER" ]; then
    # Presses of Right at random moments, each turning the view a little.
    echo -n "${flags:+$flags: }"
    "$POLLER" Right 40 | tail -n1
  fi
  xdotool keydown Left
  sleep 0.5
  f0=$(frame) c0=$(cpu_ticks) t0=$(date +%s%N)
  sleep "$SECONDS_EACH"
  f1=$(frame) c1=$(cpu_ticks) t1=$(date +%s%N)
  xdotool keyup Left
  awk -v f=$((f1 - f0)) -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz="$TICKS" -v s="$2" -v screen="$1" -v rss="$(rss_mb)" -v flags="$flags" 'BEGIN {
    printf "level 10 at scale %s on %s%s: %.1f frames a second, %.2f ms of CPU a frame, %.0f ms of CPU a second (%.1f%% of a core), %s MB resident\n",
      s, screen, flags == "" ? "" : " " flags, f / (t / 1e9), 1000 * c / hz / f, 1000 * c / hz / (t / 1e9), 100 * c / hz / (t / 1e9), rss }'
  stop
done
grep -m1 presenting "$WORK/game.log" || true
