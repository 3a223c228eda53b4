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
