// What the page says below the picture: each thing once, all of them together, until it is
// no longer so.
// Uses: pagePicture, pageShown.
const pageNotice = (() => {
  const notice = document.getElementById('notice');

  function say(text) {
    if (pageShown.notices.includes(text)) return;
    pageShown.notices.push(text);
    notice.textContent = pageShown.notices.join(' ');
    notice.hidden = false;
    pagePicture.fit();
  }

  // A thing no longer so (the store came back): its words go.
  function unsay(text) {
    const at = pageShown.notices.indexOf(text);
    if (at < 0) return;
    pageShown.notices.splice(at, 1);
    notice.textContent = pageShown.notices.join(' ');
    notice.hidden = pageShown.notices.length === 0;
    pagePicture.fit();
  }

  return {say, unsay};
})();
