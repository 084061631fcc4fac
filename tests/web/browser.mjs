// What the browser tests share: the built site served on a loopback port, and Debian's Chromium
// started headless through puppeteer-core at a phone's size (390x844 CSS pixels at device pixel
// ratio 3, touch), in a fresh profile.
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

import {serve} from '../../web/serve.mjs';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = process.env.BRELMO_WEB_SITE || join(root, 'build-web', 'site');
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// BRELMO_CHROMIUM names the browser; otherwise the first chromium on PATH.
export function chromiumPath() {
  if (process.env.BRELMO_CHROMIUM) return process.env.BRELMO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('No Chromium found: install it or set BRELMO_CHROMIUM');
}

export async function startSite(folder = site, options = {}) {
  const server = await serve(folder, 0, '127.0.0.1', options);
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

// webPreferences: the profile's font settings and the like, as chrome://settings writes them
// ({minimum_font_size: 20}).
export async function launch(extraArgs = [], webPreferences = null) {
  const profile = mkdtempSync(join(tmpdir(), 'brelmo-chromium-'));
  if (webPreferences) {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({webkit: {webprefs: webPreferences}}));
  }
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...extraArgs];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
                                          defaultViewport: phone, protocolTimeout: 120000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page at phone size whose console lines are kept, in the browser or in one of its contexts.
export async function openPage(browser, viewport = phone) {
  const page = await browser.newPage();
  await page.emulate({viewport, userAgent: await page.browser().userAgent()});
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  page.on('pageerror', (error) => page.consoleLines.push(`pageerror: ${error.message}`));
  return page;
}

// The visible nodes now, as a walk's dump writes them.
export async function dump(page) {
  const text = await page.evaluate(() => window.brelmo.dump());
  return text.split('\n').filter((line) => line).map((line) => JSON.parse(line));
}

export async function waitFor(what, condition, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Screens slide in and fade: the app has settled when two looks a quarter second apart see the
// same nodes in the same places.
export async function settle(page) {
  let last = '';
  await waitFor('the screen to settle', async () => {
    await new Promise((resolve) => setTimeout(resolve, 250));
    const now = JSON.stringify(await dump(page));
    const same = now === last;
    last = now;
    return same;
  });
}
