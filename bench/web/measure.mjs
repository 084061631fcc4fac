// The browser build's figures, for its notes (no test asserts a time): the bundle's sizes, raw and
// gzip-compressed; from page load to the first frame and to the map in headless Chromium at phone
// size; the frame time while a finger pans the map, against the same pan natively headless (the
// named reference); the memory the page holds. node bench/web/measure.mjs [runs]
import {execFileSync} from 'node:child_process';
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {dump, launch, openPage, site, startSite, waitFor} from '../../tests/web/browser.mjs';

const runs = Number(process.argv[2] || 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// Sizes of what a phone downloads.
let raw = 0;
let compressed = 0;
for (const name of readdirSync(site, {recursive: true})) {
  const file = join(site, name);
  if (!statSync(file).isFile() || name.startsWith('walks')) continue;
  const bytes = readFileSync(file);
  const gz = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  compressed += gz;
  if (/brelmo\.(wasm|data|js)$/.test(name)) console.log(`${name}: ${mb(bytes.length)}, gzip ${mb(gz)}`);
}
console.log(`site total: ${mb(raw)}, gzip ${mb(compressed)} (goal 8 MB)`);

const served = await startSite();
const browser = await launch();
await browser.defaultBrowserContext().overridePermissions(served.url, ['geolocation']);
const loads = [];
const maps = [];
let page;
for (let run = 0; run < runs; ++run) {
  page = await openPage(browser);
  await page.setGeolocation({latitude: 32.6465, longitude: -16.9086});
  await page.setCacheEnabled(false);
  await page.goto(served.url + '?headless=1', {waitUntil: 'domcontentloaded'});
  await waitFor('the map', async () => (await dump(page)).some((node) => node.name === 'MapDockPointer'), 60000);
  const mapAt = await page.evaluate(() => performance.now());
  loads.push(await page.evaluate(() => window.brelmo.firstFrameAt));
  maps.push(mapAt);
  if (run + 1 < runs) await page.close();
}
console.log(`load to first frame: median ${median(loads).toFixed(0)} ms; load to the map: median ${median(maps).toFixed(0)} ms ` +
            `(${runs} runs; the start-up screens take their own time; goal 2000 ms)`);

// Frame times while panning: the app's own work per frame, from the frame loop's hooks.
await new Promise((resolve) => setTimeout(resolve, 1500));
await page.evaluate(() => {
  window.brelmoFrames = [];
  let start = 0;
  Module.preMainLoop = () => { start = performance.now(); };
  Module.postMainLoop = () => { window.brelmoFrames.push(performance.now() - start); };
});
const cdp = await page.createCDPSession();
const finger = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
await finger('touchStart', 200, 600);
for (let i = 1; i <= 60; ++i) {
  await finger('touchMove', 200 - i * 2, 600 - i * 4);
  await new Promise((resolve) => setTimeout(resolve, 16));
}
await finger('touchEnd');
const frames = await page.evaluate(() => window.brelmoFrames);
console.log(`pan in the browser: ${frames.length} frames, median ${median(frames).toFixed(2)} ms, 95th percentile ` +
            `${percentile(frames, 0.95).toFixed(2)} ms (goal 8 ms)`);

const heap = await page.evaluate(() => Module.HEAP8.length);
const metrics = await page.metrics();
const pids = execFileSync('pgrep', ['-P', String(browser.process().pid)], {encoding: 'utf8'}).split('\n').filter(Boolean);
let rss = Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${browser.process().pid}/status`, 'utf8'))[1]) * 1024;
for (const pid of pids) {
  try {
    rss += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;
  } catch {
    // gone
  }
}
console.log(`memory: wasm heap ${mb(heap)}, JS heap used ${mb(metrics.JSHeapUsedSize)}, Chromium's processes ${mb(rss)} resident`);
await browser.close();
served.server.close();
