# Helpers for tests of the real game in a real (virtual) X display:
# Xvfb for the screen, xdotool for the player's hands, ImageMagick for eyes.
# Sourced by the test scripts; each test gets its own display and folder.

set -euo pipefail

CONVERT=/usr/bin/convert
# The game's sounds go nowhere unless a test listens for them: a test run
# never plays through the machine's speakers.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mazecaster-e2e-XXXXXX")
# The game keeps the player's settings and records in their home: a test
# keeps its own, and never touches the real ones.
export XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" XDG_DATA_HOME="$WORK/data"
XVFB_PID=
WM_PID=
GAME_PID=

E2E_FAILED=
E2E_ERROR=

cleanup() {
  local status=$?
  # A command that failed where the test expected none (set -e stopped it)
  # says so, rather than leaving an empty log.
  if [ "$status" -ne 0 ] && [ -z "$E2E_FAILED" ] && [ -n "$E2E_ERROR" ]; then
    local hint=
    [ "$status" = 127 ] && hint=" (127: a program it runs is missing)"
    report_failure "stopped at $E2E_ERROR with status $status$hint"
  fi
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ "${KEEP_E2E:-}" = 1 ]; then echo "kept $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT
# Where the last unexpected failure was (the trap is kept in functions and
# subshells too, so that it names the innermost command).
set -E
trap 'E2E_ERROR="${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND"' ERR

# report_failure WHAT: says what failed, whether the display died under the
# test, and keeps the evidence.
report_failure() {
  E2E_FAILED=1
  echo "FAIL: $*" >&2
  if [ -n "$XVFB_PID" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
    echo "FAIL: the virtual display (Xvfb, $DISPLAY) is gone; its log: $(tail -n 5 "$WORK/xvfb.log" 2>/dev/null)" >&2
  fi
  # Keep the evidence next to the build (ctest runs the scripts there), in
  # a folder of this run's own, for whoever reads the log.
  local evidence=${E2E_EVIDENCE:-$PWD/e2e-evidence/$(basename "$0" .sh)-$$}
  mkdir -p "$evidence"
  cp "$WORK"/*.png "$WORK"/*.log "$evidence/" 2>/dev/null || true
  echo "evidence kept in $evidence" >&2
}

fail() {
  report_failure "$@"
  exit 1
}

# need PROGRAM...: stops the test with a clear line when a program it runs
# is missing, naming the package scripts/packages.list has it from.
declare -A E2E_HAVE=()
need() {
  local program package
  for program in "$@"; do
    [ -n "${E2E_HAVE[$program]:-}" ] && continue
    if ! command -v "$program" >/dev/null 2>&1; then
      package=$(awk -v p="${program##*/}" '!/^#/ { for (i = 3; i <= NF; i++) if ($i == p) { print $2; exit } }' \
        "$E2E_SOURCE/scripts/packages.list" 2>/dev/null | tr -d '?')
      fail "$program is missing${package:+ (Debian package $package)}: scripts/bootstrap play test installs what the tests need"
    fi
    E2E_HAVE[$program]=1
  done
}
E2E_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds, or
# fails the test with WHAT once SECONDS have passed.
wait_until() {
  local limit=$1 what=$2
  shift 2
  local deadline=$(( $(date +%s%N) + limit * 1000000000 ))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || fail "$what (waited ${limit} s)"
    sleep 0.05
  done
}

# pixel_is NAME X Y R,G,B: a fresh screenshot NAME has that pixel.
pixel_is() { shot "$1"; [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }

# wait_for_pixel NAME X Y R,G,B WHAT: until the screen shows it.
wait_for_pixel() { wait_until 10 "$5: ($2,$3) never became $4" pixel_is "$1" "$2" "$3" "$4"; }

# start_display WIDTHxHEIGHT [DEPTH]: a fresh Xvfb on a free display number.
start_display() {
  local size=${1:-1024x768} depth=${2:-24}
  need Xvfb
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  # E2E_WINDOW_MANAGER="openbox" (or "i3 -c FILE"): the same tests under a
  # window manager, as players' desktops have one.
  if [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
    $E2E_WINDOW_MANAGER >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    wait_until 10 "the window manager did not take the display (see wm.log)" wm_running
  fi
}

# Whether a window manager has taken the display (it names itself on the
# root window, as EWMH asks).
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# make_app_folder BINARY: the game binary with its data folders in a fresh
# folder, as a player would have it.
make_app_folder() {
  local binary=$1 data=$2
  # The player's hands and eyes.
  need xdotool xprop xwininfo import "$CONVERT"
  mkdir -p "$WORK/app"
  cp "$binary" "$WORK/app/mazecaster"
  for d in Levels Real Wierd; do cp -r "$data/$d" "$WORK/app/$d"; done
  APP="$WORK/app"
}

# use_small_level: level 1 of the app folder replaced by a small one whose
# exit is two cells ahead of the start.
use_small_level() {
  cat >"$WORK/level.ppm" <<'LEVEL'
P3 5 5 255
0 255 255  0 255 255  0 255 255  0 255 255  0 255 255
0 255 255  0 255 255  255 0 0  0 255 255  0 255 255
0 255 255  0 0 0  0 0 0  0 0 0  0 255 255
0 255 255  0 0 0  0 255 0  0 0 0  0 255 255
0 255 255  0 255 255  0 255 255  0 255 255  0 255 255
LEVEL
  "$CONVERT" "$WORK/level.ppm" -type truecolor "BMP3:$APP/Levels/1.bmp"
}

# start_game [ARGS...]: runs the game from the app folder in the background.
start_game() {
  (cd "$WORK" && exec "$APP/mazecaster" "$@") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
}

# wait_for_window NAME [SECONDS]: the id of a visible window of that name.
wait_for_window() {
  local name=$1 limit=${2:-10} id
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window named '$name' appeared; game log: $(cat "$WORK/game.log")"
}

game_alive() { kill -0 "$GAME_PID" 2>/dev/null; }

# window_origin NAME: WX, WY, WW, WH of the visible window of that name,
# once two readings a tenth of a second apart agree (a window that has just
# appeared may still be taking its size).
window_origin() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW last=
  id=$(wait_for_window "$1")
  for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    # Under a reparenting window manager xdotool counts the frame's offset
    # twice; the X server's own absolute position is the client area's.
    X=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
    Y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
    [ "$last" = "$X $Y $WIDTH $HEIGHT" ] && break
    last="$X $Y $WIDTH $HEIGHT"
    sleep 0.1
  done
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

# open_options_in_window [OPTION...]: the game, with these options too, in
# a 640 x 480 window (WX, WY its corner), the pointer over it, and S pressed
# for the options screen.
open_options_in_window() {
  start_game --window "$@"
  window_origin Mazecaster
  xdotool mousemove $((WX + 320)) $((WY + 240))
  press s
  wait_for_options options "$WX" "$WY" 1
}

# frames: the frame count the window's caption shows during play.
frames() { xdotool getwindowname "$(xdotool search --onlyvisible --name '^[0-9]+$' | head -n1)" 2>/dev/null; }
# counting_past N: whether play has counted more than N frames.
counting_past() { local n; n=$(frames) && [ -n "$n" ] && [ "$n" -gt "$1" ]; }

# box_shown IMAGE: whether a message box's title bar (navy) is in the shot.
box_shown() { [ "$(count_colour "$1" 100000x100000+0+0 0,0,128 3)" -gt 200 ]; }

# wait_for_box [gone]: until a message box shows (or, with "gone", until
# none does), by its title bar in screenshots.
wait_for_box() {
  for _ in $(seq 100); do
    shot box-wait
    if [ "${1:-}" = gone ]; then box_shown box-wait || return 0; else box_shown box-wait && return 0; fi
    sleep 0.05
  done
  fail "the message box did not ${1:+go}${1:-show}"
}

# shot NAME: a screenshot of the whole screen as $WORK/NAME.png.
shot() { import -window root "$WORK/$1.png"; }

# pixel IMAGE X Y: the pixel as "R,G,B".
pixel() {
  "$CONVERT" "$WORK/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$1 at ($2,$3) is $got, expected $4 ($5)"
}

# count_colour IMAGE GEOMETRY R,G,B [FUZZ%]: how many pixels of the region
# have that colour, give or take FUZZ (text is drawn smooth).
count_colour() {
  "$CONVERT" "$WORK/$1.png" -crop "$2" +repage -fuzz "${4:-0}%" -fill black +opaque "rgb($3)" \
    -fill white -opaque "rgb($3)" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# press KEY...: keys to the window under the pointer.
press() { xdotool key --delay 30 "$@"; }

# click X Y: a left click at screen coordinates.
click() { xdotool mousemove "$1" "$2" click 1; }

# options_look NAME X0 Y0 S [W H]: why screenshot NAME does not show the
# options screen drawn at (X0, Y0) and S times larger (or W x H large, for
# a picture fitted between whole sizes), or nothing when it does. Each
# point is read at the centre of its game pixel's block.
options_look() {
  local name=$1 x0=$2 y0=$3 s=$4 x y want what got sx sy
  local w=${5:-$((640 * $4))} h=${6:-$((480 * $4))}
  # Points of the screen: the three panels' etched left edges (shadow grey
  # beside highlight white), plain grey inside and around them, no title
  # picture left, and Start, a raised button, black along its bottom edge.
  while read -r x y want what; do
    sx=$((x0 + (2 * x + 1) * w / 1280)) sy=$((y0 + (2 * y + 1) * h / 960))
    got=$(pixel "$name" "$sx" "$sy")
    [ "$got" = "$want" ] || { echo "$name at ($sx,$sy) is $got, expected $want ($what)"; return; }
  done <<'POINTS'
96 80 128,128,128 a-panel's-left-edge
97 80 255,255,255 a-panel's-highlight
96 200 128,128,128 a-panel's-left-edge
97 200 255,255,255 a-panel's-highlight
96 300 128,128,128 a-panel's-left-edge
97 300 255,255,255 a-panel's-highlight
400 140 192,192,192 inside-the-level-panel
600 400 192,192,192 the-window's-plain-grey
20 20 192,192,192 no-title-picture-left
230 368 192,192,192 inside-Start
250 376 0,0,0 Start's-bottom-edge
POINTS
}

# options_at NAME X0 Y0 S [W H]: screenshot NAME shows the options screen.
options_at() {
  local why
  why=$(options_look "$@")
  [ -z "$why" ] || fail "$why"
}

# options_shown NAME X0 Y0 S [W H]: a fresh screenshot NAME shows the options.
options_shown() { shot "$1"; [ -z "$(options_look "$@")" ]; }

# wait_for_options NAME X0 Y0 S [W H]: until the screen shows the options.
wait_for_options() {
  wait_until 10 "the options screen never showed at ($2,$3) x$4" options_shown "$@"
}

# answer NAME KEY: presses KEY in the message box called NAME.
answer() {
  local id
  id=$(wait_for_window "$1")
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  press "$2"
}

# expect_game_ends WHAT [STATUS]: the game must end by itself, with STATUS
# (0 unless told), soon after WHAT.
expect_game_ends() {
  for _ in $(seq 50); do game_alive || break; sleep 0.1; done
  game_alive && fail "the game did not end after $1"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=
  [ $status = "${2:-0}" ] || fail "the game ended with status $status after $1"
}
