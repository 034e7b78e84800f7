// The page as an installed app: the browser's installability check (chromium's, through its
// DevTools protocol), a start with the server stopped after one visit, a new build taking
// over without disturbing a round in play, and a new build whose files are not all as its
// worker's sums say refused.
//
// Environment: KUKU_WEB, KUKU_BUILD and KUKU_SOURCE as for the other browser tests.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {build, engine, framePixels, headlessSnap, kTableOfTwoItem, menuTakesTaps, openRoom,
  pagePoint, pngPixels, serve, setUp, source, until, web} from './browser.mjs';

// Each test serves a copy of the build of its own.
const site = setUp({needs: ['KUKU_BUILD', 'KUKU_SOURCE'], serve: false});
let copies;

before(async () => {
  copies = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-web-offline-'));
});

after(async () => {
  if (copies) fs.rmSync(copies, {recursive: true, force: true});
});

// A copy of the built page of its own, so that a test may change it as a new build would.
function copyOfBuild(name) {
  const folder = path.join(copies, name);
  fs.cpSync(web, folder, {recursive: true});
  return folder;
}

// A page of its own storage (or of the browser's own profile, where an app can be installed),
// with every request that failed or was refused noted.
async function openPage(url, {installable = false} = {}) {
  const owner = installable ? site.browser.defaultBrowserContext() :
    await site.browser.createBrowserContext();
  const page = await owner.newPage();
  const failed = [];
  page.on('requestfailed', (request) => failed.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) failed.push(`${response.url()}: ${response.status()}`);
  });
  page.on('pageerror', (error) => failed.push(`the page: ${error.message}`));
  await page.goto(url);
  return {page, owner, failed};
}

const menuShown = (page) => until(page, () => window.kuku && window.kuku.text.includes('DATA CLEAR'));
const kept = (page) => until(page, () => window.kuku && window.kuku.offline === true);

describe(`the page as an app in ${engine}`, () => {
  test('is installable: the browser finds no fault with its manifest and icons',
      {skip: engine !== 'chromium' && 'the check is chromium\'s, through its DevTools protocol'}, async () => {
    const server = await serve(web);
    try {
      const {page, failed} = await openPage(server.url, {installable: true});
      await menuShown(page);
      await kept(page);
      const session = await page.createCDPSession();
      const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await session.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const {url, data} = manifest;
      const fields = JSON.parse(data);
      const folder = new URL('./', server.url).href;
      for (const field of ['id', 'start_url', 'scope']) {
        assert.ok(new URL(fields[field], url).href.startsWith(folder), `${field} is inside the folder`);
      }
      assert.match(fields.display, /^(standalone|fullscreen)$/);
      assert.equal(fields.orientation, 'landscape');
      // Each icon is there, of the size it says.
      for (const icon of fields.icons) {
        const size = await page.evaluate(async (src) => {
          const image = new Image();
          image.src = src;
          await image.decode();
          return `${image.width}x${image.height}`;
        }, new URL(icon.src, url).href);
        assert.equal(size, icon.sizes, icon.src);
      }
      assert.deepEqual(fields.icons.map((icon) => icon.purpose ?? 'any').sort(), ['any', 'any', 'maskable']);
      assert.deepEqual(failed, []);
      await page.close();
    } finally {
      await server.close();
    }
  });

  test('after one visit, starts with the server stopped: the menu as the headless program snaps it', async () => {
    const folder = copyOfBuild('stopped');
    const server = await serve(folder);
    const {page, owner, failed} = await openPage(server.url);
    await menuShown(page);
    await kept(page);
    await server.close();
    assert.equal(await fetch(server.url).then(() => 'answered', () => 'stopped'), 'stopped');

    await page.reload();
    await menuShown(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    // Every file of the page from the cache; the program compiled as it streamed in.
    const types = await page.evaluate(async () => {
      const response = await fetch('kuku.wasm');
      return response.headers.get('Content-Type');
    });
    assert.equal(types, 'application/wasm');
    const frame = await framePixels(page, {blinkShown: true});
    const snap = await pngPixels(page, headlessSnap(build, 'wait 4\nsnap menu.png\nwait 0.1\n', 'menu.png'));
    assert.equal(snap.pixels.filter((pixel, i) => pixel !== frame[i]).length, 0, 'pixels that differ from the snapshot');
    // The grown-ups' program comes from the cache too, loaded only now that the door opens:
    // the room shows with it, and its report for parents is made.
    assert.equal(await page.evaluate(() => typeof kukuGrownUps), 'undefined', 'loaded before the door');
    await openRoom(page);
    const report = await page.evaluate(async () => {
      const link = document.getElementById('report');
      link.addEventListener('click', (event) => event.preventDefault(), {once: true});
      link.click();
      return link.href.startsWith('blob:') ? (await fetch(link.href)).text() : 'no report';
    });
    assert.match(report, /^<!DOCTYPE html>\s*<html lang="ja">/i);
    assert.deepEqual(failed, []);
    await owner.close();
  });

  test('a new build is fetched while a round goes on, and takes over from the next start', async () => {
    const folder = copyOfBuild('update');
    const server = await serve(folder);
    try {
      const {page, owner, failed} = await openPage(server.url);
      await menuShown(page);
      await kept(page);
      const first = await page.evaluate(() => caches.keys());
      assert.equal(first.length, 1);

      // A question up, waiting for the child.
      await menuTakesTaps(page);
      const item = await pagePoint(page, kTableOfTwoItem.x, kTableOfTwoItem.y);
      await page.touchscreen.tap(item.x, item.y);
      await until(page, () => window.kuku.text.split('\n')[0].includes('（'));
      const question = await page.evaluate(() => {
        window.stillThisPage = true;
        return window.kuku.text;
      });

      // The next build: a page of other bytes, its worker written as the build writes it.
      const marker = '<!-- the next build -->';
      fs.appendFileSync(path.join(folder, 'index.html'), marker + '\n');
      writeServiceWorker(folder);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await until(page, (old) => caches.keys().then((names) => names.length === 1 && names[0] !== old),
          first[0]);

      // The round was left alone: the same page, the same question.
      assert.deepEqual(await page.evaluate(() => [window.stillThisPage, window.kuku.text]), [true, question]);

      // The next start is the new build's, from the cache alone.
      await server.close();
      const next = await owner.newPage();
      await next.goto(server.url);
      await menuShown(next);
      assert.match(await next.content(), /the next build/);
      assert.deepEqual(failed, []);
      await owner.close();
    } finally {
      await server.close();
    }
  });

  test('a new build one of whose files is not as its sum says is refused: the old one plays on, its cache alone',
      async () => {
        const folder = copyOfBuild('mismatch');
        const server = await serve(folder);
        try {
          const {page, owner, failed} = await openPage(server.url);
          await menuShown(page);
          await kept(page);
          const first = await page.evaluate(() => caches.keys());
          assert.equal(first.length, 1);

          // The next build's worker, served with one file that is not the one it lists, as a
          // server midway through an update would: each file in turn.
          const listed = Array.from(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8')
              .matchAll(/^  '([^']+)': '[0-9a-f]{64}',?$/gm), (match) => match[1]);
          assert.ok(listed.length >= 4, `the worker lists the page's files: ${listed}`);
          for (const [n, name] of listed.entries()) {
            fs.cpSync(web, folder, {recursive: true});
            fs.appendFileSync(path.join(folder, 'index.html'), `<!-- the next build, ${n} -->\n`);
            writeServiceWorker(folder);
            fs.appendFileSync(path.join(folder, name), name.endsWith('.html') ? '<!-- not it -->\n' : 'x');
            const state = await page.evaluate(() => new Promise((resolve) => {
              navigator.serviceWorker.getRegistration().then((registration) => {
                registration.addEventListener('updatefound', () => {
                  const worker = registration.installing;
                  const settled = () => {
                    if (worker.state !== 'installing') resolve(worker.state);
                  };
                  worker.addEventListener('statechange', settled);
                  settled();
                }, {once: true});
                registration.update().catch((error) => resolve(`no update: ${error.message}`));
              });
            }));
            assert.equal(state, 'redundant', `the new worker, with ${name} not its own, is dropped`);
            assert.deepEqual(await page.evaluate(() => caches.keys()), first,
                `with ${name} not its own, the old build's cache alone`);
          }

          // The next start is the old build's, as it was.
          const next = await owner.newPage();
          await next.goto(server.url);
          await menuShown(next);
          assert.doesNotMatch(await next.content(), /next build/);
          assert.deepEqual(await next.evaluate(() => caches.keys()), first);
          assert.deepEqual(failed, []);
          await owner.close();
        } finally {
          await server.close();
        }
      });
});

// The build's own step that writes sw.js, run on the copy for the files the build listed.
function writeServiceWorker(folder) {
  const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  const files = Array.from(worker.matchAll(/^  '([^']+)': '[0-9a-f]{64}',?$/gm), (match) => match[1]);
  assert.ok(files.includes('kuku.wasm') && files.includes('index.html'), 'the worker lists the files');
  execFileSync('cmake', [
    `-DFOLDER=${folder}`, `-DFILES=${files.join(',')}`,
    `-DTEMPLATE=${path.join(source, 'src/hosts/web/sw.js.in')}`,
    `-DOUTPUT=${path.join(folder, 'sw.js')}`,
    '-P', path.join(source, 'src/hosts/web/service_worker.cmake'),
  ]);
}
