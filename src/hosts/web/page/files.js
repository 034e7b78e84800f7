// The drill's folder in the browser's storage for the page's origin (IndexedDB).
//
// Tabs of one page share the storage as programs on the desktop share a folder: each step of
// the program on a child's files (a set's preparation, its save, DATA CLEAR, a line of the
// log) takes that child's lock (Web Locks), brings the child's files in from storage, and
// writes back what it changed before it lets the lock go. Without storage (no IndexedDB, or
// refused, or failing) the folder lives only as long as the page, and the page says so once.
// Uses: pageNotice, pageShown.
// Handed in later: the words of the page's language (language.js).
const pageFiles = (() => {
  let mount = '/';          // the stored folder: the first child's files, and children/
  let kept = false;         // the folder is in the browser's storage
  let changed = false;      // the program wrote in the folder during this step
  let holding = null;       // the running step's folder and lock, until its save is done
  let pendingSaves = 0;
  let lastTurn = Promise.resolve();  // this tab's turns, where the browser has no Web Locks
  let progressSaved = false;  // a progress file was written in this step
  let persistAsked = false;
  // The words of the page's language, handed in by language.js, which comes later.
  let words = null;

  function notKept() {
    if (pageShown.storage === false) return;
    kept = false;
    pageShown.storage = false;
    pageNotice.say(words().notKept);
  }

  function storageOfBrowser() {
    try {
      return window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB || null;
    } catch (error) {
      return null;  // a browser that refuses even to say
    }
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
    if (folder === mount) return (path) => path !== children && !path.startsWith(children + '/');
    return (path) => path === folder || path.startsWith(folder + '/');
  }

  // Brings a child's files in from storage (load), or writes them back, whole and in one
  // transaction: a closed tab leaves the old files or the new ones. Only that child's files
  // are touched, so that a tab of another child can save at the same time. Every file is
  // copied, whatever its time says: two writes within one tick of the clock look alike.
  function sync(load, folder) {
    const stored = FS.lookupPath(mount).node.mount;
    const inFolder = folder === null ? () => true : belongsTo(folder);
    const only = (set) => {
      for (const path of Object.keys(set.entries)) {
        if (!inFolder(path)) delete set.entries[path];
      }
      return set;
    };
    const unlike = (set) => {
      for (const path of Object.keys(set.entries)) set.entries[path] = {timestamp: new Date(NaN)};
      return set;
    };
    return new Promise((resolve, reject) => {
      const done = (error) => (error ? reject(error) : resolve());
      IDBFS.getLocalSet(stored, (error, local) => {
        if (error) return done(error);
        IDBFS.getRemoteSet(stored, (error, remote) => {
          if (error) return done(error);
          if (load) {
            IDBFS.reconcile(only(remote), unlike(only(local)), done);
          } else {
            IDBFS.reconcile(only(local), unlike(only(remote)), done);
          }
        });
      });
    });
  }

  async function beginStep(folder) {
    if (!kept) return;
    const end = await takeTurn(folder);
    holding = {folder, end};
    try {
      await sync(true, folder);
    } catch (error) {
      notKept();
    }
    changed = false;  // what came in from storage is stored already
  }

  // Returns at once, with the save's promise; the lock goes when the save is done.
  function endStep() {
    if (holding === null) return Promise.resolve();
    const folder = holding.folder;
    const end = holding.end;
    holding = null;
    if (!kept || !changed) {
      end();
      return Promise.resolve();
    }
    changed = false;
    const setSaved = progressSaved;
    progressSaved = false;
    pendingSaves += 1;
    return sync(false, folder).then(() => {
      pageShown.saves += 1;
      if (setSaved) keepForGood();
    }, notKept).finally(() => {
      pendingSaves -= 1;
      end();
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
        if (touches.apply(null, arguments)) changed = true;
        return result;
      };
    };
    wrap('write', (stream) => inFolder(stream.path));
    wrap('rename', (from, to) => {
      if (typeof to === 'string' && to.endsWith('/test.dat')) progressSaved = true;
      return inFolder(from) || inFolder(to);
    });
    wrap('unlink', inFolder);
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

  // Loads the whole stored folder: the children there are and their files.
  async function open(path) {
    mount = path;
    FS.mkdir(mount);
    watchWrites();
    // Without IndexedDB the browser's file system would stop the program at its first use.
    if (storageOfBrowser() === null) {
      notKept();
      return;
    }
    try {
      FS.mount(IDBFS, {}, mount);
      await sync(true, null);
      kept = true;
      pageShown.storage = true;
      if (navigator.storage && navigator.storage.persisted) {
        navigator.storage.persisted().then((kept) => (pageShown.persisted = kept)).catch(() => {});
      }
    } catch (error) {
      notKept();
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
    open, prepare, beginStep, endStep, refresh, storageKind, folder: () => mount,
    speakWith: (theirs) => (words = theirs),
  };
})();
