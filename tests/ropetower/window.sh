#!/usr/bin/env bash
# window.sh ROPETOWER X11_CLOSE_WINDOW X11_COLOUR_COUNT — the
# climbing game in a real window (needs DISPLAY): the title, the close button
# that does nothing, the limb keys, R after a fall, and Escape that ends the
# game with status 0.
program=$1 close_window=$2 colour_count=$3
. "$(dirname "$0")/../programs/window_helpers.sh"

progress_text() { colour 0 0 96 32 255 255 0; }
red_pixels() { count 0 0 800 600 255 0 0; }
climbing() { [ "$(red_pixels)" -eq 0 ]; }

window_start "Quendrill" "$program"

# The close button is never asked about: the game goes on.
"$close_window" "$window" || fail "could not click the close button"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the close button ended the game"

# Hands and feet swing onto the hair within a couple of seconds; then the
# climber hangs still and the percentage stays put. The physics step follows
# the clock, but a busy machine (or Wine's slower start) draws fewer, longer
# frames, and settling takes longer: wait for two equal looks a second apart,
# for up to 30 s.
settle() {
  sleep 3
  held_still 1 30 progress_text || fail "the percentage moves without keys"
}
settle
# The physics step follows the clock too, so frames that come late at the
# start (a renderer coming up on a busy machine) can drop the climber to the
# ground at once. A player presses R and climbs again; so does the test.
for _ in 1 2 3; do
  climbing && break
  echo "note: the climber fell while the game was starting; R starts it again" >&2
  xdotool key r
  settle
done
climbing || fail "the climber falls at every start"
before=$look

# O and P lift the feet, and the body with them: the percentage changes
# while they are held (given up to 20 s).
xdotool keydown o p
within 20 differs "$before" progress_text || { xdotool keyup o p; fail "O and P did not move the climber"; }
xdotool keyup o p

# D and F make both hands let go: the climber falls and the fall screen shows.
fallen() { [ "$(red_pixels)" -gt 1000 ]; }
xdotool keydown d f
within 20 fallen || { xdotool keyup d f; fail "D and F did not drop the climber"; }
xdotool keyup d f

# R restarts the climb.
xdotool key r
within 10 climbing || fail "R did not restart"

# Escape ends the game with status 0. (The window may be gone before the key
# goes up again: only the press counts.)
xdotool keydown Escape 2>/dev/null || true
window_ended "Escape"
xdotool keyup Escape 2>/dev/null || true
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
echo "ropetower window: ok"
