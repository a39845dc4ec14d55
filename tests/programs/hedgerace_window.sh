#!/usr/bin/env bash
# hedgerace_window.sh HEDGERACE — the race in a real window (needs DISPLAY):
# the window shows the default title, a key leaves the title screen, the
# arrows steer the hare once the race runs, and Escape ends it with status 0.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "hedgerace_window: $*" >&2; exit 1; }

# The window's picture, the time display at the bottom left left out.
shot() { import -silent -window "$wid" -crop 800x560+0+0 +repage "$work/$1.png"; }
pixel() {
  convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }

"$game" &
pid=$!
wid="$(xdotool search --sync --onlyvisible --name '^Sarvotel Application$' | head -n 1)"
[ -n "$wid" ] || fail "no window titled 'Sarvotel Application'"
[ "$(xdotool getwindowname "$wid")" = "Sarvotel Application" ] || fail "wrong title"
sleep 1

# Title screen: white ground.
shot title
[ "$(pixel title 790 590)" = "255,255,255" ] || [ "$(pixel title 5 5)" = "255,255,255" ] ||
  fail "no title screen: $(pixel title 5 5)"

# Any key leaves it: the countdown shows grass, lakes and road.
xdotool key --window "$wid" space
sleep 1
shot countdown
[ "$(pixel countdown 5 5)" != "255,255,255" ] || fail "still on the title screen"

# Wait for the start and for the hedgehogs to run out of sight and their
# footprints to fade: then the picture holds still.
sleep 6.5
shot still1
sleep 0.5
shot still2
[ "$(differing still1 still2)" = "0" ] || fail "the picture moves on its own: $(differing still1 still2) pixels"

# Left turns the hare where it stands.
xdotool keydown --window "$wid" Left
sleep 0.5
xdotool keyup --window "$wid" Left
sleep 0.2
shot turned
[ "$(differing still2 turned)" != "0" ] || fail "Left did not turn the hare"

# Escape ends the game with status 0.
# (The window may be gone before the key goes up again: only the press counts.)
xdotool keydown --window "$wid" Escape 2>/dev/null || true
status=0
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running after Escape"
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "hedgerace_window: ok"
