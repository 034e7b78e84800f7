// The whole page goes full screen, so that the picture keeps its whole-pixel scale. There the
// browser takes Escape to leave full screen; a keyboard lock gives it to the drill, as the
// window host does (holding Escape still leaves).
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
    document.documentElement.requestFullscreen()
        .then(() => keyboard && keyboard.lock && keyboard.lock(['Escape']))
        .catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && keyboard && keyboard.unlock) keyboard.unlock();
  });
})();
