// The browser build's language: ?lang=CODE in the page address first, then
// the browser's languages (navigator.languages), then English. Each page's
// menu is compared by its pixels: its language button, status bar and the
// word of the matching game's picture show the language, and the rest of
// the menu is the same in every language; the page's own language
// (<html lang>) and direction (<html dir>) are the game's. A shaped
// language (Hindi, Arabic) draws its glyphs from its file, Arabic right to
// left. A language's file that is missing, cut short, damaged or of another
// build leaves the game in the language it has (English at first, Hindi
// when chosen while playing Hindi) with one console line.
//   node tests/web/language_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {kMenu, kLorry, launchOptions, pagePoint, waitForScreen} = require('./screens.js');

// The language button (frame at 300, 390, 60 x 35) and the status bar's texts.
//   Left  Top  Right  Bottom
const kButton = [300, 390, 360, 425];
const kStatusBar = [6, 446, 633, 464];
// The word box of the matching game's picture (entry 6, from 380, 190).
const kWordBox = [395, 257, 466, 282];
// In the lorry, the status bar's two ends: the help hint's place left to
// right and right to left.
const kBarLeftEnd = [6, 446, 120, 464];
const kBarRightEnd = [520, 446, 633, 464];
// The colour of the menu's and the status bar's texts.
const kTextBlue = [0, 0, 170];

// The menu is up once its pictures and the language button's light top-left
// edge show.
const kMenuWithButton = [...kMenu, [301, 391, [255, 255, 255]]];

// How many pixels of a box have the texts' colour.
function inkIn(page, [x1, y1, x2, y2]) {
  return page.evaluate(([x1, y1, x2, y2, rgb]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(x1, y1, x2 - x1, y2 - y1).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4)
      if (data[i] === rgb[0] && data[i + 1] === rgb[1] && data[i + 2] === rgb[2]) ++count;
    return count;
  }, [x1, y1, x2, y2, kTextBlue]);
}

// The menu as a page shows it for a browser language and an address query
// (and, asked, which ends of the lorry's status bar hold the help hint):
// the pixels of the button, the status bar and the rest of the screen.
async function menuIn(browser, base, locale, query, languageFile = null, lorry = false) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, locale});
  const page = await context.newPage();
  const problems = [];
  const said = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => said.push(message.text()));
  if (languageFile) await page.route('**/lang-*.txt', languageFile);
  await page.goto(`${base}/${query}`);
  await waitForScreen(page, `menu-${locale}${query.replace(/\W/g, '')}`, kMenuWithButton);
  await page.waitForTimeout(300);
  const grab = (box) => page.evaluate(([x1, y1, x2, y2]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(x1, y1, x2 - x1, y2 - y1).data;
    return Array.from(data).join();
  }, box);
  // Everything but the button and the status bar, for "nothing else moves".
  const rest = await page.evaluate(([button, bar, word]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    const inside = (x, y, [x1, y1, x2, y2]) => x >= x1 && x < x2 && y >= y1 && y < y2;
    const kept = [];
    for (let y = 0; y < 480; ++y)
      for (let x = 0; x < 640; ++x)
        if (!inside(x, y, button) && !inside(x, y, bar) && !inside(x, y, word)) kept.push(data[4 * (y * 640 + x)]);
    return kept.join();
  }, [kButton, kStatusBar, kWordBox]);
  // The page's own language is the game's.
  const lang = await page.evaluate(() => document.documentElement.lang);
  const dir = await page.evaluate(() => document.documentElement.dir);
  const shown = {button: await grab(kButton), bar: await grab(kStatusBar), word: await grab(kWordBox), rest, lang, dir,
                 wordInk: await inkIn(page, kWordBox)};
  if (lorry) {
    // The lorry (entry 4), for the help hint's end of the status bar.
    await page.mouse.click(...await pagePoint(page, 190, 240));
    await waitForScreen(page, `lorry-${locale}${query.replace(/\W/g, '')}`, kLorry);
    shown.hintEnds = [await inkIn(page, kBarLeftEnd) > 0, await inkIn(page, kBarRightEnd) > 0];
  }
  await context.close();
  assert.deepStrictEqual(problems, [], `${locale} ${query}`);
  return languageFile ? {...shown, said: said.filter((line) => /lang-/.test(line))} : shown;
}

// The game in Hindi, then Dutch chosen (the language button, "n" for
// Nederlands, Enter) with Dutch's file missing: what the menu shows then.
// (Without the offline worker, which would have fetched the file already.)
async function chosenWithoutFile(browser, base) {
  const context = await browser.newContext({viewport: {width: 640, height: 480}, locale: 'en-US',
                                            serviceWorkers: 'block'});
  const page = await context.newPage();
  const said = [];
  page.on('console', (message) => said.push(message.text()));
  await page.route('**/lang-nl.txt', (route) => route.fulfill({status: 404, body: ''}));
  await page.goto(`${base}/?lang=hi`);
  await waitForScreen(page, 'menu in Hindi before Dutch', kMenuWithButton);
  await page.mouse.click(...await pagePoint(page, 330, 407));
  await page.waitForTimeout(500);
  await page.keyboard.press('n');
  await page.keyboard.press('Enter');
  for (let waited = 0; !said.some((line) => /lang-nl/.test(line)) && waited < 15000; waited += 100)
    await page.waitForTimeout(100);
  await waitForScreen(page, 'menu in Hindi after Dutch', kMenuWithButton);
  await page.waitForTimeout(300);
  const grab = (box) => page.evaluate(([x1, y1, x2, y2]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(x1, y1, x2 - x1, y2 - y1).data;
    return Array.from(data).join();
  }, box);
  const shown = {button: await grab(kButton), bar: await grab(kStatusBar),
                 lang: await page.evaluate(() => document.documentElement.lang),
                 said: said.filter((line) => /lang-/.test(line))};
  await context.close();
  return shown;
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  const server = await serve(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch(launchOptions());
  try {
    // Each page in a browser context of its own, all loading side by side.
    const [english, asked, browserSpanish, askedOverGerman, browserGerman, unknownBrowser, unknownAsked,
           brazil, portugal, brazilAsked, greek, greekAfterCyrillic, englishLorry, hindi, arabic] = await Promise.all([
      menuIn(browser, base, 'en-US', ''),
      menuIn(browser, base, 'en-US', '?lang=es'),
      menuIn(browser, base, 'es-ES', ''),
      menuIn(browser, base, 'de-DE', '?lang=es'),
      menuIn(browser, base, 'de-DE', ''),
      menuIn(browser, base, 'ne-NP', ''),
      menuIn(browser, base, 'en-US', '?lang=xx'),
      // Regions and scripts: Brazil's Portuguese from its tag, not Portugal's;
      // a script not shipped passes on to the browser's language.
      menuIn(browser, base, 'pt-BR', ''),
      menuIn(browser, base, 'en-US', '?lang=pt'),
      menuIn(browser, base, 'en-US', '?lang=pt_BR'),
      menuIn(browser, base, 'en-US', '?lang=el'),
      menuIn(browser, base, 'el-GR', '?lang=uz-Cyrl'),
      // The shaped languages: Hindi, and Arabic right to left.
      menuIn(browser, base, 'en-US', '', null, true),
      menuIn(browser, base, 'en-US', '?lang=hi', null, true),
      menuIn(browser, base, 'en-US', '?lang=ar', null, true),
    ]);

    assert.notStrictEqual(asked.button, english.button, '?lang=es shows the English button');
    assert.notStrictEqual(asked.bar, english.bar, '?lang=es shows the English status bar');
    assert.deepStrictEqual(browserSpanish, asked, 'a Spanish browser does not show what ?lang=es shows');
    assert.deepStrictEqual(askedOverGerman, asked, '?lang=es does not come before the browser\'s German');
    assert.notStrictEqual(browserGerman.button, english.button, 'a German browser shows the English button');
    assert.notStrictEqual(browserGerman.button, asked.button, 'a German browser shows the Spanish button');
    assert.deepStrictEqual(unknownBrowser, english, 'a Nepali browser does not get English');
    assert.deepStrictEqual(brazil, brazilAsked, 'a Brazilian browser does not show what ?lang=pt_BR shows');
    assert.notStrictEqual(brazil.button, portugal.button, 'Brazil\'s Portuguese shows PT');
    assert.notStrictEqual(greek.word, english.word, '?lang=el shows "three" in the matching picture');
    assert.notStrictEqual(greek.bar, english.bar, '?lang=el shows the English status bar');
    assert.deepStrictEqual(greekAfterCyrillic, greek, '?lang=uz-Cyrl does not pass on to the Greek browser');
    assert.deepStrictEqual(unknownAsked, english, '?lang=xx does not fall back to English');
    for (const shown of [asked, browserGerman, greek, brazil])
      assert.strictEqual(shown.rest, english.rest, 'the menu changed beyond its button and status bar');
    assert.deepStrictEqual([english.lang, asked.lang, browserGerman.lang, brazil.lang], ['en', 'es', 'de', 'pt-BR'],
                           '<html lang>');
    assert.deepStrictEqual([english.dir, asked.dir], ['ltr', 'ltr'], '<html dir>');
    for (const [shown, code, dir, hintEnds] of [[hindi, 'hi', 'ltr', [true, false]], [arabic, 'ar', 'rtl', [false, true]]]) {
      assert.deepStrictEqual([shown.lang, shown.dir], [code, dir], `?lang=${code}: <html lang> and <html dir>`);
      assert.notStrictEqual(shown.word, english.word, `?lang=${code} shows "three" in the matching picture`);
      assert.ok(shown.wordInk > 0, `?lang=${code} shows no letters for "three" (its glyphs did not come)`);
      assert.notStrictEqual(shown.bar, english.bar, `?lang=${code} shows the English status bar`);
      assert.strictEqual(shown.rest, english.rest, `?lang=${code} changed the menu beyond its button and status bar`);
      assert.deepStrictEqual(shown.hintEnds, hintEnds, `?lang=${code}: the lorry's help hint at the wrong end`);
    }
    assert.deepStrictEqual(englishLorry.hintEnds, [true, false], 'the lorry\'s help hint in English');

    // Spanish's file missing, cut short, of another build: English, one line.
    //   What the server does                                           What the line says
    const kBadFiles = [
      [(route) => route.fulfill({status: 404, body: ''}),                '404 Not Found'],
      [(route) => route.abort('connectionrefused'),                      'Failed to fetch'],
      [async (route) => {
        const body = await (await route.fetch()).body();
        await route.fulfill({body: body.subarray(0, body.length - 100)});
      },                                                                  'cut short or damaged'],
      [async (route) => {
        const body = (await (await route.fetch()).body()).toString('utf8');
        await route.fulfill({body: body.replace(/^(molo-language 1 )[0-9a-f]{16}/, '$10000000000000000')});
      },                                                                  'of another build'],
    ];
    await Promise.all(kBadFiles.map(async ([answer, why]) => {
      const shown = await menuIn(browser, base, 'en-US', '?lang=es', answer);
      assert.deepStrictEqual([shown.button, shown.bar, shown.rest, shown.lang], [english.button, english.bar, english.rest, 'en'],
                             `a Spanish file answered "${why}" did not leave English`);
      assert.deepStrictEqual(shown.said, [`molo: lang-es.txt: ${why}; the game stays in English`]);
    }));
    // Hindi's file cut inside its glyphs, or with one of their bytes changed.
    const kBadGlyphs = [
      (body) => body.subarray(0, body.length - 100),
      (body) => {
        const changed = Buffer.from(body);
        changed[changed.length - 200] ^= 0x10;
        return changed;
      },
    ];
    await Promise.all(kBadGlyphs.map(async (damage, i) => {
      const shown = await menuIn(browser, base, 'en-US', '?lang=hi', async (route) => {
        await route.fulfill({body: damage(await (await route.fetch()).body())});
      });
      assert.deepStrictEqual([shown.button, shown.bar, shown.rest, shown.lang, shown.dir],
                             [english.button, english.bar, english.rest, 'en', 'ltr'],
                             `a damaged Hindi file (${i}) did not leave English`);
      assert.deepStrictEqual(shown.said, ['molo: lang-hi.txt: cut short or damaged; the game stays in English']);
    }));
    // Chosen while playing: the game stays in the language it has.
    const stayed = await chosenWithoutFile(browser, base);
    assert.deepStrictEqual([stayed.button === hindi.button, stayed.bar === hindi.bar, stayed.lang], [true, true, 'hi'],
                           'Dutch chosen without its file did not leave the game in Hindi');
    assert.deepStrictEqual(stayed.said, ['molo: lang-nl.txt: 404 Not Found; the game stays in हिन्दी']);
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
