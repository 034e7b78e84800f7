// What the report tells, worked out from the practice log and the progress file: how the
// child does on each fact, the facts to practise next, the days of practice, and the sets
// finished.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "practice/todays_practice.h"
#include "records/practice_history.h"
#include "records/problem_table.h"

namespace kuku {

inline constexpr int kPeriodDays = 30;
inline constexpr int kPractiseNextCount = 5;
// A fact is mastered when it was right at the first try this many times in a row, the last.
// A set goes on until each of its facts was right at the first try, so a fact's last time in
// a finished set is always right: a miss on the fact's last day of practice is what tells
// that it is still missed.
inline constexpr int kMasteredRun = 3;

enum class FactState {
  kNotYetPractised,  // not in the log
  kStillMissed,      // missed on the last day it was practised
  kGettingThere,     // not missed on the last day it was practised, not yet mastered
  kMastered,         // right at the first try the last three times it was asked
};

struct FactProgress {
  int multiplicand = 0;
  int multiplier = 0;
  FactState state = FactState::kNotYetPractised;
  int times_asked = 0;         // in the log
  int recent_wrong = 0;        // wrong tries in the last three times it was asked
  LogTime last_asked;          // when it was last asked, if it was
  LogTime last_missed;         // when it last took a wrong try, if it did
  int lifetime_mistakes = -1;  // from the progress file; -1 when the file does not have it
};

struct PracticeDay {
  CalendarDate date;
  int questions = 0;
  int first_try = 0;  // right at the first try
  double median_seconds = 0;
  std::vector<std::string> sets;  // the sets practised that day, as the log names them, in the
                                  // order of the menu
};

struct FinishedSet {
  std::string set;  // as the log names it
  int times = 0;
};

struct ProgressSummary {
  bool has_log = false;            // the log holds at least one question
  bool has_progress_file = false;  // test.dat holds at least one of the drill's problems
  // By multiplicand 2..9 and multiplier 1..9.
  std::array<std::array<FactProgress, 10>, 10> facts{};

  // The facts with the most recent trouble, the worst first, and the menu set that covers
  // them all (as the log names sets); from the progress file's counts when there is no log.
  std::vector<FactProgress> practise_next;
  std::string practise_next_set;

  // The 30 days up to the last day of practice, and the days among them with practice.
  CalendarDate period_first;
  CalendarDate period_last;
  std::vector<PracticeDay> days;
  int period_questions = 0;
  int period_first_try = 0;

  std::optional<LogTime> last_practice;
  // Sets finished within the 30 days, in the order of the menu; and in all the log.
  std::vector<FinishedSet> finished;
  int finished_in_period = 0;
  int finished_ever = 0;

  // Today's practice as it stands on the day the page is made, and each fact's step; nothing
  // until AddTodaysPractice.
  std::optional<CalendarDate> todays_date;
  TodaysPractice todays;
  FactSteps steps;

  const FactProgress& Fact(int multiplicand, int multiplier) const {
    return facts[static_cast<size_t>(multiplicand)][static_cast<size_t>(multiplier)];
  }
};

// `progress`: the progress file's records, or nothing when there is no such file.
ProgressSummary SummarizeProgress(const PracticeHistory& history,
                                  const std::optional<ProblemTable>& progress);

// What today's practice holds on `today`, and each fact's step, by the drill's own rule.
void AddTodaysPractice(ProgressSummary& summary, const PracticeHistory& history,
                       const std::optional<ProblemTable>& progress, const CalendarDate& today);

// The smallest set of the menu that holds all these tables (2..9), as the log names sets.
std::string CoveringSet(const std::vector<int>& tables);

}  // namespace kuku
