# Sourced by ./play, ./test, ./package (deb, web), tests/web/run.sh and the
# CI run: installs the Debian packages the build needs when any is missing,
# as root or through sudo. It says in one line what it installs; apt's own
# log is shown only when installing fails.
arcade_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
      echo "These packages are missing and I am not root (no sudo): ${missing[*]}" >&2
      return 1
    fi
  fi
  echo -n "Installing Debian packages: ${missing[*]} ... " >&2
  local log
  log=$(mktemp) || return 1
  # Another install may hold the dpkg lock for a while: wait for it.
  if "${sudo[@]}" apt-get update -q >"$log" 2>&1 &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 \
      "${missing[@]}" >>"$log" 2>&1; then
    echo "done" >&2
    rm -f "$log"
    return 0
  fi
  echo "failed. apt-get said:" >&2
  cat "$log" >&2
  rm -f "$log"
  return 1
}

ARCADE_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev)
ARCADE_TEST_PACKAGES=(libgtest-dev libbenchmark-dev libmpfr-dev xvfb xdotool x11-utils lintian git)
# ./package deb: dpkg-shlibdeps and dpkg-buildflags, and file, which CPack
# uses to find the programs whose libraries become dependencies.
ARCADE_DEB_PACKAGES=(dpkg-dev file)
# The browser build: Debian's Emscripten, and dpkg-dev to unpack Debian's
# zlib and libpng sources for it (tools/web/debian-sources.sh).
ARCADE_WEB_PACKAGES=(emscripten dpkg-dev)
# The browser tests: Debian's Chromium, driven headless.
ARCADE_BROWSER_PACKAGES=(chromium)
