#!/usr/bin/env bash
# window.sh STACKBAND X11_CLOSE_WINDOW X11_COLOUR_COUNT
# [X11_KEY_IN_PAUSE] — the stacking game in a real window (needs DISPLAY): the
# title "Morvalen", the arrows steer the stack, Escape shows the end screen
# with the bottom animal at x 533, a key pressed during its 200 ms pause is
# forgotten, the next key ends the game with status 0, and the close button
# leads to the end screen as well.
program=$1 close_window=$2 colour_count=$3 key_in_pause=${4:-}
. "$(dirname "$0")/../programs/window_helpers.sh"

start() { window_start "Morvalen" "$program"; }
ended() { window_exited_ok "$1"; }

# The grey bottom animal: head 40 x 25, body 120 x 50, two legs 10 x 40.
grey() { colour 0 490 800 100 153 153 153; }
readonly animal_pixels=7800

# The end screen: the bottom animal alone, straightened at x 533 (its picture
# spans 473..632), the white score at (3, 2) times size, the game still
# waiting for a key.
animal_at_533() { [ "$(count 473 490 160 100 153 153 153)" -eq "$animal_pixels" ]; }
end_screen_shown() {
  sleep 0.5
  # A sanitizer build takes a while to exit, so a closed window tells too.
  kill -0 "$pid" 2>/dev/null && xdotool getwindowname "$window" >/dev/null 2>&1 ||
    fail "the game ended without waiting for a key after $1"
  # A busy machine may draw the end screen late: up to 10 s.
  within 10 animal_at_533 || fail "no animal at 533 after $1"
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
# (Each change is given up to 10 s: a busy machine draws late.)
xdotool keydown Left
sleep 0.6
within 10 differs "$before" grey || { xdotool keyup Left; fail "Left did not move the stack"; }
xdotool keyup Left
moving=$(grey)
within 10 differs "$moving" grey || fail "the stack stopped when Left was released"
xdotool keydown Right
sleep 3
xdotool keyup Right
[ "$(grey)" != "$moving" ] || fail "Right did not move the stack"

# Escape: the end screen. It pauses 200 ms before it waits for a key, and a
# key pressed in the pause is forgotten: the game must still be waiting half
# a second later. The helper, watching the game before Escape, presses once
# the game has slept 50 ms on end (a frame waits at most 20 ms); when a busy
# machine lets the pause end before the key is in, the game is played again,
# five times at most. Without the helper (a program under Wine, whose sleeps
# the helper cannot see) Escape alone must lead to the end screen.
escape_and_key_in_pause() {
  "$key_in_pause" "$pid" 50 a >"$work_dir/helper" &
  local helper=$!
  for _ in $(seq 100); do grep -q watching "$work_dir/helper" 2>/dev/null && break; sleep 0.05; done
  xdotool key Escape
  wait "$helper"
}
if [ -z "$key_in_pause" ]; then
  xdotool key Escape
  end_screen_shown "Escape"
else
  for attempt in 1 2 3 4 5; do
    escape_and_key_in_pause
    result=$?
    [ "$result" -eq 0 ] && break
    [ "$result" -eq 3 ] || fail "could not press a key during the end screen's pause"
    [ "$attempt" -lt 5 ] || fail "no key got into the end screen's pause in five tries"
    echo "note: the key missed the end screen's pause; playing again" >&2
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The old window must be gone, or the search for the new one could find it.
    for _ in $(seq 50); do xdotool getwindowname "$window" >/dev/null 2>&1 || break; sleep 0.1; done
    start
    sleep 1
  done
  end_screen_shown "a key pressed during the end screen's pause"
fi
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
