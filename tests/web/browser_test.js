// The browser build played in Chromium, headless: the start-up screen, the
// menu, the lorry entered by a click, a tone, F1's help page and a key
// closing it, a right click back to the menu, the lorry chosen by its typed
// number and by a tap; the voice, through a stand-in for the page's speech
// (the lorry's target, the help page and its end, ?voice=0); and a missing
// file's fatal message in the page. Each screen is recognised by
// canvas pixels at fixed points.
//   node tests/web/browser_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');

// The 16 colours as the screens use them (colour 0 is the grey background,
// colour 13 the black of outlines).
const kGrey = [170, 170, 170];
const kDarkGrey = [85, 85, 85];
const kBlack = [0, 0, 0];
const kRed = [170, 0, 0];
const kGreen = [0, 170, 0];
const kBrown = [170, 85, 0];
const kLightBlue = [85, 85, 255];
const kLightGreen = [85, 255, 85];
const kLightCyan = [85, 255, 255];
const kLightRed = [255, 85, 85];
const kYellow = [255, 255, 85];

// Each screen: points in screen pixels and the colour each must have.
//   X    Y    Colour
const kStartUp = [
  [ 20,  20, kGrey],       // background
  [200, 100, kDarkGrey],   // the emblem's square
  [300, 250, kLightRed],   // its red vane
  [180, 420, kLightRed],   // the logo: M
  [260, 420, kYellow],     //           O
  [350, 420, kLightGreen], //           L
];
const kMenu = [
  [285,  95, kRed],        // entry 2: the four disks
  [335,  95, kLightBlue],
  [335, 145, kLightGreen],
  [285, 145, kLightCyan],
  [110, 378, kGrey],       // below the entry field
];
const kLorry = [
  [110, 378, kBrown],      // chassis
  [430, 253, kRed],        // cab roof
  [480, 340, kGreen],      // grille
  [160, 405, kBlack],      // a wheel's hub
  [111, 230, kGrey],       // where the help panel's rim would be
];
const kHelp = [
  [110, 185, kBlack],      // the help panel's outer rim
  [111, 230, kYellow],     // its yellow rim
  [300, 186, kYellow],
  [110, 378, kBrown],      // the lorry below it, untouched
];

// A stand-in for the browser's speech with one English voice, which notes
// what it is asked to say (window.spoken) and each cancel.
function fakeSpeech() {
  window.spoken = [];
  window.cancels = 0;
  const voice = {lang: 'en-US', name: 'stand-in', default: true};
  const synth = {
    speaking: false,
    pending: false,
    getVoices: () => [voice],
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

function chromiumArgs() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Pixels: the canvas's own pixels at the points, as [r, g, b].
function pixels(page, points) {
  return page.evaluate((points) => {
    const context = document.getElementById('screen').getContext('2d');
    return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points.map(([x, y]) => [x, y]));
}

// WaitForScreen: until every point has its colour; on a timeout the page is
// saved beside the build for a person to look at.
async function waitForScreen(page, name, points, shotDir) {
  const deadline = Date.now() + 15000;
  let seen = [];
  for (;;) {
    seen = await pixels(page, points);
    if (seen.every((rgb, i) => rgb.join() === points[i][2].join())) return;
    if (Date.now() > deadline) break;
    await page.waitForTimeout(50);
  }
  const shot = path.join(shotDir, `browser-test-${name}.png`);
  await page.screenshot({path: shot});
  const wrong = points.map(([x, y, want], i) => `(${x}, ${y}) ${seen[i]} not ${want}`)
                    .filter((text, i) => seen[i].join() !== points[i][2].join());
  assert.fail(`the ${name} screen did not show: ${wrong.join('; ')} (see ${shot})`);
}

// PagePoint: where screen pixel (x, y) lies on the page, through the CSS scaling.
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480];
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

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  const server = await serve(buildDir, 0);
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs()});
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
    assert.match((await voiced.evaluate(() => window.spoken))[1].text, /^Make the number with tens and ones\. /);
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

    // Without help.txt the program stops at once, saying so on the page.
    const broken = await browser.newPage();
    const said = [];
    broken.on('console', (message) => said.push(message.text()));
    await broken.route('**/molo.js', async (route) => {
      const response = await route.fetch();
      const body = (await response.text()).replace('"filename":"/help.txt"', '"filename":"/gone.txt"');
      await route.fulfill({response, body});
    });
    await broken.goto(`http://127.0.0.1:${server.address().port}/`);
    const message = broken.locator('#message');
    await message.waitFor({state: 'visible'});
    assert.match(await message.textContent(), /^File not found: help\.txt/);
    assert.ok(said.some((text) => /File not found: help\.txt/.test(text)), said.join('\n'));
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
