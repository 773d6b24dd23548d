// Figures of the browser build, for bench/web.sh: download size, time to the
// first picture and idle CPU in the menu, measured in headless Chromium.
//   node bench/web_bench.js BUILD_WEB_DIR
// Size: molo.js plus molo.wasm, each gzipped at level 9, without the data
// file. First frame: performance.now() at the first picture put on the
// canvas, counted from the start of navigation; the median of five fresh
// loads from a server on this machine, each in a fresh browser context. Idle CPU: over 10 seconds in the menu
// (and, for comparison, in the lorry), the tab's main thread busy time
// (Performance.getMetrics TaskDuration) and the CPU time of all of Chromium's
// processes together (SystemInfo.getProcessInfo), as a share of one core.
// Busy loop: loop.html (bench/web_loop.cpp) times 200 steps of drawing and
// polling the keys, then sits in timed waits, measured like the menu.
// A benchmark, not a test: it prints the figures and exits 0 whatever they are.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {chromium} = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'playwright-core'));
const {serve} = require('../tools/web-serve.js');

const kLoads = 5;
const kIdleSeconds = 10;
// Start-up screen (3 s) and the menu's drawing.
const kMenuAfterMs = 4500;

function chromiumArgs() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

function gzipped(file) {
  return zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
}

// FirstFrameSeconds: one load in a context of its own, so nothing is shared
// with the loads before it.
async function firstFrameSeconds(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined);
  const ms = await page.evaluate(() => Module.firstFrameAt);
  await context.close();
  return ms / 1000;
}

async function allProcessSeconds(cdp) {
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
}

async function taskSeconds(session) {
  const {metrics} = await session.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// IdleShares: [tab main thread, all processes] busy over kIdleSeconds.
async function idleShares(browserCdp, session, page) {
  const task0 = await taskSeconds(session), all0 = await allProcessSeconds(browserCdp);
  await page.waitForTimeout(kIdleSeconds * 1000);
  const task1 = await taskSeconds(session), all1 = await allProcessSeconds(browserCdp);
  return [(task1 - task0) / kIdleSeconds, (all1 - all0) / kIdleSeconds];
}

function percent(share) {
  return `${(100 * share).toFixed(1)} %`;
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build-web'));
  const jsBytes = gzipped(path.join(buildDir, 'molo.js'));
  const wasmBytes = gzipped(path.join(buildDir, 'molo.wasm'));
  const dataBytes = fs.statSync(path.join(buildDir, 'molo.data')).size;

  const server = await serve(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs()});
  try {
    const loads = [];
    for (let i = 0; i < kLoads; ++i) loads.push(await firstFrameSeconds(browser, url));
    loads.sort((a, b) => a - b);

    const browserCdp = await browser.newBrowserCDPSession();
    const page = await browser.newPage({viewport: {width: 1000, height: 700}});
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    await page.goto(url);
    await page.waitForTimeout(kMenuAfterMs);
    const menu = await idleShares(browserCdp, session, page);
    // The lorry: menu entry 4, clicked through the page's scaling.
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + 190 * box.width / 640, box.y + 240 * box.height / 480);
    await page.waitForTimeout(1000);
    const lorry = await idleShares(browserCdp, session, page);

    const loopPage = await browser.newPage();
    const loopSession = await loopPage.context().newCDPSession(loopPage);
    await loopSession.send('Performance.enable');
    const loopSaid = new Promise((resolve) => loopPage.on('console', (message) => {
      if (message.text().startsWith('draw-and-poll')) resolve(message.text());
    }));
    await loopPage.goto(url + 'loop.html');
    const loopResult = await loopSaid;
    await loopPage.waitForTimeout(1000);
    const waits = await idleShares(browserCdp, loopSession, loopPage);

    const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
    console.log('browser build (headless Chromium, served from 127.0.0.1)');
    console.log(`  size gzipped: molo.js ${kb(jsBytes)} + molo.wasm ${kb(wasmBytes)} = ${kb(jsBytes + wasmBytes)}` +
                `   (target at most 150 KB; molo.data ${kb(dataBytes)} besides)`);
    console.log(`  navigation to first frame: median ${loads[kLoads >> 1].toFixed(3)} s of ${kLoads} loads ` +
                `(${loads.map((s) => s.toFixed(3)).join(', ')})   (target at most 0.15 s)`);
    console.log(`  idle CPU, menu:  tab ${percent(menu[0])}, all of Chromium ${percent(menu[1])}   (target at most 3 %)`);
    console.log(`  idle CPU, lorry: tab ${percent(lorry[0])}, all of Chromium ${percent(lorry[1])}`);
    console.log(`  ${loopResult}; idle CPU in timed waits: tab ${percent(waits[0])}, ` +
                `all of Chromium ${percent(waits[1])}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`web_bench.js: ${error.message}`);
  process.exit(1);
});
