/*
 * Looks up a character's kind by binary search over the sorted runs.
 */
#include "names/character_table.h"

#include <algorithm>

namespace kuku {

CharacterKind KindInTable(char32_t c) {
  const CharacterRun* end = kCharacterRuns + kCharacterRunCount;
  const CharacterRun* run = std::upper_bound(
      kCharacterRuns, end, c, [](char32_t code, const CharacterRun& r) { return code < r.first; });
  // upper_bound finds the first run that starts after c, so only the run before it can hold c.
  if (run == kCharacterRuns) return CharacterKind::kControl;
  --run;
  return c <= run->last ? run->kind : CharacterKind::kControl;
}

}  // namespace kuku
