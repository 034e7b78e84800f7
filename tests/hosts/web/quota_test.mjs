// The page's store under the engine's own quota, not a simulated failure: Chromium's quota for
// the page's origin set through the DevTools protocol (Storage.overrideQuotaForOrigin), and
// Firefox's limit on all its storage set by its preferences when it starts
// (dom.quotaManager.temporaryStorage.fixedLimit, in KB). A quota of a few bytes from before the
// first visit, and one that another database of the origin fills in the middle of a set: the
// drill draws its picture and plays the set to its end, says once that progress is not being
// kept, lets the child's lock go, and never says "kept" of what the store does not hold. When
// room comes back the next set's save stores the whole folder, the set played meanwhile too.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {engine, framePixels, launch, menuReady, recordTones, setUp, sleep, source,
  until} from './browser.mjs';
import {answerNext, finishSet, kTableOfThree, kTableOfTwo, kThrees, kTwos, menuItem, mistakesIn,
  progressRecords, recordsOf, storedFiles, tap} from './drill.mjs';

const kNotKept = 'この ブラウザでは きろくが のこりません。';
const kKeptAgain = 'また きろくが のこるように なりました。';
// Firefox's limit is in KB: its smallest is 1 KB.
const kFewBytes = engine === 'firefox' ? 1024 : 8;
// Room for the page's own files and its offline copy, which a database of its own then fills.
const kRoomy = 4 * 1000 * 1024;

// In Chromium one browser for every test; Firefox's quota is set as each browser starts.
const site = setUp({needs: ['KUKU_SOURCE'], launch: engine === 'chromium'});

// A page of the drill's origin whose storage has `bytes` of quota from before its first visit:
// in Chromium a browser context of its own, in Firefox a browser of its own. Every notice the
// page says is counted in window.__said. Resolves to {page, close}.
async function visit(bytes) {
  let page;
  let close;
  if (engine === 'chromium') {
    const context = await site.browser.createBrowserContext();
    page = await context.newPage();
    const devTools = await page.createCDPSession();
    await devTools.send('Storage.overrideQuotaForOrigin',
        {origin: new URL(site.url).origin, quotaSize: bytes});
    close = () => context.close();
  } else {
    const browser = await launch(
        {prefs: {'dom.quotaManager.temporaryStorage.fixedLimit': Math.ceil(bytes / 1024)}});
    page = await browser.newPage();
    close = () => browser.close();
  }
  await page.evaluateOnNewDocument(recordTones);
  await page.evaluateOnNewDocument(countNotices);
  page.on('pageerror', (error) => console.log('the page:', error.message));
  await page.goto(site.url);
  return {page, close};
}

// Run in the page before its scripts: once they are in, each notice said is counted.
function countNotices() {
  window.__said = [];
  document.addEventListener('DOMContentLoaded', () => {
    const say = pageNotice.say;
    pageNotice.say = (text) => {
      window.__said.push(text);
      say(text);
    };
  });
}

const said = (page, text) => page.evaluate((text) =>
  window.__said.filter((notice) => notice === text).length, text);
const locksHeld = (page) => page.evaluate(async () => {
  const {held, pending} = await navigator.locks.query();
  return [...held, ...pending].map((lock) => lock.name);
});
const onBoard = () => window.kuku.text.split('\n')[0].includes('（');

// Another database of the origin grows until the quota refuses it: resolves to its writes.
const fillStore = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('filler', 1);
  request.onupgradeneeded = () => request.result.createObjectStore('blocks');
  request.onerror = () => reject(new Error(`the filler did not open: ${request.error}`));
  request.onsuccess = () => {
    const db = request.result;
    let blocks = 0;
    const next = () => {
      const transaction = db.transaction('blocks', 'readwrite');
      // Random bytes, which no engine can make smaller.
      const block = new Uint8Array(16384);
      crypto.getRandomValues(block);
      transaction.objectStore('blocks').put(block, blocks);
      transaction.oncomplete = () => {
        blocks += 1;
        next();
      };
      transaction.onabort = () => {
        db.close();
        resolve({blocks, refused: transaction.error && transaction.error.name});
      };
    };
    next();
  };
}));
const emptyStore = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.deleteDatabase('filler');
  request.onsuccess = () => resolve();
  request.onerror = () => reject(request.error);
}));

// The set of a menu item played to its end, its first question missed.
async function playSet(page, item) {
  // The menu takes a tap after its pause: tapped until the set starts.
  while (!await page.evaluate(onBoard)) {
    await tap(page, menuItem(item));
    await sleep(250);
  }
  await finishSet(page, source, {mistake: true});
}

describe(`the page's store under ${engine}'s own quota`, () => {
  test('a quota of a few bytes before the first visit: the drill plays and says so once',
      async (t) => {
        const {page, close} = await visit(kFewBytes);
        try {
          await menuReady(page);
          const pixels = await framePixels(page);
          assert.ok(pixels.some((pixel) => pixel !== 0), 'the menu is drawn, not a black picture');
          await playSet(page, kTableOfTwo);
          assert.equal(await said(page, kNotKept), 1);
          assert.equal(await said(page, kKeptAgain), 0);
          assert.equal(await page.evaluate(() => window.kuku.storage), false);
          assert.deepEqual(await locksHeld(page), [], 'no lock is held after the set');
          // The set is kept in memory while the page is open, and nowhere else.
          assert.equal(mistakesIn(await progressRecords(page), kTwos), 1);
          assert.equal((await storedFiles(page))['test.dat'], null, 'nothing is stored');
          t.diagnostic(`${engine}: ${await page.evaluate(() => window.kuku.storeFailures)} ` +
              'store failures in the set');
        } finally {
          await close();
        }
      });

  test('a quota filled during the set: it plays to its end, says so, and keeps it when ' +
      'room comes back', async (t) => {
    const {page, close} = await visit(kRoomy);
    try {
      await menuReady(page);
      let row = '';
      while (!await page.evaluate(onBoard)) {
        await tap(page, menuItem(kTableOfTwo));
        await sleep(250);
      }
      row = await answerNext(page, source, row);
      await until(page, () => window.kuku.saved() && window.kuku.saves > 1);
      assert.equal(await said(page, kNotKept), 0, 'kept until the store fills up');
      const filled = await fillStore(page);
      assert.equal(filled.refused, 'QuotaExceededError');
      t.diagnostic(`${engine}: the store filled by ${filled.blocks} blocks of 16 KB`);

      row = await answerNext(page, source, row, {mistake: true});
      await until(page, (row) => window.kuku.text.split('\n')[0] !== row, row);
      await finishSet(page, source);
      assert.equal(await said(page, kNotKept), 1, 'said once');
      assert.deepEqual(await locksHeld(page), [], 'no lock is held after the set');
      assert.equal(mistakesIn(await progressRecords(page), kTwos), 1, 'the set, in memory');
      // A full store may take one more save and refuse the next: whatever the room says at
      // the set's end is what the store holds.
      const stored = (await storedFiles(page))['test.dat'];
      const setStored = stored !== null && mistakesIn(recordsOf(stored), kTwos) === 1;
      assert.equal(await page.evaluate(() => window.kuku.storage), setStored,
          'the room says kept exactly when the set is stored');
      t.diagnostic(`${engine}: the set stored at its end: ${setStored}, ` +
          `${await page.evaluate(() => window.kuku.storeFailures)} store failures`);

      // Room again: the next set's save says so, and stores the set played meanwhile too.
      await emptyStore(page);
      await playSet(page, kTableOfThree);
      assert.equal(await page.evaluate(() => window.kuku.storage), true);
      assert.deepEqual(await page.evaluate(() => window.kuku.notices), [kKeptAgain]);
      const kept = recordsOf((await storedFiles(page))['test.dat']);
      assert.deepEqual([mistakesIn(kept, kTwos), mistakesIn(kept, kThrees)], [1, 1]);
    } finally {
      await close();
    }
  });
});
