#!/usr/bin/env bash
# Mouse turning in a real window: with --mouse-turning, a sideways motion
# of the mouse during play turns the player by whole table units, not only
# by the keys' steps of 26; the view C saves is the one the game draws
# facing that angle; and the session, walked with --wall-sliding too,
# replays exactly for a watcher who chose neither.
#   mouse_turning_test.sh GAME_BINARY DATA_FOLDER VIEWCRC_BINARY
source "$(dirname "$0")/lib.sh"
need python3
BINARY=$1
DATA=$2
VIEWCRC=$3

make_app_folder "$BINARY" "$DATA"
start_display 1024x768
DEMO="$WORK/session.demo"
open_options_in_window --mouse-turning --wall-sliding --record "$DEMO"
click $((WX + 250)) $((WY + 360))   # Start
wait_until 10 "the caption never counted frames" counting_past 5

# The turns each frame polled, as the demo keeps them (a line a frame,
# written as the next begins).
turned_units() { grep -o ' t -\?[0-9]*' "$DEMO" | awk '{sum += $2} END {print sum + 0}'; }
has_turned() { [ "$(turned_units)" != 0 ]; }
xdotool mousemove_relative -- 37 0
wait_until 5 "a mouse motion during play turned nothing (game log: $(cat "$WORK/game.log"))" has_turned
# A walk up the first corridor at that angle, sliding along its wall.
xdotool keydown Up; sleep 0.5; xdotool keyup Up
press c
wait_until 5 "C wrote no Pic.bmp" test -f "$APP/Pic.bmp"
press Escape
answer "Thanks 4 Playing!" Return
answer "Reverting to original screen res" Return
expect_game_ends Esc

head -n 2 "$DEMO" | tail -n 1 | grep -qx 'o mouse-turning wall-sliding' \
  || fail "the demo does not begin with the player's choices: $(head -c 200 "$DEMO")"
# The game's state before the first box: frame, X, Y, angle, view CRC.
read -r _ _ x y angle crc < <(grep -o 'v [0-9]* [^ ]* [^ ]* -\?[0-9]* [0-9a-f]\{8\}' "$DEMO" | head -n 1) \
  || fail "the demo holds no state before a box"
echo "turned $(turned_units) units by the mouse; facing $angle at ($x, $y)"
[ "$angle" != 0 ] && [ $((angle % 26)) != 0 ] || fail "the angle $angle is one the keys alone reach"
[ $(( ($(turned_units) % 1920 + 1920) % 1920 )) = "$angle" ] \
  || fail "the angle $angle is not the $(turned_units) units the mouse turned"
# The view saved is the view from that pose, as the renderer draws it.
shot_crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(sys.stdin.buffer.read()))' \
  < <("$CONVERT" "$APP/Pic.bmp" -crop 320x240+0+0 rgb:-))
want_crc=$("$VIEWCRC" "$APP/Levels/1.bmp" "$APP/Real" "$x" "$y" "$angle")
[ "$shot_crc" = "$crc" ] && [ "$want_crc" = "$crc" ] \
  || fail "the view ($shot_crc) is not the one drawn facing $angle ($want_crc), the demo's $crc"

# Watched with neither choice made, and with both: the demo's choices
# hold, so it replays to the same view.
for choices in "" "--mouse-turning --wall-sliding"; do
  # shellcheck disable=SC2086
  out=$(cd "$WORK" && env -u DISPLAY SDL_VIDEODRIVER=dummy "$APP/mazecaster" $choices --timedemo "$DEMO" \
    2>"$WORK/timedemo.log") || fail "--timedemo $choices failed: $(cat "$WORK/timedemo.log")"
  [[ "$out" == *"last view CRC-32 $crc" ]] || fail "--timedemo $choices printed: $out"
done
echo "mouse turning test passed"
