// A place for each child on one device: the chooser made by "add a child", each child's own
// progress file, log and report, and the files a device had before staying the first child's.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE).
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {engine, launch, recordTones, serve, until} from './browser.mjs';
import {finishSet, kTableOfThree, kTableOfTwo, menuItem, menuReady, progressRecords,
  questionLines, tap} from './drill.mjs';

const folderOf = (name) => process.env[name] && path.resolve(process.env[name]);
const web = folderOf('KUKU_WEB');
const source = folderOf('KUKU_SOURCE');

const kTwos = [1, 9];
const kThrees = [19, 27];
const mistakesIn = (records, [first, last]) =>
  records.slice(first - 1, last).reduce((sum, record) => sum + record.mistakes, 0);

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

// The chooser's buttons: [name, CSS width, CSS height].
const chooserButtons = (page) => page.evaluate(() =>
  Array.from(document.querySelectorAll('#children button'), (button) => {
    const box = button.getBoundingClientRect();
    return [button.textContent, box.width, box.height];
  }));

async function choose(page, name) {
  await until(page, () => !document.getElementById('chooser').hidden);
  await page.evaluate((name) => {
    const button = Array.from(document.querySelectorAll('#children button'))
        .find((b) => b.textContent === name);
    button.click();
  }, name);
  await menuReady(page);
}

async function reportText(page, context) {
  const opened = new Promise((resolve) => context.once('targetcreated', resolve));
  await page.click('#report');
  const report = await (await opened).page();
  await report.waitForFunction(() => document.body && document.body.innerText.length > 0);
  const text = await report.evaluate(() => document.title + '\n' + document.body.innerText);
  await report.close();
  return text;
}

describe(`children on one device in ${engine}`, () => {
  test('two children made in the chooser each keep only their own table, log and report',
      async () => {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(recordTones);
        page.on('pageerror', (error) => console.log('the page:', error.message));
        await page.goto(server.url);
        // One child: no chooser, the drill at once.
        await menuReady(page);
        assert.equal(await page.evaluate(() => document.getElementById('chooser').hidden), true);

        // A name the desktop refuses is refused here too, with its reason.
        await page.click('#add-child-line');
        await page.evaluate(() => {
          document.getElementById('first-name').value = 'はな';
          document.getElementById('new-name').value = '../たろう';
        });
        await page.click('#add-child button[type=submit]');
        await until(page, () => !document.getElementById('name-problem').hidden);
        assert.match(await page.$eval('#name-problem', (p) => p.textContent), /not '\.'/);
        await page.evaluate(() => (document.getElementById('new-name').value = 'たろう'));
        await Promise.all([page.waitForNavigation(), page.click('#add-child button[type=submit]')]);

        // Big buttons, the first child named as asked.
        const buttons = (await until(page, () => document.querySelectorAll('#children button').length === 2),
          await chooserButtons(page));
        assert.deepEqual(buttons.map(([name]) => name), ['はな', 'たろう']);
        for (const [name, width, height] of buttons) {
          assert.ok(width >= 48 && height >= 48, `${name}: ${width} x ${height} CSS px`);
        }

        await choose(page, 'はな');
        await tap(page, menuItem(kTableOfTwo));
        await finishSet(page, source, {mistake: true});
        await page.reload();
        await choose(page, 'たろう');
        assert.match(await page.$eval('#child', (span) => span.textContent), /たろう/);
        await tap(page, menuItem(kTableOfThree));
        await finishSet(page, source, {mistake: true});

        await page.reload();
        await choose(page, 'はな');
        const hana = await progressRecords(page);
        const taro = await progressRecords(page, 'children/たろう/');
        assert.deepEqual([mistakesIn(hana, kTwos), mistakesIn(hana, kThrees)], [1, 0]);
        assert.deepEqual([mistakesIn(taro, kTwos), mistakesIn(taro, kThrees)], [0, 1]);
        const sets = async (folder) => new Set((await questionLines(page, folder)).map((f) => f[1]));
        assert.deepEqual([...await sets('')], ['2']);
        assert.deepEqual([...await sets('children/たろう/')], ['3']);

        const ofHana = await reportText(page, context);
        assert.match(ofHana, /はなさん/);
        assert.match(ofHana, /２のだん/);
        assert.doesNotMatch(ofHana, /３のだん/);
        await page.reload();
        await choose(page, 'たろう');
        const ofTaro = await reportText(page, context);
        assert.match(ofTaro, /たろうさん/);
        assert.match(ofTaro, /３のだん/);
        assert.doesNotMatch(ofTaro, /２のだん/);
        await context.close();
      });
});
