// Input lag of the browser edition in headless Chromium, for tools/bench.sh: prints one JSON object.
//   node tests/web/input_lag.js SITE_FOLDER [PRESSES]
// The page runs as a player has it, paced by animation frames. On the title K moves the stage cursor
// the moment its keydown is handled, so the next frame the game draws shows it. The script presses K at
// random moments and takes, for each press, the keydown event's time stamp and the moment the page put
// the first frame that differs from the one before the press on its canvas, within an animation frame.
// A press during a stall of the machine is counted apart: an animation frame came more than 4 ms late,
// or its work took longer than that (a title tick takes about 0.02 ms at most, the frame's copy to the
// canvas well under a millisecond, so such a frame lost its core to other programs).
'use strict';

const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../platform/web/serve.js');

const kRoot = path.resolve(__dirname, '../..');
const kChromium = process.env.HOSHIKUZU_CHROMIUM || '/usr/bin/chromium';

const kStallMs = 4;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Installed in the page before its own scripts: notes each K's keydown, each animation frame and each
// frame put on a canvas that differs from the one put before it. Nothing of the page is changed.
function watch() {
  const lag = { keys: [], draws: [], frames: [], inFrame: null };
  window.hoshikuzuLag = lag;
  window.addEventListener('keydown', (event) => {
    if (event.key === 'k' && !event.repeat) lag.keys.push({ stamp: event.timeStamp, handled: performance.now() });
  }, { capture: true });
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((stamp) => {
    const start = performance.now();
    lag.inFrame = stamp;
    try {
      callback(stamp);
    } finally {
      lag.inFrame = null;
      lag.frames.push({ stamp, took: performance.now() - start });
    }
  });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let previous = null;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    const words = new Uint32Array(image.data.buffer, image.data.byteOffset, image.data.length / 4);
    let changed = previous === null || previous.length !== words.length;
    for (let i = 0; !changed && i < words.length; ++i) changed = words[i] !== previous[i];
    if (!changed) return;
    previous = new Uint32Array(words);
    lag.draws.push({ at: performance.now(), frame: lag.inFrame });
  };
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1))];

async function main() {
  const site = path.resolve(process.argv[2] || path.join(kRoot, 'build-web/site'));
  const presses = Number(process.argv[3] || 240);
  const server = await serve({ '/': site }, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({ executablePath: kChromium, headless: true, args: process.getuid() === 0 ? ['--no-sandbox'] : [] });
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watch);
    await page.goto(`${base}/?seed=1`);
    await page.evaluate(() => window.hoshikuzu.ready);
    await sleep(1000);  // past the first frames
    await page.evaluate(() => { window.hoshikuzuLag.draws.length = 0; window.hoshikuzuLag.frames.length = 0; });
    for (let i = 0; i < presses; ++i) {
      await page.keyboard.down('k');
      await sleep(50);
      await page.keyboard.up('k');
      await sleep(50 + Math.random() * 50);  // the next press at a random moment of the frame
    }
    await sleep(200);  // the last press drawn
    const seen = await page.evaluate(() => {
      const { keys, draws, frames } = window.hoshikuzuLag;
      return { keys, draws, frames };
    });
    if (seen.keys.length !== presses) throw new Error(`the page saw ${seen.keys.length} of ${presses} presses`);
    const intervals = seen.frames.slice(1).map((f, i) => f.stamp - seen.frames[i].stamp);
    const frameMs = quantile([...intervals].sort((a, b) => a - b), 0.5);
    // From when each late animation frame was due to when it came.
    const stalls = [];
    intervals.forEach((ms, i) => {
      const before = seen.frames[i];
      if (ms > frameMs + kStallMs) stalls.push({ due: before.stamp + frameMs, at: before.stamp + ms });
    });
    for (const f of seen.frames) {
      if (f.took > kStallMs) stalls.push({ due: f.stamp, at: f.stamp + f.took });
    }
    // Each press to the first changed frame drawn after its handler ran, within an animation frame.
    const lags = [];
    const stalled = [];
    let next = 0;
    for (const key of seen.keys) {
      while (next < seen.draws.length && seen.draws[next].at <= key.handled) ++next;
      const draw = seen.draws[next];
      if (!draw || draw.frame === null) throw new Error('a press was never drawn by an animation frame');
      const during = stalls.some((s) => s.at > key.stamp && s.due < draw.at);
      (during ? stalled : lags).push(draw.at - key.stamp);
    }
    lags.sort((a, b) => a - b);
    console.log(JSON.stringify({
      chromium: await browser.version(),
      presses,
      frame_ms: frameMs,
      lag_median_ms: quantile(lags, 0.5),
      lag_p95_ms: quantile(lags, 0.95),
      lag_worst_ms: lags[lags.length - 1],
      stalled_presses: stalled.length,
      stalled_worst_ms: stalled.length ? Math.max(...stalled) : null,
    }));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`input_lag.js: ${error.message}`);
  process.exit(1);
});
