// The browser program in WebKitGTK (MiniBrowser under WebKitWebDriver, in a virtual X server),
// as far as its driver can take it: the menu pixel for pixel as the headless program snaps
// it; today's practice from the bar's ▶; a set played by clicks with the pointer not
// captured, each praise tone sounding through the page's real Web Audio into a null sink
// while its praise is shown, a quiet minute included; the progress file after a reload; the
// report for parents from the grown-ups' program the door loads; Escape with the pointer
// captured; and at each screen size of a family (in a frame of that size: WebKit's window is
// wider than a phone), the picture's targets large enough for a finger, and upright a click
// just inside an asked cell's edges taken.
//
// Environment: KUKU_WEB (the built page's folder), KUKU_BUILD (the native build, for
// kuku-headless and the pictures); KUKU_SCREENSHOTS, if set, a folder for screenshots.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {build, cellBox, cellOf, edgeOf, framePixels, kScreens, kSmallestTarget, kTableOfTwoItem,
  menuButtons, menuReady, nextQuestion, pagePoint, pictureBox, pngPixels, readQuestion, screenshots,
  serve, setUp, sleep, soundServer, targetSizes, until, watchTones, web} from '../browser.mjs';
import {launchWebKit} from './webkit.mjs';

const kPraiseHz = 2000;
const kPraise = 'よろしい';
// A tone sounded in time when its praise was on the screen then, or nothing had changed yet
// since it was asked for (the praise is drawn just after).
const onTime = (tone) =>
  tone.soundedText.includes(kPraise) || tone.soundedText === tone.text;
const kGoodbye = 'またやりましょうね';
const kQuestions = 9;
const kQuestionsBeforeQuiet = 3;
const kQuietMs = 61000;
// The sound's clock, in seconds, of a browser whose sound device has not started yet.
const kStartingClock = 0.1;

// The page served; WebKit is started below, under its driver.
const site = setUp({needs: ['KUKU_BUILD'], launch: false});
let sound;
let framed;
let framing;
let webkit;
let page;

// The built page beside a page that shows it in a frame of the size its address asks for.
function framedPage(folder) {
  const beside = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-webkit-framed-'));
  for (const name of fs.readdirSync(folder)) {
    fs.symlinkSync(path.join(folder, name), path.join(beside, name));
  }
  fs.writeFileSync(path.join(beside, 'framed.html'), `<!doctype html>
<body style="margin: 0"><iframe style="display: block; border: 0"></iframe><script>
const size = new URLSearchParams(location.search);
const frame = document.querySelector('iframe');
frame.style.width = size.get('width') + 'px';
frame.style.height = size.get('height') + 'px';
frame.src = './';
</script>`);
  return beside;
}

before(async () => {
  sound = await soundServer();
  assert.ok(sound, 'a sound server of the test\'s own comes up (Debian: pulseaudio)');
  framing = framedPage(web);
  framed = await serve(framing);
  webkit = await launchWebKit({env: sound.env});
  page = webkit.page;
});

after(async () => {
  await webkit?.close();
  await framed?.close();
  if (framing) fs.rmSync(framing, {recursive: true, force: true});
  await sound?.close();
});

async function shoot(name) {
  if (!screenshots) return;
  fs.mkdirSync(screenshots, {recursive: true});
  await page.screenshot({path: path.join(screenshots, `webkit-${name}.png`)});
}

async function click(point) {
  const at = await pagePoint(page, point.x, point.y);
  await page.click(at.x, at.y);
}

// A browser that will not capture the pointer, as the page meets it: each click then puts the
// cursor where it points.
const refuseCapture = () => {
  document.getElementById('screen').requestPointerLock = () => {
    setTimeout(() => document.dispatchEvent(new Event('pointerlockerror')));
  };
};

describe('the browser program in WebKit', () => {
  test('shows the menu pixel for pixel as the headless program snaps it', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kuku-webkit-menu-'));
    try {
      for (const name of fs.readdirSync(path.join(build, 'pictures'))) {
        fs.copyFileSync(path.join(build, 'pictures', name), path.join(folder, name));
      }
      fs.writeFileSync(path.join(folder, 'script.txt'), 'wait 4\nsnap menu.png\nwait 0.1\n');
      try {
        execFileSync(path.join(build, 'kuku-headless'),
            ['--headless', '--script', 'script.txt', '--dir', folder],
            {cwd: folder, stdio: 'pipe'});
      } catch (error) {
        assert.equal(error.status, 3, 'the script ends while the menu still runs');
      }
      await page.goto(site.url);
      await menuReady(page);
      await shoot('menu');
      const frame = await framePixels(page, {blinkShown: true});
      const snap = await pngPixels(page, path.join(folder, 'menu.png'));
      assert.equal(snap.pixels.length, frame.length);
      assert.equal(snap.pixels.filter((pixel, i) => pixel !== frame[i]).length, 0,
          'pixels that differ from the snapshot');
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });

  test('the ▶ on the bar at the first menu starts today\'s practice', async () => {
    await page.goto(site.url);
    await menuReady(page);
    await until(page, () => window.kuku.todayOnBar);
    const box = await page.evaluate(() => {
      const {left, top, width, height} = document.getElementById('today-go').getBoundingClientRect();
      return {x: left + width / 2, y: top + height / 2};
    });
    await page.click(box.x, box.y);
    // Nobody practised on this page yet: today's practice is the drill's first three facts.
    await nextQuestion(page, '');
    assert.equal(await page.evaluate(() => window.kuku.text.includes('DATA CLEAR')), false);
    assert.equal(await page.evaluate(() => window.kuku.todayOnBar), false);
    const {a, b} = await readQuestion(page);
    assert.ok(['2x1', '2x2', '2x3'].includes(`${a}x${b}`), `${a}x${b}`);
  });

  test('a set played by clicks sounds each praise while shown; its file stays over a reload',
      async () => {
        await page.goto(site.url);
        await page.evaluate(refuseCapture);
        await page.evaluate(watchTones);
        await menuReady(page);
        await click(kTableOfTwoItem);
        let row = '';
        const tones = [];
        for (let question = 1; question <= kQuestions; ++question) {
          row = await nextQuestion(page, row);
          if (question === kQuestionsBeforeQuiet + 1) await sleep(kQuietMs);
          assert.equal(await page.evaluate(() => window.kuku.locked), false);
          const {a, b} = await readQuestion(page);
          const before = await page.evaluate(() => window.__tones.length);
          await click(cellOf(a * b));
          await until(page,
              (n) => window.__tones.length > n && window.__tones[n].soundedMs !== null, before);
          const asked = await page.evaluate(() => window.__tones);
          assert.equal(asked.length, before + 1, 'one tone for one answer');
          tones.push(asked[before]);
        }
        for (const [i, tone] of tones.entries()) {
          const which = `tone ${i + 1} (asked with the sound ${tone.state} at ${tone.clock} s, ` +
            `sounded after ${(tone.soundedMs - tone.askedMs).toFixed(0)} ms)`;
          assert.equal(tone.hz, kPraiseHz, which);
          if (tone.clock < kStartingClock) continue;  // the sound device was still starting
          assert.ok(onTime(tone), `${which}: its praise was still shown`);
        }

        await until(page, () => window.kuku.text.includes('DATA CLEAR'));
        await until(page, () => {
          const file = window.kuku.readFile('test.dat');
          return file !== null && file.length > 0 && window.kuku.saves > 0 && window.kuku.saved();
        });
        const written = await page.evaluate(() => window.kuku.readFile('test.dat'));
        assert.ok(written.some((byte) => byte !== 0));
        await shoot('menu-again');
        await page.reload();
        await until(page, () => window.kuku && window.kuku.text.includes('DATA CLEAR'));
        assert.deepEqual(await page.evaluate(() => window.kuku.readFile('test.dat')), written);
      });

  // The report is the grown-ups' program's, which the door loads: the room shows with it,
  // and its report for parents counts the set just played.
  test('the door loads the grown-ups\' program, whose report counts the set played', async () => {
    await page.goto(site.url);
    await menuReady(page);
    assert.equal(await page.evaluate(() => typeof kukuGrownUps), 'undefined', 'before the door');
    await page.evaluate(() => document.getElementById('door').click());
    await until(page, () => window.kuku.roomOpen === true);
    const report = await page.evaluate(async () => {
      const link = document.getElementById('report');
      link.addEventListener('click', (event) => event.preventDefault(), {once: true});
      link.click();
      return link.href.startsWith('blob:') ? (await fetch(link.href)).text() : 'no report';
    });
    assert.match(report, /^<!DOCTYPE html>\s*<html lang="ja">/i);
    assert.match(report, /class="cell (getting|mastered|missed)/, 'the table of two played');
  });

  test('with the pointer captured, Escape ends the drill through its closing screen', async () => {
    await page.goto(site.url);
    await menuReady(page);
    await click(kTableOfTwoItem);
    await until(page, () => window.kuku.locked && window.kuku.text.split('\n')[0].includes('（'));
    await page.keyboard.press('Escape');
    await until(page, (wanted) => window.kuku.texts.some((shown) => shown.includes(wanted)),
        kGoodbye);
    await until(page, () => window.kuku.ended === 0);
    assert.equal(await page.evaluate(() => window.kuku.locked), false);
  });
  test('at each screen size, the picture\'s targets are a finger\'s size, and taken at their edges',
      async (t) => {
        for (const [name, {width, height}] of kScreens) {
          await page.goto(`${framed.url}framed.html?width=${width}&height=${height}`);
          await page.driver.switchTo().frame(0);
          try {
            await menuReady(page);
            await page.evaluate(refuseCapture);
            // WCAG 2.2's 2.5.8: the answer cells by their size, the menu's buttons by their size
            // or their spacing.
            const box = await pictureBox(page);
            const cells = targetSizes(Array.from({length: 90}, (_, k) => cellBox(k + 1)), box);
            const buttons = targetSizes(menuButtons(), box);
            const size = ({width, height, holds}) =>
              `${width.toFixed(1)} × ${height.toFixed(1)} (${holds})`;
            t.diagnostic(`${name}: picture ${box.width.toFixed(1)} × ${box.height.toFixed(1)}, ` +
                `answer cells ${size(cells)}, menu buttons ${size(buttons)}`);
            assert.ok(cells.width >= kSmallestTarget && cells.height >= kSmallestTarget,
                `${name}: answer cells ${size(cells)} CSS px`);
            assert.ok(buttons.holds !== null, `${name}: menu buttons ${size(buttons)} CSS px`);
            if (height <= width) continue;
            // Upright, where the picture is taller than its shape: a click just inside the asked
            // cell's first edges, then at the next question its last, answers it.
            await click(kTableOfTwoItem);
            let row = '';
            for (const end of ['first', 'last']) {
              row = await nextQuestion(page, row);
              const {a, b} = await readQuestion(page);
              assert.doesNotMatch(await page.evaluate(() => window.kuku.text), /よろしい|おしいね/);
              const at = edgeOf(await pictureBox(page), cellBox(a * b), end);
              await page.click(at.x, at.y);
              await until(page, () => /よろしい|おしいね/.test(window.kuku.text)).catch((error) => {
                throw new Error(`${name}: a click at (${at.x}, ${at.y}) on the ${end} edges of ` +
                    `${a * b}'s cell is not taken: ${error.message}`);
              });
              assert.match(await page.evaluate(() => window.kuku.text), /よろしい/,
                  `${name}: the ${end} edges of ${a * b}'s cell answer it`);
            }
          } finally {
            await page.driver.switchTo().defaultContent();
          }
        }
      });
});
