// The grown-ups' program: the report for parents, a child's record (its download and its
// import) and the class overview, by the same C++ as the desktop's, built apart from the drill
// (kuku-grown-ups.js and its .wasm) so that a child's first visit downloads none of it. It is
// loaded when the door to the grown-ups' room opens, and the room shows once it is ready: the
// report's and the record's links are made within their click, with no time to load anything
// then. The chooser's import, before any room, loads it itself. The page's offline cache keeps
// it with the drill's files.
//
// It has a file system of its own: before a call the page copies in the child's folder as the
// drill has it now, and after it reads back what the call wrote.
// Uses: pageRoom.
const pageGrownUps = (() => {
  const kScript = 'kuku-grown-ups.js';
  const kFolder = '/kuku';  // the drill's folder, with the children's below it
  let program = null;
  let loading = null;

  const scriptLoaded = () => new Promise((resolve, reject) => {
    if (typeof kukuGrownUps === 'function') return resolve();
    const script = document.createElement('script');
    script.src = kScript;
    script.onload = () => resolve();
    // Gone again, so that the next try asks anew.
    script.onerror = () => {
      script.remove();
      reject(new Error(kScript + ' did not load'));
    };
    document.head.appendChild(script);
  });

  // Resolves to the program, loading it the first time; a failed load is tried again at the
  // next call.
  function ready() {
    if (program !== null) return Promise.resolve(program);
    if (loading === null) {
      loading = scriptLoaded()
          .then(() => kukuGrownUps())
          .then((loaded) => (program = loaded))
          .finally(() => (loading = null));
    }
    return loading;
  }

  function removeTree(files, path) {
    let stat;
    try {
      stat = files.stat(path);
    } catch (error) {
      return;  // not there
    }
    if (!files.isDir(stat.mode)) return files.unlink(path);
    for (const name of files.readdir(path)) {
      if (name !== '.' && name !== '..') removeTree(files, path + '/' + name);
    }
    files.rmdir(path);
  }

  // The files of the drill's `folder` (not the folders within it: the other children's) into
  // the program's own, at the same place, and nothing else of the drill's: what an earlier
  // call copied is gone.
  function copyFolder(folder) {
    const theirs = program.FS;
    removeTree(theirs, kFolder);
    theirs.mkdirTree(folder);
    let names = [];
    try {
      names = FS.readdir(folder);
    } catch (error) {
      return;  // a folder not made yet holds nothing
    }
    for (const name of names) {
      const path = folder + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) theirs.writeFile(path, FS.readFile(path));
    }
  }

  // The room opens with the program ready, or, where it cannot be loaded (offline before the
  // cache was filled), without it: the report and the records then say they cannot be made.
  pageRoom.beforeOpen(() => ready().catch((error) => {
    console.warn('kuku: the grown-ups\' program did not load:', error && error.message);
  }));

  return {ready, loaded: () => program, copyFolder};
})();
