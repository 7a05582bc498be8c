// A static file server for the browser edition: `node serve.js FOLDER [PORT]` serves FOLDER on
// http://127.0.0.1:PORT/ (8080 by default). Tests mount more folders with serve().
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
};

// mounts: { '/': folder, '/fixtures/': folder, ... }. Resolves with the listening server.
function serve(mounts, port, host = '127.0.0.1') {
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
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stats.size,
        'Cache-Control': 'no-cache',
        // Cross-origin isolation gives the page's clock its fine resolution, which the benchmarks need;
        // everything the page loads comes from this server.
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
      });
      if (request.method === 'HEAD') return response.end();
      fs.createReadStream(file).pipe(response);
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
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve.js: ${folder || '(no folder)'} holds no index.html; build the site first (tools/build.sh web)`);
    process.exit(2);
  }
  serve({ '/': folder }, port).then(
    () => console.log(`ほしくずぼうや in a browser: open http://127.0.0.1:${port}/ (Ctrl+C stops the server)`),
    (error) => {
      console.error(`serve.js: cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
