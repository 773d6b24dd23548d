// What the browser tests and the benchmark share: the screens they recognise
// by canvas pixels, how Chromium is started, and positions through the page's
// scaling.
'use strict';
const assert = require('assert');
const os = require('os');
const path = require('path');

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

function chromiumArgs() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// LaunchOptions: Debian's Chromium, headless, with the flags above; more
// options may be added.
function launchOptions(more = {}) {
  return {executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs(), ...more};
}

// Pixels: the canvas's own pixels at the points, as [r, g, b].
function pixels(page, points) {
  return page.evaluate((points) => {
    const context = document.getElementById('screen').getContext('2d');
    return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points.map(([x, y]) => [x, y]));
}

// WaitForScreen: until every point has its colour; on a timeout the page is
// saved beside the build (or in the temporary folder) for a person to look at.
async function waitForScreen(page, name, points, shotDir = os.tmpdir()) {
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

module.exports = {kRed, kStartUp, kMenu, kLorry, kHelp, launchOptions, pixels, waitForScreen, pagePoint};
