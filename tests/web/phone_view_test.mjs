// The page on phones and tablets: the well, the SCORE window and the score as large as
// the room beside the buttons allows, at whole device pixels; the buttons, the help
// line and the status line never over them and inside the display's safe area.
import assert from 'node:assert/strict';
import { AssertVgaOnly, Ended, Gems, Grey, Shot, Timeline } from './reading.mjs';
import { Run, test } from './runner.mjs';
import { Box, Canvas, Centre, Finger, Overlap, Phone, Shown, Tap, Wait, Within } from './phone_fingers.mjs';

// The width in CSS pixels of the first gem in the well, read across its middle.
function GemWidth(shot, ratio) {
  for (let row = 3; row <= 20; ++row) {
    const colour = shot.At(19, row, 4, 8);
    if (!Gems.includes(colour)) continue;
    // Device pixels left and right of the middle of its left cell, through At's font pixels.
    const Same = (pixels) => shot.At(19, row, 4 + pixels / shot.unit, 8) === colour;
    let [left, right] = [0, 0];
    while (Same(-(left + 1))) ++left;
    while (Same(right + 1)) ++right;
    return (left + right + 1) / ratio;
  }
  assert.fail('no gem in the well');
}

// The height in CSS pixels of the score's digits: the rows of its field that show grey.
async function DigitHeight(page, shot, ratio) {
  const part = (await Timeline(page)).layout.parts.find((part) => part.cells.left === 60 && part.cells.top === 24);
  assert.ok(part, 'the score is shown');
  const rows = [];
  for (let y = part.y; y < part.y + 16 * part.unit; ++y)
    for (let x = part.x; x < part.x + 5 * 9 * part.unit; ++x)
      if (shot.picture.At(x, y) === Grey) { rows.push(y); break; }
  assert.ok(rows.length > 0, 'the score shows digits');
  return (rows[rows.length - 1] - rows[0] + 1) / ratio;
}

test('the_well_fills_the_phone', async ({ browser, url }) => {
  // [window, pixel ratio, the narrowest gem in CSS pixels]
  for (const [width, height, scale, gem] of [
    [360, 640, 2, 18], [360, 640, 3, 18], [640, 360, 2, 18], [640, 360, 3, 18], [390, 844, 2, 24],
    [390, 844, 3, 24], [844, 390, 3, 18], [412, 915, 2.625, 24], [820, 1180, 2, 36],
  ]) {
    const what = `${width}x${height} at ${scale}`;
    const { page, context, cdp } = await Phone(browser, url, { width, height, scale });
    const shot = await Shot(page);
    const gemWidth = GemWidth(shot, scale);
    assert.ok(gemWidth >= gem, `${what}: a gem is ${gemWidth} CSS px wide`);
    AssertVgaOnly(shot, what);
    // The first landing shows the score (0, or 1 for a column of three alike).
    await Tap(cdp, await Centre(page, 'Drop'));
    await page.waitForFunction(() => /^Score \d$/.test(document.getElementById('score').textContent));
    await Wait(100);
    const digits = await DigitHeight(page, await Shot(page), scale);
    assert.ok(digits >= 12, `${what}: the score's digits are ${digits} CSS px tall`);
    console.log(`${what}: a gem ${gemWidth} CSS px wide, the score's digits ${digits} CSS px tall`);
    // Every part in the window, and nothing of the page over them.
    const canvas = await Canvas(page);
    for (const part of canvas.parts)
      assert.ok(Within(part, { right: width, bottom: height }), `${what}: ${JSON.stringify(part)} in the window`);
    for (const shown of await Shown(page))
      for (const part of canvas.parts) assert.ok(!Overlap(shown, part), `${what}: ${shown.name} over ${JSON.stringify(part.cells)}`);
    await context.close();
  }
});

test('help_and_a_new_game_by_the_buttons', async ({ browser, url }) => {
  for (const [width, height] of [[360, 640], [640, 360]]) {
    const what = `${width}x${height}`;
    const { page, context, cdp } = await Phone(browser, url, { width, height });
    const help = page.locator('#help');
    assert.ok(await help.isVisible(), what);
    assert.match(await help.textContent(), /cycles.*drops.*hold Esc/, what);
    const canvas = await Canvas(page);
    const helpBox = await help.boundingBox();
    assert.ok(Within(helpBox, { right: width, bottom: height }) && !Overlap(helpBox, canvas), `${what}: ${JSON.stringify(helpBox)}`);
    // Quit with a held Esc: New game is a finger's size, clear of the screen, and starts one.
    const esc = await Centre(page, 'Esc');
    await Finger.Down(cdp, esc);
    await Ended(page);
    await Finger.Up(cdp);
    const again = await Box(page, 'New game');
    assert.ok(again.width >= 44 && again.height >= 44, `${what}: New game is ${again.width}x${again.height}`);
    assert.ok(Within(again, { right: width, bottom: height }) && !Overlap(again, canvas), `${what}: ${JSON.stringify(again)}`);
    const origin = await page.evaluate(() => performance.timeOrigin);
    await Tap(cdp, [again.x + again.width / 2, again.y + again.height / 2]);
    await page.waitForFunction((origin) => performance.timeOrigin !== origin && window.trivelTimeline.frames.length > 0,
                               origin, { timeout: 10000 });
    await context.close();
  }
});

test('controls_inside_the_safe_area', async ({ browser, url }) => {
  // [window, the display's insets (CSS pixels)]
  for (const [width, height, insets] of [
    [844, 390, { left: 47, right: 47, bottom: 21 }], [640, 360, { left: 30, right: 0, bottom: 0 }],
    [390, 844, { top: 47, bottom: 34 }],
  ]) {
    const what = `${width}x${height} with ${JSON.stringify(insets)}`;
    const { page, context, cdp } = await Phone(browser, url, { width, height, scale: 2 });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await Wait(200);
    const safe = { left: insets.left || 0, top: insets.top || 0, right: width - (insets.right || 0),
                   bottom: height - (insets.bottom || 0) };
    const canvas = await Canvas(page);
    assert.ok(Within(canvas, safe), `${what}: the screen ${JSON.stringify(canvas)}`);
    for (const shown of await Shown(page)) assert.ok(Within(shown, safe), `${what}: ${shown.name} ${JSON.stringify(shown)}`);
    if (width === 640) assert.ok(18 * (await Timeline(page)).layout.unit / 2 >= 18, `${what}: the gems kept their size`);
    await context.close();
  }
});

test('full_screen_by_its_button', async ({ browser, url }) => {
  const { page, context, cdp } = await Phone(browser, url);
  const full = await Centre(page, 'Full screen');
  await Tap(cdp, full);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
  await Tap(cdp, await Centre(page, 'Leave full screen'));
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  assert.equal(await page.locator('#status').textContent(), '', 'the game goes on');
  await context.close();
});

// The text of each part of the page a screen reader announces politely, as the
// browser's accessibility tree gives it.
async function Polite(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const Text = (node) => node.role?.value === 'StaticText' ? node.name.value
    : (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(Text).join('');
  return nodes.filter((node) => (node.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite'))
    .map(Text).filter((text) => text !== '');
}

test('the_game_in_words', async ({ browser, url }) => {
  const { page, context, cdp } = await Phone(browser, url);
  await page.evaluate(() => {
    window.trivelSaid = [];
    const score = document.getElementById('score');
    new MutationObserver(() => window.trivelSaid.push(score.textContent)).observe(score, { childList: true, characterData: true, subtree: true });
  });
  // Each landing writes the score; it is said when it changes, not at every landing.
  for (let landing = 1; landing <= 3; ++landing) {
    const frames = (await Timeline(page)).frames.length;
    await Tap(cdp, await Centre(page, 'Drop'));
    await page.waitForFunction((frames) => window.trivelTimeline.frames.length > frames + 3, frames);
    await Wait(900);
  }
  const said = await page.evaluate(() => window.trivelSaid);
  assert.match(said[0], /^Score [01]$/);
  said.forEach((text, at) => {
    assert.match(text, /^Score \d+$/);
    assert.notEqual(text, said[at - 1], `said twice: ${said}`);
  });
  assert.ok((await Polite(cdp)).includes(said[said.length - 1]), JSON.stringify(await Polite(cdp)));
  // The end, in words.
  await Finger.Down(cdp, await Centre(page, 'Esc'));
  await Ended(page);
  await Finger.Up(cdp);
  assert.ok((await Polite(cdp)).some((text) => /^You quit the game with Esc\./.test(text)), JSON.stringify(await Polite(cdp)));
  await context.close();
});

await Run();
