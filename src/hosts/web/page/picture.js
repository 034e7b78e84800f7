// The picture on the canvas: as large as the line below it leaves room for, by whole device
// pixels when it can; the program's frame drawn by the box that changed.
const pagePicture = (() => {
  const kWidth = 640;
  const kHeight = 400;
  const kTextsKept = 16;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const line = document.getElementById('line').offsetHeight;
    const width = window.innerWidth * ratio;
    const height = Math.max(window.innerHeight - line, 0) * ratio;
    let scale = Math.floor(Math.min(width / kWidth, height / kHeight));
    if (scale < 1) scale = Math.min(width / kWidth, height / kHeight);
    canvas.style.width = (kWidth * scale) / ratio + 'px';
    canvas.style.height = (kHeight * scale) / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // The frame's bytes are the program's; only the box that changed is drawn.
  function present(rgba, x, y, width, height, text, blinkShown) {
    if (width > 0 && height > 0) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, kWidth * kHeight * 4);
      context.putImageData(new ImageData(pixels, kWidth, kHeight), 0, 0, x, y, width, height);
    }
    if (text !== pageShown.text) {
      pageShown.texts.push(text);
      if (pageShown.texts.length > kTextsKept) pageShown.texts.shift();
    }
    pageShown.text = text;
    pageShown.blinkShown = blinkShown;
    pageShown.frames += 1;
    if (pageShown.firstFrameMs === null) pageShown.firstFrameMs = performance.now();
  }

  return {canvas, width: kWidth, height: kHeight, fit, present};
})();
