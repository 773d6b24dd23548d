// A small static file server for the browser build, on 127.0.0.1 only:
//   node tools/web-serve.js [dir] [port] [--gzip]   (default build-web/, port 8080)
// prints the page's address. It sends files as they are, as most school
// servers do; with --gzip it packs them for browsers that take that, as a
// server set up for it does. The browser test and benchmark start it on a
// free port through serve(dir, port, {gzip}); the server's log then lists
// every answer ({path, status, bytes, at}, bytes as sent, at when), for them to count
// what a visit fetched, and server.answers lets them answer a file their way.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.gz': 'application/gzip',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.conf': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

// Page addresses carry the game's settings; this much is taken, far more
// than any settings need. A longer one gets a page that says so.
const kLongestHeaders = 256 * 1024;
const kTooLongPage = '<!DOCTYPE html>\n<html lang="en"><meta charset="utf-8"><title>MOLO</title>' +
    '<p>This page address is too long. Open MOLO from its folder\'s address, without what follows the "?".</p>\n';

// serve: answers GET and HEAD for the files of dir; resolves to the listening server.
function serve(dir, port, {gzip = false} = {}) {
  const root = path.resolve(dir);
  const log = [];
  const server = http.createServer({maxHeaderSize: kLongestHeaders}, (request, response) => {
    const answer = (status, headers = {}, body = null) => {
      const head = request.method === 'HEAD';
      response.writeHead(status, headers);
      response.end(head || body === null ? undefined : body);
      log.push({path: request.url.split('?')[0], status, bytes: head || body === null ? 0 : body.length, at: Date.now()});
    };
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      answer(400);
      return;
    }
    // A test may answer a file its own way (server.answers[name], given the
    // request and response; it logs nothing).
    if (server.answers[name]) {
      server.answers[name](request, response);
      return;
    }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    // Nothing outside the build folder, and only the page's own kinds of file.
    const type = kTypes[path.extname(file)];
    if (!file.startsWith(root + path.sep) || type === undefined || (request.method !== 'GET' && request.method !== 'HEAD')) {
      answer(404);
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        answer(404);
        return;
      }
      // The browser keeps what it fetched and asks each time whether it is
      // still the same (no-cache with the content's tag), so a rebuilt page
      // is always fetched afresh and an unchanged file costs a short answer:
      // the offline worker's copy of the page's files fetches nothing twice.
      const tag = `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 27)}"`;
      const headers = {'Content-Type': type, 'Cache-Control': 'no-cache', 'ETag': tag};
      if (request.headers['if-none-match'] === tag) {
        answer(304, headers);
        return;
      }
      // Pictures and gzip files are packed already.
      if (gzip && type !== 'image/png' && type !== 'application/gzip' && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        const packed = zlib.gzipSync(body, {level: 9});
        answer(200, {...headers, 'Content-Encoding': 'gzip', 'Vary': 'Accept-Encoding', 'Content-Length': packed.length}, packed);
        return;
      }
      answer(200, {...headers, 'Content-Length': body.length}, body);
    });
  });
  server.log = log;
  server.answers = {};
  // An address past kLongestHeaders: a page saying so, not a bare error.
  server.on('clientError', (error, socket) => {
    if (!socket.writable) return;
    if (error.code !== 'HPE_HEADER_OVERFLOW') {
      socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
      return;
    }
    const body = Buffer.from(kTooLongPage);
    socket.end(`HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\n` +
               `Content-Type: text/html; charset=utf-8\r\nContent-Length: ${body.length}\r\n\r\n${kTooLongPage}`);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (require.main === module) {
  const args = process.argv.slice(2);
  const gzip = args.includes('--gzip');
  const [dirArg, portArg] = args.filter((arg) => arg !== '--gzip');
  const dir = dirArg || path.join(__dirname, '..', 'build-web');
  const port = Number(portArg || 8080);
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`web-serve.js: no page in ${dir}; build it with tools/web-build.sh`);
    process.exit(1);
  }
  serve(dir, port, {gzip}).then(
      (server) => console.log(`MOLO is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
      (error) => {
        console.error(`web-serve.js: ${error.message}`);
        process.exit(1);
      });
}

module.exports = {serve};
