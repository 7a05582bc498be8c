// A static file server for the browser edition: `node serve.js FOLDER [PORT] [--precompressed]` serves
// FOLDER on http://127.0.0.1:PORT/ (8080 by default). Tests mount more folders with serve().
// With --precompressed, where a file has a precompressed copy beside it (hoshikuzu.wasm.br,
// hoshikuzu.wasm.gz) and the browser accepts that encoding, the copy is sent, as a web site's static
// server set up for it does. Not by default: on this machine's own loopback the browser takes longer to
// decode the copy than to receive the whole program (docs/performance.md).
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.wav': 'audio/wav',
  '.webmanifest': 'application/manifest+json',
};

// The precompressed copies a file may have, best first: [Content-Encoding, suffix].
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The encodings an Accept-Encoding header allows: its names, less those given q=0.
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';').map((field) => field.trim());
    const q = parameters.find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The precompressed copy of file to send, with its encoding, where there is one the browser takes;
// else null, and the file itself goes.
function chooseEncoding(file, acceptEncoding) {
  const accepted = acceptedEncodings(acceptEncoding);
  for (const [encoding, suffix] of kEncodings) {
    if (!accepted.has(encoding) && !accepted.has('*')) continue;
    try {
      const stats = fs.statSync(file + suffix);
      if (stats.isFile()) return { file: file + suffix, stats, encoding };
    } catch (e) {
      // no such copy
    }
  }
  return null;
}

// mounts: { '/': folder, '/fixtures/': folder, ... }. Resolves with the listening server.
// precompressed: true sends the precompressed copies where the browser accepts them.
function serve(mounts, port, host = '127.0.0.1', { precompressed = false } = {}) {
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let pathname;
    try {
      pathname = decodeURIComponent(url.pathname);
    } catch (e) {
      return answer(response, 400, 'Bad address');
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') return answer(response, 405, 'Only GET and HEAD');
    const prefix = prefixes.find((p) => pathname.startsWith(p));
    if (prefix === undefined) return answer(response, 404, 'Not found');
    const root = path.resolve(mounts[prefix]);
    let file = path.resolve(root, '.' + path.posix.normalize('/' + pathname.slice(prefix.length)));
    if (file !== root && !file.startsWith(root + path.sep)) return answer(response, 404, 'Not found');
    fs.stat(file, (error, stats) => {
      if (!error && stats.isDirectory()) {
        file = path.join(file, 'index.html');
        stats = fs.existsSync(file) ? fs.statSync(file) : null;
      }
      if (error || !stats || !stats.isFile()) return answer(response, 404, 'Not found');
      const type = kTypes[path.extname(file)] || 'application/octet-stream';
      const compressed = precompressed && chooseEncoding(file, request.headers['accept-encoding']);
      const hasCopies = precompressed && kEncodings.some(([, suffix]) => fs.existsSync(file + suffix));
      if (compressed) ({ file, stats } = compressed);
      response.writeHead(200, {
        'Content-Type': type,
        'Content-Length': stats.size,
        ...(compressed ? { 'Content-Encoding': compressed.encoding } : {}),
        ...(hasCopies ? { Vary: 'Accept-Encoding' } : {}),
        'Cache-Control': 'no-cache',
        // Cross-origin isolation gives the page's clock its fine resolution, which the benchmarks need;
        // everything the page loads comes from this server.
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
      });
      if (request.method === 'HEAD') return response.end();
      // Large reads: the program is megabytes, and 64 KiB at a time slows it down even on this machine.
      fs.createReadStream(file, { highWaterMark: 1 << 20 }).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function answer(response, code, text) {
  response.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(text + '\n');
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  const precompressed = args.includes('--precompressed');
  const [folder, portText] = args.filter((arg) => arg !== '--precompressed');
  const port = Number(portText || 8080);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve.js: ${folder || '(no folder)'} holds no index.html; build the site first (tools/build.sh web)`);
    process.exit(2);
  }
  serve({ '/': folder }, port, '127.0.0.1', { precompressed }).then(
    () => console.log(`ほしくずぼうや in a browser: open http://127.0.0.1:${port}/ (Ctrl+C stops the server)`),
    (error) => {
      console.error(`serve.js: cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
