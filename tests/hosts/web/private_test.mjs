// A private window, where the engine lets a page know: Firefox's private browsing (its
// preference that makes every window private) refuses a page its own file system while
// IndexedDB works, and the page says once in the grown-ups' room that progress goes when the
// window closes; a normal window says nothing of it. Chromium's incognito contexts answer as
// a normal window does, so the page says nothing there either, and plays as everywhere.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {engine, launch, menuReady, newPage, setUp, until} from './browser.mjs';

const kPrivateWindow = 'プライベート ウィンドウなので、ウィンドウを とじると きろくが きえます。';

// Each test starts a browser of its own, in its way of opening the page.
const site = setUp({launch: false});

// Each way of opening the page in this engine, and whether the engine lets it know that the
// window is private.
const kWindows = engine === 'firefox' ? [
  {name: 'a normal window', prefs: {}, known: false},
  {name: 'a private window', prefs: {'browser.privatebrowsing.autostart': true}, known: true},
] : [
  {name: 'a normal window', incognito: false, known: false},
  {name: 'an incognito context', incognito: true, known: false},
];

describe(`private windows in ${engine}`, () => {
  for (const {name, prefs, incognito, known} of kWindows) {
    test(`${name}: ${known ? 'said once' : 'nothing said'}, the store works`, async () => {
      const browser = await launch({prefs});
      try {
        const context = incognito ? await browser.createBrowserContext() : browser;
        const page = await newPage(context, site.url);
        await menuReady(page);
        await until(page, () => window.kuku.privateWindow !== null);
        assert.equal(await page.evaluate(() => window.kuku.privateWindow), known);
        assert.equal(await page.evaluate(() => window.kuku.storage), true, 'the store works');
        const said = await page.evaluate(() => window.kuku.notices);
        assert.deepEqual(said, known ? [kPrivateWindow] : []);
        assert.equal(await page.evaluate(() => document.getElementById('notice').textContent),
            known ? kPrivateWindow : '');
      } finally {
        await browser.close();
      }
    });
  }
});
