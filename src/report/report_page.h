// The report as one self-contained HTML page in the language asked for: no network, no scripts, one
// A4 page in print. Every colour goes with a mark and a border of its own, so the page reads in
// black and white and for colour-blind readers.
#pragma once

#include <string>

#include "report/progress_summary.h"
#include "texts/language.h"

namespace kuku {

std::string ReportPage(const ProgressSummary& summary, Language language = Language::kJapanese);

// The set's name as the menu shows it: ２のだん, ２・５のだん, おさらい.
std::string SetMenuName(const std::string& set, Language language = Language::kJapanese);

}  // namespace kuku
