#!/usr/bin/env bash
# wine_cpu_use.sh EXE TITLE [SECONDS] [KEY] — how much of one core a game
# uses under Wine while it plays: starts EXE on $DISPLAY (an Xvfb will do),
# waits for its window TITLE, presses KEY if given (to leave a title
# screen), lets it settle for a second, then reads the processor time of
# the game's process and of the Wine server over SECONDS (default 10) of
# play. Figures for the notes, not a test: the machine's other work shows
# in them. Uses the caller's WINEPREFIX.
set -euo pipefail
exe=$1 title=$2 seconds=${3:-10} key=${4:-}
[ -n "${DISPLAY:-}" ] || { echo "wine_cpu_use.sh: DISPLAY is not set" >&2; exit 2; }
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Processor time of a process and its threads, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

wine "$exe" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; true' EXIT
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "wine_cpu_use.sh: no window '$title'" >&2; exit 1; }
xdotool windowfocus --sync "$window"
[ -z "$key" ] || xdotool key "$key"
sleep 1
server=$(pgrep -n wineserver || true)
hz=$(getconf CLK_TCK)
game_before=$(ticks "$pid")
server_before=$([ -n "$server" ] && ticks "$server" || echo 0)
start=$(date +%s%N)
sleep "$seconds"
game_after=$(ticks "$pid")
server_after=$([ -n "$server" ] && ticks "$server" || echo 0)
end=$(date +%s%N)
awk -v g=$((game_after - game_before)) -v s=$((server_after - server_before)) -v hz="$hz" \
  -v ns=$((end - start)) -v name="$(basename "$exe")" \
  'BEGIN { wall = ns / 1e9; printf "%s: %.1f%% of a core (game process), %.1f%% (Wine server), over %.1f s\n", name, 100 * g / hz / wall, 100 * s / hz / wall, wall }'
