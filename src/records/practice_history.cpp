/*
 * Turns the text of a practice log into questions and rounds, kept in the order of their lines,
 * and counts the lines it cannot read instead of failing. Each line is cut at its commas, tried as
 * a question and then as a round. The small readers below check both the shape and the range of a
 * field, so a single bad field leaves out its whole line. They fill their results as they go, so a
 * result means something only when its reader returned true.
 */
#include "records/practice_history.h"

#include <array>

#include "platform/host.h"
#include "records/menu_sets.h"
#include "records/practice_log_lines.h"

namespace kuku {

namespace {

// The fields of a line; a line with more than a line of the log has counts as one too many.
struct LineFields {
  // One more than a question's 8 fields; a round has 7. A ninth field is thus enough to show that
  // a line is too long.
  static constexpr size_t kMost = 9;
  std::array<std::string_view, kMost> field;
  size_t count = 0;
  size_t size() const { return count; }
  std::string_view operator[](size_t i) const { return field[i]; }
};

LineFields Fields(std::string_view line) {
  LineFields fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    // Without a comma the count is still larger than what remains, so substr takes the rest of the
    // line.
    fields.field[fields.count++] = line.substr(start, comma - start);
    if (comma == std::string_view::npos || fields.count == LineFields::kMost) return fields;
    start = comma + 1;
  }
}

// Digits only, within [low, high].
bool ReadInt(std::string_view text, int low, int high, int& value) {
  // Nine digits make at most 999999999, which fits an int, so the sum below cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  int parsed = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    parsed = parsed * 10 + (c - '0');
  }
  if (parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

// YYYY-MM-DDTHH:MM:SS
bool ReadTime(std::string_view text, LogTime& at) {
  if (text.size() != 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
  int hours = 0, minutes = 0, seconds = 0;
  if (!ParseDate(text.substr(0, 10), at.date) || !ReadInt(text.substr(11, 2), 0, 23, hours) ||
      !ReadInt(text.substr(14, 2), 0, 59, minutes) ||
      !ReadInt(text.substr(17, 2), 0, 59, seconds)) {
    return false;
  }
  // Seconds since midnight: 09:58:12 gives 32400 + 3480 + 12 = 35892.
  at.seconds = hours * 3600 + minutes * 60 + seconds;
  return true;
}

// Whole seconds, a point and one tenth: 2.4
bool ReadTenths(std::string_view text, double& seconds) {
  const size_t point = text.find('.');
  int whole = 0, tenth = 0;
  // Exactly one digit must follow the point: in "2.4" the point is at 1 and the size is 3.
  if (point == std::string_view::npos || point + 2 != text.size() ||
      !ReadInt(text.substr(0, point), 0, 99999999, whole) ||
      !ReadInt(text.substr(point + 1), 0, 9, tenth)) {
    return false;
  }
  seconds = whole + tenth / 10.0;
  return true;
}

// AxB, a fact the drill asks.
bool ReadFact(std::string_view text, int& multiplicand, int& multiplier) {
  return text.size() == 3 && text[1] == 'x' && ReadInt(text.substr(0, 1), 2, 9, multiplicand) &&
         ReadInt(text.substr(2, 1), 1, 9, multiplier);
}

bool ReadQuestion(const LineFields& f, LoggedQuestion& q) {
  int right = 0;
  if (f.size() != 8 || !ReadTime(f[0], q.at) || !IsLoggedSetName(f[1]) ||
      !ReadInt(f[2], 1, 32767, q.round) || !ReadInt(f[3], 1, 10, q.question) ||
      !ReadFact(f[4], q.multiplicand, q.multiplier) || !ReadInt(f[5], 0, 3, q.wrong) ||
      !ReadInt(f[6], 0, 1, right) || !ReadTenths(f[7], q.seconds)) {
    return false;
  }
  q.set = std::string(f[1]);
  q.right = right == 1;
  // Three wrong tries end a question unanswered, and only they do.
  return q.right == (q.wrong < 3);
}

bool ReadRound(const LineFields& f, LoggedRound& r) {
  // A question needs 8 fields and a round 7, so no line can pass as both.
  if (f.size() != 7 || f[0] != kRoundLineKind || !ReadTime(f[1], r.at) || !IsLoggedSetName(f[2]) ||
      !ReadInt(f[3], 1, 32767, r.round) || !ReadInt(f[4], 0, 100, r.points) ||
      !ReadInt(f[5], 0, kSecondsPerDay, r.seconds) || !ReadInt(f[6], 0, 72, r.remaining)) {
    return false;
  }
  r.set = std::string(f[2]);
  return true;
}

}  // namespace

bool IsLoggedSetName(std::string_view set) {
  // The menu's table has empty log names for items that play no set, so an empty field must not
  // reach the comparison.
  if (set.empty()) return false;
  for (int item = 1; item <= kTodayItem; ++item) {
    if (SetLogName(item) == set) return true;
  }
  return false;
}

PracticeHistory ParseHistory(std::string_view text) {
  PracticeHistory history;
  // A question's line is about 40 bytes.
  history.questions.reserve(text.size() / 40);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      ++history.left_out;  // cut short: its end never reached the disk
      break;
    }
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Dropped before the fields are read, since "2.4\r" would fail as tenths and lose the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line == kPracticeLogHeader) continue;
    const LineFields fields = Fields(line);
    // Made anew for each line, because a failed read may leave some members set.
    LoggedQuestion question;
    LoggedRound round;
    if (ReadQuestion(fields, question)) {
      history.questions.push_back(std::move(question));
    } else if (ReadRound(fields, round)) {
      history.rounds.push_back(std::move(round));
    } else {
      ++history.left_out;
    }
  }
  return history;
}

}  // namespace kuku
