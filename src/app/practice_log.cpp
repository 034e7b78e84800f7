#include "app/practice_log.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/program_state.h"

namespace kuku {

namespace {

// By menu item; the items that play nothing have none.
constexpr std::array<std::string_view, 19> kSetNames = {
    "",    "2",   "3",    "4",   "5",   "6",    "7",   "8",      "9", "",
    "2.5", "3.4", "2345", "6.7", "8.9", "6789", "2-9", "review", ""};

void Append(Machine& m, ProgramState& s, const std::string& line) {
  if (!s.log_kept) return;
  std::string error;
  if (m.files.AppendLine(kPracticeLogFile, kPracticeLogHeader, line, error)) return;
  s.log_kept = false;
  std::cerr << "kuku: the practice log is not being kept: " << kPracticeLogFile << ": " << error
            << std::endl;
}

}  // namespace

std::string_view SetLogName(int menu_item) {
  if (menu_item < 0 || menu_item >= static_cast<int>(kSetNames.size())) return {};
  return kSetNames[static_cast<size_t>(menu_item)];
}

std::string LogTimeText(const LocalTime& at) {
  const auto whole = static_cast<int>(std::floor(at.seconds));
  char text[32];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return DateText(at.date) + text;
}

std::string QuestionLogLine(const LocalTime& at, int menu_item, int round, int question,
                            const ProblemRecord& problem, int wrong, bool right, float seconds) {
  char fields[64];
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

void LogQuestionEnd(Machine& m, ProgramState& s, const ProblemRecord& problem, bool right) {
  const LocalTime now = m.Now();
  float seconds = now.seconds - s.question_shown;
  if (seconds < 0) seconds += kSecondsPerDay;  // the question went on past midnight
  Append(m, s,
         QuestionLogLine(now, s.menu_item, s.round, s.question, problem, s.tries_failed, right,
                         seconds));
}

void LogRoundResult(Machine& m, ProgramState& s, int points, int seconds) {
  Append(m, s,
         RoundLogLine(m.Now(), s.menu_item, s.round, points, seconds, s.set.count - s.solved));
}

}  // namespace kuku
