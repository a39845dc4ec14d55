#!/usr/bin/env bash
# newcomer.sh SOURCE X11_COLOUR_COUNT — what a newcomer does first (needs DISPLAY): a fresh
# clone of SOURCE's current commit (what is committed, not the working tree),
# `./play` to see the games, then `./play GAME` for the last game of
# games.list, which builds the game and opens its window (the list gives its
# title); Escape ends it with status 0. It uses the
# Debian packages already installed, never an existing build.
# Then, cheaply, that ./play leaves ./test's builds alone: it builds in a
# folder of its own, and the preset ./test configures with gives every option
# even over a cache that ./play's options filled.
source_dir=$1 colour_count=$2
. "$(dirname "$0")/window_helpers.sh"
. "$(dirname "$0")/../../tools/sh/games.sh"
game=$(arcade_games | tail -n 1)

clone=$work_dir/arcade
git clone --quiet "$source_dir" "$clone" || fail "git clone failed"
git -C "$clone" checkout --quiet --detach "$(git -C "$source_dir" rev-parse HEAD)" || fail "git checkout failed"

(cd "$clone" && ./play) >"$out_file" 2>"$err_file" || fail "./play alone exited $?"
grep -qx "games: $(arcade_games | paste -sd ' ')" "$out_file" || fail "./play alone: $(cat "$out_file")"

play_game() { cd "$clone" && exec ./play "$game"; }
# The build comes first: allow it a few minutes on a busy machine.
window_wait=600
window_start "$(arcade_game_field "$game" title)" play_game

xdotool keydown Escape 2>/dev/null || true
window_ended "Escape"
xdotool keyup Escape 2>/dev/null || true
[ "$status" -eq 0 ] || fail "exit status $status after Escape"

[ -e "$clone/build/release" ] && fail "./play configured build/release, which ./test builds"
(cd "$clone" && cmake --preset release -B build/play >/dev/null) || fail "could not configure the release preset"
for option in ARCADE_TESTS:BOOL=ON ARCADE_BENCH:BOOL=ON ARCADE_SANITIZE:BOOL=OFF ARCADE_WINDOW:BOOL=ON; do
  grep -qx "$option" "$clone/build/play/CMakeCache.txt" ||
    fail "the release preset over ./play's cache does not give $option"
done
echo "newcomer: ok"
