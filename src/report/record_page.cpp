/*
 * Makes a child's record into one HTML page from the files the record carries, with no folder
 * read. SummarizeRecord parses the carried log and progress file into a summary; RecordPage adds
 * today's practice for the day of the export, fills a ReportFrame and hands both to ReportPage. A
 * file the record lacks counts as an empty log or as no progress table.
 */
#include "report/record_page.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <span>

#include "records/practice_history.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"
#include "report/report_page.h"

namespace kuku {

namespace {

// The local day of a moment written 2025-05-01T10:00:00Z, as the report made then saw it.
std::optional<CalendarDate> LocalDateOf(const std::string& utc) {
  std::tm at{};
  if (std::sscanf(utc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &at.tm_year, &at.tm_mon, &at.tm_mday,
                  &at.tm_hour, &at.tm_min, &at.tm_sec) != 6) {
    return std::nullopt;
  }
  // tm counts years from 1900 and months from 0, so 2025-05 becomes 125 and 4.
  at.tm_year -= 1900;
  at.tm_mon -= 1;
  // timegm takes the fields as UTC; where clocks are nine hours ahead, 2025-05-01T20:00:00Z gives
  // 2 May.
  const std::time_t moment = timegm(&at);
  std::tm local{};
  if (moment == -1 || localtime_r(&moment, &local) == nullptr) return std::nullopt;
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

ProgressSummary SummarizeRecord(const ChildRecord& record, PracticeHistory* history) {
  const CarriedFile* log = record.Find(kPracticeLogFile);
  const CarriedFile* progress = record.Find(kProgressFile);
  std::optional<ProblemTable> table;
  if (progress != nullptr) {
    table = ProgressFromBytes(std::span(reinterpret_cast<const uint8_t*>(progress->bytes.data()),
                                        progress->bytes.size()));
  }
  PracticeHistory read = ParseHistory(log != nullptr ? log->bytes : "");
  ProgressSummary summary = SummarizeProgress(read, table);
  // Moved out last, because SummarizeProgress still reads it above.
  if (history != nullptr) *history = std::move(read);
  return summary;
}

std::string RecordPage(const ChildRecord& record, Language language) {
  PracticeHistory history;
  ProgressSummary summary = SummarizeRecord(record, &history);
  // Today's practice as it stood on the day the record was made, as the report showed it then.
  if (const std::optional<CalendarDate> made = LocalDateOf(record.exported)) {
    // Parsed a second time, since SummarizeRecord gives back the history but not the table.
    std::optional<ProblemTable> table;
    if (const CarriedFile* progress = record.Find(kProgressFile)) {
      table = ProgressFromBytes(std::span(reinterpret_cast<const uint8_t*>(progress->bytes.data()),
                                          progress->bytes.size()));
    }
    // When the export moment cannot be read this is skipped, and the page has no section for
    // today.
    AddTodaysPractice(summary, history, table, *made);
  }
  ReportFrame frame;
  frame.child = record.child;
  frame.sealed = true;
  frame.carried = RecordBlock(record);
  frame.made = LocalDateOf(record.exported);  // the day it was made
  return ReportPage(summary, language, frame);
}

std::string RecordFileName(const std::string& child, const CalendarDate& date) {
  return "kuku-" + (child.empty() ? std::string() : child + "-") + DateText(date) + ".html";
}

}  // namespace kuku
