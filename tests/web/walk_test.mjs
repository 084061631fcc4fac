// The browser build is the same app: one walk runs natively (build/brelmo, headless) and in
// headless Chromium at the same window size, position and language, and the dumps it writes on the
// map, the dock list and a dock page agree: the same nodes in the same order, with the same names
// and texts, their rectangles within a pixel. Both draw at one pixel per window pixel: text is
// measured in the fonts at the size it is drawn, so at another pixel ratio widths differ by the
// fonts' rounding, not by the app.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {before, test} from 'node:test';

import {launch, openPage, phone, root, site, startSite, waitFor} from './browser.mjs';

const walk = 'map_list_dock.txt';
const dumps = ['map.jsonl', 'list.jsonl', 'dock.jsonl'];
const position = {longitude: -16.9086, latitude: 32.6465};
const out = join(root, 'build-web', 'walk-test');

const parse = (text) => text.split('\n').filter((line) => line).map((line) => JSON.parse(line));

let native;
let browser;

before(async () => {
  mkdirSync(out, {recursive: true});
  const folder = mkdtempSync(join(tmpdir(), 'brelmo-walk-'));
  try {
    execFileSync(join(root, 'build', 'brelmo'),
                 ['--headless', '--size', '390x844', '--position', `${position.longitude},${position.latitude}`,
                  '--walk', join(root, 'tests', 'web', 'walks', walk)],
                 {cwd: folder, env: {...process.env, LANG: 'en_US.UTF-8', LC_ALL: 'en_US.UTF-8',
                                     BRELMO_DATA_DIR: join(folder, 'data')}, stdio: 'pipe'});
    native = Object.fromEntries(dumps.map((name) => [name, readFileSync(join(folder, name), 'utf8')]));
    copyFileSync(join(folder, 'dock.png'), join(out, 'native-dock.png'));
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }

  mkdirSync(join(site, 'walks'), {recursive: true});
  copyFileSync(join(root, 'tests', 'web', 'walks', walk), join(site, 'walks', walk));
  const served = await startSite();
  const chromium = await launch(['--lang=en-US']);
  try {
    await chromium.defaultBrowserContext().overridePermissions(served.url, ['geolocation']);
    const page = await openPage(chromium, {...phone, deviceScaleFactor: 1});
    await page.setGeolocation(position);
    await page.goto(`${served.url}?headless=1&walk=walks/${walk}`);
    const result = await waitFor('the walk', () => page.evaluate(() => window.brelmo.walk), 120000);
    assert.equal(result.code, 0, result.message);
    browser = await page.evaluate(() => {
      const files = {};
      const base64 = (bytes) => {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
      };
      for (const [name, bytes] of Object.entries(window.brelmo.walk.files)) {
        files[name] = name.endsWith('.png') ? base64(bytes) : new TextDecoder().decode(bytes);
      }
      return files;
    });
    writeFileSync(join(out, 'browser-dock.png'), Buffer.from(browser['dock.png'], 'base64'));
  } finally {
    await chromium.close();
    served.server.close();
  }
});

for (const name of dumps) {
  test(`the ${name.replace('.jsonl', '')} dump agrees natively and in the browser`, () => {
    const mine = parse(native[name]);
    const theirs = parse(browser[name] ?? '');
    assert.ok(mine.length > 10, `the native dump has the screen's nodes (${mine.length})`);
    assert.deepEqual(theirs.map((node) => node.path), mine.map((node) => node.path));
    mine.forEach((node, i) => {
      const other = theirs[i];
      assert.equal(other.name, node.name, node.path);
      assert.equal(other.text, node.text, node.path);
      assert.equal(other.interactable, node.interactable, node.path);
      node.rect.forEach((value, k) => {
        assert.ok(Math.abs(other.rect[k] - value) <= 1, `${node.path}: ${other.rect} against ${node.rect}`);
      });
    });
  });
}

