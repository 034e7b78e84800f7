/*
 * Turns the files carried in a child's record into a report summary, an HTML page with that record
 * inside it, and a dated name for the page.
 */
#include "report/record_page.h"

#include <optional>
#include <span>

#include "records/practice_history.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"
#include "report/report_page.h"

namespace kuku {

ProgressSummary SummarizeRecord(const ChildRecord& record, PracticeHistory* history) {
  const CarriedFile* log = record.Find(kPracticeLogFile);
  const CarriedFile* progress = record.Find(kProgressFile);
  // Stays empty when the record carries no progress file, so the summary can tell that from a
  // table of zeros.
  std::optional<ProblemTable> table;
  if (progress != nullptr) {
    table = ProgressFromBytes(std::span(reinterpret_cast<const uint8_t*>(progress->bytes.data()),
                                        progress->bytes.size()));
  }
  PracticeHistory read = ParseHistory(log != nullptr ? log->bytes : "");
  ProgressSummary summary = SummarizeProgress(read, table);
  // Moved out only now, because SummarizeProgress above still had to read it.
  if (history != nullptr) *history = std::move(read);
  return summary;
}

std::string RecordPage(const ChildRecord& record, Language language) {
  return ReportPage(SummarizeRecord(record), language, {record.child, true, RecordBlock(record)});
}

std::string RecordFileName(const std::string& child, const CalendarDate& date) {
  return "kuku-" + (child.empty() ? std::string() : child + "-") + DateText(date) + ".html";
}

}  // namespace kuku
