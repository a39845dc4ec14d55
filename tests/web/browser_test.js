// browser_test.js DIST_DIR FIRST_FRAMES_DIR — the three games' pages in
// headless Chromium: each loads without console errors, its canvas shows
// the first frame exactly as playback draws it (FIRST_FRAMES_DIR/GAME.png),
// keys sent through the DevTools protocol act, Escape (or a key on the end
// screen) ends the game, the page says so, and "Play again" starts it anew.
'use strict';

const fs = require('fs');
const path = require('path');
const {PNG} = require('pngjs');
const {serve, launch, openGame} = require('./browser');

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

// Each game: what its keys must do once its first frame has been checked.
const games = {
  async hedgerace(page) {
    check((await state(page)).n === null, 'hedgerace: the title screen has a countdown already');
    await page.keyboard.press('Space');
    await waitFor(page, 'the race leaves its title for the countdown', () => Module.arcadeState().n === -3);
    await page.keyboard.press('Escape');
    await expectEnded(page, 'hedgerace');
    // Again: the same title, from the start.
    await page.evaluate(() => { window.arcadeTest.wantNext = true; });
    await page.click('#again');
    await waitFor(page, 'the game shows its title again', () => window.arcadeTest.next !== null);
    await expectPlaybackFrame(page, 'next', 'hedgerace');
    check((await state(page)).n === null, 'hedgerace: after Play again the race is not at its title');
  },

  async stackband(page) {
    const start = (await state(page)).bottomAnimalX;
    await page.keyboard.down('ArrowRight');
    await waitFor(page, 'Right moves the stack right', (x) => Module.arcadeState().bottomAnimalX > x + 20, start);
    await page.keyboard.up('ArrowRight');
    await page.keyboard.down('ArrowLeft');
    await waitFor(page, 'Left brakes the stack and turns it left', () => Module.arcadeState().bottomAnimalSpeed < 0);
    // The page losing focus lets go of the held key: the stack, which has
    // no friction, keeps its speed instead of gaining more.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await new Promise((resolve) => setTimeout(resolve, 200));  // the game takes it in
    const released = (await state(page)).bottomAnimalSpeed;
    await new Promise((resolve) => setTimeout(resolve, 400));
    check((await state(page)).bottomAnimalSpeed === released, 'stackband: Left still acts after the page lost focus');
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.press('Escape');
    // The end screen waits for any key; one pressed before it shows counts for nothing.
    // The end screen lines the stack up at x 533, standing still.
    await waitFor(page, 'Escape leads to the end screen', () => {
      const s = Module.arcadeState();
      return s.bottomAnimalX === 533 && s.bottomAnimalSpeed === 0;
    });
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.keyboard.press('KeyX');
    await expectEnded(page, 'stackband');
  },

  async ropetower(page) {
    // At rest the climber sinks to 1%; lifting both feet pulls it up.
    await waitFor(page, 'the climber settles', () => Module.arcadeState().progress === 1);
    await page.keyboard.down('KeyO');
    await page.keyboard.down('KeyP');
    await waitFor(page, 'O and P raise the percentage', () => Module.arcadeState().progress >= 2);
    await page.keyboard.up('KeyO');
    await page.keyboard.up('KeyP');
    await page.keyboard.press('Escape');
    await expectEnded(page, 'ropetower');
  },
};

async function main() {
  const server = await serve(distDir);
  const chromium = await launch();
  let failures = 0;
  try {
    for (const [game, keysAct] of Object.entries(games)) {
      const {page, problems} = await openGame(chromium.browser, server.url, game);
      try {
        await expectPlaybackFrame(page, 'first', game);
        await keysAct(page);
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
    if (links.join() !== 'hedgerace.html,stackband.html,ropetower.html' || !pictures.every((w) => w === 800)) {
      ++failures;
      console.error(`FAIL index.html: links ${links}, pictures ${pictures}`);
    } else {
      console.log('ok   index.html: the three games, each with its picture');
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
