// A static file server for the built site, on the loopback address only: node serve.mjs DIR PORT.
// Localhost is a secure context, so the service worker and geolocation work over plain HTTP.
//
// It serves the site the way the README asks a host to: files whose names carry their content's
// hash (brelmo.1a2b3c4d5e.wasm) are cached for a year, the page, the worker and the manifest are
// revalidated on every visit (no-cache with an ETag, answered 304 when unchanged), and a file's
// precompressed .br or .gz neighbour goes to a browser that accepts that encoding.
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';

const [root, port = '8080'] = process.argv.slice(2);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};
// A name with a content hash before its extension never changes its bytes.
const hashed = /\.[0-9a-f]{10}\.[a-z]+$/;
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The file a request names inside the folder, or the status that refuses it.
function resolve(base, url) {
  let path;
  try {
    path = decodeURIComponent(url.replace(/[?#].*$/, ''));
  } catch {
    return {status: 400};
  }
  if (!path.startsWith('/') || path.includes('\0')) return {status: 400};
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(base, path));
  // Nothing outside the folder, whatever the path says.
  if (!file.startsWith(base)) return {status: 404};
  return {file};
}

function statFile(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// The precompressed neighbour the browser accepts, if the site has one.
function encoded(file, accepted) {
  if (!/\.(js|wasm|data|html|json|webmanifest|txt)$/.test(file)) return null;
  for (const [name, suffix] of encodings) {
    if (!new RegExp(`(^|[\\s,])${name}($|[\\s,;])`).test(accepted)) continue;
    const stat = statFile(file + suffix);
    if (stat) return {name, file: file + suffix, stat};
  }
  return null;
}

// onRequest sees every request and its response (a test counts them); cacheControl, when given, is sent for every
// file instead (a test or a bench plays a host that sends max-age=600 for all).
export function serve(folder, listenPort, host = '127.0.0.1', {onRequest, cacheControl} = {}) {
  const base = normalize(folder + sep);
  const server = createServer((request, response) => {
    onRequest?.(request, response);
    const end = (status) => response.writeHead(status, {'Content-Length': 0}).end();
    if (request.method !== 'GET' && request.method !== 'HEAD') return end(405);
    const {file, status} = resolve(base, request.url);
    if (status) return end(status);
    const stat = statFile(file);
    if (!stat) return end(404);
    const variant = encoded(file, request.headers['accept-encoding'] || '');
    const sent = variant ? variant.stat : stat;
    const etag = `"${sent.size.toString(16)}-${Math.floor(sent.mtimeMs).toString(16)}${variant ? '-' + variant.name : ''}"`;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': cacheControl || (hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache'),
      'ETag': etag,
      'Vary': 'Accept-Encoding',
    };
    if (variant) headers['Content-Encoding'] = variant.name;
    const known = request.headers['if-none-match'];
    if (known && known.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = sent.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') return response.end();
    const stream = createReadStream(variant ? variant.file : file);
    stream.on('error', () => response.destroy());
    stream.pipe(response);
  });
  // A client that sends garbage gets a 400, and the server goes on.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((done) => server.listen(listenPort, host, () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serve(root, Number(port));
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
}
