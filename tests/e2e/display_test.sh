#!/usr/bin/env bash
# The screens players have: a 640 x 480 x 16 display shows exactly what a
# 640 x 480 window does; a 1080p screen with --integer-scale gets the
# picture at twice its size, centred on black; --scale never makes a window
# larger than the screen; no display at all is a clear error; and a window
# destroyed by another program ends the game cleanly, whatever it shows.
#   display_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"

# rgb565 NAME: the shot with each channel cut to what 16 bits a pixel keep
# (5 bits of red and blue, 6 of green).
rgb565() {
  # Through 8 bits a channel first, so that each value is v x 257 and the
  # masks 0xF8F8 and 0xFCFC keep the top bits of v.
  "$CONVERT" "$WORK/$1.png" -depth 8 "PNG24:$WORK/$1-8.png"
  "$CONVERT" "$WORK/$1-8.png" -channel R,B -evaluate and 63736 -channel G -evaluate and 64764 +channel \
    "$WORK/$1-565.png"
}
differing() { "$CONVERT" "$WORK/$1.png" "$WORK/$2.png" -metric AE -compare -format '%[distortion]' info: 2>/dev/null || true; }

# --- the reference: the options screen in a 640 x 480 window ----------------
start_display 1024x768
start_game --window
window_origin Mazecaster
xdotool mousemove 0 0
press s
wait_for_options windowed "$WX" "$WY" 1
"$CONVERT" "$WORK/windowed.png" -crop "640x480+$WX+$WY" +repage "$WORK/windowed-options.png"
# The title at 1x, for the 1080p check below.
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=
start_game --window
window_origin Mazecaster
title_shown() {
  shot windowed-title
  case "$(pixel windowed-title $((WX + 320)) $((WY + 300)))" in 0,0,0 | 192,192,192) return 1 ;; esac
}
wait_until 5 "the title picture never showed in the window" title_shown
"$CONVERT" "$WORK/windowed-title.png" -crop "640x440+$WX+$((WY + 40))" +repage "$WORK/title-1x.png"

# --window --scale 8 on this 1024 x 768 screen: clamped, and said so.
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=
start_game --window --scale 8
window_origin Mazecaster
[ "$WW" -le 1024 ] && [ "$WH" -le 768 ] || fail "--scale 8 made a ${WW}x${WH} window on a 1024x768 screen"
grep -q "does not fit" "$WORK/game.log" || fail "the clamped scale was not reported: $(cat "$WORK/game.log")"

# A window destroyed from outside: the game ends by itself, status 0.
xdotool windowclose "$(xdotool search --onlyvisible --name '^Mazecaster$' | head -n1)"
expect_game_ends "the window was destroyed from outside"
grep -q "X Error" "$WORK/game.log" && fail "an X error after the window was destroyed: $(cat "$WORK/game.log")"
# And in the other states: the options screen, a game being played (Up
# held), and a box standing (Esc's goodbye, over a game). SDL waits for the
# display's word when it hides or destroys a window, which a destroyed one
# never gives: the game must not wait for it.
game_window() { xdotool search --pid "$GAME_PID" 2>/dev/null | head -n1; }
# While a game is played the caption is its frame count.
playing() { xdotool getwindowname "$(game_window)" 2>/dev/null | grep -q '^[0-9][0-9]*$'; }
for state in options play box; do
  start_game --window
  window_origin Mazecaster
  xdotool mousemove $((WX + 320)) $((WY + 240))
  press s
  wait_for_options "destroy-$state" "$WX" "$WY" 1
  if [ "$state" != options ]; then
    click $((WX + 256)) $((WY + 360))   # Start
    wait_until 10 "the game did not start" playing
  fi
  [ "$state" = play ] && xdotool keydown Up
  [ "$state" = box ] && { press Escape; wait_for_box; }
  xdotool windowclose "$(game_window)"
  expect_game_ends "the window was destroyed from outside ($state)"
  [ "$state" = play ] && xdotool keyup Up
  grep -q "X Error" "$WORK/game.log" && fail "an X error after the window was destroyed ($state): $(cat "$WORK/game.log")"
done
# SIGTERM and SIGINT end the game as closing its window does, and the
# status says a signal ended it (128 + its number), as a shell expects; so
# does stderr, for whoever reads a log of a game that ended unasked.
for sig in TERM INT; do
  start_game --window
  wait_for_window Mazecaster >/dev/null
  kill -"$sig" "$GAME_PID"
  expect_game_ends "SIG$sig" $((128 + $(kill -l "$sig")))
  grep -q "ended by SIG$sig" "$WORK/game.log" || fail "SIG$sig ended the game unsaid: $(cat "$WORK/game.log")"
done
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=

# --- 640 x 480 at 16 bits: the mode the game asks for -----------------------
start_display 640x480 16
start_game
wait_for_box                      # "The display settings change was successful"
press Return
wait_for_box gone
xdotool mousemove 0 0
press s
rgb565 windowed-options
same_as_window() { shot mode16; rgb565 mode16; [ "$(differing mode16-565 windowed-options-565)" = 0 ]; }
wait_until 10 "the 640x480x16 screen never matched the 640x480 window" same_as_window
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=

# --- 1920 x 1080 with --integer-scale: the title at 2x, centred on black ----
# (filling the screen between whole factors is screen_sizes_test's)
start_display 1920x1080
start_game --integer-scale
wait_for_window Mazecaster >/dev/null
# Polled: the picture settles once the window has its full size.
title_doubled() {
  shot fill
  "$CONVERT" "$WORK/fill.png" -crop 1280x880+320+140 +repage -sample 50% "$WORK/title-2x.png"
  [ "$(differing title-2x title-1x)" = 0 ]
}
wait_until 5 "the title at 2x is not the 1x title doubled" title_doubled
for at in "100 540" "1800 540" "960 30" "960 1050"; do
  expect_pixel fill $at "0,0,0" "the black around the picture"
done
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=

# --- no display ---------------------------------------------------------------
unused=90
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done
for display in "" ":$unused"; do
  started=$(date +%s%N)
  status=0
  env -u WAYLAND_DISPLAY DISPLAY="$display" "$APP/mazecaster" >"$WORK/nodisplay.log" 2>&1 || status=$?
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  [ $status = 1 ] || fail "with DISPLAY='$display' the game ended with status $status"
  grep -q "DISPLAY" "$WORK/nodisplay.log" || fail "with DISPLAY='$display' the message names no display: $(cat "$WORK/nodisplay.log")"
  echo "DISPLAY='$display': status 1 after ${elapsed_ms} ms: $(tail -n1 "$WORK/nodisplay.log")"
done

echo "display test passed"
