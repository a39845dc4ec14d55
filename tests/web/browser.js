// browser.js — dist/web served on a local port, and Debian's Chromium,
// headless, driven through the DevTools protocol (puppeteer-core; it never
// downloads a browser). Shared by the browser tests and the frame-cost
// measurement.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server for `root` on 127.0.0.1, as python3 -m http.server would
// serve it; nothing outside `root` is reachable.
async function serve(root) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Chromium with a fresh profile that it may not phone home from: without
// these flags the closed network refuses its background connections.
async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'arcade-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start as root (CI); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(userDataDir, {recursive: true, force: true});
    },
  };
}

// Runs in the page before its own scripts. The page's clock stands still
// until the game's first present, so that the first frame is the one a run
// on the virtual clock draws (the climbing game's first physics step takes
// the milliseconds since start-up). Every present's picture is read back
// from the canvas on request.
function watchPresents() {
  const realNow = performance.now.bind(performance);
  const heldAt = realNow();
  let held = true;
  performance.now = () => (held ? heldAt : realNow());
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.arcadeTest = {presents: 0, first: null, next: null, wantNext: false};
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    put.apply(this, args);
    const test = window.arcadeTest;
    ++test.presents;
    if (test.presents === 1 || test.wantNext) {
      const shown = this.getImageData(0, 0, this.canvas.width, this.canvas.height);
      if (test.presents === 1) test.first = shown;
      if (test.wantNext) {
        test.next = shown;
        test.wantNext = false;
      }
    }
    held = false;
  };
}

// The desktop window the tests use unless told otherwise.
const desktop = {width: 1000, height: 900};

// Opens a game's page in a window of `viewport` (puppeteer's: hasTouch
// makes a touch screen that takes several fingers) and collects everything
// that goes wrong on it.
async function openGame(browser, baseUrl, game, viewport = desktop) {
  const page = await browser.newPage();
  if (viewport.hasTouch) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  }
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(watchPresents);
  await page.goto(baseUrl + game + '.html', {waitUntil: 'load'});
  await page.waitForFunction(() => window.arcadeTest.first !== null, {timeout: 60000});
  return {page, problems};
}

// Fingers on the page, through the DevTools protocol as a touch screen
// sends them: hold(points) puts one finger on each {x, y} at once and gives
// a function that lifts them all; swipe moves one finger from one point to
// another in steps.
async function fingers(page) {
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
      {type, touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id}))});
  return {
    async hold(points) {
      await touch('touchStart', points);
      return () => touch('touchEnd', []);
    },
    async swipe(from, to, steps = 10) {
      await touch('touchStart', [from]);
      for (let i = 1; i <= steps; ++i)
        await touch('touchMove', [{x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps}]);
      await touch('touchEnd', []);
    },
  };
}

module.exports = {serve, launch, openGame, fingers};
