// Today's practice one tap from the menu, for a child the chooser's ▶ did not start (the
// device's only child, or a name tapped on its own): a big green ▶ in the bar, in やめる's
// place, while the drill's menu waits before the visit's first set and today's practice holds
// something. Its tap asks the program for today's practice (an input of its own), played as
// its first set, then the menu as usual; the 640 × 400 menu itself stays as it is. Not there
// while the grown-ups' switch is off; gone for good once the menu was left.
// Uses: pageChildren, pageInput, pagePicture, pageShown.
const pageToday = (() => {
  const button = document.getElementById('today-go');
  const offered = document.getElementById('today-offered');
  let before = true;  // the menu was never left this visit, nor today's practice played
  let facts = null;   // today's practice's facts, counted at the first menu

  function show() {
    const on = before && pageShown.targets === 'choices' && offered.checked && facts > 0;
    button.classList.toggle('offered', on);
    button.disabled = !on;
    pageShown.todayOnBar = on;
  }

  // What the screen's targets are for changed ('choices', 'answers' or 'none').
  function targets(kind) {
    if (kind === 'choices' && before && facts === null) {
      const child = pageChildren.chosen();
      facts = child === null ? 0 : pageChildren.todaysFacts(child.folder);
    } else if (kind !== 'choices' && (facts !== null || kind === 'answers')) {
      before = false;  // a set, a clear, the review's notice or the end: the menu was left
    }
    show();
  }

  button.addEventListener('click', () => {
    if (button.disabled) return;
    before = false;
    show();
    pagePicture.canvas.focus({preventScroll: true});  // the keys stay the drill's
    pageInput.push(pageInput.Kind.today, 0, 0, 0);
  });
  offered.addEventListener('change', show);

  pageShown.todayOnBar = false;
  return {targets};
})();
