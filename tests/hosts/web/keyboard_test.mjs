// The drill with the keyboard alone in a real browser: the picture has the keys from the
// start and shows it with a focus ring, Tab leaves it and comes back, the arrows and Enter
// choose on the menu, typed digits and the arrows with Enter answer on the board, and Escape
// ends the drill. Environment as for browser_test.mjs.
import assert from 'node:assert/strict';
import path from 'node:path';
import {describe, test} from 'node:test';

import {engine, framePixels, menuReady, newPage, pngPixels, setUp, source,
  until} from './browser.mjs';

const kPraiseHz = 2000;
const kGoodbye = 'またやりましょうね';

const site = setUp({needs: ['KUKU_SOURCE']});

// The two factors of the question, read off the canvas as the digit pictures they are.
async function readQuestion(page) {
  const pixels = await framePixels(page);
  const factor = async (left) => {
    for (let digit = 1; digit <= 9; ++digit) {
      const picture = await pngPixels(page, path.join(source, 'assets/pictures', `kazu${digit}.png`));
      let same = true;
      for (let y = 0; y < picture.height && same; ++y) {
        for (let x = 0; x < picture.width && same; ++x) {
          same = pixels[(40 + y) * 640 + left + x] === picture.pixels[y * picture.width + x];
        }
      }
      if (same) return digit;
    }
    assert.fail(`no digit picture at x ${left}`);
  };
  return (await factor(192)) * (await factor(288));
}

const focus = (page) => page.evaluate(() => ({
  canvas: document.activeElement === document.getElementById('screen'),
  ring: getComputedStyle(document.getElementById('screen')).outlineStyle,
}));

// The question numbered in the first row, once it differs from `last`.
async function nextQuestion(page, last) {
  await until(page, (row) => {
    const first = window.kuku.text.split('\n')[0];
    return window.kuku.targets === 'answers' && first.includes('（') && first !== row;
  }, last);
  return page.evaluate(() => window.kuku.text.split('\n')[0]);
}

// Presses keys, then waits for the tone that judges them; its pitch.
async function judged(page, keys) {
  const tones = await page.evaluate(() => window.__tones.length);
  for (const key of keys) await page.keyboard.press(key);
  await until(page, (before) => window.__tones.length > before, tones);
  return page.evaluate((before) => window.__tones[before].hz, tones);
}

describe(`the drill with the keyboard alone in ${engine}`, () => {
  test('Tab into the picture, the arrows and Enter choose and answer, Tab leaves', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await newPage(context, site.url);
    await menuReady(page);
    assert.equal(await page.evaluate(() => window.kuku.targets), 'choices');

    // The picture has the keys from the start, and shows it.
    assert.deepEqual(await focus(page), {canvas: true, ring: 'solid'});
    // Tab leaves it for the page's buttons, and a key there is not the drill's.
    await page.keyboard.press('Tab');
    assert.equal((await focus(page)).canvas, false);
    const inputs = await page.evaluate(() => window.kuku.inputs);
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => window.kuku.inputs), inputs);
    // Shift and Tab come back into the picture, which comes before the buttons.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual(await focus(page), {canvas: true, ring: 'solid'});

    // The menu's cursor starts on item 6: five up is the table of 2.
    for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');

    // The first answer typed, the second by the arrows from where the first left the cursor.
    let row = await nextQuestion(page, '');
    let product = await readQuestion(page);
    assert.equal(await judged(page, [...String(product), 'Enter']), kPraiseHz);
    row = await nextQuestion(page, row);
    const from = product;
    product = await readQuestion(page);
    const arrows = [];
    const column = (n) => (n - 1) % 10;
    const line = (n) => Math.floor((n - 1) / 10);
    for (let i = column(from); i < column(product); ++i) arrows.push('ArrowRight');
    for (let i = column(from); i > column(product); --i) arrows.push('ArrowLeft');
    for (let i = line(from); i < line(product); ++i) arrows.push('ArrowDown');
    for (let i = line(from); i > line(product); --i) arrows.push('ArrowUp');
    assert.equal(await judged(page, [...arrows, ' ']), kPraiseHz);

    // Escape still ends the drill through its closing screen.
    await nextQuestion(page, row);
    await page.keyboard.press('Escape');
    await until(page, (text) => window.kuku.texts.some((shown) => shown.includes(text)), kGoodbye);
    await until(page, () => window.kuku.ended === 0);
    assert.equal(await page.evaluate(() => window.kuku.targets), 'none');
    await context.close();
  });

  test('an arrow held down repeats, Enter held down is one click', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(site.url);
    await menuReady(page);
    const inputs = () => page.evaluate(() => window.kuku.inputs);
    const before = await inputs();
    // A key pressed again before it is let go is the keyboard's repeat.
    for (let i = 0; i < 3; ++i) await page.keyboard.down('ArrowUp');
    await page.keyboard.up('ArrowUp');
    assert.equal(await inputs(), before + 3);
    for (let i = 0; i < 3; ++i) await page.keyboard.down('Enter');
    await page.keyboard.up('Enter');
    assert.equal(await inputs(), before + 4);
    // Three up from item 6 is the table of 4: its first question is up.
    await nextQuestion(page, '');
    await context.close();
  });

  test('a press of the pointer on the picture hides the ring, a key shows it again', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(site.url);
    await until(page, () => window.kuku && window.kuku.text.includes('DATA CLEAR'));
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await page.mouse.click(box.x, box.y);
    assert.deepEqual(await focus(page), {canvas: true, ring: 'none'});
    await page.keyboard.press('ArrowLeft');
    assert.deepEqual(await focus(page), {canvas: true, ring: 'solid'});
    await context.close();
  });
});
