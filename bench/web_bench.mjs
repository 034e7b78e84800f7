// The browser program's figures: the sizes of what a browser loads, the time to the first
// frame over the network and from the page's cache with the server stopped, and what a menu left alone for 10 s costs the page and the whole browser, in Debian's
// chromium (headless) from a static server on 127.0.0.1. Prints a table.
// Usage: node bench/web_bench.mjs BUILD/web
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {launch, serve, sleep, until} from '../tests/web/browser.mjs';

const web = path.resolve(process.argv[2] || 'build/web');
const kFirstFrameRuns = 5;
const kIdleSeconds = 10;
const kMenuPauseMs = 3000;

const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
function size(name) {
  const data = fs.readFileSync(path.join(web, name));
  return `${kib(data.length)} (${kib(zlib.gzipSync(data, {level: 9}).length)} gzipped)`;
}

// CPU seconds of the browser's processes, by kind, from the browser itself.
async function cpuTimes(session) {
  const {processInfo} = await session.send('SystemInfo.getProcessInfo');
  const times = {renderer: 0, all: 0};
  for (const process of processInfo) {
    times.all += process.cpuTime;
    if (process.type === 'renderer') times.renderer += process.cpuTime;
  }
  return times;
}

const server = await serve(web);
const browser = await launch();
try {
  for (const page of await browser.pages()) await page.close();
  const session = await browser.target().createCDPSession();

  const firstFrames = [];
  for (let run = 0; run < kFirstFrameRuns; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await until(page, () => window.kuku && window.kuku.firstFrameMs !== null);
    firstFrames.push((await page.evaluate(() => window.kuku.firstFrameMs)) / 1000);
    await context.close();
  }
  firstFrames.sort((a, b) => a - b);

  // A page visited once, started again: over the network (its service worker bypassed), then
  // from the worker's cache with the server stopped.
  const reloadFrames = [];
  const cachedFrames = [];
  {
    const ownServer = await serve(web);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(ownServer.url);
    await until(page, () => window.kuku && window.kuku.offline === true);
    const pageSession = await page.createCDPSession();
    await pageSession.send('Network.enable');
    const reloads = async (times, fromCache) => {
      for (let run = 0; run < kFirstFrameRuns; ++run) {
        await page.reload();
        await until(page, () => window.kuku && window.kuku.firstFrameMs !== null);
        const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
        if (controlled !== fromCache) throw new Error(`the page was controlled: ${controlled}`);
        times.push((await page.evaluate(() => window.kuku.firstFrameMs)) / 1000);
      }
      times.sort((a, b) => a - b);
    };
    await pageSession.send('Network.setBypassServiceWorker', {bypass: true});
    await reloads(reloadFrames, false);
    await pageSession.send('Network.setBypassServiceWorker', {bypass: false});
    await ownServer.close();
    await reloads(cachedFrames, true);
    await context.close();
  }
  const median = (times) =>
    `${times[Math.floor(times.length / 2)].toFixed(2)} s ` +
    `(${times[0].toFixed(2)}–${times[times.length - 1].toFixed(2)} s, ${times.length} loads)`;

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await until(page, () => window.kuku && window.kuku.text.includes('DATA CLEAR'));
  await sleep(kMenuPauseMs + 1000);  // past the menu's pause, with the page settled

  // What the page and the browser spend while the drill is left alone.
  const count = () => page.evaluate(() => ({frames: window.kuku.frames, wakeUps: window.kuku.wakeUps}));
  async function leftAlone() {
    const before = {cpu: await cpuTimes(session), page: await count()};
    await sleep(kIdleSeconds * 1000);
    const after = {cpu: await cpuTimes(session), page: await count()};
    const cpu = (kind) => {
      const seconds = after.cpu[kind] - before.cpu[kind];
      return `${seconds.toFixed(2)} s (${((100 * seconds) / kIdleSeconds).toFixed(1)} %)`;
    };
    return {
      page: cpu('renderer'),
      browser: cpu('all'),
      counts: `${after.page.wakeUps - before.page.wakeUps} wake-ups, ` +
        `${after.page.frames - before.page.frames} frames`,
    };
  }
  const menu = await leftAlone();
  // The table of 2, tapped on the menu: its first question, waiting for an answer.
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, scale: r.width / 640};
  });
  await page.touchscreen.tap(box.left + 296.5 * box.scale, box.top + 40.5 * box.scale);
  await until(page, () => window.kuku.text.split('\n')[0].includes('（'));
  await sleep(1000);
  const question = await leftAlone();
  await context.close();
  const rows = [
    ['kuku.wasm', size('kuku.wasm')],
    ['kuku.js', size('kuku.js')],
    ['index.html', size('index.html')],
    ['sw.js', size('sw.js')],
    ['load to the first menu frame: a first visit', median(firstFrames)],
    ['  a later start over the network', median(reloadFrames)],
    ['  a later start from the cache, the server stopped', median(cachedFrames)],
    [`menu left alone for ${kIdleSeconds} s: CPU of the page`, menu.page],
    ['  CPU of the whole browser', menu.browser],
    ['  wake-ups and frames drawn', menu.counts],
    [`question left alone for ${kIdleSeconds} s: CPU of the page`, question.page],
    ['  CPU of the whole browser', question.browser],
    ['  wake-ups and frames drawn', question.counts],
  ];
  const width = Math.max(...rows.map(([name]) => name.length));
  const valueWidth = Math.max(...rows.map(([, value]) => value.length));
  console.log(`\nbrowser host: headless chromium on ${os.arch()}, ${os.cpus().length} cores, ` +
    'served from 127.0.0.1\n');
  console.log(`| ${'browser host'.padEnd(width)} | ${''.padEnd(valueWidth)} |`);
  console.log(`|${'-'.repeat(width + 2)}|${'-'.repeat(valueWidth + 2)}|`);
  for (const [name, value] of rows) console.log(`| ${name.padEnd(width)} | ${value.padEnd(valueWidth)} |`);
} finally {
  await browser.close();
  await server.close();
}
