// browser.js — the climbing game in its web page (tests/web/browser_test.js
// and bench/web/frame_cost.js load it; `t` holds their helpers).
'use strict';

module.exports = {
  // What the keys must do once the first frame has been checked.
  async keysAct(page, t) {
    // At rest the climber sinks to 1%; lifting both feet pulls it up.
    await t.waitFor(page, 'the climber settles', () => Module.arcadeState().progress === 1);
    await page.keyboard.down('KeyO');
    await page.keyboard.down('KeyP');
    await t.waitFor(page, 'O and P raise the percentage', () => Module.arcadeState().progress >= 2);
    await page.keyboard.up('KeyO');
    await page.keyboard.up('KeyP');
    await page.keyboard.press('Escape');
    await t.expectEnded(page, 'ropetower');
  },

  // A frame's cost: hands up, then feet, over and over. The engine compiles
  // the game's hot code first.
  async play(page, t) {
    await t.sleep(3000);
    let hands = true;
    return t.framesDuring(page, 8000, async () => {
      const keys = hands ? ['KeyD', 'KeyF'] : ['KeyO', 'KeyP'];
      for (const key of keys) await page.keyboard.down(key);
      await t.sleep(hands ? 250 : 500);
      for (const key of keys) await page.keyboard.up(key);
      hands = !hands;
    });
  },
  // The replay's frames whose difference gives a steady frame's cost.
  steadyFrames: [500, 1500],
};
