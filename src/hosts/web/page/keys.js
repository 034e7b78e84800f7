// The keys of the window host: Escape, characters, Enter, Backspace, Tab, Delete, arrows.
(() => {
  const Kind = pageInput.Kind;
  const push = pageInput.push;
  const kNamedKeys = {
    Enter: 13, Backspace: 8, Tab: 9, Delete: 127,
    ArrowRight: 28, ArrowLeft: 29, ArrowUp: 30, ArrowDown: 31,
  };

  document.addEventListener('keydown', (event) => {
    if (pageShown.ended !== null || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      pageInput.escape();
      return;
    }
    let code = null;
    if (event.key in kNamedKeys) {
      code = kNamedKeys[event.key];
    } else if (event.key.length === 1 && event.key.charCodeAt(0) < 128) {
      code = event.key.charCodeAt(0);
    }
    if (code === null) return;
    event.preventDefault();
    push(Kind.key, 0, 0, code);
  });
})();
