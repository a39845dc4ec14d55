# debian_source.sh — sourced by the scripts that build Debian's own sources of
# a library for another target (tools/windows/build_libraries.sh, tools/web/debian-sources.sh).
# apt runs with a private state in a cache folder: the source entries of the
# archive this machine already uses (debian_source_entries.sh), its own lists
# and downloads, so the system's apt setup is neither changed nor needed as
# root. apt checks every file against the archive's signed indexes.
#
#   debian_source_init DIR    sets up the private apt state in DIR and fetches
#       the source indexes; returns 1 when they could not be fetched (the
#       indexes of an earlier run, if any, are still there to use)
#   debian_source_versions PACKAGE BINARY    the versions of source PACKAGE the
#       archive has, best first: the one the installed BINARY was built from
#       (so both targets run the same code), then the same upstream release,
#       then the rest, newest first
#   debian_source_fetch PACKAGE BINARY DEST    unpacks the first of those
#       versions that can be fetched into DEST (emptied first) and prints
#       "PACKAGE VERSION TREE"; returns 1 with apt's reason on standard error
#       when none can

debian_source_init() {
  local dir=$1
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/parts"
  bash "$(dirname "${BASH_SOURCE[0]}")/debian_source_entries.sh" >"$dir/sources.list" || return 1
  [ -s "$dir/sources.list" ] || {
    echo "no Debian archive entries found in /etc/apt to take sources from" >&2
    return 1
  }
  debian_source_apt=(
    -o "Dir::Etc::SourceList=$dir/sources.list"
    -o "Dir::Etc::SourceParts=$dir/parts"
    -o "Dir::State::Lists=$dir/lists"
    -o "Dir::Cache=$dir/cache"
    -o "Debug::NoLocking=true"
  )
  # As root apt hands downloads to its sandbox user, which cannot enter a
  # private cache under /root.
  [ "$(id -u)" -eq 0 ] && debian_source_apt+=(-o "APT::Sandbox::User=root")
  apt-get "${debian_source_apt[@]}" -qq update >"$dir/update.log" 2>&1
}

# 1:1.2.13.dfsg-1 -> 1.2.13.dfsg: the release, without epoch and Debian revision
debian_source_upstream() {
  local v=${1#*:}
  echo "${v%-*}"
}

debian_source_versions() {
  local package=$1 binary=$2 installed upstream version rank
  installed=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
  upstream=$(debian_source_upstream "$installed")
  apt-cache "${debian_source_apt[@]}" showsrc --only-source "$package" 2>/dev/null | sed -n 's/^Version: //p' |
    while read -r version; do
      if [ "$version" = "$installed" ]; then rank=0
      elif [ -n "$installed" ] && [ "$(debian_source_upstream "$version")" = "$upstream" ]; then rank=1
      else rank=2; fi
      echo "$rank $version"
    done | sort -k1,1 -k2,2Vr | cut -d' ' -f2 | awk '!seen[$0]++'
}

debian_source_fetch() {
  local package=$1 binary=$2 dest=$3 version tree log
  log=$(mktemp)
  while read -r version; do
    [ -n "$version" ] || continue
    rm -rf "$dest"
    mkdir -p "$dest"
    if (cd "$dest" && apt-get "${debian_source_apt[@]}" -qq source --only-source "$package=$version") >"$log" 2>&1; then
      tree=$(find "$dest" -mindepth 1 -maxdepth 1 -type d | head -1)
      if [ -n "$tree" ]; then
        rm -f "$log"
        echo "$package $version $tree"
        return 0
      fi
    fi
    echo "$package $version: $(grep -m1 '^E:' "$log" || tail -1 "$log")" >&2
  done < <(debian_source_versions "$package" "$binary")
  rm -f "$log"
  echo "could not fetch any version of the source package $package" >&2
  return 1
}
