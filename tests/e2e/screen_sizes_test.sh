#!/usr/bin/env bash
# The picture on the screens players have: by default as large as the
# screen's 4:3 area, with --integer-scale by the largest whole factor,
# centred on black either way; clicks land on the controls at every size
# (Level 10, then Start starts a game); the view turns and the borders stay
# black. Then a window the player resizes, and Alt+Enter both ways, which
# must give exactly the picture that starting in that mode gives.
#   screen_sizes_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"

# at X Y: the screen pixel at the centre of game pixel (X, Y) of the picture
# placed at PX, PY and PW x PH.
at() { echo $((PX + (2 * $1 + 1) * PW / 1280)) $((PY + (2 * $2 + 1) * PH / 960)); }
wait_for_fit_options() { wait_for_options "$1" "$PX" "$PY" 1 "$PW" "$PH"; }
caption_is_a_frame_count() { xdotool search --onlyvisible --name '^[0-9]+$' >/dev/null 2>&1; }
view_changed() { shot "$1"; ! cmp -s "$WORK/$2.png" "$WORK/$1.png"; }
stop_game() { kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=; }
stop_display() { kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=; }

# A whole screen: the options where they belong, Level 10 and Start clicked,
# the view turning, the borders black.
play_on_screen() {
  local size=$1 width=${1%x*} height=${1#*x}
  shift
  start_game "$@"
  wait_for_window Mazecaster >/dev/null
  xdotool mousemove $((width / 2)) $((height / 2))
  press s
  wait_for_fit_options "options-$size"
  # The picture reaches its rectangle's corners, and no further.
  expect_pixel "options-$size" "$PX" "$PY" "192,192,192" "$size: the picture's top-left corner"
  expect_pixel "options-$size" $((PX + PW - 1)) $((PY + PH - 1)) "192,192,192" "$size: the picture's far corner"
  [ "$PX" -gt 0 ] && expect_pixel "options-$size" $((PX - 1)) $((PY + 10)) "0,0,0" "$size: the border left of the picture"
  [ "$PY" -gt 0 ] && expect_pixel "options-$size" $((PX + 10)) $((PY - 1)) "0,0,0" "$size: the border above the picture"
  click $(at 328 136)   # Level 10
  wait_for_pixel "level-$size" $(at 277 135) "0,0,0" "$size: Level 10's option after a click"
  click $(at 250 360)   # Start
  wait_until 10 "$size: Start did not start a game" caption_is_a_frame_count
  shot "still-$size"
  xdotool keydown Left
  wait_until 10 "$size: the view did not turn" view_changed "turned-$size" "still-$size"
  xdotool keyup Left
  [ "$PX" -gt 0 ] && expect_pixel "turned-$size" $((PX - 1)) $((PY + 10)) "0,0,0" "$size: the border while playing"
  # Where the view is enlarged by a whole factor, the screen after the turn
  # is exactly the saved view enlarged: a present writes only what changed,
  # and nothing of an earlier picture may stay behind.
  if [ $((PW % 320)) = 0 ]; then
    # M twice puts away the hint of M, so the view is shown alone.
    press m m
    shot "alone-$size"
    xdotool keydown Left
    wait_until 10 "$size: the view alone did not turn" view_changed "turned-alone-$size" "alone-$size"
    xdotool keyup Left
    rm -f "$APP/Pic.bmp"
    press c
    wait_until 5 "$size: C wrote no Pic.bmp" test -f "$APP/Pic.bmp"
    "$CONVERT" "$APP/Pic.bmp" -crop 320x240+0+0 +repage -sample $((PW / 320 * 100))% "$WORK/saved-$size.png"
    wait_until 10 "$size: the screen is not the saved view enlarged" shows_saved_view "$size"
  fi
  stop_game
}
shows_saved_view() {
  shot "shown-$1"
  "$CONVERT" "$WORK/shown-$1.png" -crop "${PW}x$PH+$PX+$PY" +repage "$WORK/shown-$1.png"
  [ "$("$CONVERT" "$WORK/shown-$1.png" "$WORK/saved-$1.png" -metric AE -compare -format '%[distortion]' info: 2>/dev/null || true)" = 0 ]
}

while read -r size PX PY PW PH flags; do
  start_display "$size"
  play_on_screen "$size" $flags
  stop_display
done <<'SCREENS'
1366x768 171 0 1024 768
1280x800 107 0 1066 800
1920x1080 240 0 1440 1080
2560x1440 320 0 1920 1440
3840x2160 480 0 2880 2160
1366x768 363 144 640 480 --integer-scale
SCREENS

# --- a window the player resizes ---------------------------------------------
start_display 1920x1080
start_game --window
window_origin Mazecaster
xdotool windowsize "$(wait_for_window Mazecaster)" 1200 900
sized() { window_origin Mazecaster; [ "$WW" = 1200 ] && [ "$WH" = 900 ]; }
wait_until 10 "the window did not take 1200 x 900" sized
PX=$WX PY=$WY PW=1200 PH=900
xdotool mousemove $((WX + 600)) $((WY + 450))
press s
wait_for_fit_options resized
click $(at 250 360)   # Start
wait_until 10 "Start in the resized window did not start a game" caption_is_a_frame_count
stop_game
stop_display

# --- Alt+Enter both ways: the same picture as starting in that mode ---------
# A player who never resized a window: the game keeps the size chosen above.
rm -rf "$XDG_CONFIG_HOME"
start_display 1366x768
PX=171 PY=0 PW=1024 PH=768
start_game
wait_for_window Mazecaster >/dev/null
xdotool mousemove 683 384
press s
wait_for_fit_options started-full
stop_game
start_game --window
window_origin Mazecaster
xdotool mousemove $((WX + 320)) $((WY + 240))
press s
PX=$WX PY=$WY PW=640 PH=480
wait_for_fit_options started-window
press alt+Return
PX=171 PY=0 PW=1024 PH=768
wait_for_fit_options toggled-full
[ "$("$CONVERT" "$WORK/started-full.png" "$WORK/toggled-full.png" -metric AE -compare -format '%[distortion]' info: 2>/dev/null)" = 0 ] ||
  fail "Alt+Enter to the whole screen differs from starting there"
press alt+Return
back() { window_origin Mazecaster; [ "$WW" = 640 ] && [ "$WH" = 480 ]; }
wait_until 10 "Alt+Enter did not give the 640 x 480 window back" back
PX=$WX PY=$WY PW=640 PH=480
wait_for_fit_options toggled-window
"$CONVERT" "$WORK/started-window.png" -crop "640x480+$WX+$WY" +repage "$WORK/a.png"
"$CONVERT" "$WORK/toggled-window.png" -crop "640x480+$WX+$WY" +repage "$WORK/b.png"
[ "$("$CONVERT" "$WORK/a.png" "$WORK/b.png" -metric AE -compare -format '%[distortion]' info: 2>/dev/null)" = 0 ] ||
  fail "Alt+Enter back to the window differs from starting in a window"
stop_game
echo ok
