// Touches as a player means them: held buttons repeat as a PC keyboard's keys do, a
// drop in one touch, a finger that slides off a button lets it go, a button answers a
// screen reader's click once, and the first touch is drawn at once.
import assert from 'node:assert/strict';
import { ColumnGems, Ended, Frame, GemColumns, Gems, Shot, Timeline } from './reading.mjs';
import { Run, test } from './runner.mjs';
import { Centre, Finger, Keys, Phone, Swipe, Tap, Wait } from './phone_fingers.mjs';

const Typematic = { after: 500, every: 1000 / 10.9 };  // a PC keyboard's default, milliseconds

// Holds a button for `hold` ms and returns the keys it gave, each time from the press.
async function Hold(page, cdp, name, hold) {
  const from = (await Timeline(page)).keys.length;
  await Finger.Down(cdp, await Centre(page, name));
  await Wait(hold);
  await Finger.Up(cdp);
  await Wait(300);  // nothing more once let go
  const keys = await Keys(page, from);
  return keys.map((key) => key.time - (keys[0] ? keys[0].time : 0));
}

// The rows of the screen that show the falling column's gems in a screen column.
function GemRows(shot, column) {
  const rows = [];
  for (let row = 3; row <= 20; ++row) if (Gems.includes(shot.At(column, row, 4, 8))) rows.push(row);
  return rows;
}

test('held_buttons_repeat_like_a_keyboard', async ({ browser, url }) => {
  // [button, held for (ms), whether it repeats]
  for (const [name, hold, repeats] of [['Left', 1000, true], ['Right', 700, true], ['Down', 800, true],
                                       ['Up', 1000, false]]) {
    const { page, context, cdp } = await Phone(browser, url);
    const times = await Hold(page, cdp, name, hold);
    if (!repeats) {
      assert.deepEqual(times, [0], `${name}: once`);
    } else {
      const expected = 1 + Math.floor((hold - Typematic.after) / Typematic.every) + 1;
      assert.ok(Math.abs(times.length - expected) <= 1, `${name} held ${hold} ms: ${times.length} keys at ${times}`);
      assert.ok(Math.abs(times[1] - Typematic.after) <= 2 * Frame, `${name}: the first repeat at ${times[1]} ms`);
      const rate = (times.length - 2) / ((times[times.length - 1] - times[1]) / 1000);
      assert.ok(rate >= 9.5 && rate <= 12.5, `${name}: ${rate.toFixed(1)} a second`);
      assert.ok(times[times.length - 1] <= hold + 2 * Frame, `${name}: a key at ${times[times.length - 1]} ms, let go at ${hold}`);
    }
    await context.close();
  }
});

test('a_held_button_crosses_the_well', async ({ browser, url }) => {
  const { page, context, cdp } = await Phone(browser, url);
  for (let tap = 0; tap < 3; ++tap) await Tap(cdp, await Centre(page, 'Left'));
  await Wait(100);
  assert.deepEqual(GemColumns(await Shot(page)), [13, 14], 'at the left wall');
  const pressed = Date.now();
  await Finger.Down(cdp, await Centre(page, 'Right'));
  await page.waitForFunction(() => window.trivelTimeline.keys.length >= 3 + 5, null, { timeout: 3000, polling: 5 });
  const crossed = Date.now() - pressed;
  await Wait(50);
  assert.deepEqual(GemColumns(await Shot(page)), [23, 24], 'at the right wall');
  await Finger.Up(cdp);
  assert.ok(crossed <= Typematic.after + 4 * Typematic.every + 150, `crossed in ${crossed} ms`);
  console.log(`crossed the well (five columns) with one held touch in ${crossed} ms`);
  await context.close();
});

test('a_drop_in_one_touch', async ({ browser, url }) => {
  // [how, the column's bottom gem's screen row when it drops]
  for (const [how, row] of [['Drop', 5], ['Drop', 19], ['swipe', 5], ['swipe', 18]]) {
    const what = `${how} from row ${row}`;
    const { page, context, cdp } = await Phone(browser, url);
    const drop = how === 'Drop' ? await Centre(page, 'Drop') : null;
    const canvas = (await Timeline(page)).layout;
    const well = [(canvas.x + canvas.width / 4) * canvas.cssPerPixel, (canvas.y + canvas.height / 3) * canvas.cssPerPixel];
    for (let started = Date.now(); ; await Wait(20)) {
      const rows = GemRows(await Shot(page), 19);
      if (rows[rows.length - 1] >= row) break;
      assert.ok(Date.now() - started < 12000, `${what}: the column falls`);
    }
    const from = (await Timeline(page)).keys.length;
    if (drop) await Tap(cdp, drop);
    else await Swipe(cdp, well);
    const downs = (await Keys(page, from)).filter((key) => key.type !== 'pointerdown' || how === 'Drop');
    // Both Downs in one moment: the second is discarded with the landing if the first lands it.
    assert.ok(downs.length >= 2 && downs[downs.length - 1].time === downs[downs.length - 2].time, `${what}: ${JSON.stringify(downs)}`);
    await Wait(400);
    const shot = await Shot(page);
    // Landed on the floor, unless its three gems were alike and went at once.
    const score = await page.locator('#score').textContent();
    assert.ok(GemRows(shot, 19).includes(20) || score === 'Score 1', `${what}: landed`);
    // The next column comes at the top and falls at the first pace, one row in 0.6 s.
    assert.deepEqual(GemRows(shot, 19).slice(0, 3), [3, 4, 5], `${what}: the next column at the top`);
    await Wait(500);
    assert.ok(GemRows(await Shot(page), 19)[0] <= 4, `${what}: the next column is not hurried`);
    await context.close();
  }
});

test('a_finger_sliding_off_lets_go', async ({ browser, url }) => {
  // [button, held on it (ms), then off it (ms), the keys it gave]
  for (const [name, on, off, count] of [['Esc', 300, 1200, 0], ['Left', 200, 1000, 1], ['Down', 550, 600, 2]]) {
    const { page, context, cdp } = await Phone(browser, url);
    const from = (await Timeline(page)).keys.length;
    const [x, y] = await Centre(page, name);
    await Finger.Down(cdp, [x, y]);
    await Wait(on);
    await Finger.Move(cdp, [x, y - 90]);
    await Wait(off);
    await Finger.Up(cdp);
    const keys = await Keys(page, from);
    assert.equal(keys.length, count, `${name}: ${JSON.stringify(keys)}`);
    assert.equal(await page.locator('#status').textContent(), '', `${name}: still playing`);
    await context.close();
  }
});

test('buttons_answer_a_click_once', async ({ browser, url }) => {
  const { page, context, cdp } = await Phone(browser, url);
  // [what, how, the gems' columns after it]
  for (const [what, Act, columns] of [
    ['a click with no press before it', () => page.getByRole('button', { name: 'Left', exact: true }).evaluate((button) => button.click()), [17, 18]],
    ['a tap: its press and its click', async () => Tap(cdp, await Centre(page, 'Right')), [19, 20]],
    ['a tap of Left again', async () => Tap(cdp, await Centre(page, 'Left')), [17, 18]],
  ]) {
    await Act();
    await Wait(150);
    assert.deepEqual(GemColumns(await Shot(page)), columns, what);
  }
  const before = ColumnGems(await Shot(page), 17);
  await page.getByRole('button', { name: 'Up', exact: true }).evaluate((button) => button.click());
  await Wait(150);
  assert.deepEqual(ColumnGems(await Shot(page), 17), [before[2], before[0], before[1]], 'Up by a click');
  await page.getByRole('button', { name: 'Esc', exact: true }).evaluate((button) => button.click());
  assert.equal((await Ended(page)).words, 'You quit the game with Esc.');
  await context.close();
});

// The first touch moves the column in the next frame; the sound wakes after that.
test('the_first_touch_is_not_late', async ({ browser, url }) => {
  const Count = () => {
    const Made = window.AudioContext;
    window.AudioContext = function (...args) {
      window.trivelAudioMade = performance.now();
      return new Made(...args);
    };
  };
  const { page, context, cdp } = await Phone(browser, url, { before: Count });
  await Tap(cdp, await Centre(page, 'Left'));
  await page.waitForFunction(() => window.trivelTimeline.keys[0].frame > 0 && window.trivelAudioMade > 0, null,
                             { timeout: 3000 });
  const [key, made] = await page.evaluate(() => [window.trivelTimeline.keys[0], window.trivelAudioMade]);
  console.log(`first touch: frame ${key.frame - key.time} ms, audio ${made - key.frame} ms after`);
  assert.ok(key.frame - key.time <= 3 * Frame, `the move's frame ${key.frame - key.time} ms after the touch`);
  assert.ok(made >= key.frame, `the audio made ${made - key.frame} ms after the frame`);
  await context.close();
});

await Run();
