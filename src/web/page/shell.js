// The page around the game: saved progress on IndexedDB, a script from the address
// (?script=NAME runs scripts/NAME from this folder, for the tests), sound after the
// first touch, tilt, full screen and landscape, and the pause when hidden.
'use strict';

(function () {
  const status = document.getElementById('status');
  const params = new URLSearchParams(location.search);
  const script = params.get('script');

  // Browsers start Web Audio only from a touch or a click: every context the game's
  // OpenAL makes is kept and resumed by the first one.
  const contexts = [];
  const NativeAudio = window.AudioContext || window.webkitAudioContext;
  if (NativeAudio) {
    const Tracked = function (...args) { const c = new NativeAudio(...args); contexts.push(c); return c; };
    Tracked.prototype = NativeAudio.prototype;
    window.AudioContext = Tracked;
    window.webkitAudioContext = Tracked;
  }

  // One copy of /save to IndexedDB at a time; a request meanwhile runs once more after it.
  let persisting = false;
  let again = false;
  function persist() {
    if (persisting) { again = true; return; }
    persisting = true;
    Module.FS.syncfs(false, (err) => {
      persisting = false;
      if (err) {
        console.error('Saves: could not write to the browser storage: ' + err);
        const cause = String((err && (err.name || err.message)) || err);
        Module.ccall('SkySaveRefused', null, ['string'], [cause]);
      } else window.skySaves = (window.skySaves || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }

  const Module = window.Module = {
    canvas: document.getElementById('canvas'),
    skyPersist: persist,
    skyScriptDone: (code) => { window.skyScriptExit = code; },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (text) status.textContent = text; },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/save');
      FS.mount(Module.IDBFS || IDBFS, {}, '/save');
    }],
    onRuntimeInitialized: () => {
      // One page plays the saves at a time, as one desktop game owns its folder: a
      // second tab says so and stays out of them.
      if (!navigator.locks) { load(); return; }
      navigator.locks.request('skyborne-saves', { ifAvailable: true }, (lock) => {
        if (!lock) {
          status.textContent = 'Skyborne is already open in another tab or window. Close it to play here.';
          window.skyRefused = true;
          return undefined;
        }
        load();
        return new Promise(() => {});  // held as long as the page lives
      });
    },
  };

  function load() {
    Module.FS.syncfs(true, (err) => {
      if (err) console.error('Saves: could not read the browser storage: ' + err);
      start();
    });
  }

  async function start() {
    const args = [];
    if (script) {
      const name = script.replace(/[^A-Za-z0-9_.-]/g, '');  // a file of scripts/, nothing else
      const text = await (await fetch('scripts/' + name)).text();
      Module.FS.mkdir('/run');
      Module.FS.writeFile('/run/' + name, text);
      args.push('--script', '/run/' + name);
    }
    status.style.display = 'none';
    setTimeout(window.skyHideFullscreenButton, 4000);
    window.skyStarted = performance.now();
    Module.callMain(args);
  }

  // Hidden or closing: the store writes its file and the file goes to IndexedDB.
  function hidden() { if (Module._SkyPageHidden) Module._SkyPageHidden(); }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') hidden();
    else if (Module._SkyPageShown) Module._SkyPageShown();
  });
  window.addEventListener('pagehide', hidden);

  // The phone's tilt as the gravity it feels, in g along the screen's axes (flat: 0, 0, -1).
  function tilt(e) {
    if (e.beta === null || !Module._SkyTilt) return;
    const b = e.beta * Math.PI / 180, g = e.gamma * Math.PI / 180;
    let x = Math.cos(b) * Math.sin(g), y = -Math.sin(b);
    const z = -Math.cos(b) * Math.cos(g);
    const turn = ((screen.orientation && screen.orientation.angle) || window.orientation || 0) * Math.PI / 180;
    [x, y] = [x * Math.cos(turn) + y * Math.sin(turn), -x * Math.sin(turn) + y * Math.cos(turn)];
    Module._SkyTilt(x, y, z);
  }

  // A phone types through its on-screen keyboard, which opens only for a page's own
  // field: while the game edits a text, a hidden field takes the keys and hands them
  // on. With a real keyboard the game reads the keys itself.
  const keyboard = document.getElementById('keyboard');
  let lastPointer = 'mouse';
  window.addEventListener('pointerdown', (e) => { lastPointer = e.pointerType; }, true);
  Module.skyEditing = (editing) => {
    if (editing && lastPointer === 'touch') { keyboard.value = ''; keyboard.focus(); }
    if (!editing && document.activeElement === keyboard) keyboard.blur();
  };
  const type = (text) => Module.ccall('SkyType', null, ['string'], [text]);
  keyboard.addEventListener('beforeinput', (e) => {
    e.preventDefault();
    if (e.inputType === 'deleteContentBackward') type('\b');
    else if (e.inputType === 'insertLineBreak') type('\n');
    else if (e.data) type(e.data);
  });
  for (const kind of ['keydown', 'keypress', 'keyup']) {
    keyboard.addEventListener(kind, (e) => {
      if (kind === 'keydown' && e.key === 'Enter') { type('\n'); keyboard.blur(); }
      e.stopPropagation();  // not the game's keys as well
    });
  }

  // For the tests: whether the sound runs.
  window.skyAudioStates = () => contexts.map((c) => c.state);
  window.skyPersisting = () => persisting;

  let touched = false;
  function firstTouch(e) {
    if (touched) return;
    touched = true;
    contexts.forEach((c) => c.resume());
    // A phone plays in full screen, sideways; the first touch may ask for both.
    if (e.pointerType === 'touch' || e.type === 'touchstart') goFullscreen();
    // Where motion needs a permission, the first tap (the TILT button among them) asks.
    if (window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission) {
      DeviceOrientationEvent.requestPermission().catch(() => {});
    }
  }
  window.addEventListener('deviceorientation', tilt);
  window.addEventListener('pointerdown', firstTouch, true);
  window.addEventListener('touchstart', firstTouch, true);

  async function goFullscreen() {
    if (document.fullscreenElement || !document.documentElement.requestFullscreen) return;
    try {
      await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
      if (screen.orientation && screen.orientation.lock) await screen.orientation.lock('landscape');
    } catch (err) {
      console.warn('Full screen: ' + err);
    }
  }
  // The button stands only until the game starts: the game's own corners are its HUD.
  const fullscreen = document.getElementById('fullscreen');
  fullscreen.addEventListener('click', goFullscreen);
  window.skyHideFullscreenButton = () => { fullscreen.style.display = 'none'; };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('Offline: ' + err));
  }
})();
