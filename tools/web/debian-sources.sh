#!/usr/bin/env bash
# tools/web/debian-sources.sh DIR — unpacks Debian's own sources of zlib and
# libpng, the very versions the Linux build links against, into DIR/zlib and
# DIR/libpng, so that the WebAssembly build compresses exactly as the Linux
# one does and writes the same PNG bytes. Done once per version: a tree that
# is already there for the installed version is kept.
#
# The source indexes come from the Debian archive the machine already uses,
# fetched into DIR/apt with a private apt state: the system's apt setup is
# neither read for writing nor changed. apt checks every file against the
# archive's signed indexes.
set -euo pipefail

dir=${1:?usage: debian-sources.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# source package=version of what the Linux build links (libpng-dev, zlib1g-dev)
# 1:1.2.13.dfsg-1 -> 1.2.13.dfsg: the release, without epoch and Debian revision
upstream_of() {
  local v=${1#*:}
  echo "${v%-*}"
}
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
wanted=("zlib:$(source_of zlib1g-dev)" "libpng:$(source_of libpng-dev)")

missing=()
for item in "${wanted[@]}"; do
  name=${item%%:*} spec=${item#*:}
  [ "$(cat "$dir/$name/.debian-source" 2>/dev/null)" = "$spec" ] || missing+=("$item")
done
[ ${#missing[@]} -eq 0 ] && exit 0

apt_dir="$dir/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
# The machine's own entries, as source entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -nE 's/^deb([[:space:]])/deb-src\1/p' "$f"
done >"$apt_dir/sources.list"

apt_options=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list"
  -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o APT::Sandbox::User=root
)
# A source index that cannot be had (a third-party repository without
# sources) is no reason to stop: the packages below name what must be found.
apt-get "${apt_options[@]}" -qq update >&2 || echo "debian-sources: some source indexes could not be fetched" >&2

for item in "${missing[@]}"; do
  name=${item%%:*} spec=${item#*:}
  work="$dir/.unpack-$name"
  rm -rf "$work"
  mkdir -p "$work"
  # The installed version first; when the archive has moved on (a security
  # update the machine has not taken yet), the newest of the same upstream
  # release that the archive serves: Debian's updates of these change no
  # compression code.
  if ! (cd "$work" && apt-get "${apt_options[@]}" -qq source "$spec" >/dev/null 2>&1); then
    package=${spec%%=*} version=${spec#*=}
    upstream=$(upstream_of "$version")
    fetched=""
    for candidate in $(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -r -V); do
      [ "$(upstream_of "$candidate")" = "$upstream" ] || continue
      rm -rf "${work:?}"/*
      if (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package=$candidate" >/dev/null 2>&1); then
        fetched=$candidate
        break
      fi
    done
    if [ -z "$fetched" ]; then
      echo "debian-sources: no source of $package $upstream could be fetched from the archive" >&2
      exit 1
    fi
    echo "debian-sources: $spec is no longer in the archive; took $package $fetched" >&2
  fi
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$tree" ] || { echo "debian-sources: $spec was not unpacked" >&2; exit 1; }
  rm -rf "${dir:?}/$name"
  mv "$tree" "$dir/$name"
  echo "${item#*:}" >"$dir/$name/.debian-source"  # what the installed version asked for
  rm -rf "$work"
done
rm -rf "$apt_dir"
