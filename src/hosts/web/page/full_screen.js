// The whole page goes full screen, so that the picture has all the room there is. There the
// browser takes Escape to leave full screen; a keyboard lock gives it to the drill, as the
// window host does (holding Escape still leaves).
// Uses: pagePicture.
(() => {
  const button = document.getElementById('full-screen');
  if (!document.fullscreenEnabled) {
    button.hidden = true;
    return;
  }
  const keyboard = navigator.keyboard;
  button.addEventListener('click', () => {
    // The keys go on to the drill, not to this button (Enter would leave full screen again).
    pagePicture.canvas.focus({preventScroll: true});
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    // A phone in full screen stays sideways, where the picture is large enough for a finger;
    // a browser that cannot hold the screen's orientation turns as it will.
    document.documentElement.requestFullscreen()
        .then(() => {
          if (screen.orientation && screen.orientation.lock) {
            screen.orientation.lock('landscape').catch(() => {});
          }
          return keyboard && keyboard.lock && keyboard.lock(['Escape']);
        })
        .catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && keyboard && keyboard.unlock) keyboard.unlock();
  });
})();
