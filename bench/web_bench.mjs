// The browser program's figures in each engine: the sizes of what a browser loads, the time to
// the first frame (over the network, and from the page's cache with the server stopped), what
// a menu and a question left alone cost the page and the whole browser beside what the bare
// floor page (bench/floor) costs in the same run, and how long a tone takes from the program's
// asking to its sounding; then, in Chromium, the first frame over a slow link (its network
// emulation), the files sent plain and compressed. Chromium and Firefox run headless through
// puppeteer-core, WebKitGTK's MiniBrowser under WebKitWebDriver in an X server of its own;
// each sounds into a null sink of its own sound server, and the page is served from
// 127.0.0.1. Prints a table; not a test: the figures depend on the machine.
// Usage: node bench/web_bench.mjs BUILD/web [ENGINE...]  (chromium firefox webkit by default)
// KUKU_BENCH_SECONDS (20) and KUKU_BENCH_REPEATS (3): each window CPU is read over, how many.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import {cellOf, kTableOfTwoItem, launch, menuReady, nextQuestion, pagePoint, readQuestion, serve,
  sleep, soundServer, until, watchTones} from '../tests/hosts/web/browser.mjs';
import {launchWebKit} from '../tests/hosts/web/webkit/webkit.mjs';

const web = path.resolve(process.argv[2] || 'build/web');
// --sound-options: only the floor with a sound running, for each choice of the sound context's
// options, in each engine: what the page's choice of them goes by.
const soundChoices = process.argv.includes('--sound-options');
const named = process.argv.slice(3).filter((arg) => !arg.startsWith('--'));
const engines = named.length > 0 ? named : ['chromium', 'firefox', 'webkit'];
const kSoundChoices = [{}, {latencyHint: 'playback'}, {sampleRate: 22050},
  {latencyHint: 'playback', sampleRate: 22050}];
const kFirstFrameRuns = 5;
const kIdleSeconds = Number(process.env.KUKU_BENCH_SECONDS) || 20;
const kRepeats = Number(process.env.KUKU_BENCH_REPEATS) || 3;
const kSettleSeconds = 10;  // after a page reaches the state, before its window
const kFloor = path.join(path.dirname(fileURLToPath(import.meta.url)), 'floor');
const kQuestions = 9;
const kTicksPerSecond = 100;  // /proc's clock ticks (getconf CLK_TCK)

const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
function size(name) {
  const data = fs.readFileSync(path.join(web, name));
  const brotli = zlib.brotliCompressSync(data, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}});
  return `${kib(data.length)} (${kib(zlib.gzipSync(data, {level: 9}).length)} gzipped, ` +
    `${kib(brotli.length)} brotli)`;
}

// --- CPU of the browser's processes, from /proc ----------------------------------------------
// Each thread's run time to the nanosecond (/proc/PID/task/TID/schedstat), or in clock ticks
// where the kernel keeps no such count: a page left alone spends a few of /proc's 10-ms ticks
// a second, too coarse to tell a fifth apart over a window.
function threadSeconds(pid, tid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
  } catch (error) {
    const fields = statFields(`/proc/${pid}/task/${tid}/stat`);
    return (Number(fields[11]) + Number(fields[12])) / kTicksPerSecond;
  }
}

// The fields of a /proc stat file after the command's name, which may hold spaces.
function statFields(file) {
  const stat = fs.readFileSync(file, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

function processes() {
  const found = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const fields = statFields(`/proc/${name}/stat`);
      const command = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8').replaceAll('\0', ' ');
      found.push({pid: Number(name), parent: Number(fields[1]), command});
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

// The CPU seconds of each thread of the tree under `root`, and whether it is the page's.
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
  const threads = new Map();
  for (const process of all) {
    if (!tree.has(process.pid)) continue;
    const page = kPageProcess[engine](process.command);
    try {
      for (const tid of fs.readdirSync(`/proc/${process.pid}/task`)) {
        threads.set(`${process.pid}/${tid}`, {seconds: threadSeconds(process.pid, tid), page});
      }
    } catch (error) {
      // gone meanwhile
    }
  }
  return threads;
}

// The CPU seconds spent between two readings, by the page's processes and by all: a thread
// started meanwhile counts whole, one that ended meanwhile not at all.
function spent(before, after) {
  const times = {page: 0, all: 0};
  for (const [thread, now] of after) {
    const used = now.seconds - (before.get(thread)?.seconds ?? 0);
    times.all += used;
    if (now.page) times.page += used;
  }
  return times;
}

// --- Each engine as the bench drives it ------------------------------------------------------
// {root, fresh(url): a page with storage of its own, tap(page, point), close()}.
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

// What a page (window[target]: kuku's or the floor's counts) and the whole browser spend left
// alone over one window of kIdleSeconds, in per cent of a core.
async function leftAlone(browser, engine, page, target) {
  const count = () => page.evaluate(
      (name) => ({frames: window[name].frames, wakeUps: window[name].wakeUps}), target);
  const before = {cpu: cpuTimes(browser.root, engine), page: await count()};
  await sleep(kIdleSeconds * 1000);
  const after = {cpu: cpuTimes(browser.root, engine), page: await count()};
  const used = spent(before.cpu, after.cpu);
  return {
    page: (100 * used.page) / kIdleSeconds,
    all: (100 * used.all) / kIdleSeconds,
    wakeUps: (after.page.wakeUps - before.page.wakeUps) / kIdleSeconds,
    frames: (after.page.frames - before.page.frames) / kIdleSeconds,
  };
}

// The median of each figure over windows.
function middle(windows) {
  const of = (kind) => median(windows.map((w) => w[kind]));
  const pages = windows.map((w) => w.page);
  return {page: of('page'), all: of('all'), wakeUps: of('wakeUps'), frames: of('frames'),
    pages: [Math.min(...pages), Math.max(...pages)]};
}

// kuku's page and the floor in the same state, a window each in turn, kRepeats times, the
// order swapped each round: what the browser does for itself now and then falls on both
// alike. Each show() opens its page afresh and brings it to the state; the page then settles
// for kSettleSeconds before its window.
async function besideTheFloor(browser, engine, showKuku, showFloor) {
  const kuku = [];
  const floor = [];
  const turns = [[showKuku, kuku, 'kuku'], [showFloor, floor, 'floor']];
  for (let repeat = 0; repeat < kRepeats; ++repeat) {
    for (const [show, windows, target] of repeat % 2 === 0 ? turns : [...turns].reverse()) {
      const page = await show();
      await sleep(kSettleSeconds * 1000);
      windows.push(await leftAlone(browser, engine, page, target));
    }
  }
  return {kuku: middle(kuku), floor: middle(floor)};
}

// The door to the grown-ups' room pressed on the menu: seconds until the room shows, the
// grown-ups' program loaded for it.
async function doorOpened(page) {
  await menuReady(page);
  await page.evaluate(() => document.getElementById('door').click());
  await until(page, () => window.kuku.roomOpen === true);
  return (await page.evaluate(() => window.kuku.roomWaitMs)) / 1000;
}

async function measure(engine, url, floorUrl, env) {
  const browser = await open(engine, env);
  try {
    const firstFrames = [];
    const firstDoors = [];
    for (let run = 0; run < kFirstFrameRuns; ++run) {
      const page = await browser.fresh(url);
      await until(page, () => window.kuku && window.kuku.firstFrameMs !== null);
      firstFrames.push((await page.evaluate(() => window.kuku.firstFrameMs)) / 1000);
      firstDoors.push(await doorOpened(page));
    }
    // The same from the page's cache (its service worker), after one visit, with the server
    // stopped; null where the engine would not start the page from it.
    let cachedFrames = [];
    let cachedDoors = [];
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
        cachedDoors.push(await doorOpened(cached));
      }
    } catch (error) {
      console.error(`bench: ${engine}: from the cache: ${error.message.split('\n')[0]}`);
      cachedFrames = null;
      cachedDoors = null;
    }

    // kuku's page in storage of its own, its worker set up (or refused: an engine may leave it
    // pending, and then it is measured as it is) before it settles.
    const freshKuku = async () => {
      const page = await browser.fresh(url);
      await menuReady(page);
      await until(page, () => window.kuku.offline !== null, undefined, 15000).catch(() => {});
      return page;
    };
    const page = await freshKuku();
    const picture = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return {width: canvas.getBoundingClientRect().width, smooth: canvas.classList.contains('smooth')};
    });
    // The floor in the same browser: the bare page at the picture's size, its line changing as
    // the menu's does; then still, with a sound running as kuku's does from the first tap.
    const scale = {width: String(picture.width), smooth: picture.smooth ? '1' : '0'};
    const freshFloor = async (query) => {
      const shown = await browser.fresh(`${floorUrl}?${new URLSearchParams({...scale, ...query})}`);
      await until(shown, () => window.floor !== undefined);
      return shown;
    };

    const menus = await besideTheFloor(browser, engine, freshKuku, () => freshFloor({}));
    // The table of 2 chosen by a tap, the page's first press: its first question, waiting.
    let soundOptions = null;
    const kukuQuestion = async () => {
      const shown = await freshKuku();
      await browser.tap(shown, kTableOfTwoItem);
      await nextQuestion(shown, '');
      soundOptions = await shown.evaluate(() => window.kuku.soundOptions);
      return shown;
    };
    const floorQuestion = async () => {
      const shown = await freshFloor({still: '1', sound: JSON.stringify(soundOptions || {})});
      await browser.tap(shown, {x: 320, y: 200});
      await until(shown, () => window.floor.sound !== null && window.floor.sound.state === 'running');
      return shown;
    };
    const questions = await besideTheFloor(browser, engine, kukuQuestion, floorQuestion);

    // The set played through: each tone from the program's asking to its sounding.
    const played = await kukuQuestion();
    let last = '';
    for (let i = 0; i < kQuestions; ++i) {
      last = await nextQuestion(played, last);
      const {a, b} = await readQuestion(played);
      const before = await played.evaluate(() => window.__tones.length);
      await browser.tap(played, cellOf(a * b));
      await until(played, (n) => window.__tones.length > n && window.__tones[n].soundedMs !== null,
          before);
    }
    const delays = (await played.evaluate(() => window.__tones))
        .map((tone) => tone.soundedMs - tone.askedMs);

    const spread = (times) => `${median(times).toFixed(2)} s (${Math.min(...times).toFixed(2)}–` +
      `${Math.max(...times).toFixed(2)} s)`;
    return {
      firstFrame: spread(firstFrames),
      firstDoor: spread(firstDoors),
      cachedDoor: cachedDoors ? spread(cachedDoors) : '—',
      cachedFrame: cachedFrames ? spread(cachedFrames) : '—',
      reloadFrame: reloadFrames.length > 0 ? spread(reloadFrames) : '—',
      menu: menus.kuku,
      question: questions.kuku,
      floorMenu: menus.floor,
      floorQuestion: questions.floor,
      soundOptions,
      tones: `${median(delays).toFixed(0)} ms (${Math.max(...delays).toFixed(0)} ms)`,
    };

  } finally {
    await browser.close();
  }
}

// --- The first frame over a slow link, in Chromium ------------------------------------------
// A server that sends each file as the browser accepts it, from the precompressed files beside
// it, or always plain.
function serveEncoded(folder, compressed) {
  const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
  const sent = new Set();
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store', 'Vary': 'Accept-Encoding'};
    const accepted = (request.headers['accept-encoding'] || '').split(/\s*,\s*/);
    let body = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (compressed && accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        headers['Content-Encoding'] = encoding;
        body = file + suffix;
        sent.add(encoding);
        break;
      }
    }
    response.writeHead(200, headers);
    fs.createReadStream(body).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((done) => {
      server.close(() => done());
      server.closeAllConnections();
    }),
  })));
}

// Median seconds to the first menu frame of a first visit at each rate, plain and compressed.
async function slowLinks(env) {
  const kRates = [2, 10];  // Mbit/s
  const kLatencyMs = 40;
  const kRuns = 3;
  const browser = await launch({env, as: 'chromium'});
  const results = [];
  try {
    for (const compressed of [false, true]) {
      const server = await serveEncoded(web, compressed);
      try {
        for (const rate of kRates) {
          const times = [];
          for (let run = 0; run < kRuns; ++run) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            const session = await page.createCDPSession();
            await session.send('Network.enable');
            await session.send('Network.emulateNetworkConditions', {offline: false,
              latency: kLatencyMs, downloadThroughput: (rate * 1e6) / 8,
              uploadThroughput: (rate * 1e6) / 8});
            await page.goto(server.url);
            await until(page, () => window.kuku && window.kuku.firstFrameMs !== null);
            times.push((await page.evaluate(() => window.kuku.firstFrameMs)) / 1000);
            await context.close();
          }
          results.push({rate, compressed, encodings: [...server.sent].join(', ') || 'none',
            seconds: median(times)});
        }
      } finally {
        await server.close();
      }
    }
  } finally {
    await browser.close();
  }
  return results;
}

// The floor still, with a sound running under each choice of options, in turn.
async function soundOptions(engine, floorUrl, env) {
  const browser = await open(engine, env);
  const figures = [];
  try {
    for (const options of kSoundChoices) {
      const query = new URLSearchParams({still: '1', sound: JSON.stringify(options)});
      const page = await browser.fresh(`${floorUrl}?${query}`);
      await until(page, () => window.floor !== undefined);
      await browser.tap(page, {x: 320, y: 200});
      await until(page, () => window.floor.sound !== null && window.floor.sound.state === 'running');
      await sleep(kSettleSeconds * 1000);
      const windows = [];
      for (let repeat = 0; repeat < kRepeats; ++repeat) {
        windows.push(await leftAlone(browser, engine, page, 'floor'));
      }
      const cost = middle(windows);
      const context = await page.evaluate(() => ({rate: window.floor.sound.sampleRate,
        latency: 1000 * ((window.floor.sound.baseLatency || 0) + (window.floor.sound.outputLatency || 0))}));
      figures.push({options, ...context, ...cost});
    }
  } finally {
    await browser.close();
  }
  return figures;
}

const sound = await soundServer();
if (!sound) throw new Error('bench: no PulseAudio server of its own (Debian: pulseaudio)');
if (soundChoices) {
  const floorServer = await serve(kFloor);
  try {
    console.log(`
the floor, still, a sound running; whole browser (page) CPU, the median of ` +
      `${kRepeats} windows of ${kIdleSeconds} s; load ${os.loadavg()[0].toFixed(1)}\n`);
    console.log(`| options | ${engines.join(' | ')} |`);
    console.log(`| --- |${' --- |'.repeat(engines.length)}`);
    const all = {};
    for (const engine of engines) {
      console.error(`measuring the sound's options in ${engine}...`);
      all[engine] = await soundOptions(engine, floorServer.url, sound.env);
    }
    kSoundChoices.forEach((options, i) => {
      const cells = engines.map((engine) => {
        const f = all[engine][i];
        return `${f.all.toFixed(2)} % (${f.page.toFixed(2)} %) at ${f.rate} Hz, ` +
          `${f.latency.toFixed(0)} ms latency`;
      });
      console.log(`| \`${JSON.stringify(options)}\` | ${cells.join(' | ')} |`);
    });
  } finally {
    await floorServer.close();
    await sound.close();
  }
  process.exit(0);
}
const server = await serve(web);
const floorServer = await serve(kFloor);
const results = {};
let links = null;
try {
  for (const engine of engines) {
    console.error(`measuring the page and the floor in ${engine} (about ` +
      `${Math.ceil((4 * kRepeats * (kIdleSeconds + kSettleSeconds + 5)) / 60) + 2} minutes)...`);
    try {
      results[engine] = await measure(engine, server.url, floorServer.url, sound.env);
    } catch (error) {
      console.error(`bench: ${engine}: ${error.message}`);
    }
  }
  if (engines.includes('chromium')) {
    console.error('measuring the first frame over slow links in chromium...');
    try {
      links = await slowLinks(sound.env);
    } catch (error) {
      console.error(`bench: slow links: ${error.message}`);
    }
  }
} finally {
  await server.close();
  await floorServer.close();
  await sound.close();
}

const measured = engines.filter((engine) => results[engine]);
const value = (pick) => measured.map((engine) => pick(results[engine]));
const percent = (x) => `${x.toFixed(2)} %`;
// kuku beside the floor: the page's process, and the whole browser.
const range = ([least, most]) => `${least.toFixed(2)}–${most.toFixed(2)}`;
const beside = (kuku, floor) =>
  `${percent(kuku.page)} / ${percent(floor.page)} = ${(kuku.page / floor.page).toFixed(2)}× ` +
  `(windows ${range(kuku.pages)} / ${range(floor.pages)}); ` +
  `browser ${percent(kuku.all)} / ${percent(floor.all)} = ${(kuku.all / floor.all).toFixed(2)}×`;
const counts = (r) => `${r.wakeUps.toFixed(1)} wake-ups, ${r.frames.toFixed(1)} frames a second`;
const rows = [
  ['`kuku.wasm`', size('kuku.wasm')],
  ['`kuku.js`', size('kuku.js')],
  ['`kuku-grown-ups.wasm` (when the door opens)', size('kuku-grown-ups.wasm')],
  ['`kuku-grown-ups.js`', size('kuku-grown-ups.js')],
  ['`index.html`', size('index.html')],
  ['`sw.js`', size('sw.js')],
  [`load to the first menu frame: a first visit (median of ${kFirstFrameRuns})`,
    ...value((r) => r.firstFrame)],
  ['&nbsp;&nbsp;a later start over the network, the worker bypassed', ...value((r) => r.reloadFrame)],
  ['&nbsp;&nbsp;a later start from the cache, the server stopped', ...value((r) => r.cachedFrame)],
  ['the door to the room shown, the grown-ups\' program loaded: a first visit',
    ...value((r) => r.firstDoor)],
  ['&nbsp;&nbsp;from the cache, the server stopped', ...value((r) => r.cachedDoor)],
  ['menu left alone, before any sound: CPU of the page / the floor\'s (blinking line)',
    ...value((r) => beside(r.menu, r.floorMenu))],
  ['&nbsp;&nbsp;kuku: wake-ups and frames', ...value((r) => counts(r.menu))],
  ['question left alone, sound running: CPU of the page / the floor\'s (still, sound running)',
    ...value((r) => beside(r.question, r.floorQuestion))],
  ['&nbsp;&nbsp;kuku: wake-ups and frames', ...value((r) => counts(r.question))],
  ['&nbsp;&nbsp;the sound context\'s options', ...value((r) => '`' + JSON.stringify(r.soundOptions) + '`')],
  [`a tone from asking to sounding: median (largest) of ${kQuestions}`, ...value((r) => r.tones)],
];
console.log(`\nbrowser host on ${os.arch()}, ${os.cpus().length} cores (load ` +
  `${os.loadavg().map((x) => x.toFixed(1)).join(', ')}), served from 127.0.0.1, each engine ` +
  `sounding into a null sink; CPU: the median of ${kRepeats} windows of ${kIdleSeconds} s, ` +
  `kuku's and the floor's in turn, each page opened afresh and settled for ${kSettleSeconds} s\n`);
console.log(`| browser host | ${measured.join(' | ')} |`);
console.log(`| --- |${' --- |'.repeat(measured.length)}`);
for (const row of rows) {
  const cells = row.length === 2 ? [row[1], ...Array(Math.max(0, measured.length - 1)).fill('')] :
    row.slice(1);
  console.log(`| ${row[0]} | ${cells.join(' | ')} |`);
}
if (links) {
  console.log('\n| first menu frame of a first visit, Chromium\'s network emulation (40 ms) | ' +
    'plain | compressed |');
  console.log('| --- | --- | --- |');
  for (const rate of [...new Set(links.map((l) => l.rate))]) {
    const of = (compressed) => links.find((l) => l.rate === rate && l.compressed === compressed);
    console.log(`| ${rate} Mbit/s | ${of(false).seconds.toFixed(2)} s | ` +
      `${of(true).seconds.toFixed(2)} s (${of(true).encodings}) |`);
  }
}
