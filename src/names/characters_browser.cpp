// Children's names in the browser, which has no libunistring: the kinds of characters from
// the table made from it at build time (kinds and scripts), and the browser's own composition.
#include <emscripten.h>

#include <cstdlib>

#include "names/character_table.h"
#include "names/characters.h"

namespace kuku {

namespace {

// The composed text in bytes the program frees; a NUL inside the text is kept.
EM_JS(char*, kuku_compose, (const char* text, size_t length, size_t* composed_length), {
  const composed = new TextDecoder().decode(HEAPU8.subarray(text, text + length)).normalize('NFC');
  const bytes = new TextEncoder().encode(composed);
  const copy = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, copy);
  HEAPU32[composed_length >> 2] = bytes.length;
  return copy;
});

}  // namespace

CharacterKind KindOf(char32_t c) {
  return KindInTable(c);
}

std::string_view ScriptOf(char32_t c) {
  return ScriptInTable(c);
}

bool Compose(std::string_view utf8, std::string& composed) {
  size_t length = 0;
  char* bytes = kuku_compose(utf8.data(), utf8.size(), &length);
  if (bytes == nullptr) return false;
  composed.assign(bytes, length);
  std::free(bytes);
  return true;
}

}  // namespace kuku
