#include "records/log_union.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "records/practice_log_lines.h"

namespace kuku {

namespace {

// 2025-05-01T10:00:12
constexpr size_t kTimeLength = 19;

struct Line {
  std::string_view time;  // the time of the line, or of the last line before it that had one
  std::string_view text;
};

bool LooksLikeTime(std::string_view text) {
  return text.size() >= kTimeLength && text[4] == '-' && text[7] == '-' && text[10] == 'T';
}

std::string_view TimeOf(std::string_view line) {
  const std::string kind = std::string(kRoundLineKind) + ",";
  if (line.starts_with(kind)) line.remove_prefix(kind.size());
  return LooksLikeTime(line) ? line.substr(0, kTimeLength) : std::string_view();
}

// The lines of a log, less its header and empty lines.
std::vector<Line> LinesOf(std::string_view log) {
  std::vector<Line> lines;
  std::string_view time;
  while (!log.empty()) {
    const size_t end = std::min(log.find('\n'), log.size());
    std::string_view text = log.substr(0, end);
    log.remove_prefix(std::min(end + 1, log.size()));
    // A line saved by an editor with CR LF line ends is the same line as its LF twin.
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty() || text == kPracticeLogHeader) continue;
    if (const std::string_view t = TimeOf(text); !t.empty()) time = t;
    lines.push_back({time, text});
  }
  return lines;
}

}  // namespace

std::string UniteLogs(std::string_view ours, std::string_view theirs) {
  std::vector<Line> lines = LinesOf(ours);
  std::unordered_set<std::string_view> seen;
  for (const Line& line : lines) seen.insert(line.text);
  bool added = false;
  for (const Line& line : LinesOf(theirs)) {
    if (!seen.insert(line.text).second) continue;
    lines.push_back(line);
    added = true;
  }
  if (!added) return std::string(ours);

  // Times of this fixed form sort as text. Stability keeps the order within a log and puts ours
  // first at equal times.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.time < b.time; });
  std::string united = std::string(kPracticeLogHeader) + "\n";
  for (const Line& line : lines) {
    united += line.text;
    united += '\n';
  }
  return united;
}

}  // namespace kuku
