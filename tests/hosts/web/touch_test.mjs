// The drill by touch alone: the "やめる" button that is Escape for a finger, and a picture
// large enough for a finger on a phone held sideways; a phone held upright plays as it is, the
// picture across its width and just tall enough for a finger's answers, with a hint under it
// that turning makes it larger.
//
// Environment: KUKU_WEB, as for the other browser tests.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {engine, launch, menuReady, pagePoint, recordTones, serve, until} from './browser.mjs';

const web = process.env.KUKU_WEB && path.resolve(process.env.KUKU_WEB);

const kTableOfTwoItem = {x: 296, y: 40};
const kGoodbye = 'またやりましょうね';
// Of the answer grid, in the program's pixels: a press answers strictly inside a cell's edges.
const kCell = {width: 47, height: 31};
const kSmallestTarget = 24;            // CSS pixels

let server;
let browser;

before(async () => {
  assert.ok(web, 'KUKU_WEB names the built page');
  server = await serve(web);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A page of its own on a screen of this size; a phone's where the engine can emulate one.
async function openPage(viewport) {
  const owner = await browser.createBrowserContext();
  const page = await owner.newPage();
  await page.evaluateOnNewDocument(recordTones);
  if (viewport) {
    const {isMobile, hasTouch, isLandscape, ...size} = viewport;
    await page.setViewport(engine === 'chromium' ? viewport : size);
  }
  await page.goto(server.url);
  await menuReady(page);
  return {page, owner};
}

const questionUp = (page) => until(page, () => window.kuku.text.split('\n')[0].includes('（'));

async function tapAt(page, point) {
  const at = await pagePoint(page, point.x, point.y);
  await page.touchscreen.tap(at.x, at.y);
}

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

const pictureBox = (page) => page.evaluate(() => {
  const box = document.getElementById('screen').getBoundingClientRect();
  return {left: box.left, top: box.top, right: box.right, bottom: box.bottom,
    width: box.width, height: box.height};
});

describe(`the drill by touch in ${engine}`, () => {
  test('"やめる" is there only during a question, and a tap on it ends through the closing screen', async () => {
    const {page, owner} = await openPage();
    assert.deepEqual(await stopButton(page).then(({shown, enabled}) => [shown, enabled]), [false, false],
        'not on the menu');
    await tapAt(page, kTableOfTwoItem);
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

  const kPhone = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  for (const [name, viewport, expected] of [
    ['a phone held sideways', {width: 844, height: 390, isLandscape: true, ...kPhone},
      {turnHint: false, stopBeside: true}],
    ['a phone held upright', {width: 390, height: 844, ...kPhone}, {turnHint: true, taller: true}],
    ['a tablet held upright', {width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
      {turnHint: false}],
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
      await tapAt(page, kTableOfTwoItem);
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
