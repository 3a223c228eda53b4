#!/usr/bin/env bash
# The window as a player sees it: the title picture with its blinking green
# prompt, the options screen after S with every panel where it belongs, and
# the same screen full screen (Alt+Enter) and at --scale 2, where clicks
# still land on the controls.
#   window_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"

# --- title and options in a plain window ----------------------------------
start_display 1280x1024
start_game
wait_for_window Mazecaster >/dev/null
xdotool mousemove 320 240
# The prompt blinks: green text on the second line within a few seconds.
seen=0
for _ in $(seq 30); do
  shot title
  if [ "$(count_colour title 200x16+0+12 0,255,0 30)" -gt 30 ]; then seen=1; break; fi
  sleep 0.1
done
[ $seen = 1 ] || fail "the green prompt never showed"
# The title picture fills the window (no grey where the picture is).
[ "$(count_colour title 640x400+0+80 192,192,192)" -lt 50 ] || fail "the title picture does not fill the window"

press s
sleep 1.2
shot options
options_at options 0 0 1
expect_pixel options 117 72 "0,0,0" "Level 1's option is selected"

# A click picks another level.
click 168 104
sleep 0.4
shot options-clicked
expect_pixel options-clicked 117 103 "0,0,0" "Level 3's option after a click"
expect_pixel options-clicked 117 72 "255,255,255" "Level 1's option cleared"

# --- full screen: scaled by 2 and centred, black bars above and below -------
press alt+Return
sleep 1.2
shot fullscreen
expect_pixel fullscreen 600 10 "0,0,0" "the bar above the picture"
expect_pixel fullscreen 600 1010 "0,0,0" "the bar below the picture"
options_at fullscreen 0 32 2
click $((168 * 2)) $((32 + 88 * 2))   # Level 2
sleep 0.4
shot fullscreen-clicked
expect_pixel fullscreen-clicked $((117 * 2)) $((32 + 87 * 2)) "0,0,0" "Level 2's option after a click in full screen"
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=

# --- --scale 2: the window twice as large -----------------------------------
start_game --scale 2
wait_for_window Mazecaster >/dev/null
sleep 0.5
xdotool mousemove 640 480
press s
sleep 1.2
shot scaled
options_at scaled 0 0 2
click $((168 * 2)) $((136 * 2))   # Level 5
sleep 0.4
shot scaled-clicked
expect_pixel scaled-clicked $((117 * 2)) $((135 * 2)) "0,0,0" "Level 5's option after a click at scale 2"

# A termination request from the system ends the game through its one way
# out, promptly and cleanly.
kill -TERM "$GAME_PID"
expect_game_ends SIGTERM

echo "window test passed"
