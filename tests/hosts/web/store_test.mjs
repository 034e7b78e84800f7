// The page's store shared and failing: two children in two tabs each keep their own files; a
// store that fills up, is deleted by another tab or refuses a transaction lets the drill play
// on to the set's end, says once that progress is not being kept, and lets the child's lock go.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {engine, menuReady, newPage, openRoom, recordTones, setUp, sleep, source,
  until} from './browser.mjs';
import {addChild, answerNext, finishSet, kTableOfThree, kTableOfTwo, kThrees, kTwos, menuItem, mistakesIn,
  progressRecords, questionLines, tap} from './drill.mjs';

// The page's notices, in its language (Japanese here).
const kNotKept = /きろくが のこりません/;
const kKeptAgain = /また きろくが のこる/;

const site = setUp({needs: ['KUKU_SOURCE']});

// A tab in a window of its own, so that both tabs are shown and take input.
const newTab = (context, prepare = []) =>
  newPage(context, site.url, {prepare: [recordTones, ...prepare], window: true});

// The first child named and a second one added through the chooser's form.
async function twoChildren(page, first, second) {
  await menuReady(page);
  await addChild(page, first, second);
}

async function choose(page, name) {
  await until(page, () => !document.getElementById('chooser').hidden &&
      document.querySelectorAll('#children button').length > 1);
  await page.evaluate((name) => {
    Array.from(document.querySelectorAll('#children button'))
        .find((button) => button.textContent === name).click();
  }, name);
  await menuReady(page);
}

const onBoard = () => window.kuku.text.split('\n')[0].includes('（');
// The rest of the set played, from the question after the one whose row was `row`.
async function finishFrom(page, row, options) {
  await until(page, (row) => window.kuku.text.split('\n')[0] !== row, row);
  await finishSet(page, source, options);
}
const notices = (page) => page.evaluate(() => window.kuku.notices);
// The page's locks still held or waited for (Web Locks), by name.
const locksHeld = (page) => page.evaluate(async () => {
  if (!navigator.locks || !navigator.locks.query) return [];
  const {held, pending} = await navigator.locks.query();
  return [...held, ...pending].map((lock) => lock.name);
});

// Every readwrite transaction of the page's store aborted once `budget` bytes were put, as a
// store that fills up does: run in the page before its scripts, the budget in window.__budget.
function storeFillsUp() {
  const put = IDBObjectStore.prototype.put;
  window.__put = 0;
  IDBObjectStore.prototype.put = function (value, key) {
    const bytes = value && value.contents ? value.contents.length : 16;
    window.__put += bytes;
    if (window.__budget !== undefined && window.__put > window.__budget) {
      const request = put.call(this, value, key);
      this.transaction.abort();
      return request;
    }
    return put.call(this, value, key);
  };
}

describe(`the page's store in ${engine}`, () => {
  test('two children in two tabs: each child keeps its own log and progress', async () => {
    const context = await site.browser.createBrowserContext();
    const a = await newTab(context);
    await twoChildren(a, 'はな', 'けん');
    const b = await newTab(context);
    await choose(b, 'けん');
    await tap(b, menuItem(kTableOfThree));
    // けん's first answer is stored before はな's set ends in the other tab.
    const row = await answerNext(b, source, '');
    await until(b, () => window.kuku.saved() && window.kuku.saves > 0 &&
        window.kuku.readFile('children/けん/history.csv') !== null);

    await a.bringToFront();
    await choose(a, 'はな');
    await tap(a, menuItem(kTableOfTwo));
    await until(a, onBoard);
    await finishSet(a, source, {mistake: true});

    await b.bringToFront();
    await finishFrom(b, await answerNext(b, source, row, {mistake: true}));

    for (const page of [a, b]) {
      await page.reload();
      await choose(page, page === a ? 'けん' : 'はな');
      const hana = await progressRecords(page);
      const ken = await progressRecords(page, 'children/けん/');
      assert.deepEqual([mistakesIn(hana, kTwos), mistakesIn(hana, kThrees)], [1, 0], 'はな');
      assert.deepEqual([mistakesIn(ken, kTwos), mistakesIn(ken, kThrees)], [0, 1], 'けん');
      const sets = async (folder) => (await questionLines(page, folder)).map((fields) => fields[1]);
      assert.deepEqual(await sets(''), Array(10).fill('2'), 'はな\'s log');
      assert.deepEqual(await sets('children/けん/'), Array(10).fill('3'), 'けん\'s log');
    }
    await context.close();
  });

  test('one child in two tabs on the same table: the mistakes of both sets add up', async () => {
    const context = await site.browser.createBrowserContext();
    const a = await newTab(context);
    const b = await newTab(context);
    await b.bringToFront();
    await menuReady(b);
    await tap(b, menuItem(kTableOfTwo));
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
    assert.equal(mistakesIn(await progressRecords(a), kTwos), 2, 'both tabs\' mistakes are kept');
    await context.close();
  });

  test("a language chosen on a round's result waits for the set's end; the set is kept",
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newTab(context);
        await menuReady(page);
        await tap(page, menuItem(kTableOfTwo));
        // The first round, its first question missed: a second round asks it again.
        let row = await answerNext(page, source, '', {mistake: true});
        const roundOver = () => window.kuku.text.includes('もんです');
        for (;;) {
          await until(page, (row) => window.kuku.text.includes('もんです') ||
              (window.kuku.text.split('\n')[0].includes('（') &&
               window.kuku.text.split('\n')[0] !== row), row);
          if (await page.evaluate(roundOver)) break;
          row = await answerNext(page, source, row);
        }
        const restarted = page.waitForNavigation({timeout: 180000});
        await openRoom(page);
        await page.click('#language button[data-lang="en"]');
        await until(page, () => window.kuku.restartAsked);
        assert.ok((await notices(page)).includes('English when this set is over.'));
        await page.click('#room-close');
        // The set goes on in its own language to its end, and is saved before the restart.
        await answerNext(page, source, '');
        await restarted;
        await until(page, () => window.kuku.targets === 'choices' && window.kuku.text.includes('Clear record'));
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
        assert.equal(mistakesIn(await progressRecords(page), kTwos), 1, 'the set is kept');
        await context.close();
      });

  // A store that refuses from the start, and one that fills up in the middle of a set.
  for (const {name, budget} of [
    {name: 'a store with no room at all', budget: 0},
    {name: 'a store that fills up during the set', budget: 'mid-set'},
  ]) {
    test(`${name}: the set plays to its end, said once, and the lock is let go`, async () => {
      const context = await site.browser.createBrowserContext();
      const page = await newTab(context, [storeFillsUp,
        ...(budget === 0 ? [() => (window.__budget = 0)] : [])]);
      await menuReady(page);
      await tap(page, menuItem(kTableOfTwo));
      let row = await answerNext(page, source, '');
      if (budget === 'mid-set') {
        await until(page, () => window.kuku.saved());
        assert.deepEqual(await notices(page), [], 'kept until the store fills up');
        await page.evaluate(() => (window.__budget = window.__put + 300));
      }
      row = await answerNext(page, source, row, {mistake: true});
      await finishFrom(page, row);
      const said = (await notices(page)).filter((notice) => kNotKept.test(notice));
      assert.equal(said.length, 1, JSON.stringify(await notices(page)));
      assert.equal(await page.evaluate(() => window.kuku.storage), false);
      assert.ok(await page.evaluate(() => window.kuku.storeFailures) > 0);
      assert.deepEqual(await locksHeld(page), [], 'no lock is held after the set');
      // The set's mistake is kept in memory while the page is open.
      assert.equal(mistakesIn(await progressRecords(page), kTwos), 1);

      // Room again: the next set's save says so, and its mistake is stored with the one
      // played while the store was full.
      await page.evaluate(() => (window.__budget = undefined));
      // The menu takes a tap after its pause: tapped until the set starts.
      while (!await page.evaluate(onBoard)) {
        await tap(page, menuItem(kTableOfThree));
        await sleep(250);
      }
      await finishSet(page, source, {mistake: true});
      assert.equal(await page.evaluate(() => window.kuku.storage), true);
      const again = await notices(page);
      assert.ok(again.some((notice) => kKeptAgain.test(notice)), again.join(' | '));
      assert.ok(!again.some((notice) => kNotKept.test(notice)), again.join(' | '));
      await page.reload();
      await menuReady(page);
      const stored = await progressRecords(page);
      assert.deepEqual([mistakesIn(stored, kTwos), mistakesIn(stored, kThrees)], [1, 1]);
      await context.close();
    });
  }

  test("another tab's deletion of the store goes ahead; the drill plays on and says so",
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newTab(context);
        await menuReady(page);
        await tap(page, menuItem(kTableOfTwo));
        const row = await answerNext(page, source, '');
        await until(page, () => window.kuku.saved());

        const other = await context.newPage({type: 'window'});
        await other.goto(site.url + 'kuku-192.png');
        const deletion = await other.evaluate(() => new Promise((resolve) => {
          const request = indexedDB.deleteDatabase('/kuku');
          let blocked = false;
          request.onblocked = () => (blocked = true);
          request.onsuccess = () => resolve({deleted: true, blocked});
          request.onerror = () => resolve({deleted: false, blocked});
        }));
        assert.deepEqual(deletion, {deleted: true, blocked: false});
        await other.close();
        await page.bringToFront();

        await finishFrom(page, await answerNext(page, source, row));
        const said = (await notices(page)).filter((notice) => kNotKept.test(notice));
        assert.equal(said.length, 1, JSON.stringify(await notices(page)));
        assert.deepEqual(await locksHeld(page), []);
        await context.close();
      });
});
