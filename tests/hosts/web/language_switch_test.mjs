// The language switch and the children's own languages: a switch during a set takes effect
// from the next start (the round goes on in the language it began in), and a child's record
// downloaded speaks the language that child's folder keeps, whatever the first child's is.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE), and KUKU_BUILD (kuku-headless).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {build, engine, menuReady, menuTakesTaps, newPage, openRoom, setUp, source, until}
  from './browser.mjs';
import {addChild, answerNext, kTableOfTwo, menuItem, readFile, tap} from './drill.mjs';

const site = setUp({needs: ['KUKU_SOURCE', 'KUKU_BUILD']});
let work;

// A desktop child's record, with a few days of practice.
const recordOf = (name) => path.join(work, name + '.html');
function makeRecord(name) {
  execFileSync(path.join(source, 'tools/make-practice-log'),
      [build, path.join(work, 'data', 'kuku', 'children', name), '2']);
  execFileSync(path.join(build, 'kuku-headless'), ['export', '--child', name, '--out', recordOf(name)],
      {env: {...process.env, XDG_DATA_HOME: path.join(work, 'data')}});
}

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-language-switch-'));
  makeRecord('かい');
  makeRecord('Sam');
});

after(async () => {
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

const text = (bytes) => (bytes === null ? null : Buffer.from(bytes).toString('utf8'));
// The menu up in English: its first item, once the pause lets it take a click.
const englishMenu = async (page) => {
  await until(page, () => window.kuku && window.kuku.text.includes('2 times table'));
  await menuTakesTaps(page);
};

describe(`languages in ${engine}`, () => {
  test('a switch during a set: the round goes on, and the next start speaks the new language',
      async () => {
        const context = await site.browser.createBrowserContext();
        const page = await newPage(context, site.url);
        await menuReady(page);
        await tap(page, menuItem(kTableOfTwo));
        const row = await answerNext(page, source, '');
        await page.evaluate(() => (window.stillThisPage = true));

        await openRoom(page);
        await page.click('#language button[data-lang="en"]');
        await until(page, () => window.kuku.notices.some((said) => said.includes('when this set is over')));
        await page.click('#room-close');
        // The same page, the round in Japanese still: the next question is answered.
        await answerNext(page, source, row);
        assert.equal(await page.evaluate(() => window.stillThisPage), true, 'the page did not start again');
        assert.match(await page.evaluate(() => window.kuku.text), /（/);
        await until(page, () => window.kuku.saved());
        assert.equal(text(await readFile(page, 'language')), 'en\n');

        await page.reload();
        await englishMenu(page);
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
        await context.close();
      });

  test("each child's record speaks the language that child's folder keeps", async () => {
    const context = await site.browser.createBrowserContext();
    const page = await newPage(context, site.url);
    await menuReady(page);
    await addChild(page, 'かい', 'Sam');
    const choose = async (name) => {
      await until(page, () => document.querySelectorAll('#children button').length === 2);
      await page.evaluate((name) => Array.from(document.querySelectorAll('#children button'))
          .find((button) => button.textContent === name).click(), name);
    };
    // Sam chooses English; かい keeps the Japanese nobody changed.
    await choose('Sam');
    await menuReady(page);
    await openRoom(page);
    await Promise.all([page.waitForNavigation(), page.click('#language button[data-lang="en"]')]);
    await choose('Sam');
    await englishMenu(page);
    for (const name of ['Sam', 'かい']) {
      const outcome = await (async () => {
        const count = await page.evaluate(() => window.kuku.imports.length);
        await (await page.$('#record-import-file')).uploadFile(recordOf(name));
        await until(page, (n) => window.kuku.imports.length > n, count);
        return page.evaluate(() => window.kuku.imports[window.kuku.imports.length - 1]);
      })();
      assert.equal(outcome.code, 0, outcome.message);
    }
    const download = async () => (await openRoom(page), page.evaluate(async () => {
      const link = document.getElementById('record-download');
      link.addEventListener('click', (event) => event.preventDefault(), {once: true});
      link.click();
      const page = await (await fetch(link.href)).text();
      return {name: link.download, lang: page.match(/<html lang="([a-z]+)">/)?.[1]};
    }));
    const sam = await download();
    assert.ok(sam.name.includes('Sam'), sam.name);
    assert.equal(sam.lang, 'en', "Sam's record");
    await until(page, () => window.kuku.saved());

    await page.reload();
    await choose('かい');
    await menuReady(page);
    const kai = await download();
    assert.ok(kai.name.includes('かい'), kai.name);
    assert.equal(kai.lang, 'ja', "かい's record");
    await context.close();
  });
});
