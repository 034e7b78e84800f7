// The page kept for playing offline: its service worker (sw.js) keeps every file of this build.
// It is registered once the program runs, so that a first visit loads the program first. A
// newer build found later is fetched in the background and takes over as soon as this page has
// all it needs, never reloading the page: what a child is doing goes on, and the next start is
// the new build's.
// Uses: pageShown.
const pageOffline = (() => {
  const workers = navigator.serviceWorker;
  if (!workers || !window.isSecureContext) {
    pageShown.offline = false;
    return {running: () => {}};
  }
  let registration = null;

  function takeOver() {
    if (registration !== null && registration.waiting !== null) {
      registration.waiting.postMessage('take over');
    }
  }

  function running() {
    workers.register('sw.js').then((registered) => {
      registration = registered;
      registered.addEventListener('updatefound', () => {
        const worker = registered.installing;
        if (worker === null) return;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') takeOver();
        });
      });
      takeOver();
    }).catch(() => (pageShown.offline = false));
    workers.ready.then(() => (pageShown.offline = true));
  }

  return {running};
})();
