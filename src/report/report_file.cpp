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
constexpr std::uintmax_t kLargestLogRead = std::uintmax_t{64} << 20;

int Fail(const std::string& message) {
  std::cerr << "kuku report: " << message << std::endl;
  return kExitFailure;
}

// The newest part of the log, from a line's start; nothing when there is no log.
std::optional<std::string> ReadLog(const std::filesystem::path& path, std::string& error) {
  std::error_code code;
  if (!std::filesystem::exists(path, code)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  if (!in || code) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  const bool cut = size > kLargestLogRead;
  if (cut) in.seekg(static_cast<std::streamoff>(size - kLargestLogRead));
  std::ostringstream text;
  text << in.rdbuf();
  std::string log = text.str();
  if (cut) log.erase(0, log.find('\n') == std::string::npos ? log.size() : log.find('\n') + 1);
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
  const std::optional<std::string> log = ReadLog(folder / kPracticeLogFile, error);
  if (!error.empty()) return Fail(error);
  const std::optional<ProblemTable> progress = ReadProgressFile(files, error);
  if (!error.empty()) return Fail(error);

  const ProgressSummary summary = SummarizeProgress(ParseHistory(log.value_or("")), progress);
  if (!WritePage(page, ReportPage(summary), error)) return Fail(error);
  std::cout << page.string() << std::endl;
  return kExitEnded;
}

}  // namespace kuku
