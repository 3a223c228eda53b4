# The game's command line, as a player types it: help and version on stdout
# with status 0, every mistake named on stderr with status 2. A command line
# the game accepts goes on to look for a display; with none set it stops
# there with status 1, which is how this test tells "accepted" from
# "refused" without a screen.
#   command_line_test.sh BINARY
set -uo pipefail

GAME=$1
OUT=$(mktemp -d "${TMPDIR:-/tmp}/mazecaster-cli-XXXXXX")
trap 'rm -rf "$OUT"' EXIT
# Settings and records of the test's own, never the real home's.
export XDG_CONFIG_HOME="$OUT/config" XDG_STATE_HOME="$OUT/state"
failures=0

# expect STATUS STREAM TEXT ARGS...: the game given ARGS exits with STATUS
# and writes TEXT (a fixed string) on STREAM (out or err).
expect() {
  local status=$1 stream=$2 text=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME" "$@" >"$OUT/out" 2>"$OUT/err"
  local got=$?
  if [ "$got" != "$status" ] || ! grep -qF -- "$text" "$OUT/$stream"; then
    echo "FAIL: mazecaster $*: wanted status $status and '$text' on std$stream; got status $got" >&2
    sed 's/^/  stdout: /' "$OUT/out" >&2
    sed 's/^/  stderr: /' "$OUT/err" >&2
    failures=$((failures + 1))
  fi
}

no_display="there is no display"

expect 0 out "usage: mazecaster"         --help
expect 0 out "usage: mazecaster"         -h
expect 0 out "mazecaster 0."             --version
expect 0 out "usage: mazecaster"         --window --help
expect 1 err "$no_display"
expect 1 err "$no_display"               --scale=2
expect 1 err "$no_display"               --scale 2
expect 1 err "$no_display"               --fps=60 --window --no-vsync --verbose
expect 1 err "$no_display"               --fps 60 --fullscreen
expect 2 err "--scale needs a value"     --scale
expect 2 err "--scale needs a value"     --scale=
expect 2 err "--fps needs a value"       --window --fps
expect 2 err "--scale takes a whole number from 1 to 8, not '9'"     --scale=9
expect 2 err "--fps takes a whole number from 10 to 1000, not '6x'"  --fps 6x
expect 2 err "--window takes no value"   --window=yes
expect 1 err "$no_display"               --mouse-turning --wall-sliding --window
expect 2 err "--mouse-turning takes no value" --mouse-turning=1
expect 0 out "--wall-sliding"            --help
expect 2 err "--help takes no value"     --help=me
expect 2 err "unknown or ambiguous option --bogus" --bogus
expect 2 err "unknown option -x"         -x
expect 2 err "unexpected argument 'level3'" level3
expect 2 err "Try 'mazecaster --help'"   --bogus
# Values the game would have misread: blanks and signs, an empty folder,
# a demo option given twice.
expect 2 err "--scale takes a whole number from 1 to 8, not ' 3'"    --scale ' 3'
expect 2 err "--scale takes a whole number from 1 to 8, not '+3'"    --scale=+3
expect 2 err "--fps takes a whole number from 10 to 1000, not '60 '" --fps '60 '
expect 2 err "--levels needs a folder"   --levels ''
expect 2 err "--levels needs a folder"   --levels=
expect 2 err "--timedemo needs a file"   --ti=
expect 2 err "--record needs a file"     --record ''
expect 2 err "--timedemo given twice"    --timedemo a.demo --timedemo b.demo
expect 2 err "--record given twice"      --record=a.demo --record=b.demo
expect 2 err "one of --record, --playdemo and --timedemo at a time" --record a.demo --playdemo b.demo

# Help goes to stdout only, and says nothing of a mistake.
expect 0 out "--version"                 --help
[ -s "$OUT/err" ] && { echo "FAIL: --help wrote on stderr" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures command line case(s) failed" >&2; exit 1; }
echo "command line: every case as expected"
