// playback_same.js LINUX_PLAYBACK WASM_PLAYBACK_JS — the WebAssembly
// playback, run under Node, must write the same trace and the same PNG
// frames, byte for byte, as the Linux playback for each game's replay
// script (every frame's trace; the pictures its "#: pictures" line names).
// A difference fails, naming the first differing frame and field (or file
// and pixel).
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PNG} = require('pngjs');
const {readGames, replayOf} = require('./games');

const [linuxPlayback, wasmPlayback] = process.argv.slice(2);
if (!wasmPlayback) {
  console.error('usage: playback_same.js LINUX_PLAYBACK WASM_PLAYBACK_JS');
  process.exit(2);
}

const runs = readGames().map((game) => replayOf(game.name));

function play(program, run, dir) {
  const args = [run.game, '--script', run.script, '--trace', '--dump', dir, '--dump-frames', run.pictures];
  const command = program.endsWith('.js') ? process.execPath : program;
  const commandArgs = program.endsWith('.js') ? [program, ...args] : args;
  return execFileSync(command, commandArgs, {maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'pipe']}).toString();
}

// The path of the first field where two JSON values differ, or null.
function firstDifference(a, b, where) {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null)) return where;
  if (a === null || typeof a !== 'object') return Object.is(a, b) ? null : where;
  const keys = Array.isArray(a) ? [...Array(Math.max(a.length, b.length)).keys()] :
    [...new Set([...Object.keys(a), ...Object.keys(b)])];
  for (const key of keys) {
    const found = firstDifference(a[key], b[key], Array.isArray(a) ? `${where}[${key}]` : `${where}.${key}`);
    if (found) return found;
  }
  return null;
}

function compareTraces(game, linux, wasm) {
  const linuxLines = linux.split('\n');
  const wasmLines = wasm.split('\n');
  for (let i = 0; i < Math.max(linuxLines.length, wasmLines.length); ++i) {
    if (linuxLines[i] === wasmLines[i]) continue;
    const field = linuxLines[i] && wasmLines[i] ?
      firstDifference(JSON.parse(linuxLines[i]), JSON.parse(wasmLines[i]), '') || '(the text only)' :
      '(one trace ends here)';
    return `${game}: traces differ at frame ${i + 1}, field ${field}\n  linux: ${linuxLines[i]}\n  wasm:  ${wasmLines[i]}`;
  }
  return null;
}

function comparePictures(game, linuxDir, wasmDir) {
  const linuxFiles = fs.readdirSync(linuxDir).sort();
  const wasmFiles = fs.readdirSync(wasmDir).sort();
  if (linuxFiles.join() !== wasmFiles.join()) return `${game}: frames written differ: ${linuxFiles} / ${wasmFiles}`;
  for (const file of linuxFiles) {
    const a = fs.readFileSync(path.join(linuxDir, file));
    const b = fs.readFileSync(path.join(wasmDir, file));
    if (a.equals(b)) continue;
    const pa = PNG.sync.read(a);
    const pb = PNG.sync.read(b);
    for (let i = 0; i < pa.data.length; i += 4) {
      if (pa.data.readUInt32BE(i) !== pb.data.readUInt32BE(i)) {
        const x = (i / 4) % pa.width;
        const y = Math.floor(i / 4 / pa.width);
        return `${game}: ${file} differs first at pixel (${x}, ${y})`;
      }
    }
    return `${game}: ${file} has the same pixels but different bytes`;
  }
  return null;
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'playback-same-'));
let failures = 0;
try {
  for (const run of runs) {
    const linuxDir = path.join(work, run.game, 'linux');
    const wasmDir = path.join(work, run.game, 'wasm');
    const linuxTrace = play(linuxPlayback, run, linuxDir);
    const wasmTrace = play(wasmPlayback, run, wasmDir);
    const problem = compareTraces(run.game, linuxTrace, wasmTrace) || comparePictures(run.game, linuxDir, wasmDir);
    const frames = linuxTrace.split('\n').filter(Boolean).length;
    if (problem) {
      ++failures;
      console.error(`FAIL ${problem}`);
    } else {
      console.log(`ok   ${run.game}: ${frames} frames traced, ${fs.readdirSync(linuxDir).length} pictures, identical`);
    }
  }
} finally {
  fs.rmSync(work, {recursive: true, force: true});
}
process.exit(failures ? 1 : 0);
