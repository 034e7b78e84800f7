// The pointer on the picture. Captured (Pointer Lock, from a mouse's first click), it moves
// the driver by its own counts, as in the window host; free (touch, pen, a mouse before its
// first click), each event puts the driver where it points. A tap is a press and a release.
// Uses: pageInput, pagePicture, pageShown.
const pagePointer = (() => {
  const Kind = pageInput.Kind;
  const Button = pageInput.Button;
  const push = pageInput.push;
  const canvas = pagePicture.canvas;

  const captured = () => document.pointerLockElement === canvas;
  let lockRefused = false;
  let releasing = false;  // the page itself lets the pointer go

  function screenPixel(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * pagePicture.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * pagePicture.height) / box.height);
    return [
      Math.min(Math.max(x, 0), pagePicture.width - 1),
      Math.min(Math.max(y, 0), pagePicture.height - 1),
    ];
  }

  function buttonOf(event) {
    if (event.button === 0) return Button.left;
    if (event.button === 2) return Button.right;
    return null;  // a two-button mouse: the others do nothing
  }

  canvas.addEventListener('pointermove', (event) => {
    if (captured()) {
      if (event.movementX !== 0 || event.movementY !== 0) {
        push(Kind.motion, event.movementX, event.movementY, 0);
      }
    } else if (pageShown.ended === null) {
      push(Kind.moveTo, ...screenPixel(event), 0);
    }
  });

  canvas.addEventListener('pointerdown', (event) => {
    const button = buttonOf(event);
    if (button === null || pageShown.ended !== null) return;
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
    if (button !== null && pageShown.ended === null) push(Kind.up, 0, 0, button);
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

  document.addEventListener('pointerlockchange', () => {
    const was = pageShown.locked;
    pageShown.locked = captured();
    if (was && !pageShown.locked && !releasing && document.hasFocus() && !document.hidden) {
      pageInput.escape();
    }
    releasing = false;
  });

  // The pointer goes free at the end, without its being the program's Escape.
  function letGo() {
    if (!captured()) return;
    releasing = true;
    document.exitPointerLock();
  }

  return {letGo};
})();
