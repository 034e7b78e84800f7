// The kinds and scripts of characters as runs of code points, for a build without libunistring:
// made by kuku-character-table from libunistring at build time, as the font table is from Unifont.
#pragma once

#include <cstddef>
#include <string_view>

#include "names/characters.h"

namespace kuku {

struct CharacterRun {
  char32_t first;
  char32_t last;
  CharacterKind kind;
  unsigned char script;  // its name in kScriptNames
};

// Runs in order of their code points, without gaps from U+0000 to U+10FFFF.
extern const CharacterRun kCharacterRuns[];
extern const size_t kCharacterRunCount;
// The scripts' names as libunistring gives them; the first is "" (no script).
extern const char* const kScriptNames[];

CharacterKind KindInTable(char32_t c);
std::string_view ScriptInTable(char32_t c);

}  // namespace kuku
