// Texts handed to the program's own functions: UTF-8 bytes in its memory, ended by a NUL,
// for the length of one call.
// Uses: nothing.
function pageWithText(texts, call) {
  const copies = texts.map((text) => {
    const bytes = new TextEncoder().encode(text);
    const copy = Module._malloc(bytes.length + 1);
    HEAPU8.set(bytes, copy);
    HEAPU8[copy + bytes.length] = 0;
    return {copy, length: bytes.length};
  });
  try {
    return call(copies);
  } finally {
    for (const text of copies) Module._free(text.copy);
  }
}
