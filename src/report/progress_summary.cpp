#include "report/progress_summary.h"

#include <algorithm>
#include <map>

#include "records/menu_sets.h"
#include "records/practice_log_lines.h"

namespace kuku {

namespace {

// The items that play a set, in the order of the menu, then today's practice.
std::vector<int> SetItems() {
  std::vector<int> items;
  for (int item = 1; item <= kTodayItem; ++item) {
    if (!SetLogName(item).empty()) items.push_back(item);
  }
  return items;
}

// Takes a copy, so sorting leaves the caller's list alone. 2, 4, 6, 9 give 5, the mean of the
// middle two; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The tables a set holds, by the set's name in the log.
std::vector<int> TablesOf(const std::string& set) {
  if (set == "2-9") return {2, 3, 4, 5, 6, 7, 8, 9};
  if (set == "review" || set == "today") return {};
  std::vector<int> tables;
  for (const char c : set) {
    if (c >= '2' && c <= '9') tables.push_back(c - '0');
  }
  return tables;
}

void ClassifyFacts(const PracticeHistory& history, ProgressSummary& summary) {
  // The pointers lead into history.questions, which must stay unchanged while they are in use.
  // Both factors later index a 10 by 10 array, so they must lie in 0 to 9.
  std::map<std::pair<int, int>, std::vector<const LoggedQuestion*>> asked;
  for (const LoggedQuestion& q : history.questions) {
    asked[{q.multiplicand, q.multiplier}].push_back(&q);
  }
  for (auto& [fact, times] : asked) {
    // The log is written in time order, but two programs may have written it.
    std::stable_sort(
        times.begin(), times.end(),
        [](const LoggedQuestion* a, const LoggedQuestion* b) { return a->at < b->at; });
    FactProgress& p =
        summary.facts[static_cast<size_t>(fact.first)][static_cast<size_t>(fact.second)];
    p.times_asked = static_cast<int>(times.size());
    p.last_asked = times.back()->at;
    const size_t recent = std::min<size_t>(kMasteredRun, times.size());
    int first_try_run = 0;
    // Looks at the last three times only, or at fewer when the fact was asked less often; the run
    // then cannot reach three.
    for (size_t i = times.size() - recent; i < times.size(); ++i) {
      p.recent_wrong += times[i]->wrong;
      if (times[i]->wrong == 0) ++first_try_run;
    }
    bool missed_last_day = false;
    // Goes through all the times, oldest first, so last_missed ends on the latest miss. It needs
    // last_asked, set above.
    for (const LoggedQuestion* q : times) {
      if (q->wrong == 0) continue;
      p.last_missed = q->at;
      missed_last_day = missed_last_day || q->at.date == p.last_asked.date;
    }
    // Mastery is tested first: wrong tries of 2, 0, 0, 0 in one day make the fact mastered despite
    // that day's miss, while 2, 0, 0 leave it still missed.
    if (first_try_run == kMasteredRun) {
      p.state = FactState::kMastered;
    } else if (missed_last_day) {
      p.state = FactState::kStillMissed;
    } else {
      p.state = FactState::kGettingThere;
    }
  }
}

void ChoosePractiseNext(ProgressSummary& summary) {
  std::vector<FactProgress> candidates;
  for (int a = 2; a <= 9; ++a) {
    for (int b = 1; b <= 9; ++b) {
      const FactProgress& p = summary.Fact(a, b);
      // A mastered fact has no recent wrong tries and so drops out. Without a log, a fact the
      // progress file does not have holds -1 and drops out too.
      const bool trouble = summary.has_log
                               ? p.state == FactState::kStillMissed || p.recent_wrong > 0
                               : p.lifetime_mistakes > 0;
      if (trouble) candidates.push_back(p);
    }
  }
  // Still missed first, then the latest miss, then the most wrong tries lately.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&summary](const FactProgress& x, const FactProgress& y) {
                     if (!summary.has_log) return x.lifetime_mistakes > y.lifetime_mistakes;
                     const bool x_missed = x.state == FactState::kStillMissed;
                     const bool y_missed = y.state == FactState::kStillMissed;
                     if (x_missed != y_missed) return x_missed;
                     if (x.last_missed.date != y.last_missed.date) {
                       return x.last_missed.date > y.last_missed.date;
                     }
                     return x.recent_wrong > y.recent_wrong;
                   });
  // The cut comes before the set is chosen, so the set has to cover only the facts that are kept.
  if (candidates.size() > kPractiseNextCount) candidates.resize(kPractiseNextCount);
  summary.practise_next = candidates;
  std::vector<int> tables;
  for (const FactProgress& p : candidates) tables.push_back(p.multiplicand);
  if (!tables.empty()) summary.practise_next_set = CoveringSet(tables);
}

void CountDays(const PracticeHistory& history, ProgressSummary& summary) {
  for (const LoggedQuestion& q : history.questions) {
    if (!summary.last_practice || q.at > *summary.last_practice) summary.last_practice = q.at;
  }
  for (const LoggedRound& r : history.rounds) {
    if (!summary.last_practice || r.at > *summary.last_practice) summary.last_practice = r.at;
  }
  if (!summary.last_practice) return;
  summary.period_last = summary.last_practice->date;
  summary.period_first = AddDays(summary.period_last, -(kPeriodDays - 1));
  const auto in_period = [&summary](const LogTime& at) {
    return at.date >= summary.period_first && at.date <= summary.period_last;
  };

  std::map<CalendarDate, std::vector<const LoggedQuestion*>> by_day;
  for (const LoggedQuestion& q : history.questions) {
    if (in_period(q.at)) by_day[q.at.date].push_back(&q);
  }
  const std::vector<int> menu = SetItems();
  for (const auto& [date, questions] : by_day) {
    PracticeDay day;
    day.date = date;
    std::vector<double> seconds;
    std::vector<std::string> sets;
    for (const LoggedQuestion* q : questions) {
      ++day.questions;
      if (q->wrong == 0) ++day.first_try;
      seconds.push_back(q->seconds);
      sets.push_back(q->set);
    }
    for (const int item : menu) {
      const std::string set(SetLogName(item));
      if (std::find(sets.begin(), sets.end(), set) != sets.end()) day.sets.push_back(set);
    }
    day.median_seconds = Median(seconds);
    summary.period_questions += day.questions;
    summary.period_first_try += day.first_try;
    summary.days.push_back(day);
  }

  std::map<std::string, int> finished;
  for (const LoggedRound& r : history.rounds) {
    if (r.remaining != 0) continue;
    ++summary.finished_ever;
    if (!in_period(r.at)) continue;
    ++summary.finished_in_period;
    ++finished[r.set];
  }
  for (const int item : SetItems()) {
    const std::string set(SetLogName(item));
    if (finished.count(set) > 0) summary.finished.push_back({set, finished[set]});
  }
}

}  // namespace

void AddTodaysPractice(ProgressSummary& summary, const PracticeHistory& history,
                       const std::optional<ProblemTable>& progress, const CalendarDate& today) {
  summary.todays_date = today;
  summary.steps = ReadFactSteps(history, progress, today);
  summary.todays = ChooseTodaysPractice(summary.steps);
}

std::string CoveringSet(const std::vector<int>& tables) {
  for (const int item : SetItems()) {
    const std::string set(SetLogName(item));
    const std::vector<int> held = TablesOf(set);
    if (held.empty()) continue;
    const bool covers = std::all_of(tables.begin(), tables.end(), [&held](int t) {
      return std::find(held.begin(), held.end(), t) != held.end();
    });
    // The menu lists the single tables first, then the pairs, then the larger groups.
    if (covers) return set;
  }
  return "2-9";
}

ProgressSummary SummarizeProgress(const PracticeHistory& history,
                                  const std::optional<ProblemTable>& progress) {
  ProgressSummary summary;
  for (int a = 2; a <= 9; ++a) {
    for (int b = 1; b <= 9; ++b) {
      FactProgress& p = summary.facts[static_cast<size_t>(a)][static_cast<size_t>(b)];
      p.multiplicand = a;
      p.multiplier = b;
    }
  }
  if (progress) {
    for (int n = 1; n <= kProblemCount; ++n) {
      const ProblemRecord& record = (*progress)[n];
      // The record's own factors choose the place below, so an invalid record must be skipped
      // before they are used.
      if (!IsValidProblem(record)) continue;
      summary.has_progress_file = true;
      // Negative counts become 0, so that -1 keeps its meaning of a fact not in the file.
      summary
          .facts[static_cast<size_t>(record.multiplicand)][static_cast<size_t>(record.multiplier)]
          .lifetime_mistakes = std::max<int>(0, record.mistakes);
    }
  }
  // Must be set before ChoosePractiseNext, which picks its rule by it, and ClassifyFacts must have
  // run by then too.
  summary.has_log = !history.questions.empty();
  ClassifyFacts(history, summary);
  ChoosePractiseNext(summary);
  CountDays(history, summary);
  return summary;
}

}  // namespace kuku
