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
# Each Start played inside the title loop's pass takes its shared count
# back, so the pass may still print its prompt over the options for the
# half a second it has left: the options alone come once it clears.
wait_for_options after "$WX" "$WY" 1

# A decompression bomb in place of the missing texture: an 8-bit
# run-length picture of 1080 bytes that claims 16384 x 16384 pixels. It is
# refused with its box before anything is decoded, and the game stays small.
le32() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))\\$(printf %03o $((($1 >> 16) & 255)))\\$(printf %03o $((($1 >> 24) & 255)))"; }
{
  printf 'BM'; le32 1080; le32 0; le32 1078
  le32 40; le32 16384; le32 16384; printf '\001\000\010\000'; le32 1; le32 2; le32 0; le32 0; le32 256; le32 0
  head -c 1024 /dev/zero
  printf '\000\001'
} >"$APP/Real/3.bmp"
[ "$(stat -c %s "$APP/Real/3.bmp")" = 1080 ] || fail "the bomb is not the 1080 bytes it should be"
click $((WX + 250)) $((WY + 360))   # Start
wait_for_box
press Return
wait_for_box gone
game_alive || fail "the game ended at the bomb: $(cat "$WORK/game.log")"
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$GAME_PID/status")
echo "peak resident memory after the bomb: $((peak_kb / 1024)) MB"
# AddressSanitizer's shadow memory and quarantine are not the game's: the
# figure is judged on the plain build only.
if [ "${MAZECASTER_SANITIZED:-0}" != 1 ]; then
  [ "$peak_kb" -lt $((100 * 1024)) ] || fail "the game's memory peaked at $((peak_kb / 1024)) MB"
fi
wait_for_options after-bomb "$WX" "$WY" 1

kill -TERM "$GAME_PID"
expect_game_ends SIGTERM 143  # 128 + 15: a signal ended it
echo "boxes test passed"
