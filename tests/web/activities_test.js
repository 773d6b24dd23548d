// Every menu entry of the browser build played a little, in headless
// Chromium, as a child might: chosen by its number, then taps all over the
// screen, the keys a child presses, help opened and closed, the settings
// view shown (Ctrl+Alt+S) and closed, and the right button back to the
// menu. Each wait the game makes on the way is a point where the page
// unwinds the game's stack and rewinds it later, so any screen that could
// not wait shows here as a page error (a trap) or a menu that never comes
// back.
//   node tests/web/activities_test.js BUILD_WEB_DIR
'use strict';
const assert = require('assert');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../tools/web-serve.js');
const {kMenu, launchOptions, pixels, waitForScreen, pagePoint} = require('./screens.js');

// A child's input inside an activity, in order, 100 ms apart: taps over a
// grid of the screen, then keys.
const kTaps = [];
for (let y = 80; y < 480; y += 140) for (let x = 60; x < 640; x += 130) kTaps.push([x, y]);
const kKeys = ['1', '2', 'Enter', ' ', 'Tab', ' ', 'ArrowRight', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'Backspace',
               '7', 'Enter', 'F1', 'a', 'Control+Alt+s', 'Escape'];

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web'));
  const server = await serve(buildDir, 0);
  const browser = await chromium.launch(launchOptions());
  const problems = [];
  try {
    const context = await browser.newContext({viewport: {width: 640, height: 480}});
    const page = await context.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await waitForScreen(page, 'menu (activities)', kMenu, buildDir);
    for (let entry = 1; entry <= 6; ++entry) {
      await page.keyboard.press(String(entry));
      await page.keyboard.press('Enter');
      await page.waitForTimeout(800);
      for (const [x, y] of kTaps) {
        await page.mouse.click(...await pagePoint(page, x, y));
        await page.waitForTimeout(100);
      }
      for (const key of kKeys) {
        await page.keyboard.press(key);
        await page.waitForTimeout(100);
      }
      // The right button leaves an activity; again while something a tap
      // opened over it is still there (in the menu it would leave the game).
      const inMenu = async () => JSON.stringify(await pixels(page, kMenu)) === JSON.stringify(kMenu.map((p) => p[2]));
      for (let i = 0; i < 3 && !await inMenu(); ++i) {
        await page.mouse.click(...await pagePoint(page, 320, 30), {button: 'right'});
        await page.waitForTimeout(600);
      }
      await waitForScreen(page, `menu after entry ${entry}`, kMenu, buildDir);
      assert.deepStrictEqual(problems, [], `entry ${entry}`);
    }
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log('activities test: passed');
}

main().catch((error) => {
  console.error(`activities test: ${error.message}`);
  process.exit(1);
});
