// Runs one test of a browser test file on its own browser and server:
//   node FILE_test.mjs SITE_FOLDER TEST_NAME
// A test file declares its tests with test(name, body) and ends with `await Run()`;
// each body gets { browser, url, server, site }: the browser of `launch`, headless
// Chromium driven by playwright-core unless the file names another.
import { Launch, Serve } from './harness.mjs';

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
  try {
    await Tests[name]({ browser, url: server.url, server, site });
    console.log(`${name}: passed`);
  } catch (error) {
    console.error(`${name}: ${error.stack}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}
