#include "report/report_file.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/plain_io.h"
#include "platform/runtime_error.h"
#include "platform/whole_file.h"
#include "records/practice_history.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"
#include "report/progress_summary.h"
#include "report/report_page.h"

namespace kuku {

namespace {

// Far more than years of daily practice; the report reads at most the newest part of a log
// longer than this.
constexpr size_t kLargestLogRead = size_t{64} << 20;

// The local date now: the day today's practice is chosen for.
CalendarDate LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Fail(const std::string& message) {
  WriteLine(stderr, "kuku report: " + message);
  return kExitFailure;
}

// The newest part of the log, from a line's start; nothing when there is no log. Only a
// regular file is read, so that a pipe or a device in its place cannot hold the report up.
std::optional<std::string> ReadLog(const Files& files, std::string& error) {
  std::vector<uint8_t> bytes;
  try {
    bytes = files.ReadSuffix(kPracticeLogFile, kLargestLogRead);
  } catch (const RuntimeError& failure) {
    if (failure.code() == kFileNotFound) return std::nullopt;
    error = "cannot read " + (files.Folder() / kPracticeLogFile).string();
    return std::nullopt;
  }
  std::string log(bytes.begin(), bytes.end());
  if (bytes.size() == kLargestLogRead) {
    const size_t line_end = log.find('\n');
    log.erase(0, line_end == std::string::npos ? log.size() : line_end + 1);
  }
  return log;
}

// The progress file's records; nothing when the folder has none.
std::optional<ProblemTable> ReadProgressFile(const Files& files, Language language,
                                             std::string& error) {
  try {
    return ReadProgressIfAny(files);
  } catch (const RuntimeError& failure) {
    error = std::string(kProgressFile) + ": " + RuntimeErrorMessage(failure.code(), language);
    return std::nullopt;
  }
}

// Saved whole, as the progress file is: a reader, or another report written to the same place
// at the same moment, finds one whole page or the other, never a mix.
bool SavePage(const SaveTarget& target, const std::filesystem::path& path, const std::string& page,
              std::string& error) {
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(page.data()), page.size());
  if (const int failed = SaveWhole(target, bytes); failed != 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(failed);
    return false;
  }
  return true;
}

bool PrintPage(const std::string& page, std::string& error) {
  if (WriteAll(stdout, page)) return true;
  error = "cannot write the page to standard output";
  return false;
}

// The local day now: the day the page says it was made.
CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace

int WriteReport(const std::filesystem::path& folder, const std::filesystem::path& page,
                Language language, const ReportFrame& asked) {
  ReportFrame frame = asked;
  if (!frame.made) frame.made = Today();
  // Where the page goes is looked at first, so that nothing is read for a place refused.
  const bool printed = page == kPageToStandardOutput;
  SaveTarget target;
  if (!printed) {
    target = FindSaveTarget(page);
    if (target.kind == SaveTarget::Kind::kOther) {
      if (target.error != 0) {
        return Fail("cannot write " + page.string() + ": " + std::strerror(target.error));
      }
      Fail(page.string() +
           " is not a regular file (nor a link to one); the page is written only "
           "to a file, or with --out - to standard output");
      return kExitBadInput;
    }
  }

  const Files files{folder};
  std::string error;
  std::optional<std::string> log;
  std::optional<ProblemTable> progress;
  // A data folder not made yet holds no practice: its page says so.
  std::error_code code;
  if (std::filesystem::exists(folder, code)) {
    log = ReadLog(files, error);
    if (!error.empty()) return Fail(error);
    progress = ReadProgressFile(files, language, error);
    if (!error.empty()) return Fail(error);
  }

  const PracticeHistory history = ParseHistory(log.value_or(""));
  ProgressSummary summary = SummarizeProgress(history, progress);
  AddTodaysPractice(summary, history, progress, LocalToday());
  if (printed)
    return PrintPage(ReportPage(summary, language, frame), error) ? kExitEnded : Fail(error);
  if (!SavePage(target, page, ReportPage(summary, language, frame), error)) return Fail(error);
  WriteLine(stdout, page.string());
  return kExitEnded;
}

}  // namespace kuku
