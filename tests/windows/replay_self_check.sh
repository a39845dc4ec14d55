#!/usr/bin/env bash
# replay_self_check.sh LINUX_PLAYBACK — replay.sh must see where two runs
# part and say so: here the "Windows" side is the Linux playback itself, run
# through a stand-in for wine that alters its output in one way per case.
set -uo pipefail
linux=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

mkdir "$dir/bin"
cat >"$dir/bin/wine" <<'STANDIN'
#!/usr/bin/env bash
# wine EXE ARGS... — runs the Linux playback instead of EXE, then alters.
shift
case $REPLAY_CASE in
same) exec "$REPLAY_LINUX" "$@" ;;
field) "$REPLAY_LINUX" "$@" | sed '3s/"boxX":[0-9]*/"boxX":999/' ;;
shorter) "$REPLAY_LINUX" "$@" | head -n 4 ;;
picture)
  "$REPLAY_LINUX" "$@"
  printf 'x' | dd of=windows/frame-00002.png bs=1 seek=100 conv=notrunc status=none
  ;;
esac
STANDIN
chmod +x "$dir/bin/wine"
printf '#: pictures 1-20\n0 down Right\n5 up Right\n8 tap Escape\n' >"$dir/script"

failures=0
# expect CASE STATUS TEXT — replay.sh exits with STATUS and says TEXT.
expect() {
  local case=$1 status=$2 text=$3 got
  REPLAY_CASE=$case REPLAY_LINUX=$linux PATH="$dir/bin:$PATH" \
    bash "$here/replay.sh" "$linux" "$linux" demo "$dir/script" >"$dir/out" 2>&1
  got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" "$dir/out"; then
    echo "FAIL: case $case: status $got (wanted $status), output:" >&2
    cat "$dir/out" >&2
    failures=$((failures + 1))
  fi
}
expect same 0 "8 frames traced and 8 pictures identical"
expect field 1 'traces differ at frame 3, field "boxX": Linux 372, Windows 999'
expect shorter 1 "the Windows trace ends after frame 4"
expect picture 1 "the pictures of frame 2 differ"
[ "$failures" -eq 0 ] || exit 1
echo "replay self-check: ok"
