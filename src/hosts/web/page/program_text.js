// Texts handed to the program's own functions: UTF-8 bytes in its memory, ended by a NUL,
// for the length of one call. The program is the drill's unless another is given (the
// grown-ups', grown_ups.js).
// Uses: nothing.
function pageWithText(texts, call, program = Module) {
  const copies = texts.map((text) => {
    const bytes = new TextEncoder().encode(text);
    const copy = program._malloc(bytes.length + 1);
    program.HEAPU8.set(bytes, copy);
    program.HEAPU8[copy + bytes.length] = 0;
    return {copy, length: bytes.length};
  });
  try {
    return call(copies);
  } finally {
    for (const text of copies) program._free(text.copy);
  }
}
