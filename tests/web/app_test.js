// The browser build as an app in headless Chromium: its download size and
// the naming of its offline cache; what the first visit and the next fetch
// from the server; manifest, icons, installing, the installed app's start
// address keeping the page's settings; the offline worker, play with the
// server gone, a rebuilt page taking over; touch on a tablet and the
// full-screen button, the hint to turn a phone held upright.
//   node tests/web/app_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {makeWorker, sentSizes} = require('../../tools/web-offline.js');
const {kStartUp, kMenu, kLorry, launchOptions, waitForScreen, pagePoint} = require('./screens.js');

// What a first visit may download at most, raw as a server that packs
// nothing sends it: the game and the one language it plays in.
const kMostFirstVisitBytes = 400 * 1024;

// The files the worker must serve once it is in control.
const kGameFiles = ['index.html', 'molo.js.gz', 'molo.wasm.gz', 'molo.data.gz', 'molo-later.data.gz'];

// The school's settings beside the page: the second star button is not
// offered, so it stays sunken (its top-left corner dark).
const kSchoolSettings = 'stars = 1, 3\n';
const kSecondStarSunken = [105, 391, [85, 85, 85]];

// CopyPage: the built page, without the build's own obj folder, in a fresh
// folder the test may change, with the school's molo.conf.
function copyPage(buildDir) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'molo-app-test-'));
  for (const name of fs.readdirSync(buildDir))
    if (name !== 'obj') fs.cpSync(path.join(buildDir, name), path.join(dir, name), {recursive: true});
  fs.writeFileSync(path.join(dir, 'molo.conf'), kSchoolSettings);
  return dir;
}

async function stop(server) {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
}

// ServedFrom: records, for each of the game's files the page loads, whether
// the worker answered it.
function servedFrom(page) {
  const seen = {};
  page.on('response', (response) => {
    const name = new URL(response.url()).pathname.replace(/^\/$/, '/index.html').slice(1);
    if (kGameFiles.includes(name)) seen[name] = response.fromServiceWorker();
  });
  return seen;
}

// CacheNames: the caches of the builds (the school's settings have their own).
function cacheNames(page) {
  return page.evaluate(async () => (await caches.keys()).filter((name) => !name.startsWith('molo-settings ')));
}

// The first visit fetches each of the page's files once, whole, and the
// school's settings: what the offline worker keeps on top costs only the
// server's word that the file is unchanged (304, no body).
async function checkFirstVisit(page, server, buildDir) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  const files = [...sentSizes(buildDir).files, ['molo.conf']];
  const whole = server.log.filter((answer) => answer.status === 200);
  const names = whole.map((answer) => answer.path.replace(/^\/$/, '/index.html').slice(1)).sort();
  assert.deepStrictEqual(names, files.map(([name]) => name).sort(), 'the first visit fetched these whole');
  const bytes = whole.reduce((sum, answer) => sum + answer.bytes, 0);
  const size = files.reduce((sum, [name]) => sum + fs.statSync(path.join(buildDir, name)).size, 0);
  assert.strictEqual(bytes, size, 'the first visit fetched more than the page once');
  assert.ok(server.log.every((answer) => answer.status === 200 || answer.status === 304), JSON.stringify(server.log));
}

// The app installed from a page address with settings starts with them:
// the manifest the page gets carries the settings in its start address,
// escaped, and that address opens the game in Dutch. What is not a setting
// never gets there.
async function checkStartAddress(context, url) {
  const cases = [
      // Page address query                           Start address query
      ['?lang=nl', '?lang=nl'],
      ['?voice=0&lang=nl', '?voice=0&lang=nl'],
      ['?lang=nl&x=%3Cscript%3E&%22%3E=1&voice=0', '?lang=nl&voice=0'],
      // A key of a section keeps its dot.
      ['?entries=1,2,6&counting.numbers=1-10', '?entries=1%2C2%2C6&counting.numbers=1-10'],
      [`?lang=nl&pad=${'a'.repeat(3000)}`, ''],
  ];
  for (const [query, kept] of cases) {
    const page = await context.newPage();
    await page.goto(url + query);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.waitForFunction(() => /manifest\.webmanifest\?/.test(document.querySelector('link[rel="manifest"]').href));
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    const start = new URL(JSON.parse(manifest.data).start_url, manifest.url);
    assert.strictEqual(start.href, url + kept, `the start address after ${query.slice(0, 60)}`);
    await page.close();
  }
  const app = await context.newPage();
  await app.goto(`${url}?lang=nl`);
  await waitForScreen(app, 'menu of the installed app', kMenu);
  assert.strictEqual(await app.evaluate(() => document.documentElement.lang), 'nl', 'the app did not start in Dutch');
  await app.close();
}

// The manifest parses, names a 192 and a 512 pixel icon that load at the
// sizes it gives them, each also maskable, and Chromium finds nothing
// against installing.
async function checkManifest(context, page) {
  const cdp = await context.newCDPSession(page);
  const {url, errors, data} = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(errors, [], `the manifest ${url} has errors`);
  const manifest = JSON.parse(data);
  const icons = await page.evaluate(async ([icons, base]) => Promise.all(icons.map(async (icon) => {
    const response = await fetch(new URL(icon.src, base));
    if (!response.ok) return `${icon.src}: ${response.status}`;
    const bitmap = await createImageBitmap(await response.blob());
    return `${bitmap.width}x${bitmap.height}`;
  })), [manifest.icons, url]);
  assert.deepStrictEqual(icons, manifest.icons.map((icon) => icon.sizes));
  const kinds = manifest.icons.map((icon) => `${icon.purpose} ${icon.sizes}`).sort();
  assert.deepStrictEqual(kinds, ['any 192x192', 'any 512x512', 'maskable 192x192', 'maskable 512x512']);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, [], 'Chromium would not install the page');
}

// The worker installs on the first visit and serves the whole game after a
// reload; with the server gone and the browser offline the page still
// starts and plays.
async function checkOffline(context, page, url, server) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  // Kept from the first visit: offline at once, the school's settings hold,
  // and every language plays (here Greek, and Arabic with its glyphs, right
  // to left, neither fetched by the page).
  await context.setOffline(true);
  for (const [code, dir] of [['el', 'ltr'], ['ar', 'rtl']]) {
    await page.goto(`${url}?lang=${code}`);
    await waitForScreen(page, `menu in ${code} offline after the first visit`, [...kMenu, kSecondStarSunken]);
    const shown = await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]);
    assert.deepStrictEqual(shown, [code, dir], `${code} did not play offline`);
  }
  // Arabic's word for three, in the matching game's picture, has its letters.
  assert.ok(await page.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(395, 257, 71, 25).data;
    for (let i = 0; i < data.length; i += 4) if (data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 170) return true;
    return false;
  }), 'Arabic offline shows no letters for "three"');
  await context.setOffline(false);
  // An error answer leaves the kept copy as it is: the school's settings
  // hold online with the server failing, then offline again.
  for (const status of [500, 503]) {
    server.answers['/molo.conf'] = (request, response) => response.writeHead(status).end();
    await page.goto(url);
    await waitForScreen(page, `menu with molo.conf answering ${status}`, [...kMenu, kSecondStarSunken]);
  }
  delete server.answers['/molo.conf'];
  const seen = servedFrom(page);
  // The next visit asks the server for two small files at most: whether the
  // worker is new (the browser may leave that for later), and the school's
  // settings (which the worker fetches afresh while the network answers).
  server.log.length = 0;
  await page.reload();
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'no worker controls the page');
  await waitForScreen(page, 'start-up after a reload', kStartUp);
  // The menu's pictures come after the start-up screen's.
  await waitForScreen(page, 'menu after a reload', [...kMenu, kSecondStarSunken]);
  assert.deepStrictEqual(seen, Object.fromEntries(kGameFiles.map((name) => [name, true])));
  const asked = server.log.map((answer) => answer.path);
  assert.ok(asked.length <= 2 && asked.every((name) => name === '/service-worker.js' || name === '/molo.conf'),
            `the next visit fetched ${asked}`);

  await stop(server);
  await context.setOffline(true);
  // The page's choices in its query are the same page.
  await page.goto(`${url}?offline=1`);
  await waitForScreen(page, 'start-up offline', kStartUp);
  // The school's settings were kept for offline play too.
  await waitForScreen(page, 'menu offline', [...kMenu, kSecondStarSunken]);
  // Play starts at the first click: the full-screen button goes.
  assert.strictEqual(await page.locator('#fullscreen').count(), 1, 'no full-screen button before play');
  await page.mouse.click(...await pagePoint(page, 190, 240));
  await waitForScreen(page, 'lorry offline', kLorry);
  assert.strictEqual(await page.locator('#fullscreen').count(), 0, 'the full-screen button stayed in play');
}

// UpdateWorker: asks for the server's worker; resolves once it has
// installed or failed.
function updateWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing;
    if (worker) await new Promise((resolve) => worker.addEventListener('statechange', () => {
      if (worker.state !== 'installing') resolve();
    }));
  });
}

// A rebuilt page on the server: while its files are not all there yet, the
// old build stays; then the old build keeps playing from its cache, its
// worker finds the new one, which takes over and drops the old cache; the
// next load is the new build, offline too.
async function checkUpdate(context, page, dir, port) {
  const [old] = await cacheNames(page);
  const index = path.join(dir, 'index.html');
  const script = path.join(dir, 'manifest.webmanifest');
  const oldScript = fs.readFileSync(script);
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>MOLO</title>', '<title>MOLO rebuilt</title>'));
  fs.writeFileSync(script, Buffer.concat([oldScript, Buffer.from('\n')]));
  fs.writeFileSync(path.join(dir, 'service-worker.js'), makeWorker(dir));
  const server = await serve(dir, port);
  try {
    await context.setOffline(false);
    // Half uploaded: the new worker but the old manifest.
    fs.writeFileSync(script, oldScript);
    await updateWorker(page);
    assert.deepStrictEqual(await cacheNames(page), [old], 'a half-uploaded build replaced the old one');
    fs.writeFileSync(script, Buffer.concat([oldScript, Buffer.from('\n')]));
    await page.reload();
    assert.strictEqual(await page.title(), 'MOLO', 'the old build did not load from its cache');
    const deadline = Date.now() + 15000;
    let names = [old];
    while (names.length !== 1 || names[0] === old) {
      assert.ok(Date.now() < deadline, `the new build did not take over: caches ${JSON.stringify(names)}`);
      await page.waitForTimeout(100);
      names = await cacheNames(page);
    }
  } finally {
    await stop(server);
  }
  await context.setOffline(true);
  await page.reload();
  assert.strictEqual(await page.title(), 'MOLO rebuilt');
  await waitForScreen(page, 'menu of the new build', kMenu);
}

// On a tablet held upright the picture spans the width at 4:3 in the middle
// (smoothed, being narrower than the game's 640 pixels);
// pinching, swiping and pulling down on it move and zoom nothing, and every
// touch is the game's. A tap on the full-screen button goes full screen.
async function checkTouch(browser, url) {
  const context = await browser.newContext({viewport: {width: 600, height: 900}, isMobile: true, hasTouch: true});
  const page = await context.newPage();
  await page.goto(url);
  await waitForScreen(page, 'menu on a tablet', kMenu);
  assert.deepStrictEqual(await page.locator('#screen').boundingBox(), {x: 0, y: 225, width: 600, height: 450});
  assert.strictEqual(await page.locator('#screen').evaluate((canvas) => getComputedStyle(canvas).imageRendering), 'auto');
  const button = await page.locator('#fullscreen').boundingBox();
  assert.ok(button && button.y + button.height <= 225, 'the full-screen button is not above the picture');
  assert.ok(await page.locator('#turn').isHidden(), 'a tablet is asked to turn');

  await page.evaluate(() => {
    window.allowed = [];
    for (const type of ['touchstart', 'touchmove', 'touchend'])
      window.addEventListener(type, (e) => {
        if (!e.defaultPrevented) window.allowed.push(type);
      }, {passive: false});
  });
  const cdp = await context.newCDPSession(page);
  // The entry field below the pictures: a touch there starts nothing.
  const [x, y] = await pagePoint(page, 320, 370);
  await cdp.send('Input.synthesizePinchGesture', {x, y, scaleFactor: 3, gestureSourceType: 'touch'});
  for (const [xDistance, yDistance] of [[0, 300], [0, -300], [-200, 0]])
    await cdp.send('Input.synthesizeScrollGesture', {x, y, xDistance, yDistance, gestureSourceType: 'touch', speed: 2000});
  const view = await page.evaluate(() => ({
    scale: visualViewport.scale, left: visualViewport.pageLeft, top: visualViewport.pageTop,
    scrolled: [scrollX, scrollY], selected: getSelection().toString(), allowed: window.allowed,
  }));
  view.allowed = [...new Set(view.allowed)];
  assert.deepStrictEqual(view, {scale: 1, left: 0, top: 0, scrolled: [0, 0], selected: '', allowed: []});

  // Touches on the canvas started play, so the button has gone; a new page
  // shows it again until it is tapped.
  assert.strictEqual(await page.locator('#fullscreen').count(), 0);
  await page.reload();
  await waitForScreen(page, 'start-up on a tablet', kStartUp);
  await page.locator('#fullscreen').tap();
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, {timeout: 5000})
      .catch(() => assert.fail('the full-screen button did not go full screen'));
  assert.strictEqual(await page.locator('#fullscreen').count(), 0);
  await waitForScreen(page, 'menu in full screen', kMenu);
  await context.close();
}

// On a phone held upright a drawing below the picture asks to turn it,
// without words; the picture stays as it is. Turned, the drawing goes.
async function checkPhone(browser, url) {
  const context = await browser.newContext({viewport: {width: 360, height: 740}, isMobile: true, hasTouch: true});
  const page = await context.newPage();
  await page.goto(url);
  await waitForScreen(page, 'menu on an upright phone', kMenu);
  const picture = await page.locator('#screen').boundingBox();
  assert.deepStrictEqual(picture, {x: 0, y: 235, width: 360, height: 270});
  const turn = page.locator('#turn');
  assert.ok(await turn.isVisible(), 'an upright phone is not asked to turn');
  const hint = await turn.locator('svg').boundingBox();
  assert.ok(hint.y >= picture.y + picture.height && hint.y + hint.height <= 740 && hint.height >= 40,
            `the drawing is at ${JSON.stringify(hint)}`);
  assert.strictEqual((await turn.textContent()).trim(), '');
  await page.setViewportSize({width: 740, height: 360});
  await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none');
  await context.close();
}

// The bundled server takes a long page address (settings and all), and
// answers one too long for it with a page that says so.
async function checkLongAddress(url) {
  const page = await fetch(`${url}?lang=nl&pad=${'a'.repeat(40 * 1024)}`);
  assert.strictEqual(page.status, 200, 'a 40 KB address was refused');
  assert.match(await page.text(), /<canvas id="screen"/);
  const tooLong = await fetch(`${url}?pad=${'a'.repeat(400 * 1024)}`);
  assert.strictEqual(tooLong.status, 431);
  assert.match(await tooLong.text(), /This page address is too long/);
}

// The page stays small enough for a school's slow connection.
function checkSize(buildDir) {
  const {files, firstRaw} = sentSizes(buildDir);
  assert.ok(firstRaw <= kMostFirstVisitBytes, `a first visit downloads ${firstRaw} bytes, more than ` +
            `${kMostFirstVisitBytes} (${files.map(([name, , raw]) => `${name} ${raw}`).join(', ')})`);
}

// The worker's cache is named anew when the page's files change and when
// only the worker's own code does; the same build keeps its name.
function checkCacheName() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'molo-cache-name-'));
  const index = path.join(dir, 'index.html');
  const code = fs.readFileSync(path.join(__dirname, '..', '..', 'platform', 'web', 'service-worker.js'), 'utf8');
  const build = (text) => makeWorker(dir, text).match(/^const kBuild = "(\w+)";$/m)[1];
  try {
    fs.writeFileSync(index, '<title>MOLO</title>');
    const names = [build(code), build(code), build(`${code}// changed\n`)];
    fs.writeFileSync(index, '<title>MOLO rebuilt</title>');
    names.push(build(code));
    assert.strictEqual(names[0], names[1], 'the same build got a new cache name');
    assert.strictEqual(new Set(names).size, 3, `cache names ${names}`);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  checkSize(buildDir);
  checkCacheName();
  const dir = copyPage(buildDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'molo-app-profile-'));
  const server = await serve(dir, 0);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const problems = [];
  // Installing needs a profile of its own, not a passing one.
  const context = await chromium.launchPersistentContext(
      profile, launchOptions({viewport: {width: 1000, height: 700}, hasTouch: true}));
  let browser = null;
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    await page.goto(url);
    await waitForScreen(page, 'start-up', kStartUp);
    assert.strictEqual(await page.locator('#screen').evaluate((canvas) => getComputedStyle(canvas).imageRendering),
                       'pixelated', 'the picture is not sharp');
    await checkFirstVisit(page, server, dir);
    await checkLongAddress(url);
    await checkManifest(context, page);
    await checkStartAddress(context, url);
    await checkOffline(context, page, url, server);
    await checkUpdate(context, page, dir, port);
    await context.close();

    const touchServer = await serve(dir, 0);
    browser = await chromium.launch(launchOptions());
    try {
      await checkTouch(browser, `http://127.0.0.1:${touchServer.address().port}/`);
      await checkPhone(browser, `http://127.0.0.1:${touchServer.address().port}/`);
    } finally {
      await stop(touchServer);
    }
  } finally {
    await context.close();
    if (browser) await browser.close();
    if (server.listening) await stop(server);
    fs.rmSync(dir, {recursive: true, force: true});
    fs.rmSync(profile, {recursive: true, force: true});
  }
  assert.deepStrictEqual(problems, []);
  console.log('app test: passed');
}

main().catch((error) => {
  console.error(`app test: ${error.message}`);
  process.exit(1);
});
