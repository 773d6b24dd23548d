// The browser build's language: ?lang=CODE in the page address first, then
// the browser's languages (navigator.languages), then English. Each page's
// menu is compared by its pixels: its language button and status bar show
// the language, and the rest of the menu is the same in every language; the
// page's own language (<html lang>) is the game's.
//   node tests/web/language_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {kMenu, launchOptions, waitForScreen} = require('./screens.js');

// The language button (frame at 300, 390, 60 x 35) and the status bar's texts.
//   Left  Top  Right  Bottom
const kButton = [300, 390, 360, 425];
const kStatusBar = [6, 446, 633, 464];

// The menu is up once its pictures and the language button's light top-left
// edge show.
const kMenuWithButton = [...kMenu, [301, 391, [255, 255, 255]]];

// The menu as a page shows it for a browser language and an address query:
// the pixels of the button, the status bar and the rest of the screen.
async function menuIn(browser, base, locale, query) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, locale});
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${base}/${query}`);
  await waitForScreen(page, `menu-${locale}${query.replace(/\W/g, '')}`, kMenuWithButton);
  await page.waitForTimeout(300);
  const grab = (box) => page.evaluate(([x1, y1, x2, y2]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(x1, y1, x2 - x1, y2 - y1).data;
    return Array.from(data).join();
  }, box);
  // Everything but the button and the status bar, for "nothing else moves".
  const rest = await page.evaluate(([button, bar]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    const inside = (x, y, [x1, y1, x2, y2]) => x >= x1 && x < x2 && y >= y1 && y < y2;
    const kept = [];
    for (let y = 0; y < 480; ++y)
      for (let x = 0; x < 640; ++x)
        if (!inside(x, y, button) && !inside(x, y, bar)) kept.push(data[4 * (y * 640 + x)]);
    return kept.join();
  }, [kButton, kStatusBar]);
  // The page's own language is the game's.
  const lang = await page.evaluate(() => document.documentElement.lang);
  const shown = {button: await grab(kButton), bar: await grab(kStatusBar), rest, lang};
  await context.close();
  assert.deepStrictEqual(problems, [], `${locale} ${query}`);
  return shown;
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  const server = await serve(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch(launchOptions());
  try {
    const english = await menuIn(browser, base, 'en-US', '');
    const asked = await menuIn(browser, base, 'en-US', '?lang=es');
    const browserSpanish = await menuIn(browser, base, 'es-ES', '');
    const askedOverGerman = await menuIn(browser, base, 'de-DE', '?lang=es');
    const browserGerman = await menuIn(browser, base, 'de-DE', '');
    const unknownBrowser = await menuIn(browser, base, 'sv-SE', '');
    const unknownAsked = await menuIn(browser, base, 'en-US', '?lang=xx');

    assert.notStrictEqual(asked.button, english.button, '?lang=es shows the English button');
    assert.notStrictEqual(asked.bar, english.bar, '?lang=es shows the English status bar');
    assert.deepStrictEqual(browserSpanish, asked, 'a Spanish browser does not show what ?lang=es shows');
    assert.deepStrictEqual(askedOverGerman, asked, '?lang=es does not come before the browser\'s German');
    assert.notStrictEqual(browserGerman.button, english.button, 'a German browser shows the English button');
    assert.notStrictEqual(browserGerman.button, asked.button, 'a German browser shows the Spanish button');
    assert.deepStrictEqual(unknownBrowser, english, 'a Swedish browser does not get English');
    assert.deepStrictEqual(unknownAsked, english, '?lang=xx does not fall back to English');
    for (const shown of [asked, browserGerman])
      assert.strictEqual(shown.rest, english.rest, 'the menu changed beyond its button and status bar');
    assert.deepStrictEqual([english.lang, asked.lang, browserGerman.lang], ['en', 'es', 'de'], '<html lang>');
  } finally {
    await browser.close();
    server.close();
  }
  console.log('language test: passed');
}

main().catch((error) => {
  console.error(`language test: ${error.message}`);
  process.exit(1);
});
