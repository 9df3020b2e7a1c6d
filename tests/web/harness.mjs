// What every browser test and the measuring script share: a static file server for
// the site on the loopback address, and headless Chromium driven by playwright-core.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// Serves the files of `folder` as any static server would, with no special headers,
// keeping the path of every request; stop() ends it and every connection it has.
// `host` gives it the habits of other hosts, read at each request so that a test may
// change them: `redirects` { path: where to }, `fails` { path: status, or 0 to cut the
// connection }, `truncated` [paths served with half their bytes], and `validators`
// (a Last-Modified to the second, and 304 to a request whose If-Modified-Since has it).
export async function Serve(folder, host = {}) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    requests.push(path);
    if (host.redirects?.[path]) {
      response.writeHead(301, { Location: host.redirects[path] });
      return response.end();
    }
    if (host.fails && path in host.fails) {
      if (!host.fails[path]) return request.socket.destroy();
      response.writeHead(host.fails[path]);
      return response.end();
    }
    const file = join(folder, normalize(path === '/' ? '/index.html' : path));
    try {
      let body = await readFile(file);
      const headers = { 'Content-Type': Types[extname(file)] || 'application/octet-stream' };
      if (host.validators) {
        const modified = Math.floor((await stat(file)).mtimeMs / 1000) * 1000;
        headers['Last-Modified'] = new Date(modified).toUTCString();
        if (Date.parse(request.headers['if-modified-since'] || '') >= modified) {
          response.writeHead(304, headers);
          return response.end();
        }
      }
      if (host.truncated?.includes(path)) body = body.subarray(0, body.length >> 1);
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const stop = () => {
    server.close();
    server.closeAllConnections();
  };
  return { url: `http://127.0.0.1:${server.address().port}/`, requests, close: stop, stop };
}

// Debian's Chromium, headless, on a fresh profile; without its sandbox only as root,
// where it will not start with one.
export function Launch() {
  return chromium.launch({
    executablePath: process.env.TRIVEL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// The record of what the page does (window.trivelTimeline), which the site does not
// carry: added to each page before its own scripts.
export const TimelineScript = join(dirname(fileURLToPath(import.meta.url)), 'page_timeline.js');

// A page of the site in a window of the given size, with its timeline and every URL it
// and its service worker asked for; `before` runs in the page before its own scripts,
// and `touch` makes it a phone's: a touch screen, a mobile viewport. With `paused` the
// page's clocks (performance.now(), Date, its timers) stand still from the start, and
// move only as the test runs them with the page clock it is given (PageClock below).
export async function OpenPage(browser, url, { width = 1024, height = 640, scale = 1, before, touch = false,
                                               paused = false } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             hasTouch: touch, isMobile: touch });
  await context.addInitScript({ path: TimelineScript });
  if (before) await context.addInitScript(before);
  const page = await context.newPage();
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  const clock = paused ? await PageClock(page) : null;
  // The load event waits for page time: a paused page has loaded once its clock has run.
  await page.goto(url, { waitUntil: paused ? 'commit' : 'load' });
  return { page, context, requests, clock };
}

// Chromium's virtual time for one page: the page's time passes only in Run, and there
// as fast as the page can go, however busy the machine, so that every time the page
// stamps is exactly what the game asked for. Keys still arrive at once while the clock
// stands, and a wait for a state (waitForFunction) still works; what needs the
// compositor (a screenshot) may need the clock to move (While). Touches and animation
// frames do not keep to virtual time: the tests of fingers and pads keep the real one.
export async function PageClock(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setVirtualTimePolicy', { policy: 'pause' });
  const clock = {
    // Lets `ms` of page time pass (none while the page waits for the network), then
    // stands the clock again.
    async Run(ms) {
      let timer;
      const expired = new Promise((resolve, reject) => {
        cdp.once('Emulation.virtualTimeBudgetExpired', resolve);
        timer = setTimeout(() => reject(new Error(`the page's clock did not run ${ms} ms in 20 s`)), 20000);
      });
      await cdp.send('Emulation.setVirtualTimePolicy', { policy: 'pauseIfNetworkFetchesPending', budget: ms, maxVirtualTimeTaskStarvationCount: 100 });
      await expired.finally(() => clearTimeout(timer));
    },
    // Runs the clock a `step` of page time at a time until `condition(arg)`, evaluated
    // in the page, gives something true, and returns it; fails after `most` ms of page
    // time with `what`.
    async RunUntil(condition, arg, { step = 10, most = 10000, what = 'a state of the page' } = {}) {
      for (let run = 0; ; run += step) {
        const value = await page.evaluate(condition, arg);
        if (value) return value;
        if (run >= most) throw new Error(`no ${what} after ${run} ms of page time`);
        await clock.Run(step);
      }
    },
    // What `promise` gives once it settles, the clock running a tenth of a millisecond
    // at a time meanwhile: what waits for the compositor (a screenshot) may wait until
    // the page's clock moves. Fails after `most` ms of page time.
    async While(promise, what, most = 1000) {
      let settled = false;
      promise.then(() => { settled = true; }, () => { settled = true; });
      for (let ran = 0; !settled; ran += 0.1) {
        if (ran >= most) throw new Error(`${what} not done in ${most} ms of page time`);
        await clock.Run(0.1);
      }
      return promise;
    },
  };
  return clock;
}
