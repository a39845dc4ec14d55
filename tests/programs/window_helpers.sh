# window_helpers.sh — sourced by the real-window test scripts.
#   window_start TITLE PROGRAM [ARGS...]  starts the program with its output in
#       $out_file / $err_file, finds its window by exact title ($window),
#       focuses it (the test server has no window manager, so keys go to the
#       focused window) and waits for the program's first picture in it; it
#       waits $window_wait seconds for the window (30 unless set)
#   window_ended WHAT   waits up to 20 s for the program to end; sets $status
#   window_exited_ok WHAT   the same, and fails unless the status is 0
#   colour X Y W H R G B    "count hash" of the pixels of one colour in a part
#       of the window (needs $colour_count); count ... gives the count alone
#   held_still PAUSE LOOKS COMMAND...  waits for two equal outputs of COMMAND
#       PAUSE seconds apart (at most LOOKS looks after the first); the last
#       output is left in $look; fails (returns 1) if it never holds still
#   within SECONDS COMMAND...  runs COMMAND every tenth of a second until it
#       succeeds (returns 0) or SECONDS have passed (returns 1)
#   differs LOOK COMMAND...  succeeds when COMMAND's output is not LOOK (for
#       within: wait until a look changes)
#   fail MESSAGE        kills the program and fails the test
set -uo pipefail

pid=""
window=""
work_dir=$(mktemp -d)
out_file=$work_dir/stdout
err_file=$work_dir/stderr
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work_dir"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$err_file" ] && { echo "--- program stderr:" >&2; cat "$err_file" >&2; }
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  pid=""
  exit 1
}

window_start() {
  local title=$1
  shift
  # Xvfb now and then refuses a connection made while another client is
  # connecting (about one in a few hundred here, more under load), and the
  # window search below connects every tenth of a second. A program that
  # could not reach the server is therefore started again, twice at most;
  # any other early end fails at once.
  local attempt
  for attempt in 1 2 3; do
    "$@" >"$out_file" 2>"$err_file" &
    pid=$!
    window=""
    for _ in $(seq $((${window_wait:-30} * 10))); do
      window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1)
      [ -n "$window" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$window" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
      if [ "$attempt" -lt 3 ] && grep -q "cannot open a window" "$err_file"; then
        echo "note: the program could not reach the display on attempt $attempt; starting it again" >&2
        wait "$pid" 2>/dev/null
        pid=""
        sleep 0.2
        continue
      fi
      fail "the program ended before its window showed"
    fi
    break
  done
  [ -n "$window" ] || fail "no window titled '$title' within ${window_wait:-30} s"
  [ "$(xdotool getwindowname "$window")" = "$title" ] || fail "title is '$(xdotool getwindowname "$window")'"
  xdotool windowfocus --sync "$window" || fail "could not focus the window"
  window_drawn
}

# A window shows all black until the program presents its first picture,
# which takes a while where the renderer starts slowly (Direct3D under Wine);
# every program here draws something else first. Without a colour counter
# there is nothing to look with, and the test goes on at once.
window_drawn() {
  [ -n "${colour_count:-}" ] || return 0
  local size width height black
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  width=${size%x*} height=${size#*x}
  for _ in $(seq 300); do
    black=$(count 0 0 "$width" "$height" 0 0 0 2>/dev/null)
    [ -n "$black" ] && [ "$black" -lt $((width * height)) ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended before it drew its first picture"
    sleep 0.1
  done
  fail "the window stayed black for 30 s"
}

window_ended() {
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 20 s after $1"
  wait "$pid"
  status=$?
  pid=""
}

# Waits up to 5 s for a line in the program's standard output.
wait_for_output() {
  for _ in $(seq 50); do
    grep -qx -- "$1" "$out_file" && return 0
    sleep 0.1
  done
  fail "no line '$1' in the output: $(tr '\n' ' ' <"$out_file")"
}

window_exited_ok() {
  window_ended "$1"
  [ "$status" -eq 0 ] || fail "exit status $status after $1"
}

held_still() {
  local pause=$1 looks=$2 now
  shift 2
  look=$("$@")
  for _ in $(seq "$looks"); do
    sleep "$pause"
    now=$("$@")
    [ "$now" = "$look" ] && return 0
    look=$now
  done
  return 1
}

within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

differs() {
  local expected=$1
  shift
  [ "$("$@")" != "$expected" ]
}

colour() { "$colour_count" "$window" "$@"; }
count() { colour "$@" | cut -d' ' -f1; }
