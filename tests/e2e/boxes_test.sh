#!/usr/bin/env bash
# Message boxes, many of them: a texture that cannot be loaded brings the
# "cannot load" box at every Start; a hundred are opened and answered, and
# the game is still there, still answering.
#   boxes_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"
rm "$APP/Real/3.bmp"

start_display 1024x768
open_options_in_window
for n in $(seq 100); do
  click $((WX + 250)) $((WY + 360))   # Start
  wait_for_box
  [ "$n" = 1 ] && cp "$WORK/box-wait.png" "$WORK/first-box.png"
  press Return
  wait_for_box gone
  game_alive || fail "the game ended after $n boxes: $(cat "$WORK/game.log")"
done
grep -q "X Error" "$WORK/game.log" && fail "X errors: $(cat "$WORK/game.log")"
# The box stood over the middle of the game's window.
"$CONVERT" "$WORK/first-box.png" -crop "640x480+$WX+$WY" +repage "$WORK/first-box-window.png"
[ "$(count_colour first-box-window 640x140+0+120 0,0,128 3)" -gt 200 ] || fail "the box's title bar is not over the middle of the window"
shot after
options_at after "$WX" "$WY" 1

kill -TERM "$GAME_PID"
expect_game_ends SIGTERM
echo "boxes test passed"
