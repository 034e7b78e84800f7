// The picture on the canvas, as large as the screen allows beside the child's bar of at most
// three controls ("やめる", full screen, the grown-ups' door) or above it; the program's frame
// drawn by the box that changed.
//
// The scale: by whole device pixels when that keeps at least kWholeShare of the size a fit
// would give and the answers' cells a finger's size, since then every pixel of the drill is drawn the same size (the digits' strokes
// and the text even), which is worth a little size; otherwise the fit itself, smoothed, since
// the size of a child's target is worth more than evenness (on a phone held sideways whole
// pixels would keep only three quarters of it). The bar goes beside the picture or under it,
// whichever leaves the larger picture; "やめる" keeps its room while it is away, so that the
// picture never jumps.
//
// Where the fit would make the answers' cells shorter than a finger (a phone held upright,
// the picture across its width), the picture is drawn taller than its 1.6 : 1, just tall
// enough for them, where there is room for it: the machine's own screen was 4 : 3, its dots
// a fifth taller than wide, so the drill looks as it did there, and no pixel of it changes.
// Held so, a hint under the picture says that turning makes it larger; it never covers it.
// Uses: pageShown.
const pagePicture = (() => {
  const kWidth = 640;
  const kHeight = 400;
  const kTextsKept = 16;
  const kWholeShare = 0.85;
  // A press answers strictly inside a cell's edges: 47 of its 48 columns, 31 of its 32 rows.
  const kCellColumns = 47;     // of the answer grid, in the picture's pixels
  const kCellRows = 31;
  const kSmallestTarget = 24;  // CSS pixels a finger needs
  const kGap = 12;             // CSS pixels between the picture, the bar and the hint

  const canvas = document.getElementById('screen');
  // A canvas kept in memory rather than on the graphics card: WebKit composites an accelerated
  // canvas in software for each change under X at many times the cost, and the others draw a
  // few changed rows as cheaply either way.
  const context = canvas.getContext('2d', {alpha: false, willReadFrequently: true});
  const stage = document.getElementById('stage');
  const bar = document.getElementById('bar');
  const turn = document.getElementById('turn');

  // The bar's depth across the picture's side: its width beside, its height below.
  function barDepth(below) {
    stage.classList.toggle('below', below);
    bar.style.width = '';
    bar.style.height = '';
    return below ? bar.offsetHeight : bar.offsetWidth;
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth;
    const height = window.innerHeight;
    turn.hidden = true;
    // Device pixels for each of the picture's in a box of CSS pixels.
    const fitting = (w, h) => Math.max(0, Math.min(w / kWidth, h / kHeight)) * ratio;
    const besideHeight = height;
    const belowHeight = height - barDepth(true) - kGap;
    const beside = fitting(width - barDepth(false) - kGap, besideHeight);
    const below = fitting(width, belowHeight);
    const isBelow = below > beside;
    stage.classList.toggle('below', isBelow);
    const fitted = Math.max(beside, below);
    const whole = Math.floor(fitted);
    // Whole pixels are not worth answers narrower or shorter than a finger.
    const cramped = (s) => Math.min(kCellColumns * s, kCellRows * s) / ratio < kSmallestTarget;
    const scale = whole >= 1 && whole >= kWholeShare * fitted && !cramped(whole) ? whole : fitted;
    const cssWidth = (kWidth * scale) / ratio;
    let cssHeight = (kHeight * scale) / ratio;
    // Taller, by whole device pixels, where the cells would be short and the room allows.
    const short = (kCellRows * scale) / ratio < kSmallestTarget;
    if (short) {
      const tall = Math.ceil((kHeight * kSmallestTarget * ratio) / kCellRows) / ratio;
      cssHeight = Math.max(cssHeight, Math.min(tall, isBelow ? belowHeight : besideHeight));
    }
    const stretched = cssHeight > (kHeight * scale) / ratio;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.classList.toggle('smooth', scale !== whole || stretched);
    if (isBelow) {
      bar.style.width = cssWidth + 'px';
    } else {
      bar.style.height = cssHeight + 'px';
    }
    // The hint only where there is room for it under the bar.
    let hint = false;
    if (short && height > width) {
      turn.hidden = false;
      hint = cssHeight + bar.offsetHeight + turn.offsetHeight + 2 * kGap <= height;
      turn.hidden = !hint;
    }
    pageShown.picture = {scale: scale / ratio, scaleDown: cssHeight / kHeight,
      whole: scale === whole && !stretched, barBeside: !isBelow, turnHint: hint};
  }
  window.addEventListener('resize', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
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

  // The blinking text's box in both phases, handed over for the sleep that follows: the page
  // turns it by itself at the ticks the program would (its first turn and each half period
  // after, counted in ticks from the sleep's start), so that a program left alone sleeps
  // through the blinks.
  let blinking = null;
  function setBlinking(rgba, x, y, width, height, visible, firstTurn, halfPeriod) {
    const size = width * height * 4;
    const phase = (at) =>
      new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba + at, rgba + at + size)), width,
          height);
    blinking = {shown: phase(0), hidden: phase(size), x, y, visible: Boolean(visible), firstTurn,
      halfPeriod};
  }
  // The blinking text for the sleep that starts now, or null; each sleep takes its own.
  function takeBlinking() {
    const taken = blinking;
    blinking = null;
    return taken;
  }
  function turnBlinking(taken) {
    taken.visible = !taken.visible;
    context.putImageData(taken.visible ? taken.shown : taken.hidden, taken.x, taken.y);
    pageShown.blinkShown = taken.visible;
    pageShown.frames += 1;
  }

  // Calls listener(text) with the program's text layer (25 rows of UTF-8) each time what it
  // shows changes; the text as shown now is pageShown.text.
  const textListeners = [];
  function watchText(listener) {
    textListeners.push(listener);
  }
  // The text layer now, as UTF-8 rows: what the page reads the screen's words from.
  const textLayer = () => pageShown.text;

  return {canvas, width: kWidth, height: kHeight, fit, present, setBlinking, takeBlinking,
    turnBlinking, watchText, textLayer};
})();
