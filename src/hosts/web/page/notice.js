// What the page says below the picture: each thing once, all of them together.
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

  return {say};
})();
