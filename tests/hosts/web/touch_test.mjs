// The drill by touch alone: the "やめる" button that is Escape for a finger, and a picture
// large enough for a finger on a phone held sideways; a phone held upright plays as it is, the
// picture across its width and just tall enough for a finger's answers, with a hint under it
// that turning makes it larger.
//
// Environment: KUKU_WEB, as for the other browser tests.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {engine, kScreens, kSmallestTarget, kTableOfTwoItem, menuReady, newPage, pictureBox, setUp,
  until} from './browser.mjs';
import {tap} from './drill.mjs';

const kGoodbye = 'またやりましょうね';
// Of the answer grid, in the program's pixels: a press answers strictly inside a cell's edges.
const kCell = {width: 47, height: 31};

const site = setUp();

// A page of its own on a screen of this size (the browser's own without one).
async function openPage(viewport) {
  const owner = await site.browser.createBrowserContext();
  const page = await newPage(owner, site.url, {screen: viewport});
  await menuReady(page);
  return {page, owner};
}

const questionUp = (page) => until(page, () => window.kuku.text.split('\n')[0].includes('（'));

// The button as the child sees it: there, takes a tap, and where on the page.
const stopButton = (page) => page.evaluate(() => {
  const button = document.getElementById('stop');
  const box = button.getBoundingClientRect();
  return {
    shown: getComputedStyle(button).visibility === 'visible',
    enabled: !button.disabled,
    box: {left: box.left, top: box.top, right: box.right, bottom: box.bottom,
      width: box.width, height: box.height},
  };
});

describe(`the drill by touch in ${engine}`, () => {
  test('"やめる" is there only during a question, and a tap on it ends through the closing screen', async () => {
    const {page, owner} = await openPage();
    assert.deepEqual(await stopButton(page).then(({shown, enabled}) => [shown, enabled]), [false, false],
        'not on the menu');
    await tap(page, kTableOfTwoItem);
    await questionUp(page);
    await until(page, () => window.kuku.escapeOffered);
    const stop = await stopButton(page);
    assert.deepEqual([stop.shown, stop.enabled], [true, true]);
    // Large, and clear of the picture.
    assert.ok(stop.box.width >= 48 && stop.box.height >= 48, JSON.stringify(stop.box));
    const picture = await pictureBox(page);
    assert.ok(stop.box.left >= picture.right || stop.box.top >= picture.bottom, 'beside the picture');

    await page.touchscreen.tap((stop.box.left + stop.box.right) / 2, (stop.box.top + stop.box.bottom) / 2);
    await until(page, (wanted) => window.kuku.texts.some((shown) => shown.includes(wanted)), kGoodbye);
    assert.equal(await stopButton(page).then(({enabled}) => enabled), false, 'not on the closing screen');
    await until(page, () => window.kuku.ended === 0);
    assert.equal(await stopButton(page).then(({shown}) => shown), false, 'gone at the end');
    await owner.close();
  });

  const screens = new Map(kScreens);
  for (const [name, viewport, expected] of [
    ['a phone held sideways', screens.get('phone-sideways'), {turnHint: false, stopBeside: true}],
    ['a phone held upright', screens.get('phone-upright'), {turnHint: true, taller: true}],
    ['a tablet held upright', screens.get('tablet-upright'), {turnHint: false}],
    ['a desktop window', {width: 1280, height: 900}, {turnHint: false, whole: true}],
  ]) {
    test(`on ${name} (${viewport.width} × ${viewport.height})`, async () => {
      const {page, owner} = await openPage(viewport);
      const shown = await page.evaluate(() => ({
        picture: window.kuku.picture,
        turnShown: !document.getElementById('turn').hidden,
      }));
      assert.equal(shown.turnShown, expected.turnHint, 'the hint to turn it');
      assert.equal(shown.picture.turnHint, expected.turnHint);
      if (expected.whole !== undefined) assert.equal(shown.picture.whole, expected.whole, 'whole pixels');
      const picture = await pictureBox(page);
      const across = picture.width / 640;
      const down = picture.height / 400;
      assert.ok(kCell.width * across >= kSmallestTarget, `answer cells ${kCell.width * across} CSS px wide`);
      assert.ok(kCell.height * down >= kSmallestTarget, `answer cells ${kCell.height * down} CSS px high`);
      if (expected.taller) {
        // Upright, the width would make the cells shorter than a finger: the picture is just
        // tall enough for them (to a device pixel), and the hint says turning helps.
        assert.ok(kCell.height * across < kSmallestTarget, 'the width alone makes short cells');
        const ratio = viewport.deviceScaleFactor;
        assert.ok(picture.height <= Math.ceil((400 * kSmallestTarget * ratio) / kCell.height) / ratio + 0.01,
            `no taller than the cells need: ${picture.height}`);
        assert.ok(Math.abs(shown.picture.scaleDown - down) < 0.001, `scaled down ${down}`);
      } else {
        assert.ok(Math.abs(down - across) < 0.01, 'the picture keeps its shape');
      }
      if (expected.turnHint) {
        const hint = await page.$eval('#turn', (element) => element.getBoundingClientRect().top);
        assert.ok(hint >= picture.bottom, 'the hint is under the picture');
      }
      // A tap chooses at this scale, and the button for it fits on the screen with the picture.
      await tap(page, kTableOfTwoItem);
      await questionUp(page);
      await until(page, () => window.kuku.escapeOffered);
      const stop = await stopButton(page);
      if (expected.stopBeside) assert.ok(stop.box.left >= picture.right, 'the button beside the picture');
      for (const box of [picture, stop.box]) {
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width + 0.5 &&
            box.bottom <= viewport.height + 0.5, `on the screen: ${JSON.stringify(box)}`);
      }
      await owner.close();
    });
  }
});
