#!/usr/bin/env bash
# failure_box.sh PROGRAM NAME — a game that cannot start says why where a
# player sees it: run with no renderer (ARCADE_NO_RENDERER, as when none works),
# it prints "NAME: cannot open a window: <reason>" to standard error, shows a
# message box titled NAME that waits to be closed, and once Return closes it
# exits with status 1. PROGRAM may be a launcher of the Windows program under
# Wine, whose box is Windows' own.
. "$(dirname "$0")/window_helpers.sh"
program=$1 name=$2
export ARCADE_NO_RENDERER=1
window_wait=${window_wait:-90}

# The box's window. SDL's own box on X11 gives its name in UTF-8 alone, which
# xdotool's search does not read, so xwininfo's list of windows is asked too.
find_box() {
  xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1
  xwininfo -root -tree 2>/dev/null | awk -v title="\"$name\":" '$2 == title { print $1; exit }'
}
# Xvfb now and then refuses a connection made while another client connects
# (window_helpers.sh says more): a program that could not reach the display
# at all is started again, twice at most.
for attempt in 1 2 3; do
  "$program" >"$out_file" 2>"$err_file" &
  pid=$!
  window=""
  for _ in $(seq $((window_wait * 10))); do
    window=$(find_box | head -1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null && fail "no message box titled '$name' within $window_wait s"
  wait "$pid" 2>/dev/null
  grep -q "ARCADE_NO_RENDERER" "$err_file" || [ "$attempt" -eq 3 ] ||
    { echo "note: the program did not reach the display on attempt $attempt; starting it again" >&2; continue; }
  fail "the program ended without showing a message box"
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended without waiting for its message box to be closed"
xdotool key --window "$window" Return 2>/dev/null
within 3 bash -c "! kill -0 $pid 2>/dev/null" || xdotool key Return
window_ended "the message box was closed"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -q "^$name: cannot open a window: ." "$err_file" || fail "no line '$name: cannot open a window: ...' on stderr"
echo "failure box: ok ($(grep -m1 "cannot open a window" "$err_file"))"
