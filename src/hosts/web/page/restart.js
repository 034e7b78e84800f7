// The page starting again (a language chosen, a child added): never in the middle of a set,
// whose round it would cut short and whose progress would never be saved. A restart asked
// during a set waits for the set's end (the menu back, or the drill over) and for its save.
// Uses: pageShown.
const pageRestart = (() => {
  const kSaveWaitMs = 5000;  // a store that never answers does not hold the page for ever
  let address = null;  // where to start again, once asked

  const betweenSets = () => pageShown.ended !== null || pageShown.targets === 'choices';

  async function go() {
    const url = address;
    address = null;
    for (let waited = 0; !pageShown.saved() && waited < kSaveWaitMs; waited += 20) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    location.replace(url);
  }

  // Starts the page again at `url` now, or at the set's end; true when it waits.
  function at(url) {
    address = String(url);
    pageShown.restartAsked = true;
    if (betweenSets()) {
      go();
      return false;
    }
    return true;
  }

  // The screen changed (the menu, the end): a restart asked may go now.
  function screenChanged() {
    if (address !== null && betweenSets()) go();
  }

  return {at, screenChanged};
})();
