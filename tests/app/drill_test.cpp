// Whole sets played through the mouse, as a child plays them: the questions, the answers'
// tones and words, the rounds, and what the progress file holds afterwards.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/round.h"
#include "drill_fixture.h"

namespace kuku::drill_test {
namespace {

constexpr int kTableOf2 = 1;
constexpr int kTableOf5 = 4;
constexpr int kAllTables = 16;
constexpr int kReview = 17;
constexpr int kGoodbye = 18;

using DrillTest = DrillRun;

TEST_F(DrillTest, FreshInstallPlaysTheTableOf2AndSavesIt) {
  child.menu_items = {kTableOf2, kGoodbye};
  EXPECT_EQ(Run(), 0);

  ASSERT_EQ(child.rounds.size(), 1u);
  std::multiset<int> asked(child.rounds[0].begin(), child.rounds[0].end());
  EXPECT_EQ(asked, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_EQ(host.tones.size(), 9u);
  for (const auto& tone : host.tones) {
    EXPECT_EQ(tone.hz, 2000);
    EXPECT_EQ(tone.duration, 2);
  }
  // Only the set's records, as the built-in problems with nothing asked and no mistakes.
  EXPECT_EQ(Progress(), FileBytes(BuiltInRecords(1, 9)));
}

struct TryCase {
  const char* name;
  std::vector<Move> tries;  // of the first question; every other try is answered right
  std::vector<int> tones;
  std::vector<std::string> words;
  int16_t mistakes;
  int rounds;
  // Shown in the test list by its name, not as bytes.
  friend void PrintTo(const TryCase& c, std::ostream* out) { *out << c.name; }
};

class FirstQuestionTest : public DrillRun, public ::testing::WithParamInterface<TryCase> {};

TEST_P(FirstQuestionTest, CountsTonesAndWords) {
  const TryCase& c = GetParam();
  WriteProgress(FileBytes(WithMistakes(BuiltInRecords(), 4)));
  child.menu_items = {kTableOf2, kGoodbye};
  child.answer = [&](const Moment& now) {
    if (now.round != 1 || now.question != 1) return Move::kRight;
    const size_t pressed = static_cast<size_t>(now.presses);
    return pressed < c.tries.size() ? c.tries[pressed] : Move::kRight;
  };
  std::string round_result;
  child.watch = [&](uint64_t) {
    if (round_result.empty() && CellsText(m.text, 9, 38, 14) == "てん　でした。") {
      round_result = TextRow(m.text, 9) + "|" + TextRow(m.text, 13);
    }
  };
  EXPECT_EQ(Run(), 0);

  const int first_record = child.rounds.at(0).at(0);
  std::vector<int> tones;
  std::vector<std::string> words;
  for (const Seen& seen : child.seen) {
    if (seen.moment.round != 1 || seen.moment.question != 1) continue;
    words.push_back(seen.word);
    EXPECT_EQ(seen.circle_pixel, seen.word == "よろしい" ? 5 : 8);
    EXPECT_EQ(seen.triangle_pixel, seen.word == "おしいね" ? 5 : 8);
  }
  for (const auto& tone : host.tones) {
    EXPECT_EQ(tone.duration, tone.hz == 300 ? 3 : 2);
  }
  // The tones of the first question come first.
  for (size_t i = 0; i < c.tones.size(); ++i) tones.push_back(host.tones.at(i).hz);
  EXPECT_EQ(tones, c.tones);
  EXPECT_EQ(words, c.words);
  EXPECT_EQ(static_cast<int>(child.rounds.size()), c.rounds);
  if (c.rounds == 2) {
    // The unsolved problem comes back alone; the others are solved at their first try.
    EXPECT_EQ(child.rounds[1], std::vector<int>{first_record});
    EXPECT_EQ(round_result, std::string(27, ' ') + "　８８    てん　でした。|" +
                                std::string(27, ' ') + "あと　１   もんです。");
  }

  // Marks and words are gone once the answer is over.
  EXPECT_EQ(CellsText(m.text, 4, 45, 8), "        ");
  const std::vector<uint8_t> file = Progress();
  for (int i = 1; i <= 9; ++i) {
    const ProblemRecord record = RecordOf(file, i);
    EXPECT_EQ(record.asked, 0) << i;
    EXPECT_EQ(record.mistakes, i == first_record ? 4 + c.mistakes : 4) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tries, FirstQuestionTest,
    ::testing::Values(TryCase{"Right", {Move::kRight}, {2000}, {"よろしい"}, 0, 1},
                      TryCase{"WrongThenRight",
                              {Move::kWrong, Move::kRight},
                              {300, 2000},
                              {"おしいね", "よろしい"},
                              1,
                              2},
                      TryCase{"ThreeWrong",
                              {Move::kWrong, Move::kWrong, Move::kWrong},
                              {300, 300, 300},
                              {"おしいね", "おしいね", "おしいね"},
                              3,
                              2},
                      // Exactly on the border of the right cell: neither right nor wrong, so the
                      // try is asked again and the right answer still counts as the first try.
                      TryCase{"BorderThenRight",
                              {Move::kBorder, Move::kRight},
                              {2000},
                              {"        ", "よろしい"},
                              0,
                              1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrillTest, RoundsOfTenThenTheRest) {
  WriteProgress(FileBytes(BuiltInRecords()));
  child.menu_items = {kAllTables, kGoodbye};
  // Five problems of the first round are answered only at the second try.
  child.answer = [](const Moment& now) {
    return now.round == 1 && now.question <= 5 && now.tries_failed == 0 ? Move::kWrong
                                                                        : Move::kRight;
  };
  std::string tenth_question;
  child.watch = [&](uint64_t) {
    if (tenth_question.empty() && s.question == 10) tenth_question = TextRow(m.text, 1);
  };
  EXPECT_EQ(Run(), 0);

  std::vector<size_t> sizes;
  std::set<int> solved;
  for (size_t r = 0; r < child.rounds.size(); ++r) {
    const std::vector<int>& round = child.rounds[r];
    sizes.push_back(round.size());
    EXPECT_EQ(std::set<int>(round.begin(), round.end()).size(), round.size()) << "round " << r;
    for (const int record : round) {
      EXPECT_GE(record, 1);
      EXPECT_LE(record, 72);
      EXPECT_FALSE(solved.contains(record)) << "record " << record << " asked again";
    }
    for (size_t q = r == 0 ? 5 : 0; q < round.size(); ++q) solved.insert(round[q]);
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 10, 10, 10, 10, 10, 7}));
  EXPECT_EQ(solved.size(), 72u);
  EXPECT_TRUE(tenth_question.starts_with("（　１０）")) << tenth_question;
}

TEST_F(DrillTest, FinishedTableOf5ChangesOnlyItsRecords) {
  std::vector<uint8_t> before = FileBytes(WithMistakes(BuiltInRecords(), 2));
  for (uint8_t extra : {0xAB, 0xCD, 0xEF}) before.push_back(extra);
  WriteProgress(before);
  child.menu_items = {kTableOf5, kGoodbye};
  child.answer = [](const Moment& now) {
    return now.round == 1 && now.question <= 2 && now.tries_failed < 2 ? Move::kWrong
                                                                       : Move::kRight;
  };
  EXPECT_EQ(Run(), 0);

  const std::vector<uint8_t> after = Progress();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (i < 72 || i > 143) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  std::set<int> missed(child.rounds.at(0).begin(), child.rounds.at(0).begin() + 2);
  for (int record = 10; record <= 18; ++record) {
    const ProblemRecord saved = RecordOf(after, record);
    EXPECT_EQ(saved.asked, 0);
    EXPECT_EQ(saved.multiplicand, 5);
    EXPECT_EQ(saved.multiplier, record - 9);
    EXPECT_EQ(saved.mistakes, missed.contains(record) ? 4 : 2) << record;
  }
}

TEST_F(DrillTest, EscapeEndsTheProgramAndSavesNothing) {
  const std::vector<uint8_t> before = FileBytes(WithMistakes(BuiltInRecords(), 1));
  WriteProgress(before);
  child.menu_items = {kTableOf2};
  child.answer = [](const Moment& now) {
    if (now.question == 1) return Move::kWrong;
    return now.question == 2 ? Move::kEscape : Move::kRight;
  };
  bool goodbye = false;
  child.watch = [&](uint64_t) {
    goodbye = goodbye || CellsText(m.text, 10, 30, 20) == "またやりましょうね。";
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(goodbye);
  EXPECT_EQ(Progress(), before);
  EXPECT_EQ(child.rounds.at(0).size(), 2u);
  EXPECT_FALSE(m.mouse.Running());
}

// A host's button for Escape is offered exactly while a question reads its answer: not on
// the menu, not while a try is judged or a round's result shows, not on the closing screen.
TEST_F(DrillTest, EscapeIsOfferedOnlyWhileAQuestionWaitsForItsAnswer) {
  child.menu_items = {kTableOf2, kTableOf2};
  child.answer = [](const Moment& now) {
    if (now.round == 1 && now.question == 1 && now.presses == 0) return Move::kWrong;
    return now.round == 3 ? Move::kEscape : Move::kRight;
  };
  int asking = 0, judging = 0, elsewhere = 0;
  child.watch = [&](uint64_t tick) {
    const bool question =
        m.mouse.ButtonsReadThisTick() && m.mouse.CursorShown() && m.mouse.CursorColour() != 7;
    const bool word = CellsText(m.text, 4, 45, 8) != std::string(8, ' ');
    if (question && !word) {
      ++asking;
      EXPECT_TRUE(m.EscapeOffered()) << "a question, tick " << tick;
    } else if (word) {
      ++judging;
      EXPECT_FALSE(m.EscapeOffered()) << "a try judged, tick " << tick;
    } else {
      ++elsewhere;
      EXPECT_FALSE(m.EscapeOffered()) << "tick " << tick << "\n" << m.text.TextDump();
    }
  };
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(child.rounds.size(), 3u);  // the wrong try's problem asked again in round 2
  EXPECT_GT(asking, 0);
  EXPECT_GT(judging, 0);
  EXPECT_GT(elsewhere, 0);
  EXPECT_FALSE(m.EscapeOffered());
}

// While a question waits, the view says which it is, for a host that reads it out: the
// factors on the board and the question's number in its round of nine.
TEST_F(DrillTest, TheQuestionThatWaitsIsTheOneTheViewSays) {
  child.menu_items = {kTableOf2};
  int asked = 0;
  child.answer = [&](const Moment& now) {
    ++asked;
    EXPECT_TRUE(m.EscapeOffered());
    EXPECT_EQ(m.Asked(),
              (AskedQuestion{now.problem.multiplicand, now.problem.multiplier, now.question, 9}))
        << "question " << now.question;
    return now.question == 3 ? Move::kEscape : Move::kRight;
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(asked, 3);
}

TEST_F(DrillTest, FinishedReviewWritesNothing) {
  std::vector<ProblemRecord> records = BuiltInRecords();
  records[4].mistakes = 3;   // record 5: 2 x 5
  records[11].mistakes = 1;  // record 12: 5 x 3
  records[69].mistakes = 2;  // record 70: 9 x 7
  const std::vector<uint8_t> before = FileBytes(records);
  WriteProgress(before);
  child.menu_items = {kReview, kGoodbye};
  child.answer = [](const Moment& now) {
    return now.round == 1 && now.tries_failed == 0 ? Move::kWrong : Move::kRight;
  };
  EXPECT_EQ(Run(), 0);

  ASSERT_EQ(child.rounds.size(), 2u);
  std::set<std::pair<int, int>> problems;
  for (const Seen& seen : child.seen) {
    problems.insert({seen.moment.problem.multiplicand, seen.moment.problem.multiplier});
  }
  EXPECT_EQ(problems, (std::set<std::pair<int, int>>{{2, 5}, {5, 3}, {9, 7}}));
  EXPECT_EQ(Progress(), before);
}

// Files the child may meet: every set still plays, and the file afterwards holds the set's
// records as sound problems with nothing asked.
struct FileCase {
  const char* name;
  std::optional<std::vector<uint8_t>> file;
  std::vector<ProblemRecord> expected;  // records 1..9 afterwards
  // Shown in the test list by its name, not as bytes.
  friend void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<FileCase> FileCases() {
  std::vector<FileCase> cases;
  cases.push_back({"NoFile", std::nullopt, BuiltInRecords(1, 9)});
  cases.push_back({"EmptyFile", std::vector<uint8_t>{}, BuiltInRecords(1, 9)});

  std::vector<ProblemRecord> short_file = WithMistakes(BuiltInRecords(1, 3), 2);
  std::vector<ProblemRecord> expected = BuiltInRecords(1, 9);
  for (int i = 0; i < 3; ++i) expected[static_cast<size_t>(i)].mistakes = 2;
  cases.push_back({"ShortFile", FileBytes(short_file), expected});

  std::vector<ProblemRecord> damaged = WithMistakes(BuiltInRecords(), 5);
  damaged[2] = {0, 0, 0, 9};
  damaged[4] = {12, 1, 0, 3};
  damaged[6] = {2, 10, 1, 3};
  expected = WithMistakes(BuiltInRecords(1, 9), 5);
  for (const int i : {2, 4, 6}) expected[static_cast<size_t>(i)].mistakes = 0;
  cases.push_back({"DamagedRecords", FileBytes(damaged), expected});

  std::vector<ProblemRecord> asked = BuiltInRecords();
  for (int i = 0; i < 9; ++i) asked[static_cast<size_t>(i)].asked = i == 8 ? 7 : 1;
  cases.push_back({"AskedFromTheFile", FileBytes(asked), BuiltInRecords(1, 9)});
  return cases;
}

class ProgressFileTest : public DrillRun, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ProgressFileTest, TableOf2PlaysAndIsSaved) {
  const FileCase& c = GetParam();
  if (c.file) WriteProgress(*c.file);
  child.menu_items = {kTableOf2, kGoodbye};
  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(child.rounds.size(), 1u);
  for (const auto& tone : host.tones) EXPECT_EQ(tone.hz, 2000);
  const std::vector<uint8_t> file = Progress();
  for (int i = 1; i <= 9; ++i)
    EXPECT_EQ(RecordOf(file, i), c.expected[static_cast<size_t>(i - 1)]) << i;
  if (c.file && c.file->size() > 72) {
    // Nothing beyond the set's records changes.
    EXPECT_TRUE(std::equal(file.begin() + 72, file.end(), c.file->begin() + 72));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ProgressFileTest, ::testing::ValuesIn(FileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrillTest, MistakeCountsStopAtTheLargestNumber) {
  std::vector<ProblemRecord> records = WithMistakes(BuiltInRecords(), 32767);
  records[0].mistakes = 32766;
  WriteProgress(FileBytes(records));
  child.menu_items = {kTableOf2, kGoodbye};
  child.answer = [](const Moment& now) {
    return now.round == 1 && now.tries_failed < 2 ? Move::kWrong : Move::kRight;
  };
  EXPECT_EQ(Run(), 0);
  const std::vector<uint8_t> file = Progress();
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(RecordOf(file, i).mistakes, 32767) << i;
}

// Everything a whole run showed, sounded and kept, tick by tick.
struct RunRecord {
  int exit_code = -1;
  uint64_t ticks = 0;
  std::vector<std::string> presented;  // tick, blink phase and text of every frame
  std::vector<std::array<uint64_t, 3>> tones;
  std::vector<uint8_t> progress;
  std::vector<std::vector<int>> rounds;
  std::vector<std::string> words;
  uint64_t screens = 0;  // a digest of what the machine held at every tick
  bool operator==(const RunRecord&) const = default;
};

RunRecord PlayThrough(bool one_tick_at_a_time) {
  FakeHost host;
  host.one_tick_at_a_time = one_tick_at_a_time;
  host.StopAfter(400000);
  ScratchFolder folder;
  InstallPictures(folder);
  folder.Write(std::string(kProgressFile), FileBytes(WithMistakes(BuiltInRecords(), 1)));
  Machine m(host, folder.path());
  ProgramState s;
  Child child(host, m, &s);
  child.menu_items = {kTableOf2, kReview, kTableOf5, kGoodbye};
  child.answer = [](const Moment& now) {
    return (now.question + now.round) % 3 == 0 && now.tries_failed == 0 ? Move::kWrong
                                                                        : Move::kRight;
  };
  RunRecord record;
  child.watch = [&](uint64_t tick) {
    const Point p = m.mouse.Position();
    for (const uint64_t value : {tick, m.screen.Generation(), m.text.Generation(),
                                 m.mouse.Generation(), static_cast<uint64_t>(p.x * 1000 + p.y)}) {
      record.screens = record.screens * 1000003 + value;
    }
  };
  try {
    RunMenuLoop(m, s);
  } catch (const ProgramEnd& end) {
    record.exit_code = end.exit_code;
  }
  record.ticks = host.ticks();
  for (const FakeHost::Presented& frame : host.presented) {
    record.presented.push_back(std::to_string(frame.tick) + (frame.blink_shown ? "+" : "-") +
                               frame.text);
  }
  for (const auto& tone : host.tones) {
    record.tones.push_back(
        {tone.tick, static_cast<uint64_t>(tone.hz), static_cast<uint64_t>(tone.duration)});
  }
  record.progress = folder.Read(std::string(kProgressFile));
  record.rounds = child.rounds;
  for (const Seen& seen : child.seen) record.words.push_back(seen.word);
  return record;
}

// The ticks that the machine lets pass at once are ticks in which the program would have
// changed and seen nothing: played tick by tick, the same run shows and keeps the same.
TEST(DrillStepTest, ARunPassedTickByTickIsTheSameRun) {
  const RunRecord stepped = PlayThrough(false);
  const RunRecord ticked = PlayThrough(true);
  EXPECT_EQ(stepped.exit_code, 0);
  EXPECT_GT(stepped.tones.size(), 20u);
  EXPECT_GE(stepped.rounds.size(), 4u);
  EXPECT_EQ(stepped.ticks, ticked.ticks);
  EXPECT_EQ(stepped.presented, ticked.presented);
  EXPECT_EQ(stepped.tones, ticked.tones);
  EXPECT_EQ(stepped.progress, ticked.progress);
  EXPECT_EQ(stepped.rounds, ticked.rounds);
  EXPECT_EQ(stepped.words, ticked.words);
  EXPECT_EQ(stepped.screens, ticked.screens);
}

}  // namespace
}  // namespace kuku::drill_test
