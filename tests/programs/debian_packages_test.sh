#!/usr/bin/env bash
# debian_packages_test.sh DEBIAN_PACKAGES_SH — arcade_install_packages against a fake dpkg-query,
# apt-get and sudo: nothing to do says nothing; an install says one line; a
# failed install shows apt's log and fails.
set -uo pipefail
deps=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The fakes: dpkg-query knows the packages named in $dir/installed; apt-get
# logs its calls, talks a lot, and fails to install when $dir/broken exists.
mkdir "$dir/bin"
cat >"$dir/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
grep -qx -- "\${!#}" "$dir/installed" && echo "install ok installed"
EOF
cat >"$dir/bin/apt-get" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$dir/calls"
for n in \$(seq 20); do echo "Get:\$n http://deb.example/ some package list"; done
echo "dpkg: a warning on stderr" >&2
[ "\$1" = install ] && [ -e "$dir/broken" ] && { echo "E: Unable to locate package \${!#}" >&2; exit 100; }
exit 0
EOF
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$dir/bin/sudo"
chmod +x "$dir/bin/"*

failures=0
problem() {
  echo "FAIL ($1): $2" >&2
  echo "--- output:" >&2
  cat "$dir/output" >&2
  failures=$((failures + 1))
}

# install WHAT... — runs the function in a fresh shell with the fakes first on
# PATH; sets $status, output (both streams) in $dir/output.
install() {
  rm -f "$dir/calls"
  PATH="$dir/bin:$PATH" bash -c '. "$1"; shift; arcade_install_packages "$@"' - "$deps" "$@" >"$dir/output" 2>&1
  status=$?
}

printf 'g++\ncmake\n' >"$dir/installed"

install g++ cmake
[ "$status" -eq 0 ] || problem "all installed" "status $status"
[ -s "$dir/output" ] && problem "all installed" "said something"
[ -e "$dir/calls" ] && problem "all installed" "ran apt-get"

install g++ xdotool libpng-dev
[ "$status" -eq 0 ] || problem "two missing" "status $status"
[ "$(cat "$dir/output")" = "Installing Debian packages: xdotool libpng-dev ... done" ] ||
  problem "two missing" "not the one line naming what is installed"
grep -q "^install .* xdotool libpng-dev$" "$dir/calls" 2>/dev/null || problem "two missing" "apt-get did not install them"

touch "$dir/broken"
install nosuchpackage
[ "$status" -ne 0 ] || problem "failed install" "status 0"
head -1 "$dir/output" | grep -q "^Installing Debian packages: nosuchpackage ... failed" ||
  problem "failed install" "no failure on the first line"
grep -q "^E: Unable to locate package nosuchpackage$" "$dir/output" || problem "failed install" "apt's log not shown"

[ "$failures" -eq 0 ] || exit 1
echo "deps install: ok"
