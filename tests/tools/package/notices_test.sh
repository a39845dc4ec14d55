#!/usr/bin/env bash
# notices_test.sh — the notice that travels with the programs lists every
# component each program links (tools/package/notices.sh, which relinks them):
#   notices_test.sh windows ZIP_SCRIPT BUILD   NOTICES.txt of the zip that ZIP_SCRIPT makes of BUILD
#   notices_test.sh web DIST BUILD             DIST/NOTICES.txt (./package web) for the games in BUILD
#   notices_test.sh self-check KIND CXX BUILD PROGRAM
#       the check refuses a notice that leaves out one of PROGRAM's
#       components or its licence, and a program that CXX links with a
#       library notices.sh does not know
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
notices=$root/tools/package/notices.sh
. "$root/tools/sh/games.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case $1 in
windows)
  zip_script=$2 build=$3
  programs=(tools/playback.exe)
  for game in $(arcade_games); do programs+=("$game/$game.exe"); done
  SOURCE_DATE_EPOCH=0 bash "$zip_script" "$build" "$work/release.zip" >/dev/null || fail "zip.sh failed"
  unzip -p "$work/release.zip" fairytale-arcade/NOTICES.txt | tr -d '\r' >"$work/NOTICES.txt"
  bash "$notices" check windows "$build" "$work/NOTICES.txt" "${programs[@]}"
  ;;
web)
  dist=$2 build=$3
  programs=()
  for game in $(arcade_games); do programs+=("$game/$game.js"); done
  cmp -s "$dist/LICENSE" "$root/LICENSE" || fail "$dist/LICENSE is not the repository's LICENSE"
  bash "$notices" check web "$build" "$dist/NOTICES.txt" "${programs[@]}"
  ;;
self-check)
  kind=$2 cxx=$3 build=$4 program=$5
  name=${program##*/}
  bash "$notices" write "$kind" "$build" "$work/full" "$program" || fail "notices.sh write failed"
  bash "$notices" check "$kind" "$build" "$work/full" "$program" >/dev/null || fail "the full notice does not pass"
  # Each listed component in turn: left out of the program's line, and its
  # licence's heading removed.
  listed=$(sed -n "s/^  $name: //p" "$work/full")
  [ -n "$listed" ] || fail "the notice lists nothing for $name"
  IFS=, read -ra components <<<"$listed"
  for component in "${components[@]}"; do
    component=${component# }
    others=$(sed "s/\(^\|, \)$component\(, \|$\)/\1/; s/, $//" <<<"$listed")
    sed "s/^  $name: .*/  $name: $others/" "$work/full" >"$work/short"
    bash "$notices" check "$kind" "$build" "$work/short" "$program" 2>/dev/null &&
      fail "a notice without $component in $name's line passes"
    # A component a Linux program only links at run time carries no text.
    case $(grep -A1 -xF "$component" "$work/full" | sed -n 2p) in "Licence as"*)
      grep -vxF "$component" "$work/full" >"$work/short"
      bash "$notices" check "$kind" "$build" "$work/short" "$program" 2>/dev/null &&
        fail "a notice without $component's licence passes"
      ;;
    esac
  done
  # A program that links a library of no known component: a Ninja build of
  # one object and one archive outside the build.
  mkdir -p "$work/fixture/build" "$work/fixture/elsewhere"
  printf 'int extra();\nint main() { return extra(); }\n' >"$work/fixture/main.cpp"
  printf 'int extra() { return 0; }\n' >"$work/fixture/extra.cpp"
  (cd "$work/fixture" && "$cxx" -c extra.cpp -o extra.o && ar rcs elsewhere/libextra.a extra.o) ||
    fail "cannot build the fixture's library"
  cat >"$work/fixture/build/build.ninja" <<EOF
rule compile
  command = $cxx -c \$in -o \$out
rule link
  command = $cxx \$in -o \$out $work/fixture/elsewhere/libextra.a
build main.o: compile $work/fixture/main.cpp
build program: link main.o
EOF
  ninja -C "$work/fixture/build" program >/dev/null || fail "cannot build the fixture"
  bash "$notices" components "$kind" "$work/fixture/build" program >/dev/null 2>"$work/error" &&
    fail "a program linking libextra.a passes"
  grep -q "libextra.a" "$work/error" || fail "the refusal does not name libextra.a: $(cat "$work/error")"
  echo "notices self-check: a notice without any of $listed, or a program linking libextra.a, is refused"
  ;;
*) fail "unknown check '$1'" ;;
esac
