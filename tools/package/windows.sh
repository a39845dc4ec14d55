#!/usr/bin/env bash
# ./package windows — dist/fairytale-arcade-windows.zip: each game of
# games.list as GAME.exe, playback.exe and a README.txt for players,
# cross-built for 64-bit Windows (installing the Debian packages it needs,
# and building SDL2, zlib and libpng for Windows once into the user's cache).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/sh/debian_packages.sh
arcade_install_packages "${ARCADE_WINDOWS_BUILD_PACKAGES[@]}"

libraries=$(tools/windows/build_libraries.sh)
cmake --preset windows -DARCADE_WINDOWS_DEPS="$libraries" >/dev/null
cmake --build --preset windows --target games playback
tools/windows/zip.sh build/windows dist/fairytale-arcade-windows.zip
