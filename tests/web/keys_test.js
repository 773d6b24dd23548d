// Keyboard play in the browser build, in headless Chromium: Space or Enter
// on a focused lorry head while a ball falls is carried out after it, as a
// tap is: three presses on the ones' head give three balls, a mix of Space
// and Enter on both heads a ten and two ones.
//   node tests/web/keys_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {kRed, kMenu, kLorry, launchOptions, pixels, waitForScreen, pagePoint} = require('./screens.js');

const kGrey = [170, 170, 170];

// Ball n lands at (100 + 30 (n % 10), 350 - 30 (n / 10)): a ten fills the
// bottom row. The first Tab shows the focus on the tens' head, the next
// moves it to the ones'; the presses come while the first ball falls.
//   Keys, 100 ms apart                Balls that must show                   Where none may
const kCases = [
  [['Tab', 'Tab', ' ', ' ', ' '],       [[100, 350], [130, 350], [160, 350]],  [[190, 350]]],
  [['Tab', ' ', 'Tab', 'Enter', ' '],   [[370, 350], [100, 320], [130, 320]],  [[160, 320]]],
];

async function play(browser, url, [keys, balls, none], buildDir) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}});
  const page = await context.newPage();
  await page.goto(url);
  await waitForScreen(page, 'menu (keys)', kMenu, buildDir);
  await page.mouse.click(...await pagePoint(page, 190, 240));
  await waitForScreen(page, 'lorry (keys)', kLorry, buildDir);
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.waitForTimeout(100);
  }
  await waitForScreen(page, `balls after ${keys.join(',')}`, balls.map(([x, y]) => [x, y, kRed]), buildDir);
  await page.waitForTimeout(2000);
  assert.deepStrictEqual(await pixels(page, none), none.map(() => kGrey), `more balls after ${keys.join(',')}`);
  await context.close();
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  const server = await serve(buildDir, 0);
  const browser = await chromium.launch(launchOptions());
  try {
    const url = `http://127.0.0.1:${server.address().port}/`;
    await Promise.all(kCases.map((c) => play(browser, url, c, buildDir)));
  } finally {
    await browser.close();
    server.close();
  }
  console.log('keys test: passed');
}

main().catch((error) => {
  console.error(`keys test: ${error.message}`);
  process.exit(1);
});
