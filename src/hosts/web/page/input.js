// The pointer's and keys' events, queued until the program takes them at its next tick.
// Uses: pageCodes, pageShown.
const pageInput = (() => {
  // The input kinds, buttons and keys as the program numbers them (codes.js).
  const Kind = pageCodes.input;
  const Button = pageCodes.buttons;
  const kEscape = pageCodes.keys.Escape;
  const kEscapeTwiceMs = 500;

  const queue = [];  // [kind, x, y, button or key]
  let arrived = null;  // called at the next event: the program's sleep ends

  function push(kind, x, y, code) {
    queue.push([kind, x, y, code]);
    pageShown.inputs += 1;
    if (arrived !== null) {
      const call = arrived;
      arrived = null;
      call();
    }
  }

  // The next event into the program's int[4]; 0 when there is none.
  function take(event) {
    const next = queue.shift();
    if (next === undefined) return 0;
    HEAP32.set(next, event >> 2);
    pageShown.inputsTaken += 1;
    return 1;
  }

  // The browser lets a captured pointer go at Escape, and may keep that key from the page:
  // the release is the program's Escape, and the key itself, if it comes too, is not a second.
  let escapeAt = -Infinity;
  function escape() {
    const now = performance.now();
    if (now - escapeAt < kEscapeTwiceMs) return;
    escapeAt = now;
    push(Kind.key, 0, 0, kEscape);
  }

  return {
    Kind,
    Button,
    push,
    take,
    escape,
    waiting: () => queue.length > 0,
    onArrival: (call) => (arrived = call),
  };
})();
