#!/usr/bin/env bash
# ropetower_window.sh ROPETOWER X11_CLOSE_WINDOW X11_COLOUR_COUNT — the
# climbing game in a real window (needs DISPLAY): the title, the close button
# that does nothing, the limb keys, R after a fall, and Escape that ends the
# game with status 0.
set -uo pipefail
program=$1 close_window=$2 colour_count=$3

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

"$program" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Quendrill$' 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window titled Quendrill"
[ "$(xdotool getwindowname "$window")" = "Quendrill" ] || fail "title is '$(xdotool getwindowname "$window")'"

# Keys go to the focused window (the test server has no window manager).
xdotool windowfocus --sync "$window" || fail "could not focus the window"

# Pixels of one colour in a part of the window: "count hash".
colour() { "$colour_count" "$window" "$@"; }
progress_text() { colour 0 0 96 32 255 255 0; }
red_pixels() { colour 0 0 800 600 255 0 0 | cut -d' ' -f1; }

# The close button is never asked about: the game goes on.
"$close_window" "$window" || fail "could not click the close button"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the close button ended the game"

# Hands and feet swing onto the hair within a couple of seconds; then the
# climber hangs still and the percentage stays put.
sleep 3
before=$(progress_text)
sleep 1
[ "$(progress_text)" = "$before" ] || fail "the percentage moves without keys"

# O and P lift the feet, and the body with them: the percentage changes.
xdotool keydown o p
sleep 4
xdotool keyup o p
[ "$(progress_text)" != "$before" ] || fail "O and P did not move the climber"

# D and F make both hands let go: the climber falls and the fall screen shows.
xdotool keydown d f
fell=""
for _ in $(seq 100); do
  [ "$(red_pixels)" -gt 1000 ] && { fell=1; break; }
  sleep 0.1
done
xdotool keyup d f
[ -n "$fell" ] || fail "D and F did not drop the climber"

# R restarts the climb.
xdotool key r
sleep 0.5
[ "$(red_pixels)" -eq 0 ] || fail "R did not restart"

xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Escape did not end the game"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ropetower window: ok"
