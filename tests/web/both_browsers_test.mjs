// The game's page in Firefox ESR and in Chromium, both driven over WebDriver BiDi
// (bidi.mjs): the same picture, the same rhythm, the keys a browser would take kept
// for the game, the tone, and offline play. Each test plays its page in both browsers.
import assert from 'node:assert/strict';
import { OpenBidiPage, LaunchBoth } from './bidi.mjs';
import { Serve } from './harness.mjs';
import { AssertVgaOnly, Frames, GemColumns, Hex, Load, Shot, Tick, Timeline } from './reading.mjs';
import { Run, test } from './runner.mjs';
import { RecordTones } from './tones.mjs';

const Names = ['firefox', 'chromium'];

// Runs `body(browser, name)` in each browser, one after the other.
async function InEach(browsers, body) {
  for (const name of Names) await body(browsers[name], name);
}

// Records, once the page has loaded (its own listeners first), each key event with
// whether the page kept the browser from acting on it.
function RecordKeys() {
  window.trivelKeys = [];
  window.addEventListener('load', () => {
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, (event) => {
        window.trivelKeys.push({ type, key: event.key, prevented: event.defaultPrevented });
      });
  });
}

// The screen once the page has drawn a frame after `action`.
async function AfterFrame(page, action) {
  const before = (await Timeline(page)).frames.length;
  await action();
  await Frames(page, before + 1);
  return Shot(page);
}

// The start picture, every pixel of every cell but those of the arriving column (its
// gems are drawn at random) and with no cursor: the same in both browsers, and only
// VGA colours.
test('start_picture_the_same_in_both', async ({ browser: browsers, url }) => {
  const shots = {};
  await InEach(browsers, async (browser, name) => {
    const page = await OpenBidiPage(browser, url);
    await Frames(page, 1);
    await page.evaluate(() => document.getElementById('cursor').remove());
    shots[name] = await Shot(page);
    AssertVgaOnly(shots[name], name);
    await page.close();
  });
  assert.equal(shots.firefox.unit, shots.chromium.unit);
  for (let row = 1; row <= 25; ++row)
    for (let column = 1; column <= 80; ++column) {
      if (row >= 2 && row <= 5 && (column === 19 || column === 20)) continue;
      for (let y = 0; y < 16; ++y)
        for (let x = 0; x < 9; ++x) {
          const [firefox, chromium] = Names.map((name) => Hex(shots[name].At(column, row, x, y)));
          if (firefox !== chromium) assert.fail(`cell ${column},${row} pixel ${x},${y}: Firefox ${firefox}, Chromium ${chromium}`);
        }
    }
});

// Twelve steps of a falling column, each 12 ticks long on the page's own clock.
test('every_step_on_its_tick', async ({ browser: browsers, url }) => {
  await InEach(browsers, async (browser, name) => {
    const page = await OpenBidiPage(browser, url);
    const steps = (await Frames(page, 14)).filter((frame) => frame.cells > 0).slice(1, 14);
    const ticks = steps.slice(1).map((step, at) => (step.time - steps[at].time) / Tick);
    // A step's length is the slope of the line through all the steps' times: a busy
    // machine may run any one step late, which moves the slope by a part of that only,
    // while a step of 11 or 13 ticks moves it by a whole tick.
    const length = Slope(steps.map((step) => step.time)) / Tick;
    assert.ok(Math.abs(length - 12) < 0.5, `${name}: steps of ${length.toFixed(2)} ticks; each: ${ticks.map((t) => t.toFixed(2))}; ${Load()}`);
    await page.close();
  });
});

// The slope of the least-squares line through the points (index, value).
function Slope(values) {
  const mean = (values.length - 1) / 2, average = values.reduce((sum, value) => sum + value, 0) / values.length;
  let across = 0, square = 0;
  for (const [at, value] of values.entries()) {
    across += (at - mean) * (value - average);
    square += (at - mean) ** 2;
  }
  return across / square;
}

// Alt pressed and let go alone is no key, and the browser does nothing with it either
// (Firefox would open its menu bar, where the next arrows would go): the arrow after it
// moves the column.
test('a_lone_alt_leaves_the_arrows_to_the_game', async ({ browser: browsers, url }) => {
  await InEach(browsers, async (browser, name) => {
    const page = await OpenBidiPage(browser, url, { before: RecordKeys });
    await Frames(page, 1);
    await page.keyboard.press('Alt');
    assert.deepEqual(GemColumns(await AfterFrame(page, () => page.keyboard.press('ArrowRight'))), [21, 22], name);
    const alt = (await page.evaluate(() => window.trivelKeys)).filter((key) => key.key === 'Alt');
    assert.deepEqual(alt, [{ type: 'keydown', key: 'Alt', prevented: true }, { type: 'keyup', key: 'Alt', prevented: true }], name);
    await page.close();
  });
});

// F-keys are the game's, as on a PC, all but those the browser keeps: F5 reloads, F11
// is full screen, F12 the browser's tools. After each key the game's, an arrow still
// moves the column.
test('f_keys_kept_for_the_game', async ({ browser: browsers, url }) => {
  await InEach(browsers, async (browser, name) => {
    const page = await OpenBidiPage(browser, url, { before: RecordKeys });
    await Frames(page, 1);
    for (const [at, key] of ['F1', 'F3', 'F6', 'F7', 'F10'].entries()) {
      await page.keyboard.press(key);
      const arrow = at % 2 ? 'ArrowLeft' : 'ArrowRight', columns = at % 2 ? [19, 20] : [21, 22];
      assert.deepEqual(GemColumns(await AfterFrame(page, () => page.keyboard.press(arrow))), columns, `${name}: ${arrow} after ${key}`);
    }
    for (const key of ['F11', 'F12', 'F5']) await page.keyboard.press(key);
    await page.waitForTimeout(1000);
    const kept = {};
    for (const key of await page.evaluate(() => window.trivelKeys))
      if (key.type === 'keydown' && /^F\d/.test(key.key)) kept[key.key] = key.prevented;
    assert.deepEqual(kept, { F1: true, F3: true, F5: false, F6: true, F7: true, F10: true, F11: false, F12: false }, name);
    await page.close();
  });
});

// Columns dropped into the middle until the well is full: the game beeps at its end,
// each beep the speaker's 300 Hz square wave for 25 ms on the audio clock. (Firefox on
// a machine with no sound device, as the tests' may be, keeps its audio context
// suspended: what the page asks of it is still the tone.)
test('tone_in_both', async ({ browser: browsers, url }) => {
  await InEach(browsers, async (browser, name) => {
    const page = await OpenBidiPage(browser, url, { before: RecordTones });
    await Frames(page, 1);
    const Status = () => page.evaluate(() => document.getElementById('status').textContent);
    for (let presses = 0; (await Status()) === '' && presses < 2000; ++presses) {
      await page.keyboard.press('ArrowDown');
      await page.waitForTimeout(150);
    }
    assert.match(await Status(), /^Game over: /, name);
    const tones = await page.evaluate(() => window.trivelTones);
    assert.ok(tones.length >= 1, `${name}: the game over beeps`);
    for (const tone of tones) {
      assert.deepEqual([tone.wave, tone.hertz], ['square', 300], name);
      if (name === 'chromium') assert.equal(tone.state, 'running', name);
      const length = (tone.stop - tone.start) * 1000;
      assert.ok(Math.abs(length - 25) <= 1, `${name}: a beep of ${length} ms, stopped ${tone.late * 1000} ms late`);
    }
    await page.close();
  });
});

// After one visit the page plays with its server gone, asking it for nothing.
test('offline_in_both', async ({ browser: browsers, site }) => {
  await InEach(browsers, async (browser, name) => {
    const server = await Serve(site);
    const page = await OpenBidiPage(browser, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    server.stop();
    const asked = server.requests.length;
    await page.reload();
    const frames = await Frames(page, 1);
    assert.equal(frames[0].cells, 2000, `${name}: the whole screen, offline`);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => /Esc/.test(document.getElementById('status').textContent), null, { timeout: 10000 });
    assert.deepEqual(server.requests.slice(asked), [], `${name}: requests after the server stopped`);
    await page.close();
  });
});

await Run(LaunchBoth);
