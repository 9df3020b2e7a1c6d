#!/usr/bin/env node
// Measures the web build in headless Chromium (and Firefox ESR for its CPU) and prints
// one line per figure: name, value, target, PASS or FAIL, and how it was measured.
//   node bench/web_measure.mjs [--site FOLDER] [--baseline FOLDER] [--runs N]
// (FOLDER defaults to build/web/site of this tree, made by `cmake --workflow --preset
// web`; the driver is tests/web's, installed by `npm ci --prefix tests/web`. A
// baseline is another build's site, measured in the same run, page for page in turn.)
//   site-gzipped     every file of the site gzipped at level 9, added up (the program's
//                    WebAssembly travels inside trivel.js)
//   first-picture    the page's first frame after its load event (the page's own
//                    performance.now() stamps), median of N page loads
//   busy-falling     Chromium's main-thread task duration (the Performance domain's
//                    TaskDuration) over 8 steps of a falling column with no key and no
//                    pad, as a share of the time, median of N games; the same with the
//                    cursor held steady instead of blinking; and the baseline's, whose
//                    largest run it must not pass
//   firefox-falling  Firefox's processes' CPU time (from /proc) over the same 8 steps,
//                    as a share of one core, median of N games; the same with the
//                    cursor still (the system's reduced motion); and the baseline's,
//                    whose median it must not pass
//   key-to-frame     key event to the frame that drew it (the page's timestamps),
//                    median over N games of 8 keys each; and how many of those
//                    frames came before the animation frame that followed the key
//   tap-to-frame     the same for taps on the Left and Right buttons of a phone's page
//                    (390x844, three device pixels a CSS pixel, touch events)
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { LaunchFirefox, OpenBidiPage } from '../tests/web/bidi.mjs';
import { Launch, OpenPage, Serve } from '../tests/web/harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const options = { site: join(here, '..', 'build', 'web', 'site'), baseline: '', runs: 5 };
for (let at = 2; at < process.argv.length; at += 2) options[process.argv[at].replace(/^--/, '')] = process.argv[at + 1];
const runs = Number(options.runs);
const Tick = 65536000 / 1193180;

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b), middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function Line(name, value, target, pass, how) {
  console.log(`${name.padEnd(16)} ${value.padEnd(36)} ${target.padEnd(12)} ${pass ? 'PASS' : 'FAIL'}  ${how}`);
}

const Timeline = (page) => page.evaluate(() => window.trivelTimeline);
// A baseline built before its page's records were called frames keeps them as presents.
const FirstFrame = (page) => page.waitForFunction(() => {
  const timeline = window.trivelTimeline;
  return (timeline.frames || timeline.presents).length > 0;
});

// The size of the site.
let gzipped = 0;
const files = readdirSync(options.site);
for (const file of files) gzipped += gzipSync(readFileSync(join(options.site, file)), { level: 9 }).length;
Line('site-gzipped', `${(gzipped / 1024).toFixed(1)} KiB`, '64 KiB', gzipped <= 64 * 1024, `${files.length} files: ${files.join(' ')}`);

const server = await Serve(options.site);
const baseline = options.baseline ? await Serve(options.baseline) : null;
const browser = await Launch();
try {
  const firsts = [];
  for (let run = 0; run < runs; ++run) {
    const { page, context } = await OpenPage(browser, server.url);
    await FirstFrame(page);
    firsts.push(await page.evaluate(() =>
      window.trivelTimeline.firstFrame - performance.getEntriesByType('navigation')[0].loadEventStart));
    await context.close();
  }
  Line('first-picture', `${Median(firsts).toFixed(1)} ms after load`, '300 ms', Median(firsts) <= 300,
       `median of ${runs}; runs: ${firsts.map((t) => t.toFixed(1)).join(' ')}`);

  // The share of the main thread busy while a column falls, with the cursor blinking
  // as it does or held steady: what the blink costs.
  async function BusyFalling(url, steady) {
    const { page, context } = await OpenPage(browser, url);
    if (steady) await page.emulateMedia({ reducedMotion: 'reduce' });
    await FirstFrame(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const Busy = async () => {
      const metrics = (await cdp.send('Performance.getMetrics')).metrics;
      return ['TaskDuration', 'Timestamp'].map((name) => metrics.find((m) => m.name === name).value);
    };
    const [busy, time] = await Busy();
    await page.waitForTimeout(8 * 12 * Tick);
    const [busyAfter, timeAfter] = await Busy();
    await context.close();
    return ((busyAfter - busy) / (timeAfter - time)) * 100;
  }
  const shares = [], steadyShares = [], baseShares = [];
  for (let run = 0; run < runs; ++run) {
    shares.push(await BusyFalling(server.url, false));
    steadyShares.push(await BusyFalling(server.url, true));
    if (baseline) baseShares.push(await BusyFalling(baseline.url, false));
  }
  const Runs = (list, digits = 3) => `median of ${runs}; runs: ${list.map((s) => s.toFixed(digits)).join(' ')}`;
  const bound = baseline ? Math.max(...baseShares) : Infinity;
  Line('busy-falling', `${Median(shares).toFixed(3)} % of the time`, baseline ? '2 %, baseline' : '2 %',
       Median(shares) < 2 && Median(shares) <= bound, Runs(shares));
  Line('  cursor steady', `${Median(steadyShares).toFixed(3)} % of the time`, '2 %', Median(steadyShares) < 2, Runs(steadyShares));
  if (baseline)
    Line('  baseline', `${Median(baseShares).toFixed(3)} % of the time`, '', true, `${Runs(baseShares)}; ${options.baseline}`);

  // Firefox's share of one core, all its processes together, while a column falls:
  // the CPU time /proc gives them, over the same 8 steps; with the cursor held still by
  // the system's reduced motion, and the baseline's.
  async function FirefoxFalling(firefox, url) {
    const page = await OpenBidiPage(firefox, url);
    await FirstFrame(page);
    const root = String(firefox.process().pid);
    const Used = () => {
      const parents = {}, used = {};
      for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
          const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /s, '').split(' ');
          parents[pid] = fields[1];
          used[pid] = (Number(fields[11]) + Number(fields[12])) * 10;  // clock ticks of 10 ms
        } catch {}
      }
      const tree = [root];
      for (let at = 0; at < tree.length; ++at)
        for (const [pid, parent] of Object.entries(parents)) if (parent === tree[at]) tree.push(pid);
      return tree.reduce((sum, pid) => sum + (used[pid] || 0), 0);
    };
    const [used, time] = [Used(), performance.now()];
    await page.waitForTimeout(8 * 12 * Tick);
    const share = ((Used() - used) / (performance.now() - time)) * 100;
    await page.close();
    return share;
  }
  const firefox = await LaunchFirefox(), stillFirefox = await LaunchFirefox({ 'ui.prefersReducedMotion': 1 });
  try {
    const blinking = [], still = [], base = [];
    for (let run = 0; run < runs; ++run) {
      blinking.push(await FirefoxFalling(firefox, server.url));
      still.push(await FirefoxFalling(stillFirefox, server.url));
      if (baseline) base.push(await FirefoxFalling(firefox, baseline.url));
    }
    const Core = (list) => `${Median(list).toFixed(2)} % of a core`;
    Line('firefox-falling', Core(blinking), baseline ? 'baseline' : '', !baseline || Median(blinking) <= Median(base),
         Runs(blinking, 2));
    Line('  cursor steady', Core(still), '', true, Runs(still, 2));
    if (baseline) Line('  baseline', Core(base), '', true, Runs(base, 2));
  } finally {
    await firefox.close();
    await stillFirefox.close();
  }

  // From an input event to the frame that drew it, and whether that frame came
  // before the animation frame after the event.
  function Delays(timeline, into) {
    for (const key of timeline.keys) {
      const drawn = timeline.frames.find((frame) => frame.time >= key.time && frame.cells > 0);
      if (!drawn) continue;
      ++into.count;
      into.delays.push(drawn.time - key.time);
      if (key.frame >= 0 && drawn.time <= key.frame) ++into.inTime;
    }
  }
  const keys = { delays: [], inTime: 0, count: 0 }, taps = { delays: [], inTime: 0, count: 0 };
  for (let run = 0; run < runs; ++run) {
    const { page, context } = await OpenPage(browser, server.url);
    await FirstFrame(page);
    for (let key = 0; key < 8; ++key) {
      await page.waitForTimeout(150);
      await page.keyboard.press(key % 2 ? 'ArrowRight' : 'ArrowLeft');
    }
    await page.waitForTimeout(100);
    Delays(await Timeline(page), keys);
    await context.close();
  }
  for (let run = 0; run < runs; ++run) {
    const { page, context } = await OpenPage(browser, server.url, { width: 390, height: 844, scale: 3, touch: true });
    const cdp = await context.newCDPSession(page);
    await FirstFrame(page);
    for (let tap = 0; tap < 8; ++tap) {
      await page.waitForTimeout(150);
      const box = await page.getByRole('button', { name: tap % 2 ? 'Right' : 'Left', exact: true }).boundingBox();
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    await page.waitForTimeout(100);
    Delays(await Timeline(page), taps);
    await context.close();
  }
  for (const [name, what] of [['key-to-frame', keys], ['tap-to-frame', taps]])
    Line(name, `${Median(what.delays).toFixed(2)} ms; ${what.inTime} of ${what.count} by the next frame`,
         'next frame', what.count === runs * 8 && what.inTime === what.count,
         `median of ${what.delays.length}; longest ${Math.max(...what.delays).toFixed(2)} ms`);
} finally {
  await browser.close();
  server.close();
  if (baseline) baseline.close();
}
