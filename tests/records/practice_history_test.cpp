// Reading the practice log: whole, well-formed lines only.
#include "records/practice_history.h"

#include <gtest/gtest.h>

namespace kuku {
namespace {

const std::string kHeader = "time,set,round,question,fact,wrong,right,seconds\n";

TEST(PracticeHistoryTest, QuestionAndRoundLinesAreRead) {
  const PracticeHistory history = ParseHistory(kHeader +
                                               "2025-05-01T17:00:04,6.7,2,10,7x8,3,0,12.5\n"
                                               "round,2025-05-01T17:00:30,6.7,2,90,26,1\r\n");
  ASSERT_EQ(history.questions.size(), 1u);
  const LoggedQuestion& q = history.questions[0];
  EXPECT_EQ(q.at.date, (CalendarDate{2025, 5, 1}));
  EXPECT_EQ(q.at.seconds, 17 * 3600 + 4);
  EXPECT_EQ(q.set, "6.7");
  EXPECT_EQ(q.round, 2);
  EXPECT_EQ(q.question, 10);
  EXPECT_EQ(q.multiplicand, 7);
  EXPECT_EQ(q.multiplier, 8);
  EXPECT_EQ(q.wrong, 3);
  EXPECT_FALSE(q.right);
  EXPECT_DOUBLE_EQ(q.seconds, 12.5);
  ASSERT_EQ(history.rounds.size(), 1u);
  const LoggedRound& r = history.rounds[0];
  EXPECT_EQ(r.at.seconds, 17 * 3600 + 30);
  EXPECT_EQ(r.set, "6.7");
  EXPECT_EQ(r.round, 2);
  EXPECT_EQ(r.points, 90);
  EXPECT_EQ(r.seconds, 26);
  EXPECT_EQ(r.remaining, 1);
  EXPECT_EQ(history.left_out, 0);
}

TEST(PracticeHistoryTest, ALineCutShortOrDamagedIsLeftOutAndTheRestIsRead) {
  const std::string good = "2025-05-01T17:00:04,2,1,1,2x3,0,1,1.5\n";
  const char* damaged[] = {
      "2025-05-01T17:00:04,2,1,1,2x3,0,1,1.\n",     // cut inside the seconds, then ended
      "2025-05-01T17:00:04,2,1,1,2x3,0,1\n",        // a field short
      "2025-05-01T17:00:04,2,1,1,2x3,0,1,1.5,9\n",  // a field too many
      "2025-05-01T17:0\n",                          // cut inside the time
      "2025-02-30T17:00:04,2,1,1,2x3,0,1,1.5\n",    // no such day
      "2025-05-01T24:00:00,2,1,1,2x3,0,1,1.5\n",    // no such time
      "2025-05-01T17:00:04,10,1,1,2x3,0,1,1.5\n",   // no such set
      "2025-05-01T17:00:04,2,1,1,1x3,0,1,1.5\n",    // no such fact
      "2025-05-01T17:00:04,2,1,1,2x3,4,0,1.5\n",    // four wrong tries
      "2025-05-01T17:00:04,2,1,1,2x3,3,1,1.5\n",    // right after three wrong tries
      "2025-05-01T17:00:04,2,1,1,2x3,1,0,1.5\n",    // given up after one
      "2025-05-01T17:00:04,2,1,11,2x3,0,1,1.5\n",   // question 11
      "2025-05-01T17:00:04,2,1,1,2x3,0,1,-1.5\n",   // negative seconds
      "round,2025-05-01T17:00:30,2,1,101,26,1\n",   // 101 points
      "round,2025-05-01T17:00:30,2,1,90,26\n",      // a field short
      "\xef\xbb\xbf"
      "2025-05-01T17:00:04,2,1,1,2x3,0,1,1.5\n",  // bytes before the time
  };
  for (const char* line : damaged) {
    SCOPED_TRACE(line);
    const PracticeHistory history = ParseHistory(kHeader + good + line + good);
    EXPECT_EQ(history.questions.size(), 2u);
    EXPECT_TRUE(history.rounds.empty());
    EXPECT_EQ(history.left_out, 1);
  }
}

TEST(PracticeHistoryTest, TheLastLineWithoutItsEndIsLeftOutEvenWhenItLooksWhole) {
  // Its end never reached the disk, so more of it may be missing than can be seen.
  const PracticeHistory history = ParseHistory(kHeader + "2025-05-01T17:00:04,2,1,1,2x3,0,1,1.5\n" +
                                               "2025-05-01T17:00:06,2,1,2,2x4,0,1,1.5");
  ASSERT_EQ(history.questions.size(), 1u);
  EXPECT_EQ(history.questions[0].multiplier, 3);
  EXPECT_EQ(history.left_out, 1);
  EXPECT_TRUE(ParseHistory("").questions.empty());
  EXPECT_EQ(ParseHistory(kHeader).left_out, 0);
}

}  // namespace
}  // namespace kuku
