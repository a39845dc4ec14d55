#!/usr/bin/env bash
# installed_window.sh GAME [X11_COLOUR_COUNT] — an installed game in a real
# window (needs DISPLAY): /usr/games/GAME opens its window with the title
# games.list gives, whose class matches its menu entry's StartupWMClass, and
# Escape ends it with status 0.
game=$1 colour_count=${2:-}
. "$(dirname "$0")/../../programs/window_helpers.sh"
. "$(dirname "$0")/../../../tools/sh/games.sh"

window_start "$(arcade_game_field "$game" title)" "/usr/games/$game"
class=$(xprop -id "$window" WM_CLASS 2>/dev/null)
[[ $class == *"\"$game\""* ]] || fail "the window's class is not $game: $class"

# The window may be gone before the key goes up again: only the press counts.
xdotool keydown Escape 2>/dev/null || true
window_exited_ok "Escape"
xdotool keyup Escape 2>/dev/null || true
echo "installed $game window: ok"
