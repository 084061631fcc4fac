// The browser build as a phone's user meets it, in headless Chromium at phone size with touch:
// the page loads with its splash, the map shows the docks, a tap on a dock opens its page and a
// tap on its phone calls the dock's number, the language chosen survives a reload, German gives
// the list German numbers and plurals, and after one
// visit the app starts again without the network. Screenshots go to build-web/browser-test/.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {decodePng, colourStatistics} from './png.mjs';
import {dump, launch, openPage, root, startSite, waitFor} from './browser.mjs';

const out = join(root, 'build-web', 'browser-test');
// The demo edition, whose docks have phones to call.
const catalogue = JSON.parse(readFileSync(join(root, 'data', 'demo', 'catalogue.json'), 'utf8'));
// Funchal's marina, where a phone in the harbour would be.
const funchal = {latitude: 32.6465, longitude: -16.9086};

let site;
let browser;
let page;

const visible = (nodes, path) => nodes.filter((node) => node.path === path || node.path.startsWith(path + '/'));
const named = (nodes, name) => nodes.filter((node) => node.name === name);

async function tap(node) {
  const [x, y, width, height] = node.rect;
  await page.touchscreen.tap(x + width / 2, y + height / 2);
}

async function waitForNode(what, find, timeoutMs) {
  return waitFor(what, async () => find(await dump(page)), timeoutMs);
}

// Screens slide in and fade: the app has settled when two looks a quarter second apart see the
// same nodes in the same places.
async function settle() {
  let last = '';
  await waitFor('the screen to settle', async () => {
    await new Promise((resolve) => setTimeout(resolve, 250));
    const now = JSON.stringify(await dump(page));
    const same = now === last;
    last = now;
    return same;
  });
}

async function tapNamed(name) {
  await settle();
  await tap(await waitForNode(name, (nodes) => named(nodes, name).find((node) => node.interactable)));
}

async function waitForMap() {
  return waitForNode('the map with its dock pointers', (nodes) => {
    const pointers = named(nodes, 'MapDockPointer');
    return pointers.length > 0 && visible(nodes, 'MenuManager/LoadingMenu').length === 0 ? pointers : null;
  }, 60000);
}

async function screenshot(name) {
  const file = join(out, name);
  writeFileSync(file, await page.screenshot());
  return decodePng(readFileSync(file));
}

before(async () => {
  mkdirSync(out, {recursive: true});
  site = await startSite();
  browser = await launch();
  await browser.defaultBrowserContext().overridePermissions(site.url, ['geolocation']);
  page = await openPage(browser);
  await page.setGeolocation(funchal);
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

test('the page loads, shows the splash and then the map with its docks, crisp at the phone\'s pixel ratio', async () => {
  await page.goto(site.url + '?headless=1&catalogue=demo');
  const first = await waitForNode('the first frame', (nodes) => (nodes.length > 0 ? nodes : null), 60000);
  assert.ok(visible(first, 'MenuManager/LoadingMenu').length > 0, 'the splash is the first screen');
  const pointers = await waitForMap();
  assert.equal(pointers.length, catalogue.docks.length, 'one pointer per dock');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {width: c.width, height: c.height, ratio: devicePixelRatio};
  });
  assert.deepEqual(canvas, {width: 390 * 3, height: 844 * 3, ratio: 3});

  const map = await screenshot('map.png');
  assert.equal(map.width, 1170);
  const stats = colourStatistics(map);
  assert.ok(stats.colours > 200, `a map has many colours, not ${stats.colours}`);
  assert.ok(stats.commonest < 0.9, `no colour fills the picture (${stats.commonest})`);
});

test('two fingers moving apart zoom the map in about them', async () => {
  await waitForMap();
  await settle();
  const spread = (pointers) => {
    const xs = pointers.map((p) => p.rect[0]);
    const ys = pointers.map((p) => p.rect[1]);
    return Math.max(...xs) - Math.min(...xs) + Math.max(...ys) - Math.min(...ys);
  };
  const before = spread(named(await dump(page), 'MapDockPointer'));
  const cdp = await page.createCDPSession();
  const fingers = (type, gap) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{x: 195 - gap, y: 422, id: 0}, {x: 195 + gap, y: 422, id: 1}]});
  await fingers('touchStart', 40);
  for (let gap = 44; gap <= 120; gap += 4) {
    await fingers('touchMove', gap);
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await fingers('touchEnd');
  await settle();
  const after = spread(named(await dump(page), 'MapDockPointer'));
  assert.ok(after > before * 1.5, `the docks spread apart: ${before} to ${after}`);
  await cdp.detach();
  // Back to the whole region for the tests that follow.
  await page.reload();
});

test('a tap on the search field brings up the phone\'s keyboard, and what it types searches the docks', async () => {
  await waitForMap();
  await settle();
  const field = (await dump(page)).find((node) => node.input && node.path.endsWith('/DockSearch'));
  assert.ok(field, 'the header has the search field');
  const fieldText = async () => (await dump(page)).find((node) => node.path === field.path + '/Text')?.text;
  // A phone shows its keyboard only for a focus made inside the touch's own handlers: look at the
  // focus when the touch end reaches the window, before the app's next frame.
  await page.evaluate(() => window.addEventListener('touchend', () => {
    window.focusAtTouchEnd = document.activeElement?.id ?? null;
  }));
  await tap(field);
  assert.equal(await page.evaluate(() => window.focusAtTouchEnd), 'brelmo-keyboard');
  const keyboard = () => page.evaluate(() => {
    const input = document.getElementById('brelmo-keyboard');
    const r = input.getBoundingClientRect();
    return {focused: document.activeElement === input, rect: [r.x, r.y, r.width, r.height], value: input.value};
  });
  const shown = await keyboard();
  assert.ok(shown.focused, 'the hidden input keeps the focus once the app has focused the field');
  shown.rect.forEach((value, i) => assert.ok(Math.abs(value - field.rect[i]) <= 1, `the input lies over the field: ${shown.rect}`));

  // Keys, an IME's composition shown as it forms, its commit, and Backspace.
  await page.keyboard.type('Fun');
  await waitFor('"Fun" typed', async () => (await fieldText()) === 'Fun', 10000);
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', {text: 'ch', selectionStart: 2, selectionEnd: 2});
  await waitFor('the composition in the field', async () => (await fieldText()) === 'Funch', 10000);
  await cdp.send('Input.insertText', {text: 'chaly'});
  await waitFor('the committed text', async () => (await fieldText()) === 'Funchaly', 10000);
  await page.keyboard.press('Backspace');
  await waitFor('the last letter deleted', async () => (await fieldText()) === 'Funchal', 10000);
  await cdp.detach();
  assert.equal((await keyboard()).value, '', 'the input hands everything to the app');

  const pointers = await waitForNode('the map filtered to Funchal', (nodes) => {
    const shownPointers = named(nodes, 'MapDockPointer');
    return shownPointers.length === 1 ? shownPointers : null;
  }, 10000);
  await settle();
  const nodes = await dump(page);
  const label = nodes.find((node) => node.path.startsWith(pointers[0].path + '/DockName/') && node.text);
  assert.equal(label.text, 'Funchal');
  await screenshot('search.png');

  // A tap on the open sea leaves the field, and the keyboard goes.
  await page.touchscreen.tap(195, 300);
  await waitFor('the hidden input blurred', async () => !(await keyboard()).focused, 10000);
  assert.equal(await fieldText(), 'Funchal', 'the search stays');
  // The whole catalogue again for the tests that follow.
  await page.reload();
});

test('a tap on a dock pointer opens its page, and a tap on its phone calls the dock', async () => {
  await waitForMap();
  await settle();
  const nodes = await dump(page);
  const pointers = named(nodes, 'MapDockPointer');
  // The pointer's own label names the dock.
  const pointer = pointers[0];
  const label = nodes.find((node) => node.path.startsWith(pointer.path + '/DockName/') && node.text);
  await tap(pointer);
  const title = await waitForNode('the dock page', (all) =>
    all.find((node) => node.path.startsWith('MenuManager/DockMenu/') && node.text && node.text.includes(label.text)));
  const dock = catalogue.docks.find((d) => d.name === title.text);
  assert.ok(dock, `the page names a dock of the catalogue: ${title.text}`);
  await settle();
  await screenshot('dock.png');

  await tapNamed('ContactToggle');
  page.consoleLines.length = 0;
  await tapNamed('PhoneRow');
  const expected = 'open-url: tel://' + dock.phone.replaceAll(' ', '').replace('+', '00');
  await waitFor(expected, () => page.consoleLines.includes(expected), 10000);
  assert.deepEqual(page.consoleLines.filter((line) => line.startsWith('open-url:')), [expected]);

  // The phone's back button is the page's history.
  await page.goBack();
  await waitForMap();
});

test('the language chosen in the settings survives a reload', async () => {
  await waitForMap();
  await tapNamed('SettingsButton');
  await tapNamed('PortugueseFlag');
  const portuguese = await waitForNode('Portuguese texts', (nodes) =>
    nodes.find((node) => node.path.startsWith('MenuManager/ContactMenu/') && node.text === 'Idioma'));
  assert.ok(portuguese);
  // The data folder is written back to IndexedDB after the change.
  const syncs = await page.evaluate(() => window.brelmo.syncs);
  await waitFor('the data folder stored', async () => (await page.evaluate(() => window.brelmo.syncs)) > syncs + 1);

  await page.reload();
  await waitForMap();
  await tapNamed('SettingsButton');
  await waitForNode('Portuguese texts after the reload', (nodes) =>
    nodes.find((node) => node.path.startsWith('MenuManager/ContactMenu/') && node.text === 'Idioma'));
  await screenshot('settings-pt.png');
});

test('German from the settings gives the list its texts, its numbers and its plural', async () => {
  // The test before may have left the settings open.
  await settle();
  if (!(await dump(page)).some((node) => node.path.startsWith('MenuManager/ContactMenu/'))) {
    await waitForMap();
    await tapNamed('SettingsButton');
  }
  await tapNamed('GermanFlag');
  await waitForNode('German texts', (nodes) =>
    nodes.find((node) => node.path.startsWith('MenuManager/ContactMenu/') && node.text === 'Sprache'));
  await page.goBack();
  await waitForMap();
  await tapNamed('ListViewButton');
  const count = `${catalogue.docks.length} Häfen`;
  const list = await waitForNode('the list in German', (nodes) =>
    (nodes.some((node) => node.text === count) ? nodes : null));
  assert.ok(list.some((node) => node.text === 'Marinas und Häfen'), 'the title is German');
  // Intl writes German decimals with a comma, as ICU does natively.
  const distances = list.filter((node) => node.path.endsWith('/DockDistance') && node.text);
  assert.ok(distances.length > 0, 'the rows show distances');
  for (const node of distances) assert.match(node.text, /^\d+,\d\d Km$/);
  await settle();
  await screenshot('list-de.png');
  await tapNamed('SettingsButton');
  await tapNamed('PortugueseFlag');
  // Back from the settings to the list, and from the list to the map.
  await page.goBack();
  await settle();
  await page.goBack();
  await waitForMap();
});

test('after one visit the app starts without the network', async () => {
  await waitFor('the service worker', () => page.evaluate(() => navigator.serviceWorker.controller !== null), 30000);
  site.server.closeAllConnections();
  await new Promise((resolve) => site.server.close(resolve));
  await page.setOfflineMode(true);
  try {
    await page.reload();
    await waitForMap();
    await screenshot('offline.png');
  } finally {
    await page.setOfflineMode(false);
  }
});

test('the phone\'s back button on the map asks first, and the second back leaves the page', async () => {
  await page.reload();
  await waitForMap();
  await settle();
  await page.goBack();
  await waitFor('the quit toast', async () => (await dump(page)).some((node) => node.path.includes('Toast')), 10000);
  assert.ok(page.url().startsWith(site.url), 'the first back stays in the app');
  await page.goBack();
  await waitFor('the page left', () => !page.url().startsWith(site.url), 10000);
});
