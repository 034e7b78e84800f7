// The page's language switch, "English / にほんご": a click starts the drill again in English,
// the page's own words follow, a reload keeps the choice (it is in the drill's folder, as
// `kuku --lang` keeps it) and the report is in English; にほんご goes back. Environment as for
// browser_test.mjs.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {newPage, openRoom, setUp, until} from './browser.mjs';

const site = setUp();

// The menu's text layer holds the label.
const menuShows = (page, label) =>
  until(page, (wanted) => window.kuku && window.kuku.text.includes(wanted), label);

const pageWords = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  title: document.title,
  again: document.getElementById('again').textContent,
  report: document.getElementById('report').textContent,
  pressed: [...document.querySelectorAll('#language button')]
      .filter((button) => button.getAttribute('aria-pressed') === 'true')
      .map((button) => button.dataset.lang),
  address: location.search,
}));

// The folder's file as text, once the page says every write is in storage.
async function keptFile(page, name) {
  await until(page, () => window.kuku.saved());
  return page.evaluate((file) => {
    const bytes = window.kuku.readFile(file);
    return bytes === null ? null : String.fromCharCode(...bytes);
  }, name);
}

describe('the language switch', () => {
  test('English, kept after a reload, and back to にほんご', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await newPage(context, site.url);

    // No choice made: Japanese, and no file of it in the folder.
    await menuShows(page, '２  の  だ  ん');
    let words = await pageWords(page);
    assert.equal(words.lang, 'ja');
    assert.deepEqual(words.pressed, ['ja']);
    assert.equal(words.again, 'もういちど');
    assert.equal(await keptFile(page, 'language'), null);

    // English: the drill starts again in English, the page's words with it.
    await openRoom(page);
    await Promise.all([page.waitForNavigation(), page.click('#language button[data-lang="en"]')]);
    await menuShows(page, '2 times table');
    words = await pageWords(page);
    assert.equal(words.lang, 'en');
    assert.deepEqual(words.pressed, ['en']);
    assert.equal(words.again, 'Play again');
    assert.equal(words.report, 'Open the report');
    assert.match(words.title, /times tables/);
    assert.equal(words.address, '', 'the address keeps no ?lang once the folder has it');
    assert.equal(await keptFile(page, 'language'), 'en\n');

    // The report for parents in English.
    const report = await page.evaluate(async () => {
      const grownUps = await pageGrownUps.ready();
      pageGrownUps.copyFolder('/kuku');
      if (grownUps._kuku_write_report() !== 0) return null;
      return new TextDecoder().decode(grownUps.FS.readFile('/report/report.html'));
    });
    assert.match(report, /<html lang="en">/);

    // A reload keeps it: the folder in the browser's storage has the choice.
    await page.reload();
    await menuShows(page, '2 times table');
    assert.equal((await pageWords(page)).lang, 'en');

    // And にほんご goes back.
    await openRoom(page);
    await Promise.all([page.waitForNavigation(), page.click('#language button[data-lang="ja"]')]);
    await menuShows(page, '２  の  だ  ん');
    words = await pageWords(page);
    assert.equal(words.lang, 'ja');
    assert.equal(words.again, 'もういちど');
    assert.equal(await keptFile(page, 'language'), 'ja\n');
    await context.close();
  });
});
