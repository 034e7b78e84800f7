/*
 * Works out from the logged questions how far each multiplication fact has come, and picks the
 * day's facts from that. ReadFactSteps goes through the tries in time order, gathers a fact's
 * tries of one date in a FactDay and has CloseDay turn them into a step and a due date.
 * ChooseTodaysPractice then sorts the facts into missed, due and new and fills the set in that
 * order.
 */
#include "practice/todays_practice.h"

#include <algorithm>

namespace kuku {

namespace {

// How one day went for a fact: missed if any try of it that day was wrong.
struct FactDay {
  CalendarDate date;
  // True while the day holds tries that CloseDay has not yet counted.
  bool open = false;
  bool missed = false;
};

// A day moves the step once, however many tries it had: a miss sets it to 1, a day without one
// adds 1 up to kTopStep. The step is thus at least 1 when it indexes kStepDays, and 0 is left to
// mean that no day was counted.
void CloseDay(FactDay& day, FactStep& step) {
  if (!day.open) return;
  step.last_day = day.date;
  if (day.missed) {
    step.step = 1;
  } else {
    step.step = std::min(step.step + 1, kTopStep);
  }
  step.missed_last = day.missed;
  step.due = AddDays(day.date, kStepDays[static_cast<size_t>(step.step - 1)]);
  day.open = false;
}

TodaysFact Chosen(int record, const FactStep& step, TodaysReason reason) {
  const ProblemRecord problem = BuiltInProblem(record);
  return {problem.multiplicand, problem.multiplier, record, reason, step.step};
}

}  // namespace

FactSteps ReadFactSteps(const PracticeHistory& history, const std::optional<ProblemTable>& progress,
                        const CalendarDate& today) {
  FactSteps steps;
  steps.today = today;
  std::vector<const LoggedQuestion*> asked;
  asked.reserve(history.questions.size());
  for (const LoggedQuestion& q : history.questions) {
    // Tries dated after today are left out. Pointers are kept, so sorting them leaves the history
    // as it was.
    if (q.at.date <= today) asked.push_back(&q);
  }
  // The log is written in time order, but two programs may have written it.
  if (!std::is_sorted(asked.begin(), asked.end(),
                      [](const auto* a, const auto* b) { return a->at < b->at; })) {
    std::stable_sort(asked.begin(), asked.end(),
                     [](const auto* a, const auto* b) { return a->at < b->at; });
  }

  // Indexed directly by the two factors, so both must lie in 0..9.
  std::array<std::array<FactDay, 10>, 10> days{};
  for (const LoggedQuestion* q : asked) {
    const auto a = static_cast<size_t>(q->multiplicand);
    const auto b = static_cast<size_t>(q->multiplier);
    FactDay& day = days[a][b];
    FactStep& step = steps.facts[a][b];
    // Needs the time order: with tries on the 1st and the 3rd, the first try of the 3rd settles
    // the 1st. Were the dates mixed, one day would be counted several times.
    if (day.open && day.date != q->at.date) CloseDay(day, step);
    if (!day.open) day = FactDay{q->at.date, true, false};
    if (q->wrong > 0) {
      day.missed = true;
      // Later misses overwrite earlier ones, which leaves the latest.
      step.last_missed = q->at;
    }
    // In ascending order, comparing with the last date is enough to list each date once.
    if (steps.last_days.empty() || steps.last_days.back() != q->at.date) {
      steps.last_days.push_back(q->at.date);
    }
  }
  // A fact's last day has no later try to close it, so it is closed here; for a fact without tries
  // CloseDay does nothing.
  for (size_t a = 2; a <= 9; ++a) {
    for (size_t b = 1; b <= 9; ++b) CloseDay(days[a][b], steps.facts[a][b]);
  }
  // The dates came in ascending order: keep the latest few, the latest first.
  std::reverse(steps.last_days.begin(), steps.last_days.end());
  if (steps.last_days.size() > kMissedPracticeDays) steps.last_days.resize(kMissedPracticeDays);

  if (progress) {
    for (int n = 1; n <= kProblemCount; ++n) {
      const ProblemRecord& record = (*progress)[n];
      if (!IsValidProblem(record) || record.mistakes <= 0) continue;
      FactStep& step = steps.facts[static_cast<size_t>(record.multiplicand)]
                                  [static_cast<size_t>(record.multiplier)];
      // Old mistakes count only for a fact with no day in the log; otherwise the log's step
      // decides.
      if (step.step == 0) step.missed_before = true;
    }
  }
  return steps;
}

TodaysPractice ChooseTodaysPractice(const FactSteps& steps) {
  std::vector<TodaysFact> missed, due, fresh;
  for (int r = 1; r <= kProblemCount; ++r) {
    const ProblemRecord problem = BuiltInProblem(r);
    const FactStep& step = steps.Of(problem.multiplicand, problem.multiplier);
    if (step.step == 0) {
      if (step.missed_before) {
        due.push_back(Chosen(r, step, TodaysReason::kDue));
      } else {
        fresh.push_back(Chosen(r, step, TodaysReason::kNew));
      }
    } else if (step.missed_last && !steps.last_days.empty() &&
               step.last_day >= steps.last_days.back()) {
      // The last of last_days is the oldest practice day kept, so a recent miss comes back even
      // before its due date, while an older one waits for that date.
      missed.push_back(Chosen(r, step, TodaysReason::kMissed));
    } else if (step.due <= steps.today) {
      due.push_back(Chosen(r, step, TodaysReason::kDue));
    }
  }
  const auto of = [&steps](const TodaysFact& f) -> const FactStep& {
    return steps.Of(f.multiplicand, f.multiplier);
  };
  // The latest miss first; the record order among equals.
  std::stable_sort(missed.begin(), missed.end(), [&of](const TodaysFact& x, const TodaysFact& y) {
    return of(x).last_missed > of(y).last_missed;
  });
  std::stable_sort(due.begin(), due.end(), [&of](const TodaysFact& x, const TodaysFact& y) {
    const FactStep& sx = of(x);
    const FactStep& sy = of(y);
    // Facts known only by their old mistakes go first, then the longest overdue, then the lower
    // step.
    if (sx.missed_before != sy.missed_before) return sx.missed_before;
    if (sx.due != sy.due) return sx.due < sy.due;
    return sx.step < sy.step;
  });

  TodaysPractice practice;
  const auto take = [&practice](const std::vector<TodaysFact>& facts, size_t most) {
    for (size_t i = 0; i < facts.size() && i < most; ++i) {
      // The cap is shared by all three calls, so new facts get only the room that missed and due
      // ones leave, and at most kTodaysMostNew places of it.
      if (practice.facts.size() == kTodaysMostFacts) return;
      practice.facts.push_back(facts[i]);
    }
  };
  take(missed, missed.size());
  take(due, due.size());
  take(fresh, kTodaysMostNew);
  return practice;
}

TodaysPractice ChooseTodaysPractice(const PracticeHistory& history,
                                    const std::optional<ProblemTable>& progress,
                                    const CalendarDate& today) {
  return ChooseTodaysPractice(ReadFactSteps(history, progress, today));
}

}  // namespace kuku
