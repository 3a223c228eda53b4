#!/usr/bin/env bash
# Runs a test program in a fresh virtual X display of its own.
#   in_display.sh PROGRAM [ARGS...]
source "$(dirname "$0")/lib.sh"
start_display 1024x768
"$@" || fail "$(basename "$1") failed"
