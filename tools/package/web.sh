#!/usr/bin/env bash
# ./package web — the games of games.list for the browser in dist/web/: index.html
# (each game with its picture, keys and rules), one page per game, and each
# game's .js and .wasm, LICENSE and NOTICES.txt (what the games contain from
# others, from their link); each game page's web app manifest and icons
# (drawn by the native playback and make_icon: those of the folder
# ARCADE_HOST_TOOLS names, or else built in build/play), and
# sw.js, the service worker that keeps this version for offline play. Plain
# static files: any static web server serves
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

# One on-screen button: its key code, the key value a keyboard gives with
# it, the name that says which key it is (its accessible name), and its face.
touch_button() {
  local code=$1 key name face
  case $code in
  Arrow*) name=${code#Arrow} key=$code
    case $name in Up) face='&#9650;' ;; Down) face='&#9660;' ;; Left) face='&#9664;' ;; *) face='&#9654;' ;; esac ;;
  Key[A-Z]) name=${code#Key} key=${name,,} face=$name ;;
  Escape) name=Escape key=Escape face=Esc ;;
  Space) name=Space key=' ' face=Space ;;
  *) echo "package web: games.list gives $game the touch key $code, which has no button" >&2; exit 1 ;;
  esac
  printf '<button type="button" data-code="%s" data-key="%s" aria-label="%s">%s</button>' \
    "$code" "$key" "$name" "$face"
}

# A game's pads of on-screen buttons, from its "touch" lines.
touch_pads() {
  local line side rows row code html
  while read -r side rows; do
    [[ $side == left || $side == right ]] || {
      echo "package web: games.list gives $1 a touch line for '$side', not left or right" >&2
      exit 1
    }
    html="<div class=\"pad $side\">"
    IFS='/' read -ra row <<<"$rows"
    for line in "${row[@]}"; do
      html+='<div class="row">'
      for code in $line; do
        if [ "$code" = . ]; then html+='<span class="gap"></span>'; else html+=$(touch_button "$code"); fi
      done
      html+='</div>'
    done
    printf '%s</div>\n' "$html"
  done < <(arcade_game_field "$1" touch)
}

# A template with @GAME@, @KEYS@, @RULES1@, @RULES2@, @TOUCH@ (the pads)
# and @FKEY@, @FKEYTEXT@ (F for full screen, where no game key is F) filled
# in from games.list, literally.
fill() {
  local text name=$2 keys rules touch fkey=KeyF fkeytext=", or F"
  keys=$(arcade_game_field "$name" keys)
  mapfile -t rules < <(arcade_game_field "$name" rules)
  [ -n "$keys" ] && [ ${#rules[@]} -eq 2 ] || {
    echo "package web: games.list gives $name no keys or not two lines of rules" >&2
    exit 1
  }
  touch=$(game=$name touch_pads "$name")
  [ -n "$touch" ] || {
    echo "package web: games.list gives $name no touch buttons" >&2
    exit 1
  }
  if [[ $touch == *'data-code="KeyF"'* ]]; then fkey="" fkeytext=""; fi
  text=$(<"$1")
  text=${text//@TOUCH@/"${touch%$'\n'}"}
  text=${text//@FKEYTEXT@/"$fkeytext"}
  text=${text//@FKEY@/"$fkey"}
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
# Each game page installs as an app: its manifest, and its icons cut from
# the frame its "icon" line in games.list names, as the Debian package's
# menu icons are (tools/package/deb.cmake), by the native playback.
# ARCADE_HOST_TOOLS may name a native build's folder that already holds both
# (./test passes the optimised build's), which saves building them again.
tools=${ARCADE_HOST_TOOLS:-}
if [ -z "$tools" ]; then
  cmake --preset play >/dev/null
  cmake --build --preset play -j "$(nproc)" --target playback make_icon
  tools=build/play/bin
fi
for tool in playback make_icon; do
  [ -x "$tools/$tool" ] || {
    echo "package web: ARCADE_HOST_TOOLS names '$tools', which holds no $tool" >&2
    exit 1
  }
done
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
json() { local text=${1//\\/\\\\}; printf '"%s"' "${text//\"/\\\"}"; }
for game in "${games[@]}"; do
  read -r script frame square <<<"$(arcade_game_field "$game" icon)"
  script_args=()
  [ "$script" = - ] || script_args=(--script "$script")
  "$tools/playback" "$game" "${script_args[@]}" --frames "$frame" --dump "$frames/$game" \
    --dump-frames "$frame" 2>/dev/null
  "$tools/make_icon" "$frames/$game/frame-$(printf %05d "$frame").png" "$square" "$frames/icons" "$game" 192 512
  for size in 192 512; do cp "$frames/icons/${size}x$size/apps/$game.png" "$out/$game-$size.png"; done
  cat >"$out/$game.webmanifest" <<MANIFEST
{
  "name": $(json "$(arcade_game_field "$game" label)"),
  "short_name": $(json "$(arcade_game_field "$game" label)"),
  "description": $(json "$(arcade_game_field "$game" comment)"),
  "start_url": "$game.html",
  "scope": "./",
  "display": "fullscreen",
  "background_color": "#000000",
  "theme_color": "#000000",
  "icons": [
    {"src": "$game-192.png", "sizes": "192x192", "type": "image/png"},
    {"src": "$game-512.png", "sizes": "512x512", "type": "image/png"}
  ]
}
MANIFEST
done
cp LICENSE "$out/LICENSE"
linked=()
for game in "${games[@]}"; do linked+=("$game/$game.js"); done
bash tools/package/notices.sh write web build/web "$out/NOTICES.txt" "${linked[@]}"
index=$(<"$templates/index.html")
printf '%s\n' "${index//@CARDS@/"${cards%$'\n'}"}" >"$out/index.html"

# The service worker keeps every file of this version, under a version
# that is the hash of them all: any change makes a new one.
version=$(cd "$out" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-16)
files=$(cd "$out" && find . -type f -printf '%P\n' | LC_ALL=C sort | sed "s/.*/'&'/" | paste -sd, -)
sw=$(<"$templates/sw.js")
sw=${sw//@VERSION@/"$version"}
printf '%s\n' "${sw//@FILES@/"'./',$files"}" >"$out/sw.js"

echo "dist/web:" >&2
for game in "${games[@]}"; do
  printf '  %-10s %8d bytes .wasm, %7d bytes .js\n' "$game" "$(stat -c %s "$out/$game.wasm")" \
    "$(stat -c %s "$out/$game.js")" >&2
done
