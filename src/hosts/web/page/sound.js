// The program's tones: the window host's square waves, through Web Audio.
//
// Browsers let a page sound only after a click or a key: the first one on the picture starts
// it. Some browsers take seconds to resume a resting sound, and a tone waits for that, so the
// sound keeps running while the drill is in use and rests only after a long quiet spell or
// while the page is hidden; a tone asked for meanwhile is queued at once and sounds as soon as
// the browser lets it. With no sound to be had, the drill runs silent.
// Uses: pageShown, pageCodes, pagePicture.
const pageSound = (() => {
  // 22050 samples a second at 3000 of 32767, as the window host plays them.
  const kSampleRate = 22050;
  const kHighestTone = kSampleRate / 2;
  const kLoudness = 3000 / 32768;
  // Longer than a child thinks over a question or looks at the menu.
  const kRestAfterMs = 3 * 60 * 1000;
  // A resume still unanswered after this long (a browser with no sound device leaves it so for
  // ever) queues no more tones, so that none come all at once should it ever be answered.
  const kResumeWaitMs = 10000;

  let audio = null;
  let unavailable = false;  // no Web Audio in this browser
  let refused = false;      // the browser said no to sound, until the next press asks again
  let askedAt = null;       // when the unanswered resume was asked for
  let audioEnd = 0;         // when the last queued tone ends, in the audio's time
  let rest = null;

  const running = () => audio.state === 'running';

  // A running sound costs what the engine's audio costs at the context's rate and buffer
  // (bench/web_bench.mjs --sound-options measures each choice): the window host's own 22,050
  // samples a second, which every tone fits, is the cheaper in WebKit and Firefox, and a larger
  // buffer (latencyHint 'playback') in Chromium and Firefox; together they are as cheap as the
  // cheaper alone in each, for some 30 ms more between a tone's start and its sound in Chromium.
  const kOptions = {latencyHint: 'playback', sampleRate: kSampleRate};
  pageShown.soundOptions = kOptions;

  // With the options, or without them where the browser refuses them.
  function newContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      return new Context(kOptions);
    } catch (error) {
      pageShown.soundOptions = {};
      return new Context();
    }
  }

  // Asks for the sound to run, unless it does or a resume is already on its way.
  function wake() {
    if (audio === null) {
      try {
        audio = newContext();
      } catch (error) {
        unavailable = true;  // no sound: the drill runs silent
        return;
      }
    }
    if (running()) {
      restSoon();
      return;
    }
    if (askedAt !== null) return;
    askedAt = performance.now();
    audio.resume().then(
        () => {
          askedAt = null;
          restSoon();
        },
        () => {
          askedAt = null;
          refused = true;
        });
  }

  // A press is the browser's leave to sound: it starts the sound, or wakes it from its rest.
  function press() {
    if (unavailable) return;
    refused = false;
    wake();
  }
  // Registered before the pointer's and keys' own listeners, so it runs first, as a press's
  // first job.
  pagePicture.canvas.addEventListener('pointerdown', press);
  document.addEventListener('keydown', press);

  function restSoon() {
    clearTimeout(rest);
    if (document.hidden) return;
    const left = Math.max(0, audioEnd - audio.currentTime) * 1000;
    rest = setTimeout(() => {
      if (audio.currentTime < audioEnd) {
        restSoon();
      } else {
        audio.suspend().catch(() => {});
      }
    }, left + kRestAfterMs);
  }

  // Hidden, the page rests its sound at once; shown again, it wakes it for the next tone.
  document.addEventListener('visibilitychange', () => {
    if (audio === null || unavailable) return;
    if (document.hidden) {
      clearTimeout(rest);
      if (running()) audio.suspend().catch(() => {});
    } else if (!refused) {
      wake();
    }
  });

  function tone(hz, duration) {
    // A tone nobody may hear, or whose screen is not shown, is not kept for later.
    if (duration <= 0 || audio === null || unavailable || refused || document.hidden) return;
    if (!running()) {
      wake();
      if (askedAt === null || performance.now() - askedAt > kResumeWaitMs) return;
    }
    const at = Math.max(audio.currentTime, audioEnd);
    audioEnd = at + duration / pageCodes.toneUnitsPerSecond;
    if (running()) restSoon();
    if (hz < 20 || hz > kHighestTone) return;  // silence that takes its time
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    const gain = audio.createGain();
    gain.gain.value = kLoudness;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start(at);
    oscillator.stop(audioEnd);
  }

  return {tone};
})();
