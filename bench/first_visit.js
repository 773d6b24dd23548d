// What a first visit of the browser build downloads, by the language it
// plays in, for bench/first_visit.sh: each page address's visit in a fresh
// browser context from the packing server (tools/web-serve.js --gzip), the
// files and bytes the server sent until the game's first picture (the game
// and its one language; the offline worker fetches the other languages after
// it), beside the budget of 160 KB (163,840 bytes); then every language
// file's size, raw and gzipped at level 9, as a server packs it.
//   node bench/first_visit.js BUILD_WEB_DIR [QUERY]...   (default: '' ?lang=hi ?lang=ar)
// A benchmark, not a test: it prints the figures and exits 0 whatever they are.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {chromium} = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'playwright-core'));
const {serve} = require('../tools/web-serve.js');
const {isLanguageFile} = require('../tools/web-offline.js');
const {launchOptions} = require('../tests/web/screens.js');

const kBudget = 160 * 1024;

// The server's answers from the start of a visit to the first picture.
async function firstVisit(browser, server, query) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, locale: 'en-US'});
  const page = await context.newPage();
  server.log.length = 0;
  await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, null, {timeout: 60000});
  const pictureAt = await page.evaluate(() => performance.timeOrigin + Module.firstFrameAt);
  const lang = await page.evaluate(() => document.documentElement.lang);
  const sent = server.log.filter((answer) => answer.at <= pictureAt && answer.status === 200);
  await context.close();
  return {lang, sent};
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build-web'));
  const queries = process.argv.length > 3 ? process.argv.slice(3) : ['', '?lang=hi', '?lang=ar'];
  const server = await serve(buildDir, 0, {gzip: true});
  const browser = await chromium.launch(launchOptions());
  try {
    console.log('first visit, packing server, until the first picture (budget 163,840 bytes)');
    for (const query of queries) {
      const {lang, sent} = await firstVisit(browser, server, query);
      const total = sent.reduce((sum, answer) => sum + answer.bytes, 0);
      const files = sent.map((answer) => `${answer.path.replace(/^\//, '') || 'index.html'} ${answer.bytes.toLocaleString('en')}`);
      console.log(`  ${(query || '(no query)').padEnd(12)} plays ${lang.padEnd(6)} ${sent.length} files, ` +
                  `${total.toLocaleString('en')} bytes (${total <= kBudget ? 'within' : 'over'} the budget by ` +
                  `${Math.abs(kBudget - total).toLocaleString('en')}): ${files.join(', ')}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log('language files: code raw gzip-9 (bytes)');
  const rows = fs.readdirSync(buildDir).filter(isLanguageFile).map((name) => {
    const body = fs.readFileSync(path.join(buildDir, name));
    return [name.replace(/^lang-|\.txt$/g, ''), body.length, zlib.gzipSync(body, {level: 9}).length];
  }).sort((a, b) => b[2] - a[2]);
  for (const [code, raw, packed] of rows)
    console.log(`  ${code.padEnd(6)} ${String(raw).padStart(7)} ${String(packed).padStart(6)}`);
  const sum = (i) => rows.reduce((total, row) => total + row[i], 0);
  console.log(`  all ${rows.length}: ${sum(1).toLocaleString('en')} raw, ${sum(2).toLocaleString('en')} gzipped`);
}

main().catch((error) => {
  console.error(`first_visit: ${error.message}`);
  process.exit(1);
});
