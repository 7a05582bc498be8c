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
  // As a web site's server: the program in its precompressed copy where the browser accepts it.
  server = await serve({ '/': kSite, '/fixtures/': fixtures }, 0, '127.0.0.1', { precompressed: true });
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // Root (as in CI) cannot use Chromium's sandbox. Chromium's own autoplay policy (sound only after a
    // gesture) is the one desktop browsers have; the --autoplay-policy switch would loosen it for Web Audio.
    args: process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (fixtures) fs.rmSync(fixtures, { recursive: true, force: true });
});

// A page whose own script errors fail the test that opened it.
async function openPage(address, { beforeLoad, beforeLoadArgs = [], viewport } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (viewport) await page.setViewport(viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, ...beforeLoadArgs);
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

// ---- The paced page under keys sent through the DevTools protocol ----

// Evaluates fn(...args) in the page without counting as a user gesture (puppeteer's evaluate does count,
// and would let the page start its sound before any key).
async function quietEvaluate(page, fn, ...args) {
  if (!page.cdp) page.cdp = await page.createCDPSession();
  const { result, exceptionDetails } = await page.cdp.send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`,
    awaitPromise: true,
    returnByValue: true,
  });
  if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text}`);
  return result.value;
}

async function gameState(page) {
  return JSON.parse(await quietEvaluate(page, () => window.hoshikuzu.state()));
}

// Waits (a few seconds at most) until check holds for what fn gives.
async function waitFor(page, fn, check, what) {
  const deadline = Date.now() + 15000;
  for (;;) {
    const value = await fn();
    if (check(value)) return value;
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}; last seen ${JSON.stringify(value).slice(0, 400)}`);
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
}

const waitForState = (page, check, what) => waitFor(page, () => gameState(page), check, what);

// A keypad digit key as a browser with Num Lock on sends it: it types its digit.
async function keypad(page, digit, type) {
  if (!page.cdp) page.cdp = await page.createCDPSession();
  const keyCode = 0x60 + digit;
  await page.cdp.send('Input.dispatchKeyEvent', {
    type, key: String(digit), code: `Numpad${digit}`, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode,
    location: 3, ...(type === 'keyDown' ? { text: String(digit), unmodifiedText: String(digit) } : {}),
  });
}

// The page's game stepped one tick at a time from firstTick, each tick's state line kept: stepTo(until)
// runs the ticks up to until, for a test that compares them with the runner's.
function stepRecorder(page, firstTick) {
  const states = [];
  let tick = firstTick;
  const stepTo = async (until) => {
    states.push(...await page.evaluate((n) => {
      const lines = [];
      for (let i = 0; i < n; ++i) {
        window.hoshikuzu.step(1);
        lines.push(window.hoshikuzu.state());
      }
      return lines;
    }, until - tick));
    tick = until;
  };
  return { states, stepTo };
}

const kUp = 1;
const kLeft = 8;

describe('the paced page', () => {
  let page;
  before(async () => {
    // A short window, so that the page could scroll if the game's keys let it.
    page = await openPage('/?seed=7', { viewport: { width: 800, height: 400 }, beforeLoad: () => {
      // Counts ScriptProcessorNodes, which the page must not make.
      window.scriptProcessors = 0;
      const make = AudioContext.prototype.createScriptProcessor;
      AudioContext.prototype.createScriptProcessor = function (...args) {
        ++window.scriptProcessors;
        return make.apply(this, args);
      };
    } });
    page.warnings = [];
    page.on('console', (message) => page.warnings.push(message.text()));
    await quietEvaluate(page, () => window.hoshikuzu.ready);
  });
  after(async () => page && page.close());

  test('shows the title, with sound waiting for the first key', async () => {
    assert.equal(await quietEvaluate(page, () => document.title), 'ほしくずぼうや');
    const state = await waitForState(page, (s) => s.tick >= 5, 'the first frames');
    assert.equal(state.g_FrameNo, 1);
    assert.equal(await quietEvaluate(page, () => window.hoshikuzu.soundState()), 'suspended');
    assert.match(await quietEvaluate(page, () => document.getElementById('sound').textContent), /first key press, touch or click/);
    const lit = await quietEvaluate(page, () => window.hoshikuzu.pixels().some((v, i) => i % 4 !== 3 && v !== 0));
    assert.ok(lit, 'the canvas shows the title');
  });

  test('steps the game 60 times a second', async () => {
    const rate = await quietEvaluate(page, async () => {
      const ticks = () => JSON.parse(window.hoshikuzu.state()).tick;
      const first = ticks();
      const start = performance.now();
      await new Promise((resolve) => setTimeout(resolve, 2000));
      return ((ticks() - first) * 1000) / (performance.now() - start);
    });
    assert.ok(rate > 50 && rate < 70, `${rate.toFixed(1)} steps a second`);
  });

  test('K moves the title cursor, and the first key starts the sound', async () => {
    await page.keyboard.press('KeyK');
    await waitForState(page, (s) => s.g_StageNo === 1, 'the cursor on the second stage');
    await waitFor(page, () => quietEvaluate(page, () => window.hoshikuzu.soundState()), (s) => s === 'running', 'sound');
    assert.match(await quietEvaluate(page, () => document.getElementById('sound').textContent), /Sound is on/);
  });

  test('the sound plays through an audio worklet, fed by the mixer', async () => {
    await waitFor(page, () => quietEvaluate(page, () => window.hoshikuzu.mixedFrames()), (n) => n > 4096, 'mixed sound');
    assert.equal(await quietEvaluate(page, () => window.scriptProcessors), 0);
    assert.deepEqual(page.warnings.filter((text) => /ScriptProcessorNode/.test(text)), []);
  });

  test('the game\'s keys do not scroll the page', async () => {
    const scrolled = await quietEvaluate(page, () => window.scrollY);
    for (const key of ['Space', 'ArrowDown', 'PageDown', 'End', 'Numpad2']) await page.keyboard.press(key);
    assert.equal(await quietEvaluate(page, () => window.scrollY), scrolled);
  });

  test('S starts the stage', async () => {
    await page.keyboard.press('KeyS');
    const state = await waitForState(page, (s) => s.g_FrameNo === 11 && s.g_Life >= 1, 'the stage in play');
    assert.equal(state.g_StageNo, 1);
  });

  test('keypad 8 flies up while held and stops when released', async () => {
    const start = await waitForState(page, (s) => s.g_PlayerAlive === 1, 'the ship');
    await keypad(page, 8, 'keyDown');
    const moving = await waitForState(page, (s) => s.player.y < start.player.y - 12, 'the ship to rise');
    assert.equal(moving.g_KeyDirs & kUp, kUp);
    await keypad(page, 8, 'keyUp');
    await waitForState(page, (s) => (s.g_KeyDirs & kUp) === 0, 'keypad 8 let go');
  });

  test('Z fires a volley', async () => {
    await page.keyboard.press('KeyZ');
    await waitForState(page, (s) => s.playerShots.some((shot) => shot.active), 'a shot in flight');
  });

  test('a key held while the page loses the focus is let go', async () => {
    await keypad(page, 4, 'keyDown');
    await waitForState(page, (s) => (s.g_KeyDirs & kLeft) === kLeft, 'keypad 4 held');
    await quietEvaluate(page, () => window.dispatchEvent(new Event('blur')));
    await waitForState(page, (s) => (s.g_KeyDirs & kLeft) === 0, 'keypad 4 let go');
    await keypad(page, 4, 'keyUp');
  });

  test('the Fullscreen button takes Enter and Space from the keyboard', async () => {
    await page.focus('#fullscreen');
    const fullscreen = () => quietEvaluate(page, () => (document.fullscreenElement ? document.fullscreenElement.id : null));
    await page.keyboard.press('Enter');
    await waitFor(page, fullscreen, (id) => id === 'play', 'fullscreen after Enter');
    await page.keyboard.down('AltLeft');
    await page.keyboard.press('Enter');
    await page.keyboard.up('AltLeft');
    await waitFor(page, fullscreen, (id) => id === null, 'the window again after Alt+Enter');
    await page.focus('#fullscreen');
    await page.keyboard.press('Space');
    await waitFor(page, fullscreen, (id) => id === 'play', 'fullscreen after Space');
    await quietEvaluate(page, () => document.exitFullscreen());
    await waitFor(page, fullscreen, (id) => id === null, 'the window again');
    assert.equal((await gameState(page)).g_FrameNo, 11, 'the game left its stage');
  });

  test('Q ends the game: the page says so, the sound stops, and it can start again', async () => {
    await page.keyboard.press('KeyQ');
    await waitFor(page, () => quietEvaluate(page, () => window.hoshikuzu.ended()), (e) => e, 'the end');
    assert.equal(await quietEvaluate(page, () => document.getElementById('ended').hidden), false);
    assert.match(await quietEvaluate(page, () => document.getElementById('ended').textContent), /The game has ended/);
    assert.equal(await quietEvaluate(page, () => window.hoshikuzu.soundState()), 'none');
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    page.cdp = null;
    await quietEvaluate(page, () => window.hoshikuzu.ready);
    await waitForState(page, (s) => s.g_FrameNo === 1 && s.tick >= 1, 'the title again');
    assert.deepEqual(page.errors, []);
  });
});

// The sound as the speakers get it: the page's own audio worklet, fed by the page from the game's mixer,
// in an OfflineAudioContext in place of the browser's output, rendered a little at a time with the
// worklet's requests answered in between, as they are in real time.
describe('the page\'s sound output', () => {
  test('the audio worklet plays the mixer\'s samples, sample for sample the runner\'s --wav', async () => {
    const seconds = 4;
    runRunner('worklet', '', 60 * (seconds + 4), []);
    const page = await openPage('/?seed=1', { beforeLoad: (seconds) => {
      window.handedFrames = 0;  // frames the page has handed the worklet
      const post = MessagePort.prototype.postMessage;
      MessagePort.prototype.postMessage = function (message, ...rest) {
        if (message instanceof Float32Array) window.handedFrames += message.length / 2;
        return post.call(this, message, ...rest);
      };
      window.AudioContext = class extends OfflineAudioContext {
        constructor(options) {
          super({ numberOfChannels: 2, length: seconds * options.sampleRate, sampleRate: options.sampleRate });
          window.speakers = this;
        }
        resume() { return Promise.resolve(); }  // the test renders it
        close() { return Promise.resolve(); }
      };
    }, beforeLoadArgs: [seconds] });
    const played = await page.evaluate(async () => {
      await window.hoshikuzu.ready;
      const speakers = window.speakers;
      const ahead = 512;  // what the page keeps queued at 11025 Hz: 2 ** round(log2(11025 × 0.045))
      const step = ahead / 2;
      const until = async (check) => { while (!check()) await new Promise((resolve) => setTimeout(resolve, 1)); };
      await until(() => window.handedFrames >= ahead);
      // At each stop the worklet has asked for what it lacks; the page answers before rendering goes on.
      for (let frame = step; frame < speakers.length; frame += step) {
        speakers.suspend(frame / speakers.sampleRate).then(async () => {
          await until(() => window.handedFrames >= frame + ahead);
          await OfflineAudioContext.prototype.resume.call(speakers);
        });
      }
      const rendered = await speakers.startRendering();
      const left = rendered.getChannelData(0);
      const right = rendered.getChannelData(1);
      const samples = [];
      for (let i = 0; i < left.length; ++i) samples.push(left[i] * 32768, right[i] * 32768);
      return samples;
    });
    assert.deepEqual(page.errors, []);
    await page.close();

    const wav = fs.readFileSync(path.join(fixtures, 'worklet.wav'));
    let offset = 12;
    while (wav.toString('latin1', offset, offset + 4) !== 'data') offset += 8 + wav.readUInt32LE(offset + 4);
    const expected = new Int16Array(wav.buffer.slice(wav.byteOffset + offset + 8, wav.byteOffset + offset + 8 + wav.readUInt32LE(offset + 4)));
    // The mixer runs when the output asks, so the page's sound is the runner's from the music's first
    // sample on, wherever in the page's frames that fell.
    const start = (samples) => samples.findIndex((v) => v !== 0) & ~1;
    const from = start(played);
    const runnerFrom = start(Array.from(expected));
    assert.ok(from >= 0 && runnerFrom >= 0, 'no sound at all');
    const length = played.length - from;
    assert.ok(length >= 2 * 11025 * (seconds - 1), `only ${length / 2} frames played`);
    assert.ok(runnerFrom + length <= expected.length, 'the runner\'s sound is shorter than the page\'s');
    const first = played.slice(from).findIndex((v, i) => v !== expected[runnerFrom + i]);
    assert.equal(first, -1, first >= 0 && `sample ${first} from the music's start differs: page ${played[from + first]}, runner ${expected[runnerFrom + first]}`);
  });
});

// The page's decoders are built from Debian's sources, at whichever revision the archive still serves:
// every built-in picture must decode to the desktop decoders' very pixels all the same.
describe('the page\'s picture decoders', () => {
  test('decode every built-in picture to the desktop\'s checksum, whole and in slices', async () => {
    const kept = fs.readFileSync(path.join(kRoot, 'tests/replays/pictures.checksums'), 'utf8').split('\n')
      .filter((line) => line && !line.startsWith('#')).map((line) => line.split(' '));
    assert.ok(kept.length >= 40, `only ${kept.length} pictures kept`);
    const page = await openPage('/?seed=1');
    await quietEvaluate(page, () => window.hoshikuzu.ready);
    const ids = kept.map(([id]) => Number(id));
    // Whole, and a few rows at a time as the page decodes a stage's pictures ahead between frames.
    for (const inSlices of [false, true]) {
      const got = await page.evaluate((list, slices) => list.map((id) => window.hoshikuzu.pictureChecksum(id, slices)),
        ids, inSlices);
      assert.deepEqual(got.map((checksum, i) => `${ids[i]} ${checksum}`), kept.map((fields) => fields.join(' ')),
        inSlices ? 'in slices' : 'whole');
    }
    await page.close();
  });
});

describe('a message box on the page', () => {
  test('is a modal dialog with the caption and text; the game waits for OK, then goes on', async () => {
    // Without the line drawer the game says so in a box at start-up and then plays on without it.
    const page = await openPage('/?seed=1&fail=line');
    await page.evaluate(() => window.hoshikuzu.ready);
    await page.waitForSelector('dialog[open]');
    assert.equal(await page.$eval('#message-caption', (e) => e.textContent), 'ERROR');
    assert.equal(await page.$eval('#message-text', (e) => e.textContent), 'ID3DXLineインスタンスの生成に失敗しました');
    const waiting = await gameState(page);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal((await gameState(page)).tick, waiting.tick, 'no frames run while the box is open');
    assert.deepEqual(waiting.messages, ['ERROR: ID3DXLineインスタンスの生成に失敗しました']);
    await page.click('#message-ok');
    await waitForState(page, (s) => s.tick > waiting.tick + 10, 'frames after OK');
    assert.equal(await page.$('dialog[open]'), null);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// ---- Bad input: a clear message, and nothing started ----

describe('bad input to the page', () => {
  before(() => fs.writeFileSync(path.join(fixtures, 'bad.txt'), '10 char K\n20 jump\n'));

  const cases = [
    ['a seed that is not a number', '/?seed=abc', {}, 'The seed in the address must be a whole number from 0 to 4294967295, not "abc".'],
    ['a seed beyond 32 bits', '/?seed=4294967296', {}, 'The seed in the address must be a whole number from 0 to 4294967295, not "4294967296".'],
    ['a missing script', '/?seed=1&script=/fixtures/missing.txt', {}, 'Cannot read the input script /fixtures/missing.txt: the server answered 404 Not Found.'],
    ['an empty script address', '/?script=', {}, 'The address names no input script: script= is empty.'],
    ['a malformed script', '/?seed=1&script=/fixtures/bad.txt', {}, 'The input script does not read: /fixtures/bad.txt:2: '],
    ['an unknown part to fail', '/?fail=engine', {}, 'There is no part called "engine" to make fail.'],
    ['a browser without WebAssembly', '/', { beforeLoad: () => delete window.WebAssembly }, 'This browser cannot run WebAssembly'],
  ];
  for (const [what, address, options, message] of cases) {
    test(what, async () => {
      const page = await openPage(address, options);
      const error = await page.evaluate(() => window.hoshikuzu.ready.then(() => null, (e) => e));
      assert.ok(error && error.startsWith(message), `the page said: ${error}`);
      assert.equal(await page.$eval('#status', (e) => e.hidden), false);
      assert.equal(await page.$eval('#status', (e) => e.textContent), error);
      // Nothing half-started: no frame drawn, no sound opened.
      assert.equal(await page.evaluate(() => window.hoshikuzu.soundState()), 'none');
      const drawn = await page.evaluate(() => window.hoshikuzu.pixels().some((v, i) => i % 4 !== 3 && v !== 0));
      assert.equal(drawn, false);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  // As the runner refuses it: the stage number changed in play would leave the weather's tables behind.
  test('a set the game could not hold stops the script there', async () => {
    fs.writeFileSync(path.join(fixtures, 'refused.txt'),
      '1 char K\n1 char S\n5 set g_FrameCount 6099\n5 set g_WeatherCount 16\n7 set g_StageNo 0\n');
    const page = await openPage('/?seed=1&script=/fixtures/refused.txt');
    await page.evaluate(() => window.hoshikuzu.ready);
    assert.equal(await page.evaluate(() => window.hoshikuzu.step(30)), 7);
    assert.equal(await page.$eval('#status', (e) => e.textContent),
      'The input script sets what the game cannot hold: /fixtures/refused.txt:5: tick 7: ' +
      'g_StageNo can be set only on the title (g_FrameNo 1)');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// ---- Phones and tablets: the layout, the picture, and the on-screen keys ----

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Where the page's elements are, in CSS pixels, and whether the page can scroll.
async function pageBoxes(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const root = document.documentElement;
    return {
      viewport: { width: window.innerWidth, height: window.innerHeight },
      scroll: { width: root.scrollWidth, height: root.scrollHeight },
      canvas: box(document.getElementById('screen')),
      keys: Array.from(document.querySelectorAll('#pad button, #actions button'), (e) => ({
        label: e.getAttribute('aria-label'), shown: e.offsetParent !== null, ...box(e) })),
    };
  });
}

const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const centre = (e) => ({ x: (e.left + e.right) / 2, y: (e.top + e.bottom) / 2 });

// The canvas as the screen shows it, scaled back to 640 × 480 by taking the device pixel under each game
// pixel's centre, against the frame the game drew.
async function pixelsOnScreenDiffer(page, ratio) {
  const { canvas } = await pageBoxes(page);
  const shot = decodePng(await page.screenshot({ type: 'png' }));
  const frame = Buffer.from(await page.evaluate(() => {
    const bytes = window.hoshikuzu.pixels();
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }), 'base64');
  const left = Math.round(canvas.left * ratio);
  const top = Math.round(canvas.top * ratio);
  const scale = (canvas.width * ratio) / 640;
  let differing = 0;
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 640; ++x) {
      const sx = left + Math.floor((x + 0.5) * scale);
      const sy = top + Math.floor((y + 0.5) * scale);
      const s = (sy * shot.width + sx) * 4;
      const f = (y * 640 + x) * 4;
      if (shot.rgba[s] !== frame[f] || shot.rgba[s + 1] !== frame[f + 1] || shot.rgba[s + 2] !== frame[f + 2]) ++differing;
    }
  }
  return differing;
}

describe('on a phone (390 × 844 at 3 device pixels a CSS pixel, touch)', () => {
  let page;
  before(async () => {
    fs.writeFileSync(path.join(fixtures, 'nothing.txt'), '');
    page = await openPage('/?seed=1&script=/fixtures/nothing.txt', { viewport: kPhone });
    await page.evaluate(async () => {
      await window.hoshikuzu.ready;
      window.hoshikuzu.step(60);
      window.hoshikuzu.state();  // the sounds of these ticks, which no line compares
    });
  });
  after(async () => page && page.close());

  test('the picture spans the width, on whole device pixels, the keys under it, nothing scrolls', async () => {
    const boxes = await pageBoxes(page);
    assert.ok(boxes.canvas.width >= 0.9 * boxes.viewport.width, `the picture is ${boxes.canvas.width} of ${boxes.viewport.width} pixels wide`);
    for (const value of [boxes.canvas.left, boxes.canvas.top, boxes.canvas.width, boxes.canvas.height]) {
      // Layout keeps positions in 64ths of a CSS pixel.
      assert.ok(Math.abs(value * 3 - Math.round(value * 3)) <= 3 / 64, `${value} CSS pixels is not on a device pixel`);
    }
    assert.ok(boxes.scroll.width <= boxes.viewport.width && boxes.scroll.height <= boxes.viewport.height,
      `the page is ${boxes.scroll.width} × ${boxes.scroll.height} in a ${boxes.viewport.width} × ${boxes.viewport.height} screen`);
    const labels = boxes.keys.map((k) => k.label);
    for (const label of ['Up (8)', 'Down (2)', 'Left (4)', 'Right (6)', 'Up and left (8 and 4)', 'Fire (Z)', 'Start (S)', 'Next stage (K)', 'Play again (Y)']) {
      assert.ok(labels.includes(label), `no key called "${label}"`);
    }
    for (const key of boxes.keys.filter((k) => k.shown)) {
      assert.ok(!overlaps(key, boxes.canvas), `"${key.label}" covers the picture`);
      assert.ok(key.top >= boxes.canvas.bottom && key.bottom <= boxes.viewport.height, `"${key.label}" is not under the picture on the screen`);
    }
  });

  test('the picture on the screen is the game\'s frame, pixel for pixel', async () => {
    assert.equal(await pixelsOnScreenDiffer(page, 3), 0);
  });

  // Touches between two steps reach the game as the runner's script events of the next tick; the state
  // lines of the whole game are the runner's for those events.
  test('touches press and release what the keys do: tap Start, hold Up, slide to Left, fire with a second finger, cancel', async () => {
    const boxes = await pageBoxes(page);
    const key = (label) => centre(boxes.keys.find((k) => k.label === label));
    const { states, stepTo } = stepRecorder(page, 60);
    // The DevTools protocol takes the fingers on the screen at each event: one that is missing has lifted.
    const cdp = await page.createCDPSession();
    const touch = (type, ...points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([id, at]) => ({ id, x: Math.round(at.x), y: Math.round(at.y), radiusX: 1, radiusY: 1, force: 1 })) });
    const events = [];
    await touch('touchStart', [0, key('Start (S)')]);
    await touch('touchEnd');
    events.push('60 char s', '60 keyup 0x53');
    await stepTo(260);
    await touch('touchStart', [1, key('Up (8)')]);
    events.push('260 char 8');
    await stepTo(290);
    await touch('touchMove', [1, key('Left (4)')]);
    events.push('290 keyup KP8', '290 char 4');
    await stepTo(300);
    await touch('touchStart', [1, key('Left (4)')], [2, key('Fire (Z)')]);
    events.push('300 char z');
    await stepTo(305);
    await touch('touchMove', [1, key('Left (4)')]);
    events.push('305 keyup Z');
    await stepTo(310);
    await touch('touchCancel');
    events.push('310 keyup KP4');
    await stepTo(340);

    runRunner('touch', `${events.join('\n')}\n`, 340, []);
    const expected = fs.readFileSync(path.join(fixtures, 'touch.jsonl'), 'utf8').split('\n').slice(60, 340);
    const byTick = (t) => JSON.parse(states[t - 60]);
    assert.ok(byTick(260).g_Life > 0 && byTick(260).g_StageNo === 0, 'Start did not start stage 0');
    assert.ok(byTick(289).player.y < byTick(260).player.y, 'holding Up did not move the ship up');
    assert.equal(byTick(295).g_KeyDirs, kLeft, 'sliding to Left did not let go of Up');
    assert.ok(byTick(302).playerShots.some((shot) => shot.active), 'the second finger did not fire');
    assert.equal(byTick(320).g_KeyDirs, 0, 'the cancelled touch did not let go');
    const first = states.findIndex((line, i) => line !== expected[i]);
    assert.equal(first, -1, first >= 0 && `tick ${first + 60} differs: ${firstDifferentField(states[first], expected[first])}`);
    assert.deepEqual(page.errors, []);
  });
});

// The page in other windows: the picture and the keys fit, side by side where the screen is wide.
describe('the page fits its window', () => {
  const cases = [
    ['a tablet in landscape, 1024 × 768 at 2, touch', { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, true],
    ['a phone in landscape, 844 × 390 at 3, touch', { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, true],
    ['a desktop window, 1280 × 800', { width: 1280, height: 800, deviceScaleFactor: 1 }, false],
  ];
  for (const [what, viewport, touch] of cases) {
    test(what, async () => {
      const page = await openPage('/?seed=1', { viewport });
      await page.evaluate(() => window.hoshikuzu.ready);
      const boxes = await pageBoxes(page);
      assert.ok(boxes.scroll.width <= boxes.viewport.width && boxes.scroll.height <= boxes.viewport.height,
        `the page is ${boxes.scroll.width} × ${boxes.scroll.height} in a ${boxes.viewport.width} × ${boxes.viewport.height} window`);
      const shown = boxes.keys.filter((k) => k.shown);
      if (!touch) {
        assert.deepEqual(shown, [], 'on-screen keys without a touch screen');
        assert.equal(boxes.canvas.width, 640);
      } else {
        assert.ok(shown.length >= 9);
        for (const key of shown) {
          assert.ok(!overlaps(key, boxes.canvas), `"${key.label}" covers the picture`);
          assert.ok(key.right <= boxes.canvas.left || key.left >= boxes.canvas.right, `"${key.label}" is not beside the picture`);
          assert.ok(key.bottom <= boxes.viewport.height, `"${key.label}" is off the screen`);
        }
      }
      await waitFor(page, () => page.evaluate(() => JSON.parse(window.hoshikuzu.state()).tick), (t) => t >= 2, 'a frame');
      assert.equal(await pixelsOnScreenDiffer(page, viewport.deviceScaleFactor), 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// ---- Gamepads: a stand-in for the browser's Gamepad API, read once a step ----

describe('a gamepad in the page', () => {
  test('D-pad, stick diagonals, A, Start and Back do what the desktop pad does; unplugging lets go', async () => {
    fs.writeFileSync(path.join(fixtures, 'nothing.txt'), '');
    const page = await openPage('/?seed=1&script=/fixtures/nothing.txt', { beforeLoad: () => {
      // One pad of the standard mapping, which the test sets between steps.
      window.pad = { connected: true, pressed: new Array(17).fill(false), axes: [0, 0, 0, 0] };
      Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => (window.pad.connected ? [{
        index: 0, id: 'stand-in', connected: true, mapping: 'standard', axes: window.pad.axes.slice(),
        buttons: window.pad.pressed.map((pressed) => ({ pressed, touched: pressed, value: pressed ? 1 : 0 })) }] : [null]) });
    } });
    await page.evaluate(() => window.hoshikuzu.ready);
    const { states, stepTo } = stepRecorder(page, 0);
    const set = (fn, ...args) => page.evaluate(fn, ...args);
    const button = (index, pressed) => set((i, p) => { window.pad.pressed[i] = p; }, index, pressed);
    const events = [];
    await stepTo(30);
    await button(8, true);  // Back: K
    events.push('30 char K');
    await stepTo(31);
    await button(8, false);
    await stepTo(60);
    await button(9, true);  // Start: S, and Y, which does nothing on the title
    events.push('60 char S', '60 char Y');
    await stepTo(61);
    await button(9, false);
    await stepTo(260);
    await button(12, true);  // D-pad up
    events.push('260 char 8');
    await stepTo(275);
    await button(12, false);
    await set(() => { window.pad.axes = [-0.7, 0.7, 0, 0]; });  // the stick down and to the left
    events.push('275 keyup KP8', '275 char 2', '275 char 4');
    await stepTo(280);
    await set(() => { window.pad.axes = [-0.2, 0.1, 0, 0]; });  // inside the dead zone
    events.push('280 keyup KP2', '280 keyup KP4');
    await stepTo(285);
    await set(() => { window.pad.axes = [0.9, -0.1, 0, 0]; });
    await button(0, true);  // A: Z
    events.push('285 char 6', '285 char z');
    await stepTo(290);
    await set(() => { window.pad.connected = false; });
    events.push('290 keyup KP6', '290 keyup Z');
    await stepTo(320);

    runRunner('pad', `${events.join('\n')}\n`, 320, []);
    const expected = fs.readFileSync(path.join(fixtures, 'pad.jsonl'), 'utf8').split('\n').slice(0, 320);
    const at = (t) => JSON.parse(states[t]);
    assert.ok(at(100).g_Life > 0 && at(100).g_StageNo === 1, 'Back and Start did not start stage 1');
    assert.ok(at(274).player.y < at(260).player.y, 'the D-pad did not fly up');
    assert.equal(at(277).g_KeyDirs, 4 | 8, 'the stick did not hold down and left');
    assert.equal(at(282).g_KeyDirs, 0, 'the dead zone did not let go');
    assert.equal(at(300).g_KeyDirs, 0, 'unplugging did not let go');
    const first = states.findIndex((line, i) => line !== expected[i]);
    assert.equal(first, -1, first >= 0 && `tick ${first} differs: ${firstDifferentField(states[first], expected[first])}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// ---- Hosting: the precompressed program, and the page kept for playing offline ----

describe('the precompressed program', () => {
  const http = require('http');
  const zlib = require('zlib');
  const get = (file, acceptEncoding) => new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
    http.get(`${base}/${file}`, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (body) => body };

  // What the browser accepts, and the copy the server must send.
  const cases = [
    ['brotli and gzip: brotli', 'gzip, deflate, br', 'br'],
    ['gzip only', 'gzip, deflate', 'gzip'],
    ['brotli refused with q=0', 'br;q=0, gzip', 'gzip'],
    ['nothing said', null, undefined],
    ['identity only', 'identity', undefined],
  ];
  for (const [what, acceptEncoding, encoding] of cases) {
    test(`is sent as the browser accepts it: ${what}`, async () => {
      const program = fs.readFileSync(path.join(kSite, 'hoshikuzu.wasm'));
      const { headers, body } = await get('hoshikuzu.wasm', acceptEncoding);
      assert.equal(headers['content-type'], 'application/wasm');
      assert.equal(headers['content-encoding'], encoding);
      assert.equal(headers.vary, 'Accept-Encoding');
      assert.equal(Number(headers['content-length']), body.length);
      if (encoding) assert.ok(body.length < 0.9 * program.length, `the ${encoding} copy is ${body.length} bytes`);
      assert.ok(decode[encoding](body).equals(program), `the ${encoding || 'plain'} copy is not the program`);
    });
  }

  // Without application/wasm the browser cannot compile the program as it arrives: the page takes it
  // whole instead.
  test('a server that sends it with another type still starts the game', async () => {
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.setBypassServiceWorker(true);  // earlier pages of this server have left a worker
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname !== '/hoshikuzu.wasm') return request.continue();
      return request.respond({ status: 200, contentType: 'application/octet-stream', body: fs.readFileSync(path.join(kSite, 'hoshikuzu.wasm')) });
    });
    await page.goto(`${base}/?seed=1`);
    await page.evaluate(() => window.hoshikuzu.ready);
    assert.equal(await page.evaluate(() => window.hoshikuzuProgram.then(() => 'compiled', () => 'refused')), 'refused');
    await waitFor(page, () => page.evaluate(() => JSON.parse(window.hoshikuzu.state()).tick), (t) => t >= 2, 'a frame');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('files without a copy are sent as they are', async () => {
    const { headers, body } = await get('page.js', 'gzip, br');
    assert.equal(headers['content-encoding'], undefined);
    assert.equal(headers.vary, undefined);
    assert.ok(body.equals(fs.readFileSync(path.join(kSite, 'page.js'))));
  });
});

describe('the page kept for playing offline', () => {
  // A copy of the site on a server of its own: an origin whose worker and cache no other test shares,
  // and a build this test can change. The browser's own profile, not a private context, where browsers
  // install nothing.
  let site;
  let own;
  let ownBase;
  before(async () => {
    site = fs.mkdtempSync(path.join(os.tmpdir(), 'hoshikuzu-site-'));
    fs.cpSync(kSite, site, { recursive: true });
    own = await serve({ '/': site }, 0, '127.0.0.1', { precompressed: true });
    ownBase = `http://127.0.0.1:${own.address().port}`;
  });
  after(async () => {
    if (own) own.close();
    if (site) fs.rmSync(site, { recursive: true, force: true });
  });

  const workerVersion = () => /const kVersion = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8'))[1];
  const keptCaches = (page) => page.evaluate(() => caches.keys());

  test('the first visit takes the compressed program, plays, and keeps the page\'s files', async () => {
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    const encodings = {};
    page.on('response', (response) => { encodings[new URL(response.url()).pathname] = response.headers()['content-encoding']; });
    await page.goto(`${ownBase}/?seed=1`);
    await page.evaluate(() => window.hoshikuzu.ready);
    assert.match(encodings['/hoshikuzu.wasm'] || '', /^(br|gzip)$/, 'the program came uncompressed');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    assert.deepEqual(await keptCaches(page), [`hoshikuzu-${workerVersion()}`]);
    // Chromium's own check that the page can be installed: manifest, icons, worker.
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.display, 'fullscreen');
    for (const icon of manifest.icons) assert.ok(fs.existsSync(path.join(site, icon.src)), `the icon ${icon.src} is missing`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a second visit with no network shows the title and plays a stage as the runner does', async () => {
    const script = '30 char S\n60 char 8\n90 keyup KP8\n100 char z\n';
    runRunner('offline', script, 300, [0, 299]);
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.setOfflineMode(true);
    // The script comes in the address itself: nothing of the server is reachable.
    await page.goto(`${ownBase}/?seed=1&script=${encodeURIComponent(`data:text/plain,${encodeURIComponent(script)}`)}`);
    await page.evaluate(() => window.hoshikuzu.ready);
    assert.equal(await page.evaluate(() => fetch('/not-kept.txt').then(() => 'reached', () => 'offline')), 'offline');
    const { states, stepTo } = stepRecorder(page, 0);
    const digests = {};
    for (const tick of [0, 299]) {
      await stepTo(tick + 1);
      digests[tick] = crypto.createHash('sha256').update(Buffer.from(await page.evaluate(() => Array.from(window.hoshikuzu.pixels())))).digest('hex');
    }
    const expected = fs.readFileSync(path.join(fixtures, 'offline.jsonl'), 'utf8').split('\n').slice(0, 300);
    assert.equal(JSON.parse(states[0]).g_FrameNo, 1, 'no title');
    assert.ok(JSON.parse(states[299]).g_Life > 0 && JSON.parse(states[299]).g_FrameNo === 11, 'no stage in play');
    const first = states.findIndex((line, i) => line !== expected[i]);
    assert.equal(first, -1, first >= 0 && `tick ${first} differs: ${firstDifferentField(states[first], expected[first])}`);
    for (const tick of [0, 299]) {
      const shot = decodePng(fs.readFileSync(path.join(fixtures, `offline-${tick}.png`)));
      assert.equal(digests[tick], crypto.createHash('sha256').update(shot.rgba).digest('hex'), `the frame of tick ${tick} differs`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a new build replaces the kept files', async () => {
    // A change to one file, as a new build makes: the worker is stamped again with a new version.
    const before = workerVersion();
    const files = JSON.parse(/const kFiles = (\[.*\]);/.exec(fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8'))[1]);
    fs.appendFileSync(path.join(site, 'page.css'), '/* the next build */\n');
    const stamp = spawnSync('cmake', [`-DSITE=${site}`, `-DFILES=${files.join(';')}`,
      `-DWORKER_TEMPLATE=${path.join(kRoot, 'platform/web/service-worker.js.in')}`, `-DGZIP=gzip`, '-DBROTLI=',
      '-P', path.join(kRoot, 'platform/web/finish-site.cmake')], { encoding: 'utf8' });
    assert.equal(stamp.status, 0, stamp.stderr);
    const after = workerVersion();
    assert.notEqual(after, before);
    assert.equal(fs.existsSync(path.join(site, 'hoshikuzu.wasm.br')), false, 'a brotli copy of the old program is left');

    // The next visit finds the new worker; once it has taken over, the old build's cache is gone.
    const page = await browser.newPage();
    await page.goto(`${ownBase}/?seed=1`);
    await page.evaluate(() => window.hoshikuzu.ready);
    await waitFor(page, () => keptCaches(page), (names) => names.length === 1 && names[0] === `hoshikuzu-${after}`, 'the new build\'s cache alone');
    await page.setOfflineMode(true);
    await page.reload();
    await page.evaluate(() => window.hoshikuzu.ready);
    assert.match(await page.evaluate(async () => (await fetch('page.css')).text()), /the next build/);
    await page.close();
  });
});

// ---- Recordings: the page records every game as the desktop does, and plays recordings back ----

// The frame checksum a recording notes: 64-bit FNV-1a over each pixel's red, green and blue.
function frameChecksum(rgba) {
  let hash = 0xcbf29ce484222325n;
  for (let i = 0; i < rgba.length; ++i) {
    if (i % 4 === 3) continue;
    hash = ((hash ^ BigInt(rgba[i])) * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return hash.toString(16).padStart(16, '0');
}

// The runner's frames of a recording at ticks, as checksums by tick.
function runnerChecksums(file, seed, frames, ticks) {
  const args = ['--seed', String(seed), '--frames', String(frames), '--input', file, '--quiet'];
  for (const tick of ticks) args.push('--shot', `${tick}:${file}-${tick}.png`);
  const run = spawnSync(kRunner, args, { encoding: 'utf8' });
  assert.equal(run.status, 0, `the runner failed: ${run.stderr}`);
  return Object.fromEntries(ticks.map((tick) => [tick, frameChecksum(decodePng(fs.readFileSync(`${file}-${tick}.png`)).rgba)]));
}

// Drops a file with text on the page, as dragging it from a file manager does.
function dropFile(page, name, bytes) {
  return page.evaluate((name, bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], name));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: data, cancelable: true }));
  }, name, Array.from(bytes));
}

describe('recordings in the page', () => {
  test('a game played in the page, downloaded, replays in the runner to the frames the page noted', async () => {
    const page = await openPage('/');
    await quietEvaluate(page, () => window.hoshikuzu.ready);
    const downloads = fs.mkdtempSync(path.join(fixtures, 'downloads-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await waitForState(page, (s) => s.tick >= 20, 'the title');
    assert.equal(await page.$eval('#download', (e) => e.hidden), true, 'no download before a game');
    await page.keyboard.press('KeyS');
    await waitForState(page, (s) => s.g_PlayerAlive === 1, 'the ship');
    await keypad(page, 8, 'keyDown');
    await waitForState(page, (s) => s.g_KeyDirs !== 0, 'the ship to rise');
    await page.keyboard.press('KeyZ');
    await new Promise((resolve) => setTimeout(resolve, 300));
    await keypad(page, 8, 'keyUp');
    await page.keyboard.down('ArrowLeft');
    await waitForState(page, (s) => s.tick >= 260, 'four seconds of play');
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.press('KeyQ');
    await waitFor(page, () => quietEvaluate(page, () => window.hoshikuzu.ended()), (e) => e, 'the end');
    assert.equal(await page.$eval('#download', (e) => e.hidden), false, 'the download offered after the game');
    await page.click('#download');
    const file = path.join(downloads, 'hoshikuzu-recording.txt');
    await waitFor(page, () => fs.existsSync(file) && fs.readFileSync(file, 'utf8').endsWith('\n'), (there) => there, 'the download');
    const text = fs.readFileSync(file, 'utf8');
    assert.deepEqual(page.errors, []);
    await page.close();

    const seed = Number(/^# hoshikuzu recording, format 2, seed (\d+)\n/.exec(text)[1]);
    const ticks = Number(/\n# the game ended after (\d+) ticks: replay with --seed \d+ --frames \d+\n$/.exec(text)[1]);
    const noted = Object.fromEntries([...text.matchAll(/^# (\d+) frame ([0-9a-f]{16})$/gm)].map((m) => [Number(m[1]), m[2]]));
    // The keys as the page delivered them: the start, the keypad and the arrow, the volley, the quit.
    for (const line of [/^\d+ char s$/m, /^\d+ char 8$/m, /^\d+ keyup 0x68$/m, /^\d+ char 4$/m, /^\d+ keyup 0x64$/m, /^\d+ char z$/m, /^\d+ char q$/m]) {
      assert.match(text, line);
    }
    assert.ok(Object.keys(noted).length >= 4, `a checksum a second: ${text}`);
    const runner = runnerChecksums(file, seed, ticks, Object.keys(noted).map(Number));
    assert.deepEqual(runner, noted);
  });

  test('a desktop recording watched in the page shows the runner\'s frames, checked against its notes', async () => {
    // As the desktop writes it: keys on the title, a stage, flying and firing, the checksums once a second.
    const events = '10 char k\n20 char s\n80 char 8\n120 keyup 0x68\n130 char z\n140 keyup 0x5A\n150 char 6\n200 keyup 0x66\n';
    const file = path.join(fixtures, 'desktop-recording.txt');
    fs.writeFileSync(file, events);
    const ticks = [0, 60, 120, 180, 240];
    const runner = runnerChecksums(file, 8123, 270, ticks);
    const notes = ticks.map((tick) => `# ${tick} frame ${runner[tick]}\n`).join('');
    const recording = '# hoshikuzu recording, format 2, seed 8123\n# replay: hoshikuzu-headless --seed 8123 --frames TICKS --input bug.txt\n' +
      `${events}${notes}# the game ended after 270 ticks: replay with --seed 8123 --frames 270\n`;
    fs.writeFileSync(file, recording);

    const page = await openPage('/?seed=5');
    await quietEvaluate(page, () => window.hoshikuzu.ready);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#watch')]);
    await Promise.all([page.waitForNavigation(), chooser.accept([file])]);
    page.cdp = null;
    await quietEvaluate(page, () => window.hoshikuzu.ready);
    await waitFor(page, () => page.$eval('#recording-note', (e) => e.textContent), (t) => /^Watching desktop-recording\.txt: 0:0\d of 0:04\.$/.test(t), 'the note');
    // The player's keys do nothing while it plays.
    await page.keyboard.press('KeyQ');
    await waitFor(page, () => quietEvaluate(page, () => window.hoshikuzu.ended()), (e) => e, 'the recording\'s end');
    const watched = await quietEvaluate(page, () => ({ frames: window.hoshikuzu.watchedFrames(), difference: window.hoshikuzu.watchDifference(), ticks: window.hoshikuzu.ticks() }));
    assert.deepEqual(Object.fromEntries(watched.frames.filter(([tick]) => ticks.includes(tick))), runner);
    assert.equal(watched.difference, -1);
    assert.equal(watched.ticks, 271, 'played to the recording\'s end, where the window closed');
    assert.match(await page.$eval('#ended', (e) => e.textContent), /The recording has ended\./);
    assert.equal(await page.$eval('#recording-note', (e) => e.classList.contains('bad')), false);
    // Back to a game of one's own.
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    page.cdp = null;
    await quietEvaluate(page, () => window.hoshikuzu.ready);
    assert.equal(await page.evaluate(() => location.search), '');
    assert.equal(await page.$eval('#watch', (e) => e.hidden), false);
    assert.deepEqual(page.errors, []);

    // A note that does not match the frame: the page says where the replay went another way.
    fs.writeFileSync(file, recording.replace(`# 120 frame ${runner[120]}`, '# 120 frame 0123456789abcdef'));
    const [again] = await Promise.all([page.waitForFileChooser(), page.click('#watch')]);
    await Promise.all([page.waitForNavigation(), again.accept([file])]);
    page.cdp = null;
    await quietEvaluate(page, () => window.hoshikuzu.ready);
    await waitFor(page, () => quietEvaluate(page, () => window.hoshikuzu.watchDifference()), (d) => d >= 0, 'the difference');
    assert.equal(await quietEvaluate(page, () => window.hoshikuzu.watchDifference()), 120);
    await waitFor(page, () => page.$eval('#recording-note', (e) => e.textContent), (t) => /From 0:02 on, the picture differs/.test(t), 'the note');
    await page.close();
  });

  const kPng = fs.readFileSync(path.join(kRoot, 'desktop/icons/hoshikuzu-16.png'));
  const cases = [
    ['a picture', 'shot.png', kPng, 'This file is not a recording of the game: shot.png:1: '],
    ['a text of other words', 'notes.txt', Buffer.from('Dear developers,\nthe boss fires too fast.\n'),
      'This file is not a recording of the game: notes.txt:1: \'Dear\' is not a tick (a whole number from 0)'],
    ['an empty file', 'empty.txt', Buffer.alloc(0), 'This file is not a recording of the game: it holds no keys.'],
    ['a recording of a newer format', 'new.txt', Buffer.from('# hoshikuzu recording, format 3, seed 7\n1 char s\n# 1 frame x y\n'),
      'This recording is from a newer version of the game (format 3); this page plays recordings up to format 2.'],
    ['a recording whose first line does not read', 'odd.txt', Buffer.from('# hoshikuzu recording, seed seven\n1 char s\n'),
      'This recording\'s first line does not read: it should be like "# hoshikuzu recording, format 2, seed 8123".'],
  ];
  for (const [what, name, bytes, message] of cases) {
    test(`${what}, dropped on the page, is refused with a message and the game plays on`, async () => {
      const page = await openPage('/?seed=3');
      await quietEvaluate(page, () => window.hoshikuzu.ready);
      await waitForState(page, (s) => s.tick >= 5, 'the title');
      await dropFile(page, name, bytes);
      const said = await waitFor(page, () => page.$eval('#recording-note', (e) => (e.hidden ? '' : e.textContent)), (t) => t !== '', 'the message');
      assert.ok(said.startsWith(message), `the page said: ${said}`);
      assert.equal(await page.$eval('#recording-note', (e) => e.classList.contains('bad')), true);
      // Nothing half-played: the same page, its game still running, nothing kept to watch.
      const before = (await gameState(page)).tick;
      await waitForState(page, (s) => s.tick > before + 10, 'the game going on');
      assert.equal(await page.evaluate(() => location.search + (sessionStorage.getItem('hoshikuzu-watch') || '')), '?seed=3');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
