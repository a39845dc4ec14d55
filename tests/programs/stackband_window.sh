#!/usr/bin/env bash
# stackband_window.sh STACKBAND X11_CLOSE_WINDOW X11_COLOUR_COUNT — the
# stacking game in a real window (needs DISPLAY): the title "Morvalen", the
# arrows steer the stack, Escape shows the end screen with the bottom animal
# at x 533, a key then ends the game with status 0, and the close button leads
# to the end screen as well.
program=$1 close_window=$2 colour_count=$3
. "$(dirname "$0")/window_helpers.sh"

start() { window_start "Morvalen" "$program"; }
ended() { window_exited_ok "$1"; }

# The grey bottom animal: head 40 x 25, body 120 x 50, two legs 10 x 40.
grey() { colour 0 490 800 100 153 153 153; }
readonly animal_pixels=7800

# The end screen: the bottom animal alone, straightened at x 533 (its picture
# spans 473..632), the white score at (3, 2) times size, the game still
# waiting for a key.
end_screen_shown() {
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the game ended without waiting for a key after $1"
  [ "$(count 473 490 160 100 153 153 153)" -eq "$animal_pixels" ] || fail "no animal at 533 after $1"
  [ "$(count 0 0 800 600 153 153 153)" -eq "$animal_pixels" ] || fail "more grey than the animal after $1"
  [ "$(count 40 40 400 60 255 255 255)" -gt 300 ] || fail "no score text after $1"
}

start
sleep 1
[ "$(count 0 0 800 600 100 100 155)" -gt 300000 ] || fail "no play background"
[ "$(grey | cut -d' ' -f1)" -eq "$animal_pixels" ] || fail "the bottom animal is not whole"

# With no key held the stack stands still.
before=$(grey)
sleep 0.4
[ "$(grey)" = "$before" ] || fail "the stack moves without keys"

# Left sets it moving, and with no friction it drifts on after the release;
# Right brakes it and sends it back.
xdotool keydown Left
sleep 0.6
xdotool keyup Left
moving=$(grey)
[ "$moving" != "$before" ] || fail "Left did not move the stack"
sleep 0.3
[ "$(grey)" != "$moving" ] || fail "the stack stopped when Left was released"
xdotool keydown Right
sleep 3
xdotool keyup Right
[ "$(grey)" != "$moving" ] || fail "Right did not move the stack"

# Escape: the end screen; a key then ends the game with status 0.
xdotool key Escape
end_screen_shown "Escape"
xdotool key space
ended "a key on the end screen"

# The close button leads to the end screen too; a key ends the game.
start
sleep 1
"$close_window" "$window" || fail "could not click the close button"
end_screen_shown "the close button"
xdotool key Return
ended "a key after the close button"
echo "stackband window: ok"
