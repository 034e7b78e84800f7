// A child's record as a page: the child's report, as kuku report makes it from the same
// files, with the child's name on it and the files inside it. Opened in a browser it fetches
// and runs nothing.
#pragma once

#include <string>

#include "platform/calendar.h"
#include "records/child_record.h"
#include "records/practice_history.h"
#include "report/progress_summary.h"
#include "texts/language.h"

namespace kuku {

// What the report tells from the record's files; `history`, when given, gets the log as read.
ProgressSummary SummarizeRecord(const ChildRecord& record, PracticeHistory* history = nullptr);

std::string RecordPage(const ChildRecord& record, Language language = Language::kJapanese);

// kuku-hana-2025-05-01.html; kuku-2025-05-01.html for a record with no child's name.
std::string RecordFileName(const std::string& child, const CalendarDate& date);

}  // namespace kuku
