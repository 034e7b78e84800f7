// The kinds of characters as runs of code points, for a build without libunistring: made by
// kuku-character-table from libunistring at build time, as the font table is from Unifont.
#pragma once

#include <cstddef>

#include "names/characters.h"

namespace kuku {

struct CharacterRun {
  char32_t first;
  char32_t last;
  CharacterKind kind;
};

// Runs in order of their code points, without gaps from U+0000 to U+10FFFF.
extern const CharacterRun kCharacterRuns[];
extern const size_t kCharacterRunCount;

CharacterKind KindInTable(char32_t c);

}  // namespace kuku
