// Today's practice: which facts the rule chooses, and in what order, for fixed logs and days.
#include "practice/todays_practice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kuku {
namespace {

// A question's line of the log: the day, seconds after 17:00, the fact, its wrong tries.
std::string Asked(const std::string& day, int second, const std::string& fact, int wrong) {
  char at[32];
  std::snprintf(at, sizeof at, "T17:%02d:%02d", second / 60, second % 60);
  return day + at + ",2-9,1,1," + fact + "," + std::to_string(wrong) + "," +
         (wrong < 3 ? "1" : "0") + ",2.0\n";
}

CalendarDate Day(const std::string& text) {
  CalendarDate date;
  EXPECT_TRUE(ParseDate(text, date)) << text;
  return date;
}

std::vector<std::string> Facts(const TodaysPractice& practice) {
  std::vector<std::string> facts;
  for (const TodaysFact& f : practice.facts) {
    facts.push_back(std::to_string(f.multiplicand) + "x" + std::to_string(f.multiplier));
  }
  return facts;
}

std::vector<TodaysReason> Reasons(const TodaysPractice& practice) {
  std::vector<TodaysReason> reasons;
  for (const TodaysFact& f : practice.facts) reasons.push_back(f.reason);
  return reasons;
}

TodaysPractice Choose(const std::string& log, const std::string& today,
                      const std::optional<ProblemTable>& progress = std::nullopt) {
  return ChooseTodaysPractice(ParseHistory(log), progress, Day(today));
}

// Every fact answered right at the first try on one day.
std::string AllRight(const std::string& day) {
  std::string log;
  for (int r = 1; r <= kProblemCount; ++r) {
    const ProblemRecord p = BuiltInProblem(r);
    log += Asked(day, r, std::to_string(p.multiplicand) + "x" + std::to_string(p.multiplier), 0);
  }
  return log;
}

using R = TodaysReason;

TEST(TodaysPracticeTest, MissedFirstTheLatestFirstThenDueThenAtMostThreeNew) {
  const std::string log = Asked("2025-05-01", 1, "2x2", 0) +   // step 1, due on the 2nd
                          Asked("2025-05-01", 2, "2x5", 0) +   //
                          Asked("2025-05-03", 1, "2x5", 0) +   // step 2, due on the 6th
                          Asked("2025-05-03", 2, "3x4", 1) +   // missed on the 3rd
                          Asked("2025-05-04", 5, "6x7", 2) +   // missed on the 4th,
                          Asked("2025-05-04", 9, "7x8", 3) +   // and this one later
                          Asked("2025-05-04", 20, "7x8", 0) +  // then right in the same set
                          Asked("2025-05-04", 21, "6x7", 0);
  const TodaysPractice practice = Choose(log, "2025-05-05");
  EXPECT_EQ(Facts(practice),
            (std::vector<std::string>{"7x8", "6x7", "3x4", "2x2", "2x1", "2x3", "2x4"}));
  EXPECT_EQ(Reasons(practice), (std::vector<R>{R::kMissed, R::kMissed, R::kMissed, R::kDue, R::kNew,
                                               R::kNew, R::kNew}));
  // A miss puts a fact back on the first step, whatever came after it that day.
  EXPECT_EQ(practice.facts[0].step, 1);
  EXPECT_EQ(practice.facts[0].record, 53);  // 7x8 in the drill's record order
  EXPECT_EQ(practice.facts[3].step, 1);
  // The next day 2x5 is due too, after 2x2, which waited longer.
  EXPECT_EQ(Facts(Choose(log, "2025-05-06"))[3], "2x2");
  EXPECT_EQ(Facts(Choose(log, "2025-05-06"))[4], "2x5");
}

TEST(TodaysPracticeTest, EachRightDayRaisesTheStepAndAMissSendsItBack) {
  // Right at the first try on three days (twice on the last): step 3, which waits 7 days.
  const std::string rising = Asked("2025-05-01", 1, "9x9", 0) + Asked("2025-05-02", 1, "9x9", 0) +
                             Asked("2025-05-05", 1, "9x9", 0) + Asked("2025-05-05", 9, "9x9", 0);
  const FactSteps steps = ReadFactSteps(ParseHistory(rising), std::nullopt, Day("2025-05-11"));
  EXPECT_EQ(steps.Of(9, 9).step, 3);
  EXPECT_EQ(steps.Of(9, 9).due, Day("2025-05-12"));
  const auto has_9x9 = [](const TodaysPractice& p) {
    for (const TodaysFact& f : p.facts) {
      if (f.multiplicand == 9 && f.multiplier == 9) return true;
    }
    return false;
  };
  EXPECT_FALSE(has_9x9(Choose(rising, "2025-05-11")));
  EXPECT_TRUE(has_9x9(Choose(rising, "2025-05-12")));

  // The steps stop at the last, a month.
  std::string top;
  for (int d = 1; d <= 8; ++d) top += Asked("2025-06-0" + std::to_string(d), 1, "9x9", 0);
  EXPECT_EQ(ReadFactSteps(ParseHistory(top), std::nullopt, Day("2025-06-09")).Of(9, 9).step,
            kTopStep);

  // A miss on a later day: back to the first step, due the next day.
  const FactSteps fallen = ReadFactSteps(ParseHistory(rising + Asked("2025-05-20", 1, "9x9", 1)),
                                         std::nullopt, Day("2025-05-20"));
  EXPECT_EQ(fallen.Of(9, 9).step, 1);
  EXPECT_EQ(fallen.Of(9, 9).due, Day("2025-05-21"));
}

TEST(TodaysPracticeTest, NothingDueAndNothingNewIsAnEmptySet) {
  const std::string log = AllRight("2025-05-01");
  EXPECT_TRUE(Choose(log, "2025-05-01").Empty());
  // The next day every fact's first step is over: twenty of them, in the record order.
  const TodaysPractice next = Choose(log, "2025-05-02");
  ASSERT_EQ(next.facts.size(), 20u);
  EXPECT_EQ(Facts(next).front(), "2x1");
  EXPECT_EQ(Facts(next).back(), "3x2");  // the tables of 2 and 5 come first
}

TEST(TodaysPracticeTest, AtMostTwentyAndNeverAFactTwice) {
  // 25 facts missed, some of them several times on several days.
  std::string log;
  for (int r = 1; r <= 25; ++r) {
    const ProblemRecord p = BuiltInProblem(r);
    const std::string fact = std::to_string(p.multiplicand) + "x" + std::to_string(p.multiplier);
    log += Asked("2025-05-01", r, fact, 1) + Asked("2025-05-02", r, fact, 2);
  }
  const TodaysPractice practice = Choose(log, "2025-05-03");
  ASSERT_EQ(practice.facts.size(), static_cast<size_t>(kTodaysMostFacts));
  std::set<int> records;
  for (const TodaysFact& f : practice.facts) {
    EXPECT_EQ(f.reason, R::kMissed);
    EXPECT_TRUE(records.insert(f.record).second) << f.record;
  }
  // The latest miss first: the last 20 facts missed on the 2nd, from record 25 down.
  EXPECT_EQ(practice.facts.front().record, 25);
  EXPECT_EQ(practice.facts.back().record, 6);
}

TEST(TodaysPracticeTest, AMissBeforeTheLastThreeDaysOfPracticeIsDueNotMissed) {
  const std::string log = Asked("2025-04-01", 1, "8x7", 1) + Asked("2025-05-01", 1, "2x1", 0) +
                          Asked("2025-05-02", 1, "2x1", 0) + Asked("2025-05-03", 1, "2x1", 0);
  const TodaysPractice practice = Choose(log, "2025-05-04");
  ASSERT_FALSE(practice.Empty());
  EXPECT_EQ(Facts(practice)[0], "8x7");
  EXPECT_EQ(practice.facts[0].reason, R::kDue);
}

TEST(TodaysPracticeTest, TheProgressFileAloneKnowsMistakesOfFactsTheLogNeverSaw) {
  ProblemTable progress;
  for (int r = 1; r <= kProblemCount; ++r) progress[r] = BuiltInProblem(r);
  progress[50].mistakes = 4;  // 7x5
  const TodaysPractice practice = Choose(Asked("2025-05-01", 1, "3x3", 2), "2025-05-03", progress);
  EXPECT_EQ(Facts(practice), (std::vector<std::string>{"3x3", "7x5", "2x1", "2x2", "2x3"}));
  EXPECT_EQ(Reasons(practice), (std::vector<R>{R::kMissed, R::kDue, R::kNew, R::kNew, R::kNew}));
}

TEST(TodaysPracticeTest, LinesOutOfOrderOrAfterTodayAreReadByTheirTimes) {
  // Written by two programs: the miss came last, though its line is first.
  const std::string log = Asked("2025-05-02", 1, "4x4", 1) + Asked("2025-05-01", 1, "4x4", 0) +
                          Asked("2025-05-09", 1, "5x5", 1);  // a day still to come
  const FactSteps steps = ReadFactSteps(ParseHistory(log), std::nullopt, Day("2025-05-03"));
  EXPECT_EQ(steps.Of(4, 4).step, 1);
  EXPECT_TRUE(steps.Of(4, 4).missed_last);
  EXPECT_EQ(steps.Of(5, 5).step, 0);
  EXPECT_EQ(Facts(Choose(log, "2025-05-03"))[0], "4x4");
  EXPECT_EQ(Facts(Choose(log, "2025-05-03"))[1], "2x1");  // 5x5 is still new today
}

TEST(TodaysPracticeTest, ANewChildGetsThreeNewFacts) {
  EXPECT_EQ(Facts(Choose("", "2025-05-01")), (std::vector<std::string>{"2x1", "2x2", "2x3"}));
}

}  // namespace
}  // namespace kuku
