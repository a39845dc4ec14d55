#!/usr/bin/env bash
# debian_source_entries_test.sh SOURCE_ENTRIES — the source entries taken from an
# apt setup: each "deb" entry of this release's own suites, in either file
# format, becomes "deb-src" with its options; comments, existing source
# entries, disabled stanzas, other releases and vendors' suites are left out.
set -uo pipefail
script=$1
etc=$(mktemp -d)
trap 'rm -rf "$etc"' EXIT
mkdir "$etc/sources.list.d"

cat >"$etc/sources.list" <<'LIST'
# deb http://example.org/commented bookworm main
deb [arch=amd64 signed-by=/k.gpg] http://deb.example.org/debian bookworm main contrib  # trailing
deb-src http://deb.example.org/debian bookworm main
deb http://deb.example.org/debian bullseye main
deb http://security.example.org/debian-security bookworm-security main
LIST
cat >"$etc/sources.list.d/vendor.list" <<'LIST'
deb https://vendor.example.com/apt cloud-sdk-bookworm main
LIST
cat >"$etc/sources.list.d/debian.sources" <<'STANZAS'
# The archive
Types: deb
URIs: http://a.example.org/debian http://b.example.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://c.example.org/debian
Suites: bookworm-backports bookworm
Components: main non-free
enabled: no

types: deb
uris: http://d.example.org/debian
suites: bookworm
components: main
STANZAS
cat >"$etc/sources.list.d/old.list.disabled" <<'LIST'
deb http://e.example.org/debian bookworm main
LIST

expected='deb-src [arch=amd64 signed-by=/k.gpg] http://deb.example.org/debian bookworm main contrib
deb-src http://security.example.org/debian-security bookworm-security main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://a.example.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://a.example.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://b.example.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://b.example.org/debian bookworm-updates main
deb-src http://d.example.org/debian bookworm main'
got=$(ARCADE_CODENAME=bookworm bash "$script" "$etc") || { echo "FAIL: the script failed" >&2; exit 1; }
if [ "$got" != "$expected" ]; then
  echo "FAIL: source entries differ (< expected, > got):" >&2
  diff <(echo "$expected") <(echo "$got") >&2
  exit 1
fi
echo "source entries: ok"
