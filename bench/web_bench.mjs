// The browser program's figures in each engine: the sizes of what a browser loads, the time to
// the first frame (over the network, and from the page's cache with the server stopped), what
// a menu and a question left alone for 10 s cost the page and the whole browser, and how long
// a tone takes from the program's asking to its sounding. Chromium and Firefox run headless
// through puppeteer-core, WebKitGTK's MiniBrowser under WebKitWebDriver in an X server of its
// own; each sounds into a null sink of its own sound server, and the page is served from
// 127.0.0.1. Prints a table; not a test: the figures depend on the machine.
// Usage: node bench/web_bench.mjs BUILD/web [ENGINE...]  (chromium firefox webkit by default)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {cellOf, kTableOfTwoItem, launch, menuReady, nextQuestion, pagePoint, readQuestion, serve,
  sleep, soundServer, until, watchTones} from '../tests/hosts/web/browser.mjs';
import {launchWebKit} from '../tests/hosts/web/webkit/webkit.mjs';

const web = path.resolve(process.argv[2] || 'build/web');
const engines =
    process.argv.length > 3 ? process.argv.slice(3) : ['chromium', 'firefox', 'webkit'];
const kFirstFrameRuns = 5;
const kIdleSeconds = 10;
const kQuestions = 9;
const kTicksPerSecond = 100;  // /proc's clock ticks (getconf CLK_TCK)

const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
function size(name) {
  const data = fs.readFileSync(path.join(web, name));
  return `${kib(data.length)} (${kib(zlib.gzipSync(data, {level: 9}).length)} gzipped)`;
}

// --- CPU of the browser's processes, from /proc ----------------------------------------------
function processes() {
  const found = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8').replaceAll('\0', ' ');
      found.push({pid: Number(name), parent: Number(fields[1]),
        cpu: (Number(fields[11]) + Number(fields[12])) / kTicksPerSecond, command});
    } catch (error) {
      // gone meanwhile
    }
  }
  return found;
}

// The page's own processes in each engine.
const kPageProcess = {
  chromium: (command) => command.includes('--type=renderer'),
  firefox: (command) => command.includes('-contentproc') && /\btab\b/.test(command),
  webkit: (command) => command.includes('WebKitWebProcess'),
};

// CPU seconds of the tree under `root`, and of the page's processes in it.
function cpuTimes(root, engine) {
  const all = processes();
  const tree = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const process of all) {
      if (!tree.has(process.pid) && tree.has(process.parent)) {
        tree.add(process.pid);
        grown = true;
      }
    }
  }
  const times = {page: 0, all: 0};
  for (const process of all) {
    if (!tree.has(process.pid)) continue;
    times.all += process.cpu;
    if (kPageProcess[engine](process.command)) times.page += process.cpu;
  }
  return times;
}

// --- Each engine as the bench drives it ------------------------------------------------------
// {root, fresh(): a page with storage of its own, tap(page, point), close()}.
async function open(engine, env) {
  if (engine === 'webkit') {
    const webkit = await launchWebKit({env});
    return {
      root: webkit.pid,
      // One session: each load is a new page in it. The tones are watched from the load on.
      fresh: async (url) => {
        await webkit.page.goto(url);
        await webkit.page.evaluate(watchTones);
        return webkit.page;
      },
      // The page's path for a pointer the browser does not capture: clicks where they point.
      tap: async (page, point) => {
        await page.evaluate(() => {
          document.getElementById('screen').requestPointerLock = () =>
            setTimeout(() => document.dispatchEvent(new Event('pointerlockerror')));
        });
        const at = await pagePoint(page, point.x, point.y);
        await page.click(at.x, at.y);
      },
      close: webkit.close,
    };
  }
  const browser = await launch({env, as: engine});
  for (const page of await browser.pages()) await page.close();
  let context = null;
  return {
    root: browser.process().pid,
    fresh: async (url) => {
      await context?.close();
      context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(watchTones);
      await page.goto(url);
      return page;
    },
    tap: async (page, point) => {
      const at = await pagePoint(page, point.x, point.y);
      await page.touchscreen.tap(at.x, at.y);
    },
    close: () => browser.close(),
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(engine, url, env) {
  const browser = await open(engine, env);
  try {
    const firstFrames = [];
    for (let run = 0; run < kFirstFrameRuns; ++run) {
      const page = await browser.fresh(url);
      await until(page, () => window.kuku && window.kuku.firstFrameMs !== null);
      firstFrames.push((await page.evaluate(() => window.kuku.firstFrameMs)) / 1000);
    }
    // The same from the page's cache (its service worker), after one visit, with the server
    // stopped; null where the engine would not start the page from it.
    let cachedFrames = [];
    const reloadFrames = [];
    try {
      const own = await serve(web);
      const cached = await browser.fresh(own.url);
      await until(cached, () => window.kuku && window.kuku.offline === true, undefined, 15000);
      // Chromium's driver can bypass the worker: a later start over the network beside it.
      if (engine === 'chromium') {
        const session = await cached.createCDPSession();
        await session.send('Network.enable');
        await session.send('Network.setBypassServiceWorker', {bypass: true});
        for (let run = 0; run < kFirstFrameRuns; ++run) {
          await cached.reload();
          await until(cached, () => window.kuku && window.kuku.firstFrameMs !== null);
          reloadFrames.push((await cached.evaluate(() => window.kuku.firstFrameMs)) / 1000);
        }
        await session.send('Network.setBypassServiceWorker', {bypass: false});
      }
      await own.close();
      for (let run = 0; run < kFirstFrameRuns; ++run) {
        await cached.reload();
        await until(cached, () => window.kuku && window.kuku.firstFrameMs !== null);
        if (!(await cached.evaluate(() => navigator.serviceWorker.controller !== null))) {
          throw new Error('the page did not start from its cache');
        }
        cachedFrames.push((await cached.evaluate(() => window.kuku.firstFrameMs)) / 1000);
      }
    } catch (error) {
      console.error(`bench: ${engine}: from the cache: ${error.message.split('\n')[0]}`);
      cachedFrames = null;
    }

    const page = await browser.fresh(url);
    await menuReady(page);
    await sleep(1000);  // past the menu's pause, with the page settled

    // What the page and the browser spend while the drill is left alone.
    const count = () =>
      page.evaluate(() => ({frames: window.kuku.frames, wakeUps: window.kuku.wakeUps}));
    async function leftAlone() {
      const before = {cpu: cpuTimes(browser.root, engine), page: await count()};
      await sleep(kIdleSeconds * 1000);
      const after = {cpu: cpuTimes(browser.root, engine), page: await count()};
      const cpu = (kind) => {
        const seconds = after.cpu[kind] - before.cpu[kind];
        return `${seconds.toFixed(2)} s (${((100 * seconds) / kIdleSeconds).toFixed(1)} %)`;
      };
      return {
        page: cpu('page'),
        browser: cpu('all'),
        counts: `${after.page.wakeUps - before.page.wakeUps} wake-ups, ` +
          `${after.page.frames - before.page.frames} frames`,
      };
    }
    const menu = await leftAlone();
    // The table of 2 chosen by a tap, the page's first press: its first question, waiting.
    await browser.tap(page, kTableOfTwoItem);
    await nextQuestion(page, '');
    await sleep(1000);
    const question = await leftAlone();

    // The set played through: each tone from the program's asking to its sounding.
    let last = '';
    for (let i = 0; i < kQuestions; ++i) {
      last = await nextQuestion(page, last);
      const {a, b} = await readQuestion(page);
      const before = await page.evaluate(() => window.__tones.length);
      await browser.tap(page, cellOf(a * b));
      await until(page, (n) => window.__tones.length > n && window.__tones[n].soundedMs !== null,
          before);
    }
    const delays = (await page.evaluate(() => window.__tones))
        .map((tone) => tone.soundedMs - tone.askedMs);
    const spread = (times) => `${median(times).toFixed(2)} s (${Math.min(...times).toFixed(2)}–` +
      `${Math.max(...times).toFixed(2)} s)`;
    return {
      firstFrame: spread(firstFrames),
      cachedFrame: cachedFrames ? spread(cachedFrames) : '—',
      reloadFrame: reloadFrames.length > 0 ? spread(reloadFrames) : '—',
      menu,
      question,
      tones: `${median(delays).toFixed(0)} ms (${Math.max(...delays).toFixed(0)} ms)`,
    };
  } finally {
    await browser.close();
  }
}

const sound = await soundServer();
if (!sound) throw new Error('bench: no PulseAudio server of its own (Debian: pulseaudio)');
const server = await serve(web);
const results = {};
try {
  for (const engine of engines) {
    console.error(`measuring the page in ${engine} (about a minute)...`);
    try {
      results[engine] = await measure(engine, server.url, sound.env);
    } catch (error) {
      console.error(`bench: ${engine}: ${error.message}`);
    }
  }
} finally {
  await server.close();
  await sound.close();
}

const measured = engines.filter((engine) => results[engine]);
const value = (pick) => measured.map((engine) => pick(results[engine]));
const rows = [
  ['`kuku.wasm`', size('kuku.wasm')],
  ['`kuku.js`', size('kuku.js')],
  ['`index.html`', size('index.html')],
  ['`sw.js`', size('sw.js')],
  [`load to the first menu frame: a first visit (median of ${kFirstFrameRuns})`,
    ...value((r) => r.firstFrame)],
  ['&nbsp;&nbsp;a later start over the network, the worker bypassed', ...value((r) => r.reloadFrame)],
  ['&nbsp;&nbsp;a later start from the cache, the server stopped', ...value((r) => r.cachedFrame)],
  [`menu left alone for ${kIdleSeconds} s: CPU of the page`, ...value((r) => r.menu.page)],
  ['&nbsp;&nbsp;CPU of the whole browser', ...value((r) => r.menu.browser)],
  ['&nbsp;&nbsp;wake-ups and frames drawn', ...value((r) => r.menu.counts)],
  [`question left alone for ${kIdleSeconds} s: CPU of the page`, ...value((r) => r.question.page)],
  ['&nbsp;&nbsp;CPU of the whole browser', ...value((r) => r.question.browser)],
  ['&nbsp;&nbsp;wake-ups and frames drawn', ...value((r) => r.question.counts)],
  [`a tone from asking to sounding: median (largest) of ${kQuestions}`, ...value((r) => r.tones)],
];
console.log(`\nbrowser host on ${os.arch()}, ${os.cpus().length} cores, served from 127.0.0.1, ` +
  'each engine sounding into a null sink\n');
console.log(`| browser host | ${measured.join(' | ')} |`);
console.log(`| --- |${' --- |'.repeat(measured.length)}`);
for (const row of rows) {
  const cells = row.length === 2 ? [row[1], ...Array(Math.max(0, measured.length - 1)).fill('')] :
    row.slice(1);
  console.log(`| ${row[0]} | ${cells.join(' | ')} |`);
}
