/*
 * Builds the text of history.csv lines from values handed in, keeping no state. Both line builders
 * join a time, a set name and a block of numeric fields, and neither adds a line end.
 */
#include "records/practice_log_lines.h"

#include <cmath>
#include <cstdio>

#include "records/menu_sets.h"

namespace kuku {

std::string_view SetLogName(int menu_item) {
  return MenuSetOf(menu_item).log_name;
}

std::string LogTimeText(const LocalTime& at) {
  // Floored, so a fraction never rounds up into the next second: 36005.7 becomes 36005, then 10,
  // 00 and 05.
  const auto whole = static_cast<int>(std::floor(at.seconds));
  char text[32];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return DateText(at.date) + text;
}

std::string QuestionLogLine(const LocalTime& at, int menu_item, int round, int question,
                            const ProblemRecord& problem, int wrong, bool right, float seconds) {
  char fields[64];
  // Round 3, question 2, 7x8 right after one wrong try in 4.26 seconds gives ",3,2,7x8,1,1,4.3".
  std::snprintf(fields, sizeof fields, ",%d,%d,%dx%d,%d,%d,%.1f", round, question,
                problem.multiplicand, problem.multiplier, wrong, right ? 1 : 0, seconds);
  return LogTimeText(at) + "," + std::string(SetLogName(menu_item)) + fields;
}

std::string RoundLogLine(const LocalTime& at, int menu_item, int round, int points, int seconds,
                         int remaining) {
  char fields[48];
  std::snprintf(fields, sizeof fields, ",%d,%d,%d,%d", round, points, seconds, remaining);
  return std::string(kRoundLineKind) + "," + LogTimeText(at) + "," +
         std::string(SetLogName(menu_item)) + fields;
}

}  // namespace kuku
