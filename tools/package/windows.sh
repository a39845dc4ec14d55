#!/usr/bin/env bash
# ./package windows — dist/fairytale-arcade-windows.zip: hedgerace.exe,
# stackband.exe, ropetower.exe, playback.exe and a README.txt for players,
# cross-built for 64-bit Windows (installing the Debian packages it needs,
# and building SDL2, zlib and libpng for Windows once into the user's cache).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/sh/deps.sh
arcade_install_packages "${ARCADE_WINDOWS_BUILD_PACKAGES[@]}"

deps=$(tools/windows/deps.sh)
cmake --preset windows -DARCADE_WINDOWS_DEPS="$deps" >/dev/null
cmake --build --preset windows --target hedgerace stackband ropetower playback
tools/windows/zip.sh build/windows dist/fairytale-arcade-windows.zip
