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
window_start "$name" "$program"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended without waiting for its message box to be closed"
xdotool key --window "$window" Return 2>/dev/null
within 3 bash -c "! kill -0 $pid 2>/dev/null" || xdotool key Return
window_ended "the message box was closed"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -q "^$name: cannot open a window: ." "$err_file" || fail "no line '$name: cannot open a window: ...' on stderr"
echo "failure box: ok ($(grep -m1 "cannot open a window" "$err_file"))"
