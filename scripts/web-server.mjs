// Serves a folder on 127.0.0.1 for the browser build (scripts/web, tests/web/run) as a real host
// would: compressed (brotli or gzip, whichever the browser takes) and revalidated by its tag,
// so a phone downloads the compressed size. Prints the URL of the game's page as its first
// line, then serves until killed.
//   node scripts/web-server.mjs DIR [PORT]   (PORT 0 or absent: any free port)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] ?? '.');
const port = Number(process.argv[3] ?? 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.webmanifest', '.json']);

// Each file's bodies by encoding, made once per version of the file.
const bodies = new Map();
async function body(file, encoding) {
  const { mtimeMs, size } = await stat(file);
  const version = `${size.toString(36)}-${Math.floor(mtimeMs).toString(36)}`;
  let entry = bodies.get(file);
  if (!entry || entry.version !== version) {
    entry = { version, identity: await readFile(file) };
    bodies.set(file, entry);
  }
  if (!entry[encoding]) {
    entry[encoding] = encoding === 'br'
      ? brotliCompressSync(entry.identity, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } })
      : gzipSync(entry.identity, { level: 9 });
  }
  return { tag: `"${version}-${encoding}"`, bytes: entry[encoding] };
}

function encodingFor(request, file) {
  if (!compressible.has(extname(file))) return 'identity';
  const accepted = String(request.headers['accept-encoding'] ?? '');
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return 'identity';
}

const server = createServer(async (request, response) => {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const file = normalize(join(root, path === '/' ? 'cortado.html' : path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const encoding = encodingFor(request, file);
    const { tag, bytes } = await body(file, encoding);
    const headers = {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      // Asked again each load (a rebuilt game is what the next load gets), unchanged files
      // answered with 304; offline, the page's service worker serves its copies.
      'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding',
    };
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});
server.on('error', (e) => {
  console.error(`web-server: ${e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/cortado.html`);
});
