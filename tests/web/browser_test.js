// The browser build played in Chromium, headless: the start-up screen, the
// menu, the lorry entered by a click, a tone, F1's help page and a key
// closing it, a right click back to the menu, the lorry chosen by its typed
// number and by a tap; by touch alone: help from a tap on its hint and a tap
// closing it, three quick taps giving three balls, and the exit door's
// closing picture ended by a tap, after which the game starts again; the
// page's language following the language button; the voice, through a stand-in for the page's speech
// (the lorry's target, the help page and its end, ?voice=0); switch
// scanning (by the menu's groups) and the band and cross of a wrong answer from the page address
// (?scan=1&scan-time=1&flash=border&symbols=1); and a missing
// file's fatal message in the page. Each screen is recognised by
// canvas pixels at fixed points.
//   node tests/web/browser_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const zlib = require('zlib');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {kRed, kStartUp, kMenu, kLorry, kHelp, launchOptions, pixels, waitForScreen, pagePoint} = require('./screens.js');

// A stand-in for the browser's speech with the voices given (one English
// voice unless told), which notes what it is asked to say (window.spoken)
// and each cancel.
function fakeSpeech(tags = ['en-US']) {
  window.spoken = [];
  window.cancels = 0;
  const voices = tags.map((lang, i) => ({lang, name: i ? `stand-in ${lang}` : 'stand-in', default: i === 0}));
  const synth = {
    speaking: false,
    pending: false,
    getVoices: () => voices,
    addEventListener: () => {},
    cancel: () => { window.cancels++; synth.speaking = false; },
    speak: (utterance) => {
      window.spoken.push({text: utterance.text, lang: utterance.lang, voice: utterance.voice.name});
      synth.speaking = true;
    },
  };
  Object.defineProperty(window, 'speechSynthesis', {value: synth, configurable: true});
  window.SpeechSynthesisUtterance = function(text) { this.text = text; };
}

// Notes whether the page's own handlers kept the browser from acting on
// each keydown and contextmenu event (this listener runs after theirs).
function watchDefaults(page) {
  return page.evaluate(() => {
    window.prevented = [];
    for (const type of ['keydown', 'contextmenu'])
      window.addEventListener(type, (e) => window.prevented.push(`${type} ${e.key || ''} ${e.defaultPrevented}`));
  });
}

// Until the closing picture shows: its underline, below the menu's pictures
// where the menu is all grey, in colour 4 at any step of its fade (no
// green, red and blue together at least 160).
async function waitForClosing(page) {
  await page.waitForFunction(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(230, 320, 220, 52).data;
    let inked = 0;
    for (let i = 0; i < data.length; i += 4) inked += data[i + 1] === 0 && data[i] + data[i + 2] >= 160;
    return inked >= 50;
  }, null, {timeout: 15000}).catch(() => assert.fail('the closing picture did not show'));
}

// Until the canvas has not changed for a few frames in a row: whatever
// moves has stopped.
async function waitForStill(page) {
  await page.waitForFunction(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let sum = 0;
    for (let i = 0; i < data.length; i += 97) sum = (sum * 31 + data[i]) % 1000000007;
    const still = window.lastPicture === sum;
    window.stillFor = still ? (window.stillFor || 0) + 1 : 0;
    window.lastPicture = sum;
    return window.stillFor >= 15;
  }, null, {timeout: 15000, polling: 50});
}

// Touch alone, from the lorry: help opened by a tap on the status bar's
// hint and closed by a tap; three quick taps on the ones' head, three
// balls; the leave button, the menu's exit door, the closing picture until
// a tap, then the game again from its start-up screen.
async function playByTouch(page, buildDir) {
  const tap = async (x, y) => page.touchscreen.tap(...await pagePoint(page, x, y));
  await tap(30, 455);
  await waitForScreen(page, 'help by a tap on its hint', kHelp, buildDir);
  await tap(320, 150);
  await waitForScreen(page, 'lorry after help closed by a tap', kLorry, buildDir);

  // The ones' head at (250, 38); ball n lands at (100 + 30 n, 350).
  for (let i = 0; i < 3; ++i) {
    await tap(250, 38);
    await page.waitForTimeout(300);
  }
  await waitForScreen(page, 'three balls', [[100, 350, kRed], [130, 350, kRed], [160, 350, kRed]], buildDir);
  await waitForStill(page);
  assert.deepStrictEqual(await pixels(page, [[190, 350]]), [[170, 170, 170]], 'more than three balls landed');

  await tap(580, 395);
  await waitForScreen(page, 'menu after the lorry by touch', kMenu, buildDir);
  await tap(560, 410);
  await waitForClosing(page);
  await tap(320, 240);
  await waitForScreen(page, 'start-up after the end', kStartUp, buildDir);
  await waitForScreen(page, 'menu after the end', kMenu, buildDir);
  assert.ok(await page.locator('#message').isHidden(), 'the page says the game has ended');

  // The page's language is the game's, and follows the language chosen: the
  // language button opens the chooser, "n" marks Nederlands, Enter chooses it.
  assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'en');
  await tap(330, 407);
  await page.waitForTimeout(500);
  await page.keyboard.press('n');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.documentElement.lang === 'nl', null, {timeout: 15000})
      .catch(() => assert.fail('the page\'s language did not follow the language button'));
}

// The device's voices as a tablet has them: a language's voice is found by
// its language first, then its region and script (Serbian, written
// Cyrillic, by sr-RS; Nynorsk by Bokmål's nb-NO where there is no nn);
// without one the speaker shows the voice off and one console line says so.
async function checkVoices(browser, server, problems) {
  const kDevice = ['en-US', 'sr-Latn-RS', 'sr-RS', 'nb-NO', 'pt-PT', 'pt-BR'];
  //   Address         Voice said with    Speaker crossed out
  const kCases = [
    ['?lang=sr',       'sr-RS',           false],
    ['?lang=nn',       'nb-NO',           false],
    ['?lang=pt_BR',    'pt-BR',           false],
    ['?lang=de',       null,              true],
  ];
  for (const [query, voice, crossed] of kCases) {
    const context = await browser.newContext({viewport: {width: 640, height: 480}});
    await context.addInitScript(fakeSpeech, kDevice);
    const page = await context.newPage();
    const said = [];
    page.on('console', (message) => said.push(message.text()));
    page.on('pageerror', (error) => problems.push(`page error (voices): ${error.message}`));
    await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
    await waitForScreen(page, `menu ${query}`, kMenu);
    await page.waitForTimeout(300);
    const [speaker] = await pixels(page, [[409, 407]]);
    assert.strictEqual(speaker.join() === kRed.join(), crossed, `the speaker after ${query}`);
    await page.mouse.click(...await pagePoint(page, 190, 240));
    await waitForScreen(page, `lorry ${query}`, kLorry);
    await page.waitForTimeout(500);
    const spoken = await page.evaluate(() => window.spoken.map((s) => s.lang));
    assert.deepStrictEqual([...new Set(spoken)], voice ? [voice] : [], `the voices used after ${query}`);
    const lines = said.filter((line) => /has no voice/.test(line));
    assert.deepStrictEqual(lines, crossed ? ['MOLO: this device has no voice for de; the speaker shows the voice off'] : [],
                           query);
    await context.close();
  }
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  const server = await serve(buildDir, 0);
  const browser = await chromium.launch(launchOptions());
  const problems = [];
  try {
    // A window wider than 4:3 and not a whole multiple of the picture, so
    // positions go through a real scaling with bars at the sides.
    const context = await browser.newContext({viewport: {width: 1000, height: 700}, hasTouch: true});
    const page = await context.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);

    await waitForScreen(page, 'start-up', kStartUp, buildDir);
    await waitForScreen(page, 'menu', kMenu, buildDir);
    await watchDefaults(page);

    // The lorry is menu entry 4, its picture area from (140, 190).
    await page.mouse.click(...await pagePoint(page, 190, 240));
    await waitForScreen(page, 'lorry', kLorry, buildDir);

    // The check button with the bed still empty: a wrong answer, with its tone.
    await page.mouse.click(...await pagePoint(page, 580, 352));
    await page.waitForFunction(() => Module.molo.audio?.state === 'running' && Module.molo.toneEnd > 0, null,
                                {timeout: 15000})
        .catch(() => assert.fail('no tone sounded after the wrong answer'));
    await waitForScreen(page, 'lorry after the wrong answer', kLorry, buildDir);

    await page.keyboard.press('F1');
    await waitForScreen(page, 'help', kHelp, buildDir);
    await page.keyboard.press('a');
    await waitForScreen(page, 'lorry after help', kLorry, buildDir);

    await page.mouse.click(...await pagePoint(page, 320, 150), {button: 'right'});
    await waitForScreen(page, 'menu after the lorry', kMenu, buildDir);
    assert.deepStrictEqual(await page.evaluate(() => window.prevented),
                           ['keydown F1 true', 'keydown a true', 'contextmenu  true']);

    // Typed: 4 and Enter choose the lorry as well.
    await page.keyboard.press('4');
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'lorry by its number', kLorry, buildDir);
    await page.mouse.click(...await pagePoint(page, 320, 150), {button: 'right'});
    await waitForScreen(page, 'menu after the typed lorry', kMenu, buildDir);

    // A finger is the left button.
    await page.touchscreen.tap(...await pagePoint(page, 190, 240));
    await waitForScreen(page, 'lorry by touch', kLorry, buildDir);
    await playByTouch(page, buildDir);
    await context.close();

    // The voice: the lorry says its target, F1 reads the page, a key ends it.
    const speaking = await browser.newContext({viewport: {width: 640, height: 480}});
    await speaking.addInitScript(fakeSpeech);
    const voiced = await speaking.newPage();
    voiced.on('pageerror', (error) => problems.push(`page error (voice): ${error.message}`));
    await voiced.goto(`http://127.0.0.1:${server.address().port}/`);
    await waitForScreen(voiced, 'menu (voice)', kMenu, buildDir);
    await voiced.mouse.click(...await pagePoint(voiced, 190, 240));
    await waitForScreen(voiced, 'lorry (voice)', kLorry, buildDir);
    await voiced.waitForFunction(() => window.spoken.length >= 1, null, {timeout: 15000})
        .catch(() => assert.fail('the lorry did not say its target'));
    const target = (await voiced.evaluate(() => window.spoken))[0];
    assert.match(target.text, /^[1-9]$/);
    assert.deepStrictEqual([target.lang, target.voice], ['en-US', 'stand-in']);
    await voiced.keyboard.press('F1');
    await voiced.waitForFunction(() => window.spoken.length >= 2, null, {timeout: 15000})
        .catch(() => assert.fail('the help page was not read'));
    assert.match((await voiced.evaluate(() => window.spoken))[1].text, /^Make the number with tens and ones: /);
    const cancelsBefore = await voiced.evaluate(() => window.cancels);
    await voiced.keyboard.press('a');
    await waitForScreen(voiced, 'lorry after help (voice)', kLorry, buildDir);
    assert.ok(await voiced.evaluate(() => window.cancels) > cancelsBefore, 'closing the page did not stop the voice');
    await speaking.close();

    // ?voice=0: the speaker is crossed out (its red stroke over the cone) and nothing is said.
    const silent = await browser.newContext({viewport: {width: 640, height: 480}});
    await silent.addInitScript(fakeSpeech);
    const quiet = await silent.newPage();
    await quiet.goto(`http://127.0.0.1:${server.address().port}/?voice=0`);
    await waitForScreen(quiet, 'menu with the voice off', [...kMenu, [409, 407, kRed]], buildDir);
    await quiet.mouse.click(...await pagePoint(quiet, 190, 240));
    await waitForScreen(quiet, 'lorry with the voice off', kLorry, buildDir);
    await quiet.waitForTimeout(500);
    assert.deepStrictEqual(await quiet.evaluate(() => window.spoken), []);
    await silent.close();

    // From the page address: one switch scanning every second, the signal's
    // band round the edge and its cross. The yellow focus frame lies two
    // pixels outside each target: the menu's entries, the lorry's check.
    const kFocus = [255, 230, 0];
    const scanning = await browser.newContext({viewport: {width: 640, height: 480}});
    const scanned = await scanning.newPage();
    await scanned.goto(`http://127.0.0.1:${server.address().port}/?scan=1&scan-time=1&flash=border&symbols=1`);
    // The menu is scanned by groups, its pictures first: into them (past
    // the half second in which a new screen drops presses), then the lorry.
    await waitForScreen(scanned, 'menu with scanning', [...kMenu, [139, 120, kFocus], [139, 240, kFocus]], buildDir);
    await scanned.waitForTimeout(600);
    await scanned.keyboard.press(' ');
    await waitForScreen(scanned, 'scan on the lorry', [[139, 240, kFocus], [139, 120, [255, 255, 255]]], buildDir);
    await scanned.keyboard.press(' ');
    await waitForScreen(scanned, 'lorry by a switch', kLorry, buildDir);
    await waitForScreen(scanned, 'scan on check', [[541, 347, kFocus]], buildDir);
    await scanned.keyboard.press(' ');
    // An empty bed is wrong: a red band at the edge, the cross in the middle, the background grey.
    await waitForScreen(scanned, 'wrong answer with band and cross',
                        [[3, 3, [255, 0, 0]], [320, 240, [0, 0, 0]], [288, 208, [255, 255, 255]], [20, 100, [170, 170, 170]]],
                        buildDir);
    await scanning.close();

    // Without help.txt the program stops at once, saying so on the page.
    const broken = await browser.newPage();
    const said = [];
    broken.on('console', (message) => said.push(message.text()));
    await broken.route('**/molo.data.gz', async (route) => {
      const response = await route.fetch();
      const data = zlib.gunzipSync(await response.body()).toString('latin1').replace('\nhelp.txt ', '\ngone.txt ');
      await route.fulfill({response, body: zlib.gzipSync(Buffer.from(data, 'latin1'))});
    });
    await broken.goto(`http://127.0.0.1:${server.address().port}/`);
    const message = broken.locator('#message');
    await message.waitFor({state: 'visible'});
    assert.match(await message.textContent(), /^File not found: help\.txt/);
    assert.ok(said.some((text) => /File not found: help\.txt/.test(text)), said.join('\n'));

    await checkVoices(browser, server, problems);
  } finally {
    await browser.close();
    server.close();
  }
  assert.deepStrictEqual(problems, []);
  console.log('browser test: passed');
}

main().catch((error) => {
  console.error(`browser test: ${error.message}`);
  process.exit(1);
});
