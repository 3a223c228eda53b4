#!/usr/bin/env bash
# The window as a player sees it: the title picture with its blinking green
# prompt filling the screen at a whole scale, the options screen after S
# with every panel where it belongs, the same in a window on the desktop
# (--window, Alt+Enter, --scale 2), and clicks landing on the controls in
# each.
#   window_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"
start_display 1280x1024

# --- the whole screen: scaled by 2 and centred, black bars above and below --
start_game
wait_for_window Mazecaster >/dev/null
xdotool mousemove 640 512
# The prompt blinks: green text on the second line within a few seconds.
prompt_shown() { shot title; [ "$(count_colour title 400x32+0+56 0,255,0 30)" -gt 100 ]; }
wait_until 15 "the green prompt never showed" prompt_shown
# The title picture fills the picture's area (no grey where the picture is).
[ "$(count_colour title 1280x800+0+192 192,192,192)" -lt 200 ] || fail "the title picture does not fill the screen"
expect_pixel title 600 10 "0,0,0" "the bar above the picture"
expect_pixel title 600 1010 "0,0,0" "the bar below the picture"

press s
wait_for_options fullscreen 0 32 2
expect_pixel fullscreen $((117 * 2)) $((32 + 72 * 2)) "0,0,0" "Level 1's option is selected"
click $((168 * 2)) $((32 + 88 * 2))   # Level 2
wait_for_pixel fullscreen-clicked $((117 * 2)) $((32 + 87 * 2)) "0,0,0" "Level 2's option after a click"
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=

# --- a window on the desktop ----------------------------------------------
start_game --window
window_origin Mazecaster
[ "$WW" = 640 ] && [ "$WH" = 480 ] || fail "the window is ${WW}x${WH}, not 640x480"
if [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
  # A window manager centres the frame, title bar and border included: the
  # client area sits that much right of and below the centre.
  [ $((WX - 320)) -ge 0 ] && [ $((WX - 320)) -le 10 ] && [ $((WY - 272)) -ge 0 ] && [ $((WY - 272)) -le 40 ] ||
    fail "the window is at $WX,$WY, not centred with its frame"
else
  [ "$WX" = 320 ] && [ "$WY" = 272 ] || fail "the window is at $WX,$WY, not centred"
fi
xdotool mousemove $((WX + 320)) $((WY + 240))
press s
wait_for_options options "$WX" "$WY" 1
expect_pixel options $((WX + 117)) $((WY + 72)) "0,0,0" "Level 1's option is selected"
click $((WX + 168)) $((WY + 104))   # Level 3
wait_for_pixel options-clicked $((WX + 117)) $((WY + 103)) "0,0,0" "Level 3's option after a click"
expect_pixel options-clicked $((WX + 117)) $((WY + 72)) "255,255,255" "Level 1's option cleared"

# Alt+Enter: the whole screen, the options as they were.
press alt+Return
wait_for_options toggled 0 32 2
expect_pixel toggled $((117 * 2)) $((32 + 103 * 2)) "0,0,0" "Level 3 still chosen on the whole screen"
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=

# --- --scale 2: the window twice as large ---------------------------------
start_game --scale 2
window_origin Mazecaster
[ "$WW" = 1280 ] && [ "$WH" = 960 ] || fail "the scaled window is ${WW}x${WH}, not 1280x960"
xdotool mousemove $((WX + 640)) $((WY + 480))
press s
wait_for_options scaled "$WX" "$WY" 2
click $((WX + 168 * 2)) $((WY + 136 * 2))   # Level 5
wait_for_pixel scaled-clicked $((WX + 117 * 2)) $((WY + 135 * 2)) "0,0,0" "Level 5's option after a click at scale 2"

# A termination request from the system ends the game through its one way
# out, promptly and cleanly.
kill -TERM "$GAME_PID"
expect_game_ends SIGTERM 143  # 128 + 15: a signal ended it

echo "window test passed"
