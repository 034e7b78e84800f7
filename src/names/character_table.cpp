/*
 * Finds the run of code points holding a character by binary search and answers its kind or script
 * from it.
 */
#include "names/character_table.h"

#include <algorithm>

namespace kuku {

namespace {

// The run holding c, or nothing.
const CharacterRun* RunOf(char32_t c) {
  const CharacterRun* end = kCharacterRuns + kCharacterRunCount;
  // upper_bound gives the first run starting after c, so only the run before it can hold c.
  const CharacterRun* run = std::upper_bound(
      kCharacterRuns, end, c, [](char32_t code, const CharacterRun& r) { return code < r.first; });
  if (run == kCharacterRuns) return nullptr;
  --run;
  return c <= run->last ? run : nullptr;
}

}  // namespace

CharacterKind KindInTable(char32_t c) {
  const CharacterRun* run = RunOf(c);
  return run != nullptr ? run->kind : CharacterKind::kControl;
}

std::string_view ScriptInTable(char32_t c) {
  const CharacterRun* run = RunOf(c);
  return kScriptNames[run != nullptr ? run->script : 0];
}

}  // namespace kuku
