#!/usr/bin/env bash
# game_names_test.sh SOURCE_DIR — each game of games.list is named only in
# its own places: its folder GAME/, its tests tests/GAME/, docs/, the list
# itself, and files whose own name starts with the game's (GAME_bench.cpp,
# docs/GAME.png). The prose for people (README.md, the Windows players'
# README.txt) may name games too. Everything else takes the games from the
# list, so that adding or renaming a game touches only its own places.
set -uo pipefail
root=$1
cd "$root" || exit 1
. tools/sh/games.sh

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files() { git ls-files --cached --others --exclude-standard; }
else
  files() { find . -type f ! -path './build/*' ! -path './dist/*' | sed 's|^\./||'; }
fi

failures=0
for game in $(arcade_games); do
  while IFS= read -r file; do
    case $file in
    "$game"/* | tests/"$game"/* | docs/* | games.list | README.md | tools/windows/README.txt) continue ;;
    esac
    case ${file##*/} in "$game"*) continue ;; esac
    [ -f "$file" ] || continue
    if grep -Iqiw -- "$game" "$file"; then
      grep -Iniw -- "$game" "$file" | head -3 | sed "s|^|  $file:|" >&2
      failures=$((failures + 1))
    fi
  done < <(files)
done
if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures files name a game outside its own places; take the games from games.list" >&2
  exit 1
fi
echo "game names: each game is named only in its own places"
