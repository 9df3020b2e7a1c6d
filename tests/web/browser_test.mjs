// The game's page in headless Chromium: what a player sees, hears and types. Each
// test runs on its own browser and server:
//   node browser_test.mjs SITE_FOLDER TEST_NAME
// The picture is read from screenshot pixels, times from the page's own timeline
// (window.trivelTimeline: its presents, keys and wake-ups), the tones from the page's
// Web Audio calls in the audio context's time.
import assert from 'node:assert/strict';
import { DecodePng } from './png.mjs';
import { Launch, OpenPage, Serve } from './harness.mjs';

const Vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
             0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
const Black = Vga[0], Blue = Vga[1], Grey = Vga[7], Yellow = Vga[14];
const Gems = Vga.slice(9);  // the gems' colours: bright blue to white
const Tick = 65536000 / 1193180;  // milliseconds
const Frame = 1000 / 60;          // milliseconds, the slack of a timestamp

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

const Tests = {};
function test(name, body) { Tests[name] = body; }

function Hex(colour) { return '#' + colour.toString(16).padStart(6, '0'); }

function Timeline(page) { return page.evaluate(() => window.trivelTimeline); }

async function Presents(page, count) {
  await page.waitForFunction((n) => window.trivelTimeline.presents.length >= n, count, { timeout: 10000 });
  return (await Timeline(page)).presents;
}

// The screen as its pixels, read by cell and by the pixel of a nine-by-sixteen cell.
async function Shot(page) {
  const box = await page.locator('#screen').boundingBox();
  const picture = DecodePng(await page.screenshot({ clip: box }));
  const unit = picture.width / 720;
  return {
    picture,
    At(column, row, x = 0, y = 0) {
      return picture.At(Math.floor(((column - 1) * 9 + x + 0.5) * unit),
                        Math.floor(((row - 1) * 16 + y + 0.5) * unit));
    },
  };
}

// The columns of the well (screen columns 13 to 24) that show a gem somewhere.
function GemColumns(shot) {
  const columns = [];
  for (let column = 13; column <= 24; ++column)
    for (let row = 2; row <= 20; ++row)
      if (Gems.includes(shot.At(column, row, 4, 8))) { columns.push(column); break; }
  return columns;
}

async function Status(page) {
  await page.waitForFunction(() => document.getElementById('status').textContent !== '', null, { timeout: 10000 });
  return (await page.locator('#status').textContent()).trim();
}

test('start_picture', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url);
  await Presents(page, 1);
  const shot = await Shot(page);
  assert.equal(shot.picture.width, 720);
  assert.equal(shot.picture.height, 400);
  for (let row = 1; row <= 25; ++row)
    for (let column = 1; column <= 80; ++column) {
      const letter = (StartPicture[row - 1] || '').padEnd(80)[column - 1];
      if (letter === '?') continue;
      assert.equal(Hex(shot.At(column, row)), Hex(Letters[letter]), `cell ${column},${row}`);
    }
  // Every pixel is one of the sixteen colours: nothing is smoothed.
  for (let y = 0; y < 400; ++y)
    for (let x = 0; x < 720; ++x)
      assert.ok(Vga.includes(shot.picture.At(x, y)), `pixel ${x},${y} is ${Hex(shot.picture.At(x, y))}`);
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
  const { page } = await OpenPage(browser, url);
  const presents = (await Presents(page, 6)).filter((present) => present.cells > 0);
  // The first present draws the whole screen; a step only what changed: the column's
  // cells and the two it left, at most eight.
  assert.equal(presents[0].cells, 2000);
  for (const present of presents.slice(1, 6)) assert.ok(present.cells >= 4 && present.cells <= 8, `${present.cells} cells`);
  const gaps = presents.slice(1, 6).map((present, at) => present.time - presents[at].time);
  // The column arrives part way through a tick: its first step ends 11 to 12 ticks on.
  assert.ok(gaps[0] >= 11 * Tick - 1 && gaps[0] <= 12 * Tick + Frame, `first step after ${gaps[0]} ms`);
  for (const gap of gaps.slice(1)) assert.ok(Math.abs(gap - 12 * Tick) <= Frame, `a step of ${gap} ms`);
});

test('arrows_move_the_column', async ({ browser, url }) => {
  for (const [key, columns] of [['ArrowLeft', [17, 18]], ['ArrowRight', [21, 22]]]) {
    const { page } = await OpenPage(browser, url);
    await Presents(page, 1);
    assert.deepEqual(GemColumns(await Shot(page)), [19, 20]);
    const before = (await Timeline(page)).presents.length;
    await page.keyboard.press(key);
    await Presents(page, before + 1);
    assert.deepEqual(GemColumns(await Shot(page)), columns, key);
    await page.close();
  }
});

test('keys_that_end_the_game', async ({ browser, url }) => {
  for (const [key, status] of [['Escape', 2], ['Alt+BracketRight', 2], ['Control+KeyC', 255],
                               ['Control+Pause', 255]]) {
    const { page } = await OpenPage(browser, url);
    await Presents(page, 1);
    await page.keyboard.press(key);
    assert.equal(await Status(page), `exit status ${status} New game`, key);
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

// Records each oscillator the page starts, with its wave, frequency and the audio
// context's time at which it starts and stops sounding.
function RecordTones() {
  window.trivelTones = [];
  const Create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const context = this, oscillator = Create.call(this), tone = {};
    window.trivelTones.push(tone);
    const Start = oscillator.start, Stop = oscillator.stop;
    oscillator.start = function (...rest) {
      Object.assign(tone, { wave: oscillator.type, hertz: oscillator.frequency.value,
                            state: context.state, start: rest[0] ?? context.currentTime });
      return Start.apply(this, rest);
    };
    oscillator.stop = function (...rest) {
      tone.stop = Math.max(rest[0] ?? 0, context.currentTime);
      return Stop.apply(this, rest);
    };
    return oscillator;
  };
}

test('a_game_to_its_end', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url, { before: RecordTones });
  await Presents(page, 1);
  // Down twice drops each column at once, all of them into the middle, until one has
  // no room: then the game beeps and the next Down ends it.
  const status = page.locator('#status');
  for (let presses = 0; (await status.textContent()) === '' && presses < 2000; ++presses) {
    await page.keyboard.press('ArrowDown');
    await page.waitForTimeout(20);
  }
  assert.equal(await Status(page), 'exit status 0 New game');
  const tones = await page.evaluate(() => window.trivelTones);
  assert.ok(tones.length >= 1, 'the game over beeps');
  for (const tone of tones) {
    assert.equal(tone.wave, 'square');
    assert.equal(tone.hertz, 300);
    assert.equal(tone.state, 'running');
    const length = (tone.stop - tone.start) * 1000;
    assert.ok(length >= 20 && length <= 35, `a beep of ${length} ms`);
  }
});

test('idle_while_a_column_falls', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url);
  await Presents(page, 1);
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
  const { page } = await OpenPage(browser, url);
  await Presents(page, 2);
  const SetHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
    return performance.now();
  }, hidden);
  await page.waitForTimeout(200);
  const hiddenAt = await SetHidden(true);
  const before = await Timeline(page);
  await page.waitForTimeout(1500);
  const during = await Timeline(page);
  assert.equal(during.presents.length, before.presents.length, 'nothing drawn while hidden');
  assert.equal(during.wakes, before.wakes, 'no wake-up while hidden');
  const shownAt = await SetHidden(false);
  const after = await Presents(page, before.presents.length + 1);
  const last = before.presents.at(-1).time, next = after[before.presents.length].time;
  const played = next - last - (shownAt - hiddenAt);
  assert.ok(Math.abs(played - 12 * Tick) <= Frame, `a step after ${played} ms of play`);
});

test('nothing_from_outside', async ({ browser, url }) => {
  const { page, requests } = await OpenPage(browser, url, { before: RecordTones });
  await Presents(page, 1);
  for (const key of ['ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowDown']) await page.keyboard.press(key);
  await page.waitForTimeout(500);
  await page.keyboard.press('Escape');
  await Status(page);
  // Every request is for the site, and for its four files. The icon is fetched by the
  // browser itself, not by the page's scripts (a request of the type "other"), and
  // Chromium sometimes fetches it a second time, about 0.4 s after the first, while the
  // page does nothing of the kind (about 1 run in 20): how often is the browser's affair.
  const outside = requests.filter((request) => !request.startsWith(url));
  assert.deepEqual(outside, [], 'requests outside the site');
  const paths = requests.map((request) => request.slice(url.length - 1));
  assert.deepEqual([...new Set(paths)].sort(), ['/', '/trivel.js', '/trivel.svg', '/trivel.wasm']);
  const pages = paths.filter((path) => path !== '/trivel.svg');
  assert.deepEqual(pages.sort(), ['/', '/trivel.js', '/trivel.wasm'], "the page's own files, once each");
});

test('scaled_to_the_window', async ({ browser, url }) => {
  // [window, device pixel ratio, the screen's box in CSS pixels (null: any that fits),
  //  the canvas's own pixels]
  for (const [width, height, scale, box, pixels] of [
    [1024, 640, 1, [720, 400], [720, 400]],
    [1600, 1000, 1, [1440, 800], [1440, 800]],
    [1024, 640, 2, [720, 400], [1440, 800]],
    [1024, 640, 1.5, [720, 400], [1440, 800]],
    [2400, 1400, 1, [2160, 1200], [2160, 1200]],
    [500, 400, 1, null, [720, 400]],
  ]) {
    const { page } = await OpenPage(browser, url, { width, height, scale });
    await Presents(page, 1);
    const shown = await page.locator('#screen').boundingBox();
    const what = `${width}x${height} at ${scale}`;
    assert.ok(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= width && shown.y + shown.height <= height, `${what}: ${JSON.stringify(shown)}`);
    assert.ok(Math.abs(shown.width / shown.height - 720 / 400) < 0.01, what);
    if (box) assert.deepEqual([shown.width, shown.height], box, what);
    const canvas = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
    assert.deepEqual(canvas, pixels, what);
    if (box && Number.isInteger((scale * box[0]) / 720)) {  // whole device pixels a font pixel
      const { picture } = await Shot(page);
      for (let y = 0; y < picture.height; ++y)
        for (let x = 0; x < picture.width; ++x)
          assert.ok(Vga.includes(picture.At(x, y)), `${what}: pixel ${x},${y} is ${Hex(picture.At(x, y))}`);
    }
    await page.close();
  }
});

const [site, name] = process.argv.slice(2);
if (!Tests[name]) {
  console.error(`usage: node browser_test.mjs SITE_FOLDER TEST_NAME; tests: ${Object.keys(Tests).join(' ')}`);
  process.exit(2);
}
const server = await Serve(site);
const browser = await Launch();
try {
  await Tests[name]({ browser, url: server.url });
  console.log(`${name}: passed`);
} catch (error) {
  console.error(`${name}: ${error.stack}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
