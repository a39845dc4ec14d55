#!/usr/bin/env bash
# replay.sh LINUX_PLAYBACK PLAYBACK_EXE GAME SCRIPT — plays one script
# through the Linux playback and through playback.exe under Wine, each
# tracing every frame and writing as PNG files the frames that the script's
# "#: pictures LIST" line names. The two runs must agree byte for byte: every trace line, every
# picture, the exit status and the stop reason. A difference names the first
# frame and field (or picture) where they part.
set -uo pipefail
linux=$(realpath "$1") exe=$(realpath "$2") game=$3 script=$4
dump_frames=$(sed -n 's/^#: pictures //p' "$script")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $game: $*" >&2
  exit 1
}
[ -n "$dump_frames" ] || fail "$script has no '#: pictures LIST' line"

# Both run in $dir with relative paths, which mean the same to Linux and to a
# Windows program under Wine.
cp "$script" "$dir/script"
play() {  # play NAME COMMAND...
  local name=$1
  shift
  (cd "$dir" && timeout 900 "$@" "$game" --script script --trace --dump "$name" --dump-frames "$dump_frames" \
    >"$name.trace" 2>"$name.err")
  echo $? >"$dir/$name.status"
  # The run's own summary, without Wine's line ends.
  grep "^playback: " "$dir/$name.err" | tr -d '\r' >"$dir/$name.summary"
}
play linux "$linux"
play windows wine "$exe"

for side in linux windows; do
  [ "$(cat "$dir/$side.status")" = 0 ] ||
    { cat "$dir/$side.err" >&2; fail "the $side playback exited with status $(cat "$dir/$side.status")"; }
done
[ -s "$dir/linux.trace" ] && [ -n "$(ls "$dir/linux")" ] || fail "the Linux run traced or dumped nothing"

# One '"key":value' line per top-level field of a trace line.
fields() {
  awk '{
    s = $0; n = length(s); depth = 0; quoted = 0; start = 2
    for (i = 1; i <= n; i++) {
      c = substr(s, i, 1)
      if (quoted) { if (c == "\\") i++; else if (c == "\"") quoted = 0; continue }
      if (c == "\"") quoted = 1
      else if (c == "{" || c == "[") depth++
      else if (c == "}" || c == "]") { if (--depth == 0) print substr(s, start, i - start) }
      else if (c == "," && depth == 1) { print substr(s, start, i - start); start = i + 1 }
    }
  }' <<<"$1"
}

# The frame a trace line belongs to.
frame_of() { sed -n 's/^{"frame":\([0-9]*\).*/\1/p' <<<"$1"; }

if ! report=$(cmp "$dir/linux.trace" "$dir/windows.trace" 2>&1); then
  case $report in
  *"EOF on $dir/windows.trace"*)
    fail "the Windows trace ends after frame $(frame_of "$(tail -1 "$dir/windows.trace")"); the Linux one goes on" ;;
  *"EOF on $dir/linux.trace"*)
    fail "the Windows trace goes on after the Linux one ends at frame $(frame_of "$(tail -1 "$dir/linux.trace")")" ;;
  esac
  line=$(sed -n 's/.*line \([0-9]*\).*/\1/p' <<<"$report")
  ours=$(sed -n "${line}p" "$dir/linux.trace")
  theirs=$(sed -n "${line}p" "$dir/windows.trace")
  first=$(diff <(fields "$ours") <(fields "$theirs") | sed -n 's/^< //p' | head -1)
  other=$(diff <(fields "$ours") <(fields "$theirs") | sed -n 's/^> //p' | head -1)
  fail "traces differ at frame $(frame_of "$ours"), field ${first%%:*}: Linux ${first#*:}, Windows ${other#*:}"
fi

linux_frames=$(cd "$dir/linux" && ls)
windows_frames=$(cd "$dir/windows" && ls)
[ "$linux_frames" = "$windows_frames" ] ||
  fail "different pictures written: Linux $(echo $linux_frames), Windows $(echo $windows_frames)"
for picture in $linux_frames; do
  cmp -s "$dir/linux/$picture" "$dir/windows/$picture" ||
    fail "the pictures of frame $((10#$(tr -dc 0-9 <<<"$picture"))) differ ($picture)"
done

[ "$(cat "$dir/linux.summary")" = "$(cat "$dir/windows.summary")" ] ||
  fail "the runs ended differently: Linux '$(cat "$dir/linux.summary")', Windows '$(cat "$dir/windows.summary")'"
echo "$game: $(wc -l <"$dir/linux.trace") frames traced and $(wc -w <<<"$linux_frames") pictures identical; $(cat "$dir/linux.summary")"
