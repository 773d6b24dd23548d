// Writes the browser build's offline worker (platform/web/service-worker.js
// filled in) beside the built page: the list of its files, and a cache name
// made from their contents, so that each new build gets a cache of its own.
//   node tools/web-offline.js PAGE_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const kWorker = 'service-worker.js';
const kTemplate = path.join(__dirname, '..', 'platform', 'web', kWorker);

// PageFiles: every file under dir as a slash-separated relative name,
// sorted, without the worker itself and without hidden files.
function pageFiles(dir, prefix = '') {
  const names = [];
  for (const entry of fs.readdirSync(path.join(dir, prefix), {withFileTypes: true})) {
    const name = prefix + entry.name;
    if (entry.name.startsWith('.') || name === kWorker) continue;
    if (entry.isDirectory()) names.push(...pageFiles(dir, name + '/'));
    else if (entry.isFile()) names.push(name);
  }
  return names.sort();
}

// MakeWorker: the worker's text for the page in dir.
function makeWorker(dir) {
  const names = pageFiles(dir);
  if (!names.includes('index.html')) throw new Error(`${dir} holds no index.html`);
  const build = crypto.createHash('sha256');
  const files = names.map((name) => {
    const body = fs.readFileSync(path.join(dir, name));
    const digest = crypto.createHash('sha256').update(body).digest();
    build.update(`${name}\0${digest.toString('hex')}\n`);
    // The address relative to the worker, each part of the name escaped. The
    // page itself goes unchecked: some hosts add to the HTML they serve.
    const integrity = name.endsWith('.html') ? '' : `sha256-${digest.toString('base64')}`;
    return [name.split('/').map(encodeURIComponent).join('/'), integrity];
  });
  const text = fs.readFileSync(kTemplate, 'utf8');
  const filled = text.replace("'@BUILD@'", JSON.stringify(build.digest('hex').slice(0, 16)))
                     .replace("'@FILES@'", JSON.stringify(files, null, 2));
  if (filled.includes('@BUILD@') || filled.includes('@FILES@')) throw new Error(`${kTemplate} lacks its slots`);
  return filled;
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

module.exports = {makeWorker};
