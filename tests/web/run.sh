#!/usr/bin/env bash
# tests/web/run.sh LINUX_PLAYBACK — the browser part of ./test: builds
# dist/web (./package web) and the WebAssembly playback, then checks under
# Node that playback.js replays scripted runs exactly as LINUX_PLAYBACK does
# (traces and PNG frames, byte for byte), and in Debian's headless Chromium
# that the pages show playback's first frames and play (browser_test.js).
set -euo pipefail
cd "$(dirname "$0")/../.."
linux_playback=$(realpath "${1:?usage: tests/web/run.sh LINUX_PLAYBACK}")
. tools/sh/deps.sh
arcade_install_packages "${ARCADE_WEB_PACKAGES[@]}" "${ARCADE_BROWSER_PACKAGES[@]}"
# npm comes with NodeSource's Node; Debian's Node needs its own npm package.
command -v npm >/dev/null 2>&1 || arcade_install_packages npm

./package web
cmake --build --preset web -j "$(nproc)" --target playback

# The test's node modules, exactly as package-lock.json pins them, kept
# while the lock file is unchanged; no package runs install scripts.
modules=build/web-node
if ! cmp -s tests/web/package-lock.json "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --prefer-offline --no-audit --no-fund --loglevel=error)
fi
export NODE_PATH=$PWD/$modules/node_modules

first_frames=$(mktemp -d)
trap 'rm -rf "$first_frames"' EXIT
for game in hedgerace stackband ropetower; do
  "$linux_playback" "$game" --frames 1 --dump "$first_frames/$game" 2>/dev/null
  mv "$first_frames/$game/frame-00001.png" "$first_frames/$game.png"
done

node tests/web/playback_same.js "$linux_playback" build/web/tools/playback.js tests/runs
node tests/web/browser_test.js dist/web "$first_frames"
