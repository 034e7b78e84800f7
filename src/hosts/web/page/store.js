// The browser's storage of the drill's folder (IndexedDB), laid out as the page has always kept
// it: one database named as the folder, each file and folder under its whole path, with its
// time, mode and bytes. The page reads and writes one child's files at a time, itself, in one
// transaction each; nothing ever syncs the whole store at once.
//
// Every way the store can fail ends in a rejected promise, never in a wait without end: an
// aborted transaction (a full quota), a database closed by the browser, or a deletion or
// upgrade asked by another tab, for which this tab lets its connection go at once (it keeps no
// store from then on: `lost` says whether the store is gone for good).
// Uses: nothing.
const pageStore = (() => {
  const kVersion = 21;
  const kFiles = 'FILE_DATA';
  const kTimes = 'timestamp';
  const kOpenMs = 10000;  // an open still blocked by then (a deletion held up elsewhere) fails

  let name = null;
  let db = null;
  let opening = null;
  let gone = false;  // another tab asked to delete or upgrade the store: it is not ours any more
  let onLost = () => {};

  function factory() {
    try {
      return window.indexedDB || null;
    } catch (error) {
      return null;  // a browser that refuses even to say
    }
  }

  function forget() {
    if (db !== null) {
      try {
        db.close();
      } catch (error) {
      }
    }
    db = null;
  }

  // Resolves to the open database, opening it when there is none.
  function connection() {
    if (gone) return Promise.reject(new Error('the store was deleted or upgraded by another tab'));
    if (db !== null) return Promise.resolve(db);
    if (opening !== null) return opening;
    opening = new Promise((resolve, reject) => {
      const indexedDB = factory();
      if (indexedDB === null) return reject(new Error('no IndexedDB'));
      let request;
      try {
        request = indexedDB.open(name, kVersion);
      } catch (error) {
        return reject(error);
      }
      const late = setTimeout(() => reject(new Error('the store did not open')), kOpenMs);
      request.onupgradeneeded = () => {
        const made = request.result;
        const files = made.objectStoreNames.contains(kFiles) ?
          request.transaction.objectStore(kFiles) : made.createObjectStore(kFiles);
        if (!files.indexNames.contains(kTimes)) files.createIndex(kTimes, kTimes, {unique: false});
      };
      request.onsuccess = () => {
        clearTimeout(late);
        const opened = request.result;
        // A deletion or an upgrade asked by another tab waits for this tab's connection: it
        // is let go at once, and this tab keeps its files in memory from then on.
        opened.onversionchange = () => {
          gone = true;
          if (db === opened) forget();
          else opened.close();
          onLost(new Error('another tab deleted or upgraded the store'));
        };
        // Closed by the browser (site data cleared, the store's files gone): a later step
        // opens it again.
        opened.onclose = () => {
          if (db === opened) db = null;
        };
        db = opened;
        resolve(opened);
      };
      request.onerror = (event) => {
        clearTimeout(late);
        event.preventDefault();
        reject(request.error || new Error('the store did not open'));
      };
    }).finally(() => (opening = null));
    return opening;
  }

  // A transaction's end: resolves with `result()` once it is committed, rejects when it is
  // aborted or fails in any way.
  function transact(mode, work) {
    return connection().then((opened) => new Promise((resolve, reject) => {
      let transaction;
      let result;
      try {
        transaction = opened.transaction([kFiles], mode);
        transaction.oncomplete = () => resolve(result);
        transaction.onabort = () => reject(transaction.error || new Error('the store refused'));
        transaction.onerror = (event) => event.preventDefault();  // the abort that follows says it
        work(transaction.objectStore(kFiles), (value) => (result = value));
      } catch (error) {
        // A connection closed under the page throws here, as the store's requests do.
        if (db === opened && error.name === 'InvalidStateError') db = null;
        try {
          if (transaction) transaction.abort();
        } catch (ignored) {
        }
        reject(error);
      }
    }));
  }

  // The keys from `first` up to (not with) `last`, and the entries of those `wanted` keeps:
  // resolves to a Map from path to {timestamp, mode, contents}.
  function read(first, last, wanted) {
    return transact('readonly', (files, answer) => {
      const found = new Map();
      answer(found);
      files.getAllKeys(IDBKeyRange.bound(first, last, false, true)).onsuccess = (event) => {
        for (const key of event.target.result) {
          if (!wanted(key)) continue;
          files.get(key).onsuccess = (got) => found.set(key, got.target.result);
        }
      };
    });
  }

  // Puts `entries` (a Map from path to entry) and removes the stored paths from `first` up to
  // `last` that `wanted` keeps and `entries` has not, in one transaction: the old files or
  // the new ones, never a mixture.
  function write(first, last, wanted, entries) {
    return transact('readwrite', (files) => {
      entries.forEach((entry, path) => files.put(entry, path));
      files.getAllKeys(IDBKeyRange.bound(first, last, false, true)).onsuccess = (event) => {
        for (const key of event.target.result) {
          if (wanted(key) && !entries.has(key)) files.delete(key);
        }
      };
    });
  }

  // Opens the store of the folder; `lost` is told when another tab takes it away.
  function open(folder, lost) {
    name = folder;
    onLost = lost;
    return connection();
  }

  return {open, read, write, lost: () => gone, usable: () => factory() !== null};
})();
