#!/usr/bin/env bash
# ./package web — the three games for the browser in dist/web/: index.html
# (each game with its picture, keys and rules), one page per game, and each
# game's .js and .wasm. Plain static files: any static web server serves
# them (python3 -m http.server in dist/web). Built with Debian's Emscripten
# (installed when missing) and no download besides Debian's packages.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/sh/deps.sh
arcade_install_packages "${ARCADE_BUILD_PACKAGES[@]}" "${ARCADE_WEB_PACKAGES[@]}"

# Each game and the folder of the build it comes out of.
declare -A built_in=([hedgerace]=race [stackband]=stack [ropetower]=climb)
games=(hedgerace stackband ropetower)
cmake --preset web -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build --preset web -j "$(nproc)" --target "${games[@]}"

out=dist/web
templates=tools/package/web
rm -rf "$out"
mkdir -p "$out"
cp "$templates/page.js" "$templates/style.css" "$out/"

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  printf '%s' "${s%"${s##*[![:space:]]}"}"
}

# games.txt: name | keys | rules 1 | rules 2
declare -A keys rules1 rules2
while IFS='|' read -r name k r1 r2; do
  name=$(trim "$name")
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  keys[$name]=$(trim "$k")
  rules1[$name]=$(trim "$r1")
  rules2[$name]=$(trim "$r2")
done <"$templates/games.txt"

# A template with @GAME@, @KEYS@, @RULES1@ and @RULES2@ filled in, literally.
fill() {
  local text name=$2
  text=$(<"$1")
  text=${text//@GAME@/"$name"}
  text=${text//@KEYS@/"${keys[$name]}"}
  text=${text//@RULES1@/"${rules1[$name]}"}
  text=${text//@RULES2@/"${rules2[$name]}"}
  printf '%s\n' "$text"
}

cards=""
for game in "${games[@]}"; do
  [ -n "${keys[$game]:-}" ] || { echo "package web: $game is missing from $templates/games.txt" >&2; exit 1; }
  cp "build/web/${built_in[$game]}/$game.js" "build/web/${built_in[$game]}/$game.wasm" "docs/$game.png" "$out/"
  fill "$templates/game.html" "$game" >"$out/$game.html"
  cards+=$(fill "$templates/card.html" "$game")$'\n'
done
index=$(<"$templates/index.html")
printf '%s\n' "${index//@CARDS@/"${cards%$'\n'}"}" >"$out/index.html"

echo "dist/web:" >&2
for game in "${games[@]}"; do
  printf '  %-10s %8d bytes .wasm, %7d bytes .js\n' "$game" "$(stat -c %s "$out/$game.wasm")" \
    "$(stat -c %s "$out/$game.js")" >&2
done
