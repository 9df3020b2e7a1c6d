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
// and `touch` makes it a phone's: a touch screen, a mobile viewport.
export async function OpenPage(browser, url, { width = 1024, height = 640, scale = 1, before, touch = false } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             hasTouch: touch, isMobile: touch });
  await context.addInitScript({ path: TimelineScript });
  if (before) await context.addInitScript(before);
  const page = await context.newPage();
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  await page.goto(url);
  return { page, context, requests };
}
