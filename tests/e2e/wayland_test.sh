#!/usr/bin/env bash
# The game on a Wayland desktop with no X server at all: a headless sway
# at 1920 x 1080 with output scale 2, software rendering, no Xwayland, and
# SDL_VIDEODRIVER=wayland. Full screen the compositor's way (no title bar,
# the picture as large as fits), S, Alt+Enter both ways, --integer-scale
# drawn at the output's real pixels, --window, the level 1 demo to its end,
# and the compositor closing the window: each run ends with status 0.
#
# sway will not run as root, so sway and the game run as an unprivileged
# user with a runtime folder of their own. grim takes the pictures; wtype
# types. wtype builds its own keymap, so the scancodes of the keys it sends
# are not a real keyboard's: the test sends key symbols only (S, Alt+Return)
# and plays through --playdemo where a player would hold keys. Each wtype
# is a fresh virtual keyboard whose key is already down when it reaches
# the window, which is what used to bring the game down right after S.
#   wayland_test.sh GAME_BINARY DATA_FOLDER
source "$(dirname "$0")/lib.sh"
BINARY=$1
DATA=$2

need sway swaymsg grim wtype setpriv

# The player: nobody when the test runs as root, else whoever runs it.
as_player=()
if [ "$(id -u)" = 0 ]; then
  as_player=(setpriv --reuid nobody --regid nogroup --clear-groups)
  chown nobody "$WORK"
fi
chmod 755 "$WORK"
RUNTIME=$WORK/runtime
mkdir -m 700 "$RUNTIME" "$WORK/home"
[ ${#as_player[@]} = 0 ] || chown nobody "$RUNTIME" "$WORK/home"

# player COMMAND...: COMMAND as the player, with only the desktop's own
# variables (and the sanitizers' settings, for the sanitized build).
player() {
  "${as_player[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" \
    ${WAYLAND:+WAYLAND_DISPLAY=$WAYLAND} ${SWAYSOCK:+SWAYSOCK=$SWAYSOCK} \
    ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} "$@"
}

SWAY_PID=
stop_sway() { [ -n "$SWAY_PID" ] && kill "$SWAY_PID" 2>/dev/null || true; }
trap 'stop_sway; cleanup' EXIT

# Linear scaling, so a picture the compositor blew up would show blurred:
# a crisp one is drawn at the output's own pixels.
cat >"$WORK/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1920x1080 scale 2 scale_filter linear
xwayland disable
CONFIG
chmod 644 "$WORK/sway.config"
# Exec'd all the way down, so that SWAY_PID is sway's own and the cleanup
# ends it.
(exec "${as_player[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$WORK/sway.config") >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!
sway_ready() { compgen -G "$RUNTIME/wayland-*.lock" >/dev/null && compgen -G "$RUNTIME/sway-ipc.*.sock" >/dev/null; }
wait_until 15 "sway did not start: $(tail -n 5 "$WORK/sway.log")" sway_ready
WAYLAND=$(basename "$(compgen -G "$RUNTIME/wayland-*.lock" | head -n1)" .lock)
SWAYSOCK=$(compgen -G "$RUNTIME/sway-ipc.*.sock" | head -n1)

make_app_folder "$BINARY" "$DATA"
chmod -R a+rX "$APP"

# The picture on the 1920 x 1080 output: by default the largest 4:3 area,
# 1440 x 1080, centred; with --integer-scale twice its size, 1280 x 960.
FIT=(240 0 1440 1080)
WHOLE=(320 60 1280 960)

start_wayland_game() {
  (cd "$WORK/home" && exec "${as_player[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" \
    XDG_RUNTIME_DIR="$RUNTIME" WAYLAND_DISPLAY="$WAYLAND" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
    ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
    "$APP/mazecaster" "$@") >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
}

shot() { player grim "$WORK/$1.png"; }
type_keys() { player wtype "$@"; }

# The game's window in sway's tree, flattened: its fields from its border
# (which sway lists before the name, with the rectangles) to its end.
game_node() {
  player swaymsg -t get_tree | tr -d ' \n' | grep -o '"border":"[a-z]*"[^][]*"name":"Mazecaster".*' | tail -n1
}
field() { game_node | grep -o "\"$1\":[^,]*" | head -n1 | cut -d: -f2; }
window_is() { [ "$(field fullscreen_mode)" = "$1" ]; }
has_title_bar() { [ "$(field border)" = '"normal"' ]; }

# picture_fills NAME X0 Y0 W H: the screenshot is the options screen drawn
# W x H large at (X0, Y0) on the whole output, black around it. At twice
# its size it must also be crisp: every game pixel a 2 x 2 block of the
# output's pixels, which a picture the compositor enlarged would not be.
picture_fills() {
  local name=$1 x0=$2 y0=$3 w=$4 h=$5 size why
  size=$("$CONVERT" "$WORK/$name.png" -format %wx%h info:)
  [ "$size" = 1920x1080 ] || { echo "$name is $size, not the whole 1920x1080 output"; return; }
  why=$(options_look "$name" "$x0" "$y0" 1 "$w" "$h")
  [ -z "$why" ] || { echo "$why"; return; }
  local x y want
  while read -r x y want; do
    [ "$x" -ge 0 ] && [ "$x" -lt 1920 ] && [ "$y" -ge 0 ] && [ "$y" -lt 1080 ] || continue
    [ "$(pixel "$name" "$x" "$y")" = "$want" ] || { echo "$name at ($x,$y) is $(pixel "$name" "$x" "$y"), expected $want"; return; }
  done <<POINTS
$((x0 - 1)) $((y0 + 100)) 0,0,0
$x0 $((y0 + 100)) 192,192,192
$((x0 + w - 1)) $((y0 + h - 1)) 192,192,192
$((x0 + w)) $((y0 + h - 1)) 0,0,0
$((x0 + 600)) $((y0 - 1)) 0,0,0
$((x0 + 600)) $((y0 + h)) 0,0,0
POINTS
  [ "$w" = 1280 ] || return 0
  "$CONVERT" "$WORK/$name.png" -crop "${w}x${h}+$x0+$y0" +repage "$WORK/$name-picture.png"
  "$CONVERT" "$WORK/$name-picture.png" -sample 50% -sample 200% "$WORK/$name-blocks.png"
  local blurred
  blurred=$(compare -metric AE "$WORK/$name-picture.png" "$WORK/$name-blocks.png" null: 2>&1 || true)
  [ "$blurred" = 0 ] || echo "$name: $blurred output pixels differ from 2 x 2 blocks: the picture was scaled by the compositor"
}
fills_now() { shot "$1"; [ -z "$(picture_fills "$1" "${FIT[@]}")" ]; }

# S until the options show: a key that brings a fresh keyboard to the
# window is already down when the window learns of it, and Wayland does
# not deliver it as a press.
# options_somewhere NAME: a fresh screenshot NAME is mostly the options
# screen's plain grey, wherever the window put it.
options_somewhere() { shot "$1"; [ "$(count_colour "$1" 960x640+480+220 192,192,192)" -gt 400000 ]; }
# show_options [CHECK...]: S until CHECK (the options full screen) holds.
show_options() {
  local deadline=$(( $(date +%s) + 30 ))
  local check=("$@")
  [ ${#check[@]} -gt 0 ] || check=(options_shown options "${FIT[0]}" "${FIT[1]}" 1 "${FIT[2]}" "${FIT[3]}")
  until "${check[@]}"; do
    game_alive || fail "the game ended after S: $(cat "$WORK/game.log")"
    [ "$(date +%s)" -lt "$deadline" ] || fail "S never showed the options: $(picture_fills "${check[1]}" "${FIT[@]}")"
    type_keys s
  done
}

expect_status_0() {
  local limit=$1 what=$2
  wait_until "$limit" "the game did not end after $what" eval '! game_alive'
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=
  [ $status = 0 ] || fail "the game ended with status $status after $what: $(cat "$WORK/game.log")"
}

# 1. The default: full screen as the compositor understands it.
start_wayland_game --verbose
wait_until 15 "no game window in sway's tree: $(cat "$WORK/game.log")" window_is 1
show_options
why=$(picture_fills options "${FIT[@]}")
[ -z "$why" ] || fail "$why"
grep -q "presenting through" "$WORK/game.log" || fail "--verbose said nothing of the presentation: $(cat "$WORK/game.log")"
echo "$(grep presenting "$WORK/game.log")"

# 2. Alt+Enter to a window with the compositor's title bar, and back.
# alt_enter_until STATE: Alt+Enter until sway says the window's full-screen
# state is STATE. A fresh virtual keyboard's first keys can be lost, as S's
# are above, so Alt+Enter is typed again only after the last one has had
# time to land.
alt_enter_until() {
  local deadline=$(( $(date +%s) + 30 )) since
  until window_is "$1"; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "Alt+Enter never made the window's full-screen state $1"
    type_keys -M alt -k Return -m alt
    since=$(date +%s)
    while ! window_is "$1" && [ $(( $(date +%s) - since )) -lt 4 ]; do sleep 0.2; done
  done
}
alt_enter_until 0
wait_until 10 "the window has no title bar" has_title_bar
alt_enter_until 1
wait_until 10 "the picture did not fill the screen again after Alt+Enter" fills_now back

# 3. The compositor closes the window.
player swaymsg kill >/dev/null
expect_status_0 20 "swaymsg kill"

# 4. --integer-scale: twice the size, drawn at the output's own pixels.
start_wayland_game --integer-scale
wait_until 15 "no game window in sway's tree: $(cat "$WORK/game.log")" window_is 1
show_options options_shown whole "${WHOLE[0]}" "${WHOLE[1]}" 1 "${WHOLE[2]}" "${WHOLE[3]}"
why=$(picture_fills whole "${WHOLE[@]}")
[ -z "$why" ] || fail "$why"
player swaymsg kill >/dev/null
expect_status_0 20 "swaymsg kill with --integer-scale"

# 5. --window: a window on the desktop, not full screen.
start_wayland_game --window
wait_until 15 "no game window in sway's tree: $(cat "$WORK/game.log")" window_is 0
show_options options_somewhere window
wait_until 20 "--window has no title bar" has_title_bar
player swaymsg kill >/dev/null
expect_status_0 20 "swaymsg kill of a window"

# 6. The level 1 demo, watched full screen, to its end.
cp "$DATA/Demos/1.demo" "$APP/1.demo" && chmod 644 "$APP/1.demo"
start_wayland_game --playdemo "$APP/1.demo"
wait_until 15 "no game window for the demo: $(cat "$WORK/game.log")" window_is 1
expect_status_0 60 "the level 1 demo"

echo "wayland test passed"
