// The end of a round: score and time, the two result screens with their figures, and the
// end of a finished set.
#include "app/results.h"

#include <gtest/gtest.h>

#include <ostream>

#include "drill_fixture.h"
#include "platform/mouse.h"

namespace kuku::drill_test {
namespace {

// The score is the whole percentage of problems solved at the first try, with the fraction cut
// off, not rounded.
TEST(RoundScore, WholePoints) {
  struct Case {
    int first_try, size, score;
  };
  // 2 of 3 is 66.67 and gives 66, and 2 of 7 is 28.57 and gives 28; rounding to the nearest would
  // give 67 and 29. The ends of the range are covered too: 0 of 3 is 0 and 9 of 9 is exactly 100.
  for (const Case& c : {Case{7, 10, 70}, Case{1, 3, 33}, Case{2, 3, 66}, Case{0, 3, 0},
                        Case{9, 9, 100}, Case{2, 7, 28}}) {
    EXPECT_EQ(RoundScore(c.first_try, c.size), c.score) << c.first_try << "/" << c.size;
  }
}

TEST(ElapsedSeconds, CountsOnPastMidnight) {
  struct Case {
    int32_t start, end;
    int16_t seconds;
  };
  // An end smaller than its start means midnight came between, so a day of 86400 seconds is added:
  // 5 + 86400 - 86390 = 15. A start of exactly 86400 is accepted as well and counts as midnight,
  // so an end of 1 gives 1. Equal times give 0, not a whole day.
  for (const Case& c : {Case{36000, 36042, 42}, Case{86390, 5, 15}, Case{86399, 0, 1},
                        Case{86400, 1, 1}, Case{100, 1100, 1000}, Case{0, 0, 0}}) {
    EXPECT_EQ(ElapsedSeconds(c.start, c.end), c.seconds) << c.start << " to " << c.end;
  }
}

// n must not be negative: the cast would turn it into a huge length.
std::string Spaces(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// One round's end. count and solved belong to the whole set, size and first_try to the round just
// played, so the score and the number of problems left come from different pairs. start is in
// whole seconds of the day, while now may carry a fraction.
struct ResultCase {
  const char* name;
  int16_t count, solved, size, first_try;
  int32_t start;
  double now;
  std::vector<std::string> rows;  // text rows 9, 11 and 13
  // Shown in the test list by its name, not as bytes.
  friend void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }
};

class RoundResultTest : public DrillRun, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(RoundResultTest, ScoreTimeAndWhatRemains) {
  const ResultCase& c = GetParam();
  // With the case "Seventy", 7 of 10 at the first try gives the score 70, and 18 - 7 = 11 problems
  // remain. As solved is below count in these cases, the result must be kNextRound.
  s.set.start = 1;
  s.set.count = c.count;
  s.solved = c.solved;
  s.round_size = c.size;
  s.first_try = c.first_try;
  s.round_start = c.start;
  // The end time of the round comes from the host's clock: 36042 - 36000 gives the 42 seconds
  // shown.
  host.set_time_of_day(c.now);
  // The mouse runs with its cursor shown and a praise word stands in row 4, as after an answered
  // question. The checks below need both gone, so they must be set up before the call.
  MouseInstall(m);
  MouseShowCursor(m, 1);
  PrintAt(m.text, 45, 4, 7, "よろしい");

  EXPECT_EQ(ShowRoundResult(m, s), RoundEnd::kNextRound);
  EXPECT_EQ(
      (std::vector<std::string>{TextRow(m.text, 9), TextRow(m.text, 11), TextRow(m.text, 13)}),
      c.rows);
  EXPECT_EQ(TextRow(m.text, 4), "");
  // A full-width character takes two columns. The figure's field starts at column 28 and is ten
  // columns wide, so column 38 is the first of the words after the score, which have their own
  // colour. In row 13 the label fills columns 28 to 31 and the number's field starts at 32.
  EXPECT_EQ(m.text.Cell(9, 28).colour, 7);
  EXPECT_EQ(m.text.Cell(9, 38).colour, 6);
  EXPECT_EQ(m.text.Cell(11, 28).colour, 3);
  EXPECT_EQ(m.text.Cell(13, 28).colour, 2);
  EXPECT_EQ(m.text.Cell(13, 32).colour, 7);
  // Outer band 2, middle band 4, inside 12, within white ellipses.
  EXPECT_EQ((std::vector<int>{m.screen.At(10, 168), m.screen.At(36, 168), m.screen.At(100, 168),
                              m.screen.At(0, 168), m.screen.At(5, 10)}),
            (std::vector<int>{2, 4, 12, 7, 0}));
  EXPECT_FALSE(m.mouse.Running());
  // Two seconds of waiting at 60 ticks a second.
  EXPECT_EQ(host.ticks(), 120u);
  EXPECT_EQ(s.solved, c.solved);  // the set goes on as it stands
}

// In "LongRound" the time is 31234 - 30000 = 1234. Its field starts at column 36 with a two-column
// gap, the four digits fill 38 to 45 and a space follows at 46, which hides the character at 45
// and 46. The last argument names each test after its case, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundResultTest,
    ::testing::Values(ResultCase{"Seventy",
                                 18,
                                 7,
                                 10,
                                 7,
                                 36000,
                                 36042.0,
                                 {Spaces(27) + "　７０    てん　でした。",
                                  Spaces(27) + "じかんは" + "　４２   びょうです。",
                                  Spaces(27) + "あと" + "　１１ もんです。"}},
                      ResultCase{"ThirtyThree",
                                 9,
                                 7,
                                 3,
                                 1,
                                 36000,
                                 36009.0,
                                 {Spaces(27) + "　３３    てん　でした。",
                                  Spaces(27) + "じかんは" + "　９     びょうです。",
                                  Spaces(27) + "あと" + "　２   もんです。"}},
                      ResultCase{"SixtySix",
                                 9,
                                 8,
                                 3,
                                 2,
                                 36000,
                                 36010.0,
                                 {Spaces(27) + "　６６    てん　でした。",
                                  Spaces(27) + "じかんは" + "　１０   びょうです。",
                                  Spaces(27) + "あと" + "　１   もんです。"}},
                      ResultCase{"None",
                                 9,
                                 6,
                                 3,
                                 0,
                                 36000,
                                 36010.0,
                                 {Spaces(27) + "　０      てん　でした。",
                                  Spaces(27) + "じかんは" + "　１０   びょうです。",
                                  Spaces(27) + "あと" + "　３   もんです。"}},
                      // Past midnight the time is what the round really took.
                      ResultCase{"PastMidnight",
                                 9,
                                 4,
                                 9,
                                 4,
                                 86390,
                                 5.2,
                                 {Spaces(27) + "　４４    てん　でした。",
                                  Spaces(27) + "じかんは" + "　１５   びょうです。",
                                  Spaces(27) + "あと" + "　５   もんです。"}},
                      // Five columns of digits cover the first character after the gap.
                      ResultCase{"LongRound",
                                 9,
                                 4,
                                 9,
                                 4,
                                 30000,
                                 31234.0,
                                 {Spaces(27) + "　４４    てん　でした。",
                                  Spaces(27) + "じかんは" + "　１２３４ ょうです。",
                                  Spaces(27) + "あと" + "　５   もんです。"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With solved equal to count the other result screen appears, and the set is closed: its problems
// are written back and the state is cleared for the next set.
TEST_F(DrillRun, SetCompleteShowsItsScreenAndSavesThePracticeSet) {
  std::vector<uint8_t> before = FileBytes(WithMistakes(BuiltInRecords(), 6));
  WriteProgress(before);
  s.set.start = 10;
  s.set.count = 9;
  s.set.mode = kPractice;
  s.solved = 9;
  s.round_size = 9;
  s.first_try = 9;
  s.round_start = 36000;
  host.set_time_of_day(36075.0);
  ReadProgress(m.files, 10, 18, s.loaded);  // as the set's preparation read them
  // The last field is 7 where the file's records were made with 6, so a save shows in the file.
  // asked is 1, the mark of a problem already drawn.
  for (int i = 10; i <= 18; ++i) s.problems[i] = {5, static_cast<int16_t>(i - 9), 1, 7};

  EXPECT_EQ(ShowRoundResult(m, s), RoundEnd::kSetFinished);
  EXPECT_EQ(
      (std::vector<std::string>{TextRow(m.text, 9), TextRow(m.text, 11), TextRow(m.text, 13)}),
      (std::vector<std::string>{Spaces(27) + "　１００  てん　です。",
                                Spaces(27) + "じかんは" + "　７５    びょうです。",
                                Spaces(27) + "かんしん　かんしん　！！"}));
  EXPECT_EQ(m.text.Cell(11, 28).colour, 5);
  EXPECT_EQ(m.text.Cell(13, 28).colour, 3);
  // The two bands have swapped colours compared with the screen between rounds, and the inside
  // differs too.
  EXPECT_EQ((std::vector<int>{m.screen.At(10, 168), m.screen.At(36, 168), m.screen.At(100, 168)}),
            (std::vector<int>{4, 2, 9}));

  EXPECT_EQ(s.solved, 0);
  std::vector<uint8_t> expected = before;
  for (int i = 10; i <= 18; ++i) {
    const RecordFile::Record record = EncodeProblem({5, static_cast<int16_t>(i - 9), 0, 7});
    // Records are 8 bytes each and numbered from 1, so record 10 starts at byte 72. The expected
    // record has asked at 0: a mark left at 1 would keep the problem from being drawn again.
    // Comparing the whole file also shows that records outside 10 to 18 stay as they were.
    std::copy(record.begin(), record.end(), expected.begin() + (i - 1) * 8);
    EXPECT_EQ(s.problems[i].asked, 0);
  }
  EXPECT_EQ(Progress(), expected);
}

// The set is saved as soon as its praise is on the screen: a window closed during the wait
// that follows keeps it.
TEST_F(DrillRun, ASetPraisedIsSavedBeforeTheWait) {
  const std::vector<uint8_t> before = FileBytes(WithMistakes(BuiltInRecords(), 6));
  WriteProgress(before);
  s.set.start = 1;
  s.set.count = 9;
  s.set.mode = kPractice;
  s.solved = 9;
  s.round_size = 9;
  s.first_try = 9;
  ReadProgress(m.files, 1, 9, s.loaded);
  for (int i = 1; i <= 9; ++i) s.problems[i] = {2, static_cast<int16_t>(i), 1, 4};
  host.StopAfter(host.ticks() + 60, 0);  // closed one second into the two

  // ProgramEnd leaves ShowRoundResult in the middle of its wait, so nothing placed after the wait
  // would run. The save must therefore come before it.
  EXPECT_THROW(ShowRoundResult(m, s), ProgramEnd);
  EXPECT_EQ(TextRow(m.text, 13), Spaces(27) + "かんしん　かんしん　！！");
  std::vector<uint8_t> expected = before;
  for (int i = 1; i <= 9; ++i) {
    const RecordFile::Record record = EncodeProblem({2, static_cast<int16_t>(i), 0, 4});
    std::copy(record.begin(), record.end(), expected.begin() + (i - 1) * 8);
  }
  EXPECT_EQ(Progress(), expected);
}

// A review's problems sit at positions 1 to 3 of the state but are not the file's records 1 to 3;
// saving them by position would overwrite other problems. The state is still cleared as after a
// practice set.
TEST_F(DrillRun, FinishedReviewIsNotSaved) {
  const std::vector<uint8_t> before = FileBytes(WithMistakes(BuiltInRecords(), 2));
  WriteProgress(before);
  s.set.start = 1;
  s.set.count = 3;
  s.set.mode = kReview;
  s.solved = 3;
  for (int i = 1; i <= 3; ++i) s.problems[i] = {9, static_cast<int16_t>(i), 1, 5};
  FinishSet(m, s);
  EXPECT_EQ(Progress(), before);
  EXPECT_EQ(s.solved, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.problems[i].asked, 0);
}

}  // namespace
}  // namespace kuku::drill_test
