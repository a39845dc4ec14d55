// browser_test.js DIST_DIR FIRST_FRAMES_DIR [PART...] — each game's page in headless
// Chromium: it loads without console errors, its canvas shows the first
// frame exactly as playback draws it (FIRST_FRAMES_DIR/GAME.png), keys sent
// through the DevTools protocol act as tests/GAME/browser.js says, the game
// ends, and the page says so; the index lists every game of games.list.
// Then each page as players use it: hidden for seconds (the game stands
// still and loses no time), on a phone and a tablet (the whole picture,
// nothing to scroll sideways, the on-screen buttons of games.list play the
// game, a swipe stays on the page), on desktops small and large (the largest
// 4:3 box, full screen), and offline once visited. PART picks some of these
// (keys, paused, screens, offline); without one, all run.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {PNG} = require('pngjs');
const {serve, launch, openGame, fingers} = require('./browser');
const {root, readGames} = require('./games');

const [distDir, firstFramesDir, ...chosen] = process.argv.slice(2);
const allParts = ['keys', 'paused', 'screens', 'offline'];
const parts = new Set(chosen.length ? chosen : allParts);
if (!firstFramesDir || chosen.some((part) => !allParts.includes(part))) {
  console.error(`usage: browser_test.js DIST_DIR FIRST_FRAMES_DIR [${allParts.join('|')}]...`);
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page hidden and shown again as switching tabs does, with the
// document's visibility emulated: while it is hidden the game's state,
// clock (ms) included, must not move and the page says it paused; once
// shown the clock goes on from where it stood. Gives the state read just
// after hiding and the one `shownMs` after showing.
async function hideFor(page, game, ms, shownMs = 600) {
  const setHidden = (hidden) => page.evaluate((hidden) => {
    for (const [property, value] of [['visibilityState', hidden ? 'hidden' : 'visible'], ['hidden', hidden]])
      Object.defineProperty(document, property, {configurable: true, get: () => value});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const before = await state(page);
  await sleep(ms);
  const still = await state(page);
  check(JSON.stringify(still) === JSON.stringify(before),
      `${game}: the game went on while the page was hidden: ms ${before.ms} -> ${still.ms}`);
  const said = await page.$eval('#status', (status) => status.textContent);
  check(said === `${game} is paused while the page is hidden.`, `${game}: the page says '${said}' while hidden`);
  await setHidden(false);
  await sleep(shownMs);
  const after = await state(page);
  // A busy machine may take a second or two over reading the state; the
  // hidden seconds (the games hide for 4), were they counted, would be more.
  check(after.ms - before.ms >= shownMs / 2 && after.ms - before.ms < shownMs + 2000,
      `${game}: ${shownMs} ms after the page showed again its clock moved from ${before.ms} to ${after.ms} ms`);
  return {before, after};
}

// The page's on-screen buttons by their accessible names: their centres.
const buttonCentres = (page, names) => page.evaluate((names) => names.map((name) => {
  const button = document.querySelector(`#touch button[aria-label="${name}"]`);
  if (!button) throw new Error(`no on-screen button named ${name}`);
  const r = button.getBoundingClientRect();
  return {x: r.x + r.width / 2, y: r.y + r.height / 2};
}), names);

// Holds the on-screen buttons named `names` with one finger each, at once;
// gives the function that lifts the fingers.
async function hold(page, names) {
  const hand = await fingers(page);
  return hand.hold(await buttonCentres(page, names));
}

// A tap on the middle of the game's picture.
async function tapPicture(page) {
  const hand = await fingers(page);
  const r = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
  const lift = await hand.hold([{x: r.x + r.width / 2, y: r.y + r.height / 2}]);
  await sleep(100);
  await lift();
}

// What each game's own browser.js gets to drive its page.
const helpers = {check, state, waitFor, expectEnded, expectPlaybackFrame, hideFor, hold, tapPicture, sleep};

// The names a key's on-screen button must have: a key code without its
// kind ("ArrowLeft": "Left", "KeyD": "D").
const keyName = (code) => code.replace(/^(Arrow|Key)/, '');

// Where the picture, the window and the on-screen buttons are.
const layout = (page) => page.evaluate(() => {
  const box = (element) => element.getBoundingClientRect().toJSON();
  const touch = document.getElementById('touch');
  return {
    width: innerWidth, height: innerHeight, scrollWidth: document.documentElement.scrollWidth,
    clientWidth: document.documentElement.clientWidth,
    canvas: box(document.getElementById('canvas')), stage: box(document.getElementById('stage')),
    sharp: document.getElementById('canvas').classList.contains('sharp'),
    touchShown: !touch.hidden,
    buttons: Array.from(touch.querySelectorAll('button'), (b) => ({name: b.getAttribute('aria-label'), ...box(b)})),
  };
});

// The picture fills the largest 4:3 box of `area` (to a pixel), centred
// across and inside it (centred up and down too where `centred`: an upright
// touch screen keeps the room below the picture for its buttons).
function expectLargestBox(game, where, canvas, area, centred = true) {
  const scale = Math.min(area.width / 800, area.height / 600);
  const near = (a, b) => Math.abs(a - b) <= 1;
  const below = area.y + area.height - canvas.y - canvas.height;
  check(near(canvas.width, 800 * scale) && near(canvas.height, 600 * scale) &&
        near(canvas.x - area.x, area.x + area.width - canvas.x - canvas.width) &&
        canvas.y >= area.y && below >= -1 && (!centred || near(canvas.y - area.y, below)),
  `${game} ${where}: the picture is ${canvas.width} x ${canvas.height} at (${canvas.x}, ${canvas.y}), ` +
      `not the largest 4:3 box of ${area.width} x ${area.height} at (${area.x}, ${area.y})`);
}

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// A game's page on a touch screen: everything in view, nothing to scroll
// sideways, its buttons as games.list names them, clear of the picture, and
// they play the game (tests/GAME/browser.js touchActs).
async function onTouchScreen(browser, url, game, device) {
  const {page, problems} = await openGame(browser, url, game.name, device.viewport);
  try {
    const shown = await layout(page);
    const where = `on a ${device.name}`;
    check(shown.scrollWidth <= shown.width, `${game.name} ${where}: the page is ${shown.scrollWidth} px wide`);
    expectLargestBox(game.name, where, shown.canvas, shown.stage, false);
    check(shown.canvas.x >= 0 && shown.canvas.y >= 0 && shown.canvas.x + shown.canvas.width <= shown.width &&
          shown.canvas.y + shown.canvas.height <= shown.height, `${game.name} ${where}: the picture is not all in view`);
    const names = (game.fields.touch || []).flatMap((line) => line.split(/\s+/).slice(1))
        .filter((code) => code !== '/' && code !== '.').map(keyName);
    check(shown.touchShown && shown.buttons.map((b) => b.name).sort().join() === names.sort().join(),
        `${game.name} ${where}: the on-screen buttons are [${shown.buttons.map((b) => b.name)}], not [${names}]`);
    for (const b of shown.buttons) {
      check(b.x >= 0 && b.y >= 0 && b.x + b.width <= shown.width && b.y + b.height <= shown.height &&
            !overlap(b, shown.canvas), `${game.name} ${where}: the button ${b.name} is out of view or over the picture`);
    }
    if (device.swipe) {
      const hand = await fingers(page);
      const {x, y, width, height} = shown.canvas;
      await hand.swipe({x: x + width * 0.1, y: y + height / 2}, {x: x + width * 0.9, y: y + height / 2});
      await hand.swipe({x: x + width * 0.9, y: y + height / 2}, {x: x + width * 0.1, y: y + height / 2});
      await sleep(300);
      const after = await page.evaluate(() => ({href: location.href, x: scrollX, y: scrollY}));
      check(after.href === url + game.name + '.html' && after.x === 0 && after.y === 0,
          `${game.name} ${where}: a swipe over the game went to ${after.href}, scrolled to (${after.x}, ${after.y})`);
    }
    const {touchActs} = require(path.join(root, 'tests', game.name, 'browser.js'));
    await touchActs(page, helpers);
    check(problems.length === 0, `${game.name} ${where}: the page reported problems:\n  ${problems.join('\n  ')}`);
  } finally {
    await page.close();
  }
}

const touchDevices = [
  {name: 'phone', swipe: true, viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
  {name: 'tablet', viewport: {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true}},
];

// A desktop window: the largest 4:3 box, no on-screen buttons, sharp pixels
// where a game pixel takes two device pixels or more, and full screen by
// the button (the stage alone, the screen's largest box), left again by F
// where F is no game key, else by a double-click on the picture.
async function onDesktop(browser, url, game, viewport) {
  const {page, problems} = await openGame(browser, url, game, viewport);
  const where = `at ${viewport.width} x ${viewport.height}`;
  try {
    let shown = await layout(page);
    expectLargestBox(game, where, shown.canvas, shown.stage);
    check(shown.stage.width === shown.clientWidth && shown.stage.y + shown.stage.height === shown.height,
        `${game} ${where}: the stage is not the window below the bar`);
    check(!shown.touchShown, `${game} ${where}: the on-screen buttons show without a touch screen`);
    const scale = shown.canvas.width / 800 * (viewport.deviceScaleFactor || 1);
    check(shown.sharp === (scale >= 2), `${game} ${where}: at ${scale.toFixed(2)} device pixels a game pixel, sharp is ${shown.sharp}`);
    await page.click('#full');
    await waitFor(page, 'the stage is full screen', () => document.fullscreenElement === document.getElementById('stage'));
    await sleep(200);
    shown = await layout(page);
    expectLargestBox(game, `${where} in full screen`, shown.canvas, {x: 0, y: 0, width: shown.width, height: shown.height});
    const fKey = await page.evaluate(() => document.body.dataset.fullScreenKey === 'KeyF');
    if (fKey) await page.keyboard.press('KeyF');
    else await page.click('#canvas', {clickCount: 2});
    await waitFor(page, 'full screen is left again', () => document.fullscreenElement === null);
    check(problems.length === 0, `${game} ${where}: the page reported problems:\n  ${problems.join('\n  ')}`);
  } finally {
    await page.close();
  }
}

// The index on a phone 360 px wide: the cards fit, nothing to scroll sideways.
async function indexOnPhone(browser, url) {
  const page = await browser.newPage();
  try {
    await page.setViewport({width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.goto(url + 'index.html', {waitUntil: 'load'});
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    check(width <= 360, `index.html on a 360 px phone is ${width} px wide`);
  } finally {
    await page.close();
  }
}

// The page's service worker is active (it has kept all of its version's
// files) and the version's cache is the only one.
const serviceWorkerDone = () => navigator.serviceWorker.getRegistration()
    .then((r) => r && r.active && caches.keys().then((k) => k.length === 1));

// Once a page has been visited, every game plays without a network: the
// page reloads offline and starts its game, and so does another game's.
async function offline(browser, url, games) {
  const {page} = await openGame(browser, url, games[0]);
  try {
    await waitFor(page, 'the service worker has kept this version', serviceWorkerDone);
    await page.setOfflineMode(true);
    for (const game of [games[0], games[games.length - 1]]) {
      await page.goto(url + game + '.html', {waitUntil: 'load'});
      await waitFor(page, `${game} runs offline`, (game) =>
        window.arcadeTest.first !== null && document.getElementById('status').textContent === `${game} is running.`, game);
    }
  } finally {
    await page.close();
  }
}

// A new version of the pages (here: sw.js with another version, as
// ./package web writes after any change) replaces the old version's cache
// and keeps no other; the next page loaded plays.
async function newVersion(browser, games) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'arcade-web-'));
  fs.cpSync(distDir, copy, {recursive: true});
  const server = await serve(copy);
  try {
    const {page} = await openGame(browser, server.url, games[0]);
    try {
      await waitFor(page, 'the first version is kept', serviceWorkerDone);
      const [first] = await page.evaluate(() => caches.keys());
      const edit = (file, change) => fs.writeFileSync(path.join(copy, file), change(fs.readFileSync(path.join(copy, file), 'utf8')));
      edit('style.css', (text) => text + '/* next version */\n');
      edit('sw.js', (text) => text.replace(/const version = '([^']*)'/, "const version = '$1-next'"));
      await page.reload({waitUntil: 'load'});
      await waitFor(page, 'the new version alone is kept', (first) =>
        caches.keys().then((k) => k.length === 1 && k[0] !== first), first);
      await page.evaluate(() => { window.arcadeTest.first = null; });
      await page.reload({waitUntil: 'load'});
      await waitFor(page, 'the new version plays', () => window.arcadeTest.first !== null);
      const css = await page.evaluate(() => fetch('style.css').then((r) => r.text()));
      check(css.endsWith('/* next version */\n'), 'after the new version took over, the page still gets the old style.css');
    } finally {
      await page.close();
    }
  } finally {
    await server.close();
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

async function main() {
  const server = await serve(distDir);
  const chromium = await launch();
  let failures = 0;
  const tried = async (what, test) => {
    try {
      await test();
      console.log(`ok   ${what}`);
    } catch (error) {
      if (!(error instanceof Failure)) throw error;
      ++failures;
      console.error(`FAIL ${error.message}`);
    }
  };
  try {
    const gameList = readGames();
    const games = gameList.map((game) => game.name);
    for (const game of parts.has('keys') ? games : []) {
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
    if (parts.has('keys')) {
      await tried(`index.html: the ${games.length} games, each with its picture`, async () => {
        const page = await chromium.browser.newPage();
        try {
          await page.goto(server.url + 'index.html');
          const links = await page.$$eval('.card h2 a', (as) => as.map((a) => a.getAttribute('href')));
          const pictures = await page.$$eval('.card img', (imgs) => imgs.map((img) => img.complete && img.naturalWidth));
          const pages = games.map((game) => `${game}.html`);
          check(links.join() === pages.join() && pictures.length === games.length && pictures.every((w) => w === 800),
              `index.html: links ${links}, pictures ${pictures}; expected ${pages}`);
        } finally {
          await page.close();
        }
      });
    }
    for (const game of parts.has('paused') ? games : []) {
      await tried(`${game}: hidden, the game stands still and goes on from where it was`, async () => {
        const {pausedActs} = require(path.join(root, 'tests', game, 'browser.js'));
        const {page, problems} = await openGame(chromium.browser, server.url, game);
        try {
          await pausedActs(page, helpers);
          check(problems.length === 0, `${game}: the page reported problems:\n  ${problems.join('\n  ')}`);
        } finally {
          await page.close();
        }
      });
    }
    if (parts.has('screens')) {
      await tried('index.html fits a 360 px phone', () => indexOnPhone(chromium.browser, server.url));
      for (const device of touchDevices) {
        for (const game of gameList) {
          await tried(`${game.name} on a ${device.name}: all in view, its on-screen buttons play it`,
              () => onTouchScreen(chromium.browser, server.url, game, device));
        }
      }
      for (const viewport of [{width: 1280, height: 720}, {width: 3840, height: 2160}]) {
        await tried(`${games[0]} at ${viewport.width} x ${viewport.height}: the largest 4:3 box, full screen`,
            () => onDesktop(chromium.browser, server.url, games[0], viewport));
      }
    }
    if (parts.has('offline')) {
      await tried('offline: a visited page reloads and plays, and so does another game', () =>
        offline(chromium.browser, server.url, games));
      await tried('a new version replaces the cache', () => newVersion(chromium.browser, games));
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
