// What the browser tests read of the page: the screen from screenshot pixels at the
// place the page says it drew it (window.trivelTimeline.layout), the page's timeline,
// the status line.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { DecodePng } from './png.mjs';

export const Vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
                    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
export const Black = Vga[0], Blue = Vga[1], Grey = Vga[7], Yellow = Vga[14];
export const Gems = Vga.slice(9);  // the gems' colours: bright blue to white
export const Tick = 65536000 / 1193180;  // milliseconds
export const Frame = 1000 / 60;          // milliseconds, the slack of a timestamp
// Milliseconds a step or a wait may end after its moment on a page whose clock the test
// runs (harness.mjs, PageClock): the page's timer rounds its delay up to a millisecond.
export const Late = 1;

export function Hex(colour) { return '#' + colour.toString(16).padStart(6, '0'); }

export function Timeline(page) { return page.evaluate(() => window.trivelTimeline); }

// The frames once there are `count`; on a page whose clock stands (harness.mjs,
// PageClock), running the clock until then.
export async function Frames(page, count, clock) {
  const Drawn = (n) => window.trivelTimeline.frames.length >= n;
  if (clock) await clock.RunUntil(Drawn, count, { what: `frame ${count}` });
  else await page.waitForFunction(Drawn, count, { timeout: 10000 + count * 12 * Tick });
  return (await Timeline(page)).frames;
}

// The window as its device pixels, and the screen in it read by cell and by the pixel
// of a nine-by-sixteen cell. `unit` is device pixels a font pixel; `box` the part of
// the picture that shows the screen's cells (on a touch layout, the parts it shows).
// `clock`: the page's, if the test runs it.
export async function Shot(page, clock) {
  const layout = (await Timeline(page)).layout;
  const picture = DecodePng(await (clock ? clock.While(page.screenshot(), 'a screenshot') : page.screenshot()));
  const { unit, origin, shown } = layout;
  const box = { x: layout.x, y: layout.y, width: layout.width, height: layout.height };
  return {
    picture, unit, box, shown,
    At(column, row, x = 0, y = 0) {
      return picture.At(origin[0] + Math.floor(((column - 1) * 9 + x + 0.5) * unit),
                        origin[1] + Math.floor(((row - 1) * 16 + y + 0.5) * unit));
    },
  };
}

// The columns of the well (screen columns 13 to 24) that show a gem somewhere.
export function GemColumns(shot) {
  const columns = [];
  for (let column = 13; column <= 24; ++column)
    for (let row = 2; row <= 20; ++row)
      if (Gems.includes(shot.At(column, row, 4, 8))) { columns.push(column); break; }
  return columns;
}

// The falling column's gems from the top, as colours, in the screen column given.
export function ColumnGems(shot, column) {
  const gems = [];
  for (let row = 2; row <= 20; ++row) if (Gems.includes(shot.At(column, row, 4, 8))) gems.push(shot.At(column, row, 4, 8));
  return gems.slice(0, 3);
}

// Until the page has drawn a frame since `since` (its clock) and then nothing new for
// 450 ms of its clock: longer than the pauses of a landing (100 ms each), however late
// a busy machine runs them, and shorter than the first step of a new column (11 ticks).
// A key the game takes while a landing settles could end the game at its wait.
export async function StandingStill(page, since) {
  await page.waitForFunction((since) => {
    const frames = window.trivelTimeline.frames;
    const last = frames.length > 0 ? frames[frames.length - 1].time : -1;
    return last > since && performance.now() - last > 450;
  }, since, { timeout: 30000, polling: 20 });
}

// The status line while the game waits for a key at its end.
export async function WaitLine(page, clock) {
  const Waiting = () => /^Game over: /.test(document.getElementById('status').textContent);
  if (clock) await clock.RunUntil(Waiting, null, { what: 'wait at the end' });
  else await page.waitForFunction(Waiting, null, { timeout: 30000 });
  return (await page.locator('#status').textContent()).trim();
}

// The status line once the game has ended: its words, the exit status in small print
// and the offer of a new game.
export async function Ended(page, clock) {
  if (clock) await clock.RunUntil(() => document.querySelector('#status small') !== null, null, { what: 'end' });
  else await page.locator('#status small').waitFor({ timeout: 10000 });
  return page.evaluate(() => {
    const status = document.getElementById('status');
    return { words: status.firstChild.textContent.trim(), small: status.querySelector('small').textContent,
             button: status.querySelector('button').textContent };
  });
}

// Every pixel of the screen's box is one of the sixteen colours: nothing smoothed.
export function AssertVgaOnly(shot, what) {
  const { x, y, width, height } = shot.box;
  for (let row = y; row < y + height; ++row)
    for (let column = x; column < x + width; ++column) {
      const colour = shot.picture.At(column, row);
      if (!Vga.includes(colour)) assert.fail(`${what}: pixel ${column},${row} is ${Hex(colour)}`);
    }
}

// How busy the machine is, for the words of a failure: a wait that ran out on a
// machine far busier than it has cores may be the machine's fault, not the page's.
export function Load() {
  const [one, five] = readFileSync('/proc/loadavg', 'utf8').split(' ');
  return `load average ${one} (1 min), ${five} (5 min) on ${availableParallelism()} cores`;
}
