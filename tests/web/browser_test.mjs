// The game's page in headless Chromium with a keyboard: what a player sees, hears and
// types (runner.mjs runs one test). The picture is read from screenshot pixels, times
// from the page's own timeline (window.trivelTimeline: its frames, keys and wake-ups),
// the tones from the page's Web Audio calls in the audio context's time. A test that
// judges steps and waits runs the page's clock itself (OpenPage's `paused`), so that
// the page keeps exact time on a machine however busy.
import assert from 'node:assert/strict';
import { OpenPage } from './harness.mjs';
import { AssertVgaOnly, Black, Blue, Ended, Gems, GemColumns, Grey, Hex, Frames, Late, Shot, Tick, Timeline,
         Vga, WaitLine, Yellow } from './reading.mjs';
import { Run, test } from './runner.mjs';
import { RecordTones } from './tones.mjs';

// The start picture by the colour at each cell's top-left pixel: ' ' black, 'b' blue
// (the well's frame and header), 'g' light grey (the windows' interiors), '.' black (an
// empty cell of the well), '?' any (where the first column arrives). Rows 23 to 25 are
// black.
const StartPicture = [
  '         bbbbbbbbbbbbbbbbbb  gggggggggggggggg',
  '         bgggggggg??ggggggb  gggggggggggggggg',
  '         bgg......??....ggb  gggggggggggggggg',
  '         bgg......??....ggb  gggggggggggggggg',
  '         bgg......??....ggb  gggggggggggggggg',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bgg............ggb',
  '         bggggggggggggggggb',
  '         bbbbbbbbbbbbbbbbbb',
];
const Letters = { ' ': Black, b: Blue, g: Grey, '.': Black };

test('start_picture', async ({ browser, url }) => {
  // The clock stands from the first frame: no step can come before the screenshot.
  const { page, clock } = await OpenPage(browser, url, { paused: true });
  await Frames(page, 1, clock);
  const shot = await Shot(page, clock);
  assert.equal((await Timeline(page)).frames.length, 1, 'a step before the screenshot');
  assert.equal(shot.unit, 1);
  for (let row = 1; row <= 25; ++row)
    for (let column = 1; column <= 80; ++column) {
      const letter = (StartPicture[row - 1] || '').padEnd(80)[column - 1];
      if (letter === '?') continue;
      assert.equal(Hex(shot.At(column, row)), Hex(Letters[letter]), `cell ${column},${row}`);
    }
  AssertVgaOnly(shot, 'the start picture');
  // The frame's lines are unbroken in yellow: down the left side and across the top
  // from the corner, through the corner cell; the headers' letters are drawn.
  for (let row = 2; row <= 21; ++row)
    for (let y = 0; y < 16; ++y) assert.equal(Hex(shot.At(10, row, 4, y)), Hex(Yellow), `left side ${row},${y}`);
  for (let y = 6; y < 16; ++y) assert.equal(Hex(shot.At(10, 1, 4, y)), Hex(Yellow), `corner ${y}`);
  for (let x = 4; x < 9; ++x) for (const y of [6, 8]) assert.equal(Hex(shot.At(10, 1, x, y)), Hex(Yellow));
  for (let x = 0; x < 9; ++x) for (const y of [6, 8]) assert.equal(Hex(shot.At(11, 1, x, y)), Hex(Yellow));
  const lit = (column, row, colour, rows = [...Array(16).keys()]) => {
    let count = 0;
    for (const y of rows) for (let x = 0; x < 9; ++x) count += shot.At(column, row, x, y) === colour;
    return count;
  };
  // The headers' letters: light red in the well's frame, black in the SCORE window's,
  // where the frame's lines are black too (rows 6 and 8 of a cell).
  const header = [];
  for (let column = 10; column <= 27; ++column) if (lit(column, 1, Vga[12])) header.push(column);
  assert.equal(header.length, 6, `"TRIVEL" in columns ${header}`);
  const score = [];
  for (let column = 31; column <= 44; ++column)
    if (lit(column, 1, Black, [2, 3, 4, 5, 7, 9, 10, 11])) score.push(column);
  assert.equal(score.length, 5, `"SCORE" in columns ${score}`);
  // The arriving column's gems fill their cells.
  const gems = [];
  for (let row = 2; row <= 5; ++row)
    for (const column of [19, 20]) if (Gems.includes(shot.At(column, row))) gems.push([column, row]);
  assert.ok(gems.length >= 2, 'a column arrives');
  for (const [column, row] of gems) assert.equal(lit(column, row, shot.At(column, row)), 144, `gem ${column},${row}`);
});

test('a_row_every_12_ticks', async ({ browser, url }) => {
  const { page, clock } = await OpenPage(browser, url, { paused: true });
  const frames = (await Frames(page, 6, clock)).filter((frame) => frame.cells > 0);
  // The first frame draws the whole screen; a step only what changed: the column's
  // cells and the two it left, at most eight.
  assert.equal(frames[0].cells, 2000);
  for (const frame of frames.slice(1, 6)) assert.ok(frame.cells >= 4 && frame.cells <= 8, `${frame.cells} cells`);
  const gaps = frames.slice(1, 6).map((frame, at) => frame.time - frames[at].time);
  // The column arrives part way through a tick: its first step ends 11 to 12 ticks on.
  assert.ok(gaps[0] >= 11 * Tick && gaps[0] <= 12 * Tick + Late, `first step after ${gaps[0]} ms`);
  for (const gap of gaps.slice(1)) assert.ok(Math.abs(gap - 12 * Tick) <= Late, `a step of ${gap} ms`);
});

test('arrows_move_the_column', async ({ browser, url }) => {
  for (const [key, columns] of [['ArrowLeft', [17, 18]], ['ArrowRight', [21, 22]]]) {
    const { page } = await OpenPage(browser, url);
    await Frames(page, 1);
    assert.deepEqual(GemColumns(await Shot(page)), [19, 20]);
    const before = (await Timeline(page)).frames.length;
    await page.keyboard.press(key);
    await Frames(page, before + 1);
    assert.deepEqual(GemColumns(await Shot(page)), columns, key);
    await page.close();
  }
});

test('keys_that_end_the_game', async ({ browser, url }) => {
  for (const [key, status, words] of [['Escape', 2, 'You quit the game with Esc.'],
                                      ['Alt+BracketRight', 2, 'You quit the game with Esc.'],
                                      ['Control+KeyC', 255, 'The game was stopped with Ctrl-C.'],
                                      ['Control+Pause', 255, 'The game was stopped with Ctrl-C.']]) {
    const { page } = await OpenPage(browser, url);
    await Frames(page, 1);
    await page.keyboard.press(key);
    assert.deepEqual(await Ended(page), { words, small: `exit status ${status}`, button: 'New game' }, key);
    // The last picture stays; after a Ctrl-Break "^C" stands at the cursor, the well's
    // bottom-left cell, in the well window's black on light grey.
    const shot = await Shot(page);
    assert.equal(Hex(shot.At(11, 2)), Hex(Grey), key);
    for (const [column, x, y] of [[13, 3, 2], [14, 1, 5]]) {  // a pixel of '^', one of 'C'
      assert.equal(Hex(shot.At(column, 20)), Hex(status === 255 ? Grey : Black), `${key}: ${column}`);
      if (status === 255) assert.equal(Hex(shot.At(column, 20, x, y)), Hex(Black), `${key}: ${column}`);
    }
    await page.close();
  }
});

// Keys a PC gives as keystrokes the game passes over: Alt-Esc among them, unlike Esc.
test('keys_that_do_not_end_the_game', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url);
  await Frames(page, 1);
  for (const key of ['Alt+Escape', 'Alt+Space', 'Alt+Tab', 'Control+Tab', 'Shift+Tab', 'KeyQ', 'F1']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(150);
    assert.equal(await page.locator('#status').textContent(), '', key);
  }
  await page.keyboard.press('Escape');
  assert.equal((await Ended(page)).small, 'exit status 2');
});

test('a_game_to_its_end', async ({ browser, url }) => {
  const { page, clock } = await OpenPage(browser, url, { before: RecordTones, paused: true });
  await Frames(page, 1, clock);
  // Down twice drops each column at once, all of them into the middle, until one has
  // no room: then the game beeps and waits for a key, and says so.
  const status = page.locator('#status');
  for (let presses = 0; (await status.textContent()) === '' && presses < 2000; ++presses) {
    await page.keyboard.press('ArrowDown');
    await clock.Run(150);
  }
  assert.equal(await WaitLine(page, clock), 'Game over: press a key.');
  await clock.Run(3000);
  assert.equal(await WaitLine(page, clock), 'Game over: press a key.', 'the wait lasts');
  await page.keyboard.press('KeyX');
  assert.deepEqual(await Ended(page, clock), { words: 'Game over: the game was played to its end.', small: 'exit status 0',
                                        button: 'New game' });
  // Every beep, the first of the game too, lasts the speaker's 25 ms on the audio clock.
  const tones = await page.evaluate(() => window.trivelTones);
  assert.ok(tones.length >= 1, 'the game over beeps');
  for (const tone of tones) {
    assert.equal(tone.wave, 'square');
    assert.equal(tone.hertz, 300);
    assert.equal(tone.state, 'running');
    const length = (tone.stop - tone.start) * 1000;
    assert.ok(Math.abs(length - 25) <= 1, `a beep of ${length} ms`);
  }
});

test('idle_while_a_column_falls', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url);
  await Frames(page, 1);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const Busy = async () => {
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    return [metrics.TaskDuration, metrics.Timestamp];
  };
  const wakes = (await Timeline(page)).wakes;
  const [busy, time] = await Busy();
  await page.waitForTimeout(12 * Tick * 4);
  const [busyAfter, timeAfter] = await Busy();
  // Four steps, a wake-up each, and the thread free nearly all the time; a loop that
  // looked every frame would wake sixty times a second.
  assert.ok((await Timeline(page)).wakes - wakes <= 5, 'wake-ups');
  const share = (busyAfter - busy) / (timeAfter - time);
  assert.ok(share < 0.1, `busy ${(share * 100).toFixed(2)} % of the time`);
});

// Hidden (another tab, a minimised window), the page stops the game's clock; shown
// again, the game goes on where it was. Headless Chromium never hides a page, so the
// test tells the page as the browser would: document.hidden and a visibilitychange.
test('hidden_page_stands_still', async ({ browser, url }) => {
  const { page, clock } = await OpenPage(browser, url, { paused: true });
  await Frames(page, 2, clock);
  const SetHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
    return performance.now();
  }, hidden);
  await clock.Run(200);
  const hiddenAt = await SetHidden(true);
  const before = await Timeline(page);
  await clock.Run(1500);
  const during = await Timeline(page);
  assert.equal(during.frames.length, before.frames.length, 'nothing drawn while hidden');
  assert.equal(during.wakes, before.wakes, 'no wake-up while hidden');
  const shownAt = await SetHidden(false);
  const after = await Frames(page, before.frames.length + 1, clock);
  const last = before.frames.at(-1).time, next = after[before.frames.length].time;
  const played = next - last - (shownAt - hiddenAt);
  assert.ok(Math.abs(played - 12 * Tick) <= Late, `a step after ${played} ms of play`);
});

test('nothing_from_outside', async ({ browser, url }) => {
  const { page, requests } = await OpenPage(browser, url, { before: RecordTones });
  await Frames(page, 1);
  for (const key of ['ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowDown']) await page.keyboard.press(key);
  await page.waitForTimeout(500);
  await page.keyboard.press('Escape');
  await Ended(page);
  // The page, its service worker and their files: all from the site.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  for (const request of requests) assert.ok(request.startsWith(url), request);
  const paths = new Set(requests.map((request) => request.slice(url.length - 1)));
  for (const path of ['/', '/trivel.js', '/trivel.svg', '/sw.js', '/manifest.webmanifest', '/trivel-192.png',
                      '/trivel-512.png'])
    assert.ok(paths.has(path), `${path} in ${[...paths]}`);
});

// The cursor blinks, unless the player asked for less motion: its look sampled every
// 40 ms for 800 ms, shown and hidden in turn, or always shown.
test('cursor_blinks_unless_reduced', async ({ browser, url }) => {
  for (const [motion, looks] of [['no-preference', ['hidden', 'visible']], ['reduce', ['visible']]]) {
    const { page } = await OpenPage(browser, url);
    await page.emulateMedia({ reducedMotion: motion });
    await Frames(page, 1);
    const seen = await page.evaluate(() => new Promise((resolve) => {
      const cursor = document.getElementById('cursor'), seen = new Set();
      const Look = () => (getComputedStyle(cursor).visibility === 'hidden' || getComputedStyle(cursor).opacity === '0'
                          ? 'hidden' : 'visible');
      const timer = setInterval(() => seen.add(Look()), 40);
      setTimeout(() => { clearInterval(timer); resolve([...seen].sort()); }, 800);
    }));
    assert.deepEqual(seen, looks, motion);
    await page.close();
  }
});

await Run();
