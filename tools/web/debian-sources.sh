#!/usr/bin/env bash
# tools/web/debian-sources.sh DIR — unpacks Debian's own sources of zlib and
# libpng, the very versions the Linux build links against, into DIR/zlib and
# DIR/libpng, so that the WebAssembly build compresses exactly as the Linux
# one does and writes the same PNG bytes. Done once per version: a tree that
# is already there for the installed version is kept. The sources come
# through a private apt (tools/sh/debian_source.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:?usage: debian-sources.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
. "$here/../sh/debian_source.sh"

# name in DIR, source package, the installed binary the Linux build links
libraries=("zlib zlib zlib1g-dev" "libpng libpng1.6 libpng-dev")

installed_source() { dpkg-query -W -f='${source:Version}' "$1"; }

missing=()
for library in "${libraries[@]}"; do
  read -r name _ binary <<<"$library"
  [ "$(cat "$dir/$name/.debian-source" 2>/dev/null)" = "$(installed_source "$binary")" ] || missing+=("$library")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# A source index that cannot be had (a third-party repository without
# sources) is no reason to stop: the fetch below says what could not be found.
debian_source_init "$dir/apt" || echo "debian-sources: some source indexes could not be fetched" >&2

for library in "${missing[@]}"; do
  read -r name package binary <<<"$library"
  got=$(debian_source_fetch "$package" "$binary" "$dir/.unpack-$name" 2> >(sed 's/^/debian-sources: /' >&2))
  read -r _ version tree <<<"$got"
  wanted=$(installed_source "$binary")
  # When the archive has moved on (a security update the machine has not
  # taken yet), the same upstream release serves: Debian's updates of these
  # change no compression code.
  if [ "$(debian_source_upstream "$version")" != "$(debian_source_upstream "$wanted")" ]; then
    echo "debian-sources: no source of $package $(debian_source_upstream "$wanted") in the archive (only $version)" >&2
    exit 1
  fi
  [ "$version" = "$wanted" ] || echo "debian-sources: $package $wanted is not in the archive; took $version" >&2
  rm -rf "${dir:?}/$name"
  mv "$tree" "$dir/$name"
  echo "$wanted" >"$dir/$name/.debian-source"  # what the installed version asked for
  rm -rf "$dir/.unpack-$name"
done
