// The browser host's JavaScript half, run before the program starts: the picture on the
// canvas, the pointer and keys of the page, tones through Web Audio, the drill's folder in
// the browser's storage, and the buttons below the picture. web_host.cpp calls it.
//
// What the page shows is published on window.kuku (the text layer, the frames drawn, whether
// the pointer is captured, the end), for the page's own tests and for anyone curious.
Module.kukuHost = (() => {
  const kWidth = 640;
  const kHeight = 400;
  const kEscape = 27;
  // The input kinds and buttons of web_host.cpp.
  const Kind = {motion: 0, moveTo: 1, down: 2, up: 3, key: 4};
  const Button = {left: 0, right: 1};
  // The window host's square waves: 22050 samples a second at 3000 of 32767.
  const kHighestTone = 22050 / 2;
  const kLoudness = 3000 / 32768;
  const kDurationUnitsPerSecond = 18.2;
  const kTextsKept = 16;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const notice = document.getElementById('notice');
  const again = document.getElementById('again');
  const fullScreen = document.getElementById('full-screen');
  const report = document.getElementById('report');

  const shown = {
    text: '',          // the text layer, 25 rows of UTF-8
    texts: [],         // the last few text layers shown, oldest first
    blinkShown: true,  // blinking text in its visible phase
    frames: 0,         // pictures drawn
    firstFrameMs: null,  // since the page's start
    ticks: 0,          // the program's ticks passed
    wakeUps: 0,        // times the program woke to take them
    inputs: 0,         // pointer and key events that came
    inputsTaken: 0,    // those the program took at its ticks
    locked: false,     // the pointer captured
    storage: null,     // true: the folder is kept; false: it is not
    saves: 0,          // writes of the folder back to storage
    saved: () => !changed && !saving,  // every write of the program's is in storage
    notices: [],       // what the page said below the picture
    ended: null,       // the exit code, once the program ended
    files: () => FS.readdir(folder).filter((name) => name !== '.' && name !== '..'),
    readFile: (name) => {
      try {
        return Array.from(FS.readFile(folder + '/' + name));
      } catch (error) {
        return null;
      }
    },
  };
  window.kuku = shown;

  // --- The picture ---------------------------------------------------------------------------
  // As large as fits below it leaves room for, by whole device pixels when it can.
  function fitPicture() {
    const ratio = window.devicePixelRatio || 1;
    const line = document.getElementById('line').offsetHeight;
    const width = window.innerWidth * ratio;
    const height = Math.max(window.innerHeight - line, 0) * ratio;
    let scale = Math.floor(Math.min(width / kWidth, height / kHeight));
    if (scale < 1) scale = Math.min(width / kWidth, height / kHeight);
    canvas.style.width = (kWidth * scale) / ratio + 'px';
    canvas.style.height = (kHeight * scale) / ratio + 'px';
  }
  window.addEventListener('resize', fitPicture);
  fitPicture();

  // The frame's bytes are the program's; only the box that changed is drawn.
  function present(rgba, x, y, width, height, text, blinkShown) {
    if (width > 0 && height > 0) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, kWidth * kHeight * 4);
      context.putImageData(new ImageData(pixels, kWidth, kHeight), 0, 0, x, y, width, height);
    }
    if (text !== shown.text) {
      shown.texts.push(text);
      if (shown.texts.length > kTextsKept) shown.texts.shift();
    }
    shown.text = text;
    shown.blinkShown = blinkShown;
    shown.frames += 1;
    if (shown.firstFrameMs === null) shown.firstFrameMs = performance.now();
  }

  // --- Input ---------------------------------------------------------------------------------
  const input = [];  // [kind, x, y, button or key], taken at the next tick

  function push(kind, x, y, code) {
    input.push([kind, x, y, code]);
    shown.inputs += 1;
    if (wake !== null) wake();
  }

  function takeInput(event) {
    const next = input.shift();
    if (next === undefined) return 0;
    HEAP32.set(next, event >> 2);
    shown.inputsTaken += 1;
    return 1;
  }

  const captured = () => document.pointerLockElement === canvas;
  let lockRefused = false;
  let releasing = false;  // the page itself lets the pointer go

  function screenPixel(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * kWidth) / box.width);
    const y = Math.floor(((event.clientY - box.top) * kHeight) / box.height);
    return [Math.min(Math.max(x, 0), kWidth - 1), Math.min(Math.max(y, 0), kHeight - 1)];
  }

  function buttonOf(event) {
    if (event.button === 0) return Button.left;
    if (event.button === 2) return Button.right;
    return null;  // a two-button mouse: the others do nothing
  }

  // Captured, the pointer moves the driver by its own counts, as in the window host; free
  // (touch, pen, a mouse before its first click), each event puts the driver where it points.
  canvas.addEventListener('pointermove', (event) => {
    if (captured()) {
      if (event.movementX !== 0 || event.movementY !== 0) {
        push(Kind.motion, event.movementX, event.movementY, 0);
      }
    } else if (shown.ended === null) {
      push(Kind.moveTo, ...screenPixel(event), 0);
    }
  });

  canvas.addEventListener('pointerdown', (event) => {
    startSound();
    const button = buttonOf(event);
    if (button === null || shown.ended !== null) return;
    event.preventDefault();
    if (!captured()) {
      // The release comes here too when the pointer has left the picture meanwhile.
      canvas.setPointerCapture(event.pointerId);
      push(Kind.moveTo, ...screenPixel(event), 0);
      if (event.pointerType === 'mouse' && !lockRefused) capture();
    }
    push(Kind.down, 0, 0, button);
  });

  function release(event) {
    const button = buttonOf(event);
    if (button !== null && shown.ended === null) push(Kind.up, 0, 0, button);
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  function capture() {
    try {
      const asked = canvas.requestPointerLock();
      if (asked && asked.catch) asked.catch(() => (lockRefused = true));
    } catch (error) {
      lockRefused = true;
    }
  }
  document.addEventListener('pointerlockerror', () => (lockRefused = true));

  // The browser lets a captured pointer go at Escape, and may keep that key from the page:
  // the release is the program's Escape, and the key itself, if it comes too, is not a second.
  let escapeAt = -Infinity;
  function escape() {
    const now = performance.now();
    if (now - escapeAt < 500) return;
    escapeAt = now;
    push(Kind.key, 0, 0, kEscape);
  }
  document.addEventListener('pointerlockchange', () => {
    const was = shown.locked;
    shown.locked = captured();
    if (was && !shown.locked && !releasing && document.hasFocus() && !document.hidden) escape();
    releasing = false;
  });

  // The keys of the window host: Escape, characters, Enter, Backspace, Tab, Delete, arrows.
  const kNamedKeys = {
    Enter: 13, Backspace: 8, Tab: 9, Delete: 127,
    ArrowRight: 28, ArrowLeft: 29, ArrowUp: 30, ArrowDown: 31,
  };
  document.addEventListener('keydown', (event) => {
    startSound();
    if (shown.ended !== null || event.ctrlKey || event.metaKey || event.altKey) return;
    let code = null;
    if (event.key === 'Escape') {
      event.preventDefault();
      escape();
      return;
    }
    if (event.key in kNamedKeys) {
      code = kNamedKeys[event.key];
    } else if (event.key.length === 1 && event.key.charCodeAt(0) < 128) {
      code = event.key.charCodeAt(0);
    }
    if (code === null) return;
    event.preventDefault();
    push(Kind.key, 0, 0, code);
  });

  // --- Ticks ---------------------------------------------------------------------------------
  // The ticks fall every `tick` ms after `start`. Sleeps until the last of `most` ticks, or,
  // when input comes first, until the tick after it; resolves to the ticks passed.
  let wake = null;
  function sleepTicks(start, tick, most) {
    shown.wakeUps += 1;
    saveSoon();
    return new Promise((resolve) => {
      let timer = null;
      const upTo = (ticks) => {
        clearTimeout(timer);
        timer = setTimeout(() => {
          wake = null;
          shown.ticks += ticks;
          resolve(ticks);
        }, Math.max(0, start + ticks * tick - performance.now()));
      };
      if (input.length > 0 || most <= 1) {
        upTo(1);
        return;
      }
      upTo(most);
      wake = () => {
        wake = null;
        upTo(Math.min(most, Math.max(1, Math.ceil((performance.now() - start) / tick))));
      };
    });
  }

  function timeOfDay() {
    const now = new Date();
    const t = now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
        now.getMilliseconds() / 1000;
    return t < 86400 ? t : 86399.99;
  }

  // --- Sound ---------------------------------------------------------------------------------
  // Browsers let a page sound only after a click or a key: the first one starts it. Between
  // tones the sound is put to rest, so that a page left alone costs the browser nothing for it.
  let audio = null;
  let allowed = false;  // the browser has let it sound once
  let audioEnd = 0;     // when the last queued tone ends, in the audio's time
  let rest = null;
  const kRestAfterMs = 500;

  function startSound() {
    if (audio === null) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        audio = new Context();
      } catch (error) {
        return;  // no sound: the drill runs silent
      }
    }
    if (allowed) return;
    const resumed = audio.state === 'running' ? Promise.resolve() : audio.resume();
    resumed.then(() => {
      allowed = audio.state === 'running';
      if (allowed) restSoon();
    }).catch(() => {});
  }

  function restSoon() {
    clearTimeout(rest);
    const left = Math.max(0, audioEnd - audio.currentTime) * 1000;
    rest = setTimeout(() => {
      if (audio.currentTime < audioEnd) {
        restSoon();
      } else {
        audio.suspend().catch(() => {});
      }
    }, left + kRestAfterMs);
  }

  function tone(hz, duration) {
    // A page whose sound the browser keeps blocked runs silent, and queues nothing.
    if (!allowed || duration <= 0) return;
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    const start = Math.max(audio.currentTime, audioEnd);
    audioEnd = start + duration / kDurationUnitsPerSecond;
    restSoon();
    if (hz < 20 || hz > kHighestTone) return;  // silence that takes its time
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    const gain = audio.createGain();
    gain.gain.value = kLoudness;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(audioEnd);
  }

  // --- Files ---------------------------------------------------------------------------------
  let folder = '/';
  let kept = false;   // the folder is in the browser's storage
  let changed = false;
  let saving = false;

  function say(text) {
    if (shown.notices.includes(text)) return;  // once
    shown.notices.push(text);
    notice.textContent = shown.notices.join(' ');
    notice.hidden = false;
    fitPicture();
  }

  function notKept() {
    shown.storage = false;
    say('きろくは のこりません（このブラウザでは 保存できません） — progress is not being kept in this browser.');
  }

  function sync(load) {
    return new Promise((resolve, reject) =>
      FS.syncfs(load, (error) => (error ? reject(error) : resolve())));
  }

  // What the program writes is written back to storage at its next tick, when no file is
  // half-written: the whole folder in one transaction, so a closed tab keeps the old or the new.
  function saveSoon() {
    if (!kept || !changed || saving) return;
    changed = false;
    saving = true;
    sync(false).then(
        () => {
          saving = false;
          shown.saves += 1;
          saveSoon();
        },
        () => {
          saving = false;
          notKept();
        });
  }

  function watchWrites() {
    const inFolder = (path) => typeof path === 'string' && path.startsWith(folder + '/');
    const wrap = (name, touches) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (touches.apply(null, arguments)) changed = true;
        return result;
      };
    };
    wrap('write', (stream) => inFolder(stream.path));
    wrap('rename', (from, to) => inFolder(from) || inFolder(to));
    wrap('unlink', inFolder);
    wrap('truncate', inFolder);
    wrap('ftruncate', () => true);
  }

  // The program's pictures come inside kuku.wasm; they are put beside the progress file.
  function putPictures() {
    for (const name of FS.readdir('/pictures')) {
      if (name === '.' || name === '..') continue;
      const data = FS.readFile('/pictures/' + name);
      let present = null;
      try {
        present = FS.readFile(folder + '/' + name);
      } catch (error) {
      }
      const same = present !== null && present.length === data.length &&
          present.every((byte, i) => byte === data[i]);
      if (!same) FS.writeFile(folder + '/' + name, data);
    }
  }

  async function openFolder(path) {
    folder = path;
    FS.mkdir(folder);
    try {
      FS.mount(IDBFS, {}, folder);
      await sync(true);
      kept = true;
      shown.storage = true;
    } catch (error) {
      notKept();
    }
    putPictures();
    changed = true;  // the pictures, the first time
    watchWrites();
  }

  window.addEventListener('pagehide', saveSoon);
  document.addEventListener('visibilitychange', saveSoon);

  // --- The end and the buttons ---------------------------------------------------------------
  function ended(exitCode) {
    shown.ended = exitCode;
    if (captured()) {
      releasing = true;
      document.exitPointerLock();
    }
    saveSoon();
    again.hidden = false;
    fitPicture();
  }

  again.addEventListener('click', () => location.reload());

  // The report for parents, made from the folder as it is now and opened as a page of its own.
  let reportUrl = null;
  report.addEventListener('click', (event) => {
    if (Module._kuku_write_report() !== 0) {
      event.preventDefault();
      say('れんしゅうのようすが つくれません — the report could not be made.');
      return;
    }
    if (reportUrl !== null) URL.revokeObjectURL(reportUrl);
    const page = FS.readFile('/report.html');
    reportUrl = URL.createObjectURL(new Blob([page], {type: 'text/html;charset=utf-8'}));
    report.href = reportUrl;
  });

  // The whole page goes full screen, so that the picture keeps its whole-pixel scale. There
  // the browser takes Escape to leave full screen; a keyboard lock gives it to the drill, as
  // the window host does (holding Escape still leaves).
  if (document.fullscreenEnabled) {
    fullScreen.addEventListener('click', () => {
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      document.documentElement.requestFullscreen()
          .then(() => navigator.keyboard && navigator.keyboard.lock && navigator.keyboard.lock(['Escape']))
          .catch(() => {});
    });
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
        navigator.keyboard.unlock();
      }
    });
  } else {
    fullScreen.hidden = true;
  }

  Module.onAbort = (what) => say('kuku が とまりました — kuku stopped: ' + what);

  return {openFolder, sleepTicks, takeInput, timeOfDay, present, tone, ended};
})();
