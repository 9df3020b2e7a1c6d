// Runs one test of a browser test file on its own browser and server:
//   node FILE_test.mjs SITE_FOLDER TEST_NAME
// A test file declares its tests with test(name, body) and ends with `await Run()`;
// each body gets { browser, url, server, site }: the browser of `launch`, headless
// Chromium driven by playwright-core unless the file names another.
import { Launch, Serve } from './harness.mjs';
import { Load } from './reading.mjs';

const Tests = {};
export function test(name, body) { Tests[name] = body; }

export async function Run(launch = Launch) {
  const [site, name] = process.argv.slice(2);
  if (!Tests[name]) {
    console.error(`usage: node ${process.argv[1]} SITE_FOLDER TEST_NAME; tests: ${Object.keys(Tests).join(' ')}`);
    process.exit(2);
  }
  const server = await Serve(site);
  const browser = await launch();
  const started = performance.now();
  // Before CTest's limit of 120 s ends the test without a word.
  setTimeout(() => {
    console.error(`${name}: still running after 110 s, ${Load()}`);
    process.exit(1);
  }, 110000).unref();
  try {
    await Tests[name]({ browser, url: server.url, server, site });
    console.log(`${name}: passed`);
  } catch (error) {
    console.error(`${name}: ${error.stack}`);
    console.error(`${name}: failed after ${((performance.now() - started) / 1000).toFixed(1)} s, ${Load()}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

