// Figures of the browser build, for bench/web.sh: download size, what a
// first and a repeat visit fetch, time to the first picture and idle CPU in
// the menu, measured in headless Chromium.
//   node bench/web_bench.js BUILD_WEB_DIR
// Size: every file the page serves (those its offline worker keeps, and the
// worker), each gzipped at level 9 except the icons, which are counted as
// they are (servers send pictures unpacked). Visits: the requests and the
// bytes of the answers' bodies the bundled server (tools/web-serve.js, which
// packs nothing) sent for a first visit, until the offline worker has its
// copy and serves the page, and for the next visit in the same browser,
// once it shows the menu. First frame: performance.now() at the
// first picture put on the canvas, counted from the start of navigation; the
// median of five loads from a server on this machine, each in a fresh
// browser context (from the network), and the median of five loads in one
// context whose offline worker is in control (from its cache). Idle CPU: over 10 seconds in the menu
// (and, for comparison, in the lorry), the tab's main thread busy time
// (Performance.getMetrics TaskDuration) and the CPU time of all of Chromium's
// processes together (SystemInfo.getProcessInfo), as a share of one core.
// Busy loop: loop.html (bench/web_loop.cpp) times 200 steps of drawing and
// polling the keys, then sits in timed waits, measured like the menu.
// A benchmark, not a test: it prints the figures and exits 0 whatever they are.
'use strict';
const path = require('path');
const {chromium} = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'playwright-core'));
const {serve} = require('../tools/web-serve.js');
const {sentSizes} = require('../tools/web-offline.js');
const {kMenu, launchOptions, pagePoint, waitForScreen} = require('../tests/web/screens.js');

const kLoads = 5;
const kIdleSeconds = 10;
// Start-up screen (3 s) and the menu's drawing.
const kMenuAfterMs = 4500;

async function firstFrameOf(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined);
  return (await page.evaluate(() => Module.firstFrameAt)) / 1000;
}

// NetworkLoads: each load in a context of its own, so nothing is shared
// with the loads before it.
async function networkLoads(browser, url) {
  const loads = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.newContext();
    loads.push(await firstFrameOf(await context.newPage(), url));
    await context.close();
  }
  return loads.sort((a, b) => a - b);
}

// CacheLoads: one context; a first visit installs the worker, then each load
// is a new page that the worker serves.
async function cacheLoads(browser, url) {
  const context = await browser.newContext();
  const first = await context.newPage();
  await first.goto(url);
  await first.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await first.close();
  const loads = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await context.newPage();
    loads.push(await firstFrameOf(page, url));
    if (!await page.evaluate(() => navigator.serviceWorker.controller !== null))
      throw new Error('the offline worker did not serve the page');
    await page.close();
  }
  await context.close();
  return loads.sort((a, b) => a - b);
}

// Visits: [requests, bytes] the server answered for a first visit in a
// fresh context and for the next one.
async function visits(browser, server, url) {
  const context = await browser.newContext();
  const counted = () => [server.log.length, server.log.reduce((sum, answer) => sum + answer.bytes, 0)];
  server.log.length = 0;
  const first = await context.newPage();
  await first.goto(url);
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
  await waitForScreen(first, 'menu (first visit)', kMenu);
  await first.waitForLoadState('networkidle');
  const firstVisit = counted();
  await first.close();
  server.log.length = 0;
  const next = await context.newPage();
  await next.goto(url);
  await waitForScreen(next, 'menu (next visit)', kMenu);
  await next.waitForLoadState('networkidle');
  const nextVisit = counted();
  await context.close();
  return [firstVisit, nextVisit];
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
  const sizes = sentSizes(buildDir);

  const server = await serve(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const loopServer = await serve(path.join(buildDir, 'obj', 'loop'), 0);
  const loopUrl = `http://127.0.0.1:${loopServer.address().port}/loop.html`;
  const browser = await chromium.launch(launchOptions());
  try {
    const [firstVisit, nextVisit] = await visits(browser, server, url);
    const loads = await networkLoads(browser, url);
    const cached = await cacheLoads(browser, url);

    const browserCdp = await browser.newBrowserCDPSession();
    const page = await browser.newPage({viewport: {width: 1000, height: 700}});
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    await page.goto(url);
    await page.waitForTimeout(kMenuAfterMs);
    const menu = await idleShares(browserCdp, session, page);
    // The lorry: menu entry 4, clicked through the page's scaling.
    await page.mouse.click(...await pagePoint(page, 190, 240));
    await page.waitForTimeout(1000);
    const lorry = await idleShares(browserCdp, session, page);

    const loopPage = await browser.newPage();
    const loopSession = await loopPage.context().newCDPSession(loopPage);
    await loopSession.send('Performance.enable');
    const loopSaid = new Promise((resolve) => loopPage.on('console', (message) => {
      if (message.text().startsWith('draw-and-poll')) resolve(message.text());
    }));
    await loopPage.goto(loopUrl);
    const loopResult = await loopSaid;
    await loopPage.waitForTimeout(1000);
    const waits = await idleShares(browserCdp, loopSession, loopPage);

    const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
    console.log('browser build (headless Chromium, served from 127.0.0.1)');
    console.log(`  size sent, every file of the page gzipped, icons as they are: ${kb(sizes.total)}   (target at most 184 KB)`);
    console.log(`    ${sizes.files.map(([name, bytes]) => `${name} ${kb(bytes)}`).join(', ')}`);
    const visit = ([requests, bytes]) => `${requests} request${requests === 1 ? '' : 's'}, ${bytes.toLocaleString('en')} bytes`;
    console.log(`  first visit from the bundled server, until the offline copy serves it: ${visit(firstVisit)}`);
    console.log(`  next visit: ${visit(nextVisit)}`);
    const median = (loads) => `median ${loads[kLoads >> 1].toFixed(3)} s of ${kLoads} loads ` +
                              `(${loads.map((s) => s.toFixed(3)).join(', ')})`;
    console.log(`  navigation to first frame, from the network: ${median(loads)}   (target at most 0.15 s)`);
    console.log(`  navigation to first frame, from the cache:   ${median(cached)}`);
    console.log(`  idle CPU, menu:  tab ${percent(menu[0])}, all of Chromium ${percent(menu[1])}   (target at most 3 %)`);
    console.log(`  idle CPU, lorry: tab ${percent(lorry[0])}, all of Chromium ${percent(lorry[1])}`);
    console.log(`  ${loopResult}; idle CPU in timed waits: tab ${percent(waits[0])}, ` +
                `all of Chromium ${percent(waits[1])}`);
  } finally {
    await browser.close();
    server.close();
    loopServer.close();
  }
}

main().catch((error) => {
  console.error(`web_bench.js: ${error.message}`);
  process.exit(1);
});
