// What the page says to the grown-ups, in their room: each thing once, all of them together,
// until it is no longer so. The door shows a mark while there is something there not yet seen.
// Uses: pageShown.
const pageNotice = (() => {
  const notice = document.getElementById('notice');
  const door = document.getElementById('door');

  function say(text) {
    if (pageShown.notices.includes(text)) return;
    pageShown.notices.push(text);
    notice.textContent = pageShown.notices.join(' ');
    notice.hidden = false;
    if (!pageShown.roomOpen) door.classList.add('news');
  }

  // A thing no longer so (the store came back): its words go.
  function unsay(text) {
    const at = pageShown.notices.indexOf(text);
    if (at < 0) return;
    pageShown.notices.splice(at, 1);
    notice.textContent = pageShown.notices.join(' ');
    notice.hidden = pageShown.notices.length === 0;
    if (notice.hidden) door.classList.remove('news');
  }

  return {say, unsay};
})();
