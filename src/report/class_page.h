// The class overview as one self-contained page for a teacher (A4 landscape in print, nothing
// fetched or run), and as CSV for a spreadsheet: a row for the class and one per child, two
// columns per fact.
#pragma once

#include <string>

#include "report/class_overview.h"
#include "texts/language.h"

namespace kuku {

// Children's rows come in groups of this many, each folded but the first, so that a page of
// a whole district opens at once; a class fits in one group and prints whole.
inline constexpr int kClassGroupSize = 100;

std::string ClassPage(const ClassOverview& overview, Language language = Language::kJapanese);

// The same as CSV for a spreadsheet, in the page's language, with a byte-order mark (a
// spreadsheet in Japan reads UTF-8 only with it): a header; a row for the class as a whole;
// then a row per child in the page's order: name, file, last practised (YYYY-MM-DD), whether
// the child is flagged for no practice, the facts still missed / getting there / mastered /
// not yet, the sets finished in 30 days; then for each fact 2x1 ... 9x9 its state and the
// wrong tries in its last three times asked (for the class: "8 of 9" and their sum).
std::string ClassCsv(const ClassOverview& overview, Language language = Language::kJapanese);

}  // namespace kuku
