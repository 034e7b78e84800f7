// What a screen reader hears of the drill, in a live region of the page: the question that
// waits ("2 × 8", and which of the round), then the words the screen shows after it (the
// praise, the consolation, the round's result, the goodbye), and on the menu what to do. The
// question comes from the program itself, as it asks it; the words are the text layer's rows
// that were not on the screen while the question waited, once they have stood for a moment,
// so that a screen drawn in several ticks is said once.
// Uses: pageLanguage, pagePicture, pageShown, pageWord.
const pageSpeech = (() => {
  const kSettleMs = 300;
  const region = document.getElementById('said');
  let asking = null;      // the rows of the text layer while the question waited
  let settling = null;

  const rowsOf = (text) => text.split('\n').map((row) => row.replace(/[\s\u3000]+/g, ' ').trim())
      .filter((row) => row !== '');

  function say(words) {
    clearTimeout(settling);
    if (region.textContent !== words) region.textContent = words;
    pageShown.said = words;
  }

  // The program asks a question ({a, b, k, n}), or none waits any more.
  function asked(question) {
    // The screen that follows the question may be drawn already: its words are looked at now.
    if (question === null) {
      shown();
      return;
    }
    asking = new Set(rowsOf(pagePicture.textLayer()));
    say(pageWord(pageLanguage.words(), 'question', question));
  }

  // After each picture: the new words since the question, once they stand.
  function shown() {
    if (pageShown.targets === 'choices') {
      asking = null;
      say(pageLanguage.words().menu);
      return;
    }
    if (asking === null || pageShown.escapeOffered) return;
    const fresh = rowsOf(pagePicture.textLayer()).filter((row) => !asking.has(row));
    if (fresh.length === 0) return;
    clearTimeout(settling);
    settling = setTimeout(() => {
      if (!pageShown.escapeOffered) say(fresh.join(' '));
    }, kSettleMs);
  }

  pagePicture.watchText(shown);
  pageShown.said = '';
  return {asked, shown};
})();
