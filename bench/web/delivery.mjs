// How the site reaches a phone over a slow link, against a reference site measured in the same run
// (no test asserts a time; the figures go into the notes):
//
//   node bench/web/delivery.mjs REFERENCE_SITE [runs] [REFERENCE_SERVE_MJS]
//
// Each site is served from loopback as a static host would serve it: the reference with gzip made
// from its files and `Cache-Control: public, max-age=600` for everything (a usual host), this
// build's site by web/serve.mjs (precompressed files, hashed names cached for a year). Chromium at
// phone size, through a loopback proxy that shapes the link like Lighthouse's "slow 4G" (1.6 Mbit/s
// down, 750 kbit/s up, 150 ms round trip), with the CPU slowed 4 times. Per site: the bytes the server sent until the map
// shows its pointers (the service worker's fetches included), the time from navigation to that, and
// the bytes of a repeat visit.
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {connect, createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {dump, launch, openPage, site, startSite, waitFor} from '../../tests/web/browser.mjs';

const [reference, runsText = '3', referenceServer] = process.argv.slice(2);
if (!reference) throw new Error('usage: node bench/web/delivery.mjs REFERENCE_SITE [runs] [REFERENCE_SERVE_MJS]');
const runs = Number(runsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const slow4g = {latency: 150, down: 1.6e6 / 8, up: 750e3 / 8};

// A shaping proxy on loopback in front of a server: every byte waits half the round trip, and each
// direction's bytes share its rate across all connections (DevTools' own throttling leaves some of
// Chromium's requests unshaped, so the link is shaped where both sites' bytes pass).
function shape(port) {
  const lanes = {down: 0, up: 0};
  const pace = (lane, rate, from, to) => from.on('data', (chunk) => {
    if (lane === 'down') bytes += chunk.length;
    const now = Date.now();
    lanes[lane] = Math.max(lanes[lane], now) + (chunk.length / rate) * 1000;
    const at = lanes[lane] + slow4g.latency / 2;
    setTimeout(() => { if (!to.destroyed) to.write(chunk); }, at - now);
  }).on('end', () => setTimeout(() => to.end(), Math.max(0, lanes[lane] - Date.now()) + slow4g.latency / 2))
    .on('error', () => to.destroy());
  const proxy = createServer((client) => {
    const upstream = connect(port, '127.0.0.1');
    pace('up', slow4g.up, client, upstream);
    pace('down', slow4g.down, upstream, client);
  });
  return new Promise((resolve) => proxy.listen(0, '127.0.0.1', () => resolve(proxy)));
}

// The reference as a compressing host serves it: a .gz beside each text or binary file.
function withGzip(folder) {
  const copy = mkdtempSync(join(tmpdir(), 'brelmo-reference-'));
  cpSync(folder, copy, {recursive: true});
  for (const name of readdirSync(copy, {recursive: true})) {
    const file = join(copy, name);
    if (/\.(js|wasm|data|html|webmanifest)$/.test(name) && statSync(file).isFile()) {
      writeFileSync(file + '.gz', gzipSync(readFileSync(file), {level: 6}));
    }
  }
  return copy;
}

// Bytes down the link (headers included), the worker's own fetches too.
let bytes = 0;

async function visit(browser, url, count) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(url, ['geolocation']);
  const page = await openPage(context);
  await page.setGeolocation({latitude: 32.6465, longitude: -16.9086});
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: Number(process.env.BRELMO_BENCH_CPU || 4)});
  const figures = [];
  for (let visitNumber = 0; visitNumber < count; ++visitNumber) {
    bytes = 0;
    const start = Date.now();
    if (visitNumber === 0) await page.goto(url + '?headless=1', {waitUntil: 'domcontentloaded'});
    else await page.reload({waitUntil: 'domcontentloaded'});
    await waitFor('the map', async () => (await dump(page).catch(() => [])).some((node) => node.name === 'MapDockPointer'), 300000);
    figures.push({seconds: (Date.now() - start) / 1000, bytes});
    if (process.env.BRELMO_BENCH_VERBOSE) console.log(url, visitNumber, figures.at(-1));
    // The worker's first caching and the pictures a map asks for settle before the next visit.
    await new Promise((resolve) => setTimeout(resolve, 3000));
  }
  await context.close();
  return figures;
}

const referenceCopy = withGzip(reference);
const sites = [
  ['reference', await startSite(referenceCopy, {cacheControl: 'public, max-age=600'})],
  ['this build', await startSite(site)],
];
// The reference's own development server too, when named (its serve.mjs: no compression, no-cache).
if (referenceServer) {
  const {serve} = await import(referenceServer);
  sites.push(['reference, its own server', {server: await serve(reference, 0)}]);
}
const proxies = [];
for (const entry of sites) {
  const proxy = await shape(entry[1].server.address().port);
  proxies.push(proxy);
  entry.push(`http://127.0.0.1:${proxy.address().port}/`);
}
const browser = await launch();
const results = {};
for (let run = 0; run < runs; ++run) {
  for (const [name, , url] of sites) {
    const [first, repeat] = await visit(browser, url, 2);
    results[name] ??= {first: [], bytes: [], repeat: []};
    results[name].first.push(first.seconds);
    results[name].bytes.push(first.bytes);
    results[name].repeat.push(repeat.bytes);
  }
}
await browser.close();
for (const [, served] of sites) served.server.close();
for (const proxy of proxies) proxy.close();
rmSync(referenceCopy, {recursive: true, force: true});

const kb = (count) => (count / 1000).toFixed(0) + ' kB';
const base = results.reference;
const ratio = (value, reference) => (reference > 0 ? (value / reference).toFixed(2) + 'x' : 'reference 0');
for (const [name, figures] of Object.entries(results)) {
  const first = median(figures.first);
  const bytes = median(figures.bytes);
  const repeat = median(figures.repeat);
  console.log(`${name}: to the map ${first.toFixed(1)} s (${ratio(first, median(base.first))} the reference), ` +
              `${kb(bytes)} over the wire (${ratio(bytes, median(base.bytes))}), repeat visit ${kb(repeat)} ` +
              `(${ratio(repeat, median(base.repeat))}); ${runs} runs, medians`);
}
