// Figures of the browser build, for bench/web.sh: download size, what a
// first and a repeat visit fetch, how long a visit waits for the first
// picture and for the menu on a fast and on slow connections, and idle CPU
// in the menu, measured in headless Chromium.
//   node bench/web_bench.js BUILD_WEB_DIR [LOADS]
// Size: every file the page serves (those its offline worker keeps, and the
// worker), raw as a plain server sends them and gzipped at level 9 (icons
// as they are); the first visit is the game and one language, the other
// languages come after the first picture. Visits: the requests and the
// bytes the bundled server (tools/web-serve.js) sent for a first visit, from
// a plain and a packing server, until the offline worker has its copy
// (before and after the first picture), and for the next visit in the same
// browser. Loads: from the plain and from the packing server, over loopback,
// over 3G (562.5 ms round trip, 180,000 bytes/s down) and slow 3G (2 s,
// 50,000 bytes/s) with the CPU four times slower (the DevTools protocol's
// throttling), each load in a fresh browser context: the first paint of the
// page, the game's first picture and the menu, counted from the start of
// navigation; the median of LOADS loads (3 unless given). Cache: the same
// from the offline worker's copy. Idle CPU: over 10 seconds in the menu
// (and, for comparison, in the lorry), the tab's main thread busy time
// (Performance.getMetrics TaskDuration) and the CPU time of all of
// Chromium's processes together (SystemInfo.getProcessInfo), as a share of
// one core. Busy loop: loop.html (bench/web_loop.cpp) times 200 steps of
// drawing and polling the keys, then sits in timed waits, measured like the
// menu; left out when the build has no loop page (obj/loop/index.html).
// A benchmark, not a test: it prints the figures and exits 0 whatever they are.
'use strict';
const fs = require('fs');
const path = require('path');
const {chromium} = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'playwright-core'));
const {serve} = require('../tools/web-serve.js');
const {sentSizes} = require('../tools/web-offline.js');
const {kMenu, launchOptions, pagePoint, waitForScreen} = require('../tests/web/screens.js');

const kIdleSeconds = 10;
// Start-up screen (3 s) and the menu's drawing.
const kMenuAfterMs = 4500;

// The connections, as the DevTools protocol emulates them.
//   Name       Round trip ms  Down bytes/s  Up bytes/s  CPU slower by
const kNetworks = [
  ['loopback', 0, -1, -1, 1],
  ['3G', 562.5, 180000, 84375, 4],
  ['slow 3G', 2000, 50000, 50000, 4],
];

// Notes, at each animation frame, when the menu first shows (its points
// in their colours): window.menuAt, from the start of navigation.
function watchForMenu(points) {
  const look = () => {
    const canvas = document.getElementById('screen');
    const context = canvas && canvas.width === 640 && canvas.getContext('2d');
    if (context && points.every(([x, y, rgb]) => context.getImageData(x, y, 1, 1).data.slice(0, 3).join() === rgb.join())) {
      window.menuAt = performance.now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// Throttle: the page's network and CPU as the connection has them.
async function throttle(context, page, [, rtt, down, up, cpu]) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: rtt, downloadThroughput: down, uploadThroughput: up});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
}

// LoadTimes: [first paint, first picture, menu] in seconds for one load.
async function loadTimes(context, network, url) {
  const page = await context.newPage();
  await page.addInitScript(watchForMenu, kMenu);
  await throttle(context, page, network);
  await page.goto(url, {waitUntil: 'commit', timeout: 120000});
  await page.waitForFunction(() => window.menuAt !== undefined, null, {timeout: 120000, polling: 200});
  const times = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return [paint ? paint.startTime : NaN, Module.firstFrameAt, window.menuAt];
  });
  await page.close();
  return times.map((ms) => ms / 1000);
}

// Loads: the times of each load, each in a context of its own, so that
// nothing is shared with the loads before it.
async function networkLoads(browser, network, url, count) {
  const loads = [];
  for (let i = 0; i < count; ++i) {
    const context = await browser.newContext({serviceWorkers: 'block'});
    loads.push(await loadTimes(context, network, url));
    await context.close();
  }
  return loads;
}

// CacheLoads: one context; a first visit installs the worker, then each load
// is a new page that the worker serves.
async function cacheLoads(browser, url, count) {
  const context = await browser.newContext();
  const first = await context.newPage();
  await first.goto(url);
  await first.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await waitForScreen(first, 'menu (before the cached loads)', kMenu);
  await first.close();
  const loads = [];
  for (let i = 0; i < count; ++i) loads.push(await loadTimes(context, kNetworks[0], url));
  await context.close();
  return loads;
}

// Visits: what the server sent for a first visit in a fresh context, before
// the first picture and in all until the worker has its copy, and for the
// next visit: each as [requests, bytes].
async function visits(browser, server, url) {
  const context = await browser.newContext();
  const counted = (answers) => [answers.length, answers.reduce((sum, answer) => sum + answer.bytes, 0)];
  server.log.length = 0;
  const first = await context.newPage();
  await first.goto(url);
  await first.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined);
  // The server's log and the page both keep this machine's clock.
  const pictureAt = await first.evaluate(() => performance.timeOrigin + Module.firstFrameAt);
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
  await waitForScreen(first, 'menu (first visit)', kMenu);
  // The other languages are fetched after the first picture.
  await first.waitForFunction(() => !window.moloFetchingLanguages, null, {timeout: 60000}).catch(() => {});
  await first.waitForLoadState('networkidle');
  await first.waitForTimeout(500);
  const firstVisit = counted(server.log);
  const beforePicture = counted(server.log.filter((answer) => answer.at <= pictureAt));
  await first.close();
  server.log.length = 0;
  const next = await context.newPage();
  await next.goto(url);
  await waitForScreen(next, 'menu (next visit)', kMenu);
  await next.waitForLoadState('networkidle');
  const nextVisit = counted(server.log);
  await context.close();
  return {beforePicture, firstVisit, nextVisit};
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

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const visit = ([requests, bytes]) => `${requests} request${requests === 1 ? '' : 's'}, ${bytes.toLocaleString('en')} bytes`;

// The median of each column of loads, in seconds.
function medians(loads) {
  const column = (i) => loads.map((load) => load[i]).sort((a, b) => a - b)[loads.length >> 1];
  return [0, 1, 2].map(column);
}

function printLoads(name, loads) {
  const [paint, picture, menu] = medians(loads).map((s) => `${s.toFixed(2)} s`.padStart(8));
  console.log(`    ${name.padEnd(32)} ${paint} ${picture} ${menu}`);
}

async function main() {
  const buildDir = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build-web'));
  const count = Number(process.argv[3] || 3);
  const sizes = sentSizes(buildDir);
  const loopDir = path.join(buildDir, 'obj', 'loop');
  const hasLoop = fs.existsSync(path.join(loopDir, 'index.html'));

  const plain = await serve(buildDir, 0);
  const packing = await serve(buildDir, 0, {gzip: true});
  const urlOf = (server) => `http://127.0.0.1:${server.address().port}/`;
  const loopServer = hasLoop ? await serve(loopDir, 0) : null;
  const browser = await chromium.launch(launchOptions());
  try {
    console.log('browser build (headless Chromium, served from 127.0.0.1)');
    console.log(`  size of the page's files, raw: ${sizes.raw.toLocaleString('en')} bytes; gzipped, icons as they are: ` +
                `${sizes.total.toLocaleString('en')} bytes`);
    console.log(`    first visit (the game and one language): raw ${sizes.firstRaw.toLocaleString('en')} bytes ` +
                `(target at most 409,600), gzipped ${sizes.first.toLocaleString('en')} bytes`);
    console.log(`    ${sizes.files.map(([name, bytes, raw]) => `${name} ${kb(raw)} (${kb(bytes)})`).join(', ')}`);
    for (const [name, server] of [['plain', plain], ['packing', packing]]) {
      const {beforePicture, firstVisit, nextVisit} = await visits(browser, server, urlOf(server));
      console.log(`  first visit from the ${name} server: ${visit(beforePicture)} before the first picture, ` +
                  `${visit(firstVisit)} until the offline copy is complete; next visit: ${visit(nextVisit)}`);
    }
    console.log(`  seconds from navigation to: first paint, first picture, menu (median of ${count} loads)`);
    for (const network of kNetworks)
      for (const [name, server] of [['plain', plain], ['packing', packing]]) {
        const label = `${network[0]}${network[4] > 1 ? `, CPU /${network[4]}` : ''}, ${name} server`;
        printLoads(label, await networkLoads(browser, network, urlOf(server), count));
      }
    printLoads('offline copy, loopback', await cacheLoads(browser, urlOf(plain), count));

    const browserCdp = await browser.newBrowserCDPSession();
    const page = await browser.newPage({viewport: {width: 1000, height: 700}});
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    await page.goto(urlOf(plain));
    await page.waitForTimeout(kMenuAfterMs);
    const menu = await idleShares(browserCdp, session, page);
    // The lorry: menu entry 4, clicked through the page's scaling.
    await page.mouse.click(...await pagePoint(page, 190, 240));
    await page.waitForTimeout(1000);
    const lorry = await idleShares(browserCdp, session, page);
    console.log(`  idle CPU, menu:  tab ${percent(menu[0])}, all of Chromium ${percent(menu[1])}   (target at most 3 %)`);
    console.log(`  idle CPU, lorry: tab ${percent(lorry[0])}, all of Chromium ${percent(lorry[1])}`);

    if (loopServer) {
      const loopPage = await browser.newPage();
      const loopSession = await loopPage.context().newCDPSession(loopPage);
      await loopSession.send('Performance.enable');
      const loopSaid = new Promise((resolve, reject) => {
        loopPage.on('console', (message) => {
          if (message.text().startsWith('draw-and-poll')) resolve(message.text());
        });
        loopPage.on('pageerror', (error) => reject(new Error(`the loop page stopped: ${error.message}`)));
      });
      await loopPage.goto(urlOf(loopServer));
      const loopResult = await loopSaid;
      await loopPage.waitForTimeout(1000);
      const waits = await idleShares(browserCdp, loopSession, loopPage);
      console.log(`  ${loopResult}; idle CPU in timed waits: tab ${percent(waits[0])}, ` +
                  `all of Chromium ${percent(waits[1])}`);
    }
  } finally {
    await browser.close();
    plain.close();
    packing.close();
    if (loopServer) loopServer.close();
  }
}

main().catch((error) => {
  console.error(`web_bench.js: ${error.message}`);
  process.exit(1);
});
