#!/usr/bin/env bash
# resources.sh EXE VERSION [PLAYBACK MAKE_ICON PNG_SAME_PIXELS] — what
# Windows reads from a program's resources, read back with wrestool
# (icoutils): the manifest (runs as the user, Windows 7 to 11, UTF-8 as the
# process's code page, DPI aware at the system's scale), the version
# information (product, VERSION, a description; a game's is its label and
# comment from games.list) and, given the native tools, the game's icon: each
# of its 16, 32, 48 and 256 px pictures must hold the very pixels make_icon
# cuts for the Debian package from the frame of the game's "icon" line.
set -uo pipefail
exe=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/tools/sh/games.sh"
name=$(basename "$exe" .exe)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $name.exe: $*" >&2
  exit 1
}
[ -f "$exe" ] || fail "no $exe"

wrestool -x --raw --type=24 --name=1 "$exe" >"$dir/manifest" 2>/dev/null
[ -s "$dir/manifest" ] || fail "no application manifest (resource 24/1)"
for setting in '<activeCodePage [^>]*>UTF-8</activeCodePage>' '<dpiAware [^>]*>true</dpiAware>' \
  '<dpiAwareness [^>]*>system</dpiAwareness>' 'level="asInvoker"' \
  'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' 'supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"'; do
  grep -q -- "$setting" "$dir/manifest" || fail "the manifest lacks $setting"
done
xmllint --noout "$dir/manifest" 2>/dev/null || ! command -v xmllint >/dev/null || fail "the manifest is not well-formed XML"

# The version block's strings are UTF-16, each key followed by its value.
wrestool -x --raw --type=16 "$exe" >"$dir/version" 2>/dev/null
[ -s "$dir/version" ] || fail "no version information (resource 16)"
strings=$(iconv -f UTF-16LE -t UTF-8 "$dir/version" 2>/dev/null | tr -c '[:print:]' '\n' | grep -v '^$')
value() { grep -A1 -x -- "$1" <<<"$strings" | sed -n 2p; }
[ "$(value ProductName)" = "Fairy-tale arcade" ] || fail "ProductName is '$(value ProductName)'"
[ "$(value ProductVersion)" = "$version" ] || fail "ProductVersion is '$(value ProductVersion)', not $version"
[ "$(value FileVersion)" = "$version" ] || fail "FileVersion is '$(value FileVersion)', not $version"
[ "$(value OriginalFilename)" = "$name.exe" ] || fail "OriginalFilename is '$(value OriginalFilename)'"
description=$(value FileDescription)
[ -n "$description" ] || fail "no FileDescription"
if [ $# -eq 2 ]; then
  echo "$name.exe: manifest and version $version ok ($description)"
  exit 0
fi

playback=$3 make_icon=$4 same_pixels=$5
expected="$(arcade_game_field "$name" label) - $(arcade_game_field "$name" comment)"
[ "$description" = "$expected" ] || fail "FileDescription is '$description', not '$expected'"
read -r script frame square <<<"$(arcade_game_field "$name" icon)"
script_args=()
[ "$script" = - ] || script_args=(--script "$root/$script")
"$playback" "$name" "${script_args[@]}" --frames "$frame" --dump "$dir/frames" --dump-frames "$frame" 2>/dev/null ||
  fail "playback could not draw frame $frame"
"$make_icon" "$dir/frames/frame-$(printf %05d "$frame").png" "$square" "$dir/debian" "$name" 16 32 48 256 ||
  fail "make_icon failed"
wrestool -x --type=14 "$exe" -o "$dir/program.ico" 2>/dev/null
[ -s "$dir/program.ico" ] || fail "no icon (resource 14, a group icon)"
sizes=$(icotool -l "$dir/program.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')
[ "$sizes" = "16 32 48 256 " ] || fail "the icon holds the sizes $sizes, not 16 32 48 256"
for size in 16 32 48 256; do
  icotool -x --width="$size" -o "$dir/ico-$size.png" "$dir/program.ico" || fail "icotool cannot read the $size px icon"
  "$same_pixels" "$dir/ico-$size.png" "$dir/debian/${size}x$size/apps/$name.png" "$size" ||
    fail "the $size px icon differs from the Debian package's picture"
done
echo "$name.exe: manifest, version $version ($description), icon of ${sizes% } px ok"
