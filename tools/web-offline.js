// Writes the browser build's offline worker (platform/web/service-worker.js
// filled in) beside the built page: the list of its files, and a cache name
// made from their contents and the worker's own code, so that each new build
// gets a cache of its own.
//   node tools/web-offline.js PAGE_DIR
// Also what a visit downloads of a built page, for its test and benchmark.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kWorker = 'service-worker.js';
const kTemplate = path.join(__dirname, '..', 'platform', 'web', kWorker);

// PageFiles: every file under dir as a slash-separated relative name,
// sorted, without the worker itself, the settings file and hidden files.
function pageFiles(dir, prefix = '') {
  const names = [];
  for (const entry of fs.readdirSync(path.join(dir, prefix), {withFileTypes: true})) {
    const name = prefix + entry.name;
    // The school's molo.conf, when one lies beside the page, is no file of
    // the build: the worker fetches it afresh (see service-worker.js).
    if (entry.name.startsWith('.') || name === kWorker || name === 'molo.conf') continue;
    if (entry.isDirectory()) names.push(...pageFiles(dir, name + '/'));
    else if (entry.isFile()) names.push(name);
  }
  return names.sort();
}

// RoleOf: "packed" for a gzipped file whose unpacked twin is beside it,
// "unpacked" for that twin, "" for the rest (see service-worker.js).
function roleOf(name, names) {
  if (name.endsWith('.gz') && names.includes(name.slice(0, -3))) return 'packed';
  if (names.includes(`${name}.gz`)) return 'unpacked';
  return '';
}

// MakeWorker: the worker's text for the page in dir, from the template's text.
function makeWorker(dir, text = fs.readFileSync(kTemplate, 'utf8')) {
  const names = pageFiles(dir);
  if (!names.includes('index.html')) throw new Error(`${dir} holds no index.html`);
  // A worker with new code is a new build even with the same files: were it
  // to share the old one's cache, its install would refill (and, failing,
  // delete) the cache the old worker still serves from.
  const build = crypto.createHash('sha256').update(text);
  const files = names.map((name) => {
    const body = fs.readFileSync(path.join(dir, name));
    const digest = crypto.createHash('sha256').update(body).digest();
    build.update(`${name}\0${digest.toString('hex')}\n`);
    // The address relative to the worker, each part of the name escaped. The
    // page itself goes unchecked: some hosts add to the HTML they serve.
    const integrity = name.endsWith('.html') ? '' : `sha256-${digest.toString('base64')}`;
    return [name.split('/').map(encodeURIComponent).join('/'), integrity, roleOf(name, names)];
  });
  const filled = text.replace("'@BUILD@'", JSON.stringify(build.digest('hex').slice(0, 16)))
                     .replace("'@FILES@'", JSON.stringify(files, null, 2));
  if (filled.includes('@BUILD@') || filled.includes('@FILES@')) throw new Error(`${kTemplate} lacks its slots`);
  return filled;
}

// SentFiles: the files a visit fetches from the built page in dir in a
// browser that unpacks gzip itself: those its worker keeps but the unpacked
// twins of the packed ones, and the worker.
function sentFiles(dir) {
  const worker = fs.readFileSync(path.join(dir, kWorker), 'utf8');
  const list = worker.match(/^const kFiles = (\[[^;]*\]);$/m);
  if (!list) throw new Error(`${dir}/${kWorker} lists no files`);
  return JSON.parse(list[1]).filter(([, , role]) => role !== 'unpacked')
      .map(([name]) => decodeURIComponent(name)).concat(kWorker);
}

// SentBytes: what a packing server sends of the file: packed (gzip, level
// 9), except pictures and what is packed already, which it sends as they are.
function sentBytes(file) {
  const body = fs.readFileSync(file);
  return /\.(png|gz)$/.test(file) ? body.length : zlib.gzipSync(body, {level: 9}).length;
}

// IsLanguageFile: a language's own file (lang-nl.txt), which a visit
// fetches only for the language it plays in; the offline worker fetches
// the others after the first picture.
function isLanguageFile(name) {
  return /^lang-[A-Za-z_]+\.txt$/.test(name);
}

// SentSizes: what a visit downloads of the built page in dir: each file
// with its bytes sent packed and raw ([name, bytes, raw]) and their sums;
// first and firstRaw for a first visit, which takes one language's file
// (the largest, to count high) and none of the others.
function sentSizes(dir) {
  const files = sentFiles(dir).map((name) => [name, sentBytes(path.join(dir, name)), fs.statSync(path.join(dir, name)).size]);
  const sum = (list, i) => list.reduce((total, file) => total + file[i], 0);
  const languages = files.filter(([name]) => isLanguageFile(name)).sort((a, b) => b[2] - a[2]);
  const first = files.filter(([name]) => !isLanguageFile(name)).concat(languages.slice(0, 1));
  return {files, total: sum(files, 1), raw: sum(files, 2), first: sum(first, 1), firstRaw: sum(first, 2)};
}

if (require.main === module) {
  const dir = process.argv[2];
  if (process.argv.length !== 3) {
    console.error('usage: node tools/web-offline.js PAGE_DIR');
    process.exit(2);
  }
  try {
    fs.writeFileSync(path.join(dir, kWorker), makeWorker(dir));
  } catch (error) {
    console.error(`web-offline.js: ${error.message}`);
    process.exit(1);
  }
}

module.exports = {makeWorker, sentSizes, isLanguageFile};
