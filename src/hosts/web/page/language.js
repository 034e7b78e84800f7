// The switch in the grown-ups' room, "にほんご / English" (each in its own language), and the
// page in the language chosen: every word it shows from that language's table only.
// The choice is kept in the drill's folder as `kuku --lang` keeps it (the file 'language'), so
// each child's folder keeps its own. The drill reads it as it starts, so a change starts it
// again: at once between sets, at the set's end during one, whose round it would cut short.
// Uses: pageChildren, pageFiles, pageNotice, pagePicture, pageRestart, pageShown, pageWord, pageWords.
const pageLanguage = (() => {
  const kFile = 'language';
  const switcher = document.getElementById('language');
  let code = 'ja';
  let runFolder = null;

  const known = (name) => Object.prototype.hasOwnProperty.call(pageWords, name);

  function words() {
    return pageWords[code];
  }

  // Every element that names a word of the table shows it; the picture's hint is its title.
  function show(name) {
    code = known(name) ? name : 'ja';
    document.documentElement.lang = code;
    document.title = words().title;
    for (const element of document.querySelectorAll('[data-word]')) {
      element.textContent = pageWord(words(), element.dataset.word, {name: element.dataset.name});
    }
    // A control shown as a picture is named by its word.
    for (const element of document.querySelectorAll('[data-label]')) {
      element.setAttribute('aria-label', words()[element.dataset.label]);
      element.title = words()[element.dataset.label];
    }
    const screen = document.getElementById('screen');
    screen.setAttribute('aria-label', words().screenName);
    screen.title = words().screenHint;
    for (const button of switcher.querySelectorAll('button')) {
      button.setAttribute('aria-pressed', String(button.dataset.lang === code));
    }
    pageShown.language = code;
    pagePicture.fit();  // the bar's words may take more room, or less
  }

  function kept(folder) {
    try {
      return new TextDecoder().decode(FS.readFile(folder + '/' + kFile)).trim();
    } catch (error) {
      return null;
    }
  }

  // Written in a step on the child's files of its own, as the program's writes are.
  async function keep(folder, name) {
    await pageFiles.beginStep(folder);
    try {
      if (kept(folder) !== name) FS.writeFile(folder + '/' + kFile, name + '\n');
    } finally {
      pageFiles.endStep();
    }
  }

  // The child's folder is ready: the language it keeps, or the one a restart asked for
  // (?lang=en), before the drill reads it.
  async function start(folder) {
    runFolder = folder;
    const url = new URL(location.href);
    const asked = url.searchParams.get('lang');
    if (asked !== null) {
      if (known(asked)) await keep(folder, asked);
      url.searchParams.delete('lang');
      history.replaceState(null, '', url);
    }
    show(kept(folder));
  }

  // The choice goes into storage before the page starts again, at the set's end when a set
  // is in play; the address carries it too, for a browser that keeps no storage.
  async function choose(name) {
    if (name === code || !known(name) || runFolder === null) return;
    await keep(runFolder, name);
    show(name);
    const url = new URL(location.href);
    url.searchParams.set('lang', name);
    if (pageRestart.at(url)) pageNotice.say(words().nextStart);
  }

  for (const button of switcher.querySelectorAll('button')) {
    button.addEventListener('click', () => choose(button.dataset.lang));
  }
  pageShown.language = code;

  // Before a child is chosen (the chooser), in the language of the folder given.
  function showFor(folder) {
    show(kept(folder));
  }

  const language = {start, showFor, words};
  pageFiles.speakWith(words);
  pageChildren.speakWith(language);
  return language;
})();
