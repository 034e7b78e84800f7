// The page as two rooms, on every screen a family has: the child's room (the picture as large
// as the screen allows, nothing over it, no scrolling, at most three controls at the first
// menu and while a question waits, labels on one line, taps that play, just inside an answer
// cell's edges too, the picture's answer cells and menu buttons a finger's size by WCAG 2.2's
// 2.5.8, a large もういちど at the end) and the grown-ups' room behind its door, which closes
// back to the same question and says when the page is served where it cannot work offline or
// keep its storage.
//
// Environment: KUKU_WEB, KUKU_SOURCE (the digits' pictures); KUKU_SCREENSHOTS, if set, a
// folder for a screenshot of each screen, the drill's and the grown-ups' room.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';

import {cellBox, cellOf, edgeOf, engine, kScreens, kSmallestTarget, kTableOfTwoItem, menuButtons,
  menuReady, newPage, nextQuestion, openRoom, pictureBox, readQuestion, recordTones, screenshots,
  serve, setUp, targetSizes, until, web} from './browser.mjs';
import {tap} from './drill.mjs';

const kPraiseHz = 2000;
const kGoodbye = 'またやりましょうね';

const site = setUp();

async function openPage(viewport) {
  const context = await site.browser.createBrowserContext();
  const page = await newPage(context, site.url, {screen: viewport});
  await menuReady(page);
  return {page, context};
}

async function shoot(page, name) {
  if (!screenshots) return;
  fs.mkdirSync(screenshots, {recursive: true});
  await page.screenshot({path: path.join(screenshots, `${name}-${engine}.png`)});
}

// Run in the page: what a child or a grown-up sees of it. Each visible control (a button, a
// link, a field) with its box and the lines its label takes; whether the page scrolls; what is
// at the picture's corners and middle.
function layout() {
  const visible = (element) => {
    if (element.closest('[hidden]') || element.closest('dialog:not([open])')) return false;
    const style = getComputedStyle(element);
    const box = element.getBoundingClientRect();
    if (style.visibility !== 'visible' || style.display === 'none' || box.width === 0 ||
        box.height === 0) {
      return false;
    }
    // In the open room, all its controls, scrolled to or not; elsewhere, one that nothing covers.
    if (element.closest('dialog[open]')) return true;
    const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return top !== null && element.contains(top);
  };
  // The label's line boxes: its text's rectangles, by their distinct tops.
  const lines = (element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    const tops = new Set();
    for (const rect of range.getClientRects()) {
      if (rect.width > 0 && rect.height > 0) tops.add(Math.round(rect.top));
    }
    return tops.size;
  };
  const controls = [...document.querySelectorAll('button, a[href], input:not([type=file])')]
      .filter(visible).map((element) => {
        const box = element.getBoundingClientRect();
        return {id: element.id || element.textContent, lines: lines(element),
          inRoom: element.closest('#room') !== null,
          box: {left: box.left, top: box.top, width: box.width, height: box.height}};
      });
  const picture = document.getElementById('screen').getBoundingClientRect();
  const inset = 1;
  const points = [
    [picture.left + inset, picture.top + inset], [picture.right - inset, picture.top + inset],
    [picture.left + inset, picture.bottom - inset], [picture.right - inset, picture.bottom - inset],
    [(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2],
  ];
  const root = document.scrollingElement;
  return {
    controls,
    atPicture: points.map(([x, y]) => document.elementFromPoint(x, y)?.id || null),
    scrolls: root.scrollWidth > window.innerWidth || root.scrollHeight > window.innerHeight,
    picture: {left: picture.left, top: picture.top, right: picture.right,
      bottom: picture.bottom, width: picture.width},
    said: document.getElementById('said').textContent,
    roomOpen: document.getElementById('room').open,
  };
}

// The child's room as it must be at any moment the drill runs.
function checkChildsRoom(shown, viewport, when) {
  assert.deepEqual(shown.atPicture, Array(5).fill('screen'), `${when}: the picture's corners and middle`);
  assert.equal(shown.scrolls, false, `${when}: the page does not scroll`);
  const {left, top, right, bottom} = shown.picture;
  assert.ok(left >= -0.5 && top >= -0.5 && right <= viewport.width + 0.5 &&
      bottom <= viewport.height + 0.5, `${when}: the picture is on the screen`);
  for (const control of shown.controls) {
    assert.ok(control.lines <= 1, `${when}: ${control.id}'s label on one line: ${control.lines}`);
    // WCAG 2.2's 2.5.8: 24 × 24 CSS pixels at least.
    assert.ok(control.box.width >= 24 && control.box.height >= 24,
        `${when}: ${control.id} is ${control.box.width} × ${control.box.height}`);
  }
}

describe(`the two rooms in ${engine}`, () => {
  for (const [name, viewport] of kScreens) {
    test(`on ${name} (${viewport.width} × ${viewport.height})`, async (t) => {
      const {page, context} = await openPage(viewport);
      await until(page, () => window.kuku.todayOnBar);
      let shown = await page.evaluate(layout);
      checkChildsRoom(shown, viewport, 'the menu');
      // At the first menu today's practice, full screen and the door: nothing else.
      const atMenu = shown.controls.map((control) => control.id);
      assert.ok(atMenu.length <= 3 && atMenu.includes('today-go') && atMenu.includes('door') &&
          atMenu.every((id) => ['today-go', 'full-screen', 'door'].includes(id)), atMenu.join(', '));
      // The picture's targets large enough for a finger (WCAG 2.2's 2.5.8): the answer cells by
      // their size, the menu's buttons by their size or their spacing.
      const box = await pictureBox(page);
      const cells = targetSizes(Array.from({length: 90}, (_, k) => cellBox(k + 1)), box);
      const buttons = targetSizes(menuButtons(), box);
      const size = ({width, height, holds}) => `${width.toFixed(1)} × ${height.toFixed(1)} (${holds})`;
      t.diagnostic(`picture ${box.width.toFixed(1)} × ${box.height.toFixed(1)}, answer cells ` +
          `${size(cells)}, menu buttons ${size(buttons)}`);
      assert.ok(cells.width >= kSmallestTarget && cells.height >= kSmallestTarget,
          `answer cells ${size(cells)} CSS px`);
      assert.ok(buttons.holds !== null, `menu buttons ${size(buttons)} CSS px`);
      // The picture across the width of an upright phone, and as large as the screen allows.
      if (viewport.height > viewport.width) {
        assert.ok(shown.picture.width >= viewport.width - 1, `${shown.picture.width} across`);
      }
      await shoot(page, `${name}-menu`);

      await tap(page, kTableOfTwoItem);
      const row = await nextQuestion(page, '');
      await until(page, () => window.kuku.escapeOffered);
      shown = await page.evaluate(layout);
      checkChildsRoom(shown, viewport, 'a question');
      // やめる, full screen (where the browser has it) and the door: nothing else.
      const ids = shown.controls.map((control) => control.id);
      assert.ok(ids.length <= 3 && ids.includes('stop') && ids.includes('door') &&
          ids.every((id) => ['stop', 'full-screen', 'door'].includes(id)), ids.join(', '));
      const {a, b} = await readQuestion(page);
      await shoot(page, `${name}-question`);

      // The door: the grown-ups' room over the drill, its labels on two lines at most.
      await page.click('#door');
      await until(page, () => document.getElementById('room').open);
      shown = await page.evaluate(layout);
      assert.ok(shown.controls.some((control) => control.id === 'room-close'));
      for (const control of shown.controls) {
        assert.ok(control.inRoom, `only the room's controls are there: ${control.id}`);
        assert.ok(control.lines <= 2, `${control.id}'s label on two lines at most: ${control.lines}`);
        assert.ok(control.box.height >= 24, `${control.id} is ${control.box.height} high`);
      }
      // The room covers the picture: a tap anywhere on it reaches the room, not the drill. (A
      // tap is not tried: the browser's touch adjustment would press a button of the room near
      // the point.)
      const covered = await page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return [[0.02, 0.02], [0.98, 0.02], [0.02, 0.98], [0.98, 0.98], [0.5, 0.5]].map(([x, y]) =>
          document.elementFromPoint(box.left + x * box.width, box.top + y * box.height)?.closest('#room') !== null);
      });
      assert.deepEqual(covered, Array(5).fill(true), 'the room covers the picture');
      await shoot(page, `${name}-room`);

      // Closed by its button or by Escape, which is the room's, not the drill's: the same
      // question waits, and its right answer is taken.
      if (kScreens.findIndex(([screen]) => screen === name) % 2 === 0) {
        await page.click('#room-close');
      } else {
        await page.keyboard.press('Escape');
      }
      await until(page, () => !document.getElementById('room').open);
      assert.equal(await page.evaluate(() => window.kuku.text.split('\n')[0]), row, 'the same question');
      assert.equal(await page.evaluate(() => window.kuku.escapeOffered), true);
      const tones = await page.evaluate(() => window.__tones.length);
      await tap(page, cellOf(a * b));
      await until(page, (before) => window.__tones.length > before, tones);
      assert.equal(await page.evaluate((before) => window.__tones[before].hz, tones), kPraiseHz);

      // A tap just inside the cell's edges picks it: its first rows and columns, then at the
      // next question its last, each way by the picture's own scale that way.
      let asked = row;
      for (const end of ['first', 'last']) {
        asked = await nextQuestion(page, asked);
        const question = await readQuestion(page);
        const at = edgeOf(await pictureBox(page), cellBox(question.a * question.b), end);
        const which = `a tap at (${at.x}, ${at.y}) on the ${end} edges of ${question.a * question.b}'s cell`;
        const before = await page.evaluate(() => window.__tones.length);
        await page.touchscreen.tap(at.x, at.y);
        // On the cell's own edge a press answers nothing: no tone ever comes.
        await until(page, (count) => window.__tones.length > count, before).catch((error) => {
          throw new Error(`${which} is not taken: ${error.message}`);
        });
        assert.equal(await page.evaluate((count) => window.__tones[count].hz, before), kPraiseHz, which);
      }

      // やめる at the next question, and at the end one large もういちど over the picture.
      await nextQuestion(page, asked);
      await until(page, () => window.kuku.escapeOffered);
      await page.click('#stop');
      await until(page, (wanted) => window.kuku.texts.some((text) => text.includes(wanted)), kGoodbye);
      await until(page, () => window.kuku.ended === 0);
      const end = await page.evaluate(() => {
        const again = document.getElementById('again').getBoundingClientRect();
        const picture = document.getElementById('screen').getBoundingClientRect();
        const middle = document.elementFromPoint((again.left + again.right) / 2, (again.top + again.bottom) / 2);
        return {width: again.width, height: again.height, atMiddle: middle?.id,
          inside: again.left >= picture.left && again.right <= picture.right &&
              again.top >= picture.top && again.bottom <= picture.bottom};
      });
      assert.ok(end.width >= 200 && end.height >= 80, `もういちど is ${end.width} × ${end.height}`);
      assert.ok(end.inside, 'over the picture');
      assert.equal(end.atMiddle, 'again');
      shown = await page.evaluate(layout);
      assert.equal(shown.scrolls, false, 'the end does not scroll');
      for (const control of shown.controls) assert.ok(control.lines <= 1, `${control.id} on one line`);
      await shoot(page, `${name}-end`);
      await context.close();
    });
  }
});

describe(`the grown-ups' room in ${engine}`, () => {
  // A page served from a plain LAN address is not a secure context: no offline copy, no
  // locks, storage the browser may clear. The room says so once, at its top; from a secure
  // address (the tests' 127.0.0.1) it says nothing of it.
  for (const secure of [true, false]) {
    test(`served from ${secure ? 'a secure address' : 'a plain LAN address'}`, async () => {
      const context = await site.browser.createBrowserContext();
      const notSecure = () => Object.defineProperty(window, 'isSecureContext', {value: false});
      const page = await newPage(context, site.url,
          {prepare: secure ? [recordTones] : [recordTones, notSecure]});
      await menuReady(page);
      const where = () => page.evaluate(() => {
        const element = document.getElementById('where');
        return element.getClientRects().length > 0 ? element.textContent : null;
      });
      assert.equal(await where(), null, 'not in the child\'s room');
      await openRoom(page);
      const said = await where();
      if (secure) {
        assert.equal(said, null);
      } else {
        assert.match(said, /オフラインで つかえず/);
        assert.match(said, /https:\/\//);
        const first = await page.evaluate(() => document.querySelector('#room > :not(header)').id);
        assert.equal(first, 'where', 'at the top of the room');
      }
      await context.close();
    });
  }

  // The report, the records and the class overview are the grown-ups' program's, which comes
  // only with the door. Where it cannot be loaded (a server without it, a page offline before
  // it was kept) the room opens all the same and the report says it cannot be made; the room
  // opened again, once the program can be had, makes it.
  test('the grown-ups\' program comes with the door, and the room opens without it', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-rooms-'));
    fs.cpSync(web, folder, {recursive: true});
    const script = path.join(folder, 'kuku-grown-ups.js');
    const kept = fs.readFileSync(script);
    fs.rmSync(script);
    const own = await serve(folder);
    const context = await site.browser.createBrowserContext();
    try {
      const page = await newPage(context, own.url);
      await menuReady(page);
      const loaded = () => page.evaluate(() => ({
        program: typeof kukuGrownUps,
        fetched: performance.getEntriesByType('resource').some((r) => r.name.includes('grown-ups')),
      }));
      assert.deepEqual(await loaded(), {program: 'undefined', fetched: false}, 'before the door');
      const report = () => page.evaluate(async () => {
        const link = document.getElementById('report');
        link.addEventListener('click', (event) => event.preventDefault(), {once: true});
        link.click();
        if (!link.href.startsWith('blob:')) return {notice: document.getElementById('notice').textContent};
        return {page: (await (await fetch(link.href)).text()).slice(0, 40)};
      });

      await openRoom(page);
      assert.deepEqual(await report(), {notice: 'れんしゅうの ようすが つくれません。'});

      fs.writeFileSync(script, kept);
      await page.click('#room-close');
      await until(page, () => !document.getElementById('room').open);
      await openRoom(page);
      assert.deepEqual(await loaded(), {program: 'function', fetched: true}, 'after the door');
      assert.match((await report()).page ?? '', /^<!DOCTYPE html>\s*<html lang="ja">/i);
    } finally {
      await context.close();
      await own.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
});
