// A static web server for the built page on 127.0.0.1, compressing as a web server would (brotli or gzip,
// whichever the browser offers), that counts the bytes it sends so the download can be measured.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  // A style sheet served under another type is ignored by the browser, and the page shows unstyled.
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.bin': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

// The levels a server compressing on the fly uses by default.
const brotliLevel = 6;
const gzipLevel = 6;

export async function startServer(root) {
  const cache = new Map();
  const sent = [];
  const encoded = async (file, encoding) => {
    const key = file + '|' + encoding;
    if (!cache.has(key)) {
      const raw = await readFile(file);
      let body = raw;
      if (encoding === 'br')
        body = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: brotliLevel } });
      else if (encoding === 'gzip') body = gzipSync(raw, { level: gzipLevel });
      cache.set(key, { body, raw: raw.length });
    }
    return cache.get(key);
  };
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    const encoding = /\bbr\b/.test(accepts) ? 'br' : /\bgzip\b/.test(accepts) ? 'gzip' : 'identity';
    try {
      const { body, raw } = await encoded(file, encoding);
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      };
      if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      res.end(body);
      sent.push({ path, bytes: body.length, raw, encoding, at: performance.now() });
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((done) => server.close(done)),
  };
}
