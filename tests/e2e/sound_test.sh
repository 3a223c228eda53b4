#!/usr/bin/env bash
# Sound through SDL's disk audio driver, which writes what the game plays
# to a file instead of a speaker: the options screen's clicks, footsteps
# while walking and the bump when the wall refuses a step are all in the
# stream. With --no-sound no audio device is opened at all, and on a
# machine where no audio driver starts the game plays silently, saying so
# in one line on stderr, even where ALSA's library would add its own.
#   sound_test.sh GAME_BINARY DATA_FOLDER SOUND_PROBE SOUNDS_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2
PROBE=$3
SOUNDS=$4

make_app_folder "$BINARY" "$DATA"
# Level 1: three and a half cells of floor straight ahead of the start, then
# a wall; the exit is off to the side.
cat >"$WORK/level.ppm" <<'LEVEL'
P3 7 7 255
0 255 255  0 255 255  0 255 255  0 255 255  0 255 255  0 255 255  0 255 255
0 255 255  0 255 255  0 255 255  0 255 255  0 255 255  0 255 255  0 255 255
0 255 255  255 0 0  0 0 0  0 0 0  0 0 0  0 0 0  0 255 255
0 255 255  0 0 0  0 0 0  0 0 0  0 0 0  0 0 0  0 255 255
0 255 255  0 0 0  0 0 0  0 0 0  0 0 0  0 0 0  0 255 255
0 255 255  0 0 0  0 0 0  0 255 0  0 0 0  0 0 0  0 255 255
0 255 255  0 255 255  0 255 255  0 255 255  0 255 255  0 255 255  0 255 255
LEVEL
"$CONVERT" "$WORK/level.ppm" -type truecolor "BMP3:$APP/Levels/1.bmp"
start_display 1024x768

frames() { xdotool getwindowname "$(xdotool search --onlyvisible --name '^[0-9]+$' | head -n1)" 2>/dev/null; }
counting_past() { local n; n=$(frames) && [ -n "$n" ] && [ "$n" -gt "$1" ]; }

# quit: Esc and its two messages; the game ends by itself.
quit() {
  press Escape
  answer "Thanks 4 Playing!" Return
  answer "Reverting to original screen res" Return
  expect_game_ends "$1"
}

# play: the options screen, collision ticked, Start, then Up held until the
# frame counter has gone HELD frames further (about a second of walking
# and then the rest of the time against the wall), and Esc.
play() {
  local held=$1
  open_options_in_window
  click $((WX + 256)) $((WY + 214))   # Collision Detection
  click $((WX + 250)) $((WY + 360))   # Start
  wait_until 10 "the caption never counted frames" counting_past 5
  local from
  from=$(frames)
  xdotool keydown Up
  wait_until 20 "the frames stopped while Up was held" counting_past $((from + held))
  xdotool keyup Up
  quit "the walk"
}

# 1. Walking and bumping, heard through the disk driver.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/played.raw"
play 90
[ -s "$WORK/played.raw" ] || fail "the disk audio driver wrote nothing; game log: $(cat "$WORK/game.log")"
"$PROBE" "$WORK/played.raw" "$SOUNDS/footstep.wav" "$SOUNDS/bump.wav" "$SOUNDS/click.wav" >"$WORK/heard.log"
cat "$WORK/heard.log"
heard() { awk -v name="$1" '$1 == name { print $2 }' "$WORK/heard.log"; }
read -r _ _ _ loud _ onsets <"$WORK/heard.log"
[ "$loud" -gt 0 ] || fail "the game played only silence"
[ "$(heard footstep)" -ge 2 ] || fail "walking a second played $(heard footstep) footsteps, expected at least 2"
[ "$(heard bump)" -ge 1 ] || fail "leaning on the wall played no bump"
[ "$(heard click)" -ge 2 ] || fail "the two clicks on the options screen played $(heard click) clicks"
grep -q "without sound" "$WORK/game.log" && fail "the game says it has no sound: $(cat "$WORK/game.log")"

# 2. --no-sound opens no device: the disk driver never makes its file.
export SDL_DISKAUDIOFILE="$WORK/silent.raw"
start_game() {
  (cd "$WORK" && exec "$APP/mazecaster" --no-sound "$@") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
}
play 20
[ -e "$WORK/silent.raw" ] && fail "--no-sound opened the audio device"
[ -s "$WORK/game.log" ] && fail "--no-sound said something on stderr: $(cat "$WORK/game.log")"

start_game() {
  (cd "$WORK" && exec "$APP/mazecaster" "$@") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
}
# one_line_without_sound WHAT: stderr held that one line and nothing else.
one_line_without_sound() {
  [ "$(wc -l <"$WORK/game.log")" = 1 ] || fail "$1: expected one line on stderr, got: $(cat "$WORK/game.log")"
  grep -q "^mazecaster: playing without sound: " "$WORK/game.log" ||
    fail "$1: the line does not say the game plays without sound: $(cat "$WORK/game.log")"
}

# 3. No audio driver starts: the game plays on, silent, and says so once.
unset SDL_DISKAUDIOFILE
export SDL_AUDIODRIVER=no-such-driver
play 20
one_line_without_sound "no audio driver"

# 4. ALSA with no device to open (an empty configuration defines none).
: >"$WORK/empty-alsa.conf"
export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$WORK/empty-alsa.conf"
start_game --window
wait_for_window Mazecaster >/dev/null
quit "start-up on ALSA with no device"
one_line_without_sound "ALSA with no device"
echo "sound test passed"
