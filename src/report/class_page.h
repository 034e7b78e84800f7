// The class overview as one self-contained page for a teacher (A4 landscape in print, nothing
// fetched or run), and as CSV for a spreadsheet: a row per child, a column per fact.
#pragma once

#include <string>

#include "report/class_overview.h"
#include "texts/language.h"

namespace kuku {

// Children's rows come in groups of this many, each folded but the first, so that a page of
// a whole district opens at once; a class fits in one group and prints whole.
inline constexpr int kClassGroupSize = 100;

std::string ClassPage(const ClassOverview& overview, Language language = Language::kJapanese);

// name,file,last practised,mastered,getting there,still missed,not yet,sets finished in 30
// days, then the 72 facts in the drill's order (2x1 ...), each "mastered", "getting",
// "missed" or "not yet".
std::string ClassCsv(const ClassOverview& overview);

}  // namespace kuku
