// Today's practice on the page: with two children, a play mark beside each name starts the
// drill with that child's practice of the day, in one tap and before the menu, logged under
// its own set name; with one child (no chooser), a big ▶ on the bar at the first menu does the
// same from the menu. The grown-ups' switch, in their room, takes the marks away, on this
// device, for good.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE), and KUKU_BUILD (kuku-headless,
// kuku-practice-script).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {build, engine, menuReady, newPage, openRoom, readQuestion, setUp, source,
  until} from './browser.mjs';
import {addChild, finishSet, menuItem, questionLines, tap} from './drill.mjs';

const kReviewItem = 17;

const site = setUp({needs: ['KUKU_SOURCE', 'KUKU_BUILD']});
let work;
// Today's date as the page's clock has it, and the facts the rule picks that day for the
// made-up child's record.
let todaysFacts;

const dateText = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate()]
    .map((part) => String(part).padStart(2, '0')).join('-');
const kuku = (...args) => execFileSync(path.join(build, 'kuku-headless'), args).toString();

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-today-'));
  // A made-up child's week up to yesterday, and its record.
  const today = new Date();
  const first = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 7);
  execFileSync(path.join(source, 'tools/make-practice-log'),
      [build, path.join(work, 'child'), '7', dateText(first)]);
  kuku('export', '--dir', path.join(work, 'child'), '--out', path.join(work, 'child.html'));
  const chosen = execFileSync(path.join(build, 'kuku-practice-script'),
      ['today', path.join(work, 'child'), dateText(today), path.join(work, 'today.txt')]).toString();
  todaysFacts = chosen.split('\n')[1].trim().split(' ');
  assert.ok(todaysFacts.length >= 4, `today's practice holds ${todaysFacts}`);
  // A child who answered every fact right today: nothing is due, nothing is new.
  const done = path.join(work, 'done');
  fs.mkdirSync(done);
  const lines = ['time,set,round,question,fact,wrong,right,seconds'];
  for (const a of [2, 5, 3, 4, 6, 7, 8, 9]) {
    for (let b = 1; b <= 9; ++b) lines.push(`${dateText(today)}T09:00:00,2-9,1,1,${a}x${b},0,1,2.0`);
  }
  fs.writeFileSync(path.join(done, 'history.csv'), lines.join('\n') + '\n');
  kuku('export', '--dir', done, '--out', path.join(work, 'done.html'));
});

after(async () => {
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

async function openPage(context) {
  const page = await newPage(context, site.url);
  await menuReady(page);
  return page;
}

// A record into the device's only child, through the grown-ups' room; then the page's next
// visit.
async function importAndReload(page, record) {
  await openRoom(page);
  const count = await page.evaluate(() => window.kuku.imports.length);
  const input = await page.$('#record-import-file');
  await input.uploadFile(record);
  await until(page, (n) => window.kuku.imports.length > n, count);
  assert.equal(await page.evaluate(() => window.kuku.imports.at(-1).code), 0, 'imported');
  await until(page, () => window.kuku.saved());
  await page.reload();
  await menuReady(page);
}

// The child's bar as a child sees it: its controls there now (none hidden, none covered).
const barControls = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#bar button')].filter((button) => {
    const box = button.getBoundingClientRect();
    const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return getComputedStyle(button).visibility === 'visible' && box.width > 0 &&
        top !== null && button.contains(top);
  }).map((button) => button.id));

// Waits until the bar's ▶ is there or not, as wanted; checks the bar holds it so.
async function todayOnBar(page, wanted) {
  await until(page, (on) => window.kuku.todayOnBar === on, wanted);
  const controls = await barControls(page);
  assert.ok(controls.length <= 3, `the bar: ${controls}`);
  assert.equal(controls.includes('today-go'), wanted, `the bar: ${controls}`);
}

async function tapToday(page) {
  const box = await (await page.$('#today-go')).boundingBox();
  assert.ok(box.width >= 48 && box.height >= 48, `${box.width} x ${box.height} CSS px`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

const marks = (page) => page.evaluate(() => document.querySelectorAll('#children a.today').length);

describe(`today's practice on the page in ${engine}`, () => {
  test('one tap beside a name plays that child\'s practice of the day before the menu',
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newPage(context, site.url);
        await menuReady(page);
        // A second child: the chooser comes at the next start.
        await addChild(page, 'はな', 'たろう');
        await until(page, () => document.querySelectorAll('#children button').length === 2);
        assert.equal(await marks(page), 2);

        // たろう's mark, tapped: no menu first, the board at once.
        const mark = (await page.$$('#children a.today'))[1];
        const box = await mark.boundingBox();
        assert.ok(box.width >= 48 && box.height >= 48, `${box.width} x ${box.height} CSS px`);
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await until(page, () => window.kuku && window.kuku.text.split('\n')[0].includes('（'));
        assert.equal(await page.evaluate(() => window.kuku.text.includes('DATA CLEAR')), false);
        // A child who never practised: the first three facts of the drill's order, then the menu.
        await finishSet(page, source);
        const lines = await questionLines(page, 'children/たろう/');
        assert.deepEqual([...new Set(lines.map((line) => line[1]))], ['today']);
        assert.deepEqual([...new Set(lines.map((line) => line[4]))].sort(), ['2x1', '2x2', '2x3']);
        assert.deepEqual(await questionLines(page), [], "はな's log stays empty");
        await context.close();
      });

  test('the grown-ups\' switch takes the marks away and keeps them away', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log('the page:', error.message));
    await page.goto(site.url);
    await menuReady(page);
    await addChild(page, 'はな', 'じろう');
    await until(page, () => document.querySelectorAll('#children button').length === 2);
    assert.equal(await marks(page), 2);
    // A name chosen alone starts at the menu, with the ▶ on its bar; the switch in the room
    // takes it away.
    await page.evaluate(() => document.querySelector('#children button').click());
    await menuReady(page);
    await todayOnBar(page, true);
    await openRoom(page);
    await page.click('#today-offered');
    await page.click('#room-close');
    await todayOnBar(page, false);
    await until(page, () => window.kuku.saved());
    await page.reload();
    await until(page, () => document.querySelectorAll('#children button').length === 2);
    assert.equal(await marks(page), 0);
    await page.evaluate(() => document.querySelector('#children button').click());
    await menuReady(page);
    await todayOnBar(page, false);
    await openRoom(page);
    assert.equal(await page.$eval('#today-offered', (box) => box.checked), false);
    await context.close();
  });

  test('one child: the ▶ on the bar at the first menu plays exactly today\'s practice', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await openPage(context);
    await importAndReload(page, path.join(work, 'child.html'));
    await todayOnBar(page, true);
    const logged = (await questionLines(page)).length;
    await tapToday(page);
    await until(page, () => window.kuku.text.split('\n')[0].includes('（'));
    assert.equal(await page.evaluate(() => window.kuku.text.includes('DATA CLEAR')), false);
    await todayOnBar(page, false);
    const {a, b} = await readQuestion(page);
    assert.ok(todaysFacts.includes(`${a}x${b}`), `the first question ${a}x${b} is one of ${todaysFacts}`);
    await finishSet(page, source);
    // Every fact the rule picked, and nothing else, logged under today's set; then the menu,
    // with no ▶ on it any more.
    const lines = (await questionLines(page)).slice(logged);
    assert.deepEqual([...new Set(lines.map((line) => line[1]))], ['today']);
    assert.deepEqual([...new Set(lines.map((line) => line[4]))].sort(), [...todaysFacts].sort());
    assert.equal(lines[0][4], `${a}x${b}`);
    await todayOnBar(page, false);
    await context.close();
  });

  test('no ▶ once the menu was left, with the switch off, or when nothing is due',
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await openPage(context);
        // Nobody practised yet: three new facts wait. A choice on the menu (the review, empty:
        // its notice, then the menu again) takes the ▶ away for the visit.
        await todayOnBar(page, true);
        await tap(page, menuItem(kReviewItem));
        await until(page, () => !window.kuku.text.includes('DATA CLEAR'));
        await todayOnBar(page, false);
        await menuReady(page);
        await todayOnBar(page, false);
        // The switch, in the room, off and on again at the first menu of the next visit.
        await page.reload();
        await menuReady(page);
        await todayOnBar(page, true);
        await openRoom(page);
        await page.click('#today-offered');
        await page.click('#room-close');
        await todayOnBar(page, false);
        await openRoom(page);
        await page.click('#today-offered');
        await page.click('#room-close');
        await todayOnBar(page, true);
        // Every fact answered right today: nothing to practise, no ▶; on the chooser, when a
        // second child comes, no mark beside this one's name, and one beside the new child's.
        await importAndReload(page, path.join(work, 'done.html'));
        await todayOnBar(page, false);
        await addChild(page, 'はな', 'さぶろう');
        await until(page, () => document.querySelectorAll('#children button').length === 2);
        assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#children > *')]
            .map((element) => (element.matches('a.today') ? '▶' : element.textContent))),
        ['はな', 'さぶろう', '▶']);
        await context.close();
      });
});
