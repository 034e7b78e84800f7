// The "やめる" button beside the picture: Escape for a finger. The program says when an Escape
// would end the drill (a question waits for its answer); the button is there only then, and a
// tap on it is that Escape, through the closing screen. While a try is judged it stays in its
// place but takes no tap, so that it does not blink at every answer.
// Uses: pageInput, pagePicture, pageShown.
const pageStop = (() => {
  const kHideAfterMs = 1500;
  const button = document.getElementById('stop');
  let hiding = null;

  function offer(offered) {
    pageShown.escapeOffered = offered;
    button.disabled = !offered;
    clearTimeout(hiding);
    if (offered) {
      button.classList.add('offered');
    } else {
      hiding = setTimeout(() => button.classList.remove('offered'), kHideAfterMs);
    }
  }

  function end() {
    offer(false);
    clearTimeout(hiding);
    button.classList.remove('offered');
  }

  button.addEventListener('click', () => {
    pagePicture.canvas.focus({preventScroll: true});  // the keys stay the drill's
    if (!button.disabled && pageShown.ended === null) pageInput.escape();
  });

  return {offer, end};
})();
