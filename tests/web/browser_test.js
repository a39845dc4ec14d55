// browser_test.js DIST_DIR FIRST_FRAMES_DIR — each game's page in headless
// Chromium: it loads without console errors, its canvas shows the first
// frame exactly as playback draws it (FIRST_FRAMES_DIR/GAME.png), keys sent
// through the DevTools protocol act as tests/GAME/browser.js says, the game
// ends, and the page says so; the index lists every game of games.list.
'use strict';

const fs = require('fs');
const path = require('path');
const {PNG} = require('pngjs');
const {serve, launch, openGame} = require('./browser');
const {root, readGames} = require('./games');

const [distDir, firstFramesDir] = process.argv.slice(2);
if (!firstFramesDir) {
  console.error('usage: browser_test.js DIST_DIR FIRST_FRAMES_DIR');
  process.exit(2);
}

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// Where the canvas picture and playback's PNG first differ, or null.
function pictureDifference(shown, expected) {
  if (shown.width !== expected.width || shown.height !== expected.height)
    return `the canvas is ${shown.width} x ${shown.height}, playback's ${expected.width} x ${expected.height}`;
  for (let i = 0; i < expected.data.length; i += 4) {
    for (let c = 0; c < 4; ++c) {
      if (shown.data[i + c] !== expected.data[i + c]) {
        const x = (i / 4) % expected.width;
        const y = Math.floor(i / 4 / expected.width);
        const rgba = (d) => Array.from(d.slice(i, i + 4)).join(',');
        return `first at pixel (${x}, ${y}): canvas ${rgba(shown.data)}, playback ${rgba(expected.data)}`;
      }
    }
  }
  return null;
}

// A picture read back from the canvas (window.arcadeTest.first or .next).
async function shownPicture(page, which) {
  const shown = await page.evaluate((which) => {
    const picture = window.arcadeTest[which];
    let binary = '';
    for (let i = 0; i < picture.data.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, picture.data.subarray(i, i + 0x8000));
    return {width: picture.width, height: picture.height, base64: btoa(binary)};
  }, which);
  return {width: shown.width, height: shown.height, data: Buffer.from(shown.base64, 'base64')};
}

async function expectPlaybackFrame(page, which, game) {
  const expected = PNG.sync.read(fs.readFileSync(path.join(firstFramesDir, `${game}.png`)));
  const difference = pictureDifference(await shownPicture(page, which), expected);
  check(difference === null, `${game}: the canvas does not show playback's first frame: ${difference}`);
}

const state = (page) => page.evaluate(() => Module.arcadeState());
const waitFor = (page, what, fn, arg) =>
  page.waitForFunction(fn, {timeout: 20000}, arg).catch(() => {
    throw new Failure(`timed out waiting until ${what}`);
  });

async function expectEnded(page, game) {
  await waitFor(page, `the page says that ${game} has ended`,
      (game) => document.getElementById('status').textContent === `${game} has ended.` &&
        !document.getElementById('again').hidden, game);
}

// What each game's own browser.js gets to drive its page.
const helpers = {check, state, waitFor, expectEnded, expectPlaybackFrame,
  sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms))};

async function main() {
  const server = await serve(distDir);
  const chromium = await launch();
  let failures = 0;
  try {
    const games = readGames().map((game) => game.name);
    for (const game of games) {
      const {keysAct} = require(path.join(root, 'tests', game, 'browser.js'));
      const {page, problems} = await openGame(chromium.browser, server.url, game);
      try {
        await expectPlaybackFrame(page, 'first', game);
        await keysAct(page, helpers);
        check(problems.length === 0, `${game}: the page reported problems:\n  ${problems.join('\n  ')}`);
        console.log(`ok   ${game}: first frame as playback's, keys act, the end is shown, no console errors`);
      } catch (error) {
        if (!(error instanceof Failure)) throw error;
        ++failures;
        console.error(`FAIL ${error.message}`);
        if (problems.length) console.error(`  page problems:\n  ${problems.join('\n  ')}`);
      } finally {
        await page.close();
      }
    }
    // The index lists every game with its picture and page.
    const page = await chromium.browser.newPage();
    await page.goto(server.url + 'index.html');
    const links = await page.$$eval('.card h2 a', (as) => as.map((a) => a.getAttribute('href')));
    const pictures = await page.$$eval('.card img', (imgs) => imgs.map((img) => img.complete && img.naturalWidth));
    const pages = games.map((game) => `${game}.html`);
    if (links.join() !== pages.join() || pictures.length !== games.length || !pictures.every((w) => w === 800)) {
      ++failures;
      console.error(`FAIL index.html: links ${links}, pictures ${pictures}; expected ${pages}`);
    } else {
      console.log(`ok   index.html: the ${games.length} games, each with its picture`);
    }
  } finally {
    await chromium.close();
    await server.close();
  }
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
