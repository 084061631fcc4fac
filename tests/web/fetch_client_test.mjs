// The browser's HTTP client on fetch, in headless Chromium against this file's own loopback server:
// the cases are tests/web/fetch_client_test.cpp, built for the page (fetch_client_browser_test);
// this side serves them and the routes they ask for, and reads their verdict.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {launch, openPage, root, waitFor} from './browser.mjs';

const built = join(root, 'build-web', 'tests', 'web');
const maxServiceAnswerBytes = 2 << 20;
const cases = [
  'AnswerArrivesInALaterFrameWithStatusBodyAndHeaders',
  'SendsTheRequestsHeaders',
  'ErrorStatusKeepsItsBody',
  'SlowServerTimesOutWithoutHoldingUpFrames',
  'ABodyPastItsBoundEndsTheTransferWithoutTheBody',
  'ConnectionFailuresAndOtherSchemesAreConnectionErrors',
  'CancelledRequestsAndRequestsOfAGoneOwnerNeverCallBack',
];

const page = `<!doctype html><meta charset="utf-8"><title>fetch client</title>
<script>var Module = {onExit: function(status) { window.fetchTestExit = status; }};</script>
<script src="fetch_client_browser_test.js"></script>`;

function route(request, response) {
  const path = new URL(request.url, 'http://localhost').pathname;
  const send = (status, body, headers = {}) => {
    response.writeHead(status, {'Content-Length': Buffer.byteLength(body), ...headers});
    response.end(body);
  };
  switch (path) {
    case '/': return send(200, page, {'Content-Type': 'text/html; charset=utf-8'});
    case '/fetch_client_browser_test.js':
      return send(200, readFileSync(join(built, 'fetch_client_browser_test.js')), {'Content-Type': 'text/javascript'});
    case '/fetch_client_browser_test.wasm':
      return send(200, readFileSync(join(built, 'fetch_client_browser_test.wasm')), {'Content-Type': 'application/wasm'});
    case '/hello': return send(200, 'hello', {'ETag': '"v1"', 'Cache-Control': 'max-age=60'});
    case '/echo-if-none-match': return send(200, request.headers['if-none-match'] ?? '');
    case '/slow': return setTimeout(() => send(200, 'slow answer'), 3000);
    case '/at-bound': return send(200, 'a'.repeat(maxServiceAnswerBytes));
    case '/past-bound': return send(200, 'a'.repeat(maxServiceAnswerBytes + 1));
    case '/stream': {
      // 4 MiB without a length, in pieces.
      response.writeHead(200, {'Content-Type': 'application/octet-stream'});
      const piece = 's'.repeat(64 << 10);
      let left = 64;
      const more = () => {
        while (left > 0) {
          --left;
          if (!response.write(piece)) return response.once('drain', more);
        }
        response.end();
      };
      return more();
    }
    default: return send(404, 'no such page');
  }
}

function listen(server) {
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
}

let server;
let browser;
let url;

before(async () => {
  server = createServer(route);
  const port = await listen(server);
  // A port that was just free, and is closed again.
  const gone = createServer();
  const closedPort = await listen(gone);
  await new Promise((resolve) => gone.close(resolve));
  url = `http://127.0.0.1:${port}/?closed=${closedPort}`;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the browser\'s HTTP client: answers, headers, errors, time-outs, bounds and cancelling', async () => {
  const tab = await openPage(browser);
  await tab.goto(url);
  const lines = () => tab.consoleLines.join('\n');
  const status = await waitFor('the cases to finish', async () => {
    const exit = await tab.evaluate(() => window.fetchTestExit);
    return exit === undefined ? null : {exit};
  }, 60000).catch((error) => assert.fail(`${error.message}:\n${lines()}`));
  assert.equal(status.exit, 0, lines());
  for (const name of cases) assert.ok(tab.consoleLines.includes(`ok ${name}`), `${name} did not pass:\n${lines()}`);
});
