#!/usr/bin/env bash
# make_icon_cli.sh PLAYBACK MAKE_ICON — the icon tool's command line, on a
# frame of the platform demo (a blue 80 x 80 box at (360, 260) on a dark
# ground): the icon theme's layout, sizes, and the refusals.
set -uo pipefail
playback=$1 make_icon=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$dir/err" ] && { echo "--- stderr:" >&2; cat "$dir/err" >&2; }
  exit 1
}

"$playback" demo --frames 1 --dump "$dir/frames" 2>/dev/null || fail "playback could not dump the demo's frame"
frame=$dir/frames/frame-00001.png

# expect STATUS TEXT ARGS... — make_icon ARGS... exits STATUS, saying TEXT.
expect() {
  local status=$1 text=$2
  shift 2
  "$make_icon" "$@" >/dev/null 2>"$dir/err"
  local actual=$?
  [ "$actual" -eq "$status" ] || fail "make_icon $* exited $actual, not $status"
  grep -qF -- "$text" "$dir/err" || fail "make_icon $*: no '$text' in the message"
}

# The box with a margin of ground, at three sizes.
"$make_icon" "$frame" 340,240,120 "$dir/icons" demo 32 64 128 2>"$dir/err" || fail "make_icon failed"
for size in 32 64 128; do
  icon=$dir/icons/${size}x${size}/apps/demo.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon: $(file -b "$icon" 2>&1)"
done

expect 2 "usage: make_icon" "$frame" 340,240,120 "$dir/icons" demo
expect 2 "'340,240' is not X,Y,SIDE" "$frame" 340,240 "$dir/icons" demo 32
expect 2 "'1,2,3,4' is not X,Y,SIDE" "$frame" 1,2,3,4 "$dir/icons" demo 32
expect 2 "'0,0,0' is not X,Y,SIDE" "$frame" 0,0,0 "$dir/icons" demo 32
expect 2 "'0' is not an icon size" "$frame" 340,240,120 "$dir/icons" demo 32 0
expect 2 "does not lie inside the 800 x 600 picture" "$frame" 700,0,101 "$dir/icons" demo 32
expect 1 "is one flat colour" "$frame" 360,260,80 "$dir/icons" flat 32
[ -e "$dir/icons/32x32/apps/flat.png" ] && fail "a flat square still made an icon"
expect 1 "make_icon: cannot read $dir/no-such-frame.png: " "$dir/no-such-frame.png" 340,240,120 "$dir/icons" demo 32
echo "make_icon: ok"
