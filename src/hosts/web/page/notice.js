// What the page says to the grown-ups, in their room: each thing once, all of them together.
// The door shows a mark while there is something there not yet seen.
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

  return {say};
})();
