// Today's practice: a set of at most 20 facts chosen for the child from the practice log and
// the progress file, for one day. The facts still missed come first, then those whose time
// has come again, then a few the child has never been asked. The drill plays it, the report
// shows it, every host the same; nothing here draws or writes.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/calendar.h"
#include "records/practice_history.h"
#include "records/problem_table.h"

namespace kuku {

inline constexpr int kTodaysMostFacts = 20;
inline constexpr int kTodaysMostNew = 3;
// A fact missed on one of the child's last three days of practice is still missed.
inline constexpr int kMissedPracticeDays = 3;
// The days a fact waits on each step before it is asked again. A fact rises a step each day
// it is answered right at the first try, and falls back to the first step when missed. The
// waits roughly double, so a fact comes back soon while it is fragile and seldom once it is
// secure; the first step is the next day, so a slip is mended while it is fresh, and the last
// is a month, so even a mastered fact comes back within the report's thirty days.
inline constexpr std::array<int, 5> kStepDays = {1, 3, 7, 14, 30};
inline constexpr int kTopStep = static_cast<int>(kStepDays.size());

// Where a fact stands in the spacing of its practice.
struct FactStep {
  int step = 0;                // 0: never asked; 1..kTopStep
  CalendarDate last_day;       // the last day it was asked, when it was
  CalendarDate due;            // last_day + its step's wait
  bool missed_last = false;    // it took a wrong try on its last day
  LogTime last_missed;         // its latest wrong try, when missed_last
  bool missed_before = false;  // not in the log, but the progress file counts mistakes
};

// By multiplicand 2..9 and multiplier 1..9.
struct FactSteps {
  std::array<std::array<FactStep, 10>, 10> facts{};
  // The last days of practice in the log, up to kMissedPracticeDays, the latest first.
  std::vector<CalendarDate> last_days;
  CalendarDate today;  // the day the steps were read for

  const FactStep& Of(int multiplicand, int multiplier) const {
    return facts[static_cast<size_t>(multiplicand)][static_cast<size_t>(multiplier)];
  }
};

enum class TodaysReason {
  kMissed,  // missed on one of the last days of practice
  kDue,     // its step's wait is over (or the progress file says it was missed once)
  kNew,     // never asked
};

struct TodaysFact {
  int multiplicand = 0;
  int multiplier = 0;
  int record = 0;  // its record number in the progress file, 1..72
  TodaysReason reason = TodaysReason::kNew;
  int step = 0;  // as it stands before today's practice
};

struct TodaysPractice {
  // In the order chosen; empty when nothing is missed, nothing is due and nothing is new.
  std::vector<TodaysFact> facts;
  bool Empty() const { return facts.empty(); }
};

// Each fact's step from the log (in time order whatever order its lines have), with the
// facts the progress file counts mistakes for and the log never saw. Only the days up to
// `today` are read: a line dated later does not count.
FactSteps ReadFactSteps(const PracticeHistory& history, const std::optional<ProblemTable>& progress,
                        const CalendarDate& today);

// The set for `today`: at most kTodaysMostFacts facts, no fact twice. First the facts missed
// on the last days of practice, the latest miss first; then the facts due, the longest
// overdue first (those the progress file alone knows as missed before any dated one), then
// the lower step, then the drill's record order; then, while there is room, up to
// kTodaysMostNew facts never asked, in the record order.
TodaysPractice ChooseTodaysPractice(const FactSteps& steps);
TodaysPractice ChooseTodaysPractice(const PracticeHistory& history,
                                    const std::optional<ProblemTable>& progress,
                                    const CalendarDate& today);

}  // namespace kuku
