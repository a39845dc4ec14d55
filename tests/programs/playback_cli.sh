#!/usr/bin/env bash
# playback_cli.sh PLAYBACK CASE — the playback tool's command line, on the
# platform demo: exit statuses, messages, traces and frame dumps.
set -uo pipefail
playback=$1 case=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$dir/err" ] && { echo "--- stderr:" >&2; cat "$dir/err" >&2; }
  exit 1
}

# run EXPECTED-STATUS ARGS... — runs playback, output in $dir/out and $dir/err.
run() {
  local expected=$1
  shift
  timeout 60 "$playback" "$@" >"$dir/out" 2>"$dir/err"
  local status=$?
  [ "$status" -eq "$expected" ] || fail "playback $* exited $status, not $expected"
}

# expect_error TEXT ARGS... — a refused command line: status 2 and TEXT on stderr.
expect_error() {
  local text=$1
  shift
  run 2 "$@"
  grep -qF -- "$text" "$dir/err" || fail "playback $*: no '$text' in the message"
  [ -s "$dir/out" ] && fail "playback $*: wrote to standard output"
  return 0
}

case $case in
arguments)
  expect_error "no game given"
  expect_error "usage: playback GAME"
  expect_error "unknown game 'nosuchgame'" nosuchgame
  expect_error "unknown option '--bogus'" demo --bogus
  expect_error "--frames needs a value" demo --frames
  expect_error "--frames: '0'" demo --frames 0
  expect_error "--frames: 'ten'" demo --frames ten
  expect_error "--frames: '12x'" demo --frames 12x
  expect_error "--dump-frames needs --dump DIR" demo --dump-frames 1
  expect_error "--dump-frames: '5-2'" demo --dump "$dir/d" --dump-frames 5-2
  expect_error "--dump-frames: ''" demo --dump "$dir/d" --dump-frames 1,,3
  expect_error "more than one game" demo demo
  ;;
script-errors)
  expect_error "cannot read script '$dir/missing.txt'" demo --script "$dir/missing.txt"
  printf '# fine\n0 down Left\n12 jump Left\n' >"$dir/s"
  expect_error "script line 3: unknown action 'jump'" demo --script "$dir/s"
  printf '0 tap NoSuchKey\n' >"$dir/s"
  expect_error "script line 1: unknown key 'NoSuchKey'" demo --script "$dir/s"
  printf '\n\n-4 tap A\n' >"$dir/s"
  expect_error "script line 3: expected a frame number" demo --script "$dir/s"
  printf '5 tap\n' >"$dir/s"
  expect_error "script line 1: expected one key" demo --script "$dir/s"
  printf '5 close now\n' >"$dir/s"
  expect_error "script line 1: close takes no key" demo --script "$dir/s"
  ;;
trace)
  run 0 demo --frames 5 --trace
  [ "$(wc -l <"$dir/out")" -eq 5 ] || fail "expected 5 trace lines, got $(wc -l <"$dir/out")"
  for n in 1 2 3 4 5; do
    sed -n "${n}p" "$dir/out" | grep -q "^{\"frame\":$n,\"ms\":[0-9]*,\"boxX\":" || fail "trace line $n: $(sed -n "${n}p" "$dir/out")"
  done
  grep -q "frame limit" "$dir/err" || fail "no stop reason on stderr"
  ;;
script-run)
  # Right held for 10 frames moves the box 40 pixels; Escape ends the run.
  printf '# a short session\n0 down Right\n10 up Right   # let go\n12 tap 65\n20 tap Escape\n' >"$dir/s"
  run 0 demo --script "$dir/s" --trace
  [ "$(wc -l <"$dir/out")" -eq 20 ] || fail "expected 20 frames, got $(wc -l <"$dir/out")"
  tail -1 "$dir/out" | grep -q '"boxX":400,"boxY":260,"lastKey":65' || fail "last frame: $(tail -1 "$dir/out")"
  grep -q "returned" "$dir/err" || fail "the run did not end by itself"
  ;;
dump)
  run 0 demo --frames 6 --dump "$dir/frames" --dump-frames 1,4-5
  [ "$(cd "$dir/frames" && echo *)" = "frame-00001.png frame-00004.png frame-00005.png" ] ||
    fail "dumped: $(cd "$dir/frames" && echo *)"
  [ "$(head -c 8 "$dir/frames/frame-00004.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    fail "frame-00004.png is not a PNG file"
  run 0 demo --frames 3 --dump "$dir/all"
  [ "$(cd "$dir/all" && echo *)" = "frame-00001.png frame-00002.png frame-00003.png" ] ||
    fail "dumped: $(cd "$dir/all" && echo *)"
  : >"$dir/blocker"
  run 2 demo --frames 2 --dump "$dir/blocker"
  grep -q "cannot make directory" "$dir/err" || fail "no message for a dump path that is a file"
  ;;
*)
  fail "unknown case '$case'"
  ;;
esac
echo "playback $case: ok"
