#!/usr/bin/env bash
# A whole game in a real window: S, a click on Start, the arrow keys turning
# the view, C saving Pic.bmp, M showing the map and hiding it, a walk into
# the exit of a small level bringing the question, Yes returning to the
# options screen, and Esc quitting with its two messages. Run once on the renderer the game picks and once with
# SDL_RENDER_DRIVER=opengl, where the renderer scales the view itself.
#   play_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"
use_small_level

start_display 1024x768
open_options_in_window
click $((WX + 250)) $((WY + 360))   # Start
# Playing: the caption counts frames.
frames() { xdotool getwindowname "$(xdotool search --onlyvisible --name '^[0-9]+$' | head -n1)" 2>/dev/null; }
counting_past() { local n; n=$(frames) && [ -n "$n" ] && [ "$n" -gt "$1" ]; }
wait_until 10 "the caption never counted frames" counting_past 10
shot view1
xdotool keydown Down; sleep 0.1; xdotool keyup Down   # held for a step or so back from the start
view_changed() {
  shot view2
  [ "$("$CONVERT" "$WORK/view1.png" "$WORK/view2.png" -crop "640x480+$WX+$WY" -metric AE -compare -format '%[distortion]' info: 2>/dev/null || true)" != 0 ]
}
wait_until 5 "the view did not change while Down was held" view_changed

press c
# The picture is written beside and renamed into place: once there, whole.
wait_until 5 "C wrote no Pic.bmp" test -f "$APP/Pic.bmp"
[ "$(stat -c %s "$APP/Pic.bmp")" = 921654 ] || fail "Pic.bmp is not a 640 x 480 24-bit picture"
"$CONVERT" "$APP/Pic.bmp" -format '%wx%h' info: | grep -qx 640x480 || fail "Pic.bmp does not read as a picture"
# The window shows the saved view with each pixel doubled: the frame
# reaches the screen unchanged, however the renderer scaled it.
"$CONVERT" "$APP/Pic.bmp" -crop 320x240+0+0 +repage -sample 200% "$WORK/view-doubled.png"
shows_saved_view() {
  shot view-shown
  "$CONVERT" "$WORK/view-shown.png" -crop "640x480+$WX+$WY" +repage "$WORK/view-window.png"
  [ "$("$CONVERT" "$WORK/view-window.png" "$WORK/view-doubled.png" -metric AE -compare -format '%[distortion]' info: 2>/dev/null || true)" = 0 ]
}
# The hint of M stands in the window's corner for the game's first five
# seconds: the window shows the view alone once it has gone.
wait_until 10 "the window does not show the saved view, doubled" shows_saved_view

# M: the map over the window; C with it shown saves the same picture as
# without; M again: the view as before.
mv "$APP/Pic.bmp" "$WORK/pic-before-map.bmp"
press m
map_over_view() { ! shows_saved_view; }
wait_until 5 "M showed no map over the view" map_over_view
cp "$WORK/view-window.png" "$WORK/map-shown.png"
press c
wait_until 5 "C with the map shown wrote no Pic.bmp" test -f "$APP/Pic.bmp"
cmp -s "$APP/Pic.bmp" "$WORK/pic-before-map.bmp" || fail "Pic.bmp with the map shown differs from the one without"
press m
wait_until 5 "M did not hide the map" shows_saved_view

# Still facing the exit: walk in.
xdotool keydown Up
asked() { xdotool search --onlyvisible --name '^Level Complete$' >/dev/null 2>&1; }
wait_until 10 "walking into the exit brought no question" asked
xdotool keyup Up
shot question
answer "Level Complete" Return     # the default button: Yes
xdotool mousemove $((WX + 320)) $((WY + 240))
wait_for_options options-again "$WX" "$WY" 1
game_alive || fail "the game ended after Yes"

press Escape
answer "Thanks 4 Playing!" Return
answer "Reverting to original screen res" Return
expect_game_ends Esc
echo "play test passed"
