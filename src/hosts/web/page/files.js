// The drill's folder in the browser's storage for the page's origin (IndexedDB), written back
// whole after the program writes. Without storage the folder lives only as long as the page,
// and the page says so.
const pageFiles = (() => {
  let folder = '/';
  let kept = false;  // the folder is in the browser's storage
  let changed = false;
  let saving = false;

  function notKept() {
    pageShown.storage = false;
    pageNotice.say('きろくは のこりません（このブラウザでは 保存できません） — progress is not being kept in this browser.');
  }

  function sync(load) {
    return new Promise((resolve, reject) =>
      FS.syncfs(load, (error) => (error ? reject(error) : resolve())));
  }

  // What the program writes is written back to storage at its next tick, when no file is
  // half-written: the whole folder in one transaction, so a closed tab keeps the old or the new.
  function saveSoon() {
    if (!kept || !changed || saving) return;
    changed = false;
    saving = true;
    sync(false).then(
        () => {
          saving = false;
          pageShown.saves += 1;
          saveSoon();
        },
        () => {
          saving = false;
          notKept();
        });
  }

  function watchWrites() {
    const inFolder = (path) => typeof path === 'string' && path.startsWith(folder + '/');
    const wrap = (name, touches) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (touches.apply(null, arguments)) changed = true;
        return result;
      };
    };
    wrap('write', (stream) => inFolder(stream.path));
    wrap('rename', (from, to) => inFolder(from) || inFolder(to));
    wrap('unlink', inFolder);
    wrap('truncate', inFolder);
    wrap('ftruncate', () => true);
  }

  // The program's pictures come inside kuku.wasm; they are put beside the progress file.
  function putPictures() {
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

  async function open(path) {
    folder = path;
    FS.mkdir(folder);
    try {
      FS.mount(IDBFS, {}, folder);
      await sync(true);
      kept = true;
      pageShown.storage = true;
    } catch (error) {
      notKept();
    }
    putPictures();
    changed = true;  // the pictures, the first time
    watchWrites();
  }

  window.addEventListener('pagehide', saveSoon);
  document.addEventListener('visibilitychange', saveSoon);

  pageShown.saved = () => !changed && !saving;
  pageShown.files = () => FS.readdir(folder).filter((name) => name !== '.' && name !== '..');
  pageShown.readFile = (name) => {
    try {
      return Array.from(FS.readFile(folder + '/' + name));
    } catch (error) {
      return null;
    }
  };

  return {open, saveSoon};
})();
