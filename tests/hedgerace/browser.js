// browser.js — the race in its web page (tests/web/browser_test.js and
// bench/web/frame_cost.js load it; `t` holds their helpers).
'use strict';

module.exports = {
  // What the keys must do once the first frame has been checked.
  async keysAct(page, t) {
    t.check((await t.state(page)).shownSeconds === null, 'hedgerace: the title screen has a countdown already');
    await page.keyboard.press('Space');
    await t.waitFor(page, 'the race leaves its title for the countdown',
        () => Module.arcadeState().shownSeconds === -3);
    await page.keyboard.press('Escape');
    await t.expectEnded(page, 'hedgerace');
    // Again: the same title, from the start.
    await page.evaluate(() => { window.arcadeTest.wantNext = true; });
    await page.click('#again');
    await t.waitFor(page, 'the game shows its title again', () => window.arcadeTest.next !== null);
    await t.expectPlaybackFrame(page, 'next', 'hedgerace');
    t.check((await t.state(page)).shownSeconds === null, 'hedgerace: after Play again the race is not at its title');
  },

  // A race frame's cost: the hare running up the road.
  async play(page, t) {
    await page.keyboard.press('Space');
    await page.waitForFunction(() => Module.arcadeState().raceStarted === 1, {timeout: 30000});
    await page.keyboard.down('ArrowUp');
    // Short taps of Right keep the hare near the middle of the road.
    return t.framesDuring(page, 8000, async () => {
      await page.keyboard.down('ArrowRight');
      await t.sleep(30);
      await page.keyboard.up('ArrowRight');
      await t.sleep(120);
    });
  },
  // The replay's frames whose difference gives a steady frame's cost.
  steadyFrames: [200, 400],
};
