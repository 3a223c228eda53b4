#!/usr/bin/env bash
# What the game keeps for the player between runs: Alt+Enter to a window
# and a resize are there again at the next start (and --no-config ignores
# them); a small level finished twice, in two runs, shows this time and
# the record over the question at its end, and the records file keeps the
# best; a run with --no-config keeps no record.
#   settings_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2
CONF="$XDG_CONFIG_HOME/mazecaster/mazecaster.conf"
RECORDS="$XDG_STATE_HOME/mazecaster/records"

need tesseract
make_app_folder "$BINARY" "$DATA"
use_small_level
start_display 1280x1024

stop_game() { kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=; }
window_is() { window_origin Mazecaster; [ "$WW" = "$1" ] && [ "$WH" = "$2" ]; }

# --- full screen, then Alt+Enter to a window and a resize ------------------
start_game
window_is 1280 1024 || fail "the game did not start on the whole screen: ${WW}x${WH}"
[ ! -e "$CONF" ] || fail "the game wrote settings before the player changed any"
xdotool mousemove 640 512
press alt+Return
wait_until 10 "Alt+Enter gave no window" window_is 640 480
wait_until 5 "Alt+Enter was not written down" grep -qx 'fullscreen = false' "$CONF"
xdotool windowsize "$(wait_for_window Mazecaster)" 900 700
wait_until 10 "the resize was not written down" grep -qx 'window-size = 900x700' "$CONF"
stop_game

start_game
wait_until 10 "the next start is not the player's window" window_is 900 700
stop_game

# The command line wins for its run, and is not written back.
start_game --fullscreen
wait_until 10 "--fullscreen did not win over the file" window_is 1280 1024
stop_game
grep -qx 'fullscreen = false' "$CONF" || fail "--fullscreen was written into the settings"

start_game --no-config
wait_until 10 "--no-config did not ignore the settings" window_is 1280 1024
press alt+Return
wait_until 10 "Alt+Enter gave no window with --no-config" window_is 640 480
stop_game
grep -qx 'window-size = 900x700' "$CONF" || fail "--no-config changed the settings"
grep -q 'fullscreen = false' "$CONF" || fail "--no-config changed the settings"

# --- a record to beat: the level finished in two runs -----------------------
# finish_level: Start on the options screen, wait a moment, walk into the
# exit; leaves the question up. WX, WY: the window's corner.
finish_level() {
  xdotool mousemove $((WX + 320)) $((WY + 240))
  press s
  wait_for_options "options-$1" "$WX" "$WY" 1
  click $((WX + 250)) $((WY + 360))   # Start
  sleep "$2"
  xdotool keydown Up
  asked() { xdotool search --onlyvisible --name '^Level Complete$' >/dev/null 2>&1; }
  wait_until 10 "walking into the exit brought no question" asked
  xdotool keyup Up
  shot "end-$1"
}
# The record's line: a dark plate in the window's top left corner, over
# the view and beside the question.
record_shown() { [ "$(count_colour "$1" "200x30+$((WX + 6))+$((WY + 6))" 16,16,20)" -gt 1000 ]; }
record_says() {
  # Read the plate alone: the view beside it, whatever it shows, would be
  # read as more letters and spoil the last word. The line of a time runs
  # past half the window.
  local area="640x28+$WX+$WY" plate
  plate=$("$CONVERT" "$WORK/$1.png" -crop "$area" +repage -fill white -fuzz 3% +opaque 'rgb(16,16,20)' -format '%@' info:)
  "$CONVERT" "$WORK/$1.png" -crop "$area" +repage -crop "$plate" +repage -scale 600% -negate "$WORK/$1-record.png"
  tesseract "$WORK/$1-record.png" - 2>"$WORK/tesseract.log" | tr '\n' ' '
}

rm -f "$RECORDS"
start_game --scale 1
window_origin Mazecaster
finish_level first 1.5
record_shown end-first || fail "no record shown at the first end"
answer "Level Complete" n
answer "Thanks 4 Playing!" Return
expect_game_ends "No and the farewell"
first=$(sed -n 's/^1 Real collision-off = \([0-9]*\)$/\1/p' "$RECORDS")
[ -n "$first" ] || fail "the first finish left no record: $(cat "$RECORDS" 2>/dev/null)"

start_game --scale 1
window_origin Mazecaster
finish_level second 0.2
record_shown end-second || fail "no record shown at the second end"
best=$(sed -n 's/^1 Real collision-off = \([0-9]*\)$/\1/p' "$RECORDS")
[ -n "$best" ] && [ "$best" -lt "$first" ] || fail "the quicker finish is not the record: $first then $best"
# Read off the screen: the words (the figures are the file's, above; a
# reader of small type mistakes 8 for 3 now and then).
said=$(record_says end-second) || fail "tesseract could not read the second end: $(tail -n 3 "$WORK/tesseract.log")"
case "$said" in
  *"record"*"it was"*) ;;
  *) fail "the second end did not show the new record and the old ($first): '$said'" ;;
esac
answer "Level Complete" Return
wait_for_options options-after "$WX" "$WY" 1
finish_level third 1.5
said=$(record_says end-third) || fail "tesseract could not read the third end: $(tail -n 3 "$WORK/tesseract.log")"
case "$said" in
  *"record is"*) ;;
  *) fail "the third end did not show the record $best: '$said'" ;;
esac
# The volume's keys work while the question is up: the volume shows in the
# top right corner beside it, is kept, and the question waits on.
press minus
wait_until 5 "the minus key under the question was not written down" grep -qx 'volume = 90' "$CONF"
volume_shown() { shot "$1"; [ "$(count_colour "$1" "120x30+$((WX + 640 - 126))+$((WY + 6))" 16,16,20)" -gt 500 ]; }
wait_until 5 "the volume did not show beside the question" volume_shown volume-at-question
asked || fail "the minus key answered the question"
stop_game

# --- --no-config keeps nothing of its run, records included ---------------
rm -f "$RECORDS"
start_game --scale 1 --no-config
window_origin Mazecaster
finish_level no-config 0.2
record_shown end-no-config || fail "no record shown at the end with --no-config"
answer "Level Complete" n
answer "Thanks 4 Playing!" Return
expect_game_ends "No and the farewell with --no-config"
[ ! -e "$RECORDS" ] || fail "--no-config wrote the records: $(cat "$RECORDS")"

# --- the player's own file: a dotfiles link, its mode, a hand edit ---------
# The game writes through the link into the file it names, keeps its mode,
# and changes only what the player changed in the game: a line edited by
# hand while the game runs stays.
REAL="$WORK/dotfiles/mazecaster.conf"
mkdir -p "$WORK/dotfiles"
mv "$CONF" "$REAL"
chmod 640 "$REAL"
ln -s ../../dotfiles/mazecaster.conf "$CONF"
start_game
window_origin Mazecaster
xdotool mousemove $((WX + 100)) $((WY + 100))
sed -i 's/^volume = 90$/volume = 30/' "$REAL"
echo "# a note of the player's" >>"$REAL"
press alt+Return
wait_until 10 "Alt+Enter through the link was not written down" grep -qx 'fullscreen = true' "$REAL"
grep -qx 'volume = 30' "$REAL" || fail "the hand edit was lost: $(cat "$REAL")"
grep -qx "# a note of the player's" "$REAL" || fail "the player's note was lost: $(cat "$REAL")"
press minus
wait_until 5 "the minus key through the link was not written down" grep -qx 'volume = 80' "$REAL"
stop_game
[ -L "$CONF" ] || fail "the settings file is no longer the player's link"
[ "$(stat -c %a "$REAL")" = 640 ] || fail "the settings file's mode became $(stat -c %a "$REAL")"
[ -z "$(find "$WORK/dotfiles" "$(dirname "$CONF")" -name '.mazecaster.conf-*')" ] || fail "a temporary was left"
echo "settings_test: passed"
