// Records of one child among several on the page: a record imported lands in the folder of the
// child it names (made if the device has no such child yet) and nowhere else, and the record
// downloaded while a child is chosen carries that child's files and name, as the desktop's
// kuku export --child makes it.
//
// Environment: as records_test.mjs (KUKU_WEB, KUKU_BUILD, KUKU_SOURCE, KUKU_BROWSER).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {build, engine, menuReady, newPage, openRoom, setUp, source, until} from './browser.mjs';
import {addChild} from './drill.mjs';

const kCarried = ['history.csv', 'test.dat'];
const kNamed = 'じろう';

const site = setUp({needs: ['KUKU_BUILD', 'KUKU_SOURCE']});
let work;

// The desktop, with a data folder of the test's own.
const kuku = (data, ...args) => execFileSync(path.join(build, 'kuku-headless'), args,
    {env: {...process.env, XDG_DATA_HOME: data}}).toString();
const filesIn = (folder) =>
  Object.fromEntries(kCarried.map((name) => [name, Array.from(fs.readFileSync(path.join(folder, name)))]));

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-child-records-'));
  // Two made-up children of unlike practice: one unnamed, one named じろう.
  const desk = path.join(work, 'desk');
  execFileSync(path.join(source, 'tools/make-practice-log'), [build, path.join(work, 'first'), '2']);
  execFileSync(path.join(source, 'tools/make-practice-log'),
      [build, path.join(desk, 'kuku', 'children', kNamed), '4']);
  kuku(desk, 'export', '--dir', path.join(work, 'first'), '--out', path.join(work, 'first.html'));
  kuku(desk, 'export', '--child', kNamed, '--out', path.join(work, 'named.html'));
});

after(async () => {
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

async function importRecord(page, file) {
  const count = await page.evaluate(() => window.kuku.imports.length);
  await (await page.$('#record-import-file')).uploadFile(file);
  await until(page, (n) => window.kuku.imports.length > n, count);
  return page.evaluate(() => window.kuku.imports[window.kuku.imports.length - 1]);
}

// The carried files of a folder of the page, null for each one missing.
const pageFiles = (page, folder) => page.evaluate((folder, names) => Object.fromEntries(names.map(
    (name) => {
      try {
        return [name, Array.from(FS.readFile(folder + '/' + name))];
      } catch (error) {
        return [name, null];
      }
    })), folder, kCarried);
const nothing = Object.fromEntries(kCarried.map((name) => [name, null]));

async function choose(page, name) {
  await until(page, () => !document.getElementById('chooser').hidden);
  await page.evaluate((name) => Array.from(document.querySelectorAll('#children button'))
      .find((button) => button.textContent === name).click(), name);
  await menuReady(page);
}

test(`in ${engine}, a record goes into the child it names and comes out of the child chosen`,
    async () => {
      const context = await site.browser.createBrowserContext();
      const page = await newPage(context, site.url);
      await menuReady(page);

      // The first child's own practice, then a second child, はな.
      assert.equal((await importRecord(page, path.join(work, 'first.html'))).code, 0);
      await until(page, () => window.kuku.saved());
      await addChild(page, 'たろう', 'はな');
      await choose(page, 'はな');

      // じろう's record, imported while はな practises, makes じろう and touches nobody else.
      const imported = await importRecord(page, path.join(work, 'named.html'));
      assert.equal(imported.code, 0, imported.message);
      const named = filesIn(path.join(work, 'desk', 'kuku', 'children', kNamed));
      assert.deepEqual(await pageFiles(page, '/kuku/children/' + kNamed), named);
      assert.deepEqual(await pageFiles(page, '/kuku/children/はな'), nothing);
      assert.deepEqual(await pageFiles(page, '/kuku'), filesIn(path.join(work, 'first')));
      await until(page, () => window.kuku.saved());

      // After a reload じろう is among the children; his download is his record.
      await page.reload();
      await until(page, () => document.querySelectorAll('#children button').length === 3);
      await choose(page, kNamed);
      await openRoom(page);
      const record = await page.evaluate(async () => {
        const link = document.getElementById('record-download');
        link.addEventListener('click', (event) => event.preventDefault(), {once: true});
        link.click();
        return {name: link.download, text: await (await fetch(link.href)).text()};
      });
      await context.close();
      assert.ok(record.name.includes(kNamed), record.name);
      const downloaded = path.join(work, 'downloaded.html');
      fs.writeFileSync(downloaded, record.text);
      // The desktop puts it, by the name it carries, into じろう's folder of a fresh data folder.
      const fresh = path.join(work, 'fresh');
      kuku(fresh, 'import', downloaded);
      assert.deepEqual(filesIn(path.join(fresh, 'kuku', 'children', kNamed)), named);
    });
