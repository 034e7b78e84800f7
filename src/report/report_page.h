// The report as one self-contained HTML page in the language asked for: no network, no scripts, one
// A4 page in print. Every colour goes with a mark and a border of its own, so the page reads in
// black and white and for colour-blind readers.
#pragma once

#include <optional>
#include <string>

#include "platform/calendar.h"
#include "records/child_record.h"
#include "report/progress_summary.h"
#include "texts/language.h"

namespace kuku {

// What a page adds to the report: for a child's record, the child's name, a policy that lets
// the page fetch and run nothing, and the record's block.
struct ReportFrame {
  std::string child;    // shown on the page when not empty
  bool sealed = false;  // carries a Content-Security-Policy that forbids any connection
  std::string carried;  // put as it is at the end of the body
  // Where the record is kept, said under the heading: the browser's storage, on the page.
  enum class Storage { kUnsaid, kKept, kMayBeCleared, kNotKept };
  Storage storage = Storage::kUnsaid;
  // DATA CLEAR's kept progress (test.dat.before-clear) is in the folder and differs from
  // test.dat: the page says how to bring it back.
  bool cleared_kept = false;
  // The day the page was made, said under the heading; WriteReport gives today when unset.
  std::optional<CalendarDate> made;
};

std::string ReportPage(const ProgressSummary& summary, Language language = Language::kJapanese,
                       const ReportFrame& frame = {});

// 4月7日（月）, as the report writes a day.
std::string DateWords(const CalendarDate& date, Language language = Language::kJapanese);

// The set's name as the menu shows it: ２のだん, ２・５のだん, おさらい.
std::string SetMenuName(const std::string& set, Language language = Language::kJapanese);

}  // namespace kuku
