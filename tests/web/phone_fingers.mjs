// What the phone tests share: a phone's page (a touch screen, a mobile viewport), a
// finger on it through the browser's own touch events (the DevTools protocol's
// Input.dispatchTouchEvent), and where the page put its buttons and the parts of the
// screen, in CSS pixels.
import { OpenPage } from './harness.mjs';
import { Frames, Timeline } from './reading.mjs';

export async function Phone(browser, url, { width = 360, height = 640, scale = 2, before } = {}) {
  const { page, context } = await OpenPage(browser, url, { width, height, scale, touch: true, before });
  const cdp = await context.newCDPSession(page);
  await Frames(page, 1);
  return { page, context, cdp };
}

export const Wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One finger: down at a point, moved to another, lifted.
export const Finger = {
  Down: (cdp, [x, y]) => cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] }),
  Move: (cdp, [x, y]) => cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] }),
  Up: (cdp) => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
};

// A finger down at a point and up again after `hold` milliseconds.
export async function Tap(cdp, point, hold = 30) {
  await Finger.Down(cdp, point);
  await Wait(hold);
  await Finger.Up(cdp);
}

// A swipe down from a point: `rows` steps of 12 CSS pixels, 16 ms apart.
export async function Swipe(cdp, [x, y], steps = 6) {
  await Finger.Down(cdp, [x, y]);
  for (let step = 1; step <= steps; ++step) {
    await Wait(16);
    await Finger.Move(cdp, [x, y + 12 * step]);
  }
  await Finger.Up(cdp);
}

export async function Box(page, name) {
  return page.getByRole('button', { name, exact: true }).boundingBox();
}

export async function Centre(page, name) {
  const box = await Box(page, name);
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// The canvas and each part of the screen on it: { cells, x, y, width, height }.
export async function Canvas(page) {
  const { x, y, width, height, cssPerPixel, parts } = (await Timeline(page)).layout;
  return {
    x: x * cssPerPixel, y: y * cssPerPixel, width: width * cssPerPixel, height: height * cssPerPixel,
    parts: parts.map((part) => ({ cells: part.cells, x: part.x * cssPerPixel, y: part.y * cssPerPixel,
                                  width: (part.cells.right - part.cells.left + 1) * 9 * part.unit * cssPerPixel,
                                  height: (part.cells.bottom - part.cells.top + 1) * 16 * part.unit * cssPerPixel })),
  };
}

export function Overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

export function Within(box, { left = 0, top = 0, right, bottom }) {
  return box.x >= left && box.y >= top && box.x + box.width <= right && box.y + box.height <= bottom;
}

// The boxes of the buttons and lines the page shows, by their names or ids.
export async function Shown(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('button, #help, #status'))
    .filter((element) => element.getClientRects().length && getComputedStyle(element).visibility !== 'hidden')
    .map((element) => ({ name: element.getAttribute('aria-label') || element.id || element.textContent,
                         ...element.getBoundingClientRect().toJSON() })));
}

// The keys the page has handed the game, each { time, type }, from the `from`th on.
export async function Keys(page, from = 0) {
  return (await Timeline(page)).keys.slice(from);
}
