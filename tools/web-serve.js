// A small static file server for the browser build, on 127.0.0.1 only:
//   node tools/web-serve.js [dir] [port]     (default build-web/, port 8080)
// prints the page's address. The browser test and benchmark start it on a
// free port through serve(dir, port).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.conf': 'text/plain; charset=utf-8',
};

// serve: answers GET and HEAD for the files of dir; resolves to the listening server.
function serve(dir, port) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    // Nothing outside the build folder, and only the page's own kinds of file.
    const type = kTypes[path.extname(file)];
    const head = request.method === 'HEAD';
    if (!file.startsWith(root + path.sep) || type === undefined || (request.method !== 'GET' && !head)) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      // A rebuilt page is always fetched afresh.
      response.writeHead(200, {'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': 'no-store'});
      response.end(head ? undefined : body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (require.main === module) {
  const dir = process.argv[2] || path.join(__dirname, '..', 'build-web');
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`web-serve.js: no page in ${dir}; build it with tools/web-build.sh`);
    process.exit(1);
  }
  serve(dir, port).then(
      (server) => console.log(`MOLO is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
      (error) => {
        console.error(`web-serve.js: ${error.message}`);
        process.exit(1);
      });
}

module.exports = {serve};
