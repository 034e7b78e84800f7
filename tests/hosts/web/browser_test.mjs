// The browser program in a real browser: the page served from a static server on 127.0.0.1,
// Debian's chromium or firefox-esr (KUKU_BROWSER) driven through puppeteer-core. The questions
// are drawn at random from the time of day, so the answers are read off the page: the digits
// on the canvas, the text layer that the page publishes on window.kuku.
//
// Environment: KUKU_WEB (the built page's folder), KUKU_BUILD (the native build, for
// kuku-headless and the pictures), KUKU_SOURCE (the sources, for the digits' pictures);
// KUKU_SCREENSHOTS, if set, a folder for screenshots of what the page showed.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';

import {build, capturedPointer, cellOf, engine, framePixels, kTableOfTwoItem, menuReady, newPage,
  nextQuestion, openRoom, pageOpenedBy, pagePoint, pngPixels, readQuestion, recordTones,
  refuseStorage, screenshots, setUp, sleep, until} from './browser.mjs';
import {tap} from './drill.mjs';

const kGoodbyeItem = {x: 456, y: 296};
const kDriverHome = {x: 319, y: 199};
const kPraiseHz = 2000;
const kGoodbye = 'またやりましょうね';

const site = setUp({needs: ['KUKU_BUILD', 'KUKU_SOURCE']});

// A page of its own, with storage of its own, its tones recorded.
async function openPage({refuse = false} = {}) {
  const owner = await site.browser.createBrowserContext();
  const prepare = refuse ? [recordTones, refuseStorage] : [recordTones];
  const page = await newPage(owner, site.url, {prepare});
  return {page, context: owner};
}

async function shoot(page, name) {
  if (!screenshots) return;
  fs.mkdirSync(screenshots, {recursive: true});
  await page.screenshot({path: path.join(screenshots, name + '.png')});
}

// Waits for the next question (its number in the first row) and answers it with `answer`;
// the praise's high tone says it was right (the praise itself is on the screen for 1 s only).
async function answerNext(page, last, answer) {
  const row = await nextQuestion(page, last);
  const {a, b} = await readQuestion(page);
  const tones = await page.evaluate(() => window.__tones.length);
  await answer(cellOf(a * b));
  await until(page, (before) => window.__tones.length > before, tones);
  assert.equal(await page.evaluate((before) => window.__tones[before].hz, tones), kPraiseHz);
  return row;
}

// Whether a text was on the screen lately, however briefly.
const shownLately = (page, text) =>
  until(page, (wanted) => window.kuku.texts.some((shown) => shown.includes(wanted)), text);

describe(`the browser program in ${engine}`, () => {
  test('shows the menu pixel for pixel as the headless program snaps it', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-web-menu-'));
    try {
      for (const name of fs.readdirSync(path.join(build, 'pictures'))) {
        fs.copyFileSync(path.join(build, 'pictures', name), path.join(folder, name));
      }
      fs.writeFileSync(path.join(folder, 'script.txt'), 'wait 4\nsnap menu.png\nwait 0.1\n');
      try {
        execFileSync(path.join(build, 'kuku-headless'),
            ['--headless', '--script', 'script.txt', '--dir', folder], {cwd: folder, stdio: 'pipe'});
      } catch (error) {
        assert.equal(error.status, 3, 'the script ends while the menu still runs');
      }
      const {page, context} = await openPage();
      await menuReady(page);
      await shoot(page, 'menu');
      // A snapshot shows blinking text in its visible phase.
      const frame = await framePixels(page, {blinkShown: true});
      const snap = await pngPixels(page, path.join(folder, 'menu.png'));
      assert.equal(snap.pixels.length, frame.length);
      const differ = snap.pixels.filter((pixel, i) => pixel !== frame[i]).length;
      assert.equal(differ, 0, 'pixels that differ from the snapshot');
      assert.ok(new Set(frame).size > 4, 'the menu has its colours');
      await context.close();
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });

  test('a menu left alone sleeps while the page turns its blinking line', async () => {
    const {page, context} = await openPage();
    await menuReady(page);
    const counts = () => page.evaluate(() => ({wakeUps: window.kuku.wakeUps,
      frames: window.kuku.frames}));
    const before = await counts();
    // Each phase as the page shows it, once the page has turned it (the program asleep).
    const phase = async (shown) => {
      await until(page, ({wanted, frames}) => window.kuku.blinkShown === wanted &&
          window.kuku.frames > frames, {wanted: shown, frames: before.frames});
      return framePixels(page);
    };
    const hidden = await phase(false);
    const shown = await phase(true);
    const after = await counts();
    assert.equal(after.wakeUps, before.wakeUps, 'no wake-up');
    assert.ok(after.frames >= before.frames + 2, 'the line turned off and on');
    // Only the blinking line differs (the visible phase is the snapshot's, above).
    const differ = [];
    hidden.forEach((pixel, i) => {
      if (pixel !== shown[i]) differ.push({x: i % 640, y: Math.floor(i / 640)});
    });
    assert.ok(differ.length > 0, 'the phases differ');
    assert.ok(differ.every(({y}) => y >= 352 && y < 368), 'only the blinking line differs');
    await context.close();
  });

  test('a click captures the pointer and chooses; the captured pointer answers; a tone sounds',
      async () => {
        const {page, context} = await openPage();
        await menuReady(page);
        const item = await pagePoint(page, kTableOfTwoItem.x, kTableOfTwoItem.y);
        await page.mouse.click(item.x, item.y);
        await until(page, () => window.kuku.locked);
        // A question left alone has nothing to do until input comes: the page sleeps. Once the
        // question is drawn, a few ticks may still pass (later on a busy machine); then two
        // seconds go by without a wake-up, four of the menu's blinks.
        await until(page, () => window.kuku.text.split('\n')[0].includes('（'));
        await until(page, () => {
          const now = performance.now();
          if (window.__lastWake?.count !== window.kuku.wakeUps) {
            window.__lastWake = {count: window.kuku.wakeUps, at: now};
          }
          return now - window.__lastWake.at > 2000;
        });
        // The driver starts each question at its home; motion counts move it one pixel each,
        // a few a tick, below the driver's acceleration: each step is taken by the program
        // before the next comes.
        await answerNext(page, '', async (cell) => {
          const step = capturedPointer(page, item);
          let left = {x: cell.x - kDriverHome.x, y: cell.y - kDriverHome.y};
          while (left.x !== 0 || left.y !== 0) {
            const by = {x: Math.max(-4, Math.min(4, left.x)), y: Math.max(-4, Math.min(4, left.y))};
            left = {x: left.x - by.x, y: left.y - by.y};
            const inputs = await page.evaluate(() => window.kuku.inputs);
            await step(by.x, by.y);
            await until(page, (then) => window.kuku.inputs > then &&
                window.kuku.inputsTaken === window.kuku.inputs, inputs);
          }
          await page.mouse.down();
          await sleep(50);
          await page.mouse.up();
        });
        await shoot(page, 'answered');
        // The first tone of the drill: the praise's, a square wave of 2/18.2 s.
        const [first] = await page.evaluate(() => window.__tones);
        assert.deepEqual([first.type, first.hz], ['square', kPraiseHz]);
        assert.ok(Math.abs(first.seconds - 2 / 18.2) < 1e-6, `${first.seconds} s`);
        await context.close();
      });

  // Moves that come between two ticks are taken together: one count each, across and down,
  // a few in one go, each lot taken by the program before the next comes.
  test('moves of the captured pointer within one tick add up, across and down', async () => {
    const {page, context} = await openPage();
    await menuReady(page);
    const item = await pagePoint(page, kTableOfTwoItem.x, kTableOfTwoItem.y);
    await page.mouse.click(item.x, item.y);
    await until(page, () => window.kuku.locked);
    await answerNext(page, '', async (cell) => {
      let left = {x: cell.x - kDriverHome.x, y: cell.y - kDriverHome.y};
      while (left.x !== 0 || left.y !== 0) {
        const by = {x: Math.max(-3, Math.min(3, left.x)), y: Math.max(-3, Math.min(3, left.y))};
        left = {x: left.x - by.x, y: left.y - by.y};
        const inputs = await page.evaluate((by) => {
          const before = window.kuku.inputs;
          const canvas = document.getElementById('screen');
          const move = (movementX, movementY) => canvas.dispatchEvent(
              new PointerEvent('pointermove', {bubbles: true, movementX, movementY}));
          for (let i = 0; i < Math.abs(by.x); ++i) move(Math.sign(by.x), 0);
          for (let i = 0; i < Math.abs(by.y); ++i) move(0, Math.sign(by.y));
          return before;
        }, by);
        await until(page, (then) => window.kuku.inputs > then &&
            window.kuku.inputsTaken === window.kuku.inputs, inputs);
      }
      await page.mouse.down();
      await sleep(50);
      await page.mouse.up();
    });
    await context.close();
  });

  // The browser lets a captured pointer go at Escape, and may or may not pass the key on.
  for (const [how, escape] of [
    ['the Escape key', (page) => page.keyboard.press('Escape')],
    ['the browser letting the pointer go', (page) => page.evaluate(() => document.exitPointerLock())],
  ]) {
    test(`with the pointer captured, ${how} ends the drill through its closing screen`, async () => {
      const {page, context} = await openPage();
      await menuReady(page);
      const item = await pagePoint(page, kTableOfTwoItem.x, kTableOfTwoItem.y);
      await page.mouse.click(item.x, item.y);
      await until(page, () => window.kuku.locked && window.kuku.text.split('\n')[0].includes('（'));
      await escape(page);
      await shownLately(page, kGoodbye);
      await until(page, () => window.kuku.ended === 0);
      assert.equal(await page.evaluate(() => window.kuku.locked), false);
      await context.close();
    });
  }

  test('おわり ends with the closing screen and offers もういちど', async () => {
    const {page, context} = await openPage();
    await menuReady(page);
    assert.equal(await page.evaluate(() => document.getElementById('again').hidden), true);
    await tap(page, kGoodbyeItem);
    await shownLately(page, kGoodbye);
    await shoot(page, 'goodbye');
    await until(page, () => window.kuku.ended === 0);
    assert.equal(await page.evaluate(() => document.getElementById('again').hidden), false);
    // もういちど loads the page anew: the wait is for the new page's, not the old one's.
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await until(page, () => window.kuku.ended === null && window.kuku.text.includes('DATA CLEAR'));
    await context.close();
  });

  test('a set finished by taps keeps its progress file over a reload, and the report shows it', async () => {
    const {page, context} = await openPage();
    await menuReady(page);
    assert.equal(await page.evaluate(() => window.kuku.storage), true);
    await tap(page, kTableOfTwoItem);
    let row = '';
    for (let question = 1; question <= 9; ++question) {
      row = await answerNext(page, row, (cell) => tap(page, cell));
    }
    // The result, the praise of a perfect set, and the menu again with the set written.
    await until(page, () => window.kuku.text.includes('DATA CLEAR'));
    await until(page, () => {
      const file = window.kuku.readFile('test.dat');
      return file !== null && file.length > 0 && window.kuku.saves > 0 && window.kuku.saved();
    });
    const written = await page.evaluate(() => window.kuku.readFile('test.dat'));
    assert.ok(written.some((byte) => byte !== 0));

    await page.reload();
    await until(page, () => window.kuku && window.kuku.text.includes('DATA CLEAR'));
    assert.deepEqual(await page.evaluate(() => window.kuku.readFile('test.dat')), written);

    // The report for parents, made from the browser's files, opens as a page of its own.
    await openRoom(page);
    const report = await pageOpenedBy(page, '#report');
    await report.waitForFunction(() => document.body && document.body.innerText.length > 0);
    const text = await report.evaluate(() => document.title + '\n' + document.body.innerText);
    assert.match(text, /九九の練習のようす/);
    assert.match(text, /２のだん/);
    await shoot(page, 'menu-again');
    await shoot(report, 'report');
    await context.close();
  });

  test('without storage the drill still runs, and the page says so once', async () => {
    const {page, context} = await openPage({refuse: true});
    await menuReady(page);
    const said = await page.evaluate(() => ({
      storage: window.kuku.storage,
      notices: window.kuku.notices,
      shown: document.getElementById('notice').textContent,
    }));
    assert.equal(said.storage, false);
    assert.equal(said.notices.length, 1);
    assert.match(said.shown, /きろくが のこりません/);
    await shoot(page, 'no-storage');
    // A question answered by a tap, all the same.
    await tap(page, kTableOfTwoItem);
    await answerNext(page, '', (cell) => tap(page, cell));
    await context.close();
  });
});
