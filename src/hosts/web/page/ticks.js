// The program's ticks, from the page's timers: asleep through the quiet ones until input
// comes; and the time of day.
// Uses: pageInput, pageShown.
const pageTicks = (() => {
  const kSecondsInDay = 86400;

  // The ticks fall every `tick` ms after `start`. Sleeps until the last of `most` ticks, or,
  // when input comes first, until the tick after it; resolves to the ticks passed.
  function sleep(start, tick, most) {
    pageShown.wakeUps += 1;
    return new Promise((resolve) => {
      let timer = null;
      const upTo = (ticks) => {
        clearTimeout(timer);
        timer = setTimeout(() => {
          pageInput.onArrival(null);
          pageShown.ticks += ticks;
          resolve(ticks);
        }, Math.max(0, start + ticks * tick - performance.now()));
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
