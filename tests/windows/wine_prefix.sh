#!/usr/bin/env bash
# wine_prefix.sh create|remove — the Wine prefix ($WINEPREFIX) that the
# Windows tests of one run share: made fresh once, before them, and removed
# after them. Creating it says how long Wine took to start a new prefix.
# Wine's Direct3D runs its commands on a thread of their own that polls for
# work, most of a core per game on this GPU-less display; the prefix turns
# that thread off, so the window tests leave the processor to the tests
# beside them.
set -uo pipefail
[ -n "${WINEPREFIX:-}" ] || { echo "FAIL: WINEPREFIX is not set" >&2; exit 1; }

case ${1:-} in
create)
  wineserver -k 2>/dev/null
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  start=$(date +%s%N)
  wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; echo "FAIL: wineboot failed" >&2; exit 1; }
  # wineboot returns before the prefix's server has finished its work.
  wineserver -w
  end=$(date +%s%N)
  [ -f "$WINEPREFIX/system.reg" ] || { cat "$WINEPREFIX.log" >&2; echo "FAIL: no prefix made" >&2; exit 1; }
  echo "a fresh Wine prefix took $(((end - start) / 1000000)) ms to start ($WINEPREFIX)"
  wine reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f >>"$WINEPREFIX.log" 2>&1 ||
    { cat "$WINEPREFIX.log" >&2; echo "FAIL: cannot set the Direct3D setting" >&2; exit 1; }
  wineserver -w
  ;;
remove)
  wineserver -k 2>/dev/null
  rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
  echo "Wine prefix removed"
  ;;
*)
  echo "usage: wine_prefix.sh create|remove" >&2
  exit 2
  ;;
esac
