// The browser build asks the sea forecast through its own fetch client, cross-origin, as it asks
// the real provider: a fake of the provider on another port answers in the provider's format with
// the provider's CORS header. Its addresses reach the page for this run only, through the module's
// environment before main (the environment overrides of the configuration), never through the
// page's address, so no link can point a user's app at another service.
import assert from 'node:assert/strict';
import {copyFileSync, mkdirSync, readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {join} from 'node:path';
import {test} from 'node:test';

import {dump, launch, openPage, phone, root, site, startSite, waitFor} from './browser.mjs';

const walk = 'forecast.txt';
const harbours = JSON.parse(readFileSync(join(root, 'data', 'catalogue.json'), 'utf8')).docks.length;

// A calm sea, a light north-easterly and a semi-diurnal tide for every point, 72 hours from today's
// midnight UTC, each variable in the unit the provider gives it.
const units = {wave_height: 'm', wave_direction: '°', wave_period: 's', swell_wave_height: 'm',
               swell_wave_direction: '°', swell_wave_period: 's', sea_level_height_msl: 'm',
               wind_speed_10m: 'kn', wind_direction_10m: '°', wind_gusts_10m: 'kn'};
const calm = {wave_height: 0.4, wave_direction: 200, wave_period: 6, swell_wave_height: 0.6, swell_wave_direction: 315,
              swell_wave_period: 12, wind_speed_10m: 8, wind_direction_10m: 45, wind_gusts_10m: 12};

function providerAnswer(url) {
  const query = new URL(url, 'http://fake').searchParams;
  const variables = query.get('hourly').split(',');
  const midnight = new Date();
  midnight.setUTCHours(0, 0, 0, 0);
  const time = Array.from({length: 72}, (_, h) => new Date(midnight.getTime() + h * 3600000).toISOString().slice(0, 16));
  const point = () => {
    const hourly = {time};
    const hourlyUnits = {time: 'iso8601'};
    for (const name of variables) {
      hourly[name] = time.map((_, h) => name === 'sea_level_height_msl' ? 0.8 * Math.cos(2 * Math.PI * h / 12.42) : calm[name]);
      hourlyUnits[name] = units[name];
    }
    return {latitude: 32.625, longitude: -16.875, utc_offset_seconds: 0, timezone: 'GMT', hourly_units: hourlyUnits, hourly};
  };
  return JSON.stringify(Array.from({length: query.get('latitude').split(',').length}, point));
}

test('the page asks the forecast cross-origin through fetch and every list row shows its badge', async () => {
  const asked = [];
  const provider = createServer((request, response) => {
    asked.push(request.url);
    response.writeHead(200, {'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*'});
    response.end(providerAnswer(request.url));
  });
  await new Promise((resolve) => provider.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${provider.address().port}`;
  mkdirSync(join(site, 'walks'), {recursive: true});
  copyFileSync(join(root, 'tests', 'web', 'walks', walk), join(site, 'walks', walk));
  const served = await startSite();
  const chromium = await launch(['--lang=en-US']);
  try {
    await chromium.defaultBrowserContext().overridePermissions(served.url, ['geolocation']);
    const page = await openPage(chromium, {...phone, deviceScaleFactor: 1});
    await page.setGeolocation({longitude: -16.9086, latitude: 32.6465});
    // The run's own addresses, set in the module's environment before main reads the configuration.
    await page.evaluateOnNewDocument((marine, weather) => {
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
          value.preRun = [...(value.preRun || []), () => {
            ENV.BRELMO_FORECAST_MARINE_URL = marine;
            ENV.BRELMO_FORECAST_WEATHER_URL = weather;
          }];
          module = value;
        },
      });
    }, `${base}/v1/marine`, `${base}/v1/forecast`);
    await page.goto(`${served.url}?headless=1&walk=walks/${walk}`);
    const result = await waitFor('the walk', () => page.evaluate(() => window.brelmo.walk), 120000);
    assert.equal(result.code, 0, result.message);
    // The answers come in real time, the walk's time is the frames': watch the live page.
    const badgesNow = async () => (await dump(page)).filter((node) => node.path.endsWith('SeaBadge/SeaVerdict'))
        .map((node) => node.text);
    const badges = await waitFor('the rows\' badges', async () => {
      const shown = await badgesNow();
      return shown.length > 0 ? shown : null;
    });
    for (const badge of badges) assert.equal(badge, 'Sheltered · 0.6 m NW');
    // One request a service, for every harbour at once.
    assert.equal(asked.length, 2, asked.join('\n'));
    const marine = asked.find((url) => url.startsWith('/v1/marine?'));
    assert.ok(marine, asked.join('\n'));
    assert.equal(new URL(marine, base).searchParams.get('latitude').split(',').length, harbours);
  } finally {
    await chromium.close();
    served.server.close();
    provider.close();
  }
});
