// Two tabs whose steps on the stored files overlap: one tab's writes to the browser's storage
// are held back while the other answers. Two tabs of one child take turns at the child's files
// (the second waits for the first's save, then builds on it); two children whose names begin
// alike (hana, hanako) practise at the same moment, each step touching its own child's files
// only.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {engine, menuReady, newPage, setUp, source, until} from './browser.mjs';
import {addChild, answerNext, kTableOfThree, kTableOfTwo, menuItem, questionLines, tap} from './drill.mjs';

const onBoard = () => window.kuku.text.split('\n')[0].includes('（');

const site = setUp({needs: ['KUKU_SOURCE']});

// A tab in a window of its own, so that both tabs are shown and take input.
const newTab = (context) => newPage(context, site.url, {window: true});

// From now on the tab's writes to storage wait until released, as a slow disk's would; a
// load from storage goes on. window.__held counts the writes waiting. A write is the page's
// store's (pageStore.write) or, in a page that syncs through Emscripten's IDBFS, a copy from
// memory into IndexedDB.
function holdWrites() {
  window.__held = [];
  const hold = (write) => new Promise((resolve) => window.__held.push(() => resolve(write())));
  if (typeof pageStore !== 'undefined') {
    const write = pageStore.write;
    pageStore.write = function (...args) {
      if (window.__held === null) return write.apply(this, args);
      return hold(() => write.apply(this, args));
    };
    return;
  }
  const reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (from, to, done) {
    if (from.type !== 'local' || window.__held === null) return reconcile.call(this, from, to, done);
    hold(() => reconcile.call(this, from, to, done));
  };
}
function releaseWrites() {
  const held = window.__held;
  window.__held = null;
  for (const write of held) write();
}
const writeHeld = () => window.__held !== null && window.__held.length > 0;

// The other tab's step has come to the files: it waits for its turn, or (taking none) has
// written already.
const stepCame = (saves) => window.kuku.saves > saves ||
    navigator.locks.query().then((locks) => locks.pending.length > 0);

// The sets of a stored log's questions, counted: {'2': 1, ...}.
async function setsIn(page, folder = '') {
  const counts = {};
  for (const fields of await questionLines(page, folder)) counts[fields[1]] = (counts[fields[1]] ?? 0) + 1;
  return counts;
}

async function choose(page, name) {
  await until(page, () => !document.getElementById('chooser').hidden);
  await page.evaluate((name) => Array.from(document.querySelectorAll('#children button'))
      .find((button) => button.textContent === name).click(), name);
  await menuReady(page);
}

describe(`tabs whose steps overlap in ${engine}`, () => {
  test('one child in two tabs: the second tab\'s line waits for the first\'s save and keeps it',
      async () => {
        const context = await site.browser.createBrowserContext();
        const first = await newTab(context);
        const second = await newTab(context);
        await menuReady(first);
        await menuReady(second);
        await tap(first, menuItem(kTableOfTwo));
        await until(first, onBoard);
        await tap(second, menuItem(kTableOfThree));
        await until(second, onBoard);

        // The first tab's answer: its line is written, its save held with its turn.
        await first.evaluate(holdWrites);
        await answerNext(first, source, '');
        await until(first, writeHeld);
        // The second tab's answer comes to the same files meanwhile.
        const saves = await second.evaluate(() => window.kuku.saves);
        await answerNext(second, source, '');
        await until(second, stepCame, saves);
        await first.evaluate(releaseWrites);
        await until(first, () => window.kuku.saved());
        await until(second, () => window.kuku.saved() && window.kuku.saves > 0);

        // What is stored, as a third tab reads it: both lines, each once.
        const third = await newTab(context);
        await menuReady(third);
        assert.deepEqual(await setsIn(third), {2: 1, 3: 1});
        await context.close();
      });

  test('hana and hanako practise at the same moment, each in her own files', async () => {
    const context = await site.browser.createBrowserContext();
    const setUp = await newTab(context);
    await menuReady(setUp);
    await addChild(setUp, 'ken', 'hana');
    await until(setUp, () => document.querySelectorAll('#children button').length === 2);
    await setUp.click('#add-child-button');
    await setUp.evaluate(() => (document.getElementById('new-name').value = 'hanako'));
    await setUp.click('#add-child button[type=submit]');
    await until(setUp, () => document.querySelectorAll('#children button').length === 3);
    await until(setUp, () => window.kuku.saved());
    await setUp.close();

    const hana = await newTab(context);
    const hanako = await newTab(context);
    await choose(hana, 'hana');
    await choose(hanako, 'hanako');
    await tap(hana, menuItem(kTableOfTwo));
    await until(hana, onBoard);
    await tap(hanako, menuItem(kTableOfThree));
    await until(hanako, onBoard);

    // hanako has a line stored; hana's next line waits in her save while hanako answers again
    // and saves: a step of hana's that took whatever begins with her name would store hanako's
    // files as it found them, her first line only.
    const row = await answerNext(hanako, source, '');
    await until(hanako, () => window.kuku.saves > 0 && window.kuku.saved());
    await hana.evaluate(holdWrites);
    await answerNext(hana, source, '');
    await until(hana, writeHeld);
    const saves = await hanako.evaluate(() => window.kuku.saves);
    await answerNext(hanako, source, row);
    await until(hanako, (before) => window.kuku.saves > before && window.kuku.saved(), saves);
    await hana.evaluate(releaseWrites);
    await until(hana, () => window.kuku.saved());

    const look = await newTab(context);
    await until(look, () => document.querySelectorAll('#children button').length === 3);
    assert.deepEqual(await setsIn(look, 'children/hana/'), {2: 1}, "hana's log");
    assert.deepEqual(await setsIn(look, 'children/hanako/'), {3: 2}, "hanako's log");
    await context.close();
  });
});
