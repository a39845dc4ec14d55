#!/usr/bin/env bash
# ./package web — the games of games.list for the browser in dist/web/: index.html
# (each game with its picture, keys and rules), one page per game, and each
# game's .js and .wasm, LICENSE and NOTICES.txt (what the games contain from
# others, from their link). Plain static files: any static web server serves
# them (python3 -m http.server in dist/web). Built with Debian's Emscripten
# (installed when missing) and no download besides Debian's packages.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/sh/debian_packages.sh
. tools/sh/games.sh
arcade_install_packages "${ARCADE_BUILD_PACKAGES[@]}" "${ARCADE_WEB_PACKAGES[@]}"

mapfile -t games < <(arcade_games)
cmake --preset web -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build --preset web -j "$(nproc)" --target "${games[@]}"

out=dist/web
templates=tools/package/web
rm -rf "$out"
mkdir -p "$out"
cp "$templates/page.js" "$templates/style.css" "$out/"

# A template with @GAME@, @KEYS@, @RULES1@ and @RULES2@ filled in from
# games.list, literally.
fill() {
  local text name=$2 keys rules
  keys=$(arcade_game_field "$name" keys)
  mapfile -t rules < <(arcade_game_field "$name" rules)
  [ -n "$keys" ] && [ ${#rules[@]} -eq 2 ] || {
    echo "package web: games.list gives $name no keys or not two lines of rules" >&2
    exit 1
  }
  text=$(<"$1")
  text=${text//@GAME@/"$name"}
  text=${text//@KEYS@/"$keys"}
  text=${text//@RULES1@/"${rules[0]}"}
  text=${text//@RULES2@/"${rules[1]}"}
  printf '%s\n' "$text"
}

cards=""
for game in "${games[@]}"; do
  cp "build/web/$game/$game.js" "build/web/$game/$game.wasm" "docs/$game.png" "$out/"
  fill "$templates/game.html" "$game" >"$out/$game.html"
  cards+=$(fill "$templates/card.html" "$game")$'\n'
done
cp LICENSE "$out/LICENSE"
linked=()
for game in "${games[@]}"; do linked+=("$game/$game.js"); done
bash tools/package/notices.sh write web build/web "$out/NOTICES.txt" "${linked[@]}"
index=$(<"$templates/index.html")
printf '%s\n' "${index//@CARDS@/"${cards%$'\n'}"}" >"$out/index.html"

echo "dist/web:" >&2
for game in "${games[@]}"; do
  printf '  %-10s %8d bytes .wasm, %7d bytes .js\n' "$game" "$(stat -c %s "$out/$game.wasm")" \
    "$(stat -c %s "$out/$game.js")" >&2
done
