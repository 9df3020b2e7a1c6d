// Debian's Firefox ESR and Chromium driven over WebDriver BiDi by puppeteer-core, for
// the tests that play the page in both: the browsers at their Debian paths (or
// TRIVEL_FIREFOX, TRIVEL_CHROMIUM), each on a fresh profile; nothing is downloaded.
import { readFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { TimelineScript } from './harness.mjs';

const Paths = { firefox: process.env.TRIVEL_FIREFOX || '/usr/bin/firefox-esr',
                chromium: process.env.TRIVEL_CHROMIUM || '/usr/bin/chromium' };

// Firefox, headless, with `prefs` set in its fresh profile.
export function LaunchFirefox(prefs = {}) {
  return puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
                            executablePath: Paths.firefox, extraPrefsFirefox: prefs });
}

// Both browsers, headless; close() ends both.
export async function LaunchBoth() {
  const firefox = await LaunchFirefox();
  const chromium = await puppeteer.launch({
    browser: 'chrome', protocol: 'webDriverBiDi', headless: true, executablePath: Paths.chromium,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  return { firefox, chromium, close: () => Promise.all([firefox.close(), chromium.close()]) };
}

// A page of the site in a fresh context of `browser`, with the timeline the tests read
// and `before` run before the page's own scripts. What it offers is what reading.mjs
// asks of a page (evaluate, waitForFunction, screenshot), as Playwright's page has it;
// `raw` is puppeteer's page.
export async function OpenBidiPage(browser, url, { width = 1024, height = 640, before } = {}) {
  const context = await browser.createBrowserContext();
  const raw = await context.newPage();
  await raw.setViewport({ width, height });
  await raw.evaluateOnNewDocument(readFileSync(TimelineScript, 'utf8'));
  if (before) await raw.evaluateOnNewDocument(before);
  await raw.goto(url);
  return {
    raw,
    evaluate: (body, argument) => raw.evaluate(body, argument),
    waitForFunction: (body, argument, options = {}) => raw.waitForFunction(body, options, argument),
    screenshot: async () => Buffer.from(await raw.screenshot()),
    keyboard: raw.keyboard,
    waitForTimeout: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    reload: () => raw.reload(),
    close: () => context.close(),
  };
}
