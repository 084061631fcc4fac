// The browser build as a screen reader and a keyboard meet it, in headless Chromium at phone size:
// Chromium's own accessibility tree (what TalkBack or VoiceOver would read) holds every text and
// every button the app shows on the map, the list, a dock page and the contact screen, each with a
// role and a name, where the app draws it; activating an element from that tree opens what a tap
// opens; Tab walks the header in order; <html lang> follows the app's language; axe-core finds no
// serious or critical fault; with reduced motion the transition overlay shows for less time; the
// search field's text box says what is typed in it; and the app's text size starts at what the
// browser's font-size settings ask.
import assert from 'node:assert/strict';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {dump, launch, openPage, phone, root, settle, site, startSite, waitFor} from './browser.mjs';

const out = join(root, 'build-web', 'accessibility-test');
const axePath = join(root, 'node_modules', 'axe-core', 'axe.min.js');
const funchal = {latitude: 32.6465, longitude: -16.9086};
const actionRoles = new Set(['button', 'link', 'textbox']);

let site_;
let browser;
let page;
let cdp;

const named = (nodes, name) => nodes.filter((node) => node.name === name);
const inside = (rect, x, y) => x >= rect[0] && x < rect[0] + rect[2] && y >= rect[1] && y < rect[1] + rect[3];
const centre = (rect) => [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];

async function waitForNode(what, find, timeoutMs) {
  return waitFor(what, async () => find(await dump(page)), timeoutMs);
}

// The accessibility tree's named nodes with their roles and the rectangle of their element (the
// layer's elements carry their place in their style), in CSS pixels.
async function axNodes() {
  const {root: document} = await cdp.send('DOM.getDocument', {depth: -1, pierce: true});
  const places = new Map();
  const walk = (node) => {
    const attributes = node.attributes || [];
    const style = attributes[attributes.indexOf('style') + 1];
    if (attributes.includes('style') && style) {
      const px = (name) => Number((new RegExp(`(?:^|;)\\s*${name}:\\s*([-\\d.]+)px`).exec(style) || [])[1]);
      const rect = [px('left'), px('top'), px('width'), px('height')];
      if (rect.every((v) => !Number.isNaN(v))) places.set(node.backendNodeId, rect);
    }
    for (const child of node.children || []) walk(child);
  };
  walk(document);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const rectOf = (node) => {
    for (let n = node; n; n = byId.get(n.parentId)) {
      if (places.has(n.backendDOMNodeId)) return places.get(n.backendDOMNodeId);
    }
    return null;
  };
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value,
    name: node.name?.value || '',
    value: node.value?.value,
    backendId: node.backendDOMNodeId,
    rect: rectOf(node),
  }));
}

// What the app shows on the screen now: visible texts and the buttons that take taps, whose middle
// is inside the window.
function shown(nodes) {
  return nodes.filter((node) => {
    const [x, y] = centre(node.rect);
    return (node.interactable || (node.text && node.text.trim())) && x >= 0 && y >= 0 && x < phone.width &&
           y < phone.height && node.rect[2] > 1 && node.rect[3] > 1;
  });
}

async function axFind(what, find) {
  return waitFor(what, async () => (await axNodes()).find(find), 20000);
}

// A screen reader's activation: the element focused, then Enter; once the screen has settled, as a
// tap under a fading overlay reaches nothing either.
async function activate(axNode) {
  await settle(page);
  await cdp.send('DOM.focus', {backendNodeId: axNode.backendId});
  await page.keyboard.press('Enter');
}

async function waitForMap() {
  await waitForNode('the map with its dock pointers', (nodes) =>
    named(nodes, 'MapDockPointer').length > 0 && !nodes.some((n) => n.path.startsWith('MenuManager/LoadingMenu')), 60000);
}

// Escape is the back key: pressed until the map is the top screen again.
async function backToTheMap() {
  const onMap = async () => (await axNodes()).some((n) => n.role === 'button' && n.name === 'List');
  for (let i = 0; i < 4 && !(await onMap()); ++i) {
    await page.keyboard.press('Escape');
    await settle(page);
  }
  assert.ok(await onMap(), 'back on the map');
}

async function axe() {
  await page.addScriptTag({path: axePath});
  const result = await page.evaluate(() => window.axe.run(document, {resultTypes: ['violations']}));
  return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')}`);
}

before(async () => {
  mkdirSync(out, {recursive: true});
  site_ = await startSite();
  browser = await launch(['--lang=en-US']);
  await browser.defaultBrowserContext().overridePermissions(site_.url, ['geolocation']);
  page = await openPage(browser);
  await page.setGeolocation(funchal);
  cdp = await page.createCDPSession();
  await cdp.send('Accessibility.enable');
  await page.goto(site_.url + '?headless=1');
  await waitForMap();
});

after(async () => {
  await cdp?.detach();
  await browser?.close();
  site_?.server.close();
});

test('Tab walks the map\'s header in order, from the search field to the settings, and the app draws the ring', async () => {
  // From the freshly loaded page.
  const seen = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    seen.push(await page.evaluate(() => {
      const e = document.activeElement;
      return `${e.tagName.toLowerCase()}:${e.getAttribute('aria-label') || e.textContent}`;
    }));
  }
  assert.deepEqual(seen, ['input:Search by name', 'button:Filters', 'button:Settings and contacts']);
  await settle(page);
  writeFileSync(join(out, 'focus-ring.png'), await page.screenshot());
  await page.evaluate(() => document.activeElement?.blur());
});

test('every text and button of the map, the list, a dock page and the contact screen is in the accessibility tree, named, where it shows; axe finds nothing serious', async () => {
  const screens = [
    {name: 'map', open: async () => {}},
    {name: 'list', open: async () => activate(await axFind('the List button', (n) => n.role === 'button' && n.name === 'List'))},
    {name: 'dock page', open: async () => activate(await axFind('a dock row',
        (n) => n.role === 'button' && n.name.startsWith('Marina do Funchal, ')))},
    {name: 'contact screen', open: async () => {
      // Back to the list, whose header opens the settings.
      await page.keyboard.press('Escape');
      await settle(page);
      await activate(await axFind('the settings button', (n) => n.role === 'button' && n.name === 'Settings and contacts'));
    }},
  ];
  const figures = [];
  for (const screen of screens) {
    await screen.open();
    await settle(page);
    const nodes = shown(await dump(page));
    const ax = await axNodes();
    const named = ax.filter((n) => n.name.trim() && n.rect);
    for (const node of nodes) {
      const [x, y] = centre(node.rect);
      const here = named.filter((n) => inside(n.rect, x, y) || (node.text && n.name.includes(node.text.trim())));
      const what = `${screen.name}: ${node.path} ${JSON.stringify(node.text || '')}`;
      assert.ok(here.length > 0, `${what} has a named node in the accessibility tree`);
      if (node.interactable) {
        assert.ok(here.some((n) => actionRoles.has(n.role) && inside(n.rect, x, y)), `${what} is a button there`);
      }
    }
    const violations = await axe();
    assert.deepEqual(violations, [], `${screen.name}: axe-core`);
    figures.push(`${screen.name}: ${ax.length} AX nodes (${named.length} named, placed) for ${nodes.length} shown texts and buttons of ${(await dump(page)).length} dump lines`);
    writeFileSync(join(out, `${screen.name.replace(' ', '-')}.png`), await page.screenshot());
  }
  writeFileSync(join(out, 'figures.txt'), figures.join('\n') + '\n');
  await backToTheMap();
});

test('<html lang> follows the app\'s language', async () => {
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  await activate(await axFind('the settings button', (n) => n.role === 'button' && n.name === 'Settings and contacts'));
  await activate(await axFind('the Portuguese flag', (n) => n.role === 'button' && n.name === 'Português'));
  await waitFor('lang="pt"', async () => (await page.evaluate(() => document.documentElement.lang)) === 'pt');
  await activate(await axFind('the English flag', (n) => n.role === 'button' && n.name === 'English'));
  await waitFor('lang="en"', async () => (await page.evaluate(() => document.documentElement.lang)) === 'en');
  await backToTheMap();
});

test('with reduced motion the transition overlay fades in a quarter of the time', async () => {
  // A walk runs in virtual time: the overlay is looked at every 50 ms from the tap on "List".
  const looks = 16;
  const steps = ['wait 6', 'tap-name "ListViewButton"'];
  for (let i = 0; i < looks; ++i) steps.push('wait 0.05', `dump look${i}.jsonl`);
  steps.push('quit');
  mkdirSync(join(site, 'walks'), {recursive: true});
  writeFileSync(join(site, 'walks', 'overlay.txt'), steps.join('\n') + '\n');
  const shownFor = async (reduced) => {
    const walkPage = await openPage(browser);
    await walkPage.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: reduced ? 'reduce' : 'no-preference'}]);
    await walkPage.setGeolocation(funchal);
    await walkPage.goto(`${site_.url}?headless=1&walk=walks/overlay.txt`);
    await waitFor('the walk', () => walkPage.evaluate(() => window.brelmo.walk !== null), 120000);
    const result = await walkPage.evaluate(() => {
      const {code, message, files} = window.brelmo.walk;
      const texts = {};
      for (const [name, bytes] of Object.entries(files)) texts[name] = new TextDecoder().decode(bytes);
      return {code, message, texts};
    });
    await walkPage.close();
    assert.equal(result.code, 0, result.message);
    let count = 0;
    for (let i = 0; i < looks; ++i) {
      const text = result.texts[`look${i}.jsonl`];
      if (text.split('\n').some((line) => line.includes('"name":"FixBackground"'))) ++count;
    }
    return count;
  };
  const normal = await shownFor(false);
  const reduced = await shownFor(true);
  assert.ok(normal >= 4, `the overlay shows for a while: ${normal} looks`);
  assert.ok(reduced * 2 <= normal, `with reduced motion it shows for less: ${reduced} of ${normal} looks`);
});

test('the search field\'s text box says what is typed in it, and typing through it still reaches the app', async () => {
  const box = await axFind('the search text box', (n) => n.role === 'textbox' && n.name === 'Search by name');
  await settle(page);
  await cdp.send('DOM.focus', {backendNodeId: box.backendId});
  const heard = async (text) => waitFor(`"${text}" in the app's field and in the text box`, async () => {
    const field = (await dump(page)).find((n) => n.path.endsWith('DockSearch/Text'));
    const ax = (await axNodes()).find((n) => n.backendId === box.backendId);
    return (field?.text || '') === text && (ax?.value || '') === text;
  });
  await page.keyboard.type('Fun');
  await heard('Fun');
  await page.keyboard.press('Backspace');
  await heard('Fu');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await heard('');
  await page.evaluate(() => document.activeElement?.blur());
});

test('the app\'s text size starts at what the browser\'s minimum or default font size asks', async () => {
  // A phone 390 px wide draws the app's body text at about 12.3 px: a minimum of 20 px asks for
  // 163 %, a default of 24 px instead of 16 for 150 %; the app rounds up to its next step.
  const cases = [{preferences: {minimum_font_size: 20}, size: '175%', scale: 1.75},
                 {preferences: {default_font_size: 24}, size: '150%', scale: 1.5}];
  const listLabel = async (p) => (await dump(p)).find((n) => n.text === 'List' && !n.interactable);
  const normal = await listLabel(page);
  assert.ok(normal, 'the map\'s List label');
  for (const {preferences, size, scale} of cases) {
    const reader = await launch(['--lang=en-US'], preferences);
    try {
      await reader.defaultBrowserContext().overridePermissions(site_.url, ['geolocation']);
      const other = await openPage(reader);
      await other.setGeolocation(funchal);
      await other.goto(site_.url + '?headless=1');
      await waitFor('the map', async () => (await dump(other)).some((n) => n.name === 'MapDockPointer'), 60000);
      const large = await listLabel(other);
      const ratio = large.textSize[1] / normal.textSize[1];
      assert.ok(Math.abs(ratio - scale) < 0.1, `${JSON.stringify(preferences)}: the List label is ${ratio.toFixed(2)} times as high`);
      // The settings screen shows the size the app took.
      await settle(other);
      await other.evaluate(() => [...document.querySelectorAll('#brelmo-access button')]
          .find((b) => b.textContent === 'Settings and contacts').focus());
      await other.keyboard.press('Enter');
      await waitFor(`the settings screen saying ${size}`, async () => (await dump(other)).some((n) => n.text === size), 20000);
    } finally {
      await reader.close();
    }
  }
});
