#!/usr/bin/env bash
# When the pictures reach the screen: level 10 played turning on the spot,
# full screen on a virtual display (1920x1080 unless SIZE is given), each
# SDL present stamped by bench/present_stamp.c (preloaded). Prints pictures
# a second, the gaps between them (median, and the share within 3 ms of one
# refresh: --refresh=N, or 60) and the game's CPU a picture, for each set of
# options given (by default --refresh=60, --refresh=144 and --no-smooth).
# A benchmark, never part of the test suite.
#   bench/present_gaps.sh GAME_BINARY [SECONDS [SIZE [OPTIONS...]]]
set -euo pipefail
BINARY=$(realpath "$1")
SECONDS_EACH=${2:-5}
SIZE=${3:-1920x1080}
shift $(($# < 3 ? $# : 3))
[ $# -gt 0 ] || set -- --refresh=60 --refresh=144 --no-smooth
HERE=$(dirname "$(realpath "$0")")
source "$HERE/display.sh"
TICKS=$(getconf CLK_TCK)
gcc -O2 -shared -fPIC -o "$WORK/present_stamp.so" "$HERE/present_stamp.c" -ldl
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

for flags in "$@"; do
  start_display "$SIZE"
  # shellcheck disable=SC2086  # the options, word by word
  (cd "$(dirname "$BINARY")" && PRESENT_STAMPS="$WORK/stamps" LD_PRELOAD="$WORK/present_stamp.so" \
     exec "$BINARY" --no-config $flags) 2>"$WORK/game.log" &
  GAME_PID=$!
  for _ in $(seq 100); do xdotool search --onlyvisible --name Mazecaster >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 0.5
  start_level_10 "$SIZE"
  xdotool key m m; sleep 0.2                           # the hint of M put away
  xdotool keydown Left
  sleep 0.5
  l0=$(wc -l <"$WORK/stamps") c0=$(cpu_ticks)
  sleep "$SECONDS_EACH"
  l1=$(wc -l <"$WORK/stamps") c1=$(cpu_ticks)
  xdotool keyup Left
  refresh=$(echo "$flags" | sed -n 's/.*--refresh=\([0-9]*\).*/\1/p')
  median=$(sed -n "$((l0 + 1)),${l1}p" "$WORK/stamps" | awk 'NR > 1 { printf "%.3f\n", ($1 - last) / 1e6 } { last = $1 }' |
           sort -n | awk '{ g[NR] = $1 } END { print g[int(NR / 2) + 1] }')
  sed -n "$((l0 + 1)),${l1}p" "$WORK/stamps" | awk -v label="${flags:-no option}" -v r="${refresh:-60}" \
      -v c=$((c1 - c0)) -v hz="$TICKS" -v size="$SIZE" -v median="$median" '
    NR > 1 { gap = ($1 - last) / 1e6; n++; if (gap >= 1000 / r - 3 && gap <= 1000 / r + 3) within++ }
    { if (NR == 1) first = $1; last = $1 }
    END {
      printf "%s on %s: %.1f pictures a second, median gap %.2f ms, %.0f%% of gaps within %.1f +- 3 ms, %.2f ms of CPU a picture\n",
        label, size, n / ((last - first) / 1e9), median, 100 * within / n, 1000 / r, 1000 * c / hz / (n + 1) }'
  [ -n "${KEEP_STAMPS:-}" ] && sed -n "$((l0 + 1)),${l1}p" "$WORK/stamps" >"$KEEP_STAMPS.${flags//[^a-z0-9]/_}"
  stop
done
