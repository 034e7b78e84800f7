// A child's record and the class overview in the page, by the desktop's own C++: a record
// imported through the file picker gives the browser the files byte for byte; the record the
// page downloads carries the same files, and a fresh profile that imports it has them too; the
// class view over several records shows the same counts as the desktop's page.
//
// Environment: KUKU_WEB (the built page's folder), KUKU_BUILD (kuku-headless and the tools),
// KUKU_SOURCE (tools/make-practice-log); KUKU_BROWSER (the engine, browser.mjs).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {build, engine, menuReady, newPage, openRoom, screenshots, setUp, sleep, source, until}
  from './browser.mjs';

const kCarried = ['history.csv', 'test.dat'];

const site = setUp({needs: ['KUKU_BUILD', 'KUKU_SOURCE']});
let work;

const kuku = (...args) => execFileSync(path.join(build, 'kuku-headless'), args).toString();
const bytes = (folder, name) => Array.from(fs.readFileSync(path.join(folder, name)));

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-records-'));
  // A few days of a made-up child's practice, as the drill writes them, and its record.
  execFileSync(path.join(source, 'tools/make-practice-log'), [build, path.join(work, 'child'), '5']);
  kuku('export', '--dir', path.join(work, 'child'), '--out', path.join(work, 'record.html'));
});

after(async () => {
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

async function openPage() {
  const context = await site.browser.createBrowserContext();
  const page = await newPage(context, site.url);
  await menuReady(page);
  return {page, context};
}

async function importRecord(page, file) {
  const count = await page.evaluate(() => window.kuku.imports.length);
  const input = await page.$('#record-import-file');
  await input.uploadFile(file);
  await until(page, (n) => window.kuku.imports.length > n, count);
  return page.evaluate(() => window.kuku.imports[window.kuku.imports.length - 1]);
}

async function carriedFiles(page) {
  const files = {};
  for (const name of kCarried) files[name] = await page.evaluate((n) => window.kuku.readFile(n), name);
  return files;
}

const expected = () => Object.fromEntries(kCarried.map((name) => [name, bytes(path.join(work, 'child'), name)]));

test(`in ${engine}, a record imported, downloaded and imported in a fresh profile keeps its files`,
    async (t) => {
      const first = await openPage();
      const imported = await importRecord(first.page, path.join(work, 'record.html'));
      assert.equal(imported.code, 0, imported.message);
      assert.deepEqual(await carriedFiles(first.page), expected());
      // In the browser's storage: a reload finds them.
      await until(first.page, () => window.kuku.saved() && window.kuku.saves > 0);
      await first.page.reload();
      await menuReady(first.page);
      assert.deepEqual(await carriedFiles(first.page), expected());
      if (screenshots) {
        fs.mkdirSync(screenshots, {recursive: true});
        await first.page.screenshot({path: path.join(screenshots, 'records.png')});
      }
      // Importing it again changes nothing.
      const again = await importRecord(first.page, path.join(work, 'record.html'));
      assert.match(again.message, /nothing changed/);
      // A damaged record is refused with nothing changed.
      const damaged = path.join(work, 'damaged.html');
      const whole = fs.readFileSync(path.join(work, 'record.html'));
      fs.writeFileSync(damaged, whole.subarray(0, whole.length - 100));  // its end cut off
      const refused = await importRecord(first.page, damaged);
      assert.equal(refused.code, 2);
      assert.match(refused.message, /damaged/);
      assert.deepEqual(await carriedFiles(first.page), expected());

      if (engine !== 'chromium') {
        t.diagnostic(`the download is not checked in ${engine}: its driver cannot choose where ` +
            'downloads go');
        await first.context.close();
        return;
      }
      const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
      const session = await site.browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior',
          {behavior: 'allow', downloadPath: downloads, browserContextId: first.context.id});
      await openRoom(first.page);
      await first.page.click('#record-download');
      let saved = [];
      for (let waited = 0; waited < 600 && saved.length === 0; ++waited) {
        await sleep(100);
        saved = fs.readdirSync(downloads).filter((name) => !name.endsWith('.crdownload'));
      }
      assert.equal(saved.length, 1, 'one file downloaded');
      assert.match(saved[0], /^kuku-\d{4}-\d{2}-\d{2}\.html$/);
      const downloaded = path.join(downloads, saved[0]);
      await first.context.close();

      // The desktop takes the downloaded record as its own: the files byte for byte.
      const desk = fs.mkdtempSync(path.join(work, 'desk-'));
      kuku('import', downloaded, '--dir', desk);
      assert.deepEqual(Object.fromEntries(kCarried.map((name) => [name, bytes(desk, name)])),
          expected());

      const fresh = await openPage();
      assert.equal((await importRecord(fresh.page, downloaded)).code, 0);
      assert.deepEqual(await carriedFiles(fresh.page), expected());
      await fresh.context.close();
    });

// Run in the page before its scripts: every read of a chosen file's bytes is counted in
// window.__reads, and waits while window.__hold is set, until window.__release().
function watchFileReads() {
  window.__reads = 0;
  window.__hold = false;
  let released = () => {};
  window.__release = () => {
    window.__hold = false;
    released();
  };
  const wrap = (name) => {
    const read = Blob.prototype[name];
    Blob.prototype[name] = async function (...args) {
      window.__reads += 1;
      if (window.__hold) await new Promise((resolve) => (released = resolve));
      return read.apply(this, args);
    };
  };
  for (const name of ['arrayBuffer', 'text', 'bytes']) if (Blob.prototype[name]) wrap(name);
  const stream = Blob.prototype.stream;
  Blob.prototype.stream = function (...args) {
    window.__reads += 1;
    return stream.apply(this, args);
  };
  // What the room says of the import, each time it changes.
  window.__recordsSaid = [];
  document.addEventListener('DOMContentLoaded', () => {
    const said = document.getElementById('records-said');
    new MutationObserver(() => window.__recordsSaid.push(said.textContent))
        .observe(said, {childList: true, characterData: true, subtree: true});
  });
}

test(`in ${engine}, an import says it is reading at once, and a file too large for a record ` +
    'is refused by its size, unread', async () => {
  const {page, context} = await openPage();
  await page.evaluateOnNewDocument(watchFileReads);
  await page.reload();
  await menuReady(page);
  const words = await page.evaluate(() => pageWords.ja);
  const said = () => page.evaluate(() => document.getElementById('records-said').textContent);

  // A record whose reading is held: the room says it is being read until it is done.
  await page.evaluate(() => (window.__hold = true));
  const input = await page.$('#record-import-file');
  await input.uploadFile(path.join(work, 'record.html'));
  await until(page, () => window.__reads > 0);
  assert.equal(await said(), words.importReading);
  assert.equal(await page.evaluate(() => window.kuku.imports.length), 0);
  await page.evaluate(() => window.__release());
  await until(page, () => window.kuku.imports.length === 1);
  assert.equal(await page.evaluate(() => window.kuku.imports[0].code), 0);
  assert.equal(await said(), words.imported);

  // One byte longer than the longest record the C++ reads (the limit handed to the page by
  // the program's build), as a sparse file: refused at once, never read, in the page's words.
  const most = await page.evaluate(() => pageCodes.largestRecordPage);
  const huge = path.join(work, 'huge.html');
  fs.closeSync(fs.openSync(huge, 'w'));
  fs.truncateSync(huge, most + 1);
  const reads = await page.evaluate(() => window.__reads);
  const saidBefore = await page.evaluate(() => window.__recordsSaid.length);
  await input.uploadFile(huge);
  await until(page, () => window.kuku.imports.length === 2);
  assert.equal(await page.evaluate(() => window.__reads), reads, 'not a byte of it is read');
  assert.match(await page.evaluate(() => window.kuku.imports[1].message), /^tooLarge\t/);
  const refusal = words.notImported + ' ' +
      words.tooLarge.replace('{most}', String(Math.floor(most / (1024 * 1024))));
  assert.equal(await said(), refusal);
  assert.deepEqual(await page.evaluate((n) => window.__recordsSaid.slice(n), saidBefore),
      [refusal], 'nothing said before the refusal');
  assert.match(refusal, /^[^A-Za-z]*kuku[^A-Za-z]*MB[^A-Za-z]*$/, 'in Japanese alone');
  fs.rmSync(huge);
  await context.close();
});

// The numbers of a class page: the grid's counts, the hardest facts, the children's rows.
function counts(html) {
  const all = (pattern) => Array.from(html.matchAll(pattern), (match) => match[1]);
  return {
    grid: all(/<span class="cell-count">([^<]*)<\/span>/g),
    hardest: all(/<li><b>([^<]*)<\/b>/g),
    rows: all(/<tr(?: class="stalled")?><td>([^<]*<\/td>(?:<td[^>]*>[^<]*<\/td>)*)<\/tr>/g),
  };
}

test(`in ${engine}, the class view over several records shows the desktop's counts`, async () => {
  const records = path.join(work, 'class');
  execFileSync(path.join(build, 'kuku-class-records'), [path.join(work, 'child'), '4', records]);
  fs.writeFileSync(path.join(records, 'not-a-record.html'), '<p>hello</p>\n');
  kuku('report', '--class', records, '--out', path.join(work, 'desk-class.html'), '--csv',
      path.join(work, 'desk-class.csv'));
  const desk = counts(fs.readFileSync(path.join(work, 'desk-class.html'), 'utf8'));
  assert.equal(desk.rows.length, 4);

  const {page, context} = await openPage();
  const input = await page.$('#class-files');
  await input.uploadFile(...fs.readdirSync(records).sort().map((name) => path.join(records, name)));
  await until(page, () => window.kuku.classPages > 0);
  const html = await page.evaluate(
      async () => (await fetch(document.getElementById('class-open').href)).text());
  assert.deepEqual(counts(html), desk);
  assert.match(html, /not-a-record\.html<\/code>/);
  // The same table for a spreadsheet, byte for byte the desktop's: a byte-order mark first.
  const csv = await page.evaluate(async () => {
    const link = document.getElementById('class-csv');
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    return {hidden: link.hidden, name: link.download, bytes: Array.from(bytes)};
  });
  assert.equal(csv.hidden, false);
  assert.equal(csv.name, 'class.csv');
  assert.deepEqual(Buffer.from(csv.bytes), fs.readFileSync(path.join(work, 'desk-class.csv')));
  assert.deepEqual(csv.bytes.slice(0, 3), [0xef, 0xbb, 0xbf]);
  assert.match(html, /Content-Security-Policy" content="default-src 'none';/);
  assert.ok(await page.evaluate(() => window.kuku.notices.some((n) => n.includes('not-a-record'))));
  await context.close();
});

test(`in ${engine}, a record's page fetches nothing: its policy refuses every connection`,
    async () => {
      const {page, context} = await openPage();
      // The same page without its policy reaches the server; the record itself cannot.
      const reach = (url) => fetch(url).then(() => 'fetched', () => 'refused');
      const record = fs.readFileSync(path.join(work, 'record.html'), 'utf8');
      await page.setContent(record.replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, ''));
      assert.equal(await page.evaluate(reach, site.url), 'fetched');
      await page.setContent(record);
      assert.match(await page.evaluate(() => document.title), /九九の練習のようす/);
      assert.equal(await page.evaluate(reach, site.url), 'refused');
      await context.close();
    });
