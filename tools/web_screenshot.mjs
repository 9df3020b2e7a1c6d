#!/usr/bin/env node
// Plays a few columns of trivel's page in headless Chromium and saves the page as PNG.
//   node tools/web_screenshot.mjs <site folder> <output.png> [WIDTHxHEIGHT@RATIO]
// (with a size, the page is a phone's of that size: a touch screen, a mobile viewport)
// (the site of `cmake --workflow --preset web` is build/web/site; the driver is the
// browser tests', installed by `npm ci --prefix tests/web`). Each column is moved to
// the next of a round of places and dropped; after eight, the ninth falls a few rows
// and the page is taken at one device pixel a CSS pixel, or at the phone's ratio.
import { writeFileSync } from 'node:fs';
import { Launch, OpenPage, Serve } from '../tests/web/harness.mjs';

const [site, output, phone] = process.argv.slice(2);
const size = phone && /^(\d+)x(\d+)@([\d.]+)$/.exec(phone);
if (!site || !output || (phone && !size)) {
  console.error('usage: node tools/web_screenshot.mjs <site folder> <output.png> [WIDTHxHEIGHT@RATIO]');
  process.exit(2);
}
const server = await Serve(site);
const browser = await Launch();
try {
  const viewport = size ? { width: +size[1], height: +size[2], scale: +size[3], touch: true } : { width: 800, height: 540 };
  const { page } = await OpenPage(browser, server.url, viewport);
  await page.waitForFunction(() => window.trivelTimeline.frames.length > 0);
  for (const [moves, turns] of [[-3, 0], [2, 1], [-1, 2], [0, 0], [1, 1], [-2, 2], [2, 0], [-3, 1]]) {
    for (let turn = 0; turn < turns; ++turn) await page.keyboard.press('ArrowUp');
    for (let move = 0; move < Math.abs(moves); ++move) await page.keyboard.press(moves < 0 ? 'ArrowLeft' : 'ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.waitForTimeout(700);  // the landing, its chains, the next column
  }
  await page.waitForTimeout(2000);
  writeFileSync(output, await page.screenshot());
} finally {
  await browser.close();
  server.close();
}
