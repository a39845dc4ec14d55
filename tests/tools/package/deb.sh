#!/usr/bin/env bash
# deb.sh DIST_DIR [X11_COLOUR_COUNT] — checks the Debian package that ./package deb wrote:
#   the file name and the version are those of CMakeLists.txt's project(),
#   and README.md's install command names that file;
#   the contents are exactly the games, their menu entries, icons and manual
#   pages, playback and its manual page, and the documentation, with the
#   right owners and modes;
#   the control fields, and dependencies only on SDL2's runtime, the C and
#   C++ runtimes and, for playback, libpng and zlib; the description's list
#   of games shown as a list;
#   the copyright file is machine-readable under the zlib licence, and
#   NOTICES lists all that each program links (relinked in build/deb);
#   every manual page is gzip -9n and says what its program is;
#   every menu entry and icon;
#   lintian finds no error;
#   then, in CI (CI=true) or when asked (ARCADE_INSTALL_TEST=1), as root or
#   through sudo without a password: apt-get installs it, the installed
#   last game of games.list opens its window (and, given the colour counter, draws in it)
#   and ends on Escape, apt-get purges it and
#   nothing of it is left on disk. That step installs system-wide, so
#   otherwise it is skipped, saying why.
set -uo pipefail
dist=$1 colour_count=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

. "$root/tools/sh/games.sh"
mapfile -t games < <(arcade_games)
package=fairytale-arcade
version=$(sed -n 's/^project(fairytale_arcade VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no VERSION in CMakeLists.txt's project()"
arch=$(dpkg --print-architecture)
deb=$dist/${package}_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"
grep -qF "sudo apt install ./dist/${package}_${version}_" "$root/README.md" ||
  fail "README.md does not install version $version (sudo apt install ./dist/${package}_${version}_...)"

# Contents: every file, its mode and owner; directories only as paths.
dpkg-deb --contents "$deb" >"$work/contents" || fail "dpkg-deb --contents failed"
expected=()
for game in "${games[@]}"; do
  expected+=("-rwxr-xr-x root/root ./usr/games/$game")
  expected+=("-rw-r--r-- root/root ./usr/share/applications/$game.desktop")
  for size in 32 64 128; do
    expected+=("-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x${size}/apps/$game.png")
  done
  expected+=("-rw-r--r-- root/root ./usr/share/man/man6/$game.6.gz")
done
expected+=("-rwxr-xr-x root/root ./usr/bin/playback" "-rw-r--r-- root/root ./usr/share/man/man1/playback.1.gz")
for doc in README.md changelog.gz copyright NOTICES; do
  expected+=("-rw-r--r-- root/root ./usr/share/doc/$package/$doc")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
awk '$1 !~ /^d/ { print $1, $2, $6 }' "$work/contents" | sort >"$work/actual"
diff -u "$work/expected" "$work/actual" >&2 || fail "unexpected files (- missing, + extra or wrong mode/owner)"
awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { bad = 1; print }' "$work/contents" >&2
awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { exit 1 }' "$work/contents" ||
  fail "directories must be drwxr-xr-x root/root"

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', CMakeLists.txt says $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb --info failed"
grep -q '^ Description: .' "$work/info" || fail "no Description"
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *\([^ (]*\).*/\1/' | sort)
grep -qx 'libsdl2-2.0-0' <<<"$names" || fail "no dependency on SDL2's runtime: $depends"
for name in $names; do
  case $name in
  libc6 | libgcc-s1 | libstdc++6 | libsdl2-2.0-0 | libpng16-16 | zlib1g) ;;
  *) fail "unexpected dependency '$name' (Depends: $depends)" ;;
  esac
done

# The description's list: one item per game, every line of it indented by
# two spaces or more in the control file, so that it shows as it stands (a
# line indented by one space is wrapped as prose).
# dpkg-deb -I indents the control file by one space: its lines as the
# control file has them, up to the next field.
sed -n '/^ Description:/,$p' "$work/info" | tail -n +2 | awk '/^ [^ ]/ { exit } { print }' | sed 's/^ //' \
  >"$work/description"
awk '/^ +- / { list = 1 } list' "$work/description" >"$work/list"
[ "$(grep -c '^ \{2,\}- ' "$work/list")" -eq "${#games[@]}" ] ||
  fail "the description's list has not one item per game: $(cat "$work/list")"
grep -v '^ \{2,\}[^ ]' "$work/list" >&2 && fail "lines of the description's list not indented by two spaces or more"
for game in "${games[@]}"; do
  label=$(arcade_game_field "$game" label)
  grep -q "^ \{2,\}- $label: " "$work/list" || fail "the description's list has no item for $label"
done

dpkg-deb -x "$deb" "$work/tree" || fail "dpkg-deb -x failed"

# Licence and notices.
copyright=$work/tree/usr/share/doc/$package/copyright
head -1 "$copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "copyright is not machine-readable: $(head -1 "$copyright")"
grep -qx "License: Zlib" "$copyright" || fail "copyright gives our files no zlib licence"
# The stand-alone licence paragraph: the last "License: Zlib", its text after it.
diff <(awk '/^License: Zlib$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' "$copyright" |
  sed 's/^ \.\?//') \
  <(sed -n '/^This software/,$p' "$root/LICENSE") >&2 || fail "copyright's zlib licence is not LICENSE's"
linked=(tools/playback)
for game in "${games[@]}"; do linked+=("$game/$game"); done
bash "$root/tools/package/notices.sh" check linux "$root/build/deb" "$work/tree/usr/share/doc/$package/NOTICES" \
  "${linked[@]}" || fail "NOTICES leaves out what a program links"

# Manual pages: compressed without a name or time stamp, and each one names
# its program.
for page in "${games[@]/%/.6}" playback.1; do
  file=$work/tree/usr/share/man/man${page##*.}/$page.gz
  [ "$(od -An -tx1 -j3 -N5 "$file" | tr -d ' ')" = 0000000000 ] || fail "$page.gz carries a name or time stamp"
  [ "$(od -An -tx1 -j8 -N1 "$file" | tr -d ' ')" = 02 ] || fail "$page.gz is not gzip -9"
  zcat "$file" | grep -q "^${page%.*} \\- " || fail "$page has no NAME line for ${page%.*}"
done

# Menu entries and icons.
for game in "${games[@]}"; do
  entry=$work/tree/usr/share/applications/$game.desktop
  value() { sed -n "s/^$1=//p" "$entry"; }
  [ "$(head -1 "$entry")" = "[Desktop Entry]" ] || fail "$game.desktop: no [Desktop Entry] group"
  [ "$(value Type)" = Application ] || fail "$game.desktop: Type is '$(value Type)'"
  [ -n "$(value Name)" ] || fail "$game.desktop: no Name"
  [ "$(value Comment | wc -l)" -eq 1 ] && [ -n "$(value Comment)" ] || fail "$game.desktop: not one Comment line"
  [ "$(value Categories)" = "Game;ArcadeGame;" ] || fail "$game.desktop: Categories is '$(value Categories)'"
  [ "$(value Icon)" = "$game" ] || fail "$game.desktop: Icon is '$(value Icon)'"
  [ "$(value Exec)" = "/usr/games/$game" ] || fail "$game.desktop: Exec is '$(value Exec)'"
  [ "$(value StartupWMClass)" = "$game" ] || fail "$game.desktop: StartupWMClass is '$(value StartupWMClass)'"
  for size in 32 64 128; do
    icon=$work/tree/usr/share/icons/hicolor/${size}x${size}/apps/$game.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "${icon#"$work/tree"}: $(file -b "$icon")"
  done
done
echo "deb package: contents, control fields, menu entries and icons ok"

# lintian: errors fail, and so does any word about manual pages; other
# warnings are shown.
start=$(date +%s)
lintian --fail-on error "$deb" 2>&1 | grep -v "^running with root privileges" >"$work/lintian"
status=${PIPESTATUS[0]}
cat "$work/lintian" >&2
[ "$status" -eq 0 ] || fail "lintian reports errors"
grep -i "manpage\|manual-page" "$work/lintian" >&2 && fail "lintian finds fault with the manual pages"
echo "deb package: lintian ok ($(($(date +%s) - start)) s)"

# Install, start, purge.
skip() {
  echo "skipped: installing the package: $*"
  exit 0
}
if [ "${CI:-}" != true ] && [ "${ARCADE_INSTALL_TEST:-0}" != 1 ]; then
  skip "it installs system-wide, so it runs only in CI (CI=true) or when asked (ARCADE_INSTALL_TEST=1)"
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || skip "not root, and no sudo without a password"
  sudo="sudo -n"
fi
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; }
installed && skip "$package is already installed here, and the test would remove it"

# Directories of the package that did not exist before must go with it.
paths=$(awk '{ print substr($6, 2) }' "$work/contents")
new_dirs=()
for path in $paths; do
  [ "${path%/}" != "$path" ] && [ ! -e "$path" ] && new_dirs+=("${path%/}")
done

apt() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }
trap 'installed && apt purge "$package" >/dev/null 2>&1; rm -rf "$work"' EXIT
apt install "$(realpath "$deb")" >"$work/apt-install" 2>&1 || { cat "$work/apt-install" >&2; fail "apt-get install failed"; }
installed || fail "not installed after apt-get install"
for game in "${games[@]}"; do
  [ -x "/usr/games/$game" ] || fail "/usr/games/$game is not installed"
done
tried=${games[-1]}
bash "$root/tests/programs/with_display.sh" bash "$here/installed_window.sh" "$tried" "$colour_count" ||
  fail "the installed $tried did not run as it should"

apt purge "$package" >"$work/apt-purge" 2>&1 || { cat "$work/apt-purge" >&2; fail "apt-get purge failed"; }
installed && fail "still installed after apt-get purge"
for path in $paths; do
  [ "${path%/}" = "$path" ] && [ -e "$path" ] && fail "$path is left after apt-get purge"
done
for dir in "${new_dirs[@]}"; do
  [ -e "$dir" ] && fail "$dir is left after apt-get purge"
done
echo "deb package: installed, $tried ran and ended on Escape, purged without a trace"
