// What a screen reader has of the page, and the page in one language at a time. The picture
// is named; the question that waits is text in a live region, as the program asks it (checked
// against the digits on the canvas), and so are the consolation and the praise after it; every
// control of the grown-ups' room has a name (Chromium's own accessibility tree). In English no
// word the page shows is Japanese, a refused name's reason included, and in Japanese none is
// English, names aside: the language's own name on its button, and the program's name.
//
// Environment: KUKU_WEB, KUKU_SOURCE (the digits' pictures).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {cellOf, engine, kTableOfTwoItem, menuTakesTaps, newPage, nextQuestion, openRoom,
  readQuestion, setUp, until} from './browser.mjs';
import {tap} from './drill.mjs';

const kRoundOfTwos = 9;  // the table of 2 is one round of its nine questions

const site = setUp();

async function openPage(address = '') {
  const context = await site.browser.createBrowserContext();
  const page = await newPage(context, site.url + address);
  // The menu in either language, once it takes a tap.
  await until(page, () => window.kuku && window.kuku.targets === 'choices');
  await menuTakesTaps(page);
  return {page, context};
}

// The live region's words, once they are `wanted` (a string or a test of it).
const liveRegionSays = (page, wanted) => until(page, (wanted) => {
  const said = document.getElementById('said').textContent;
  return said === wanted || (wanted.startsWith('/') && new RegExp(wanted.slice(1)).test(said));
}, wanted instanceof RegExp ? '/' + wanted.source : wanted);

// Chromium's accessibility tree: [role, name] of every node that has a name.
async function namedNodes(page) {
  const session = await page.createCDPSession();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored && node.name && node.name.value)
      .map((node) => [node.role?.value, node.name.value]);
}

describe(`the page for a screen reader in ${engine}`, () => {
  test('the picture is named, and the question, the consolation and the praise are said', async () => {
    const {page, context} = await openPage();
    await liveRegionSays(page, 'だんを えらんでね');
    await tap(page, kTableOfTwoItem);
    await nextQuestion(page, '');
    const {a, b} = await readQuestion(page);
    const question = `${a} かける ${b}。${kRoundOfTwos} もんの 1 もんめ`;
    await liveRegionSays(page, question);
    if (engine === 'chromium') {
      const nodes = await namedNodes(page);
      assert.ok(nodes.some(([role, name]) => role === 'image' && name === 'かけざん 九九の れんしゅう'),
          'the picture is an image with its name');
      assert.ok(nodes.some(([, name]) => name === question), `the tree holds "${question}"`);
      for (const name of ['やめる', 'ぜんがめん', 'おうちの方']) {
        assert.ok(nodes.some(([role, named]) => role === 'button' && named === name), name);
      }
    }
    // A wrong answer is consoled, and the question is said again; the right one is praised.
    await tap(page, cellOf((a * b) % 90 + 1));
    await liveRegionSays(page, 'おしいね');
    await liveRegionSays(page, question);
    await tap(page, cellOf(a * b));
    await liveRegionSays(page, 'よろしい');

    // Every control of the grown-ups' room has a name.
    await openRoom(page);
    const unnamed = await page.evaluate(() => [...document.querySelectorAll('#room button, #room a[href]')]
        .filter((control) => control.getClientRects().length > 0 &&
            !(control.getAttribute('aria-label') || control.textContent).trim())
        .map((control) => control.outerHTML));
    assert.deepEqual(unnamed, []);
    if (engine === 'chromium') {
      const nodes = await namedNodes(page);
      assert.ok(nodes.some(([role, name]) => role === 'dialog' && name === 'おうちの方へ'), 'the room is named');
      for (const name of ['れんしゅうに もどる', 'ようすを ひらく', '＋ こどもを ふやす', 'きろくを ダウンロード',
        'きろくを よみこむ', 'クラスの ようすを つくる', 'にほんご', 'English']) {
        assert.ok(nodes.some(([, named]) => named === name), `the room's control "${name}"`);
      }
    }
    await context.close();
  });
});

// Run in the page: every word it shows now (text that is rendered, and the names and hints of
// what is shown), less what is marked as another language's (a language's own name).
function wordsShown() {
  const language = document.documentElement.lang;
  const ours = (element) => (element.closest('[lang]')?.lang || language) === language;
  const shown = (element) => element.getClientRects().length > 0 &&
      getComputedStyle(element).visibility === 'visible';
  const words = [document.title];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
    const element = node.parentElement;
    if (node.textContent.trim() && element.closest('script, style') === null && shown(element) &&
        ours(element)) {
      words.push(node.textContent.trim());
    }
  }
  for (const element of document.querySelectorAll('[aria-label], [title]')) {
    if (!shown(element) || !ours(element)) continue;
    for (const name of ['aria-label', 'title']) {
      if (element.getAttribute(name)) words.push(element.getAttribute(name));
    }
  }
  return words;
}

const kJapanese = /[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]/;
// In Japanese, the Latin letters allowed: the program's name and the key's.
const english = (words) => words.replace(/\bkuku\b|\bEsc\b/g, '').match(/[A-Za-z]{2,}/);

describe(`one language at a time in ${engine}`, () => {
  for (const [language, address, foreign] of [
    ['English', '?lang=en', (words) => words.match(kJapanese)],
    ['Japanese', '', english],
  ]) {
    test(`in ${language}, the child's room, the grown-ups' and a refused name`, async () => {
      const {page, context} = await openPage(address);
      const check = async (when) => {
        for (const words of await page.evaluate(wordsShown)) {
          assert.equal(foreign(words), null, `${when}: "${words}"`);
        }
      };
      await check('the menu');
      await tap(page, kTableOfTwoItem);
      await until(page, () => window.kuku.escapeOffered);
      await check('a question');
      await openRoom(page);
      await check('the grown-ups\' room');
      // A name the desktop's rule refuses, with its reason in the page's language.
      await page.click('#add-child-line');
      await page.evaluate(() => {
        document.getElementById('first-name').value = 'はな';
        document.getElementById('new-name').value = 'Sam/2';
      });
      await page.click('#add-child button[type=submit]');
      await until(page, () => !document.getElementById('name-problem').hidden);
      const refusal = await page.$eval('#name-problem', (element) => element.textContent);
      assert.ok(refusal.includes('"/"') || refusal.includes('「/」'), refusal);
      assert.equal(foreign(refusal), null, refusal);
      await page.evaluate(() => (document.getElementById('new-name').value = ''));
      await check('the form');
      await context.close();
    });
  }
});
