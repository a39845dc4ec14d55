#!/usr/bin/env bash
# display.sh start|stop FILE — the window tests' own X server, as a ctest
# fixture: start runs an Xvfb on a free display and writes "DISPLAY PID" to
# FILE; stop ends it and removes FILE. Without Xvfb, start writes nothing
# and the window tests skip, or fail under ARCADE_REQUIRE_DISPLAY=1
# (with_display.sh).
set -uo pipefail
action=$1 file=$2

case $action in
start)
  rm -f "$file"
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "display: no Xvfb; the window tests will find no display" >&2
    exit 0
  fi
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  # Its own session and no inherited output: ctest would otherwise wait for
  # the server to close the test's output before the fixture counts as done.
  setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    if xdpyinfo -display ":$n" >/dev/null 2>&1; then
      echo ":$n $pid" >"$file"
      echo "display: Xvfb on :$n (pid $pid)"
      exit 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  echo "display: Xvfb on :$n did not start" >&2
  exit 1
  ;;
stop)
  if [ -f "$file" ]; then
    read -r _ pid <"$file"
    kill "$pid" 2>/dev/null
    rm -f "$file"
  fi
  exit 0
  ;;
*)
  echo "usage: display.sh start|stop FILE" >&2
  exit 2
  ;;
esac
