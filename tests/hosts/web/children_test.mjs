// A place for each child on one device: the chooser made by "add a child", each child's own
// progress file, log and report, and the files a device had before staying the first child's;
// children's records imported through the chooser, and the chooser in the family's language.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE), and KUKU_BUILD (kuku-headless).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {build, engine, menuReady, newPage, openRoom, pageOpenedBy, setUp, source,
  until} from './browser.mjs';
import {addChild, finishSet, kTableOfThree, kTableOfTwo, kThrees, kTwos, menuItem, mistakesIn,
  progressRecords, questionLines, tap} from './drill.mjs';

const site = setUp({needs: ['KUKU_SOURCE', 'KUKU_BUILD']});
let work;

// A desktop's children, each with a few days of practice, and the record each exports.
const kCarried = ['history.csv', 'test.dat'];
const deskChild = (name) => path.join(work, 'data', 'kuku', 'children', name);
const recordOf = (name) => path.join(work, name + '.html');
function makeRecord(name, days) {
  execFileSync(path.join(source, 'tools/make-practice-log'), [build, deskChild(name), days]);
  execFileSync(path.join(build, 'kuku-headless'), ['export', '--child', name, '--out', recordOf(name)],
      {env: {...process.env, XDG_DATA_HOME: path.join(work, 'data')}});
}
const deskFiles = (name) => Object.fromEntries(
    kCarried.map((file) => [file, Array.from(fs.readFileSync(path.join(deskChild(name), file)))]));
async function pageFilesOf(page, folder) {
  const files = {};
  for (const file of kCarried) {
    files[file] = await page.evaluate((name) => window.kuku.readFile(name), folder + file);
  }
  return files;
}

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-children-'));
  makeRecord('はな', '3');
  makeRecord('じろう', '2');
});

after(async () => {
  if (work) fs.rmSync(work, {recursive: true, force: true});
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

async function reportText(page) {
  await openRoom(page);
  const report = await pageOpenedBy(page, '#report');
  await report.waitForFunction(() => document.body && document.body.innerText.length > 0);
  const text = await report.evaluate(() => document.title + '\n' + document.body.innerText);
  await report.close();
  return text;
}

describe(`children on one device in ${engine}`, () => {
  test('two children made in the chooser each keep only their own table, log and report',
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newPage(context, site.url);
        // One child: no chooser, the drill at once.
        await menuReady(page);
        assert.equal(await page.evaluate(() => document.getElementById('chooser').hidden), true);

        // A name the desktop refuses is refused here too, with its reason.
        await openRoom(page);
        await page.click('#add-child-line');
        await page.evaluate(() => {
          document.getElementById('first-name').value = 'はな';
          document.getElementById('new-name').value = '../たろう';
        });
        await page.click('#add-child button[type=submit]');
        await until(page, () => !document.getElementById('name-problem').hidden);
        assert.equal(await page.$eval('#name-problem', (p) => p.textContent),
            'その なまえは つかえません。 「.」は つかえません。もじ、すうじ、スペース、- と _ が つかえます。');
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

        const ofHana = await reportText(page);
        assert.match(ofHana, /はなさん/);
        assert.match(ofHana, /２のだん/);
        assert.doesNotMatch(ofHana, /３のだん/);
        await page.reload();
        await choose(page, 'たろう');
        const ofTaro = await reportText(page);
        assert.match(ofTaro, /たろうさん/);
        assert.match(ofTaro, /３のだん/);
        assert.doesNotMatch(ofTaro, /２のだん/);
        await context.close();
      });
});

// The import button's file picker given a file; what the page made of it.
async function importThrough(page, button, file) {
  const count = await page.evaluate(() => window.kuku.imports.length);
  const [picker] = await Promise.all([page.waitForFileChooser(), page.click(button)]);
  await picker.accept([file]);
  await until(page, (n) => window.kuku.imports.length > n, count);
  return page.evaluate(() => window.kuku.imports[window.kuku.imports.length - 1]);
}

const chooserNames = async (page) => (await chooserButtons(page)).map(([name]) => name);
const chooserText = (page) => page.$eval('#chooser', (chooser) => chooser.innerText);

describe(`children's records in ${engine}`, () => {
  test('a record on a new device makes its child; in the chooser, another joins and a damaged one is refused',
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newPage(context, site.url);
        await menuReady(page);

        // Nobody here yet: はな's record makes はな the device's child, with no chooser.
        await openRoom(page);
        const first = await importThrough(page, '#record-import', recordOf('はな'));
        assert.equal(first.code, 0, first.message);
        assert.deepEqual(await pageFilesOf(page, ''), deskFiles('はな'));
        await until(page, () => window.kuku.saved());
        await page.reload();
        await menuReady(page);
        assert.match(await page.$eval('#child', (span) => span.textContent), /^はな の れんしゅう$/);

        // A second child, then the chooser: じろう's record through its big import button.
        await openRoom(page);
        await page.click('#add-child-line');
        await page.evaluate(() => (document.getElementById('new-name').value = 'たろう'));
        await Promise.all([page.waitForNavigation(), page.click('#add-child button[type=submit]')]);
        await until(page, () => document.querySelectorAll('#children button').length === 2);
        const box = await page.$eval('#chooser-import', (button) => {
          const {width, height} = button.getBoundingClientRect();
          return [width, height];
        });
        assert.ok(box[0] >= 48 && box[1] >= 48, `import: ${box[0]} x ${box[1]} CSS px`);
        const joined = await importThrough(page, '#chooser-import', recordOf('じろう'));
        assert.equal(joined.code, 0, joined.message);
        assert.deepEqual(await chooserNames(page), ['はな', 'じろう', 'たろう']);
        assert.match(await page.$eval('#chooser-said', (p) => p.textContent), /^きろくを よみこみました/);
        assert.deepEqual(await pageFilesOf(page, 'children/じろう/'), deskFiles('じろう'));

        // Cut short: refused with the reason, and nobody's files change.
        const cut = path.join(work, 'cut.html');
        const whole = fs.readFileSync(recordOf('じろう'));
        fs.writeFileSync(cut, whole.subarray(0, whole.length - 100));
        const refused = await importThrough(page, '#chooser-import', cut);
        assert.equal(refused.code, 2);
        assert.equal(await page.$eval('#chooser-said', (p) => p.textContent),
            'きろくを よみこめません。 この きろくは こわれています。なにも かわっていません。');
        assert.match(refused.message, /damaged.*nothing was changed/);
        assert.deepEqual(await chooserNames(page), ['はな', 'じろう', 'たろう']);
        assert.deepEqual(await pageFilesOf(page, 'children/じろう/'), deskFiles('じろう'));

        // Kept over a reload: じろう practises with the imported files.
        await until(page, () => window.kuku.saved());
        await page.reload();
        await choose(page, 'じろう');
        assert.deepEqual(await pageFilesOf(page, 'children/じろう/'), deskFiles('じろう'));
        await context.close();
      });

  test("the chooser speaks the first child's language", async () => {
    const context = await site.browser.createBrowserContext();
    const page = await newPage(context, site.url, {prepare: []});
    await menuReady(page);
    await addChild(page, 'かい', 'Sam');
    await until(page, () => document.querySelectorAll('#children button').length === 2);
    const japanese = await chooserText(page);
    for (const words of ['だれが れんしゅうする？', '＋ こどもを ふやす', 'きろくを よみこむ']) {
      assert.ok(japanese.includes(words), `${words} in: ${japanese}`);
    }

    // The first child chooses English: the chooser follows; Sam's folder keeps no choice.
    await choose(page, 'かい');
    await openRoom(page);
    await Promise.all([page.waitForNavigation(), page.click('#language button[data-lang=en]')]);
    await until(page, () => !document.getElementById('chooser').hidden);
    const english = await chooserText(page);
    for (const words of ['Who is playing?', '+ Add a child', 'Import a record']) {
      assert.ok(english.includes(words), `${words} in: ${english}`);
    }
    await page.click('#add-child-button');
    await page.evaluate(() => (document.getElementById('new-name').value = 'Sam'));
    await page.click('#add-child button[type=submit]');
    await until(page, () => !document.getElementById('name-problem').hidden);
    assert.equal(await page.$eval('#name-problem', (p) => p.textContent),
        'There is a child with that name already.');
    assert.equal(await page.evaluate(() => window.kuku.readFile('children/Sam/language')), null);
    await context.close();
  });
});
