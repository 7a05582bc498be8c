// The page of the browser edition: loads the game, gives it the canvas, the keyboard, Web Audio and
// dialogs, paces it by animation frames, and in the test mode (?script=URL) leaves the stepping to the
// caller through window.hoshikuzu.
'use strict';

(function () {
  const kWidth = 640;
  const kHeight = 480;
  const kLargestSeed = 4294967295;

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const endedPanel = document.getElementById('ended');
  const soundNote = document.getElementById('sound');
  const dialog = document.getElementById('message');
  const params = new URLSearchParams(location.search);
  const stepped = params.has('script');
  const context = canvas.getContext('2d', { alpha: false, willReadFrequently: stepped });

  let game = null;        // the program's exported functions, once loaded
  let audio = null;       // { context, node } once the game opened its sound output
  let ended = false;
  let firstFrameMs = null; // when the first frame was shown, in ms since the navigation started
  const messages = [];    // message boxes waiting for the dialog

  class PageError extends Error {}

  // ---- What the game asks of the page (library_host.js) ----

  const hooks = {
    present(pointer, width, height) {
      const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pointer, width * height * 4);
      context.putImageData(new ImageData(bytes, width, height), 0, 0);
      if (firstFrameMs === null) firstFrameMs = performance.now();
    },
    showMessage(caption, text) {
      messages.push({ caption, text });
      if (dialog.open) return;
      showNextMessage();
      // On the desktop the box takes the keyboard from the game's window, which lets go of every key
      // held; here too, once the game's frame (which showed the box) has returned.
      queueMicrotask(() => game && game.focusLost());
    },
    openAudio(rate) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return 0;
      let output;
      try {
        output = new AudioContextClass({ sampleRate: rate });
      } catch (e) {
        try {
          output = new AudioContextClass();  // the browser's own rate; the mixer resamples to it
        } catch (e2) {
          return 0;
        }
      }
      // About 45 ms a buffer: short enough for effects to keep up with the picture.
      const frames = 2 ** Math.round(Math.log2(output.sampleRate * 0.045));
      const node = output.createScriptProcessor(frames, 0, 2);
      node.onaudioprocess = (event) => mixInto(event.outputBuffer);
      node.connect(output.destination);
      output.onstatechange = showSoundState;
      audio = { context: output, node };
      showSoundState();
      return output.sampleRate;
    },
    closeAudio() {
      if (!audio) return;
      audio.node.disconnect();
      audio.context.close();
      audio = null;
      showSoundState();
    },
  };

  function mixInto(buffer) {
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    if (!game || ended) {
      left.fill(0);
      right.fill(0);
      return;
    }
    const pointer = game.mixAudio(left.length);
    const samples = new Int16Array(Module.HEAP16.buffer, pointer, left.length * 2);
    for (let i = 0; i < left.length; ++i) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
    }
  }

  // Browsers start sound only after the player's first key press or click.
  function startSound() {
    if (audio && audio.context.state === 'suspended') audio.context.resume().catch(() => {});
  }

  function showSoundState() {
    const running = audio && audio.context.state === 'running';
    soundNote.textContent = running ? 'Sound is on.' : audio || !game ? 'Sound starts with your first key press or click.' : 'No sound.';
    soundNote.classList.toggle('on', Boolean(running));
  }

  // ---- Message boxes: a modal dialog each, in turn; the game's frames wait for OK ----

  function showNextMessage() {
    const next = messages.shift();
    if (!next) return;
    document.getElementById('message-caption').textContent = next.caption;
    document.getElementById('message-text').textContent = next.text;
    dialog.showModal();
    document.getElementById('message-ok').focus();
  }

  // OK, Enter or Escape: the box is answered.
  dialog.addEventListener('close', () => {
    if (game) game.messageAnswered();
    if (messages.length > 0) {
      showNextMessage();
    } else {
      canvas.focus({ preventScroll: true });
    }
  });

  // ---- The picture: whole steps of 640 × 480 in device pixels, in the window or the whole screen ----

  function layout() {
    const full = document.fullscreenElement === stage;
    const ratio = window.devicePixelRatio || 1;
    const width = full ? stage.clientWidth : document.documentElement.clientWidth - 16;
    const height = full ? stage.clientHeight : window.innerHeight - 16;
    const steps = Math.max(1, Math.floor(Math.min((width * ratio) / kWidth, (height * ratio) / kHeight)));
    canvas.style.width = `${(kWidth * steps) / ratio}px`;
    canvas.style.height = `${(kHeight * steps) / ratio}px`;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
    canvas.focus({ preventScroll: true });
  }

  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  layout();

  // ---- Keyboard and focus ----

  // Keys the page keeps for the browser: shortcuts, function keys and Tab. Every other key is the game's
  // and does nothing to the page (no scrolling, no button presses).
  function browserKey(event) {
    return event.ctrlKey || event.metaKey || /^F[0-9]+$/.test(event.code) || event.code === 'Tab';
  }

  function onKey(event) {
    if (!game || stepped || ended || dialog.open) return;
    const down = event.type === 'keydown';
    if (down) startSound();
    if (down && event.altKey && event.code === 'Enter' && !event.repeat) toggleFullscreen();
    if (!event.isComposing) {
      const numLock = event.getModifierState('NumLock') ? 1 : 0;
      const ctrl = event.ctrlKey || event.metaKey ? 1 : 0;
      (down ? game.keyDown : game.keyUp)(event.code, event.key, numLock, ctrl);
    }
    if (!browserKey(event)) event.preventDefault();
  }

  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  // Keys held while the page loses the keyboard are released, as on the desktop.
  window.addEventListener('blur', () => game && !stepped && game.focusLost());
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && game && !stepped) game.focusLost();
  });
  document.addEventListener('pointerdown', (event) => {
    startSound();
    if (!(event.target instanceof HTMLButtonElement)) canvas.focus({ preventScroll: true });
  });
  window.addEventListener('pagehide', () => game && game.close());
  // A page brought back from the browser's cache has closed its game: start it again.
  window.addEventListener('pageshow', (event) => event.persisted && location.reload());

  // ---- Start-up ----

  function readSeed(text) {
    if (text === null) return null;
    if (!/^[0-9]+$/.test(text) || Number(text) > kLargestSeed) {
      throw new PageError(`The seed in the address must be a whole number from 0 to ${kLargestSeed}, not "${text}".`);
    }
    return Number(text);
  }

  async function readScript(url) {
    if (url === '') throw new PageError('The address names no input script: script= is empty.');
    let response;
    try {
      response = await fetch(url, { cache: 'no-store' });
    } catch (e) {
      throw new PageError(`Cannot read the input script ${url}: ${e.message}`);
    }
    if (!response.ok) {
      throw new PageError(`Cannot read the input script ${url}: the server answered ${response.status} ${response.statusText}.`);
    }
    return response.text();
  }

  function loadProgram() {
    return new Promise((resolve, reject) => {
      window.Module = {
        page: hooks,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onRuntimeInitialized: () => resolve(window.Module),
        onAbort: (what) => reject(new PageError(`The game could not be loaded: ${what}`)),
      };
      const script = document.createElement('script');
      script.src = 'hoshikuzu.js';
      script.onerror = () => reject(new PageError('The game could not be loaded: hoshikuzu.js is missing.'));
      document.body.appendChild(script);
    });
  }

  function bind(Module) {
    const call = (name, result, args) => Module.cwrap(name, result, args);
    return {
      loadScript: call('WebLoadScript', 'string', ['string', 'string']),
      injectFault: call('WebInjectFault', 'number', ['string']),
      start: call('WebStart', 'number', ['number', 'number', 'number']),
      animationFrame: call('WebAnimationFrame', 'number', ['number']),
      step: call('WebStep', 'number', []),
      refused: call('WebRefused', 'string', []),
      state: call('WebState', 'string', []),
      keyDown: call('WebKeyDown', null, ['string', 'string', 'number', 'number']),
      keyUp: call('WebKeyUp', null, ['string', 'string', 'number', 'number']),
      focusLost: call('WebFocusLost', null, []),
      close: call('WebClose', null, []),
      messageAnswered: call('WebMessageAnswered', null, []),
      ended: call('WebEnded', 'number', []),
      mixAudio: call('WebMixAudio', 'number', ['number']),
      capturedAudio: call('WebCapturedAudio', 'number', []),
      capturedAudioSamples: call('WebCapturedAudioSamples', 'number', []),
      tickScene: call('WebTickScene', 'number', []),
      tickMs: call('WebTickMs', 'number', []),
      benchWorstFrame: call('WebBenchWorstFrame', 'number', ['number']),
    };
  }

  function fail(error) {
    status.textContent = error instanceof PageError ? error.message : `The game stopped: ${error && error.message ? error.message : error}`;
    status.hidden = false;
    soundNote.hidden = true;
  }

  function showEnd() {
    ended = true;
    hooks.closeAudio();
    soundNote.hidden = true;
    endedPanel.hidden = false;
    document.getElementById('again').focus();
  }

  document.getElementById('again').addEventListener('click', () => location.reload());

  function animationFrame(ms) {
    try {
      if (!game.animationFrame(ms)) {
        showEnd();
        return;
      }
    } catch (e) {
      fail(e);
      return;
    }
    requestAnimationFrame(animationFrame);
  }

  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      throw new PageError('This browser cannot run WebAssembly, which the game needs. Try a current Firefox, Chromium, Chrome, Edge or Safari.');
    }
    const seed = readSeed(params.get('seed'));
    const script = stepped ? await readScript(params.get('script')) : null;
    const Module = await loadProgram();
    const program = bind(Module);
    if (script !== null) {
      const error = program.loadScript(script, params.get('script'));
      if (error) throw new PageError(`The input script does not read: ${error}`);
    }
    for (const name of params.getAll('fail')) {
      if (!program.injectFault(name)) throw new PageError(`There is no part called "${name}" to make fail.`);
    }
    game = program;
    showSoundState();
    if (!game.start(seed === null ? 0 : seed, seed === null ? 0 : 1, stepped ? 1 : 0)) {
      throw new PageError('The game did not start.');
    }
    canvas.focus({ preventScroll: true });
    if (!stepped) requestAnimationFrame(animationFrame);
    return { stepped };
  }

  // ---- What tests and tools reach: window.hoshikuzu ----

  const ready = start();
  ready.catch(fail);

  const shownReady = ready.then((result) => result, (error) => Promise.reject(error.message || String(error)));
  shownReady.catch(() => {});  // the page itself shows the failure

  window.hoshikuzu = {
    // Resolves with { stepped } once the game runs; rejects with the message the page shows.
    ready: shownReady,
    // Test mode: runs up to count ticks of the script; returns how many ran before the program closed.
    step(count = 1) {
      let ran = 0;
      while (ran < count && game.step()) ++ran;
      const refused = game.refused();
      if (refused) fail(new PageError(`The input script sets what the game cannot hold: ${refused}`));
      if (game.ended()) showEnd();
      return ran;
    },
    // The state line after the last tick, as the headless runner prints it.
    state: () => game.state(),
    // The picture on the canvas, R, G, B, A a pixel.
    pixels: () => context.getImageData(0, 0, kWidth, kHeight).data,
    // Test mode: the sound mixed so far, 16-bit stereo.
    capturedAudio: () => new Int16Array(Module.HEAP16.buffer, game.capturedAudio(), game.capturedAudioSamples()).slice(),
    soundState: () => (audio ? audio.context.state : 'none'),
    ended: () => ended,
    // For the benchmarks: the scene the last tick started in and what it took (ms), the first frame's
    // time, and the milliseconds that frames draws of the benchmarks' worst-case play frame take.
    tickScene: () => game.tickScene(),
    tickMs: () => game.tickMs(),
    firstFrameMs: () => firstFrameMs,
    benchWorstFrame: (frames) => game.benchWorstFrame(frames),
  };
})();
