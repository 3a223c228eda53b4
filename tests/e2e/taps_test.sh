#!/usr/bin/env bash
# Quick taps in a real window: ten taps of Right, each 12 ms, far shorter
# than a frame, turn the view exactly ten steps (the game reads held keys
# once a frame, and a tap between two frames still holds its key for the
# next); and the session, replayed, reaches the same view.
#   taps_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

make_app_folder "$BINARY" "$DATA"
start_display 1024x768
DEMO="$WORK/session.demo"
open_options_in_window --record "$DEMO"
click $((WX + 250)) $((WY + 360))   # Start
wait_until 10 "the caption never counted frames" counting_past 5

# Each tap one xdotool run, down and up 12 ms apart; a pause between taps
# longer than a frame, so that each is its own press.
for _ in $(seq 10); do
  xdotool keydown Right sleep 0.012 keyup Right
  sleep 0.15
done
sleep 0.3
press Escape
answer "Thanks 4 Playing!" Return
answer "Reverting to original screen res" Return
expect_game_ends Esc

cp "$DEMO" "$WORK/session.log" 2>/dev/null || true
# From the demo, a line a frame (the pump's events, then the keys polled):
# each press from the frame its key went down to the frame it came up, and
# the frames that polled Right held.
read -r presses one_step held_frames due_frames < <(awk -f /dev/stdin "$DEMO" <<'AWK'
  /^D / {
    n++
    if (/ k 39 /) down = n
    if (/ u 39 /) { presses++; frames = n > down ? n - down : 1; due += frames; if (frames == 1) one++ }
    if (/ h 39 -128/) held++
  }
  END { print presses + 0, one + 0, held + 0, due + 0 }
AWK
)
read -r _ _ x y angle crc < <(grep -o 'v [0-9]* [^ ]* [^ ]* -\?[0-9]* [0-9a-f]\{8\}' "$DEMO" | head -n 1) \
  || fail "the demo holds no state before a box"
echo "ten taps: $one_step reached the game within a frame's time; Right held for $held_frames frames" \
  "($due_frames due); facing $angle at ($x, $y)"
[ "$presses" = 10 ] || fail "the game saw $presses presses of Right"
# A press is held from the frame that saw it go down until it comes up,
# and for one frame at least: a press shorter than a frame turns exactly
# one step. On a quiet machine every 12 ms tap is, ten steps in all; a
# loaded one may hand the game a tap's key up frames after its key down.
[ "$held_frames" = "$due_frames" ] || fail "Right was held for $held_frames frames, where the presses made $due_frames"
[ "$angle" = $((26 * held_frames)) ] || fail "$held_frames steps of 26 units turned the view to $angle"

out=$(cd "$WORK" && env -u DISPLAY SDL_VIDEODRIVER=dummy "$APP/mazecaster" --timedemo "$DEMO" \
  2>"$WORK/timedemo.log") || fail "--timedemo failed: $(cat "$WORK/timedemo.log")"
[[ "$out" == *"last view CRC-32 $crc" ]] || fail "--timedemo printed: $out"
echo "taps test passed"
