// The page on a phone: a touch screen and no keyboard, in portrait and in landscape.
// Touches go through the browser's own touch events (the DevTools protocol's
// Input.dispatchTouchEvent), as a finger's would.
import assert from 'node:assert/strict';
import { OpenPage } from './harness.mjs';
import { AssertVgaOnly, ColumnGems, Ended, GemColumns, Frames, Load, Shot, StandingStill, Timeline, WaitLine } from './reading.mjs';
import { Run, test } from './runner.mjs';

const Phones = [['portrait', 390, 844], ['landscape', 844, 390]];
const Names = ['Left', 'Right', 'Up', 'Down', 'Drop', 'Esc'];

async function Phone(browser, url, width, height, before) {
  const { page, context } = await OpenPage(browser, url, { width, height, scale: 3, touch: true, before });
  const cdp = await context.newCDPSession(page);
  await Frames(page, 1);
  return { page, context, cdp };
}

// A finger down at a point (CSS pixels) and up again after `hold` milliseconds.
async function Tap(cdp, [x, y], hold = 30) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await new Promise((resolve) => setTimeout(resolve, hold));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function Button(page, name) {
  const box = await page.getByRole('button', { name, exact: true }).boundingBox();
  return { box, centre: [box.x + box.width / 2, box.y + box.height / 2] };
}

// The screen's canvas on the page, in CSS pixels.
async function ScreenBox(page) {
  const { x, y, width, height, cssPerPixel } = (await Timeline(page)).layout;
  return { x: x * cssPerPixel, y: y * cssPerPixel, width: width * cssPerPixel, height: height * cssPerPixel };
}

function Overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function AfterFrame(page, action) {
  const before = (await Timeline(page)).frames.length;
  await action();
  await Frames(page, before + 1);
  return Shot(page);
}

test('controls_on_a_phone', async ({ browser, url }) => {
  for (const [what, width, height] of Phones) {
    const { page, context, cdp } = await Phone(browser, url, width, height);
    const screen = await ScreenBox(page);
    for (const name of Names) {
      const { box } = await Button(page, name);
      assert.ok(box.width >= 44 && box.height >= 44, `${what}: ${name} is ${box.width}x${box.height}`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height, `${what}: ${name} in the window`);
      assert.ok(!Overlap(box, screen), `${what}: ${name} ${JSON.stringify(box)} covers the screen ${JSON.stringify(screen)}`);
    }
    // The parts of the screen the game draws, sharp.
    AssertVgaOnly(await Shot(page), what);
    assert.ok(screen.x >= 0 && screen.y >= 0 && screen.x + screen.width <= width && screen.y + screen.height <= height, what);
    // Neither scrolling, zooming nor selecting: a double tap leaves the page as it was.
    await Tap(cdp, [width / 2, 20]);
    await Tap(cdp, [width / 2, 20]);
    await page.waitForTimeout(400);
    assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY, String(getSelection()),
                                                getComputedStyle(document.body).touchAction,
                                                getComputedStyle(document.body).userSelect]),
                     [1, 0, 0, '', 'none', 'none'], what);
    await context.close();
  }
});

// The buttons without a touch screen: not there until a touch.
test('controls_only_for_fingers', async ({ browser, url }) => {
  const { page, context } = await OpenPage(browser, url);
  await Frames(page, 1);
  assert.equal(await page.getByRole('button', { name: 'Left', exact: true }).isVisible(), false);
  assert.equal((await Shot(page)).shown.right, 80, 'the whole screen');
  await context.close();
});

test('a_game_by_touch', async ({ browser, url }) => {
  for (const [what, width, height] of Phones) {
    const { page, context, cdp } = await Phone(browser, url, width, height);
    const button = {};
    for (const name of Names) button[name] = (await Button(page, name)).centre;
    // Each button is its key: Left and Right move the column a column, Up cycles it.
    assert.deepEqual(GemColumns(await Shot(page)), [19, 20], what);
    assert.deepEqual(GemColumns(await AfterFrame(page, () => Tap(cdp, button.Left))), [17, 18], what);
    assert.deepEqual(GemColumns(await AfterFrame(page, () => Tap(cdp, button.Right))), [19, 20], what);
    const before = ColumnGems(await Shot(page), 19);
    const after = ColumnGems(await AfterFrame(page, () => Tap(cdp, button.Up)), 19);
    assert.deepEqual(after, [before[2], before[0], before[1]], `${what}: cycled`);
    // A short touch of Esc does nothing; a tap off the controls in play neither.
    await Tap(cdp, button.Esc, 200);
    const screen = await ScreenBox(page);
    await Tap(cdp, [screen.x + screen.width - 10, screen.y + 10]);
    await page.waitForTimeout(1200);
    assert.equal(await page.locator('#status').textContent(), '', `${what}: still playing`);
    // Down makes each column fall fast, until the well is full and the game waits. A
    // key typed while the last landing settles would end the game at once, so each
    // tap waits for the picture to stand still: the next column slowly falling, or
    // the wait at the end.
    const status = page.locator('#status');
    for (let taps = 0; (await status.textContent()) === '' && taps < 200; ++taps) {
      const tapped = await page.evaluate(() => performance.now());
      await Tap(cdp, button.Down);
      await StandingStill(page, tapped);
    }
    assert.equal(await WaitLine(page), 'Game over: press a key or tap the screen.', what);
    await Tap(cdp, [screen.x + screen.width / 2, screen.y + screen.height / 2]);
    assert.deepEqual(await Ended(page), { words: 'Game over: the game was played to its end.', small: 'exit status 0',
                                          button: 'New game' }, what);
    await context.close();
  }
});

// Held a second, from the finger's pointerdown to the key the hold gives, both as the
// page's clock stamps them: the page's timer cannot fire early, and a busy machine
// may run it late, by at most `Slack` here.
test('esc_by_touch_takes_a_second', async ({ browser, url }) => {
  const StampDowns = () => {
    window.trivelDowns = [];
    window.addEventListener('pointerdown', () => window.trivelDowns.push(performance.now()), true);
  };
  const { page, context, cdp } = await Phone(browser, url, 390, 844, StampDowns);
  const { centre } = await Button(page, 'Esc');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: centre[0], y: centre[1] }] });
  assert.deepEqual(await Ended(page), { words: 'You quit the game with Esc.', small: 'exit status 2', button: 'New game' });
  const [pressed] = await page.evaluate(() => window.trivelDowns);
  const hold = (await Timeline(page)).keys.find((key) => key.type === 'hold');
  const Slack = 250;
  assert.ok(hold.time - pressed >= 1000 && hold.time - pressed <= 1000 + Slack,
            `Esc after ${(hold.time - pressed).toFixed(1)} ms of holding, ${Load()}`);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await context.close();
});

await Run();
