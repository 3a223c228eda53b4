#!/usr/bin/env bash
# A session recorded in a real window (a walk, turns, C, a game started
# from inside the game, Esc and its two boxes) replays with --playdemo in a
# window and with --timedemo on no display at all, each to the same Pic.bmp
# and status 0.
#   demo_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"
start_display 1024x768
open_options_in_window --record "$WORK/session.demo"
click $((WX + 250)) $((WY + 360))   # Start
wait_until 10 "the caption never counted frames" counting_past 5
xdotool keydown Up; sleep 0.3; xdotool keyup Up
xdotool keydown Left; sleep 0.4; xdotool keyup Left
press c
wait_until 5 "C wrote no Pic.bmp" test -f "$APP/Pic.bmp"
# S and Start during play: a game inside the game.
press s
start_over_game() {
  shot nested-options
  [ "$(pixel nested-options $((WX + 230)) $((WY + 368)))" = 192,192,192 ] &&
    [ "$(pixel nested-options $((WX + 250)) $((WY + 376)))" = 0,0,0 ]
}
wait_until 5 "Start did not show over the game" start_over_game
click $((WX + 250)) $((WY + 360))
xdotool keydown Right; sleep 0.3; xdotool keyup Right
press Escape
answer "Thanks 4 Playing!" Return
answer "Reverting to original screen res" Return
expect_game_ends Esc
mv "$APP/Pic.bmp" "$WORK/recorded.bmp"
grep -q '^e$\| e$' "$WORK/session.demo" || fail "the demo has no end: $(tail -c 300 "$WORK/session.demo")"
[ "$(grep -c ' s 1 Real 0' "$WORK/session.demo")" = 2 ] || fail "the demo does not hold both Starts"

# Watched, in a window, at the recorded pace.
start_game --window --playdemo "$WORK/session.demo"
for _ in $(seq 600); do game_alive || break; sleep 0.1; done
game_alive && fail "--playdemo did not end with its demo"
status=0; wait "$GAME_PID" || status=$?; GAME_PID=
[ $status = 0 ] || fail "--playdemo ended with status $status: $(cat "$WORK/game.log")"
cmp -s "$APP/Pic.bmp" "$WORK/recorded.bmp" || fail "--playdemo wrote another Pic.bmp"
rm "$APP/Pic.bmp"

# At full speed with no display: SDL's dummy video driver.
out=$(cd "$WORK" && env -u DISPLAY SDL_VIDEODRIVER=dummy "$APP/mazecaster" --timedemo "$WORK/session.demo" 2>"$WORK/timedemo.log") \
  || fail "--timedemo failed: $(cat "$WORK/timedemo.log")"
echo "$out"
[[ "$out" =~ ^[0-9]+\ frames,\ [0-9.]+\ seconds,\ [0-9.]+\ fps,\ last\ view\ CRC-32\ [0-9a-f]{8}$ ]] \
  || fail "--timedemo printed: $out"
cmp -s "$APP/Pic.bmp" "$WORK/recorded.bmp" || fail "--timedemo wrote another Pic.bmp"
echo "demo test passed"
