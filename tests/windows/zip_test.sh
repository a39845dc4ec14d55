#!/usr/bin/env bash
# zip_test.sh ZIP_SCRIPT BUILD_DIR — the Windows release zip holds exactly
# every game of games.list, playback.exe, README.txt, LICENSE.txt and
# NOTICES.txt in one folder, sorted, each
# dated SOURCE_DATE_EPOCH with fixed permissions, the programs as built; and
# two zips made in different time zones, under different umasks, at
# different moments, are the same bytes. The version of project() is in
# README.txt and, when zip.sh is given a folder, in the zip's name.
set -uo pipefail
zip_script=$1 build=$2
. "$(dirname "$0")/../../tools/sh/games.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export SOURCE_DATE_EPOCH=1700000000  # 2023-11-14 22:13:20 UTC
(umask 022 && TZ=UTC bash "$zip_script" "$build" "$dir/first.zip" >/dev/null) || fail "zip.sh failed"
sleep 1
(umask 077 && TZ=Pacific/Auckland bash "$zip_script" "$build" "$dir/second.zip" >/dev/null) || fail "zip.sh failed"
cmp -s "$dir/first.zip" "$dir/second.zip" || fail "two zips of the same programs differ"

listing=$(TZ=UTC zipinfo "$dir/first.zip" | grep '^-')
names=$(awk '{ print $NF }' <<<"$listing" | tr '\n' ' ')
programs=(tools/playback)
for game in $(arcade_games); do programs+=("$game/$game"); done
expected=$({
  echo fairytale-arcade/README.txt
  echo fairytale-arcade/LICENSE.txt
  echo fairytale-arcade/NOTICES.txt
  for program in "${programs[@]}"; do echo "fairytale-arcade/${program##*/}.exe"; done
} | LC_ALL=C sort | tr '\n' ' ')
[ "$names" = "$expected" ] || fail "entries: $names; expected: $expected"
bad=$(awk '$1 != "-rw-r--r--" || $(NF-2) != "23-Nov-14" || $(NF-1) != "22:13"' <<<"$listing")
[ -z "$bad" ] || fail "entries not dated 2023-11-14 22:13 with mode rw-r--r--: $bad"

for program in "${programs[@]}"; do
  unzip -p "$dir/first.zip" "fairytale-arcade/$(basename "$program").exe" | cmp -s - "$build/$program.exe" ||
    fail "$(basename "$program").exe in the zip is not the one built"
done
for text in README.txt LICENSE.txt NOTICES.txt; do
  unzip -p "$dir/first.zip" "fairytale-arcade/$text" | sed -n 1p | grep -q $'\r$' || fail "$text has no Windows line ends"
done
unzip -p "$dir/first.zip" fairytale-arcade/LICENSE.txt | tr -d '\r' | cmp -s - "$(dirname "$0")/../../LICENSE" ||
  fail "LICENSE.txt is not the repository's LICENSE"

version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' "$(dirname "$zip_script")/../../CMakeLists.txt")
[ -n "$version" ] || fail "no version in project()"
unzip -p "$dir/first.zip" fairytale-arcade/README.txt | grep -q "^Version $version"$'\r$' ||
  fail "README.txt does not say 'Version $version'"
named=$(bash "$zip_script" "$build" "$dir/dist/") || fail "zip.sh into a folder failed"
[ "$named" = "$dir/dist/fairytale-arcade-$version-windows.zip" ] && cmp -s "$named" "$dir/first.zip" ||
  fail "zip.sh into a folder wrote '$named', not the same zip as fairytale-arcade-$version-windows.zip"
echo "zip: ok ($(wc -c <"$dir/first.zip") bytes, $(wc -l <<<"$listing") entries)"
