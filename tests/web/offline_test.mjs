// The site away from its server: opened as a file from a downloaded folder, started
// again with the server gone, and a new build put in place of the old one.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { OpenPage, Serve } from './harness.mjs';
import { Ended, Frames, Timeline } from './reading.mjs';
import { Run, test } from './runner.mjs';

// A copy of the site in a folder of its own, removed when `body` is done.
async function InCopy(site, body) {
  const folder = mkdtempSync(join(tmpdir(), 'trivel-site-'));
  try {
    cpSync(site, folder, { recursive: true });
    return await body(folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page plays: it draws the screen, and Esc ends the game in words.
async function Plays(page, what) {
  const frames = await Frames(page, 1);
  assert.equal(frames[0].cells, 2000, `${what}: the whole screen`);
  await page.keyboard.press('Escape');
  assert.deepEqual(await Ended(page), { words: 'You quit the game with Esc.', small: 'exit status 2', button: 'New game' }, what);
}

// Loads the page and waits until its service worker serves it.
async function Controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
}

test('from_a_file', async ({ browser, site }) => {
  const { page, requests } = await OpenPage(browser, pathToFileURL(join(site, 'index.html')).href);
  await Plays(page, 'file');
  for (const request of requests) assert.ok(request.startsWith('file:'), request);
});

// Where the game cannot start from a file, the page says what to do.
test('from_a_file_refused', async ({ browser, site }) => {
  await InCopy(site, async (folder) => {
    rmSync(join(folder, 'trivel.js'));
    const { page } = await OpenPage(browser, pathToFileURL(join(folder, 'index.html')).href);
    await page.locator('#refused').waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await page.locator('#refused').textContent(), /python3 -m http\.server 8000.*open port 8000 of this computer/);
    assert.equal(await page.locator('#page').isVisible(), false, 'no black box of a game that cannot start');
  });
});

test('offline_after_a_visit', async ({ browser, site }) => {
  const server = await Serve(site);
  const { page } = await OpenPage(browser, server.url);
  await Controlled(page);
  await Plays(page, 'first visit');
  server.stop();
  const asked = server.requests.length;
  await page.reload();
  await Plays(page, 'with the server gone');
  assert.deepEqual(server.requests.slice(asked), [], 'requests after the server stopped');
});

// A new build in place of the old: the first load after it may still be the old one,
// the second is the new. The new build's trivel.js marks the page, and its service
// worker lists the new sum, as the build writes it: a file of the same size. On a host
// that answers 304 to a request with the time a file was last changed, to the second,
// the new build's files carry the old ones' times, as two builds in one second would.
test('a_new_build_replaces_the_old', async ({ browser, site }) => {
  for (const host of [{}, { validators: true }]) {
    await InCopy(site, async (folder) => {
      const server = await Serve(folder, host);
      const { page, context } = await OpenPage(browser, server.url);
      await Controlled(page);
      const Build = () => page.evaluate(() => window.trivelBuild || 'old');
      assert.equal(await Build(), 'old');
      const script = join(folder, 'trivel.js'), worker = join(folder, 'sw.js');
      const Sum = (bytes) => createHash('sha256').update(bytes).digest('hex');
      const old = readFileSync(script), times = [script, worker].map((file) => statSync(file).mtime);
      const renewed = Buffer.concat([old, Buffer.from("\nwindow.trivelBuild = 'new';\n")]);
      writeFileSync(script, renewed);
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(Sum(old), Sum(renewed)));
      if (host.validators) for (const [at, file] of [script, worker].entries()) utimesSync(file, times[at], times[at]);
      await page.reload();
      await Frames(page, 1);
      // The new worker takes over this page once it has the new build's files.
      await page.waitForFunction(() => window.trivelTimeline.workerChanges > 0, null, { timeout: 15000 });
      await page.reload();
      assert.equal(await Build(), 'new', `the second load after the new build, ${JSON.stringify(host)}`);
      await Plays(page, 'the new build');
      await context.close();
      server.close();
    });
  }
});

// A host that sends /index.html on to / (as several static hosts do): the page plays
// on every visit after the first, online and offline.
test('a_host_that_redirects_the_page', async ({ browser, site }) => {
  const server = await Serve(site, { redirects: { '/index.html': '/' } });
  const { page } = await OpenPage(browser, server.url);
  await Controlled(page);
  await Plays(page, 'first visit');
  await page.reload();
  await Plays(page, 'second visit');
  server.stop();
  await page.reload();
  await Plays(page, 'offline');
});

// The browser's cache storage cleared while the service worker stays: the next load
// online keeps the site again, and the one after plays offline.
test('a_cleared_cache_is_filled_again', async ({ browser, site }) => {
  const server = await Serve(site);
  const { page } = await OpenPage(browser, server.url);
  await Controlled(page);
  await page.evaluate(async () => { for (const name of await caches.keys()) await caches.delete(name); });
  await page.reload();
  await Plays(page, 'online, with the cache cleared');
  await page.waitForFunction(async () => (await (await caches.open('trivel-files')).keys()).length >= 7, null,
                             { timeout: 15000, polling: 200 });
  server.stop();
  await page.reload();
  await Plays(page, 'offline after that');
});

// What the page says when it cannot start, one cause each in words of its own: the
// server failed (and its status), the network failed, the file came cut short, the
// browser has no WebAssembly.
test('why_the_game_does_not_start', async ({ browser, site }) => {
  const NoWebAssembly = () => { delete window.WebAssembly; };
  const Causes = [/The server failed: it answered 500 Internal Server Error/, /The network failed/, /arrived damaged/,
                  /This browser cannot run the game: it needs WebAssembly/];
  for (const [host, before, cause] of [[{ fails: { '/trivel.js': 500 } }, undefined, 0],
                                       [{ fails: { '/trivel.js': 0 } }, undefined, 1],
                                       [{ truncated: ['/trivel.js'] }, undefined, 2],
                                       [{}, NoWebAssembly, 3]]) {
    const server = await Serve(site, host);
    const { page, context } = await OpenPage(browser, server.url, { before });
    const what = JSON.stringify(host) + (before ? ' without WebAssembly' : '');
    await page.locator('#refused').waitFor({ state: 'visible', timeout: 5000 });
    const words = await page.locator('#refused').textContent();
    assert.deepEqual(Causes.map((words) => words.source).filter((_, at) => Causes[at].test(words)), [Causes[cause].source],
                     `${what}: ${words}`);
    assert.equal(await page.locator('#page').isVisible(), false, `${what}: no black box`);
    await context.close();
    server.close();
  }
});

await Run();
