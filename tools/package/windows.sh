#!/usr/bin/env bash
# ./package windows — dist/fairytale-arcade-VERSION-windows.zip: each game of
# games.list as GAME.exe, playback.exe and a README.txt for players,
# cross-built for 64-bit Windows (installing the Debian packages it needs,
# and building SDL2, zlib and libpng for Windows once into the user's cache).
# The games' icons are drawn by the native playback and make_icon, built
# first in build/play (./play's build).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/sh/debian_packages.sh
arcade_install_packages "${ARCADE_BUILD_PACKAGES[@]}" "${ARCADE_WINDOWS_BUILD_PACKAGES[@]}"

cmake --preset play >/dev/null
cmake --build --preset play --target playback make_icon
libraries=$(tools/windows/build_libraries.sh)
cmake --preset windows -DARCADE_WINDOWS_DEPS="$libraries" -DARCADE_HOST_TOOLS="$PWD/build/play/bin" >/dev/null
cmake --build --preset windows --target games playback
tools/windows/zip.sh build/windows dist/
