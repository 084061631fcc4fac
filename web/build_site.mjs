// Lays out the site a static host serves, from the linked app and the page's sources:
//
//   node build_site.mjs --app DIR --web DIR --pictures DIR --icon FILE.svg [--bundled "images/ui/Back.png,..."] --out DIR
//
// Every file but the page (index.html), the worker (sw.js), the manifest and the icons gets its
// content's hash in its name (brelmo.1a2b3c4d5e.wasm), so a host may cache it for ever and a new
// build changes exactly the names whose bytes changed. The pictures (DIR/images/...) are not in the
// app's bundle: the app fetches each when a screen first needs it, by the hashed name the page
// lists in window.brelmoFiles. Text and binary files get precompressed .br and .gz neighbours.
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {basename, dirname, extname, join, relative} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1] ?? '';
for (const name of ['app', 'web', 'pictures', 'icon', 'out']) {
  if (!args[name]) throw new Error(`build_site: --${name} is missing`);
}

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 10);
const out = args.out;
// What an earlier run wrote goes; the site's other folders (licences/, screenshots/) stay.
mkdirSync(out, {recursive: true});
rmSync(join(out, 'pictures'), {recursive: true, force: true});
for (const name of readdirSync(out)) {
  if (/\.[0-9a-f]{10}\.[a-z]+(\.br|\.gz)?$/.test(name)) rmSync(join(out, name));
}

// Writes bytes under their hashed name (relative to the site) and says what that name is.
function writeHashed(name, bytes) {
  const extension = extname(name);
  const hashedName = join(dirname(name), `${basename(name, extension)}.${hashOf(bytes)}${extension}`).replace(/^\.\//, '');
  mkdirSync(join(out, dirname(hashedName)), {recursive: true});
  writeFileSync(join(out, hashedName), bytes);
  return hashedName;
}

const start = {};
for (const name of ['brelmo.js', 'brelmo.wasm', 'brelmo.data']) {
  const bytes = readFileSync(join(args.app, name));
  start[name] = {url: writeHashed(name, bytes), size: bytes.length};
}
const pageScript = readFileSync(join(args.web, 'page.js'));
start['page.js'] = {url: writeHashed('page.js', pageScript), size: pageScript.length};

// A PNG's or JPEG's width and height, from its header: the app lays a picture out at its size
// before the bytes arrive.
function pictureSize(bytes, name) {
  if (bytes.length >= 24 && bytes.readUInt32BE(0) === 0x89504e47 && bytes.toString('latin1', 12, 16) === 'IHDR') {
    return {width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20)};
  }
  if (bytes.length >= 4 && bytes[0] === 0xff && bytes[1] === 0xd8) {
    // Segments follow the start marker; a frame header (SOF0..SOF15 but DHT, JPG and DAC) holds
    // precision, height and width.
    for (let at = 2; at + 9 <= bytes.length && bytes[at] === 0xff;) {
      const marker = bytes[at + 1];
      if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker)) {
        return {width: bytes.readUInt16BE(at + 7), height: bytes.readUInt16BE(at + 5)};
      }
      at += 2 + bytes.readUInt16BE(at + 2);
    }
  }
  throw new Error(`build_site: ${name} is not a PNG or JPEG whose size can be read`);
}

// The pictures, by the name the app asks for ("images/docks/marina-do-funchal.jpg"), but those in
// the bundle's start set (--bundled images/ui/Back.png,images/docks: pictures or whole folders).
const bundled = (args.bundled || '').split(',').filter(Boolean);
const pictures = {};
for (const name of readdirSync(join(args.pictures, 'images'), {recursive: true}).sort()) {
  const file = join(args.pictures, 'images', name);
  const asked = `images/${name}`;
  if (!statSync(file).isFile() || bundled.some((entry) => asked === entry || asked.startsWith(entry + '/'))) continue;
  const bytes = readFileSync(file);
  pictures[asked] = {url: writeHashed(join('pictures', name), bytes), size: bytes.length,
                                ...pictureSize(bytes, file)};
}

const fixedNames = ['manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png'];
for (const name of fixedNames) {
  mkdirSync(join(out, dirname(name)), {recursive: true});
  copyFileSync(join(args.web, name), join(out, name));
}

// The loader's icon, the app's scalable one written into the page: sharp at any pixel ratio, and no
// request the loader would wait for while the start files take the link.
const icon = readFileSync(args.icon, 'utf8').replace(/^<\?xml[^>]*>\s*/, '').replace(/\s*\n\s*/g, ' ').trim();
const iconUrl = 'data:image/svg+xml,' + icon.replaceAll('"', "'").replace(/[%#<>&]/g, encodeURIComponent);

const files = {start, pictures};
const html = readFileSync(join(args.web, 'index.html'), 'utf8')
  .replaceAll('@BRELMO_FILES@', JSON.stringify(files))
  .replaceAll('@BRELMO_LOADER_ICON@', iconUrl)
  .replaceAll('@BRELMO_PAGE_JS@', start['page.js'].url)
  .replaceAll('@BRELMO_APP_JS@', start['brelmo.js'].url)
  .replaceAll('@BRELMO_APP_WASM@', start['brelmo.wasm'].url)
  .replaceAll('@BRELMO_APP_DATA@', start['brelmo.data'].url);
writeFileSync(join(out, 'index.html'), html);

// The worker knows the build by the names it holds: a new name is a new build.
const startUrls = ['./', ...Object.values(start).map((file) => file.url), ...fixedNames];
const pictureUrls = Object.values(pictures).map((file) => file.url);
const build = hashOf(JSON.stringify([html, startUrls, pictureUrls]));
writeFileSync(join(out, 'sw.js'), readFileSync(join(args.web, 'sw.js'), 'utf8')
  .replaceAll('@BRELMO_BUILD@', build)
  .replaceAll('@BRELMO_START@', JSON.stringify(startUrls))
  .replaceAll('@BRELMO_PICTURES@', JSON.stringify(pictureUrls)));

// Precompressed neighbours, where they are smaller.
for (const name of readdirSync(out, {recursive: true})) {
  const file = join(out, name);
  if (!/\.(js|wasm|data|html|webmanifest)$/.test(name) || !statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  const brotli = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                     [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
  const gzip = gzipSync(bytes, {level: 9});
  if (brotli.length < bytes.length) writeFileSync(file + '.br', brotli);
  if (gzip.length < bytes.length) writeFileSync(file + '.gz', gzip);
}
console.log(`build_site: ${relative(process.cwd(), out) || out}: build ${build}, ${Object.keys(pictures).length} pictures`);
