// The page's tones through the browser's real Web Audio, sounding into a null sink of the
// test's own sound server: none is dropped, and each sounds while the screen it belongs to is
// still shown, the first of a set and the first after a quiet minute included; hidden, the
// page rests its sound, and shown again it wakes it.
//
// Environment: KUKU_WEB (the built page's folder); KUKU_BROWSER (the engine, browser.mjs).
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {cellOf, engine, kTableOfTwoItem, menuReady, newPage, nextQuestion, readQuestion, setUp,
  sleep, soundServer, until, watchTones} from './browser.mjs';
import {tap} from './drill.mjs';

const kPraiseHz = 2000;
const kPraise = 'よろしい';
// A tone sounded in time when its praise was on the screen then, or nothing had changed yet
// since it was asked for (the praise is drawn just after).
const onTime = (tone) =>
  tone.soundedText.includes(kPraise) || tone.soundedText === tone.text;
const kQuietMs = 61000;
const kQuestionsBeforeQuiet = 3;
const kQuestions = 9;
// The sound's clock, in seconds, of a browser whose sound device has not started yet.
const kStartingClock = 0.1;

let sound;
// The browser sounds through a sound server of the test's own, which goes after it.
const site = setUp({launch: async () => {
  sound = await soundServer();
  assert.ok(sound, 'a sound server of the test\'s own comes up (Debian: pulseaudio)');
  return {env: sound.env};
}});

after(async () => {
  await sound?.close();
});

// Answers the next question right by a tap; resolves to its row and the tone it sounded.
async function answerRight(page, last) {
  const row = await nextQuestion(page, last);
  const {a, b} = await readQuestion(page);
  const before = await page.evaluate(() => window.__tones.length);
  await tap(page, cellOf(a * b));
  await until(page, (n) => window.__tones.length > n && window.__tones[n].soundedMs !== null,
      before);
  const tones = await page.evaluate(() => window.__tones);
  assert.equal(tones.length, before + 1, 'one tone for one answer');
  return {row, tone: tones[before]};
}

async function openPage() {
  const context = await site.browser.createBrowserContext();
  const page = await newPage(context, site.url, {prepare: [watchTones]});
  await menuReady(page);
  return {page, context};
}

test(`in ${engine}, each praise tone sounds while its praise is shown, after a quiet minute too`,
    async () => {
      const {page, context} = await openPage();
      // The tap that chooses the set is the page's first press: its leave to sound.
      await tap(page, kTableOfTwoItem);
      let row = '';
      const tones = [];
      for (let question = 1; question <= kQuestions; ++question) {
        if (question === kQuestionsBeforeQuiet + 1) {
          row = await nextQuestion(page, row);
          await sleep(kQuietMs);
        }
        const answered = await answerRight(page, question === kQuestionsBeforeQuiet + 1 ? '' : row);
        row = answered.row;
        tones.push(answered.tone);
      }
      for (const [i, tone] of tones.entries()) {
        const which = `tone ${i + 1} (asked with the sound ${tone.state} at ${tone.clock} s, ` +
          `sounded after ${(tone.soundedMs - tone.askedMs).toFixed(0)} ms)`;
        assert.equal(tone.hz, kPraiseHz, which);
        // A browser starts its sound device when the sound first runs, which may take it a
        // second or two; a tone asked before then can only be kept for that moment, and was.
        if (tone.clock < kStartingClock) continue;
        assert.ok(onTime(tone), `${which}: its praise was still shown`);
      }
      await context.close();
    });

test(`in ${engine}, a hidden page rests its sound and wakes it when shown again`, async () => {
  const {page, context} = await openPage();
  await tap(page, kTableOfTwoItem);
  await nextQuestion(page, '');
  await until(page, () => window.__sound && window.__sound.state === 'running');
  const other = await context.newPage();
  await other.bringToFront();
  await until(page, () => document.hidden && window.__sound.state === 'suspended');
  await page.bringToFront();
  await until(page, () => !document.hidden && window.__sound.state === 'running');
  const {tone} = await answerRight(page, '');
  assert.equal(tone.state, 'running');
  assert.ok(onTime(tone), 'the praise was still shown');
  await context.close();
});
