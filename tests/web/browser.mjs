// What the browser tests share: a static server for the browser program on 127.0.0.1, Debian's
// chromium or firefox-esr through puppeteer-core (KUKU_BROWSER), a recording stand-in for Web
// Audio, and ways to read what the page shows.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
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
        close: () => new Promise((done) => server.close(done)),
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

// A headless browser of the chosen engine, with a fresh profile that goes when it closes.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kuku-${engine}-`));
  let browser;
  if (engine === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: programPath('KUKU_FIREFOX', ['firefox-esr', 'firefox']),
      headless: true,
      userDataDir: profile,
      args: [`--width=${kViewport.width}`, `--height=${kViewport.height}`],
      defaultViewport: kViewport,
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
    });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Moves of the captured pointer by counts of its own, each one a pointer event: returns
// step(dx, dy). Chromium counts a move from where the pointer last was; Firefox from the
// middle of the page's viewport, so there each step starts there (a move of no counts).
export function capturedPointer(page, from) {
  let at = {...from};
  return async (dx, dy) => {
    if (engine === 'firefox') {
      const middle = await page.evaluate(() => ({x: window.innerWidth / 2, y: window.innerHeight / 2}));
      await page.mouse.move(middle.x, middle.y);
      await page.mouse.move(middle.x + dx, middle.y + dy);
    } else {
      at = {x: at.x + dx, y: at.y + dy};
      await page.mouse.move(at.x, at.y);
    }
  };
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
    if (process.env.KUKU_SCREENSHOTS) {
      fs.mkdirSync(process.env.KUKU_SCREENSHOTS, {recursive: true});
      await page.screenshot({path: path.join(process.env.KUKU_SCREENSHOTS, `failed-${Date.now()}.png`)});
    }
    throw new Error(`${error.message}: ${condition}\nthe page shows:\n${text}`);
  }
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
