// The grown-ups' room: the report, the children, the record, the class overview and the
// language, behind the one quiet door of the child's room. It is a modal dialog over the
// drill: while it is open the picture takes no tap and no key (Escape closes the room, not
// the drill), and the drill goes on behind it as it was, a question waiting for its answer;
// closing it gives the picture its keys back. A part of the page that must be ready before the
// room shows (a module of its own, say) adds a hook with beforeOpen.
// Uses: pagePicture, pageShown.
const pageRoom = (() => {
  const room = document.getElementById('room');
  const door = document.getElementById('door');
  const close = document.getElementById('room-close');
  const where = document.getElementById('where');
  const hooks = [];
  let opening = null;

  // The page runs where the browser keeps no offline copy and may not keep its storage: said
  // once, at the top of the room.
  where.hidden = window.isSecureContext !== false;

  async function open() {
    if (room.open || opening !== null) return;
    const pressed = performance.now();
    opening = Promise.all(hooks.map((hook) => hook()));
    try {
      await opening;
    } finally {
      opening = null;
    }
    room.showModal();
    room.scrollTop = 0;
    pageShown.roomOpen = true;
    pageShown.roomWaitMs = performance.now() - pressed;
    door.classList.remove('news');
    close.focus();
  }

  function shut() {
    if (room.open) room.close();
  }

  room.addEventListener('close', () => {
    pageShown.roomOpen = false;
    pagePicture.canvas.focus({preventScroll: true});  // the keys are the drill's again
  });
  door.addEventListener('click', open);
  close.addEventListener('click', shut);

  pageShown.roomOpen = false;
  pageShown.roomWaitMs = null;  // from the door's press to the room shown, the last time
  return {open, close: shut, beforeOpen: (hook) => hooks.push(hook)};
})();
