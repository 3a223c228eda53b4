#!/usr/bin/env bash
# The whole screen on the screens players have: the picture at the largest
# whole scale, centred, black around it; clicks land on the controls at
# every size (Level 10, then Start starts a game); the view goes on
# changing as the player turns, and the borders stay black.
#   screen_sizes_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"

caption_is_a_frame_count() { xdotool search --onlyvisible --name '^[0-9]+$' >/dev/null 2>&1; }
view_changed() { shot "$1"; ! cmp -s "$WORK/$2.png" "$WORK/$1.png"; }

for case in "1366x768 1" "1920x1080 2" "3840x2160 4"; do
  set -- $case
  size=$1 s=$2 width=${1%x*} height=${1#*x}
  x0=$(((width - 640 * s) / 2)) y0=$(((height - 480 * s) / 2))
  start_display "$size"
  start_game
  wait_for_window Mazecaster >/dev/null
  xdotool mousemove $((width / 2)) $((height / 2))
  press s
  wait_for_options "options-$size" "$x0" "$y0" "$s"
  expect_pixel "options-$size" $((x0 - 1)) $((y0 + 10)) "0,0,0" "$size: the border left of the picture"
  expect_pixel "options-$size" $((width - 1)) $((height - 1)) "0,0,0" "$size: the screen's corner"
  click $((x0 + 328 * s)) $((y0 + 136 * s))   # Level 10
  wait_for_pixel "level-$size" $((x0 + 277 * s)) $((y0 + 135 * s)) "0,0,0" "$size: Level 10's option after a click"
  click $((x0 + 250 * s)) $((y0 + 360 * s))   # Start
  wait_until 10 "$size: Start did not start a game" caption_is_a_frame_count
  shot "still-$size"
  xdotool keydown Left
  wait_until 10 "$size: the view did not turn" view_changed "turned-$size" "still-$size"
  xdotool keyup Left
  expect_pixel "turned-$size" $((x0 - 1)) $((y0 + 10)) "0,0,0" "$size: the border while playing"
  expect_pixel "turned-$size" 0 0 "0,0,0" "$size: the screen's corner while playing"
  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=
  kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=
done
echo ok
