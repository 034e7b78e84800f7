// What the page keeps in the browser's storage: two tabs of one page taking turns at the
// child's files, a page with no storage at all, and the practice log over a reload.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {engine, menuReady, newPage, openRoom, pageOpenedBy, recordTones, setUp, source,
  until} from './browser.mjs';
import {answerNext, finishSet, kTableOfThree, kTableOfTwo, kThrees, kTwos, menuItem, mistakesIn,
  progressRecords, questionLines, tap} from './drill.mjs';

const onBoard = () => window.kuku.text.split('\n')[0].includes('（');

const site = setUp({needs: ['KUKU_SOURCE']});

// A tab in a window of its own, so that both tabs are shown and take input, as two windows
// side by side.
const newTab = (context, prepare = []) =>
  newPage(context, site.url, {prepare: [recordTones, ...prepare], window: true});

// The browser without IndexedDB, as some embedded browsers and private modes are.
function removeIndexedDB() {
  Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});
}

describe(`the page's storage in ${engine}`, () => {
  test('two tabs take turns: both sets and both tabs\' log lines are kept', async () => {
    const context = await site.browser.createBrowserContext();
    const a = await newTab(context);
    const b = await newTab(context);
    await b.bringToFront();
    await menuReady(b);
    await tap(b, menuItem(kTableOfThree));
    await until(b, onBoard);

    await a.bringToFront();
    await menuReady(a);
    await tap(a, menuItem(kTableOfTwo));
    await until(a, onBoard);
    await finishSet(a, source, {mistake: true});
    await b.bringToFront();
    await finishSet(b, source, {mistake: true});

    await a.reload();
    await menuReady(a);
    // Each tab's set is kept by its one mistake; the log holds the nine questions of each
    // and the question asked again after the mistake.
    const all = await progressRecords(a);
    assert.deepEqual([mistakesIn(all, kTwos), mistakesIn(all, kThrees)], [1, 1],
        'both tabs\' sets are kept');
    const lines = await questionLines(a);
    const ofSet = (name) => lines.filter((fields) => fields[1] === name).length;
    assert.deepEqual([ofSet('2'), ofSet('3')], [10, 10], 'both tabs\' questions are in the log');
    await context.close();
  });

  test('without IndexedDB a tap answers a question, and the page says once that nothing is kept',
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newTab(context, [removeIndexedDB]);
        await menuReady(page);
        await tap(page, menuItem(kTableOfTwo));
        await answerNext(page, source, '');
        const said = await page.evaluate(() => ({
          storage: window.kuku.storage,
          notices: window.kuku.notices,
          shown: document.getElementById('notice').textContent,
        }));
        assert.equal(said.storage, false);
        assert.equal(said.notices.length, 1, JSON.stringify(said.notices));
        assert.match(said.shown, /きろくが のこりません/);
        assert.doesNotMatch(said.shown, /[A-Za-z]/, 'in Japanese only');
        assert.equal((await questionLines(page)).length, 1, 'the drill keeps its log in memory');
        await context.close();
      });

  test('answers of a set not finished are in the log after a reload, and the report shows that day',
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newTab(context);
        await menuReady(page);
        await tap(page, menuItem(kTableOfTwo));
        let row = '';
        for (let question = 1; question <= 3; ++question) row = await answerNext(page, source, row);
        // The third answer's line is written after its praise: wait for it, then for its save.
        await until(page, () => {
          const log = window.kuku.readFile('history.csv');
          const lines = log === null ? [] : new TextDecoder().decode(new Uint8Array(log)).split('\n');
          return lines.slice(1).filter((line) => line !== '' && !line.startsWith('round,')).length >= 3;
        });
        await until(page, () => window.kuku.saved());

        await page.reload();
        await menuReady(page);
        const lines = await questionLines(page);
        assert.equal(lines.length, 3, 'the three answers are still in the log');
        await openRoom(page);
        const report = await pageOpenedBy(page, '#report');
        await report.waitForFunction(() => document.body && document.body.innerText.length > 0);
        const text = await report.evaluate(() => document.body.innerText);
        const today = await page.evaluate(() => {
          const now = new Date();
          return `${now.getMonth() + 1}月${now.getDate()}日`;
        });
        assert.match(text, new RegExp(`さいごに練習した日\\s*${today}`));
        assert.match(text, /30日間に答えた問題\s*3問/);
        await context.close();
      });
});
