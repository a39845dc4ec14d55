#!/usr/bin/env bash
# zip.sh BUILD_DIR OUT.zip — the Windows release: the three games,
# playback.exe and README.txt, in one folder "fairytale-arcade" of a zip
# file. The zip is reproducible: entries sorted, every file dated
# SOURCE_DATE_EPOCH (default: the last commit's time, else 2000-01-01) with
# fixed permissions and no owner or extra time fields, so the same
# programs always give the same bytes.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 946684800)
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/fairytale-arcade
mkdir "$folder"
for program in hedgerace/hedgerace stackband/stackband ropetower/ropetower tools/playback; do
  [ -f "$build/$program.exe" ] || { echo "zip.sh: no $build/$program.exe (build the windows preset first)" >&2; exit 1; }
  install -m 644 "$build/$program.exe" "$folder/"
done
# Windows' own line ends, for Notepad.
sed 's/$/\r/' "$here/README.txt" >"$folder/README.txt"
chmod 755 "$folder"
chmod 644 "$folder"/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$folder" "$folder"/*

mkdir -p "$(dirname "$out")"
rm -f "$out"
# zip stores local time: pin the zone so the date is the same everywhere.
(cd "$stage" && find fairytale-arcade -type f | LC_ALL=C sort |
  TZ=UTC zip -q -X -D "$out" -@)
echo "$out"
