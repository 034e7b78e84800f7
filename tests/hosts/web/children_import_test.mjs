// Records imported on a device where a child without a name has practised already: a named
// record makes a new child and leaves the first child's files and name alone, and a second
// record in the same visit gives its child only its own files.
//
// Environment: as browser_test.mjs (KUKU_WEB, KUKU_SOURCE), and KUKU_BUILD (kuku-headless).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {build, engine, menuReady, newPage, setUp, source, until} from './browser.mjs';
import {answerNext, kTableOfTwo, menuItem, readFile, tap} from './drill.mjs';

const kCarried = ['history.csv', 'test.dat'];

const site = setUp({needs: ['KUKU_SOURCE', 'KUKU_BUILD']});
let work;

// Two desktop children of unlike practice, and the record each exports.
const deskChild = (name) => path.join(work, 'data', 'kuku', 'children', name);
const recordOf = (name) => path.join(work, name + '.html');
function makeRecord(name, days) {
  execFileSync(path.join(source, 'tools/make-practice-log'), [build, deskChild(name), days]);
  execFileSync(path.join(build, 'kuku-headless'), ['export', '--child', name, '--out', recordOf(name)],
      {env: {...process.env, XDG_DATA_HOME: path.join(work, 'data')}});
}
// A file as its length and sum, so that a difference reads in a line.
const told = (bytes) => bytes === null ? null :
  `${bytes.length} bytes, ${crypto.createHash('sha256').update(Buffer.from(bytes)).digest('hex').slice(0, 16)}`;
const deskFiles = (name) => Object.fromEntries(
    kCarried.map((file) => [file, told(fs.readFileSync(path.join(deskChild(name), file)))]));
async function pageFilesOf(page, folder) {
  const files = {};
  for (const file of kCarried) files[file] = told(await readFile(page, folder + file));
  return files;
}

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-children-import-'));
  makeRecord('はな', '3');
  makeRecord('じろう', '2');
});

after(async () => {
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

// The line's import button given a file; what the page made of it.
async function importRecord(page, file) {
  const count = await page.evaluate(() => window.kuku.imports.length);
  await (await page.$('#record-import-file')).uploadFile(file);
  await until(page, (n) => window.kuku.imports.length > n, count);
  return page.evaluate(() => window.kuku.imports[window.kuku.imports.length - 1]);
}

test(`in ${engine}, records brought to a device where a child has practised make their own children`,
    async () => {
      const context = await site.browser.createBrowserContext();
      const page = await newPage(context, site.url);
      await menuReady(page);

      // The device's child, with no name, answers a question.
      await tap(page, menuItem(kTableOfTwo));
      await answerNext(page, source, '');
      await until(page, () => window.kuku.readFile('history.csv') !== null && window.kuku.saved());
      const own = await pageFilesOf(page, '');

      // はな's record, then じろう's, in this one visit: each a child of its own, with its own
      // files only; the first child's files and name stay as they were.
      for (const name of ['はな', 'じろう']) {
        const outcome = await importRecord(page, recordOf(name));
        assert.equal(outcome.code, 0, outcome.message);
        assert.deepEqual(await pageFilesOf(page, `children/${name}/`), deskFiles(name), name);
        assert.deepEqual(await pageFilesOf(page, ''), own, `the first child after ${name}'s record`);
      }
      assert.equal(await readFile(page, 'name.txt'), null, 'the first child has no name given');

      // Kept so after a reload: three children, the first still without a name.
      await until(page, () => window.kuku.saved());
      await page.reload();
      await until(page, () => document.querySelectorAll('#children button').length === 3);
      const names = await page.$$eval('#children button', (buttons) => buttons.map((b) => b.textContent));
      assert.deepEqual(names.slice(1), ['じろう', 'はな']);
      assert.notEqual(names[0], 'はな');
      assert.deepEqual(await pageFilesOf(page, 'children/じろう/'), deskFiles('じろう'));
      assert.deepEqual(await pageFilesOf(page, ''), own);
      await context.close();
    });
