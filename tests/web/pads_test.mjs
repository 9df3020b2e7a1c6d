// Gamepads of the standard mapping. Browsers emulate none, so an init script replaces
// navigator.getGamepads with a scripted pad (window.trivelPad, its buttons and axes set
// by the test) and counts the reads, and the animation frames; a test connects it with a
// gamepadconnected event that, like the scripted pad, carries no pad of its own.
import assert from 'node:assert/strict';
import { OpenPage } from './harness.mjs';
import { ColumnGems, Ended, Frame, Frames, GemColumns, Load, Shot, StandingStill, Tick, Timeline, WaitLine } from './reading.mjs';
import { Run, test } from './runner.mjs';

function ScriptedPad() {
  const pad = { index: 0, id: 'scripted pad', connected: true, mapping: 'standard', timestamp: 0,
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
                axes: [0, 0, 0, 0] };
  window.trivelPad = pad;
  window.trivelPadPlugged = false;
  window.trivelPadReads = 0;
  window.trivelPadSeen = -1;  // the page's time of the first read after a change
  navigator.getGamepads = () => {
    ++window.trivelPadReads;
    if (window.trivelPadSeen === null) window.trivelPadSeen = performance.now();
    return [window.trivelPadPlugged ? pad : null, null, null, null];
  };
  window.trivelAnimationFrames = 0;
  (function Count() {
    ++window.trivelAnimationFrames;
    requestAnimationFrame(Count);
  })();
}

const Plug = (page, plugged) => page.evaluate((plugged) => {
  window.trivelPadPlugged = plugged;
  window.dispatchEvent(new Event(plugged ? 'gamepadconnected' : 'gamepaddisconnected'));
}, plugged);

// Sets buttons (by index: pressed or not) and axes, and waits until the page has read
// the pad since: the key it gave has then reached the game, which took it at once.
// Returns when the page read it, on the page's clock.
async function SetPad(page, { buttons = {}, axes = {} }) {
  await page.evaluate(({ buttons, axes }) => {
    for (const [index, pressed] of Object.entries(buttons))
      Object.assign(window.trivelPad.buttons[index], { pressed, touched: pressed, value: pressed ? 1 : 0 });
    for (const [index, value] of Object.entries(axes)) window.trivelPad.axes[index] = value;
    window.trivelPadSeen = null;
  }, { buttons, axes });
  return (await page.waitForFunction(() => window.trivelPadSeen, null, { timeout: 10000 })).jsonValue();
}

async function Press(page, index) {
  await SetPad(page, { buttons: { [index]: true } });
  await SetPad(page, { buttons: { [index]: false } });
}

test('pad_moves_cycles_and_quits', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url, { before: ScriptedPad });
  await Frames(page, 1);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.trivelPadReads), 0, 'no pad: never read');
  await Plug(page, true);
  // [what the pad does, the columns of the gems after it]
  for (const [what, Act, columns] of [
    ['d-pad left', () => Press(page, 14), [17, 18]],
    ['d-pad right', () => Press(page, 15), [19, 20]],
    ['stick right', () => SetPad(page, { axes: { 0: 0.9 } }), [21, 22]],
    ['stick held', () => SetPad(page, { axes: { 0: 0.95, 1: 0.1 } }), [21, 22]],
    ['stick back and right again', async () => { await SetPad(page, { axes: { 0: 0 } }); await SetPad(page, { axes: { 0: 0.8 } }); }, [23, 24]],
    ['stick left', async () => { await SetPad(page, { axes: { 0: 0 } }); await SetPad(page, { axes: { 0: -0.8 } }); }, [21, 22]],
  ]) {
    await Act();
    assert.deepEqual(GemColumns(await Shot(page)), columns, what);
  }
  await SetPad(page, { axes: { 0: 0 } });
  // Up on the d-pad, and the bottom face button, cycle the column.
  for (const [what, index] of [['d-pad up', 12], ['face button', 0]]) {
    const before = ColumnGems(await Shot(page), 21);
    await Press(page, index);
    const after = ColumnGems(await Shot(page), 21);
    assert.deepEqual(after, [before[2], before[0], before[1]], what);
  }
  // Another button does nothing in play; Back held for a second is Esc.
  await Press(page, 3);
  await page.waitForTimeout(200);
  assert.equal(await page.locator('#status').textContent(), '', 'still playing');
  await SetPad(page, { buttons: { 8: true } });
  await page.waitForTimeout(1000);
  assert.deepEqual(await Ended(page), { words: 'You quit the game with Esc.', small: 'exit status 2', button: 'New game' });
});

test('a_game_by_pad', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url, { before: ScriptedPad });
  await Frames(page, 1);
  await Plug(page, true);
  const status = page.locator('#status');
  for (let presses = 0; (await status.textContent()) === '' && presses < 400; ++presses) {
    const pressed = await page.evaluate(() => performance.now());
    await Press(page, 13);
    await StandingStill(page, pressed);
  }
  assert.equal(await WaitLine(page), 'Game over: press a key or press a button.');
  await Press(page, 2);  // any button ends the wait
  assert.deepEqual(await Ended(page), { words: 'Game over: the game was played to its end.', small: 'exit status 0',
                                        button: 'New game' });
});

// Held directions repeat as a PC keyboard's keys do; up and the face button do not;
// Back counts only once held for a second; after the end, a button starts a new game.
test('pad_repeats_back_holds_and_a_new_game', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url, { before: ScriptedPad });
  await Frames(page, 1);
  await Plug(page, true);
  // [what, the buttons and axes held, for (ms), the keys given: a count, or 'repeats']
  for (const [what, held, release, hold, given] of [
    ['d-pad right', { buttons: { 15: true } }, { buttons: { 15: false } }, 1000, 'repeats'],
    ['stick down', { axes: { 1: 0.9 } }, { axes: { 1: 0 } }, 800, 'repeats'],
    ['d-pad up', { buttons: { 12: true } }, { buttons: { 12: false } }, 1000, 1],
    ['face button', { buttons: { 0: true } }, { buttons: { 0: false } }, 800, 1],
    ['Back for half a second', { buttons: { 8: true } }, { buttons: { 8: false } }, 500, 0],
  ]) {
    const from = (await Timeline(page)).keys.length;
    const pressed = await SetPad(page, held);
    await page.waitForTimeout(hold);
    // Held as long as the page saw it, on its clock, however late a busy machine let
    // the test let go.
    const heldFor = (await SetPad(page, release)) - pressed;
    await page.waitForTimeout(200);
    const keys = (await Timeline(page)).keys.slice(from);
    const times = keys.map((key) => key.time - keys[0].time);
    const figures = `held ${heldFor.toFixed(1)} ms, keys at ${times.map((time) => time.toFixed(1))}; ${Load()}`;
    if (given !== 'repeats') {
      assert.equal(keys.length, given, `${what}: ${figures}`);
      continue;
    }
    const expected = 2 + Math.floor((heldFor - 500) / (1000 / 10.9));
    assert.ok(Math.abs(keys.length - expected) <= 1, `${what}: ${keys.length} keys; ${figures}`);
    assert.ok(times[1] >= 500 && times[1] - 500 <= 2 * Frame, `${what}: the first repeat at ${times[1]} ms; ${figures}`);
    const rate = (keys.length - 2) / ((times[times.length - 1] - times[1]) / 1000);
    assert.ok(rate >= 9.5 && rate <= 12.5, `${what}: ${rate.toFixed(1)} a second; ${figures}`);
  }
  assert.equal(await page.locator('#status').textContent(), '', 'still playing');
  await SetPad(page, { buttons: { 8: true } });
  await page.waitForTimeout(1000);
  assert.equal((await Ended(page)).words, 'You quit the game with Esc.');
  await SetPad(page, { buttons: { 8: false } });
  const origin = await page.evaluate(() => performance.timeOrigin);
  // The button goes down, and the page it was read on makes way for a new one.
  await page.evaluate(() => Object.assign(window.trivelPad.buttons[1], { pressed: true, touched: true, value: 1 }));
  await page.waitForFunction((origin) => performance.timeOrigin !== origin, origin, { timeout: 5000 });
});

// Read once an animation frame while a pad is there; no more once it is gone. Counted
// in the page's own animation frames, however many of them a busy machine runs a second.
test('pad_read_only_while_connected', async ({ browser, url }) => {
  const { page } = await OpenPage(browser, url, { before: ScriptedPad });
  await Frames(page, 1);
  const Counts = () => page.evaluate(() => ({ reads: window.trivelPadReads, frames: window.trivelAnimationFrames,
                                              time: performance.now(), wakes: window.trivelTimeline.wakes }));
  const FramesAfter = async (since, count) => {
    await page.waitForFunction((n) => window.trivelAnimationFrames >= n, since.frames + count, { timeout: 30000 });
    return Counts();
  };
  await Plug(page, true);
  const plugged = await FramesAfter(await Counts(), 2);
  const read = await FramesAfter(plugged, 30);
  const [reads, frames] = [read.reads - plugged.reads, read.frames - plugged.frames];
  assert.ok(Math.abs(reads - frames) <= 1, `${reads} reads in ${frames} animation frames`);
  await Plug(page, false);
  const gone = await FramesAfter(read, 2);
  const later = await FramesAfter(gone, 30);
  assert.equal(later.reads, gone.reads, 'reads after the pad went');
  // A step every 12 ticks, and at most one more for the part step at either end.
  const steps = (later.time - gone.time) / (12 * Tick);
  assert.ok(later.wakes - gone.wakes <= steps + 1, `${later.wakes - gone.wakes} wake-ups in ${steps.toFixed(2)} steps`);
});

await Run();
