#!/usr/bin/env bash
# zip.sh BUILD_DIR OUT.zip|OUT_DIR/ — the Windows release: the games of
# games.list, playback.exe, README.txt (each game's notes from the list,
# and the version the programs were built as), LICENSE.txt and NOTICES.txt
# (what the programs contain from others, from their link), in one folder
# "fairytale-arcade" of a zip file; given a folder (an existing one, or a
# path ending in /), the zip is OUT_DIR/fairytale-arcade-VERSION-windows.zip.
# It prints the zip's path. The zip is reproducible: entries sorted, every file dated
# SOURCE_DATE_EPOCH (default: the last commit's time, else 2000-01-01) with
# fixed permissions and no owner or extra time fields, so the same
# programs always give the same bytes.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/sh/games.sh"

# The version of project() that the build configured (its version information too).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)
[ -n "$version" ] || { echo "zip.sh: no project version in $build/CMakeCache.txt (configure the windows preset first)" >&2; exit 1; }
if [[ "$2" == */ ]] || [ -d "$out" ]; then out=$out/fairytale-arcade-$version-windows.zip; fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 946684800)
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/fairytale-arcade
mkdir "$folder"
mapfile -t games < <(arcade_games)
programs=()
for game in "${games[@]}"; do programs+=("$game/$game"); done
for program in "${programs[@]}" tools/playback; do
  [ -f "$build/$program.exe" ] || { echo "zip.sh: no $build/$program.exe (build the windows preset first)" >&2; exit 1; }
  install -m 644 "$build/$program.exe" "$folder/"
done
# Each game's notes: "GAME.exe - " and the first line, the others indented.
notes=""
for game in "${games[@]}"; do
  notes+=$(arcade_game_field "$game" help | sed "1s/^/$game.exe - /; 2,\$s/^/  /")$'\n\n'
done
readme=$(<"$here/README.txt")
readme=${readme//@VERSION@/$version}
# Windows' own line ends, for Notepad.
printf '%s\n' "${readme//@GAMES@$'\n'/"$notes"}" | sed 's/$/\r/' >"$folder/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$folder/LICENSE.txt"
exes=()
for program in "${programs[@]}" tools/playback; do exes+=("$program.exe"); done
bash "$root/tools/package/notices.sh" write windows "$build" "$stage/NOTICES" "${exes[@]}"
sed 's/$/\r/' "$stage/NOTICES" >"$folder/NOTICES.txt"
chmod 755 "$folder"
chmod 644 "$folder"/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$folder" "$folder"/*

mkdir -p "$(dirname "$out")"
rm -f "$out"
# zip stores local time: pin the zone so the date is the same everywhere.
(cd "$stage" && find fairytale-arcade -type f | LC_ALL=C sort |
  TZ=UTC zip -q -X -D "$out" -@)
echo "$out"
