#!/usr/bin/env bash
# Smooth motion as the screen shows it: films a 1024 x 768 virtual display
# at 120 frames a second (ffmpeg's x11grab) while the game, full screen,
# turns on the spot on level 1, and counts the distinct pictures a second
# the film holds, beside the frames a second the caption counted meanwhile.
# Once with no option, once with --no-smooth and once with --refresh=144,
# or once with each option given after SECONDS ("" for none).
# A benchmark, never part of the test suite.
#   bench/film_bench.sh GAME_BINARY [SECONDS [OPTIONS...]]
set -euo pipefail
command -v ffmpeg >/dev/null || { echo "film_bench: needs ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }
BINARY=$(realpath "$1")
SECONDS_EACH=${2:-5}
shift $(($# < 2 ? $# : 2))
[ $# -gt 0 ] || set -- "" --no-smooth --refresh=144
source "$(dirname "$0")/display.sh"

for flags in "$@"; do
  start_display 1024x768
  # shellcheck disable=SC2086  # the options, word by word
  (cd "$(dirname "$BINARY")" && exec "$BINARY" $flags) 2>"$WORK/game.log" &
  GAME_PID=$!
  for _ in $(seq 100); do xdotool search --onlyvisible --name Mazecaster >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 0.5
  # The picture fills the screen 1.6 times its size: S, then Start (level 1).
  xdotool key s; sleep 0.5
  xdotool mousemove 400 576 click 1; sleep 1
  xdotool keydown Left
  sleep 0.5
  f0=$(frame) t0=$(date +%s%N)
  ffmpeg -y -loglevel error -f x11grab -framerate 120 -video_size 1024x768 -i "$DISPLAY" -t "$SECONDS_EACH" \
    -f framemd5 "$WORK/film.md5"
  f1=$(frame) t1=$(date +%s%N)
  xdotool keyup Left
  # A picture is distinct when it differs from the film's frame before it.
  grep -v '^#' "$WORK/film.md5" | awk -F', *' -v s="$SECONDS_EACH" -v f=$((f1 - f0)) -v t=$((t1 - t0)) -v flags="${flags:-no option}" '
    { if ($NF != last) distinct++; last = $NF; filmed++ }
    END { printf "%s: %.1f distinct pictures a second (%d film frames in %d s), the caption %.1f frames a second\n",
          flags, distinct / s, filmed, s, f / (t / 1e9) }'
  stop
done
