// What the browser tests share: the folders they are given, a static server for the browser
// program on 127.0.0.1, Debian's chromium or firefox-esr through puppeteer-core (KUKU_BROWSER),
// both set up for a file's tests, a page of the drill (on a screen of a size), a recording
// stand-in for Web Audio, and ways to read what the page shows.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

// The folders from the environment, absolute (undefined where unset): the built page
// (KUKU_WEB), the native build (KUKU_BUILD: kuku-headless, the tools, the pictures), the sources
// (KUKU_SOURCE: tools/make-practice-log, the digits' pictures), and a folder for screenshots of
// what the page showed (KUKU_SCREENSHOTS, if set).
const folderOf = (name) => process.env[name] && path.resolve(process.env[name]);
export const web = folderOf('KUKU_WEB');
export const build = folderOf('KUKU_BUILD');
export const source = folderOf('KUKU_SOURCE');
export const screenshots = folderOf('KUKU_SCREENSHOTS');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the folder on a free port of 127.0.0.1; resolves to {url, close}.
export function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        // Stopped, as a server that is gone: the browser's open connections too. Again is
        // nothing.
        close: () => new Promise((done) => {
          if (!server.listening) return done();
          server.close(() => done());
          server.closeAllConnections();
        }),
      });
    });
  });
}

// The engine the tests run in, from KUKU_BROWSER: chromium (the default) or firefox.
export const engine = process.env.KUKU_BROWSER || 'chromium';
if (!['chromium', 'firefox'].includes(engine)) {
  throw new Error(`KUKU_BROWSER is ${engine}: chromium or firefox`);
}

// A program on PATH, or the one the environment names.
function programPath(variable, names) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', 'command -v "$1"', 'sh', name]).toString().trim();
    } catch (error) {
    }
  }
  throw new Error(`no ${names[0]} on PATH (set ${variable} to the browser)`);
}

const kViewport = {width: 1280, height: 900};

// A headless browser of the chosen engine (or of `as`), with a fresh profile that goes when
// it closes, or in the folder `profile` names, which stays for the next start; `env`, if
// given, is added to the browser's environment (a sound server, say); `prefs`, Firefox's
// preferences added to the profile.
export async function launch({env, as = engine, profile: kept, prefs = {}} = {}) {
  const environment = env ? {...process.env, ...env} : undefined;
  const profile = kept ?? fs.mkdtempSync(path.join(os.tmpdir(), `kuku-${as}-`));
  let browser;
  if (as === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: programPath('KUKU_FIREFOX', ['firefox-esr', 'firefox']),
      headless: true,
      userDataDir: profile,
      args: [`--width=${kViewport.width}`, `--height=${kViewport.height}`],
      defaultViewport: kViewport,
      env: environment,
      extraPrefsFirefox: prefs,
    });
  } else {
    const args = [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
      `--window-size=${kViewport.width},${kViewport.height}`,
    ];
    // Chromium refuses to start as root with its sandbox.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({
      executablePath: programPath('KUKU_CHROMIUM', ['chromium', 'chromium-browser']),
      headless: true,
      args,
      defaultViewport: kViewport,
      env: environment,
    });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (kept === undefined) fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A file's tests set up: the folders it `needs` besides the built page checked set, then before
// its first test the built page served and a browser of the engine started, and both ended
// after its last. `serve: false` or `launch: false` where the file's tests serve the page or
// start browsers of their own; `launch` a function for the options to start it with (called
// then). The object returned holds the server's `url` and the `browser` from the first test on.
export function setUp({needs = [], serve: serving = true, launch: launching = true} = {}) {
  const site = {url: undefined, browser: undefined};
  let server;
  before(async () => {
    const names = ['KUKU_WEB', ...needs];
    const named = names.length === 1 ? `${names[0]} names the folder` :
      `${names.slice(0, -1).join(', ')} and ${names.at(-1)} name the folders`;
    assert.ok(names.every((name) => folderOf(name)), named);
    if (serving) {
      server = await serve(web);
      site.url = server.url;
    }
    if (launching) {
      site.browser = await launch(typeof launching === 'function' ? await launching() : {});
    }
  });
  after(async () => {
    await site.browser?.close();
    await server?.close();
  });
  return site;
}

// A page of `context` (a browser context, or the browser) at `url`: the scripts `prepare` run
// before the page's own (by default its tones recorded), its errors written to the test's
// output. With `screen` (one of kScreens, say), on a screen of that size: a phone's or a
// tablet's scale, touch and turn where the engine can emulate them. With `window`, a tab in a
// window of its own, so that two such tabs are both shown and take input, as two windows side
// by side.
export async function newPage(context, url,
    {prepare = [recordTones], screen, window = false} = {}) {
  const page = await context.newPage(window ? {type: 'window'} : undefined);
  for (const script of prepare) await page.evaluateOnNewDocument(script);
  if (screen) {
    // Firefox's driver sets the size alone; its touch is the same events.
    const {isMobile, hasTouch, isLandscape, ...size} = screen;
    await page.setViewport(engine === 'chromium' ? screen : size);
  }
  page.on('pageerror', (error) => console.log('the page:', error.message));
  await page.goto(url);
  return page;
}

// Moves of the captured pointer by counts of its own, each one a pointer event: returns
// step(dx, dy). Chromium counts a move from where the pointer last was; Firefox from the
// middle of the page's viewport, so there each step starts there (a move of no counts).
export function capturedPointer(page, from) {
  let at = {...from};
  return async (dx, dy) => {
    if (engine === 'firefox') {
      const middle = await page.evaluate(
          () => ({x: window.innerWidth / 2, y: window.innerHeight / 2}));
      await page.mouse.move(middle.x, middle.y);
      await page.mouse.move(middle.x + dx, middle.y + dy);
    } else {
      at = {x: at.x + dx, y: at.y + dy};
      await page.mouse.move(at.x, at.y);
    }
  };
}

// What the headless program snaps after a script in a folder with the build's pictures: the
// path of the snapshot, in a folder that goes when the process ends.
export function headlessSnap(build, script, snapshot) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-web-snap-'));
  process.on('exit', () => fs.rmSync(folder, {recursive: true, force: true}));
  for (const name of fs.readdirSync(path.join(build, 'pictures'))) {
    fs.copyFileSync(path.join(build, 'pictures', name), path.join(folder, name));
  }
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  try {
    execFileSync(path.join(build, 'kuku-headless'),
        ['--headless', '--script', 'script.txt', '--dir', folder], {cwd: folder, stdio: 'pipe'});
  } catch (error) {
    // The script may end while the drill still runs.
    if (error.status !== 3) throw error;
  }
  return path.join(folder, snapshot);
}

// Web Audio replaced by a stand-in that records each tone: [hz, seconds].
export function recordTones() {
  window.__tones = [];
  class Param {
    constructor() {
      this.value = 0;
    }
  }
  class Node {
    connect(next) {
      return next;
    }
  }
  class Oscillator extends Node {
    constructor(context) {
      super();
      this.context = context;
      this.frequency = new Param();
      this.type = 'sine';
    }
    start(at) {
      this.at = at;
    }
    stop(until) {
      window.__tones.push({type: this.type, hz: this.frequency.value, seconds: until - this.at});
    }
  }
  class Gain extends Node {
    constructor() {
      super();
      this.gain = new Param();
    }
  }
  window.AudioContext = class {
    constructor() {
      this.state = 'running';
      this.currentTime = 0;
      this.sampleRate = 48000;
      this.destination = new Node();
    }
    resume() {
      this.state = 'running';
      return Promise.resolve();
    }
    suspend() {
      this.state = 'suspended';
      return Promise.resolve();
    }
    createOscillator() {
      return new Oscillator(this);
    }
    createGain() {
      return new Gain();
    }
  };
}

// Storage refused, as a browser in private mode or with storage blocked does.
export function refuseStorage() {
  IDBFactory.prototype.open = function () {
    throw new DOMException('storage is blocked for this page', 'SecurityError');
  };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the page's condition holds; fails with the page's text after `ms`, which only
// bounds a hang: a busy machine may take long to come to the state.
export async function until(page, condition, argument, ms = 60000) {
  try {
    await page.waitForFunction(condition, {timeout: ms, polling: 50}, argument);
  } catch (error) {
    const text = await page.evaluate(() => window.kuku && window.kuku.text);
    if (screenshots) {
      fs.mkdirSync(screenshots, {recursive: true});
      await page.screenshot({path: path.join(screenshots, `failed-${Date.now()}.png`)});
    }
    throw new Error(`${error.message}: ${condition}\nthe page shows:\n${text}`);
  }
}

// The page a click on `selector` opens in a tab of its own. Only a new page counts: the
// context also sees the service worker's target come and go.
export async function pageOpenedBy(page, selector) {
  const context = page.browserContext();
  const before = new Set(context.targets());
  const [opened] = await Promise.all([
    context.waitForTarget((target) => target.type() === 'page' && !before.has(target)),
    page.click(selector),
  ]);
  return opened.page();
}

// The canvas's pixels as 0xRRGGBB numbers; with `blinkShown`, of a frame whose blinking text
// is in its visible phase, as snapshots show it.
export async function framePixels(page, {blinkShown = false} = {}) {
  let base64 = null;
  while (base64 === null) {
    base64 = await page.evaluate(readCanvas, blinkShown);
    if (base64 === null) await sleep(50);
  }
  const bytes = Buffer.from(base64, 'base64');
  const pixels = new Uint32Array(bytes.length / 3);
  for (let i = 0; i < pixels.length; ++i) {
    pixels[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
  }
  return pixels;
}

function readCanvas(blinkShown) {
  if (blinkShown && !window.kuku.blinkShown) return null;
  {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4) {
      text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    }
    return btoa(text);
  }
}

// A PNG file's pixels as 0xRRGGBB numbers, decoded by the page's browser.
export async function pngPixels(page, file) {
  const url = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  const base64 = await page.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4) {
      text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    }
    return JSON.stringify([image.width, btoa(text)]);
  }, url);
  const [width, encoded] = JSON.parse(base64);
  const bytes = Buffer.from(encoded, 'base64');
  const pixels = new Uint32Array(bytes.length / 3);
  for (let i = 0; i < pixels.length; ++i) {
    pixels[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
  }
  return {width, height: pixels.length / width, pixels};
}

// Where a screen pixel of the program is on the page, in CSS pixels.
export async function pagePoint(page, x, y) {
  return page.evaluate(
      (x, y) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return {
          x: box.left + ((x + 0.5) * box.width) / 640,
          y: box.top + ((y + 0.5) * box.height) / 400,
        };
      },
      x, y);
}

// A PulseAudio server of the test's own with a null sink, in a runtime folder of its own:
// resolves to {env, close}, env being what a browser needs to sound through it; to null when
// there is no pulseaudio or it does not come up.
export async function soundServer() {
  try {
    execFileSync('sh', ['-c', 'command -v pulseaudio'], {stdio: 'ignore'});
  } catch (error) {
    return null;
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-sound-'));
  const runtime = path.join(folder, 'runtime');
  const home = path.join(folder, 'home');
  fs.mkdirSync(runtime, {mode: 0o700});
  fs.mkdirSync(home);
  const socket = path.join(folder, 'socket');
  const server = spawn('pulseaudio', [
    '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--log-level=error',
    '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`, '-L', 'module-null-sink',
  ], {env: {...process.env, HOME: home, XDG_RUNTIME_DIR: runtime}, stdio: 'ignore'});
  let exited = false;
  server.on('exit', () => (exited = true));
  const close = async () => {
    if (!exited) {
      const gone = new Promise((resolve) => server.once('exit', resolve));
      server.kill();
      await gone;
    }
    fs.rmSync(folder, {recursive: true, force: true});
  };
  for (let i = 0; i < 100 && !exited && !fs.existsSync(socket); ++i) await sleep(100);
  if (!fs.existsSync(socket)) {
    await close();
    return null;
  }
  return {env: {PULSE_SERVER: `unix:${socket}`, XDG_RUNTIME_DIR: runtime}, close};
}

// Run in the page before its own scripts: watches the page's real Web Audio, recording in
// window.__tones each tone as it is asked for (the wave, its pitch, the context's state and
// clock then, the screen's text) and when its context's clock passes its start while the
// context runs (the time and the screen's text then); window.__sound is the page's context.
export function watchTones() {
  window.__tones = [];
  window.__sound = null;
  const Context = window.AudioContext || window.webkitAudioContext;
  window.AudioContext = class extends Context {
    constructor(...options) {
      super(...options);
      window.__sound = this;
    }
  };
  const text = () => (window.kuku ? window.kuku.text : '');
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (at = 0) {
    const context = this.context;
    const tone = {
      type: this.type,
      hz: this.frequency.value,
      askedMs: performance.now(),
      state: context.state,
      clock: context.currentTime,
      at,
      text: text(),
      soundedMs: null,
      soundedText: null,
    };
    window.__tones.push(tone);
    const watch = () => {
      if (context.state === 'running' && context.currentTime > at) {
        tone.soundedMs = performance.now();
        tone.soundedText = text();
      } else {
        setTimeout(watch, 2);
      }
    };
    setTimeout(watch, 0);
    return start.call(this, at);
  };
}

// --- The drill as the tests play it ---------------------------------------------------------
// The menu takes a click only after its pause of 3 s.
export const kMenuPauseMs = 3000;
const kTicksPerSecond = 60;
export const kTableOfTwoItem = {x: 296, y: 40};

export async function menuReady(page) {
  await until(page, () => window.kuku && window.kuku.text.includes('DATA CLEAR'));
  await menuTakesTaps(page);
}

// Waits, with the menu up, until it takes a tap: its pause is 3 s of the program's own ticks,
// which a busy machine passes later than 3 s of the clock, as its timers come late.
export async function menuTakesTaps(page) {
  const from = await page.evaluate(() => window.kuku.ticks);
  await until(page, ({pause, ticks}) => performance.now() - window.kuku.firstFrameMs > pause &&
      window.kuku.ticks >= ticks, {pause: kMenuPauseMs + 500, ticks: from + 3 * kTicksPerSecond});
}

// The first row of the text layer: a question's shows its number.
export const questionRow = () => window.kuku.text.split('\n')[0];

// Waits for a question other than the one whose row was `last`; resolves to its row.
export async function nextQuestion(page, last) {
  await until(page, (row) => {
    const first = window.kuku.text.split('\n')[0];
    return first.includes('（') && first !== row;
  }, last);
  return page.evaluate(questionRow);
}

const kDigitPictures = fileURLToPath(new URL('../../../assets/pictures', import.meta.url));
const digits = new Map();
async function digitPicture(page, digit) {
  if (!digits.has(digit)) {
    digits.set(digit, await pngPixels(page, path.join(kDigitPictures, `kazu${digit}.png`)));
  }
  return digits.get(digit);
}

// The question on the board: its two factors, read off the canvas as the digit pictures they
// match best; throws unless one matches exactly.
export async function readQuestion(page) {
  const pixels = await framePixels(page);
  const factor = async (left) => {
    let best = {digit: 0, misses: Infinity};
    for (let digit = 1; digit <= 9; ++digit) {
      const picture = await digitPicture(page, digit);
      let misses = 0;
      for (let y = 0; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x) {
          if (pixels[(40 + y) * 640 + left + x] !== picture.pixels[y * picture.width + x]) ++misses;
        }
      }
      if (misses < best.misses) best = {digit, misses};
    }
    if (best.misses !== 0) throw new Error(`the digit at x ${left} is none of the pictures`);
    return best.digit;
  };
  return {a: await factor(192), b: await factor(288)};
}

// The answer grid's cell of a number, in the program's screen pixels: its edges (a press
// strictly between them answers with it; one on an edge answers nothing right).
export function cellBox(product) {
  const i = (product - 1) % 10;
  const j = Math.floor((product - 1) / 10);
  return {left: 88 + 48 * i, top: 104 + 32 * j, right: 136 + 48 * i, bottom: 136 + 32 * j};
}

// The centre of the answer grid's cell of a number, in the program's screen pixels.
export function cellOf(product) {
  const cell = cellBox(product);
  return {x: (cell.left + cell.right) / 2, y: (cell.top + cell.bottom) / 2};
}

// The menu's 18 buttons, in the program's screen pixels, with the same edges' rule.
export const menuButtons = () => Array.from({length: 18}, (_, k) => {
  const row = (k % 9) + 1;
  const left = k < 9 ? 240 : 400;
  return {left, top: 32 * row, right: left + 112, bottom: 32 * row + 16};
});

// The screens of the family: phones and tablets both ways up, a Chromebook, a desktop; and
// upright, the narrower and the wider phones common in a family (360, 375 and 414 across).
const kPhone = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kTablet = {deviceScaleFactor: 2, isMobile: true, hasTouch: true};
export const kScreens = [
  ['phone-upright', {width: 390, height: 844, ...kPhone}],
  ['phone-sideways', {width: 844, height: 390, isLandscape: true, ...kPhone}],
  ['tablet-upright', {width: 768, height: 1024, ...kTablet}],
  ['tablet-sideways', {width: 1024, height: 768, isLandscape: true, ...kTablet}],
  ['chromebook', {width: 1366, height: 768, deviceScaleFactor: 1, hasTouch: true}],
  ['desktop', {width: 1920, height: 1080, deviceScaleFactor: 1}],
  ['small-phone-upright', {width: 360, height: 640, ...kPhone}],
  ['short-phone-upright', {width: 375, height: 667, ...kPhone, deviceScaleFactor: 2}],
  ['wide-phone-upright', {width: 414, height: 896, ...kPhone, deviceScaleFactor: 2}],
];

// The picture's box on the page, in CSS pixels.
export const pictureBox = (page) => page.evaluate(() => {
  const box = document.getElementById('screen').getBoundingClientRect();
  return {left: box.left, top: box.top, right: box.right, bottom: box.bottom,
    width: box.width, height: box.height};
});

// WCAG 2.2's 2.5.8 for the picture's targets (boxes in the program's pixels, each pressed
// strictly inside its edges) as the picture's box shows them: each is 24 × 24 CSS pixels at
// least, or undersized with room around it (a circle of 24 CSS pixels about its middle meets
// no other target, nor another undersized one's circle). Resolves to the smallest target's
// size and which of the two holds ('size', 'spacing' or null for neither).
export const kSmallestTarget = 24;
export function targetSizes(targets, box) {
  const across = box.width / 640;
  const down = box.height / 400;
  const shown = targets.map(({left, top, right, bottom}) => {
    const target = {left: (left + 1) * across, top: (top + 1) * down, right: right * across,
      bottom: bottom * down};
    target.x = (target.left + target.right) / 2;
    target.y = (target.top + target.bottom) / 2;
    target.small = target.right - target.left < kSmallestTarget ||
        target.bottom - target.top < kSmallestTarget;
    return target;
  });
  const distance = (target, x, y) => Math.hypot(
      Math.max(target.left - x, 0, x - target.right), Math.max(target.top - y, 0, y - target.bottom));
  const spaced = shown.every((target) => !target.small || shown.every((other) => other === target ||
      (distance(other, target.x, target.y) >= kSmallestTarget / 2 &&
       (!other.small || Math.hypot(other.x - target.x, other.y - target.y) >= kSmallestTarget))));
  const width = Math.min(...shown.map((target) => target.right - target.left));
  const height = Math.min(...shown.map((target) => target.bottom - target.top));
  const holds = shown.every((target) => !target.small) ? 'size' : spaced ? 'spacing' : null;
  return {width, height, holds};
}

// The first or the last whole CSS pixel (the touch points the browsers give) across one way
// whose program pixel lies strictly between the edges from and to: the picture shows program
// pixel p over start + p · size / pixels up to start + (p + 1) · size / pixels.
function insideAt(start, size, pixels, from, to, end) {
  const pixelOf = (at) => Math.floor(((at - start) * pixels) / size);
  let at = Math.round(start + (((end === 'first' ? from + 1 : to) * size) / pixels));
  while (pixelOf(at) <= from) ++at;
  while (pixelOf(at) >= to) --at;
  const step = end === 'first' ? -1 : 1;
  while (pixelOf(at + step) > from && pixelOf(at + step) < to) at += step;
  return at;
}

// A tap on the cell's corner just inside its edges: its first rows and columns, or its last.
export function edgeOf(box, cell, end) {
  return {x: insideAt(box.left, box.width, 640, cell.left, cell.right, end),
    y: insideAt(box.top, box.height, 400, cell.top, cell.bottom, end)};
}

// The grown-ups' room opened by its door, for a test of what is in it.
export async function openRoom(page) {
  if (await page.evaluate(() => document.getElementById('room').open)) return;
  await page.click('#door');
  await until(page, () => document.getElementById('room').open);
}
