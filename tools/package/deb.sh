#!/usr/bin/env bash
# ./package deb — builds the games with Debian's hardening flags and writes
# dist/fairytale-arcade_<version>_<arch>.deb with CPack (tools/package/deb.cmake
# says what goes in). The version is the one in CMakeLists.txt's project().
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/sh/debian_packages.sh
arcade_install_packages "${ARCADE_BUILD_PACKAGES[@]}" "${ARCADE_DEB_PACKAGES[@]}"

# Files in the package carry the last commit's time, not the time of the
# build, so that building a commit again does not change the package.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

cmake --preset deb \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset deb -j "$(nproc)"
cd build/deb
cpack --config CPackConfig.cmake
