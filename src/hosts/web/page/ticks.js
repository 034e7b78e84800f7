// The program's ticks, from the page's timers: asleep through the quiet ones until input
// comes, the page turning blinking text meanwhile; and the time of day.
// Uses: pageInput, pagePicture, pageShown.
const pageTicks = (() => {
  const kSecondsInDay = 86400;

  // The ticks passed: those the program has taken, and those of its sleep so far, short of
  // the one it wakes at (so all of a sleep's count only once the program woke at its end).
  let taken = 0;
  let asleep = null;  // {start, tick, wake}
  Object.defineProperty(pageShown, 'ticks', {
    enumerable: true,
    get: () => taken + (asleep === null ? 0 : Math.max(0, Math.min(asleep.wake - 1,
        Math.floor((performance.now() - asleep.start) / asleep.tick)))),
  });

  // The ticks fall every `tick` ms after `start`. Sleeps until the last of `most` ticks, or,
  // when input comes first, until the tick after it; resolves to the ticks passed. Blinking
  // text handed over for this sleep turns at its ticks on the way, before a wake at the same.
  function sleep(start, tick, most) {
    pageShown.wakeUps += 1;
    const blinking = pagePicture.takeBlinking();
    return new Promise((resolve) => {
      let timer = null;
      let wake = most;
      asleep = {start, tick, wake};
      let turn = blinking === null ? Infinity : blinking.firstTurn;
      const next = () => {
        clearTimeout(timer);
        const at = Math.min(wake, turn);
        timer = setTimeout(() => {
          if (at === turn) {
            pagePicture.turnBlinking(blinking);
            turn += blinking.halfPeriod;
          }
          if (at !== wake) {
            next();
            return;
          }
          pageInput.onArrival(null);
          asleep = null;
          taken += wake;
          resolve(wake);
        }, Math.max(0, start + at * tick - performance.now()));
      };
      const upTo = (ticks) => {
        wake = ticks;
        asleep.wake = ticks;
        next();
      };
      if (pageInput.waiting() || most <= 1) {
        upTo(1);
        return;
      }
      upTo(most);
      pageInput.onArrival(() =>
        upTo(Math.min(most, Math.max(1, Math.ceil((performance.now() - start) / tick)))));
    });
  }

  function timeOfDay() {
    const now = new Date();
    const t = now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
        now.getMilliseconds() / 1000;
    return t < kSecondsInDay ? t : kSecondsInDay - 0.01;
  }

  return {sleep, timeOfDay};
})();
