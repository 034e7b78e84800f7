// The keys of the window host: the keys the program knows by name (Escape, Enter, Space,
// Backspace, Tab, the arrows, and Delete as its character) and the characters. The drill has the keyboard while its picture has the focus (it takes it when
// the page opens, and at a press on it) or nothing else has; the page's buttons and link keep
// their own keys, and Tab moves the focus on as anywhere; the grown-ups' room, open, has them all. The picture's focus ring shows while
// the keys are in use: from the start, and again at a key after a press of the pointer.
// Uses: pageCodes, pageInput, pagePicture, pageShown.
(() => {
  const Kind = pageInput.Kind;
  const push = pageInput.push;
  const canvas = pagePicture.canvas;
  // The named keys' codes by the browser's name of the key, from the program's table.
  const kNamedKeys = pageCodes.keys;

  function drillHasTheKeys() {
    const focused = document.activeElement;
    return focused === null || focused === canvas || focused === document.body ||
        focused === document.documentElement;
  }

  document.addEventListener('keydown', (event) => {
    // The grown-ups' room keeps its keys, Escape too (it closes the room).
    if (pageShown.roomOpen) return;
    canvas.classList.add('keys');
    if (pageShown.ended !== null || event.ctrlKey || event.metaKey || event.altKey) return;
    // Escape is the drill's wherever the focus is, as it always was.
    if (event.key === 'Escape') {
      event.preventDefault();
      pageInput.escape();
      return;
    }
    if (!drillHasTheKeys()) return;
    let code = null;
    if (event.key in kNamedKeys) {
      code = kNamedKeys[event.key];
    } else if (event.key.length === 1 && event.key.charCodeAt(0) < 128) {
      code = event.key.charCodeAt(0);
    }
    if (code === null) return;
    // Tab still moves the focus: the keyboard can leave the picture.
    if (event.key !== 'Tab') event.preventDefault();
    // Enter and Space are clicks: a key held down is one (KeyRepeats in src/platform/host.h).
    if (event.repeat && pageCodes.notRepeated.includes(code)) return;
    push(Kind.key, 0, 0, code);
  });

  // A press on the picture gives it the keys back (the pointer's own press keeps the browser
  // from doing so); a child who plays with the pointer sees no ring.
  canvas.addEventListener('pointerdown', () => {
    canvas.classList.remove('keys');
    canvas.focus({preventScroll: true});
  });
  canvas.classList.add('keys');
  canvas.focus({preventScroll: true});
})();
