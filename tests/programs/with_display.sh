#!/usr/bin/env bash
# with_display.sh COMMAND... — runs a real-window test when a display works:
# the suite's own Xvfb (ARCADE_DISPLAY_FILE, written by display.sh), else
# DISPLAY. Without one the test is skipped (exit 77), unless
# ARCADE_REQUIRE_DISPLAY=1 (./test and CI set it): then it fails, so that a
# broken display can never pass as a skipped suite.
set -uo pipefail

if [ -n "${ARCADE_DISPLAY_FILE:-}" ] && [ -s "$ARCADE_DISPLAY_FILE" ]; then
  read -r DISPLAY _ <"$ARCADE_DISPLAY_FILE"
  export DISPLAY
fi

unavailable() {
  if [ "${ARCADE_REQUIRE_DISPLAY:-0}" = 1 ]; then
    echo "FAIL: a display is required (ARCADE_REQUIRE_DISPLAY=1) but $*" >&2
    exit 1
  fi
  echo "skipped: $*" >&2
  exit 77
}

[ -n "${DISPLAY:-}" ] || unavailable "DISPLAY is not set"
command -v xdotool >/dev/null 2>&1 || unavailable "xdotool is not installed"
command -v xdpyinfo >/dev/null 2>&1 || unavailable "xdpyinfo is not installed"
xdpyinfo >/dev/null 2>&1 || unavailable "display $DISPLAY does not answer"

exec "$@"
