// The screen at the display's own pixels: at every pixel ratio and zoom (a browser's
// zoom is a pixel ratio to the page) the screen is drawn at the largest whole number
// of device pixels a font pixel that fits the window, every line of the frames one
// stroke wide, nothing smoothed; only a window too small for that shrinks it.
import assert from 'node:assert/strict';
import { OpenPage } from './harness.mjs';
import { AssertVgaOnly, Frames, Shot, Yellow } from './reading.mjs';
import { Run, test } from './runner.mjs';

// The lengths of the runs of `colour` along a line of device pixels.
function Runs(picture, colour, from, step, count) {
  const runs = [];
  let run = 0;
  for (let at = 0; at < count; ++at) {
    const [x, y] = [from[0] + step[0] * at, from[1] + step[1] * at];
    if (picture.At(x, y) === colour) ++run;
    else if (run) runs.push(run), (run = 0);
  }
  if (run) runs.push(run);
  return runs;
}

// The well's frame in yellow: across its sides (one line) in the middle of each cell,
// and down through its top and bottom edges (two lines), each `unit` pixels wide.
function AssertStrokes(shot, what) {
  const { picture, unit } = shot;
  const [left, top] = [shot.box.x - (shot.shown.left - 1) * 9 * unit, shot.box.y - (shot.shown.top - 1) * 16 * unit];
  const Cell = (column, row) => [left + (column - 1) * 9 * unit, top + (row - 1) * 16 * unit];
  for (let row = 2; row <= 21; ++row)
    for (const column of [10, 27]) {
      const [x, y] = Cell(column, row);
      const runs = Runs(picture, Yellow, [x, y + 8 * unit], [1, 0], 9 * unit);
      assert.deepEqual(runs, [unit], `${what}: the side in cell ${column},${row}`);
    }
  for (const [column, row] of [[11, 1], [12, 1], [25, 1], [26, 1], ...[...Array(16).keys()].map((i) => [11 + i, 22])]) {
    const [x, y] = Cell(column, row);
    const runs = Runs(picture, Yellow, [x + 4 * unit, y], [0, 1], 16 * unit);
    assert.deepEqual(runs, [unit, unit], `${what}: the edge in cell ${column},${row}`);
  }
}

test('sharp_at_every_ratio', async ({ browser, url }) => {
  // [window, device pixels a CSS pixel (a display's ratio, or a zoom), the device
  //  pixels a font pixel expected, or null for the largest that fits]
  for (const [width, height, ratio, unit] of [
    [1024, 640, 1, 1], [1366, 768, 2, 3], [1600, 1000, 1, 2], [1024, 640, 1.25, null], [1366, 768, 1.25, null],
    [1024, 640, 1.5, null], [1280, 800, 1.75, null], [1024, 640, 2, 2], [1024, 640, 3, 4], [1024, 640, 1.1, null],
    [1280, 900, 0.8, null], [1920, 1080, 1.75, null],
  ]) {
    const what = `${width}x${height} at ${ratio}`;
    const { page, context } = await OpenPage(browser, url, { width, height, scale: ratio });
    await Frames(page, 1);
    const shot = await Shot(page);
    // The canvas is the screen in device pixels, at the largest whole scale that fits
    // the part the page leaves it.
    const [canvasWidth, stage] = await page.evaluate(() =>
      [document.getElementById('screen').width, document.getElementById('stage').getBoundingClientRect().toJSON()]);
    assert.equal(canvasWidth, 720 * shot.unit, what);
    const room = [Math.floor(stage.right * ratio) - Math.ceil(stage.left * ratio),
                  Math.floor(stage.bottom * ratio) - Math.ceil(stage.top * ratio)];
    assert.ok(shot.unit * 720 <= room[0] && shot.unit * 400 <= room[1], `${what}: unit ${shot.unit} in ${room}`);
    assert.ok((shot.unit + 1) * 720 > room[0] || (shot.unit + 1) * 400 > room[1], `${what}: ${shot.unit + 1} fits ${room}`);
    if (unit) assert.equal(shot.unit, unit, what);
    // Centred in that part, to a device pixel.
    const [spareX, spareY] = [room[0] - shot.box.width, room[1] - shot.box.height];
    assert.ok(Math.abs(shot.box.x - Math.ceil(stage.left * ratio) - spareX / 2) <= 1, `${what}: across`);
    assert.ok(Math.abs(shot.box.y - Math.ceil(stage.top * ratio) - spareY / 2) <= 1, `${what}: down`);
    AssertVgaOnly(shot, what);
    AssertStrokes(shot, what);
    await context.close();
  }
});

test('shrunk_in_a_small_window', async ({ browser, url }) => {
  for (const [width, height, ratio] of [[500, 400, 1], [400, 300, 1.5]]) {
    const what = `${width}x${height} at ${ratio}`;
    const { page, context } = await OpenPage(browser, url, { width, height, scale: ratio });
    await Frames(page, 1);
    const canvas = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
    assert.deepEqual(canvas, [720, 400], what);
    const shown = await page.locator('#screen').boundingBox();
    assert.ok(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= width && shown.y + shown.height <= height, `${what}: ${JSON.stringify(shown)}`);
    assert.ok(Math.abs(shown.width / shown.height - 720 / 400) < 0.01, what);
    assert.ok(shown.width * ratio < 720, `${what}: shrunk`);
    await context.close();
  }
});

await Run();
