#include "report/report_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/runtime_error.h"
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

int Fail(const std::string& message) {
  std::cerr << "kuku report: " << message << std::endl;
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
std::optional<ProblemTable> ReadProgressFile(const Files& files, std::string& error) {
  try {
    return ReadProgressIfAny(files);
  } catch (const RuntimeError& failure) {
    error = std::string(kProgressFile) + ": " + failure.what();
    return std::nullopt;
  }
}

// Written beside its place and renamed over it, so that a reader never sees half a page.
bool WritePage(const std::filesystem::path& path, const std::string& page, std::string& error) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << page;
    out.flush();
    if (!out) {
      error = "cannot write " + path.string() + ": " + std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    error = "cannot write " + path.string() + ": " + code.message();
    std::filesystem::remove(temporary, code);
    return false;
  }
  return true;
}

}  // namespace

int WriteReport(const std::filesystem::path& folder, const std::filesystem::path& page) {
  const Files files{folder};
  std::string error;
  const std::optional<std::string> log = ReadLog(files, error);
  if (!error.empty()) return Fail(error);
  const std::optional<ProblemTable> progress = ReadProgressFile(files, error);
  if (!error.empty()) return Fail(error);

  const ProgressSummary summary = SummarizeProgress(ParseHistory(log.value_or("")), progress);
  if (!WritePage(page, ReportPage(summary), error)) return Fail(error);
  std::cout << page.string() << std::endl;
  return kExitEnded;
}

}  // namespace kuku
