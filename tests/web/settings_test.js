// The browser build's settings: the school's molo.conf beside the page, then
// the page address by each key's full name; the file's lock holds against
// the address; a bad or unreachable molo.conf leaves the defaults; whatever
// the server does with it (no answer, an error, a web page, 50 MB), the game
// starts within 2 s of its own files, reading 64 KB at most; a class's
// animals, and the adult's view of the settings with the file's problems.
//   node tests/web/settings_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {kMenu, launchOptions, pixels, waitForScreen} = require('./screens.js');

const kGrey = [170, 170, 170];
const kDarkGrey = [85, 85, 85];

// The menu is up once its field's frame shows (entry 2's disks may be hidden).
const kMenuFrame = [[110, 100, kDarkGrey], [110, 378, kGrey]];

// What the menu shows: which entries have a picture (any pixel inside not
// grey) and which star buttons are sunken (their top-left corner dark).
async function menuShows(page) {
  const entries = await page.evaluate(() => {
    const context = document.getElementById('screen').getContext('2d');
    const shown = [];
    for (let i = 1; i <= 6; ++i) {
      const x = 140 + 120 * ((i - 1) % 3), y = i <= 3 ? 70 : 190;
      const data = context.getImageData(x + 2, y + 2, 97, 97).data;
      let picture = false;
      for (let k = 0; k < data.length && !picture; k += 4)
        picture = data[k] !== 170 || data[k + 1] !== 170 || data[k + 2] !== 170;
      if (picture) shown.push(i);
    }
    return shown;
  });
  const corners = await pixels(page, [1, 2, 3].map((level) => [72 * level - 40 + 1, 391]));
  const sunken = [1, 2, 3].filter((level, i) => corners[i].join() === kDarkGrey.join());
  return {entries, sunken};
}

// A page whose molo.conf the browser gets as answer (a body, a status, a
// failed connection (null), none at all ('hang'), or {type, body}), at the
// address query; what its menu shows, what it said on the console and when
// its first picture came (ms from navigation).
async function visit(browser, base, answer, query) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, serviceWorkers: 'block'});
  const page = await context.newPage();
  const said = [];
  page.on('console', (message) => said.push(message.text()));
  page.on('pageerror', (error) => said.push(`page error: ${error.message}`));
  if (answer !== 'served') {
    await page.route('**/molo.conf', (route) => {
      if (answer === 'hang') return undefined;
      if (answer === null) return route.abort('connectionrefused');
      if (typeof answer === 'number') return route.fulfill({status: answer, body: ''});
      if (typeof answer === 'object') return route.fulfill({status: 200, contentType: answer.type, body: answer.body});
      return route.fulfill({status: 200, contentType: 'text/plain', body: answer});
    });
  }
  await page.goto(`${base}/${query}`);
  await waitForScreen(page, `menu${query.replace(/\W/g, '')}`, kMenuFrame);
  await page.waitForTimeout(300);
  const shown = await menuShows(page);
  const firstFrameAt = await page.evaluate(() => Module.firstFrameAt);
  await context.close();
  return {...shown, said, firstFrameAt};
}

// A class's animals from the school's molo.conf: the start screen, a
// child's animal and its preset's menu; Ctrl+Alt+S over it shows the
// settings and the file's problem in red, which the console has too, and
// any key gives the screen back.
const kOwl = [264, 180, [170, 0, 170]];
const kFox = [376, 190, [170, 85, 0]];
async function animalsAndTheAdultsView(browser, base) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, serviceWorkers: 'block'});
  const page = await context.newPage();
  const said = [];
  page.on('console', (message) => said.push(message.text()));
  page.on('pageerror', (error) => said.push(`page error: ${error.message}`));
  await page.route('**/molo.conf', (route) =>
    route.fulfill({status: 200, contentType: 'text/plain', body: 'profiles = owl:first-numbers, fox:teens\nkiosc = yes\n'}));
  await page.goto(`${base}/`);
  await waitForScreen(page, 'animals', [kOwl, kFox]);
  assert.ok(said.some((line) => line === "molo: /molo.conf:2: unknown key 'kiosc' (did you mean kiosk?)"), said.join('\n'));

  await page.keyboard.press('Control+Alt+KeyS');
  await waitForScreen(page, 'settings view', [[18, 26, kDarkGrey], [264, 180, kGrey]]);
  // The problem's page follows the settings' pages (as many as the settings
  // table's rows take): each page is looked at, then a key turns it, until
  // the animals are back.
  let red = 0;
  for (let turn = 0; turn < 6; ++turn) {
    red += await page.evaluate(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(24, 32, 592, 384).data;
      let found = 0;
      for (let k = 0; k < data.length; k += 4) found += data[k] === 170 && data[k + 1] === 0 && data[k + 2] === 0;
      return found;
    });
    await page.keyboard.press('x');
    await page.waitForTimeout(200);
    const [owl] = await pixels(page, [kOwl]);
    if (owl.join() === kOwl[2].join()) break;
  }
  assert.ok(red > 100, 'the view shows no problem in red');
  await waitForScreen(page, 'animals again', [kOwl, kFox]);

  await page.mouse.click(kFox[0], kFox[1]);
  await waitForScreen(page, 'the fox\'s menu', kMenuFrame);
  await page.waitForTimeout(300);
  assert.deepStrictEqual((await menuShows(page)).entries, [4, 6]);
  assert.ok(!said.some((line) => /page error/.test(line)), said.join('\n'));
  await context.close();
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  const server = await serve(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch(launchOptions());
  const all = {entries: [1, 2, 3, 4, 5, 6], sunken: [1]};
  try {
    // No molo.conf: today's menu; the address alone chooses.
    assert.deepStrictEqual((await visit(browser, base, 404, '')).entries, all.entries);
    const addressed = await visit(browser, base, 404, '?entries=1,2,6&stars=1,2&start-level=2');
    assert.deepStrictEqual([addressed.entries, addressed.sunken], [[1, 2, 6], [2, 3]]);

    // The school's file, then the address over it, but not over its lock.
    const school = 'entries = 1, 2\nlock = stars\nstars = 1\n[counting]\nnumbers = 1-5\n';
    const fromFile = await visit(browser, base, school, '');
    assert.deepStrictEqual([fromFile.entries, fromFile.sunken], [[1, 2], [1, 2, 3]]);
    const overFile = await visit(browser, base, school, '?entries=6&stars=1,2,3&lang=nl');
    assert.deepStrictEqual([overFile.entries, overFile.sunken], [[6], [1, 2, 3]]);
    assert.ok(overFile.said.some((line) => /^molo: page address \(stars\): stars is locked \(\/molo\.conf:2\)/.test(line)),
              overFile.said.join('\n'));

    // A bad file or value is a line on the console and leaves the defaults;
    // an unreachable file is no matter.
    const junk = await visit(browser, base, 'entries = 1\u0001\n[counting]\nnumbers = 0-99\n', '?entries=9');
    assert.deepStrictEqual([junk.entries, junk.sunken], [all.entries, all.sunken]);
    for (const line of [/^molo: \/molo\.conf:1: control characters/, /^molo: \/molo\.conf:3: counting\.numbers: '0-99'/,
                        /^molo: page address \(entries\): entries: '9'/])
      assert.ok(junk.said.some((said) => line.test(said)), `${line} not in:\n${junk.said.join('\n')}`);
    const unreachable = await visit(browser, base, null, '');
    assert.deepStrictEqual([unreachable.entries, unreachable.sunken], [all.entries, all.sunken]);
    for (const result of [fromFile, overFile, junk, unreachable])
      assert.ok(!result.said.some((line) => /page error/.test(line)), result.said.join('\n'));

    // No answer at all: the game starts without the file, 2 s after asking
    // at most (its own files take far less here). An error, a web page (a
    // captive portal's) instead of the file: the defaults.
    const [quick, hanging] = await Promise.all([visit(browser, base, 404, ''), visit(browser, base, 'hang', '')]);
    assert.deepStrictEqual([hanging.entries, hanging.sunken], [all.entries, all.sunken]);
    assert.ok(hanging.firstFrameAt < Math.max(2000, quick.firstFrameAt) + 500,
              `the first picture came at ${hanging.firstFrameAt} ms with molo.conf unanswered`);
    await Promise.all([500, 503, {type: 'text/html', body: 'entries = 1\n'}].map(async (answer) => {
      const shown = await visit(browser, base, answer, '');
      assert.deepStrictEqual([shown.entries, shown.sunken], [all.entries, all.sunken], JSON.stringify(answer));
    }));

    // 50 MB: the first line is read, and the page stops the download soon
    // after its first 64 KB.
    let sent = 0;
    server.answers['/molo.conf'] = (request, response) => {
      response.writeHead(200, {'Content-Type': 'text/plain', 'Content-Length': 50 * 1024 * 1024});
      const chunk = Buffer.from(`entries = 1, 2\n${'# more\n'.repeat(9360)}`);
      const more = () => {
        while (sent < 50 * 1024 * 1024 && !response.destroyed) {
          sent += chunk.length;
          if (!response.write(chunk)) return void response.once('drain', more);
        }
        response.end();
      };
      response.on('close', () => { sent = Math.min(sent, 50 * 1024 * 1024); });
      more();
    };
    const huge = await visit(browser, base, 'served', '');
    delete server.answers['/molo.conf'];
    assert.deepStrictEqual(huge.entries, [1, 2]);
    assert.ok(sent < 16 * 1024 * 1024, `the page took ${sent} bytes of a 50 MB molo.conf`);

    await animalsAndTheAdultsView(browser, base);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('settings test: passed');
}

main().catch((error) => {
  console.error(`settings test: ${error.message}`);
  process.exit(1);
});
