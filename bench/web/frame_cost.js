// frame_cost.js DIST_DIR [ARCADE_BENCH] [LINUX_PLAYBACK WASM_PLAYBACK_JS]
//
// What a frame costs in the browser, for the notes (nothing is asserted).
// - In headless Chromium: each game of games.list played as its
//   tests/GAME/browser.js plays it, each frame timed by the page around the
//   game's update and drawing (performance.now, waits left out;
//   Module.arcadeFrames), and the present (RGBA conversion and
//   putImageData) apart.
// - With ARCADE_BENCH: the native benchmark's whole frames on this machine,
//   in the same run, and the ratios.
// - With the two playbacks: the same scripted frames headless, native and
//   WebAssembly under Node, in CPU time per frame once running: the cost of
//   the WebAssembly build alone, scene for scene (each game's replay
//   script, between the frames its browser.js names).
// A DIST_DIR of '-' leaves Chromium out (and with it the test modules that
// drive it): the headless column alone, e.g. for a build without pages.
'use strict';

const {execFileSync} = require('child_process');
const path = require('path');
const {root, readGames, replayOf} = require('../../tests/web/games');

const [distDir, benchProgram, linuxPlayback, wasmPlayback] = process.argv.slice(2);
if (!distDir) {
  console.error('usage: frame_cost.js DIST_DIR [ARCADE_BENCH] [LINUX_PLAYBACK WASM_PLAYBACK_JS]');
  process.exit(2);
}
const games = readGames().map((game) => game.name);
const browserOf = (game) => require(path.join(root, 'tests', game, 'browser.js'));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const state = (page) => page.evaluate(() => Module.arcadeState());

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return {n: sorted.length, median: at(0.5), p90: at(0.9), mean: sorted.reduce((a, b) => a + b, 0) / sorted.length};
}

// Frames presented from now on, for `ms` of play driven by `drive`.
async function framesDuring(page, ms, drive) {
  await page.evaluate(() => { Module.arcadeFrames.length = 0; });
  const until = Date.now() + ms;
  while (Date.now() < until) await drive();
  return page.evaluate(() => Module.arcadeFrames.slice());
}

// What each game's own browser.js gets to drive its page.
const helpers = {state, sleep, framesDuring};

function nativeBenchmark() {
  if (!benchProgram) return {};
  // The benchmark of a whole frame of GAME is BM_GameFrame.
  const name = (game) => game[0].toUpperCase() + game.slice(1);
  const out = execFileSync(benchProgram, [`--benchmark_filter=${games.map(name).join('|')}`,
    '--benchmark_format=json', '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true']);
  const ms = {};
  for (const b of JSON.parse(out).benchmarks) {
    if (b.aggregate_name !== 'median') continue;
    const game = b.run_name.replace('BM_', '').replace('Frame', '').toLowerCase();
    ms[game] = b.cpu_time / (b.time_unit === 'us' ? 1000 : b.time_unit === 'ns' ? 1e6 : 1);
  }
  return ms;
}

// CPU seconds (user and system) a program takes: on a shared machine the
// wall clock mostly measures the neighbours.
function cpuSecondsOf(command, args) {
  const out = execFileSync('bash', ['-c', 'TIMEFORMAT="%3U %3S"; { time "$@" >/dev/null 2>&1; } 2>&1', '_',
    command, ...args]).toString().trim().split(/\s+/);
  return Number(out[0]) + Number(out[1]);
}

// CPU ms per frame of a scripted headless run in its steady state: a longer
// run less a shorter one, so that start-up and the engine's compiling of
// the WebAssembly (which goes on for the first seconds) drop out; the median
// of five.
function headlessFrameMs(program, game, script, shorter, longer) {
  const node = program.endsWith('.js');
  const run = (n) => cpuSecondsOf(node ? process.execPath : program,
      [...(node ? [program] : []), game, '--script', script, '--frames', String(n)]);
  const perFrame = [];
  for (let i = 0; i < 5; ++i) perFrame.push((run(longer) - run(shorter)) * 1000 / (longer - shorter));
  return summary(perFrame).median;
}

async function inChromium() {
  const browser = {};
  if (distDir === '-') return browser;
  const {serve, launch, openGame} = require('../../tests/web/browser');
  const server = await serve(distDir);
  const chromium = await launch();
  try {
    for (const game of games) {
      const {page} = await openGame(chromium.browser, server.url, game);
      const frames = (await browserOf(game).play(page, helpers)).slice(10);  // the first frames settle in
      browser[game] = {work: summary(frames.map((f) => f.work)), present: summary(frames.map((f) => f.present))};
      await page.close();
    }
  } finally {
    await chromium.close();
    await server.close();
  }
  return browser;
}

async function main() {
  const browser = await inChromium();
  const native = nativeBenchmark();
  const f = (x) => x.toFixed(3);
  if (distDir !== '-') console.log('In headless Chromium, ms per frame (update and drawing; present apart):');
  for (const [game, b] of Object.entries(browser)) {
    const ratio = native[game] ? `, native benchmark ${f(native[game])} ms, median ${(b.work.median / native[game]).toFixed(2)}x` : '';
    console.log(`  ${game}: ${b.work.n} frames, median ${f(b.work.median)}, p90 ${f(b.work.p90)}, mean ${f(b.work.mean)}` +
      `; present median ${f(b.present.median)}${ratio}`);
  }
  if (wasmPlayback) {
    console.log('The same scripted frames headless, CPU ms per frame once running (WebAssembly under Node / native):');
    for (const game of games) {
      const {script} = replayOf(game);
      const [shorter, longer] = browserOf(game).steadyFrames;
      const linux = headlessFrameMs(linuxPlayback, game, script, shorter, longer);
      const wasm = headlessFrameMs(wasmPlayback, game, script, shorter, longer);
      console.log(`  ${game}: ${f(wasm)} / ${f(linux)} = ${(wasm / linux).toFixed(2)}x`);
    }
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
