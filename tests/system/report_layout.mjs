// The parents' report of a month of practice and the class overview of a class, laid out by
// chromium: at 360, 390 and 1366 CSS px (the class page at 1366) nothing scrolls sideways, no
// cell's or heading's text runs out of its box, no two cells of a grid overlap; and each
// report prints on one A4 page, today's practice with it.
//
// usage: node report_layout.mjs PAGE.html... (a report, or class:PAGE.html for a class page,
// looked at 1366 px wide only, whose print is as long as its table); with
// KUKU_SHOTS=FOLDER, screenshots of each page at each width go there.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {launch} from '../hosts/web/browser.mjs';

// The widths the issue names, and a tablet upright and a phone on its side between them.
const kWidths = [360, 390, 768, 844, 1366];
const kPixelsPerMm = 96 / 25.4;
const pages = process.argv.slice(2);
const shots = process.env.KUKU_SHOTS || '';

// Run in the page: each fault of its layout, as text.
function layoutFaults() {
  const faults = [];
  const root = document.documentElement;
  if (root.scrollWidth > window.innerWidth) {
    faults.push(`the page is ${root.scrollWidth} px wide in a ${window.innerWidth} px window`);
  }
  const name = (el) => `${el.tagName.toLowerCase()}.${el.className} "${el.textContent.trim().slice(0, 30)}"`;
  // Boxes that hold text: a child's box or the text's own must stay inside, with half a pixel
  // for rounding.
  const boxes = document.querySelectorAll(
      '.cell, .head, .fact-box, li, td, th, h1, h2, h3, p, .legend > div, summary');
  for (const box of boxes) {
    const outer = box.getBoundingClientRect();
    if (outer.width === 0 && outer.height === 0) continue;  // not shown at this width
    if (box.scrollWidth > box.clientWidth + 1 && getComputedStyle(box).overflowX !== 'visible') {
      faults.push(`${name(box)} scrolls`);
    }
    const range = document.createRange();
    range.selectNodeContents(box);
    for (const part of range.getClientRects()) {
      if (part.width === 0) continue;
      if (part.left < outer.left - 0.5 || part.right > outer.right + 0.5) {
        faults.push(`${name(box)}: its text spills out (${part.left.toFixed(1)}..` +
            `${part.right.toFixed(1)} in ${outer.left.toFixed(1)}..${outer.right.toFixed(1)})`);
        break;
      }
    }
    if (outer.right > window.innerWidth + 0.5) faults.push(`${name(box)} runs off the page`);
  }
  // The cells of a grid side by side, never over one another.
  for (const grid of document.querySelectorAll('.grid')) {
    const cells = Array.from(grid.querySelectorAll('.cell, .head'), (el) => ({
      el, r: el.getBoundingClientRect(),
    })).filter(({r}) => r.width > 0);
    for (let i = 0; i < cells.length; ++i) {
      for (let j = i + 1; j < cells.length; ++j) {
        const a = cells[i].r, b = cells[j].r;
        const overlap = Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
            Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
        if (overlap) faults.push(`${name(cells[i].el)} overlaps ${name(cells[j].el)}`);
      }
    }
  }
  return faults;
}

// The pages of a PDF, as its page tree counts them.
function pdfPages(bytes) {
  const text = Buffer.from(bytes).toString('latin1');
  const counts = Array.from(text.matchAll(/\/Type\s*\/Pages\b[^>]*?\/Count\s+(\d+)/g), (m) => +m[1]);
  const leaves = (text.match(/\/Type\s*\/Page\b(?!s)/g) || []).length;
  return counts.length > 0 ? Math.max(...counts) : leaves;
}

const browser = await launch({as: 'chromium'});
let failed = 0;
try {
  for (const given of pages) {
    const isClass = given.startsWith('class:');
    const file = isClass ? given.slice(6) : given;
    const page = await browser.newPage();
    const url = pathToFileURL(path.resolve(file)).href;
    // A teacher reads the class page on a computer's screen.
    for (const width of isClass ? [1366] : kWidths) {
      await page.setViewport({width, height: 800, deviceScaleFactor: width < 800 ? 3 : 1,
        isMobile: width < 800, hasTouch: width < 800});
      await page.goto(url, {waitUntil: 'load'});
      const faults = await page.evaluate(layoutFaults);
      if (faults.length > 0) {
        ++failed;
        console.log(`FAIL: ${path.basename(file)} at ${width} px:\n  ${faults.slice(0, 12).join('\n  ')}`);
      } else {
        console.log(`ok: ${path.basename(file)} at ${width} px`);
      }
      if (shots) {
        await page.screenshot({path: path.join(shots, `${path.basename(file, '.html')}-${width}.png`),
          fullPage: true});
      }
    }
    await page.setViewport({width: 1366, height: 800});
    await page.goto(url, {waitUntil: 'load'});
    if (isClass) {
      await page.close();
      continue;
    }
    const printed = pdfPages(await page.pdf({preferCSSPageSize: true, printBackground: true}));
    if (printed !== 1) {
      ++failed;
      console.log(`FAIL: ${path.basename(file)} prints on ${printed} pages, not one`);
    } else {
      console.log(`ok: ${path.basename(file)} prints on one page`);
    }
    // On paper as on the screen: what today's practice holds is printed too, and how much of the
    // sheet the page takes is said (A4 less its margins: 190 × 281 mm).
    await page.setViewport({width: Math.round(190 * kPixelsPerMm), height: 800});
    await page.emulateMediaType('print');
    const paper = await page.evaluate((perMm) => {
      const today = document.querySelector('p.today');
      return {today: today === null ? null : today.getBoundingClientRect().height / perMm,
        used: document.documentElement.scrollHeight / perMm};
    }, kPixelsPerMm);
    await page.emulateMediaType(null);
    if (paper.today !== null && !(paper.today > 0)) {
      ++failed;
      console.log(`FAIL: ${path.basename(file)} leaves today's practice off the paper`);
    } else {
      console.log(`ok: ${path.basename(file)} on paper: ${paper.used.toFixed(1)} mm of 281` +
          (paper.today === null ? '' : `, today's practice ${paper.today.toFixed(1)} mm`));
    }
    await page.close();
  }
} finally {
  await browser.close();
}
assert.equal(failed, 0, `${failed} layout faults`);
