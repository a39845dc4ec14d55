#!/usr/bin/env bash
# installed_window.sh PROGRAM [X11_COLOUR_COUNT] — an installed ropetower in
# a real window (needs DISPLAY): it opens its window titled "Quendrill", whose
# class matches its menu entry's StartupWMClass, and Escape ends it with
# status 0.
program=$1 colour_count=${2:-}
. "$(dirname "$0")/../../programs/window_helpers.sh"

window_start "Quendrill" "$program"
class=$(xprop -id "$window" WM_CLASS 2>/dev/null)
[[ $class == *'"ropetower"'* ]] || fail "the window's class is not ropetower: $class"

# The window may be gone before the key goes up again: only the press counts.
xdotool keydown Escape 2>/dev/null || true
window_exited_ok "Escape"
xdotool keyup Escape 2>/dev/null || true
echo "installed ropetower window: ok"
