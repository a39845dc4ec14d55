#!/usr/bin/env bash
# debian_source_entries.sh [APT_ETC_DIR] — prints the source ("deb-src") entries of
# the Debian archive this machine already uses, one-line format: every "deb"
# entry of APT_ETC_DIR (default /etc/apt) whose suite is this release's own
# (CODENAME, CODENAME-updates, CODENAME-security), turned into "deb-src" with
# the same address, components and options. Entries of other archives (a
# vendor's repository, a disabled file) are left out.
set -euo pipefail
etc=${1:-/etc/apt}
codename=${ARCADE_CODENAME:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[ -n "$codename" ] || { echo "debian_source_entries.sh: cannot tell this system's release codename" >&2; exit 1; }

ours() {
  case $1 in "$codename" | "$codename-updates" | "$codename-security" | "$codename/updates") return 0 ;; esac
  return 1
}

# One-line entries: deb [options] URI SUITE COMPONENT...
one_line() {
  local type rest options uri suite
  while read -r type rest; do
    [ "$type" = deb ] || continue
    options=""
    if [[ $rest == \[* ]]; then
      options="${rest%%]*}]"
      rest=${rest#*]}
    fi
    read -r uri suite components <<<"$rest"
    ours "$suite" || continue
    echo "deb-src ${options:+$options }$uri $suite $components"
  done < <(sed 's/#.*//' "$1")
}

# deb822 stanzas: Types, URIs, Suites, Components, Signed-By (single line),
# Enabled.
stanzas() {
  awk -v codename="$codename" '
    function ours(s) { return s == codename || s == codename "-updates" || s == codename "-security" || s == codename "/updates" }
    function flush(   n, i, t, isdeb, u, s, nu, ns, j, k, opt) {
      if (types != "" && enabled != "no") {
        n = split(types, t, /[ \t]+/); isdeb = 0
        for (i = 1; i <= n; i++) if (t[i] == "deb") isdeb = 1
        if (isdeb) {
          nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
          opt = signedby != "" ? "[signed-by=" signedby "] " : ""
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
            if (u[i] != "" && ours(s[j])) print "deb-src " opt u[i] " " s[j] " " components
        }
      }
      types = uris = suites = components = signedby = enabled = ""
    }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[^ \t]/ {
      key = tolower($0); sub(/:.*/, "", key)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
      if (key == "types") types = value
      else if (key == "uris") uris = value
      else if (key == "suites") suites = value
      else if (key == "components") components = value
      else if (key == "signed-by") signedby = value
      else if (key == "enabled") enabled = tolower(value)
    }
    END { flush() }
  ' "$1"
}

[ -f "$etc/sources.list" ] && one_line "$etc/sources.list"
for f in "$etc"/sources.list.d/*.list; do [ -f "$f" ] && one_line "$f"; done
for f in "$etc"/sources.list.d/*.sources; do [ -f "$f" ] && stanzas "$f"; done
exit 0
