/*
 * Reads the two records of a run folder and passes them to the chooser, turning a failed read of
 * either into an empty one.
 */
#include "practice/todays_files.h"

#include <optional>
#include <string>

#include "platform/runtime_error.h"
#include "records/practice_log_lines.h"
#include "records/progress_file.h"

namespace kuku {

namespace {

// 64 MiB, which is 67,108,864 bytes.
constexpr size_t kLargestLogRead = size_t{64} << 20;

}  // namespace

PracticeHistory ReadPracticeHistory(const Files& files) {
  std::vector<uint8_t> bytes;
  try {
    bytes = files.ReadSuffix(kPracticeLogFile, kLargestLogRead);
  } catch (const RuntimeError&) {
    return {};
  }
  // Only a view: bytes must live until the parsing is done.
  std::string_view log(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Cut at the front: start at the first whole line.
  if (bytes.size() == kLargestLogRead) {
    const size_t line_end = log.find('\n');
    // With no line end at all, nothing is left to parse.
    log.remove_prefix(line_end == std::string_view::npos ? log.size() : line_end + 1);
  }
  return ParseHistory(log);
}

TodaysPractice ReadTodaysPractice(const Files& files, const CalendarDate& today) {
  std::optional<ProblemTable> progress;
  try {
    progress = ReadProgressIfAny(files);
  } catch (const RuntimeError&) {
    progress.reset();
  }
  return ChooseTodaysPractice(ReadPracticeHistory(files), progress, today);
}

}  // namespace kuku
