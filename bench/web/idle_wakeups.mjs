// The browser build's frames while the map is left alone, in headless Chromium at phone size:
// frames run per idle second (the app's frame loop, counted by emscripten's postMainLoop hook),
// against the native figure in bench/screen_opening_bench.cpp. BRELMO_WEB_SITE names another
// build's site to measure it the same way. node bench/web/idle_wakeups.mjs [seconds]
import {dump, launch, openPage, site, startSite, waitFor} from '../../tests/web/browser.mjs';

const seconds = Number(process.argv[2] || 10);
const served = await startSite();
const browser = await launch();
await browser.defaultBrowserContext().overridePermissions(served.url, ['geolocation']);
try {
  const page = await openPage(browser);
  await page.setGeolocation({latitude: 32.6465, longitude: -16.9086});
  await page.goto(served.url + '?headless=1', {waitUntil: 'domcontentloaded'});
  await waitFor('the map', async () => (await dump(page)).some((node) => node.name === 'MapDockPointer'), 60000);
  // Past the start-up screens' transitions and the first tiles.
  await new Promise((resolve) => setTimeout(resolve, 3000));
  await page.evaluate(() => {
    window.brelmoIdleFrames = 0;
    Module.postMainLoop = () => { ++window.brelmoIdleFrames; };
  });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const frames = await page.evaluate(() => window.brelmoIdleFrames);
  console.log(`${site}: ${frames} frames in ${seconds} idle seconds on the map: ${(frames / seconds).toFixed(1)} a second`);
} finally {
  await browser.close();
  served.server.close();
}
