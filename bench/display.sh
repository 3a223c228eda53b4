# What the window benchmarks share: a work folder, a virtual display per
# case, and the game and the display ended with the case or the script.
# Sourced; sets WORK, XVFB_PID and GAME_PID.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mazecaster-bench-XXXXXX")
XVFB_PID= GAME_PID=
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A virtual display of that size (WIDTHxHEIGHT), made the current one.
start_display() {
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$WORK/display" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$WORK/display")"
}
# Ends the game and the display.
stop() {
  kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=
  kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=
}
# The caption of the game's window while it plays: the frame count.
frame() { xdotool getwindowname "$(xdotool search --onlyvisible --name '^[0-9]+$' | head -n1)"; }
# From the title, level 10 started on a WIDTHxHEIGHT screen: the picture
# stands as large as fits at 4:3, centred (a whole scale where the screen
# is one), and the options' controls are clicked where they stand there.
start_level_10() {
  local width=${1%x*} height=${1#*x} shown left top
  shown=$((width * 3 <= height * 4 ? width : height * 4 / 3))
  left=$(((width - shown) / 2)) top=$(((height - shown * 3 / 4) / 2))
  at() { echo $((left + $1 * shown / 640)) $((top + $2 * shown / 640)); }
  xdotool key s; sleep 0.5
  xdotool mousemove $(at 328 136) click 1; sleep 0.2   # Level 10
  xdotool mousemove $(at 250 360) click 1; sleep 1     # Start
}
