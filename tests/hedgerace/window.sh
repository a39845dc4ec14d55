#!/usr/bin/env bash
# window.sh HEDGERACE X11_CLOSE_WINDOW X11_COLOUR_COUNT — the race
# in a real window (needs DISPLAY): the default title, a key leaves the title
# screen, the arrows steer the hare once the race runs, Escape ends the game
# with status 0, and so does the close button during the countdown.
program=$1 close_window=$2 colour_count=$3
. "$(dirname "$0")/../programs/window_helpers.sh"

# The race sets no title: its window keeps the default one.
start() { window_start "Sarvotel Application" "$program"; }
ended() { window_exited_ok "$1"; }

white() { count 0 0 800 600 255 255 255; }
grass() { count 0 0 800 600 0 150 50; }
# The sprites' near-black ink around the window centre, where the hare stands.
hare_ink() { colour 250 150 300 300 1 1 1; }

start
sleep 1
[ "$(white)" -gt 300000 ] || fail "no white title screen ($(white) white pixels)"

# Any key leaves the title: the countdown shows grass and road (given up to
# 10 s: a busy machine draws late).
counting_down() { [ "$(grass)" -gt 10000 ] && [ "$(white)" -lt 100000 ]; }
xdotool key space
within 10 counting_down || fail "no countdown after the title ($(grass) grass, $(white) white pixels)"

# After the start the hedgehogs run out of sight and their footprints fade:
# then, with no key held, the picture around the hare holds still. The race
# moves per frame, so on a busy machine that takes longer than 7 s: wait for
# two equal looks half a second apart, for up to 30 s.
sleep 6.5
held_still 0.5 60 hare_ink || fail "the hare moves without keys"
before=$look

# Left turns the hare where it stands (held until it does, 10 s at most).
xdotool keydown Left
within 10 differs "$before" hare_ink || { xdotool keyup Left; fail "Left did not turn the hare"; }
xdotool keyup Left

# Escape ends the game with status 0.
xdotool key Escape
ended "Escape"

# The close button ends it too, here during the countdown.
start
sleep 1
xdotool key space
sleep 0.5
"$close_window" "$window" || fail "could not click the close button"
ended "the close button"
echo "hedgerace window: ok"
