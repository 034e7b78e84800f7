// Today's practice on the page: with two children, a play mark beside each name starts the
// drill with that child's practice of the day, in one tap and before the menu, logged under
// its own set name; the grown-ups' switch takes the marks away, on this device, for good.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {engine, launch, openRoom, recordTones, serve, until} from './browser.mjs';
import {finishSet, menuReady, questionLines} from './drill.mjs';

const folderOf = (name) => process.env[name] && path.resolve(process.env[name]);
const web = folderOf('KUKU_WEB');
const source = folderOf('KUKU_SOURCE');

let server;
let browser;

before(async () => {
  assert.ok(web && source, 'KUKU_WEB and KUKU_SOURCE name the folders');
  server = await serve(web);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const marks = (page) => page.evaluate(() => document.querySelectorAll('#children a.today').length);

describe(`today's practice on the page in ${engine}`, () => {
  test('one tap beside a name plays that child\'s practice of the day before the menu',
      async () => {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(recordTones);
        page.on('pageerror', (error) => console.log('the page:', error.message));
        await page.goto(server.url);
        await menuReady(page);
        // A second child: the chooser comes at the next start.
        await openRoom(page);
        await page.click('#add-child-line');
        await page.evaluate(() => {
          document.getElementById('first-name').value = 'はな';
          document.getElementById('new-name').value = 'たろう';
        });
        await Promise.all([page.waitForNavigation(), page.click('#add-child button[type=submit]')]);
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
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log('the page:', error.message));
    await page.goto(server.url);
    await menuReady(page);
    await openRoom(page);
    await page.click('#add-child-line');
    await page.evaluate(() => {
      document.getElementById('first-name').value = 'はな';
      document.getElementById('new-name').value = 'じろう';
    });
    await Promise.all([page.waitForNavigation(), page.click('#add-child button[type=submit]')]);
    await until(page, () => document.querySelectorAll('#children button').length === 2);
    assert.equal(await marks(page), 2);
    await page.click('#today-offered');
    await until(page, () => document.querySelectorAll('#children a.today').length === 0);
    await page.reload();
    await until(page, () => document.querySelectorAll('#children button').length === 2);
    assert.equal(await marks(page), 0);
    assert.equal(await page.$eval('#today-offered', (box) => box.checked), false);
    // A name chosen now starts at the menu, as ever.
    await page.evaluate(() => document.querySelector('#children button').click());
    await menuReady(page);
    await context.close();
  });
});
