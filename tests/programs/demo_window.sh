#!/usr/bin/env bash
# demo_window.sh PLATFORM_DEMO X11_CLOSE_WINDOW X11_COLOUR_COUNT — the
# platform demo in a real window (needs DISPLAY): an 800 x 600 window with its
# title that cannot be resized, keys sent by xdotool arrive with their codes,
# a held key is let go when the window loses the focus, Escape ends it with
# status 0, and a click on the close button is seen and also ends it with
# status 0.
program=$1 close_window=$2 colour_count=$3
. "$(dirname "$0")/window_helpers.sh"

window_start "Platform Demo" "$program"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "800x600" ] || fail "window is $geometry, not 800x600"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "minimum size: 800 by 600" <<<"$hints" && grep -q "maximum size: 800 by 600" <<<"$hints" ||
  fail "the window can be resized: $hints"

# Letters, arrows, space, digits, function and keypad keys, each its own code.
for key in a:65 Left:37 space:32 7:55 F5:116 Return:13 BackSpace:8 comma:188 KP_Add:107 Shift_L:16; do
  xdotool key "${key%%:*}"
  wait_for_output "key ${key##*:}"
done
# The box (drawn in 40, 160, 220) moves while Right is held ...
box() { "$colour_count" "$window" 0 0 800 600 40 160 220; }
xdotool keydown Right
sleep 0.3
before=$(box)
sleep 0.3
[ "$(box)" != "$before" ] || { xdotool keyup Right; fail "the box does not move while Right is held"; }
# ... and stops when the focus goes elsewhere, though Right was never let go
# in this window.
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
xdotool windowfocus --sync "$root"
xdotool keyup Right
xdotool windowfocus --sync "$window"
sleep 0.2
before=$(box)
sleep 0.3
[ "$(box)" = "$before" ] || fail "Right stays held after the window lost the focus"

xdotool key Escape
window_exited_ok "Escape"

window_start "Platform Demo" "$program"
"$close_window" "$window" || fail "could not click the close button"
window_exited_ok "the close click"
grep -qx "close requested" "$out_file" || fail "the close click was not reported"
echo "demo window: ok"
