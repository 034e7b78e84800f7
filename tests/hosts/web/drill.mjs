// Playing the drill on a page, for the tests of what the page keeps: the menu, the questions
// read off the canvas, answers tapped, whole sets played, the stored files read back.
import assert from 'node:assert/strict';
import path from 'node:path';

import {cellOf, framePixels, nextQuestion, openRoom, pagePoint, pngPixels, until} from './browser.mjs';

const kPraiseHz = 2000;

// The menu's items by their number: the left column 1..9, the right 10..18.
export function menuItem(item) {
  const row = (item - 1) % 9 + 1;
  return {x: (item <= 9 ? 240 : 400) + 56, y: 32 * row + 8};
}
export const kTableOfTwo = 1;
export const kTableOfThree = 2;

// A child added in the grown-ups' room, the first child named `first` if it has no name yet:
// resolves once the page has started again with the children's chooser.
export async function addChild(page, first, second) {
  await openRoom(page);
  await page.click('#add-child-line');
  await page.evaluate((first, second) => {
    document.getElementById('first-name').value = first;
    document.getElementById('new-name').value = second;
  }, first, second);
  await Promise.all([page.waitForNavigation(), page.click('#add-child button[type=submit]')]);
}

export async function tap(page, point) {
  const at = await pagePoint(page, point.x, point.y);
  await page.touchscreen.tap(at.x, at.y);
}

const digits = new Map();
async function digitPicture(page, source, digit) {
  if (!digits.has(digit)) {
    digits.set(digit, await pngPixels(page, path.join(source, 'assets/pictures', `kazu${digit}.png`)));
  }
  return digits.get(digit);
}

// The two factors on the board, read off the canvas as the digit pictures they match.
async function readQuestion(page, source) {
  const pixels = await framePixels(page);
  const factor = async (left) => {
    let best = {digit: 0, misses: Infinity};
    for (let digit = 1; digit <= 9; ++digit) {
      const picture = await digitPicture(page, source, digit);
      let misses = 0;
      for (let y = 0; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x) {
          if (pixels[(40 + y) * 640 + left + x] !== picture.pixels[y * picture.width + x]) ++misses;
        }
      }
      if (misses < best.misses) best = {digit, misses};
    }
    assert.equal(best.misses, 0, `the digit at x ${left} is one of the pictures`);
    return best.digit;
  };
  return {a: await factor(192), b: await factor(288)};
}

const tonesSoFar = (page) => page.evaluate(() => window.__tones.length);

// How many text layers the page has shown so far: its list keeps only the last few, so each
// one added is counted.
const textLayersSoFar = (page) => page.evaluate(() => {
  const shown = window.kuku.texts;
  if (shown.pushed === undefined) {
    shown.pushed = shown.length;
    const push = shown.push;
    shown.push = function (...layers) {
      this.pushed += layers.length;
      return push.apply(this, layers);
    };
  }
  return shown.pushed;
});

// Waits for the next question (a first row with its number, other than `last`) and taps its
// answer, after a wrong one when `mistake`; resolves to the question's row once the praise's
// high tone says it was right.
export async function answerNext(page, source, last, {mistake = false} = {}) {
  const row = await nextQuestion(page, last);
  const {a, b} = await readQuestion(page, source);
  if (mistake) {
    const tones = await tonesSoFar(page);
    const layers = await textLayersSoFar(page);
    await tap(page, cellOf((a * b) % 90 + 1));
    await until(page, (before) => window.__tones.length > before, tones);
    // The consolation is shown for a second only: a page slowed down may pass it between two
    // looks, so it is looked for among the text layers shown since the tap.
    await until(page, (before) => {
      const shown = window.kuku.texts;
      const since = shown.slice(Math.max(0, shown.length - (shown.pushed - before)));
      return since.some((text) => text.includes('おしいね')) && !window.kuku.text.includes('おしいね');
    }, layers);
  }
  const tones = await tonesSoFar(page);
  await tap(page, cellOf(a * b));
  await until(page, (before) => window.__tones.length > before, tones);
  assert.equal(await page.evaluate((before) => window.__tones[before].hz, tones), kPraiseHz);
  return row;
}

// Plays the set just chosen to its end, the first question after a mistake when `mistake`,
// until the menu is back and what the set wrote is stored.
export async function finishSet(page, source, {mistake = false} = {}) {
  await until(page, () => window.kuku.text.split('\n')[0].includes('（'));
  let row = '';
  let first = true;
  for (;;) {
    await until(page, (last) => {
      const text = window.kuku.text;
      const top = text.split('\n')[0];
      return text.includes('DATA CLEAR') || (top.includes('（') && top !== last);
    }, row);
    if (await page.evaluate(() => window.kuku.text.includes('DATA CLEAR'))) break;
    row = await answerNext(page, source, row, {mistake: mistake && first});
    first = false;
  }
  await until(page, () => window.kuku.saved());
}

// A stored file of the page's folder ('test.dat', 'children/NAME/history.csv'), as bytes.
export const readFile = (page, name) => page.evaluate((name) => window.kuku.readFile(name), name);

// A progress file's records 1..72: {asked, mistakes}.
export function recordsOf(bytes) {
  assert.ok(bytes !== null, 'the progress file is there');
  const word = (at) => ((bytes[at] | (bytes[at + 1] << 8)) << 16) >> 16;
  const records = [];
  for (let n = 1; n <= 72; ++n) {
    const at = (n - 1) * 8;
    records.push({asked: word(at + 4), mistakes: word(at + 6)});
  }
  return records;
}

// The records of the tables of 2 and 3 in the progress file, first and last (its order is 2,
// 5, 3, ...): a finished set keeps its mistakes there.
export const kTwos = [1, 9];
export const kThrees = [19, 27];

// The mistakes kept in the records first to last.
export const mistakesIn = (records, [first, last]) =>
  records.slice(first - 1, last).reduce((sum, record) => sum + record.mistakes, 0);

// The progress file's records 1..72: {asked, mistakes}.
export async function progressRecords(page, folder = '') {
  return recordsOf(await readFile(page, folder + 'test.dat'));
}

// A practice log's question lines, as their fields.
export function linesOf(bytes) {
  if (bytes === null) return [];
  const text = Buffer.from(bytes).toString('utf8');
  return text.split('\n').slice(1).filter((line) => line !== '' && !line.startsWith('round,'))
      .map((line) => line.split(','));
}

// The practice log's question lines, as their fields.
export async function questionLines(page, folder = '') {
  return linesOf(await readFile(page, folder + 'history.csv'));
}

// The first child's test.dat and history.csv as the page's IndexedDB holds them now, read
// straight from it in a page of its origin: {'test.dat': bytes, 'history.csv': bytes}, null
// where a file is not stored.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const none = {'test.dat': null, 'history.csv': null};
    const request = indexedDB.open('/kuku');
    // No store at all: nothing was kept.
    request.onupgradeneeded = () => request.transaction.abort();
    request.onerror = (event) => {
      event.preventDefault();
      resolve(none);
    };
    request.onsuccess = () => {
      const db = request.result;
      const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const found = {};
      for (const name of Object.keys(none)) {
        files.get('/kuku/' + name).onsuccess = (event) => {
          const entry = event.target.result;
          found[name] = entry ? Array.from(entry.contents) : null;
          if (Object.keys(found).length === 2) {
            db.close();
            resolve(found);
          }
        };
      }
    };
  }));
}
