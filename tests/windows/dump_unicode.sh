#!/usr/bin/env bash
# dump_unicode.sh PLAYBACK.EXE — under Wine, playback.exe writes its frames
# into a folder whose name is not ASCII ("Bilder_äö"): the name reaches the C
# runtime as UTF-8 (the manifest's code page), so the folder it makes and the
# files it writes into it are the same one.
set -uo pipefail
exe=$(realpath "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
folder="Bilder_äö"
(cd "$dir" && timeout 300 wine "$exe" demo --frames 3 --dump "$folder" >"$dir/out" 2>"$dir/err")
status=$?
[ "$status" -eq 0 ] || { cat "$dir/err" >&2; fail "playback.exe --dump $folder: exit status $status"; }
found=$(cd "$dir/$folder" 2>/dev/null && ls) || fail "no folder $folder (the folders made: $(ls "$dir"))"
[ "$found" = $'frame-00001.png\nframe-00002.png\nframe-00003.png' ] || fail "in $folder: $found"
echo "dump into $folder: ok"
