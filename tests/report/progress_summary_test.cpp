// What the report works out: each fact's state, the facts to practise next, the days, the
// sets finished.
#include "report/progress_summary.h"

#include <gtest/gtest.h>

namespace kuku {
namespace {

std::string Question(const std::string& day, int minute, const std::string& fact, int wrong,
                     double seconds = 2.0, const std::string& set = "6789") {
  char line[96];
  std::snprintf(line, sizeof line, "%sT17:%02d:00,%s,1,1,%s,%d,%d,%.1f\n", day.c_str(), minute,
                set.c_str(), fact.c_str(), wrong, wrong < 3 ? 1 : 0, seconds);
  return line;
}

// A fixture log: facts with every state, over several days.
ProgressSummary FixtureSummary(const std::optional<ProblemTable>& progress = std::nullopt) {
  std::string log;
  // 7x8: right at the first try three times running: mastered.
  log += Question("2025-05-01", 0, "7x8", 0) + Question("2025-05-02", 0, "7x8", 0) +
         Question("2025-05-03", 0, "7x8", 0);
  // 3x4: missed once, then right three times: mastered all the same.
  log += Question("2025-05-01", 1, "3x4", 2) + Question("2025-05-01", 2, "3x4", 0) +
         Question("2025-05-02", 1, "3x4", 0) + Question("2025-05-03", 1, "3x4", 0);
  // 6x7: missed on its last day, then right that day as a finished set needs: still missed.
  log += Question("2025-05-02", 2, "6x7", 0) + Question("2025-05-03", 2, "6x7", 3) +
         Question("2025-05-03", 3, "6x7", 1) + Question("2025-05-03", 4, "6x7", 0);
  // 8x7: missed a day before its last: getting there.
  log += Question("2025-05-02", 3, "8x7", 1) + Question("2025-05-03", 5, "8x7", 0);
  // 9x9: right once: getting there.
  log += Question("2025-05-03", 6, "9x9", 0);
  // 9x6: missed on its last day once: still missed, but less lately than 6x7.
  log += Question("2025-05-03", 7, "9x6", 1) + Question("2025-05-03", 8, "9x6", 0);
  // Sets finished: one on the last day, one 40 days before it.
  log += "round,2025-05-03T17:30:00,6789,4,100,40,0\nround,2025-05-03T17:20:00,6789,3,80,40,2\n";
  log += "round,2025-03-24T17:30:00,2,1,100,30,0\n";
  return SummarizeProgress(ParseHistory(log), progress);
}

TEST(ProgressSummaryTest, EachFactIsClassifiedFromTheLog) {
  const ProgressSummary s = FixtureSummary();
  EXPECT_TRUE(s.has_log);
  EXPECT_FALSE(s.has_progress_file);
  struct Case {
    int a, b;
    FactState state;
  };
  const Case cases[] = {
      {7, 8, FactState::kMastered},        {3, 4, FactState::kMastered},
      {6, 7, FactState::kStillMissed},     {9, 6, FactState::kStillMissed},
      {8, 7, FactState::kGettingThere},    {9, 9, FactState::kGettingThere},
      {2, 1, FactState::kNotYetPractised}, {7, 6, FactState::kNotYetPractised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "x" + std::to_string(c.b));
    EXPECT_EQ(s.Fact(c.a, c.b).state, c.state);
    EXPECT_EQ(s.Fact(c.a, c.b).lifetime_mistakes, -1);  // no progress file
  }
  EXPECT_EQ(s.Fact(6, 7).times_asked, 4);
  EXPECT_EQ(s.Fact(6, 7).recent_wrong, 4);  // 3 + 1 + 0 in its last three
}

TEST(ProgressSummaryTest, ThePractiseNextListPutsTheStillMissedFirstWithTheSetThatCoversThem) {
  const ProgressSummary s = FixtureSummary();
  ASSERT_EQ(s.practise_next.size(), 3u);  // only three facts had trouble lately
  EXPECT_EQ(s.practise_next[0].multiplicand * 10 + s.practise_next[0].multiplier, 67);
  EXPECT_EQ(s.practise_next[1].multiplicand * 10 + s.practise_next[1].multiplier, 96);
  EXPECT_EQ(s.practise_next[2].multiplicand * 10 + s.practise_next[2].multiplier, 87);
  EXPECT_EQ(s.practise_next_set, "6789");
}

TEST(ProgressSummaryTest, TheDaysAndTheSetsAreCountedOverThe30DaysUpToTheLastPractice) {
  const ProgressSummary s = FixtureSummary();
  ASSERT_TRUE(s.last_practice.has_value());
  EXPECT_EQ(s.last_practice->date, (CalendarDate{2025, 5, 3}));
  EXPECT_EQ(s.last_practice->seconds, 17 * 3600 + 30 * 60);
  EXPECT_EQ(s.period_first, (CalendarDate{2025, 4, 4}));
  EXPECT_EQ(s.period_last, (CalendarDate{2025, 5, 3}));
  ASSERT_EQ(s.days.size(), 3u);
  EXPECT_EQ(s.days[0].date, (CalendarDate{2025, 5, 1}));
  EXPECT_EQ(s.days[0].questions, 3);
  EXPECT_EQ(s.days[0].first_try, 2);
  EXPECT_EQ(s.days[2].questions, 9);
  EXPECT_EQ(s.days[2].first_try, 6);
  EXPECT_DOUBLE_EQ(s.days[2].median_seconds, 2.0);
  EXPECT_EQ(s.period_questions, 16);
  EXPECT_EQ(s.finished_in_period, 1);
  EXPECT_EQ(s.finished_ever, 2);
  ASSERT_EQ(s.finished.size(), 1u);
  EXPECT_EQ(s.finished[0].set, "6789");
  EXPECT_EQ(s.finished[0].times, 1);
}

TEST(ProgressSummaryTest, TheMedianSecondsOfADay) {
  const std::string day = "2025-05-01";
  const ProgressSummary odd = SummarizeProgress(
      ParseHistory(Question(day, 0, "2x1", 0, 9.0) + Question(day, 1, "2x2", 0, 1.0) +
                   Question(day, 2, "2x3", 0, 3.5)),
      std::nullopt);
  ASSERT_EQ(odd.days.size(), 1u);
  EXPECT_DOUBLE_EQ(odd.days[0].median_seconds, 3.5);
  const ProgressSummary even = SummarizeProgress(
      ParseHistory(Question(day, 0, "2x1", 0, 9.0) + Question(day, 1, "2x2", 0, 1.0) +
                   Question(day, 2, "2x3", 0, 3.5) + Question(day, 3, "2x4", 0, 4.5)),
      std::nullopt);
  EXPECT_DOUBLE_EQ(even.days[0].median_seconds, 4.0);
}

TEST(ProgressSummaryTest, WithOnlyAProgressFileTheGridHasTheLifetimeMistakesAlone) {
  ProblemTable progress;
  for (int n = 1; n <= kProblemCount; ++n) progress[n] = BuiltInProblem(n);
  progress[48].mistakes = 5;     // 7x3
  progress[62].mistakes = 2;     // 8x8
  progress[3].multiplicand = 0;  // a damaged record is left out
  progress[3].mistakes = 9;
  const ProgressSummary s = SummarizeProgress(ParseHistory(""), progress);
  EXPECT_FALSE(s.has_log);
  EXPECT_TRUE(s.has_progress_file);
  EXPECT_FALSE(s.last_practice.has_value());
  EXPECT_EQ(s.Fact(7, 3).lifetime_mistakes, 5);
  EXPECT_EQ(s.Fact(2, 1).lifetime_mistakes, 0);
  EXPECT_EQ(s.Fact(2, 3).lifetime_mistakes, -1);
  EXPECT_EQ(s.Fact(7, 3).state, FactState::kNotYetPractised);
  ASSERT_EQ(s.practise_next.size(), 2u);
  EXPECT_EQ(s.practise_next[0].multiplicand, 7);
  EXPECT_EQ(s.practise_next[1].multiplicand, 8);
  EXPECT_EQ(s.practise_next_set, "6789");
}

TEST(ProgressSummaryTest, TheSmallestMenuSetCoversTheTables) {
  const std::pair<std::vector<int>, std::string> cases[] = {
      {{7}, "7"},      {{7, 7}, "7"},   {{2, 5}, "2.5"},  {{3, 4}, "3.4"}, {{2, 3}, "2345"},
      {{6, 7}, "6.7"}, {{8, 9}, "8.9"}, {{6, 9}, "6789"}, {{2, 9}, "2-9"}, {{5, 6}, "2-9"},
  };
  for (const auto& [tables, set] : cases) EXPECT_EQ(CoveringSet(tables), set) << set;
}

}  // namespace
}  // namespace kuku
