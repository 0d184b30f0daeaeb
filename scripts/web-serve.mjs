// A small static server for the built site, on the loopback address only.
//   node scripts/web-serve.mjs SITE_DIR [PORT]
// The browser tests import serveSite() from here too.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.css': 'text/css; charset=utf-8', '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Resolves to { server, port, url, close() }. Every answer says "no-cache":
// the browser asks again each time, so a fresh build is seen on reload
// (the service worker decides what is kept for offline play).
export function serveSite(root, port = 0, host = '127.0.0.1') {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad address\n');
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(base, path.normalize(rel));
    // Nothing outside the site folder, followed links included.
    let real;
    try {
      real = fs.realpathSync(file);
    } catch {
      real = null;
    }
    if (!real || (real !== base && !real.startsWith(base + path.sep)) || !fs.statSync(real).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const size = fs.statSync(real).size;
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(real)] || 'application/octet-stream',
      'Content-Length': size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(real).pipe(res);
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const actual = server.address().port;
      resolve({
        server, port: actual, url: `http://${host}:${actual}/`,
        // Closes at once, open connections too: the page is then offline.
        close: () => new Promise((r) => { for (const s of sockets) s.destroy(); server.close(() => r()); }),
      });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === fs.realpathSync(process.argv[1])) {
  const [root, portText] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`web-serve: no built site at '${root || ''}' (build it with ./scripts/web.sh)`);
    process.exit(2);
  }
  const port = portText === undefined ? 8080 : Number(portText);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`web-serve: the port must be a whole number from 0 to 65535, got '${portText}'`);
    process.exit(2);
  }
  serveSite(root, port).then((s) => {
    console.log(`Serving ${root} at ${s.url} (only on this machine; Ctrl+C stops)`);
    console.log(`Phone-sized: open it in a browser and turn on device emulation (Chrome: F12, then Ctrl+Shift+M).`);
    const stop = () => s.close().then(() => process.exit(0));
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
  }, (e) => {
    console.error(`web-serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  });
}
