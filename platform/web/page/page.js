// The page of the browser edition: loads the game, gives it the canvas, the keyboard, Web Audio and
// dialogs, paces it by animation frames, records every game and plays recordings back (?watch), and in
// the test mode (?script=URL) leaves the stepping to the caller through window.hoshikuzu.
'use strict';

(function () {
  const kWidth = 640;
  const kHeight = 480;
  const kLargestSeed = 4294967295;

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const play = document.getElementById('play');
  const pad = document.getElementById('pad');
  const actions = document.getElementById('actions');
  const status = document.getElementById('status');
  const endedPanel = document.getElementById('ended');
  const soundNote = document.getElementById('sound');
  const dialog = document.getElementById('message');
  const params = new URLSearchParams(location.search);
  const stepped = params.has('script');
  const watching = params.has('watch') && !stepped;  // a recording plays back (see Recordings below)
  const context = canvas.getContext('2d', { alpha: false, willReadFrequently: stepped });

  let game = null;        // the program's exported functions, once loaded
  let audio = null;       // { context, node } once the game opened its sound output
  let ended = false;
  let firstFrameMs = null; // when the first frame was shown, in ms since the navigation started
  let mixedFrames = 0;     // frames of sound handed to the speakers
  let frame = null;        // the last frame the game showed, R, G, B, A a pixel
  let scaled = null;       // { image, columns, rows } while the page scales the picture itself
  const messages = [];    // message boxes waiting for the dialog

  class PageError extends Error {}

  // ---- What the game asks of the page (library_host.js) ----

  const hooks = {
    present(pointer, width, height) {
      if (!frame) frame = new Uint8ClampedArray(width * height * 4);
      frame.set(new Uint8ClampedArray(Module.HEAPU8.buffer, pointer, width * height * 4));
      draw();
      if (firstFrameMs === null) firstFrameMs = performance.now();
    },
    showMessage(caption, text) {
      messages.push({ caption, text });
      if (dialog.open) return;
      showNextMessage();
      // On the desktop the box takes the keyboard from the game's window, which lets go of every key
      // held; here too, once the game's frame (which showed the box) has returned.
      queueMicrotask(() => game && letGoOfEverything());
    },
    openAudio(rate) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      // The sound runs in an audio worklet, which browsers give only to pages of https or this machine.
      if (!AudioContextClass || !window.AudioWorkletNode) return 0;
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
      // About 45 ms ahead: short enough for effects to keep up with the picture.
      const frames = 2 ** Math.round(Math.log2(output.sampleRate * 0.045));
      const opened = { context: output, node: null };
      output.audioWorklet.addModule('sound-worklet.js').then(() => {
        if (audio !== opened) return;  // closed meanwhile
        const node = new AudioWorkletNode(output, 'hoshikuzu-sound', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2], processorOptions: { frames } });
        node.port.onmessage = (event) => {
          const block = mixBlock(event.data);
          node.port.postMessage(block, [block.buffer]);
        };
        node.connect(output.destination);
        opened.node = node;
      }).catch((error) => console.warn(`No sound: ${error.message}`));
      output.onstatechange = showSoundState;
      audio = opened;
      showSoundState();
      return output.sampleRate;
    },
    pollInput() {
      pollGamepads();
    },
    closeAudio() {
      if (!audio) return;
      if (audio.node) audio.node.disconnect();
      audio.context.close();
      audio = null;
      showSoundState();
    },
  };

  // Whole steps are left to the browser's scaling without smoothing, which repeats each pixel exactly.
  // Other sizes are scaled here, to the canvas's own device pixels: each device pixel shows the game
  // pixel under its centre, so no game pixel is lost or shifted, which the browser's own rounding at
  // such sizes does not promise.
  function draw() {
    if (!frame) return;
    if (!scaled) {
      context.putImageData(new ImageData(frame, kWidth, kHeight), 0, 0);
      return;
    }
    const { image, columns, rows } = scaled;
    const source = new Uint32Array(frame.buffer);
    const target = new Uint32Array(image.data.buffer);
    const width = image.width;
    for (let y = 0; y < image.height; ++y) {
      const out = y * width;
      if (y > 0 && rows[y] === rows[y - 1]) {
        target.copyWithin(out, out - width, out);
        continue;
      }
      const row = rows[y] * kWidth;
      for (let x = 0; x < width; ++x) target[out + x] = source[row + columns[x]];
    }
    context.putImageData(image, 0, 0);
  }

  // The game pixel under the centre of each of size device pixels.
  function nearest(size, pixels) {
    const table = new Uint16Array(size);
    for (let i = 0; i < size; ++i) table[i] = Math.min(pixels - 1, Math.floor(((i + 0.5) * pixels) / size));
    return table;
  }

  // The next frames of the mix for the worklet, left and right in turn.
  function mixBlock(frames) {
    const block = new Float32Array(2 * frames);
    if (!game || ended) return block;
    const samples = new Int16Array(Module.HEAP16.buffer, game.mixAudio(frames), 2 * frames);
    for (let i = 0; i < block.length; ++i) block[i] = samples[i] / 32768;
    mixedFrames += frames;
    return block;
  }

  // Browsers start sound only after the player's first key press, touch or click.
  function startSound() {
    if (audio && audio.context.state === 'suspended') audio.context.resume().catch(() => {});
  }

  function showSoundState() {
    const running = audio && audio.context.state === 'running';
    soundNote.textContent = running ? 'Sound is on.' : audio || !game ? 'Sound starts with your first key press, touch or click.' : 'No sound.';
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

  // With the on-screen keys (a phone or tablet) the picture takes what they leave: the full width in
  // portrait, with the keys under it; the height in landscape, with the keys on either side. Below two
  // whole steps it is scaled to fit instead, to a width of whole device pixels that is a multiple of
  // four (so the height is whole too), drawn without smoothing: one step would leave half a phone empty.
  function layout() {
    const full = document.fullscreenElement === play;
    const touch = document.body.classList.contains('touch');
    const ratio = window.devicePixelRatio || 1;
    const root = document.documentElement;
    const portrait = window.innerHeight > window.innerWidth;
    let width = full ? play.clientWidth : root.clientWidth - (touch && portrait ? 0 : 16);
    let height = full ? play.clientHeight : window.innerHeight - 16;
    if (!full) {
      // The lines under the game (the sound, the buttons, the controls) stay on the screen.
      for (let node = play.nextElementSibling; node; node = node.nextElementSibling) {
        const style = getComputedStyle(node);
        if (style.display !== 'none') height -= node.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
      }
    }
    if (touch) {
      const gap = 8;
      if (portrait) {
        height -= Math.max(pad.offsetHeight, actions.offsetHeight) + gap;
      } else {
        width -= pad.offsetWidth + actions.offsetWidth + 4 * gap;
      }
    }
    const fit = Math.min((width * ratio) / kWidth, (height * ratio) / kHeight);
    let deviceWidth;
    if (!touch || fit >= 2) {
      deviceWidth = kWidth * Math.max(1, Math.floor(fit));
    } else {
      deviceWidth = Math.max(160, 4 * Math.floor((fit * kWidth) / 4));
      // The browser lays out in 64ths of a CSS pixel; a size between two of them would be resampled.
      for (let w = deviceWidth; w >= 160; w -= 4) {
        if (onLayoutGrid(w / ratio)) {
          deviceWidth = w;
          break;
        }
      }
    }
    const deviceHeight = (deviceWidth * kHeight) / kWidth;
    const whole = deviceWidth % kWidth === 0;
    if (whole !== !scaled || (scaled && scaled.image.width !== deviceWidth)) {
      scaled = whole ? null : { image: new ImageData(deviceWidth, deviceHeight), columns: nearest(deviceWidth, kWidth), rows: nearest(deviceHeight, kHeight) };
      canvas.width = whole ? kWidth : deviceWidth;
      canvas.height = whole ? kHeight : deviceHeight;
      draw();
    }
    canvas.style.width = `${deviceWidth / ratio}px`;
    canvas.style.height = `${deviceHeight / ratio}px`;
    // Centring can leave the picture between two device pixels, which would blur its edges or shift
    // its pixels: move it onto whole ones.
    canvas.style.left = '0px';
    canvas.style.top = '0px';
    const box = canvas.getBoundingClientRect();
    const shift = (value) => {
      const pixel = Math.round(value * ratio);
      for (let d = 0; d < 64; ++d) {
        for (const p of [pixel - d, pixel + d]) if (onLayoutGrid(p / ratio)) return p / ratio - value;
      }
      return pixel / ratio - value;
    };
    canvas.style.left = `${shift(box.left)}px`;
    canvas.style.top = `${shift(box.top)}px`;
  }

  function onLayoutGrid(cssPixels) {
    return Math.abs(cssPixels * 64 - Math.round(cssPixels * 64)) < 1e-6;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (play.requestFullscreen) {
      play.requestFullscreen().catch(() => {});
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
    if (down) {
      startSound();
      showTouchControls(false);
    }
    if (down && event.altKey && event.code === 'Enter' && !event.repeat) toggleFullscreen();
    if (!event.isComposing) {
      const numLock = event.getModifierState('NumLock') ? 1 : 0;
      const ctrl = event.ctrlKey || event.metaKey ? 1 : 0;
      (down ? game.keyDown : game.keyUp)(event.code, event.key, numLock, ctrl);
    }
    // Enter and Space press the page's own buttons (Fullscreen, the on-screen keys) where they have
    // the focus; the game does nothing with either.
    const pressesButton = event.target instanceof HTMLButtonElement && (event.code === 'Enter' || event.code === 'Space' || event.code === 'NumpadEnter');
    if (!browserKey(event) && !pressesButton) event.preventDefault();
  }

  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  // Keys held while the page loses the keyboard are released, as on the desktop.
  window.addEventListener('blur', () => game && !stepped && letGoOfEverything());
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && game && !stepped) letGoOfEverything();
  });
  document.addEventListener('pointerdown', (event) => {
    startSound();
    if (!(event.target instanceof HTMLButtonElement)) canvas.focus({ preventScroll: true });
  });
  // ---- Gamepads: read once a step, every pad acting as one, as on the desktop ----

  const kPadUp = 1, kPadRight = 2, kPadDown = 4, kPadLeft = 8;
  // Each direction with the character that presses it and the keypad key whose release lets it go.
  const kDirectionKeys = [[kPadUp, '8', 0x68], [kPadRight, '6', 0x66], [kPadDown, '2', 0x62], [kPadLeft, '4', 0x64]];
  // The eight sectors of 45° round the stick, from right, turning clockwise on the screen.
  const kSectors = [kPadRight, kPadRight | kPadDown, kPadDown, kPadDown | kPadLeft, kPadLeft, kPadLeft | kPadUp, kPadUp, kPadUp | kPadRight];
  const kDeadZone = 1 / 3;  // a stick at rest rarely reads exactly zero; a third of the way out is a push
  // The standard mapping's buttons.
  const kButtonA = 0, kButtonBack = 8, kButtonStart = 9, kDpad = [[12, kPadUp], [15, kPadRight], [13, kPadDown], [14, kPadLeft]];

  let padHeld = 0;                // directions held on any pad
  let padFire = false;            // A held on any pad
  const padButtonsDown = new Map();  // pad index → Start and Back as last read, for their presses

  function stickDirections(x, y) {
    if (Math.hypot(x, y) < kDeadZone) return 0;
    const turns = Math.atan2(y, x) / (Math.PI / 4);
    const sector = Math.sign(turns) * Math.round(Math.abs(turns));  // halves away from zero
    return kSectors[(sector + 8) % 8];
  }

  function pollGamepads() {
    if (!game || !navigator.getGamepads) return;
    let held = 0;
    let fire = false;
    const seen = new Set();
    for (const pad of navigator.getGamepads()) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      seen.add(pad.index);
      const pressed = (i) => Boolean(pad.buttons[i] && pad.buttons[i].pressed);
      for (const [button, bit] of kDpad) if (pressed(button)) held |= bit;
      if (pad.axes.length >= 2) held |= stickDirections(pad.axes[0], pad.axes[1]);
      fire = fire || pressed(kButtonA);
      const before = padButtonsDown.get(pad.index) || { start: false, back: false };
      const now = { start: pressed(kButtonStart), back: pressed(kButtonBack) };
      // S acts only on the title and Y only at game over, so Start types both and one of them acts.
      if (now.start && !before.start) {
        game.typeChar(0x53);
        game.typeChar(0x59);
      }
      if (now.back && !before.back) game.typeChar(0x4b);
      padButtonsDown.set(pad.index, now);
      if (held !== 0 || fire || now.start || now.back) showTouchControls(false);
    }
    for (const index of padButtonsDown.keys()) if (!seen.has(index)) padButtonsDown.delete(index);
    // Releases first, so that a stick swinging from one side to the other lets go before it presses.
    for (const [bit, , key] of kDirectionKeys) if ((padHeld & bit) !== 0 && (held & bit) === 0) game.releaseKey(key);
    for (const [bit, character] of kDirectionKeys) if ((padHeld & bit) === 0 && (held & bit) !== 0) game.typeChar(character.charCodeAt(0));
    if (fire && !padFire) game.typeChar(0x7a);
    if (!fire && padFire) game.releaseKey(0x5a);
    padHeld = held;
    padFire = fire;
  }

  // ---- Touch: on-screen keys beside or under the picture ----

  // What each on-screen key sends: the key event of the physical key (the keypad's digits with Num Lock
  // on), so that the game gets the same characters and releases as from the keyboard.
  const kTouchKeys = {
    2: ['Numpad2', '2', 1], 4: ['Numpad4', '4', 1], 6: ['Numpad6', '6', 1], 8: ['Numpad8', '8', 1],
    z: ['KeyZ', 'z', 0], s: ['KeyS', 's', 0], k: ['KeyK', 'k', 0], y: ['KeyY', 'y', 0],
  };
  const touchHeld = new Map();  // key → how many fingers hold it; it is released when the last lets go
  const fingers = new Map();    // pointer id → the keys that finger holds

  function touchKey(key, down) {
    const held = touchHeld.get(key) || 0;
    touchHeld.set(key, Math.max(0, held + (down ? 1 : -1)));
    if (down ? held !== 0 : held !== 1) return;
    const [code, name, numLock] = kTouchKeys[key];
    (down ? game.keyDown : game.keyUp)(code, name, numLock, 0);
  }

  // A finger now holds keys: what it no longer holds is released first, then what is new is pressed,
  // as the player's fingers would move from one key to the next.
  function holdKeys(pointerId, keys) {
    const before = fingers.get(pointerId) || [];
    for (const key of before) if (!keys.includes(key)) touchKey(key, false);
    for (const key of keys) if (!before.includes(key)) touchKey(key, true);
    if (keys.length > 0) fingers.set(pointerId, keys);
    else fingers.delete(pointerId);
  }

  // Keys still held when the page loses the keyboard or a box opens are let go, on the keys and on the
  // screen alike.
  function letGoOfEverything() {
    fingers.clear();
    touchHeld.clear();
    game.focusLost();
  }

  // The direction under a finger on the pad: the pad's 3 × 3 cells, and past its edge the nearest one,
  // so that a thumb sliding off the pad keeps its direction.
  function padKeys(event) {
    const box = pad.getBoundingClientRect();
    const cell = (offset, size) => Math.min(2, Math.max(0, Math.floor((3 * offset) / size)));
    const column = cell(event.clientX - box.left, box.width);
    const row = cell(event.clientY - box.top, box.height);
    return [[8], [], [2]][row].concat([[4], [], [6]][column]);
  }

  function touchAllowed() {
    return game && !ended && !dialog.open;
  }

  function onControlDown(event) {
    if (!touchAllowed() || (event.pointerType === 'mouse' && event.button !== 0)) return;
    const button = event.target.closest('button');
    let keys;
    if (event.currentTarget === pad) keys = padKeys(event);
    else if (button && button.dataset.keys && !button.disabled) keys = [button.dataset.keys];
    else return;
    event.preventDefault();
    startSound();
    // The finger keeps its events when it slides off the key it went down on.
    event.currentTarget.setPointerCapture(event.pointerId);
    holdKeys(event.pointerId, keys);
  }

  function onControlMove(event) {
    if (event.currentTarget === pad && fingers.has(event.pointerId) && touchAllowed()) holdKeys(event.pointerId, padKeys(event));
  }

  function onControlUp(event) {
    if (fingers.has(event.pointerId) && touchAllowed()) holdKeys(event.pointerId, []);
  }

  for (const control of [pad, actions]) {
    control.addEventListener('pointerdown', onControlDown);
    control.addEventListener('pointermove', onControlMove);
    control.addEventListener('pointerup', onControlUp);
    control.addEventListener('pointercancel', onControlUp);
    control.addEventListener('lostpointercapture', onControlUp);
    control.addEventListener('contextmenu', (event) => event.preventDefault());
    // From the keyboard (Tab to a key, then Enter or Space) a key is pressed and released at once.
    control.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (event.detail !== 0 || !button || !touchAllowed()) return;
      const keys = button.dataset.keys.split(' ');
      for (const key of keys) touchKey(key, true);
      for (const key of keys) touchKey(key, false);
    });
  }

  // The on-screen keys show on a touch screen, go when the keyboard is used, and come back at a touch.
  function showTouchControls(shown) {
    if (document.body.classList.contains('touch') === shown) return;
    document.body.classList.toggle('touch', shown);
    layout();
  }

  // The title's keys on the title, game over's at game over.
  function showTouchKeysThatApply() {
    const now = game.touchKeys();
    for (const button of actions.querySelectorAll('[data-when]')) {
      const applies = (button.dataset.when === 'title' && now === 1) || (button.dataset.when === 'over' && now === 2);
      button.classList.toggle('off', !applies);
      button.disabled = !applies;
    }
  }

  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') showTouchControls(true);
  }, true);
  // On a phone the keyboard's table starts folded, leaving the screen to the game.
  const help = document.getElementById('help');
  help.addEventListener('toggle', layout);
  if (navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches) {
    help.open = false;
    showTouchControls(true);
  }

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

  // The program as compiled while it downloaded (index.html starts it), or else downloaded and compiled
  // now: a server that does not send it as application/wasm keeps it from compiling as it comes.
  function compiledProgram() {
    const whole = () => fetch('hoshikuzu.wasm', { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error(`hoshikuzu.wasm: the server answered ${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes));
    return window.hoshikuzuProgram ? window.hoshikuzuProgram.catch(whole) : whole();
  }

  function loadProgram() {
    return new Promise((resolve, reject) => {
      const failed = (what) => reject(new PageError(`The game could not be loaded: ${what}`));
      window.Module = {
        page: hooks,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onRuntimeInitialized: () => resolve(window.Module),
        onAbort: failed,
        instantiateWasm(imports, received) {
          compiledProgram().then((module) => WebAssembly.instantiate(module, imports))
            .then((instance) => received(instance)).catch((error) => failed(error.message));
          return {};
        },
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
      pictureChecksum: call('WebPictureChecksum', 'string', ['number', 'number']),
      start: call('WebStart', 'number', ['number', 'number', 'number']),
      animationFrame: call('WebAnimationFrame', 'number', ['number']),
      step: call('WebStep', 'number', []),
      refused: call('WebRefused', 'string', []),
      state: call('WebState', 'string', []),
      keyDown: call('WebKeyDown', null, ['string', 'string', 'number', 'number']),
      keyUp: call('WebKeyUp', null, ['string', 'string', 'number', 'number']),
      focusLost: call('WebFocusLost', null, []),
      touchKeys: call('WebTouchKeys', 'number', []),
      typeChar: call('WebTypeChar', null, ['number']),
      releaseKey: call('WebReleaseKey', null, ['number']),
      close: call('WebClose', null, []),
      messageAnswered: call('WebMessageAnswered', null, []),
      ended: call('WebEnded', 'number', []),
      mixAudio: call('WebMixAudio', 'number', ['number']),
      capturedAudio: call('WebCapturedAudio', 'number', []),
      capturedAudioSamples: call('WebCapturedAudioSamples', 'number', []),
      tickScene: call('WebTickScene', 'number', []),
      tickMs: call('WebTickMs', 'number', []),
      ticks: call('WebTicks', 'number', []),
      receive: call('WebReceive', 'number', ['number']),
      checkRecording: call('WebCheckRecording', 'string', ['string']),
      watch: call('WebWatch', 'string', ['string']),
      watchSeed: call('WebWatchSeed', 'number', []),
      watchEnd: call('WebWatchEnd', 'number', []),
      watchedFrames: call('WebWatchedFrames', 'string', []),
      watchDifference: call('WebWatchDifference', 'number', []),
      recording: call('WebRecording', 'string', []),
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
    showRecordingEnd();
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
    showTouchKeysThatApply();
    showRecordingState();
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
    const watchSeed = watching ? startWatching(program) : null;
    game = program;
    showSoundState();
    showTouchKeysThatApply();
    const startSeed = watchSeed !== null ? watchSeed : seed;
    if (!game.start(startSeed === null ? 0 : startSeed, startSeed === null ? 0 : 1, stepped ? 1 : 0)) {
      throw new PageError('The game did not start.');
    }
    canvas.focus({ preventScroll: true });
    // The first frame at once, not one animation frame later: the title shows as soon as it can.
    if (!stepped) animationFrame(performance.now());
    return { stepped };
  }

  // ---- Recordings ----
  // Every game is recorded as the desktop's --record writes it (nothing to choose beforehand: a bug is
  // known only after it happened), and "Download recording" saves it after a game. "Watch a recording"
  // (or a file dropped on the page) checks the file first, then reloads the page to play it back from a
  // fresh start with the recording's seed; the file waits in the tab's session storage meanwhile.

  const kWatchKey = 'hoshikuzu-watch';
  const kLargestRecording = 64 * 1024 * 1024;  // as the runner's largest script
  const recordingNote = document.getElementById('recording-note');
  const downloadButton = document.getElementById('download');
  const watchFile = document.getElementById('watch-file');
  let watchedName = '';
  let watchLength = 0;  // ticks
  let shownSecond = -1;

  function sayAboutRecording(text, bad) {
    recordingNote.textContent = text;
    recordingNote.classList.toggle('bad', Boolean(bad));
    recordingNote.hidden = text === '';
  }

  // Copies text into the program, where the next call reads it.
  function handIn(program, text) {
    const bytes = new TextEncoder().encode(text);
    const pointer = program.receive(bytes.length);
    Module.HEAPU8.set(bytes, pointer);
  }

  // Watch mode, before the program starts: the recording from session storage, whose seed it returns.
  function startWatching(program) {
    let kept = null;
    try {
      kept = JSON.parse(sessionStorage.getItem(kWatchKey));
    } catch (e) {
      kept = null;
    }
    if (!kept || typeof kept.text !== 'string') {
      throw new PageError('There is no recording to watch: open one with "Watch a recording".');
    }
    handIn(program, kept.text);
    const error = program.watch(String(kept.name));
    if (error) throw new PageError(error);
    watchedName = String(kept.name);
    watchLength = program.watchEnd();
    document.body.classList.add('watching');
    document.getElementById('download').hidden = true;
    document.getElementById('stop-watching').hidden = false;
    endedPanel.querySelector('p').textContent = 'The recording has ended.';
    document.getElementById('again').textContent = 'Play the game';
    return program.watchSeed();
  }

  function minutes(ticks) {
    const seconds = Math.floor(ticks / 60);
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
  }

  // Once a frame: the download button at game over; while watching, how far it has played.
  function showRecordingState() {
    if (!watching) {
      downloadButton.hidden = game.touchKeys() !== 2;
      return;
    }
    const ticks = game.ticks();
    const second = Math.floor(ticks / 60);
    if (second === shownSecond) return;
    shownSecond = second;
    const difference = game.watchDifference();
    const text = `Watching ${watchedName}: ${minutes(Math.min(ticks, watchLength))} of ${minutes(watchLength)}.`;
    sayAboutRecording(difference < 0 ? text
      : `${text} From ${minutes(difference)} on, the picture differs from the recording's: this replay went another way.`,
    difference >= 0);
  }

  function showRecordingEnd() {
    if (!watching) {
      downloadButton.hidden = false;
      return;
    }
    const refused = game.refused();
    if (refused) sayAboutRecording(`The recording stopped where it sets what the game cannot hold: ${refused}`, true);
  }

  function downloadRecording() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([game.recording()], { type: 'text/plain' }));
    link.download = 'hoshikuzu-recording.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Checks the file before anything changes: a file that is not a recording leaves the game as it is.
  async function openRecording(file) {
    sayAboutRecording('');
    if (!game) {
      sayAboutRecording('The game has not loaded yet: open the recording again in a moment.', true);
      return;
    }
    if (file.size > kLargestRecording) {
      sayAboutRecording(`${file.name} is not a recording of the game: it is larger than 64 MiB.`, true);
      return;
    }
    let text;
    try {
      text = await file.text();
    } catch (e) {
      sayAboutRecording(`Cannot read ${file.name}: ${e.message}`, true);
      return;
    }
    handIn(game, text);
    const error = game.checkRecording(file.name);
    if (error) {
      sayAboutRecording(error, true);
      return;
    }
    try {
      sessionStorage.setItem(kWatchKey, JSON.stringify({ name: file.name, text }));
    } catch (e) {
      sayAboutRecording(`The browser would not keep ${file.name} for the page to play: ${e.message}`, true);
      return;
    }
    location.assign(`${location.pathname}?watch`);
  }

  function leaveWatching(event) {
    event.stopImmediatePropagation();  // not the reload of "Play again", which would watch again
    sessionStorage.removeItem(kWatchKey);
    location.assign(location.pathname);
  }

  downloadButton.addEventListener('click', downloadRecording);
  document.getElementById('watch').addEventListener('click', () => watchFile.click());
  watchFile.addEventListener('change', () => {
    if (watchFile.files.length > 0) openRecording(watchFile.files[0]);
    watchFile.value = '';
  });
  document.getElementById('stop-watching').addEventListener('click', leaveWatching);
  if (watching) document.getElementById('again').addEventListener('click', leaveWatching, { capture: true });
  const carriesFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  window.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  window.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  window.addEventListener('drop', (event) => {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) openRecording(event.dataTransfer.files[0]);
  });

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
      showTouchKeysThatApply();
      return ran;
    },
    // The state line after the last tick, as the headless runner prints it.
    state: () => game.state(),
    // The last frame the canvas shows (scaled), R, G, B, A a pixel.
    pixels: () => (frame ? frame.slice() : new Uint8ClampedArray(kWidth * kHeight * 4)),
    // Test mode: the sound mixed so far, 16-bit stereo.
    capturedAudio: () => new Int16Array(Module.HEAP16.buffer, game.capturedAudio(), game.capturedAudioSamples()).slice(),
    soundState: () => (audio ? audio.context.state : 'none'),
    mixedFrames: () => mixedFrames,
    ended: () => ended,
    // The checksum of built-in picture id as the page's decoders decode it (the desktop's are in
    // tests/replays/pictures.checksums).
    pictureChecksum: (id, inSlices) => game.pictureChecksum(id, inSlices ? 1 : 0),
    // For the benchmarks: the scene the last tick started in and what it took (ms), and the first
    // frame's time.
    tickScene: () => game.tickScene(),
    tickMs: () => game.tickMs(),
    firstFrameMs: () => firstFrameMs,
    // Recordings: what has been played so far as the desktop records it; while watching, the frames
    // checked against the recording once a second ([tick, checksum] pairs) and the first tick whose
    // frame differed from the recording's note (-1 for none).
    recording: () => game.recording(),
    ticks: () => game.ticks(),
    watchedFrames: () => game.watchedFrames().split('\n').filter((line) => line).map((line) => {
      const [tick, checksum] = line.split(' ');
      return [Number(tick), checksum];
    }),
    watchDifference: () => game.watchDifference(),
  };
})();
