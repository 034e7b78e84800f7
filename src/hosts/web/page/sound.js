// The program's tones: the window host's square waves, through Web Audio.
//
// Browsers let a page sound only after a click or a key: the first one on the picture starts
// it. Between tones the sound is put to rest, so that a page left alone costs the browser
// nothing for it.
const pageSound = (() => {
  // 22050 samples a second at 3000 of 32767, as the window host plays them.
  const kHighestTone = 22050 / 2;
  const kLoudness = 3000 / 32768;
  const kDurationUnitsPerSecond = 18.2;
  const kRestAfterMs = 500;

  let audio = null;
  let allowed = false;  // the browser has let it sound once
  let audioEnd = 0;     // when the last queued tone ends, in the audio's time
  let rest = null;

  function start() {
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
  // Registered before the pointer's and keys' own listeners, so it runs first, as a press's
  // first job.
  pagePicture.canvas.addEventListener('pointerdown', start);
  document.addEventListener('keydown', start);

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
    const at = Math.max(audio.currentTime, audioEnd);
    audioEnd = at + duration / kDurationUnitsPerSecond;
    restSoon();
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
