// WebKitGTK for the browser tests: its MiniBrowser, driven by WebKitWebDriver over classic
// WebDriver (through selenium-webdriver, the WebDriver project's own client), in a virtual X
// server of the test's own since WebKitGTK has no headless mode. A session is wrapped as a
// page with the few calls of puppeteer's that browser.mjs's helpers use.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

import {Builder} from 'selenium-webdriver';
import {Command, Name} from 'selenium-webdriver/lib/command.js';

import {sleep} from '../browser.mjs';

const kMiniBrowsers = [
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser',
];

function miniBrowser() {
  if (process.env.KUKU_MINIBROWSER) return process.env.KUKU_MINIBROWSER;
  const found = kMiniBrowsers.find((file) => fs.existsSync(file));
  if (!found) throw new Error('no MiniBrowser (Debian: webkit2gtk-driver), nor KUKU_MINIBROWSER');
  return found;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A child process that ends with the test: started, and ended by its PID.
function start(program, args, options) {
  const child = spawn(program, args, options);
  let exited = false;
  child.on('exit', () => (exited = true));
  child.stop = async () => {
    if (exited) return;
    const gone = new Promise((resolve) => child.once('exit', resolve));
    child.kill();
    await gone;
  };
  child.running = () => !exited;
  return child;
}

// An X server on a display it picks itself (-displayfd); resolves to {display, stop}.
async function startXvfb(folder) {
  const named = path.join(folder, 'display');
  const descriptor = fs.openSync(named, 'w');
  const xvfb = start('Xvfb',
      ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      {stdio: ['ignore', 'ignore', 'ignore', descriptor]});
  fs.closeSync(descriptor);
  for (let i = 0; i < 600 && xvfb.running(); ++i) {
    const text = fs.readFileSync(named, 'utf8');
    if (text.endsWith('\n')) return {display: ':' + text.trim(), stop: xvfb.stop};
    await sleep(100);
  }
  await xvfb.stop();
  throw new Error('the virtual X server did not start');
}

async function waitForPort(port, child) {
  for (let i = 0; i < 600 && child.running(); ++i) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => {
        socket.end();
        resolve(true);
      });
      socket.on('error', () => resolve(false));
    });
    if (open) return;
    await sleep(100);
  }
  throw new Error('WebKitWebDriver did not start');
}

// A page's function and its arguments as a WebDriver script that awaits its result.
const script = (fn) => `return (${fn}).apply(null, arguments);`;

class Page {
  constructor(driver) {
    this.driver = driver;
    this.keyboard = {press: (key) => this.#key(key)};
  }

  goto(url) {
    return this.driver.get(url);
  }

  reload() {
    return this.driver.navigate().refresh();
  }

  evaluate(fn, ...args) {
    return this.driver.executeScript(script(fn), ...args);
  }

  async waitForFunction(fn, {timeout = 30000, polling = 50} = {}, ...args) {
    const deadline = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > deadline) throw new Error(`waiting failed: ${timeout} ms exceeded`);
      await sleep(polling);
    }
  }

  async screenshot({path: file}) {
    fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }

  // A press and release of the mouse at a point of the viewport, in CSS pixels.
  click(x, y) {
    return this.#actions([{
      type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'},
      actions: [
        {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
        {type: 'pointerDown', button: 0},
        {type: 'pause', duration: 50},
        {type: 'pointerUp', button: 0},
      ],
    }]);
  }

  #key(key) {
    const value = {Escape: '\uE00C'}[key] ?? key;
    return this.#actions([{
      type: 'key', id: 'keys',
      actions: [{type: 'keyDown', value}, {type: 'keyUp', value}],
    }]);
  }

  #actions(actions) {
    return this.driver.execute(new Command(Name.ACTIONS).setParameter('actions', actions));
  }
}

// MiniBrowser under WebKitWebDriver in an X server of its own; `env` is added to the
// browser's environment (a sound server, say). Resolves to {page, close, pid}, the PID the
// driver's, whose child the browser is.
export async function launchWebKit({env = {}} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-webkit-'));
  const stops = [];
  const close = async () => {
    for (const stop of stops.reverse()) await stop().catch(() => {});
    fs.rmSync(folder, {recursive: true, force: true});
  };
  try {
    const xvfb = await startXvfb(folder);
    stops.push(xvfb.stop);
    const port = await freePort();
    const log = fs.openSync(path.join(folder, 'driver.log'), 'w');
    const driverProcess = start('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
      env: {...process.env, ...env, DISPLAY: xvfb.display, HOME: folder},
      stdio: ['ignore', log, log],
    });
    fs.closeSync(log);
    stops.push(driverProcess.stop);
    await waitForPort(port, driverProcess);
    const driver = await new Builder()
        .usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({
          'browserName': 'MiniBrowser',
          'webkitgtk:browserOptions': {binary: miniBrowser(), args: ['--automation']},
        })
        .build();
    stops.push(() => driver.quit());
    await driver.manage().window().setRect({width: 1280, height: 900});
    return {page: new Page(driver), close, pid: driverProcess.pid};
  } catch (error) {
    await close();
    throw error;
  }
}
