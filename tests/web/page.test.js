// The browser edition in Debian's headless Chromium: the page's frames, state and sound against the
// headless runner's for the same seed and script, the paced page under keys sent through the DevTools
// protocol, message boxes, and the page's answers to bad input.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../platform/web/serve.js');
const { decodePng } = require('./png.js');

const kRoot = path.resolve(__dirname, '../..');
const kSite = process.env.HOSHIKUZU_WEB_SITE || path.join(kRoot, 'build-web/site');
const kRunner = process.env.HOSHIKUZU_HEADLESS || path.join(kRoot, 'build/hoshikuzu-headless');
const kChromium = process.env.HOSHIKUZU_CHROMIUM || '/usr/bin/chromium';

let browser;
let server;
let base;
let fixtures;

before(async () => {
  for (const [what, file] of [['the browser edition', path.join(kSite, 'index.html')], ['the runner', kRunner], ['Chromium', kChromium]]) {
    assert.ok(fs.existsSync(file), `${what} is missing: ${file}`);
  }
  fixtures = fs.mkdtempSync(path.join(os.tmpdir(), 'hoshikuzu-web-'));
  server = await serve({ '/': kSite, '/fixtures/': fixtures }, 0);
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // Root (as in CI) cannot use Chromium's sandbox. Sound waits for a gesture, as in a desktop browser.
    args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--autoplay-policy=user-gesture-required'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (fixtures) fs.rmSync(fixtures, { recursive: true, force: true });
});

// A page whose own script errors fail the test that opened it.
async function openPage(address, { beforeLoad, viewport } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (viewport) await page.setViewport(viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(`${base}${address}`);
  return page;
}

// ---- Scripted games: the page in its test mode against hoshikuzu-headless ----

// The runner's state at every tick, its screenshots and its sound for a script, into fixtures/name.*.
function runRunner(name, script, frames, shotTicks) {
  fs.writeFileSync(path.join(fixtures, `${name}.txt`), script);
  const args = ['--seed', '1', '--frames', String(frames), '--input', path.join(fixtures, `${name}.txt`), '--state-every', '1',
    '--quiet', '--wav', path.join(fixtures, `${name}.wav`)];
  for (const tick of shotTicks) args.push('--shot', `${tick}:${path.join(fixtures, `${name}-${tick}.png`)}`);
  const out = fs.openSync(path.join(fixtures, `${name}.jsonl`), 'w');
  const run = spawnSync(kRunner, args, { stdio: ['ignore', out, 'pipe'] });
  fs.closeSync(out);
  assert.equal(run.status, 0, `the runner failed: ${run.stderr}`);
}

// Steps the page through the script, comparing its state line with the runner's after every tick; keeps
// a digest of the canvas at the shot ticks and compares the sound at the end.
async function runPage(name, frames, shotTicks) {
  const page = await openPage(`/?seed=1&script=/fixtures/${name}.txt`);
  const result = await page.evaluate(async (name, frames, shotTicks) => {
    await window.hoshikuzu.ready;
    const expected = (await (await fetch(`/fixtures/${name}.jsonl`)).text()).split('\n');
    const digests = {};
    let stateMismatch = null;
    for (let tick = 0; tick < frames; ++tick) {
      if (window.hoshikuzu.step(1) !== 1) return { closedAt: tick };
      const state = window.hoshikuzu.state();
      if (stateMismatch === null && state !== expected[tick]) stateMismatch = { tick, page: state, runner: expected[tick] };
      if (shotTicks.includes(tick)) {
        const hash = await crypto.subtle.digest('SHA-256', window.hoshikuzu.pixels());
        digests[tick] = Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    const wav = new DataView(await (await fetch(`/fixtures/${name}.wav`)).arrayBuffer());
    let offset = 12;
    while (wav.getUint32(offset, false) !== 0x64617461) offset += 8 + wav.getUint32(offset + 4, true);
    const expectedSound = new Int16Array(wav.buffer, offset + 8, wav.getUint32(offset + 4, true) / 2);
    const sound = window.hoshikuzu.capturedAudio();
    let soundDifference = -1;
    for (let i = 0; i < Math.min(sound.length, expectedSound.length) && soundDifference < 0; ++i) {
      if (sound[i] !== expectedSound[i]) soundDifference = i;
    }
    return { stateMismatch, digests, soundLength: sound.length, expectedSoundLength: expectedSound.length, soundDifference };
  }, name, frames, shotTicks);
  assert.deepEqual(page.errors, []);
  await page.close();
  return result;
}

function firstDifferentField(page, runner) {
  const a = JSON.parse(page);
  const b = JSON.parse(runner);
  const key = Object.keys(b).find((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k]));
  const shown = (value) => JSON.stringify(value).slice(0, 300);
  return `${key}: page ${shown(a[key])}, runner ${shown(b[key])}`;
}

// The page's run of a script against the runner's: state, frames and sound.
function describeRun(title, name, script, frames, shotTicks) {
  describe(title, () => {
    let result;
    before(async () => {
      runRunner(name, script(), frames, shotTicks);
      result = await runPage(name, frames, shotTicks);
      assert.equal(result.closedAt, undefined, `the page's program closed at tick ${result.closedAt}`);
    });
    test('its state line is the runner\'s at every tick', () => {
      const m = result.stateMismatch;
      assert.equal(m, null, m && `tick ${m.tick} differs: ${firstDifferentField(m.page, m.runner)}`);
    });
    test(`its frames at ticks ${shotTicks.join(', ')} are the runner's screenshots`, () => {
      for (const tick of shotTicks) {
        const shot = decodePng(fs.readFileSync(path.join(fixtures, `${name}-${tick}.png`)));
        const digest = crypto.createHash('sha256').update(shot.rgba).digest('hex');
        assert.equal(result.digests[tick], digest, `the frame of tick ${tick} differs from the runner's`);
      }
    });
    test('its sound is the runner\'s --wav, sample for sample', () => {
      assert.equal(result.soundLength, result.expectedSoundLength);
      assert.equal(result.soundDifference, -1, `the sound differs from sample ${result.soundDifference}`);
    });
  });
}

// A tour of one stage in a few thousand ticks: the clock jumps to each attack and to the boss, while the
// ship weaves, fires and has its lives topped up.
function stageTour(stage) {
  const events = [];
  for (let i = 0; i < stage; ++i) events.push([1, 'char K']);
  events.push([1, 'char S']);
  for (let t = 20; t < 2400; t += 20) events.push([t, 'char z'], [t + 10, 'keyup Z']);
  for (let t = 40; t < 2400; t += 160) events.push([t, 'char 4'], [t + 40, 'keyup KP4'], [t + 80, 'char 6'], [t + 120, 'keyup KP6']);
  for (let t = 300; t < 2400; t += 300) events.push([t, 'set g_Life 32']);
  for (const [t, clock] of [[400, 3990], [800, 5990], [1200, 7990], [1600, 9990]]) events.push([t, `set g_FrameCount ${clock}`]);
  events.sort((a, b) => a[0] - b[0]);
  return events.map(([t, what]) => `${t} ${what}\n`).join('');
}

// Title, the waves, the spiral, the beam in snow, the missiles, the boss and its break, game over, the
// shutter and the graph, Y, the stage-clear wait and the ending's fade.
describeRun('the recorded game of every phase in the page\'s test mode', 'every_phase',
  () => fs.readFileSync(path.join(kRoot, 'bench/every_phase.txt'), 'utf8'), 14000,
  [0, 600, 2500, 4500, 6500, 8500, 10700, 11630, 12250, 12600, 12800, 13050, 13500, 13999]);

// The other three stages, with their own backgrounds (PNG and JPEG), weather and attacks.
for (const stage of [0, 1, 3]) {
  describeRun(`a tour of stage ${stage} in the page's test mode`, `stage${stage}`, () => stageTour(stage), 2400,
    [300, 700, 1100, 1500, 2000, 2399]);
}
