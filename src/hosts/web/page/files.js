// The drill's folder in the browser's storage for the page's origin (IndexedDB).
//
// Tabs of one page share the storage as programs on the desktop share a folder: each step of
// the program on a child's files (a set's preparation, its save, DATA CLEAR, a line of the
// log) takes that child's lock (Web Locks), brings the child's files in from storage, and
// writes back what it changed before it lets the lock go. Without storage (no IndexedDB, or
// refused, or failing) the folder lives only as long as the page, and the page says so once.
// Uses: pageNotice, pageShown, pageStore.
// Handed in later: the words of the page's language (language.js).
const pageFiles = (() => {
  let mount = '/';          // the stored folder: the first child's files, and children/
  let kept = false;         // the folder is in the browser's storage
  let changed = false;      // the program wrote in the folder during this step
  let loading = false;      // the files coming in from storage are not the program's writes
  let holding = null;       // the running step's folder and lock, until its save is done
  let pendingSaves = 0;
  let lastTurn = Promise.resolve();  // this tab's turns, where the browser has no Web Locks
  let progressSaved = false;  // a progress file was written in this step
  let persistAsked = false;
  // The words of the page's language, handed in by language.js, which comes later.
  let words = null;
  let failed = false;       // the store failed: the folder in memory is newer than the stored one

  // Said once, whatever failed, and again after the store came back and failed anew.
  function notKept() {
    kept = false;
    if (pageShown.storage === false) return;
    pageShown.storage = false;
    pageNotice.unsay(words().keptAgain);
    pageNotice.say(words().notKept);
  }

  // A store that failed during the drill: the drill plays on with the files in memory, and
  // each later step tries the store again, unless another tab deleted or upgraded it.
  function storeFailed(error) {
    console.warn('kuku: progress is not being kept:', error && (error.name || error.message));
    failed = true;
    pageShown.storeFailures += 1;
    notKept();
  }

  // A store that works again keeps the whole folder in memory at once, so nothing played
  // meanwhile is lost. It is said once a set's progress is stored: a full store often takes
  // one more save, then refuses the next, and the room is not to say so at every question.
  function keptAgain(setSaved) {
    failed = false;
    kept = true;
    if (!setSaved) return;
    pageShown.storage = true;
    pageNotice.unsay(words().notKept);
    pageNotice.say(words().keptAgain);
  }

  // Waits for the turn at a child's files; resolves to the function that ends it. A page
  // served without a secure origin has no Web Locks: its own steps still take turns.
  function takeTurn(folder) {
    if (navigator.locks && navigator.locks.request) {
      return new Promise((granted, refused) => {
        navigator.locks.request('kuku ' + folder, () => new Promise((end) => granted(end)))
            .catch(refused);
      });
    }
    const before = lastTurn;
    let end = null;
    lastTurn = new Promise((resolve) => (end = resolve));
    return before.then(() => end);
  }

  // The files of a child's folder: a child's own folder, or the first child's files in the
  // stored folder itself, less the other children's.
  function belongsTo(folder) {
    const children = mount + '/children';
    const within = (path) => path === folder || path.startsWith(folder + '/');
    if (folder === mount) {
      return (path) => within(path) && path !== children && !path.startsWith(children + '/');
    }
    return within;
  }

  // The child's folder as it is in memory: path -> {timestamp, mode, contents}.
  function entriesInMemory(folder) {
    const entries = new Map();
    const inFolder = belongsTo(folder);
    const look = (path) => {
      if (!inFolder(path)) return;
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        // The stored folder itself has no entry of its own, as it never had.
        if (path !== mount) entries.set(path, {timestamp: stat.mtime, mode: stat.mode});
        for (const name of FS.readdir(path)) {
          if (name !== '.' && name !== '..') look(path + '/' + name);
        }
      } else if (FS.isFile(stat.mode)) {
        entries.set(path, {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)});
      }
    };
    try {
      look(folder);
    } catch (error) {
      // A folder not made yet holds nothing.
    }
    return entries;
  }

  // Brings the child's stored files into memory: what another tab saved comes in, what it
  // removed goes. Only that child's files are read or touched.
  async function load(folder) {
    const inFolder = belongsTo(folder);
    const stored = await pageStore.read(folder, folder + '0', inFolder);
    loading = true;
    try {
      const present = entriesInMemory(folder);
      for (const path of [...present.keys()].reverse()) {
        if (stored.has(path) || path === folder) continue;
        if (FS.isDir(present.get(path).mode)) FS.rmdir(path);
        else FS.unlink(path);
      }
      for (const path of [...stored.keys()].sort()) {
        const entry = stored.get(path);
        if (FS.isDir(entry.mode)) {
          FS.mkdirTree(path, entry.mode);
        } else if (FS.isFile(entry.mode)) {
          FS.writeFile(path, entry.contents);
        } else {
          continue;
        }
        const time = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Date.now();
        FS.utime(path, time, time);
      }
    } finally {
      loading = false;
    }
  }

  // Writes the child's folder as it is in memory to storage, whole and in one transaction: a
  // closed tab leaves the old files or the new ones. Only that child's files are touched, so
  // that a tab of another child can save at the same time.
  function store(folder) {
    return pageStore.write(folder, folder + '0', belongsTo(folder), entriesInMemory(folder));
  }

  async function beginStep(folder) {
    if (!kept && !failed) return;
    const end = await takeTurn(folder);
    holding = {folder, end};
    changed = false;
    // After a failure the files in memory are the newest: they are not replaced by older ones.
    if (failed) return;
    try {
      await load(folder);
    } catch (error) {
      storeFailed(error);
    }
  }

  // Resolves once what the step wrote is stored (or the store failed); the lock goes then.
  async function endStep() {
    if (holding === null) return;
    const folder = holding.folder;
    const end = holding.end;
    holding = null;
    const retry = failed && !pageStore.lost();
    if ((!kept && !retry) || (!changed && !retry)) {
      end();
      settle();
      return;
    }
    changed = false;
    const setSaved = progressSaved;
    progressSaved = false;
    pendingSaves += 1;
    try {
      await store(folder);
      pageShown.saves += 1;
      if (retry || pageShown.storage === false) keptAgain(setSaved);
      if (setSaved) keepForGood();
    } catch (error) {
      // The set's progress waits in memory for the next save that is stored.
      if (setSaved) progressSaved = true;
      storeFailed(error);
    } finally {
      pendingSaves -= 1;
      end();
      settle();
    }
  }

  // Resolves once no step holds the files and every save is done, stored or failed.
  let waiting = [];
  function settle() {
    if (holding !== null || pendingSaves !== 0) return;
    const done = waiting;
    waiting = [];
    for (const resolve of done) resolve();
  }
  function whenStored() {
    return new Promise((resolve) => {
      waiting.push(resolve);
      settle();
    });
  }

  // Once a first set is saved, the browser is asked not to clear the storage when it runs
  // short or the page is not used for a while.
  function keepForGood() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persist().then((kept) => (pageShown.persisted = kept)).catch(() => {});
  }

  // How the report says the record is kept (the program's ReportFrame::Storage).
  function storageKind() {
    const kKept = 1;
    const kMayBeCleared = 2;
    const kNotKept = 3;
    if (!kept) return kNotKept;
    return pageShown.persisted ? kKept : kMayBeCleared;
  }

  function watchWrites() {
    const inFolder = (path) => typeof path === 'string' && path.startsWith(mount + '/');
    const wrap = (name, touches) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (!loading && touches.apply(null, arguments)) changed = true;
        return result;
      };
    };
    wrap('write', (stream) => inFolder(stream.path));
    wrap('rename', (from, to) => {
      if (typeof to === 'string' && to.endsWith('/test.dat')) progressSaved = true;
      return inFolder(from) || inFolder(to);
    });
    wrap('unlink', inFolder);
    wrap('rmdir', inFolder);
    wrap('mkdir', inFolder);
    wrap('truncate', inFolder);
    wrap('ftruncate', () => true);
  }

  // The program's pictures come inside kuku.wasm; they are put beside the progress file.
  function putPictures(folder) {
    for (const name of FS.readdir('/pictures')) {
      if (name === '.' || name === '..') continue;
      const data = FS.readFile('/pictures/' + name);
      let present = null;
      try {
        present = FS.readFile(folder + '/' + name);
      } catch (error) {
      }
      const same = present !== null && present.length === data.length &&
          present.every((byte, i) => byte === data[i]);
      if (!same) FS.writeFile(folder + '/' + name, data);
    }
  }

  // Opens the store and brings in what it holds. The folder lives in memory (the store is
  // written by the page itself), so the program's fsync reaches no whole-store sync.
  async function open(path) {
    mount = path;
    FS.mkdir(mount);
    watchWrites();
    if (!pageStore.usable()) {
      notKept();
      return;
    }
    try {
      await pageStore.open(mount, (error) => kept && storeFailed(error));
      await loadAll();
      kept = true;
      pageShown.storage = true;
      if (navigator.storage && navigator.storage.persisted) {
        navigator.storage.persisted().then((kept) => (pageShown.persisted = kept)).catch(() => {});
      }
      privateWindow().then((known) => {
        pageShown.privateWindow = known;
        if (known) pageNotice.say(words().privateWindow);
      });
    } catch (error) {
      console.warn('kuku: no storage:', error && (error.name || error.message));
      notKept();
    }
  }

  // Whether the page is in a private window, whose storage goes when the window closes. Of
  // the engines, only Firefox says so: its private windows refuse a page its own file system
  // (SecurityError) while IndexedDB works. Chromium's incognito windows answer as a normal
  // one does (the same quota, persisted() and service workers), so nothing is said there.
  async function privateWindow() {
    if (!navigator.storage || typeof navigator.storage.getDirectory !== 'function') return false;
    try {
      await navigator.storage.getDirectory();
      return false;
    } catch (error) {
      return Boolean(error) && error.name === 'SecurityError';
    }
  }

  // Everything stored, for the chooser, the class view and the first child's start.
  async function loadAll() {
    const stored = await pageStore.read(mount, mount + '0',
        (path) => path === mount || path.startsWith(mount + '/'));
    loading = true;
    try {
      for (const path of [...stored.keys()].sort()) {
        const entry = stored.get(path);
        if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
        else if (FS.isFile(entry.mode)) FS.writeFile(path, entry.contents);
      }
    } finally {
      loading = false;
    }
  }

  // A child's folder ready for the drill, with the pictures in it.
  async function prepare(folder) {
    await beginStep(folder);
    try {
      FS.mkdirTree(folder);
      putPictures(folder);
    } finally {
      await endStep();
    }
  }

  // What another tab stored meanwhile, for the report made in this one.
  function refresh(folder) {
    if (!kept || holding !== null) return Promise.resolve();
    return beginStep(folder).finally(endStep);
  }

  pageShown.saved = () => holding === null && pendingSaves === 0;
  pageShown.files = () => FS.readdir(mount).filter((name) => name !== '.' && name !== '..');
  pageShown.readFile = (name) => {
    try {
      return Array.from(FS.readFile(mount + '/' + name));
    } catch (error) {
      return null;
    }
  };

  return {
    open, prepare, beginStep, endStep, whenStored, refresh, storageKind, folder: () => mount,
    speakWith: (theirs) => (words = theirs),
  };
})();
