// A browser killed at the set's praise keeps the set: a set played to its end in a browser
// with a profile folder of its own, the browser's whole process group killed (SIGKILL) the
// moment the praise is on the screen, and the browser started again on that profile: the
// set's mistakes and log lines are in the stored test.dat and history.csv, read straight from
// the page's IndexedDB. Once at the store's own pace, and once with the store's write slowed
// down as a slow disk's would be, where a praise shown before its save would lose the set.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, describe, test} from 'node:test';

import {engine, launch, menuReady, recordTones, setUp, source} from './browser.mjs';
import {answerNext, kTableOfTwo, kTwos, linesOf, menuItem, mistakesIn, recordsOf, storedFiles,
  tap} from './drill.mjs';

const kSetPraise = 'かんしん　かんしん';

// One server for both starts: the second start is on the same origin, so the same store.
const site = setUp({needs: ['KUKU_SOURCE'], launch: false});
const profiles = [];

after(async () => {
  for (const profile of profiles) fs.rmSync(profile, {recursive: true, force: true});
});

// Run in the page before its scripts: once they are in, each write of the page's store
// starts only after window.__slowMs, as on a slow disk; the drill goes on meanwhile.
function slowWrites() {
  const wrap = () => {
    if (typeof pageStore === 'undefined' || pageStore.slowed) return;
    const write = pageStore.write;
    pageStore.write = (...args) => new Promise((resolve) => setTimeout(resolve, window.__slowMs))
        .then(() => write(...args));
    pageStore.slowed = true;
  };
  document.addEventListener('DOMContentLoaded', wrap);
}

// The page's stored files, read from its IndexedDB on a page of the same origin that runs no
// drill.
async function storedOnOrigin(browser) {
  const page = await browser.newPage();
  await page.goto(site.url + 'kuku-192.png');
  const files = await storedFiles(page);
  await page.close();
  return files;
}

describe(`a browser killed at the set's praise in ${engine}`, () => {
  for (const {name, slowMs} of [
    {name: 'at the store\'s own pace', slowMs: 0},
    {name: 'with the store\'s writes slowed down', slowMs: 1000},
  ]) {
    test(`${name}: the set is kept`, async (t) => {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kuku-kill-${engine}-`));
      profiles.push(profile);
      const browser = await launch({profile});
      const started = browser.process();
      const gone = new Promise((resolve) => started.once('exit', resolve));
      let killedMs = null;
      let killed;
      const kill = new Promise((resolve) => (killed = resolve));
      try {
        const page = await browser.newPage();
        await page.evaluateOnNewDocument(recordTones);
        if (slowMs > 0) {
          await page.evaluateOnNewDocument(slowWrites);
          await page.evaluateOnNewDocument((ms) => (window.__slowMs = ms), slowMs);
        }
        // The moment the page shows the set's praise, the browser and all its processes go.
        await page.exposeFunction('__praised', () => {
          if (killedMs !== null) return;
          process.kill(-started.pid, 'SIGKILL');
          killedMs = performance.now();
          killed();
        });
        await page.goto(site.url);
        await menuReady(page);
        if (slowMs > 0) assert.equal(await page.evaluate(() => pageStore.slowed), true);
        await page.evaluate((praise) => {
          pagePicture.watchText((text) => {
            if (text.includes(praise)) window.__praised();
          });
        }, kSetPraise);
        await tap(page, menuItem(kTableOfTwo));
        // The table of two with its first question missed once: two rounds, ten lines.
        const play = (async () => {
          let row = await answerNext(page, source, '', {mistake: true});
          for (;;) row = await answerNext(page, source, row);
        })();
        play.catch(() => {});  // the page goes with its browser
        await Promise.race([kill, play]);
        assert.ok(killedMs !== null, 'killed at the praise');
      } finally {
        if (killedMs === null) await browser.close();
      }
      await gone;
      t.diagnostic(`killed at the praise, ${engine}, writes slowed by ${slowMs} ms`);

      const again = await launch({profile});
      try {
        const files = await storedOnOrigin(again);
        assert.ok(files['test.dat'] !== null, 'test.dat is stored');
        assert.equal(mistakesIn(recordsOf(files['test.dat']), kTwos), 1, 'the set\'s mistake');
        assert.deepEqual(linesOf(files['history.csv']).map((fields) => fields[1]),
            Array(10).fill('2'), 'the set\'s ten lines');
      } finally {
        await again.close();
      }
    });
  }
});
