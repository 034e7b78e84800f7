// Feeds arbitrary bytes to the report as its practice log, read through to the whole page:
// once alone, and once with the same bytes read as a progress file beside it, so that odd
// mistake counts meet odd lines. A real log is a good seed. Anything that ends the run (a
// crash, a sanitizer report, an exception) is a finding; so is a page that is not whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/practice_history.h"
#include "records/progress_file.h"
#include "report/progress_summary.h"
#include "report/report_page.h"

namespace {

kuku::ProblemTable ProgressOf(const uint8_t* data, size_t size) {
  kuku::ProblemTable table;
  for (int n = 1; n <= kuku::kProblemCount; ++n) {
    kuku::RecordFile::Record record{};
    const size_t at = static_cast<size_t>(n - 1) * record.size();
    if (at < size) std::copy_n(data + at, std::min(record.size(), size - at), record.begin());
    table[n] = kuku::DecodeProblem(record);
  }
  return table;
}

void Report(const kuku::PracticeHistory& history,
            const std::optional<kuku::ProblemTable>& progress) {
  const std::string page = kuku::ReportPage(kuku::SummarizeProgress(history, progress));
  if (!page.starts_with("<!DOCTYPE html>") || !page.ends_with("</html>\n")) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kuku::PracticeHistory history =
      kuku::ParseHistory(std::string_view(reinterpret_cast<const char*>(data), size));
  Report(history, std::nullopt);
  Report(history, ProgressOf(data, size));
  return 0;
}
