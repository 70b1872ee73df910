// Serves a folder on localhost: node tools/web/serve.mjs DIR [PORT]
// Prints the address on its first line ("http://127.0.0.1:PORT/"); PORT 0 picks a free one.
// Files go out compressed (brotli or gzip, whichever the browser takes; each compressed once,
// before the address is printed, and kept), with validators. Names that carry a digest
// (capy.<hash>.wasm) are kept by the browser for a year: a new build has new names. The rest
// (the page, its worker, the manifest, the icons) are checked on each load.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const root = path.resolve(process.argv[2] || 'build-web');
const port = Number(process.argv[3] ?? 8080);
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};
// PNG pictures are compressed already.
const COMPRESSED = new Set(['.png']);
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

const kept = new Map(); // file -> {tag, raw, br, gzip}

function load(file) {
  const st = fs.statSync(file);
  const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
  const known = kept.get(file);
  if (known && known.tag === tag) return known;
  const raw = fs.readFileSync(file);
  const entry = { tag, raw };
  if (!COMPRESSED.has(path.extname(file)) && raw.length > 1024) {
    entry.br = zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
    entry.gzip = zlib.gzipSync(raw, { level: 9 });
  }
  kept.set(file, entry);
  return entry;
}

// The file a request names inside the folder, or nothing (malformed or outside it).
function fileOf(requestUrl) {
  let name;
  try {
    const url = new URL(requestUrl, 'http://localhost');
    name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
  } catch {
    return null;
  }
  const file = path.join(root, path.normalize(name));
  return file.startsWith(root + path.sep) ? file : null;
}

const server = http.createServer((req, res) => {
  const file = fileOf(req.url);
  if (!file) { res.writeHead(400).end(); return; }
  let entry;
  try {
    if (!fs.statSync(file).isFile()) throw new Error('not a file');
    entry = load(file);
  } catch {
    res.writeHead(404).end('not found');
    return;
  }
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'ETag': entry.tag,
    'Vary': 'Accept-Encoding',
  };
  if (req.headers['if-none-match'] === entry.tag) { res.writeHead(304, headers).end(); return; }
  const accepts = req.headers['accept-encoding'] || '';
  let body = entry.raw;
  if (entry.br && /\bbr\b/.test(accepts)) { body = entry.br; headers['Content-Encoding'] = 'br'; }
  else if (entry.gzip && /\bgzip\b/.test(accepts)) { body = entry.gzip; headers['Content-Encoding'] = 'gzip'; }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});

// The page's files compressed ahead, so no request waits for it.
for (const name of fs.readdirSync(root)) {
  const file = path.join(root, name);
  if (fs.statSync(file).isFile() && TYPES[path.extname(file)]) load(file);
}
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
