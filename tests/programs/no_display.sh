#!/usr/bin/env bash
# no_display.sh PROGRAM NAME — without any display the program prints one
# line "NAME: cannot open a window: <reason>" to standard error and exits 1.
set -uo pipefail
program=$1 name=$2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$program" </dev/null >/dev/null 2>"$err"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1" >&2; cat "$err" >&2; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: not exactly one line on stderr:" >&2; cat "$err" >&2; exit 1; }
grep -q "^$name: cannot open a window: ." "$err" || { echo "FAIL: unexpected message:" >&2; cat "$err" >&2; exit 1; }
echo "no display: ok ($(cat "$err"))"
