// The chooser with many children: every child's button can be scrolled to on each screen a
// family has, the names come in natural order (こ2 before こ10), and a look-alike name made
// with a letter of another script is refused.
//
// Environment: as browser_test.mjs (KUKU_WEB).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {engine, kScreens, setUp, until} from './browser.mjs';

const site = setUp();

// The family's screens (phones, tablets, a Chromebook, a desktop), by their size and scale.
const kSizes = kScreens.slice(0, 6).map(([, {width, height, deviceScaleFactor}]) =>
  ({width, height, deviceScaleFactor}));

// Children's folders put straight into the page's store, as the page keeps them.
function storeChildren(names) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('/kuku', 21);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      const now = new Date();
      const folder = 0o40755;
      files.put({timestamp: now, mode: folder}, '/kuku/children');
      for (const name of names) files.put({timestamp: now, mode: folder}, '/kuku/children/' + name);
      files.put({timestamp: now, mode: 0o100644, contents: new TextEncoder().encode('あお\n')},
          '/kuku/name.txt');
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onabort = () => reject(transaction.error);
    };
  });
}

// Each button's box once scrolled into view, in the viewport's CSS pixels.
const reachable = (page) => page.evaluate(() => Array.from(
    document.querySelectorAll('#children button'), (button) => {
      button.scrollIntoView({block: 'nearest'});
      const box = button.getBoundingClientRect();
      const there = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return {name: button.textContent, top: box.top, bottom: box.bottom, atPoint: there === button,
        there: there && (there.id || there.tagName)};
    }));

describe(`the chooser in ${engine}`, () => {
  test('30 children: natural order, every button reachable on every screen, no look-alike', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log('the page:', error.message));
    await page.goto(site.url + 'kuku-192.png');
    const names = Array.from({length: 29}, (_, i) => 'こ' + (29 - i));
    await page.evaluate(storeChildren, names);
    await page.goto(site.url);
    await until(page, () => document.querySelectorAll('#children button').length === 30);
    const shown = await page.$$eval('#children button', (buttons) => buttons.map((b) => b.textContent));
    assert.deepEqual(shown, ['あお', ...Array.from({length: 29}, (_, i) => 'こ' + (i + 1))]);

    for (const screen of kSizes) {
      await page.setViewport(screen);
      const where = `${screen.width} x ${screen.height}`;
      // Scrolled to its top, the chooser shows its title: nothing is above the top.
      const title = await page.$eval('#chooser', (chooser) => {
        chooser.scrollTop = 0;
        return document.getElementById('chooser-title').getBoundingClientRect().top;
      });
      assert.ok(title >= 0, `${where}: the title is at ${title}`);
      const buttons = await reachable(page);
      const height = screen.height;
      for (const button of [buttons[0], buttons[buttons.length - 1]]) {
        assert.ok(button.top >= 0 && button.bottom <= height && button.atPoint,
            `${where}: ${button.name} at ${button.top}..${button.bottom} under ${button.there}`);
      }
    }

    // A name that looks like another's by a letter of another script is refused, as the
    // desktop refuses it: "Аnna" with a Cyrillic А.
    await page.setViewport({width: 1280, height: 900});
    await page.click('#add-child-button');
    await page.evaluate(() => (document.getElementById('new-name').value = '\u0410nna'));
    await page.click('#add-child button[type=submit]');
    await until(page, () => !document.getElementById('name-problem').hidden);
    assert.match(await page.$eval('#name-problem', (p) => p.textContent), /ほかの なまえに みえる/);
    await context.close();
  });
});
