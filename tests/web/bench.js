// The browser edition's benchmarks in headless Chromium, for tools/bench.sh: prints one JSON object.
//   node tests/web/bench.js SITE_FOLDER BENCH_SITE_FOLDER
// Bytes the first load of the shipped page (SITE_FOLDER) transfers, navigation to its first title frame,
// and in the benchmarks' build of the page (BENCH_SITE_FOLDER, the target bench-site) the worst-case
// play frame drawn in the page and the recorded game of every phase stepped in the page's test mode, tick
// by tick; and in the shipped page, the longest frame as each stage starts.
'use strict';

const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../platform/web/serve.js');

const kRoot = path.resolve(__dirname, '../..');
const kChromium = process.env.HOSHIKUZU_CHROMIUM || '/usr/bin/chromium';
const kLoads = 7;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};

// A fresh page's first load: every byte it transfers, and when it shows its first frame.
async function firstLoad(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  await page.goto(`${base}/?seed=1`);
  await page.waitForFunction(() => window.hoshikuzu && window.hoshikuzu.firstFrameMs() !== null, { timeout: 10000 });
  const firstFrameMs = await page.evaluate(() => window.hoshikuzu.firstFrameMs());
  await context.close();
  return { bytes, firstFrameMs };
}

// A stage's start as a player meets it in the paced page: the title waits, K chooses the stage, S starts
// it 1.5 s later; the longest animation frame (its callback, timed by a wrapper installed before the
// page's own script) in the 1.5 s after S. The stage's pictures are decoded in the title's frames.
async function stageStart(browser, base, stage) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.benchFrames = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      const begun = performance.now();
      callback(time);
      window.benchFrames.push([begun, performance.now() - begun]);
    });
  });
  await page.goto(`${base}/?seed=1`);
  await page.waitForFunction(() => window.hoshikuzu && window.hoshikuzu.firstFrameMs() !== null, { timeout: 10000 });
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await sleep(500);
  for (let k = 0; k < stage; ++k) {
    await page.keyboard.press('k');
    await sleep(100);
  }
  await sleep(1500);
  const pressed = await page.evaluate(() => performance.now());
  await page.keyboard.press('s');
  await sleep(1500);
  const longest = await page.evaluate((from) => Math.max(...window.benchFrames.filter(([begun]) => begun >= from)
    .map(([, ms]) => ms)), pressed);
  await page.close();
  return longest;
}

async function main() {
  const site = path.resolve(process.argv[2] || path.join(kRoot, 'build-web/site'));
  const benchSite = path.resolve(process.argv[3] || path.join(kRoot, 'build-web/bench-site'));
  const server = await serve({ '/': site, '/bench-site/': benchSite, '/bench/': path.join(kRoot, 'bench') }, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({ executablePath: kChromium, headless: true, args: process.getuid() === 0 ? ['--no-sandbox'] : [] });
  try {
    // The first loads as serve.js sends them (every file as it is) and as a web site's server sends
    // them (the program precompressed, as the browser accepts it), in turn, so that both see the same
    // load of the machine.
    const hostServer = await serve({ '/': site }, 0, '127.0.0.1', { precompressed: true });
    const loads = [];
    const hostLoads = [];
    try {
      for (let i = 0; i < kLoads; ++i) {
        loads.push(await firstLoad(browser, base));
        hostLoads.push(await firstLoad(browser, `http://127.0.0.1:${hostServer.address().port}`));
      }
    } finally {
      hostServer.close();
    }

    const page = await browser.newPage();
    await page.goto(`${base}/bench-site/?seed=1&script=/bench/every_phase.txt`);
    const figures = await page.evaluate(async () => {
      await window.hoshikuzu.ready;
      const h = window.hoshikuzu;
      // The worst-case frame (web/bench.cpp): 40 batches of 10 frames, after a warm-up. The page has no
      // processor-time clock, so the fastest batch stands for it: the one least disturbed by other programs.
      const worstFrame = window.Module.cwrap('WebBenchWorstFrame', 'number', ['number']);
      worstFrame(20);
      const frameUs = [];
      for (let i = 0; i < 40; ++i) frameUs.push((worstFrame(10) * 1000) / 10);
      // The recorded game: each tick by the page's clock, sorted by the scene it started in.
      const play = [];
      for (let tick = 0; tick < 14000; ++tick) {
        if (h.step(1) !== 1) break;
        if (h.tickScene() === 11) play.push(h.tickMs());
      }
      return { frameUs, play, isolated: window.crossOriginIsolated };
    });
    await page.close();
    const stageStartMs = [];
    for (let stage = 0; stage < 4; ++stage) stageStartMs.push(await stageStart(browser, base, stage));
    const resources = fs.readFileSync(path.join(kRoot, 'res/resources.list'), 'utf8').split('\n')
      .map((line) => line.replace(/#.*/, '').trim().split(/\s+/)).filter((fields) => fields.length >= 3)
      .reduce((sum, fields) => sum + fs.statSync(path.join(kRoot, 'res', fields[2])).size, 0);
    const sortedPlay = [...figures.play].sort((a, b) => a - b);
    const quantile = (q) => sortedPlay[Math.min(sortedPlay.length - 1, Math.ceil(q * sortedPlay.length) - 1)];
    console.log(JSON.stringify({
      chromium: await browser.version(),
      clock_isolated: figures.isolated,
      worst_frame_us: Math.min(...figures.frameUs),
      worst_frame_median_us: median(figures.frameUs),
      play_ticks: sortedPlay.length,
      play_wall_median_ms: quantile(0.5),
      play_wall_p99_ms: quantile(0.99),
      play_wall_worst_ms: sortedPlay[sortedPlay.length - 1],
      first_load_bytes: loads[0].bytes,
      resource_bytes: resources,
      first_frame_ms: median(loads.map((l) => l.firstFrameMs)),
      first_frame_precompressed_ms: median(hostLoads.map((l) => l.firstFrameMs)),
      first_load_precompressed_bytes: hostLoads[0].bytes,
      stage_start_longest_frame_ms: stageStartMs,
    }));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`bench.js: ${error.message}`);
  process.exit(1);
});
