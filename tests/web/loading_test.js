// The browser build's page while it loads and after, in headless Chromium:
// the loading bar on the game's grey until the first picture; a browser
// that cannot unpack gzip gets the files as they are; every bad
// answer for a file the game needs ends in one line on the page with a
// button that reloads; the menu's pictures, which come after the first
// picture, are waited for however late they are; a failed promise anywhere is one console line and
// the game plays on; an activity left untouched for idle-return seconds goes
// back to the menu, in every activity, and play goes on from there.
//   node tests/web/loading_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {kStartUp, kMenu, kLorry, launchOptions, pixels, waitForScreen, pagePoint} = require('./screens.js');

const kGrey = [170, 170, 170];

// Runs play on each case, a few pages at a time (a busy machine's browser
// may drop a page among many); a failure names its case.
async function inBatches(cases, play, size = 5) {
  for (let at = 0; at < cases.length; at += size) {
    await Promise.all(cases.slice(at, at + size).map((c) => play(c).catch((error) => {
      throw new Error(`${JSON.stringify(c)}: ${error.message}`);
    })));
  }
}

// Until molo.wasm comes, the page shows the grey and the bar's sunken frame;
// then the game.
async function checkLoadingBar(browser, base, buildDir) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}});
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/molo.wasm.gz', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(base);
  await page.waitForFunction(() => document.getElementById('screen').getContext('2d').getImageData(20, 20, 1, 1).data[0] === 170);
  //                                 background     frame's dark top     frame's light bottom
  assert.deepStrictEqual(await pixels(page, [[20, 20], [300, 230], [300, 249]]), [kGrey, [85, 85, 85], [255, 255, 255]]);
  release();
  await waitForScreen(page, 'menu after the loading bar', kMenu, buildDir);
  await context.close();
}

// Without DecompressionStream the page takes the unpacked files and plays.
async function checkUnpacked(browser, base) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, serviceWorkers: 'block'});
  await context.addInitScript(() => { delete window.DecompressionStream; });
  const page = await context.newPage();
  const asked = [];
  page.on('request', (request) => asked.push(new URL(request.url()).pathname.slice(1)));
  await page.goto(base);
  await waitForScreen(page, 'menu from the unpacked files', kMenu);
  assert.deepStrictEqual(asked.filter((name) => /^molo[.-]/.test(name)).sort(),
                         ['molo-later.data', 'molo.conf', 'molo.data', 'molo.js', 'molo.wasm']);
  await context.close();
}

// The menu's pictures held back past the start-up screen's three seconds:
// the start-up screen stays, nothing fails, and the menu follows them.
async function checkLatePictures(browser, base) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, serviceWorkers: 'block'});
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/molo-later.data.gz', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(base);
  await waitForScreen(page, 'start-up while the pictures are held', kStartUp);
  await page.waitForTimeout(4500);
  await waitForScreen(page, 'start-up still, past its three seconds', kStartUp);
  release();
  await waitForScreen(page, 'menu once the pictures came', kMenu);
  assert.deepStrictEqual(problems, []);
  await context.close();
}

// Every file the game needs, every way a server can fail it: one line on
// the page, "MOLO could not load: ..., reload to try again", and a button
// that loads the page again.
async function checkCouldNotLoad(browser, base) {
  const kFiles = ['molo.js.gz', 'molo.wasm.gz', 'molo.data.gz', 'molo-later.data.gz'];
  //   Answer                  What the route does
  const kAnswers = [
    ['404', (route) => route.fulfill({status: 404, body: 'not here'})],
    ['500', (route) => route.fulfill({status: 500, body: ''})],
    ['no connection', (route) => route.abort('connectionrefused')],
    ['a web page', (route) => route.fulfill({status: 200, contentType: 'text/html', body: '<!DOCTYPE html><p>Log in'})],
    ['cut short', async (route) => {
      const response = await route.fetch();
      const body = await response.body();
      await route.fulfill({response, body: body.subarray(0, body.length >> 1)});
    }],
  ];
  const cases = kFiles.flatMap((file) => kAnswers.map((answer) => [file, ...answer]));
  await inBatches(cases, async ([file, name, answer]) => {
    const context = await browser.newContext({viewport: {width: 640, height: 480}, serviceWorkers: 'block'});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.route(`**/${file}`, answer);
    await page.goto(base);
    const message = page.locator('#message');
    await message.waitFor({state: 'visible', timeout: 15000})
        .catch(() => assert.fail(`no message for ${file} answered with ${name}`));
    assert.match(await message.textContent(), /^MOLO could not load: .+, reload to try againReload$/, `${file}, ${name}`);
    assert.deepStrictEqual(errors, [], `${file}, ${name}`);
    await page.unroute(`**/${file}`);
    await Promise.all([page.waitForNavigation(), message.locator('button').click()]);
    await waitForScreen(page, `menu after reloading (${file}, ${name})`, kMenu);
    await context.close();
  });
}

// A promise that fails in the page is one line with its cause; the game
// plays on.
async function checkFailedPromise(browser, base) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}});
  const page = await context.newPage();
  const said = [];
  page.on('console', (message) => said.push(`${message.type()} ${message.text()}`));
  page.on('pageerror', (error) => said.push(`page error ${error.message}`));
  await page.goto(base);
  await waitForScreen(page, 'menu (failed promise)', kMenu);
  await page.evaluate(() => { Promise.reject(new Error('the test broke a promise')); });
  await page.waitForTimeout(300);
  const lines = said.filter((line) => /broke a promise/.test(line));
  assert.strictEqual(lines.length, 1, said.join('\n'));
  assert.match(lines[0], /^error MOLO: a promise failed: Error: the test broke a promise/);
  await page.mouse.click(...await pagePoint(page, 190, 240));
  await waitForScreen(page, 'lorry after the failed promise', kLorry);
  await context.close();
}

// ?idle-return=10 in every activity at once: back to the menu, then the
// lorry again from it and back by a right click.
async function checkIdleReturn(browser, base) {
  await inBatches([1, 2, 3, 4, 5, 6], async (entry) => {
    const context = await browser.newContext({viewport: {width: 640, height: 480}});
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
    await page.goto(`${base}?idle-return=10`);
    await waitForScreen(page, `menu (idle ${entry})`, kMenu);
    const x = 140 + 120 * ((entry - 1) % 3) + 50, y = (entry <= 3 ? 70 : 190) + 50;
    await page.mouse.click(...await pagePoint(page, x, y));
    await page.waitForTimeout(1000);
    const seen = await pixels(page, kMenu);
    assert.ok(seen.some((rgb, i) => rgb.join() !== kMenu[i][2].join()), `entry ${entry} did not start`);
    await page.waitForTimeout(10000);
    await waitForScreen(page, `menu after idle-return in entry ${entry}`, kMenu);
    await page.mouse.click(...await pagePoint(page, 190, 240));
    await waitForScreen(page, `lorry after idle-return in entry ${entry}`, kLorry);
    await page.mouse.click(...await pagePoint(page, 320, 150), {button: 'right'});
    await waitForScreen(page, `menu again after entry ${entry}`, kMenu);
    assert.deepStrictEqual(problems, [], `entry ${entry}`);
    await context.close();
  }, 6);
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  assert.ok(fs.existsSync(path.join(buildDir, 'molo.wasm.gz')), `${buildDir} holds no built page`);
  const server = await serve(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(launchOptions());
  try {
    await checkLoadingBar(browser, base, buildDir);
    await checkUnpacked(browser, base);
    await checkLatePictures(browser, base);
    await checkCouldNotLoad(browser, base);
    await checkFailedPromise(browser, base);
    await checkIdleReturn(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('loading test: passed');
}

main().catch((error) => {
  console.error(`loading test: ${error.message}`);
  process.exit(1);
});
