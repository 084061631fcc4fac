// How the site reaches a phone: the server answers like a good static host (encodings, ETag/304,
// cache headers, bad paths refused and the server still up), the loader needs no file but the page
// and its script, a first visit fetches each start file once, the map needs no picture beyond them
// and a screen's pictures come once each as it opens, a new build served with max-age=600 runs by
// the second reload after offering itself, the app starts without IndexedDB or with a damaged
// record in it, a browser without WebAssembly and a file that arrives cut get a message, and the
// canvas keeps the app's upright shape in any window.
// Screenshots go to build-web/browser-test/.
import assert from 'node:assert/strict';
import {appendFileSync, cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, symlinkSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {execFileSync} from 'node:child_process';
import {after, before, test} from 'node:test';

import {dump, launch, openPage, root, settle, site, startSite, waitFor} from './browser.mjs';

const out = join(root, 'build-web', 'browser-test');
const files = JSON.parse(/window\.brelmoFiles = (.*);<\/script>/.exec(readFileSync(join(site, 'index.html'), 'utf8'))[1]);
const funchal = {latitude: 32.6465, longitude: -16.9086};
const catalogue = JSON.parse(readFileSync(join(root, 'data', 'catalogue.json'), 'utf8'));

let browser;
before(async () => {
  mkdirSync(out, {recursive: true});
  browser = await launch();
});
after(async () => browser?.close());

function get(port, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({host: '127.0.0.1', port, path, headers}, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

async function mapShown(page) {
  return waitFor('the map with its dock pointers', async () => (await dump(page)).some((node) => node.name === 'MapDockPointer'), 60000);
}

async function phonePage(served, viewport) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(served.url, ['geolocation']);
  const page = await openPage(context, viewport);
  await page.setGeolocation(funchal);
  page.context = context;
  return page;
}

test('the server sends precompressed files, validators and cache headers, and refuses bad paths without stopping', async () => {
  const served = await startSite();
  const port = served.server.address().port;
  try {
    const wasm = await get(port, '/' + files.start['brelmo.wasm'].url, {'Accept-Encoding': 'gzip, deflate, br'});
    assert.equal(wasm.status, 200);
    assert.equal(wasm.headers['content-encoding'], 'br');
    assert.equal(wasm.headers['content-type'], 'application/wasm');
    assert.match(wasm.headers['cache-control'], /max-age=31536000/);
    const gzip = await get(port, '/' + files.start['brelmo.wasm'].url, {'Accept-Encoding': 'gzip'});
    assert.equal(gzip.headers['content-encoding'], 'gzip');
    const plain = await get(port, '/' + files.start['brelmo.wasm'].url);
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body.length, files.start['brelmo.wasm'].size);

    const page = await get(port, '/');
    assert.equal(page.headers['cache-control'], 'no-cache');
    assert.ok(page.headers.etag);
    const again = await get(port, '/', {'If-None-Match': page.headers.etag});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal((await get(port, '/sw.js')).headers['cache-control'], 'no-cache');

    for (const [path, status] of [['/%E0%A4%A', 400], ['/%', 400], ['//', 200], ['/../../etc/passwd', 404],
                                  ['/%2e%2e/%2e%2e/etc/passwd', 404], ['/no-such-file.js', 404], ['/a%00b', 400]]) {
      assert.equal((await get(port, path)).status, status, path);
    }
    assert.equal((await get(port, '/index.html')).status, 200, 'still serving');
  } finally {
    served.server.close();
  }
});

test('a first visit fetches each file of the start set once', async () => {
  const counts = {};
  const served = await startSite(site, {onRequest: (req) => { counts[req.url] = (counts[req.url] || 0) + 1; }});
  const page = await phonePage(served);
  try {
    await page.goto(served.url + '?headless=1');
    await mapShown(page);
    await waitFor('the service worker', () => page.evaluate(() => navigator.serviceWorker.controller !== null), 30000);
    for (const file of Object.values(files.start)) assert.equal(counts['/' + file.url], 1, file.url);
    await page.screenshot({path: join(out, 'first-visit.png')});
  } finally {
    await page.context.close();
    served.server.close();
  }
});

test('the loader shows whole from the page and its script alone, with every other file held', async () => {
  const served = await startSite();
  const page = await phonePage(served);
  const held = [];
  try {
    await page.setRequestInterception(true);
    page.on('request', (req) => {
      const path = new URL(req.url()).pathname;
      if (path === '/' || path === '/' + files.start['page.js'].url) req.continue();
      else held.push(path);
    });
    await page.goto(served.url + '?headless=1', {waitUntil: 'domcontentloaded'});
    const icon = await waitFor('the loader\'s icon', () => page.evaluate(() => {
      const image = document.querySelector('#loading img');
      return image.complete && image.naturalWidth > 0 && {width: image.naturalWidth, height: image.naturalHeight};
    }));
    assert.deepEqual(icon, {width: 360, height: 360});
    assert.equal(await page.evaluate(() => document.getElementById('status').innerText), 'Loading…');
    await waitFor('the start files asked for', () => held.includes('/' + files.start['brelmo.wasm'].url) &&
                                                     held.includes('/' + files.start['brelmo.data'].url));
    await page.screenshot({path: join(out, 'loader.png')});
  } finally {
    await page.context.close();
    served.server.close();
  }
});

test('the map draws only start files; a screen\'s pictures come once each when it opens', async () => {
  const counts = {};
  const names = Object.fromEntries(Object.entries(files.pictures).map(([name, file]) => ['/' + file.url, name]));
  const fetched = () => Object.keys(counts).filter((url) => names[url]).map((url) => names[url]);
  const served = await startSite(site, {onRequest: (req) => { counts[req.url] = (counts[req.url] || 0) + 1; }});
  const page = await phonePage(served);
  const tapNode = async (node) => {
    const [x, y, width, height] = node.rect;
    await page.touchscreen.tap(x + width / 2, y + height / 2);
  };
  // Each picture fetched once, and whole in the app's folder (the size the page lists, or it would
  // count as failed and not be written).
  const arrived = async (what) => {
    for (const name of fetched()) assert.equal(counts['/' + files.pictures[name].url], 1, `${what}: ${name} fetched once`);
    const missing = await page.evaluate((list) => list.filter((name) => !FS.analyzePath('/bundle/data/' + name).exists), fetched());
    assert.deepEqual(missing, [], `${what}: every picture fetched has arrived`);
  };
  try {
    await page.goto(served.url + '?headless=1');
    await mapShown(page);
    await settle(page);
    assert.deepEqual(fetched(), [], 'the start set holds every picture the map draws');

    const settings = await waitFor('the settings button', async () => (await dump(page)).find((node) => node.name === 'SettingsButton' && node.interactable));
    await tapNode(settings);
    await waitFor('the contact screen', async () => (await dump(page)).some((node) => node.path.startsWith('MenuManager/ContactMenu/')));
    await waitFor('the contact screen\'s cover', () => fetched().includes('images/ui/ContactsCoverPhoto.png'));
    await settle(page);
    await arrived('contact screen');
    await page.screenshot({path: join(out, 'contact-pictures.png')});

    await page.goBack();
    await mapShown(page);
    await settle(page);
    const nodes = await dump(page);
    const pointer = nodes.find((node) => node.name === 'MapDockPointer');
    const label = nodes.find((node) => node.path.startsWith(pointer.path + '/DockName/') && node.text);
    await tapNode(pointer);
    const title = await waitFor('the dock page', async () => (await dump(page)).find((node) =>
      node.path.startsWith('MenuManager/DockMenu/') && node.text && node.text.includes(label.text)));
    const dock = catalogue.docks.find((entry) => entry.name === title.text);
    assert.ok(dock, title.text);
    await waitFor('the dock page\'s photo', () => fetched().includes(dock.photo));
    await settle(page);
    await arrived('dock page');
    await page.screenshot({path: join(out, 'dock-pictures.png')});
    assert.ok(!page.consoleLines.some((line) => line.includes('could not be loaded')), page.consoleLines.join('\n'));
  } finally {
    await page.context.close();
    served.server.close();
  }
});

// The pictures the build put in the bundle: those the page does not list.
function bundledPictures() {
  return readdirSync(join(root, 'data', 'images'), {recursive: true}).map((name) => `images/${name}`)
    .filter((name) => /\.(png|jpe?g)$/.test(name) && !files.pictures[name]).join(',');
}

// A second build of the same app: its page script differs, so its name, the page and the worker do.
function secondBuild(folder) {
  const web = join(folder, 'web');
  cpSync(join(root, 'web'), web, {recursive: true});
  appendFileSync(join(web, 'page.js'), '\nwindow.brelmoSecondBuild = true;\n');
  execFileSync(process.execPath, [join(web, 'build_site.mjs'), '--app', join(root, 'build-web', 'app'), '--web', web,
                                  '--pictures', join(root, 'data'), '--bundled', bundledPictures(),
                                  '--icon', join(root, 'packaging', 'linux', 'icons', 'hicolor', 'scalable', 'apps',
                                                 'example.brelmo.Brelmo.svg'),
                                  '--out', join(folder, 'b')]);
  return join(folder, 'b');
}

test('a new build served with max-age=600 offers itself, and runs after the next reload', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'brelmo-update-'));
  const live = join(folder, 'live');
  symlinkSync(site, live);
  const next = secondBuild(folder);
  const served = await startSite(live, {cacheControl: 'public, max-age=600'});
  const page = await phonePage(served);
  try {
    await page.goto(served.url + '?headless=1');
    await mapShown(page);
    await waitFor('the service worker', () => page.evaluate(() => navigator.serviceWorker.controller !== null), 30000);

    // The new build goes up while the app is open; the tab looks for it (as on coming into view).
    symlinkSync(next, join(folder, 'next'));
    renameSync(join(folder, 'next'), live);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    await waitFor('the offer of the new version', () => page.evaluate(() => window.brelmo.updateOffered === true), 30000);
    const offer = await page.evaluate(() => document.getElementById('update').innerText);
    assert.match(offer, /A new version is ready — reload/);
    await page.screenshot({path: join(out, 'update-offer.png')});
    assert.equal(await page.evaluate(() => window.brelmoSecondBuild), undefined, 'the old build still runs');

    // The start lets the waiting worker take over, which reloads the page once more.
    await page.reload();
    // The worker's takeover reloads the page once more: on a loaded machine that can take a while.
    await waitFor('the new build', () => page.evaluate(() => window.brelmoSecondBuild === true).catch(() => false), 90000);
    await mapShown(page);
  } finally {
    await page.context.close();
    served.server.close();
    rmSync(folder, {recursive: true, force: true});
  }
});

test('without IndexedDB, or with its open throwing, the app starts and keeps its settings in memory', async () => {
  const served = await startSite();
  try {
    for (const [what, breakIt] of [['missing', () => { delete window.indexedDB; }],
                                   ['throwing', () => { IDBFactory.prototype.open = () => { throw new Error('denied'); }; }]]) {
      const page = await phonePage(served);
      await page.evaluateOnNewDocument(breakIt);
      await page.goto(served.url + '?headless=1');
      await mapShown(page);
      assert.equal(await page.evaluate(() => window.brelmo.storage), 'memory', what);
      await new Promise((resolve) => setTimeout(resolve, 1500));
      const warnings = page.consoleLines.filter((line) => line.includes('in memory only'));
      assert.equal(warnings.length, 1, `${what}: one warning, not one a save: ${warnings}`);
      assert.ok(!page.consoleLines.some((line) => line.includes('could not be stored')), what);
      await page.context.close();
    }
  } finally {
    served.server.close();
  }
});

test('a damaged record in the data folder\'s store is dropped, and later saves survive a reload', async () => {
  const served = await startSite();
  const page = await phonePage(served);
  try {
    await page.goto(served.url + '?headless=1');
    await mapShown(page);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/persistent');
      open.onsuccess = () => {
        const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        store.put({timestamp: 'yesterday', mode: 33206, contents: new Uint8Array(1)}, '/persistent/old.json');
        store.put({timestamp: new Date(), mode: 33206, contents: null}, '/persistent/empty.json');
        store.transaction.oncomplete = () => { open.result.close(); resolve(); };
        store.transaction.onerror = () => reject(store.transaction.error);
      };
    }));
    await page.reload();
    await mapShown(page);
    const syncs = await page.evaluate(() => {
      FS.writeFile('/persistent/later.txt', 'kept');
      return window.brelmo.syncs;
    });
    await waitFor('the data folder stored', () => page.evaluate((n) => window.brelmo.syncs > n && !window.brelmo.storing(), syncs));
    await page.reload();
    await mapShown(page);
    assert.equal(await page.evaluate(() => FS.readFile('/persistent/later.txt', {encoding: 'utf8'})), 'kept');
    assert.ok(!page.consoleLines.some((line) => line.includes('could not be')), page.consoleLines.join('\n'));
  } finally {
    await page.context.close();
    served.server.close();
  }
});

test('a browser without WebAssembly, and a start file that arrives cut, get a message that says what to do', async () => {
  const served = await startSite();
  try {
    const noWasm = await phonePage(served);
    await noWasm.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await noWasm.goto(served.url);
    const said = await waitFor('the message', () => noWasm.evaluate(() => window.brelmo?.failure && document.getElementById('status').innerText));
    assert.match(said, /WebAssembly/);
    await noWasm.screenshot({path: join(out, 'no-webassembly.png')});
    await noWasm.context.close();

    const cut = await phonePage(served);
    await cut.setRequestInterception(true);
    cut.on('request', (req) => {
      if (req.url().endsWith(files.start['brelmo.data'].url)) {
        req.respond({status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(1000)});
      } else {
        req.continue();
      }
    });
    await cut.goto(served.url);
    const cutSaid = await waitFor('the message', () => cut.evaluate(() => window.brelmo?.failure && document.getElementById('status').innerText));
    assert.match(cutSaid, /could not be downloaded completely/);
    assert.ok(await cut.evaluate(() => document.querySelector('#status button') !== null), 'a button tries again');
    await cut.screenshot({path: join(out, 'file-cut.png')});
    await cut.context.close();
  } finally {
    served.server.close();
  }
});

test('the canvas keeps the app\'s upright shape, centred, at 390x844, 844x390 and 600x600', async () => {
  const served = await startSite();
  try {
    for (const [width, height] of [[390, 844], [844, 390], [600, 600]]) {
      const page = await phonePage(served, {width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
      await page.goto(served.url + '?headless=1');
      await mapShown(page);
      const box = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const rect = canvas.getBoundingClientRect();
        return {x: rect.x, width: rect.width, height: rect.height, pixels: [canvas.width, canvas.height]};
      });
      assert.ok(Math.abs(box.pixels[0] / box.pixels[1] - box.width / box.height) < 0.01, `${width}x${height}: not stretched ${JSON.stringify(box)}`);
      assert.ok(box.width <= box.height, `${width}x${height}: upright`);
      assert.equal(box.height, height);
      assert.ok(Math.abs(box.x - (width - box.width) / 2) <= 1, `${width}x${height}: centred`);
      await page.screenshot({path: join(out, `shape-${width}x${height}.png`)});
      await page.context.close();
    }
  } finally {
    served.server.close();
  }
});

test('with the location denied in the browser, Accept says how to allow it and the map opens', async () => {
  const served = await startSite();
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setPermission', {permission: {name: 'geolocation'}, setting: 'denied', origin: served.url.replace(/\/$/, '')});
    await page.goto(served.url + '?headless=1');
    const tapText = async (label) => {
      const node = await waitFor(label, async () => (await dump(page)).find((n) => n.text === label && n.interactable !== false), 30000);
      const [x, y, width, height] = node.rect;
      await page.touchscreen.tap(x + width / 2, y + height / 2);
    };
    await tapText('Accept');
    await waitFor('the site settings explained', async () => (await dump(page)).some((n) => n.text && n.text.includes('site settings')), 10000);
    await page.screenshot({path: join(out, 'location-blocked.png')});
    await tapText('Accept');
    await mapShown(page);
  } finally {
    await context.close();
    served.server.close();
  }
});
