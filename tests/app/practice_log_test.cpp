// The practice log of whole scripted runs of the drill: its lines, a set left with Escape, a
// last line cut short by an earlier crash, and a log that cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "records/progress_file.h"
#include "support/command_line_run.h"
#include "support/test_support.h"

namespace kuku {
namespace {

// The table of 2 with --clock 36000. Round 1 asks 2x1, 2x3, 2x4, 2x5, 2x2, 2x8, 2x9, 2x6, 2x7;
// 2x2 is answered wrongly once, 2x6 three times. Round 2 asks 2x6 and 2x2, both right.
const std::string kRound1 =
    "wait 3.5\n"
    "click 296 40\n"  // the table of 2
    "wait 0.5\n"
    "click 160 120\nwait 1.5\n"
    "click 352 120\nwait 1.5\n"
    "click 448 120\nwait 1.5\n"
    "click 544 120\nwait 1.5\n"
    "click 304 120\nwait 1.5\n"  // 5 for 2x2
    "click 256 120\nwait 1.5\n"
    "click 352 152\nwait 1.5\n"
    "click 448 152\nwait 1.5\n"
    "click 112 120\nwait 1.5\n"  // 1, 3 and 7 for 2x6
    "click 208 120\nwait 1.5\n"
    "click 400 120\nwait 1.5\n"
    "click 256 152\nwait 2\n"
    "wait 1.5\n";
const std::string kRound2Question1 = "click 160 152\nwait 1.5\n";
const std::string kRound2Question2 = "click 256 120\nwait 2\ntext done.txt\nwait 4\n";
const std::string kGoodbye = "click 456 296\nwait 3\n";
const std::string kEscape = "text left.txt\nkey esc\nwait 3\n";

const std::vector<std::string> kRound1Lines = {
    "2025-05-01T10:00:04,2,1,1,2x1,0,1,0.7", "2025-05-01T10:00:05,2,1,2,2x3,0,1,0.7",
    "2025-05-01T10:00:07,2,1,3,2x4,0,1,0.7", "2025-05-01T10:00:09,2,1,4,2x5,0,1,0.7",
    "2025-05-01T10:00:12,2,1,5,2x2,1,1,2.4", "2025-05-01T10:00:14,2,1,6,2x8,0,1,0.7",
    "2025-05-01T10:00:16,2,1,7,2x9,0,1,0.7", "2025-05-01T10:00:21,2,1,8,2x6,3,0,4.1",
    "2025-05-01T10:00:22,2,1,9,2x7,0,1,0.7", "round,2025-05-01T10:00:23,2,1,77,20,2",
};
const std::string kHeader = "time,set,round,question,fact,wrong,right,seconds";

using testing::Lines;
using testing::ReadText;

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class PracticeLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& picture : std::filesystem::directory_iterator(KUKU_TEST_PICTURES)) {
      std::filesystem::copy_file(picture.path(), dir_.path() / picture.path().filename());
    }
  }

  testing::CommandOutcome Run(const std::string& script) {
    return testing::RunHeadlessScript(script, out_.path(), dir_.path(), {"--date", "2025-05-01"});
  }

  std::filesystem::path Log() const { return dir_.path() / "history.csv"; }
  std::string Out(const std::string& name) const { return ReadText(out_.path() / name); }

  testing::ScratchFolder dir_;
  testing::ScratchFolder out_;
};

TEST_F(PracticeLogTest, EveryQuestionThatEndsAndEveryRoundResultIsALine) {
  const testing::CommandOutcome outcome =
      Run(kRound1 + kRound2Question1 + kRound2Question2 + kGoodbye);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_THAT(Lines(ReadText(Log())),
              ::testing::ElementsAreArray(Joined({{kHeader},
                                                  kRound1Lines,
                                                  {"2025-05-01T10:00:26,2,2,1,2x6,0,1,0.7",
                                                   "2025-05-01T10:00:28,2,2,2,2x2,0,1,0.7",
                                                   "round,2025-05-01T10:00:29,2,2,100,3,0"}})));
  EXPECT_THAT(Out("done.txt"), ::testing::HasSubstr("かんしん　かんしん　！！"));
}

TEST_F(PracticeLogTest, ASetLeftWithEscapeKeepsTheQuestionsAlreadyPlayed) {
  const testing::CommandOutcome outcome = Run(kRound1 + kRound2Question1 + kEscape);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(Lines(ReadText(Log())),
              ::testing::ElementsAreArray(
                  Joined({{kHeader}, kRound1Lines, {"2025-05-01T10:00:26,2,2,1,2x6,0,1,0.7"}})));
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "test.dat"), 0u);  // nothing saved
}

TEST_F(PracticeLogTest, AQuestionPastMidnightIsLoggedOnTheNewDayWithTheSecondsItTook) {
  // Every click on 1 is wrong for the table of 2: each question ends after three tries, the
  // second of them past midnight.
  std::string script = "wait 3.5\nclick 296 40\nwait 0.5\n";
  for (int i = 0; i < 6; ++i) script += "click 112 120\nwait 1.3\n";
  script += kEscape;
  const testing::CommandOutcome outcome = testing::RunHeadlessScript(
      script, out_.path(), dir_.path(), {"--date", "2025-12-31", "--clock", "86390"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::vector<std::string> lines = Lines(ReadText(Log()));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[1],
              ::testing::MatchesRegex("2025-12-31T23:59:5[0-9],2,1,1,2x[1-9],3,0,3\\.[0-9]"));
  EXPECT_THAT(lines[2],
              ::testing::MatchesRegex("2026-01-01T00:00:0[0-9],2,1,2,2x[1-9],3,0,3\\.[0-9]"));
}

TEST_F(PracticeLogTest, ALastLineCutShortIsEndedAndTheNextLineStartsOnItsOwn) {
  const std::string torn = kHeader + "\n2025-04-30T18:00:00,9,1,1,9x9,0,1,3.2\n2025-04-30T18:0";
  std::ofstream(Log(), std::ios::binary) << torn;
  const testing::CommandOutcome outcome = Run(kRound1 + kEscape);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::string log = ReadText(Log());
  ASSERT_EQ(log.substr(0, torn.size() + 1), torn + "\n");
  EXPECT_THAT(Lines(log.substr(torn.size() + 1)), ::testing::ElementsAreArray(kRound1Lines));
}

TEST_F(PracticeLogTest, ALogThatCannotBeWrittenChangesNothingTheChildSees) {
  ASSERT_EQ(Run(kRound1 + kEscape).code, 0);
  const std::string trace = Out("trace.txt");
  const std::string left = Out("left.txt");

  // Something that is not a file stands where the log goes.
  std::filesystem::remove(Log());
  std::filesystem::create_directory(Log());
  const testing::CommandOutcome outcome = Run(kRound1 + kEscape);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(Out("trace.txt"), trace);
  EXPECT_EQ(Out("left.txt"), left);
  // Said once, though ten lines were not written.
  EXPECT_THAT(outcome.err, ::testing::MatchesRegex(
                               "kuku: the practice log is not being kept: history.csv: [^\n]*\n"));
  EXPECT_TRUE(std::filesystem::is_empty(Log()));
}

TEST(PracticeLogSetNames, EachMenuItemsSetIsLoggedUnderTheItemsName) {
  // The menu's buttons by item: the tables 2 to 9 in the left column, DATA CLEAR below them;
  // the groups, the review and goodbye in the right.
  const std::pair<int, std::string> items[] = {
      {1, "2"},    {2, "3"},     {3, "4"},    {4, "5"},       {5, "6"},     {6, "7"},
      {7, "8"},    {8, "9"},     {10, "2.5"}, {11, "3.4"},    {12, "2345"}, {13, "6.7"},
      {14, "8.9"}, {15, "6789"}, {16, "2-9"}, {17, "review"},
  };
  for (const auto& [item, name] : items) {
    SCOPED_TRACE(name);
    testing::ScratchFolder dir;
    testing::ScratchFolder out;
    for (const auto& picture : std::filesystem::directory_iterator(KUKU_TEST_PICTURES)) {
      std::filesystem::copy_file(picture.path(), dir.path() / picture.path().filename());
    }
    // Something to review: 7x3 once missed.
    ProblemTable table;
    for (int n = 1; n <= kProblemCount; ++n) table[n] = BuiltInProblem(n);
    table[48].mistakes = 1;
    WriteProgress(Files(dir.path()), table, 1, kProblemCount);

    const int x = item < 10 ? 296 : 456;
    const int y = 40 + 32 * (item < 10 ? item - 1 : item - 10);
    // Three clicks on 2: a question ends right or with its tries used up.
    const std::string script = "wait 3.5\nclick " + std::to_string(x) + " " + std::to_string(y) +
                               "\nwait 0.5\n"
                               "click 160 120\nwait 1.5\nclick 160 120\nwait 1.5\n"
                               "click 160 120\nwait 2\nkey esc\nwait 3\n";
    const testing::CommandOutcome outcome =
        testing::RunHeadlessScript(script, out.path(), dir.path());
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(ReadText(dir.path() / "history.csv"));
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 1; i < lines.size(); ++i) {
      // time,set,... for a question; round,time,set,... for a round's result
      std::string_view fields = lines[i];
      if (fields.starts_with("round,")) fields.remove_prefix(6);
      fields.remove_prefix(fields.find(',') + 1);
      EXPECT_EQ(fields.substr(0, name.size() + 1), name + ",") << lines[i];
    }
  }
}

TEST_F(PracticeLogTest, ALogThatIsTheProgressFileUnderAnotherNameIsNotKept) {
  // The progress file made by a first run, then the log's name made a link to it.
  ASSERT_EQ(Run(kRound1 + kEscape).code, 0);
  const std::string trace = Out("trace.txt");
  std::filesystem::remove(Log());
  std::filesystem::create_symlink("test.dat", Log());
  const std::filesystem::path progress = dir_.path() / "test.dat";
  const std::vector<uint8_t> records = dir_.Read("test.dat");

  const testing::CommandOutcome outcome = Run(kRound1 + kEscape);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(Out("trace.txt"), trace);
  EXPECT_THAT(outcome.err,
              ::testing::MatchesRegex("kuku: the practice log is not being kept: history.csv: "
                                      "it is the same file as test.dat\n"));
  // The progress file as the drill left it, without a line of text in it.
  EXPECT_EQ(dir_.Read("test.dat"), records);
  EXPECT_EQ(ReadText(progress).find(','), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(Log()));
}

}  // namespace
}  // namespace kuku
