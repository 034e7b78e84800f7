// The picture on the canvas, as large as the page leaves room for beside the "やめる" button
// and above the line below; the program's frame drawn by the box that changed.
//
// The scale: by whole device pixels when that keeps at least kWholeShare of the size a fit
// would give, since then every pixel of the drill is drawn the same size (the digits' strokes
// and the text even), which is worth a little size; otherwise the fit itself, smoothed, since
// the size of a child's target is worth more than evenness (on a phone held sideways whole
// pixels would keep only three quarters of it). The button goes beside the picture or into
// the line below, whichever leaves the larger picture; its room is kept while it is away, so
// that the picture never jumps. Held upright, with the answers' cells too small for a finger,
// the page asks to turn it.
// Uses: pageShown.
const pagePicture = (() => {
  const kWidth = 640;
  const kHeight = 400;
  const kTextsKept = 16;
  const kWholeShare = 0.85;
  const kCellHeight = 32;      // of the answer grid, in the picture's pixels
  const kSmallestTarget = 24;  // CSS pixels a finger needs
  const kGap = 12;             // CSS pixels between the picture and the button

  const canvas = document.getElementById('screen');
  // A canvas kept in memory rather than on the graphics card: WebKit composites an accelerated
  // canvas in software for each change under X at many times the cost, and the others draw a
  // few changed rows as cheaply either way.
  const context = canvas.getContext('2d', {alpha: false, willReadFrequently: true});
  const stage = document.getElementById('stage');
  const line = document.getElementById('line');
  const stop = document.getElementById('stop');
  const turn = document.getElementById('turn');

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    stage.append(stop);
    const lineHeight = line.offsetHeight;
    const width = window.innerWidth;
    const height = window.innerHeight;
    // Device pixels for each of the picture's in a box of CSS pixels.
    const fitting = (w, h) => Math.max(0, Math.min(w / kWidth, h / kHeight)) * ratio;
    const beside = fitting(width - stop.offsetWidth - kGap, height - lineHeight);
    const below = fitting(width, height - Math.max(lineHeight, stop.offsetHeight));
    if (below > beside) line.prepend(stop);
    const fitted = Math.max(beside, below);
    const whole = Math.floor(fitted);
    const scale = whole >= 1 && whole >= kWholeShare * fitted ? whole : fitted;
    canvas.style.width = (kWidth * scale) / ratio + 'px';
    canvas.style.height = (kHeight * scale) / ratio + 'px';
    canvas.classList.toggle('smooth', scale !== whole);
    const askToTurn = window.innerHeight > window.innerWidth &&
        (kCellHeight * scale) / ratio < kSmallestTarget;
    turn.hidden = !askToTurn;
    pageShown.picture = {scale: scale / ratio, whole: scale === whole, stopBeside: beside >= below, askToTurn};
  }
  window.addEventListener('resize', fit);
  fit();

  // The bytes of the box that changed, row after row, are the program's; the text comes only
  // when it changed (null otherwise).
  function present(rgba, x, y, width, height, text, blinkShown) {
    if (width > 0 && height > 0) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), x, y);
    }
    if (text !== null && text !== pageShown.text) {
      pageShown.texts.push(text);
      if (pageShown.texts.length > kTextsKept) pageShown.texts.shift();
      pageShown.text = text;
      for (const listener of textListeners) listener(text);
    }
    pageShown.blinkShown = blinkShown;
    pageShown.frames += 1;
    if (pageShown.firstFrameMs === null) pageShown.firstFrameMs = performance.now();
  }

  // Calls listener(text) with the program's text layer (25 rows of UTF-8) each time what it
  // shows changes; the text as shown now is pageShown.text.
  const textListeners = [];
  function watchText(listener) {
    textListeners.push(listener);
  }

  return {canvas, width: kWidth, height: kHeight, fit, present, watchText};
})();
