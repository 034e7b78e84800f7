// The menu loop: the buttons a press chooses, the sets they select, the preparation of a
// set from the progress file, the empty review, the closing screen and the program's end.
#include "app/flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <utility>

#include "app/program.h"
#include "app/results.h"
#include "drill_fixture.h"
#include "platform/mouse.h"
#include "texts/text_width.h"

namespace kuku::drill_test {
namespace {

struct PointCase {
  Point p;
  int item;
};

TEST(MenuItemAt, StrictlyInsideTheButtons) {
  for (const PointCase& c : {
           PointCase{{241, 33}, 1},
           PointCase{{351, 47}, 1},
           PointCase{{241, 289}, 9},
           PointCase{{351, 303}, 9},
           PointCase{{401, 33}, 10},
           PointCase{{511, 303}, 18},
           PointCase{{319, 199}, 6},
           PointCase{{456, 168}, 14},
           // The frame lines of a button, the gap between the columns and between rows.
           PointCase{{240, 40}, 0},
           PointCase{{352, 40}, 0},
           PointCase{{400, 40}, 0},
           PointCase{{512, 40}, 0},
           PointCase{{300, 32}, 0},
           PointCase{{300, 48}, 0},
           PointCase{{460, 304}, 0},
           PointCase{{376, 40}, 0},
           PointCase{{300, 56}, 0},
           PointCase{{300, 20}, 0},
           PointCase{{300, 320}, 0},
       }) {
    EXPECT_EQ(MenuItemAt(c.p), c.item) << c.p.x << "," << c.p.y;
  }
}

class MenuTest : public DrillRun {
 protected:
  // The menu waits 3 seconds before it reads the mouse; input comes after that.
  static constexpr uint64_t kAfterMenu = 200;

  int Choose() {
    SetUpMenuMouse(m);
    return ChooseMenuItem(m);
  }
};

TEST_F(MenuTest, APressChoosesTheButtonItLandsOn) {
  // Outside every button (on a frame line, in a gap, or clamped to the panel's corner)
  // still chooses item 1; a press where the cursor starts chooses item 6.
  struct Case {
    std::optional<Point> move;
    int item;
  };
  for (const Case& c : {Case{Point{456, 296}, 18}, Case{Point{352, 40}, 1}, Case{Point{300, 64}, 1},
                        Case{Point{376, 100}, 1}, Case{Point{10, 10}, 1}, Case{std::nullopt, 6}}) {
    FakeHost host;
    Machine machine(host, folder.path());
    if (c.move) host.At(kAfterMenu, testing::MoveTo(c.move->x, c.move->y));
    host.At(kAfterMenu + 1, testing::Down());
    host.StopAfter(kAfterMenu + 100);
    SetUpMenuMouse(machine);
    EXPECT_EQ(ChooseMenuItem(machine), c.item);
    EXPECT_FALSE(machine.mouse.Running());
    EXPECT_FALSE(machine.mouse.CursorShown());
  }
}

TEST_F(MenuTest, RightButtonAloneOrBothNeverChoose) {
  host.At(kAfterMenu, testing::MoveTo(296, 104));  // item 3
  host.At(kAfterMenu, testing::Down(MouseButton::kRight));
  host.At(kAfterMenu + 100, testing::Down());
  host.At(kAfterMenu + 130, testing::Up(MouseButton::kRight));
  host.StopAfter(kAfterMenu + 300);
  EXPECT_EQ(Choose(), 3);
  EXPECT_EQ(host.ticks(), kAfterMenu + 130);

  FakeHost other;
  Machine machine(other, folder.path());
  other.At(kAfterMenu, testing::Down(MouseButton::kRight));
  other.At(kAfterMenu + 100, testing::Down());
  other.StopAfter(kAfterMenu + 300);
  SetUpMenuMouse(machine);
  try {
    ChooseMenuItem(machine);
    ADD_FAILURE() << "both buttons chose an item";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 99);
  }
}

TEST_F(MenuTest, AnAskForTodayWhileTheMenuWaitsChoosesToday) {
  // Asked during the menu's first wait or while it polls: today's practice, nothing pressed.
  for (const uint64_t at : {uint64_t{10}, kAfterMenu + 50}) {
    SCOPED_TRACE(at);
    FakeHost host;
    Machine machine(host, folder.path());
    host.At(at, InputEvent::Today());
    host.StopAfter(kAfterMenu + 300);
    SetUpMenuMouse(machine);
    EXPECT_EQ(ChooseMenuItem(machine), kTodayItem);
    // At once, or as soon as the menu's wait of 3 seconds is over.
    EXPECT_EQ(host.ticks(), std::max<uint64_t>(at, 3 * kTicksPerSecond));
    EXPECT_FALSE(machine.mouse.Running());
    EXPECT_FALSE(machine.mouse.CursorShown());
  }
  // One that came before this menu is no choice of it: the press chooses.
  host.At(1, InputEvent::Today());
  host.At(kAfterMenu, testing::MoveTo(296, 104));  // item 3
  host.At(kAfterMenu + 1, testing::Down());
  host.StopAfter(kAfterMenu + 300);
  m.AwaitTick();
  EXPECT_EQ(Choose(), 3);
}

TEST_F(DrillRun, TodayAskedAtTheMenuIsPlayedThenTheMenuComesBack) {
  // A child who never practised: today's practice is the drill's first three facts. It is
  // played as its own set, logged under its name, and the menu comes again.
  child.menu_items = {kTodayItem, 18};
  int menus = 0;
  bool menu_shown = false;
  child.watch = [&](uint64_t) {
    const bool menu = m.mouse.CursorShown() && m.mouse.CursorColour() == 7;
    if (menu && !menu_shown) ++menus;
    menu_shown = menu;
  };
  std::vector<std::string> asked;
  child.answer = [&](const Moment& moment) {
    if (moment.presses == 0) {
      asked.push_back(std::to_string(moment.problem.multiplicand) + "x" +
                      std::to_string(moment.problem.multiplier));
    }
    return Move::kRight;
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(menus, 2);
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"2x1", "2x2", "2x3"}));
  const std::vector<uint8_t> log = folder.Read("history.csv");
  const std::string text(log.begin(), log.end());
  EXPECT_NE(text.find(",today,"), std::string::npos) << text;
}

struct SetCase {
  int16_t item, start, count, mode;
  std::set<int> tables;  // as the item's button names them; none for the review
};

TEST_F(DrillRun, SelectSetFollowsTheSetTable) {
  // As the menu promises: the table or tables its button names, in the problem table's order
  // (2, 5, 3, 4, 6, 7, 8, 9), and the review of all of them.
  const SetCase cases[] = {
      {1, 1, 9, 0, {2}},
      {2, 19, 9, 0, {3}},
      {3, 28, 9, 0, {4}},
      {4, 10, 9, 0, {5}},
      {5, 37, 9, 0, {6}},
      {6, 46, 9, 0, {7}},
      {7, 55, 9, 0, {8}},
      {8, 64, 9, 0, {9}},
      {10, 1, 18, 0, {2, 5}},
      {11, 19, 18, 0, {3, 4}},
      {12, 1, 36, 0, {2, 3, 4, 5}},
      {13, 37, 18, 0, {6, 7}},
      {14, 55, 18, 0, {8, 9}},
      {15, 37, 36, 0, {6, 7, 8, 9}},
      {16, 1, 72, 0, {2, 3, 4, 5, 6, 7, 8, 9}},
      {17, 1, 72, 1, {2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.item);
    int16_t item = c.item, start = -1, count = -1, mode = -1;
    SelectSet(m, item, start, count, mode);
    EXPECT_EQ((std::vector<int>{item, start, count, mode}),
              (std::vector<int>{c.item, c.start, c.count, c.mode}));
    // Every fact of those tables once, and nothing else.
    std::set<std::pair<int, int>> facts;
    for (int n = start; n >= 1 && n < start + count && n <= kProblemCount; ++n) {
      facts.insert({BuiltInProblem(n).multiplicand, BuiltInProblem(n).multiplier});
    }
    std::set<std::pair<int, int>> promised;
    for (const int table : c.tables) {
      for (int b = 1; b <= 9; ++b) promised.insert({table, b});
    }
    EXPECT_EQ(facts, promised);
  }
  EXPECT_FALSE(ProgressExists());

  // Item 9 rebuilds the progress and leaves the set as it was.
  int16_t item = 9, start = 5, count = 6, mode = 0;
  SelectSet(m, item, start, count, mode);
  EXPECT_EQ((std::vector<int>{start, count, mode}), (std::vector<int>{5, 6, 2}));
  EXPECT_EQ(Progress(), FileBytes(BuiltInRecords()));

  for (int16_t other : {int16_t{0}, int16_t{19}}) {
    SelectSet(m, other, start, count, mode);
    EXPECT_EQ((std::vector<int>{start, count, mode}), (std::vector<int>{5, 6, 2}));
  }
}

TEST_F(DrillRun, PracticeReadsTheSetsRecords) {
  std::vector<ProblemRecord> records = BuiltInRecords(1, 20);
  records[9] = {5, 1, 1, 4};    // record 10, asked from an earlier run
  records[10] = {5, 2, -3, 2};  // record 11
  records[12] = {0, 0, 0, 6};   // record 13, not a problem
  records[13] = {9, 0, 0, 1};   // record 14
  records[17] = {5, 9, 0, 32767};
  std::vector<uint8_t> bytes = FileBytes(records);
  bytes.resize(bytes.size() - 12);  // record 19 whole, record 20 half
  WriteProgress(bytes);
  s.problems[9] = {7, 7, 7, 7};
  s.set.start = 10;
  s.set.count = 9;
  PreparePractice(m, s);

  const std::vector<ProblemRecord> expected = {{5, 1, 0, 4}, {5, 2, 0, 2}, {5, 3, 0, 0},
                                               {5, 4, 0, 0}, {5, 5, 0, 0}, {5, 6, 0, 0},
                                               {5, 7, 0, 0}, {5, 8, 0, 0}, {5, 9, 0, 32767}};
  for (int i = 10; i <= 18; ++i)
    EXPECT_EQ(s.problems[i], expected[static_cast<size_t>(i - 10)]) << i;
  EXPECT_EQ(s.problems[9], (ProblemRecord{7, 7, 7, 7}));  // outside the set
  EXPECT_EQ(Progress(), bytes);                           // reading writes nothing

  // A partial last record: its missing bytes read as 0.
  s.set.start = 19;
  s.set.count = 2;
  PreparePractice(m, s);
  EXPECT_EQ(s.problems[20], (ProblemRecord{3, 2, 0, 0}));
}

TEST_F(DrillRun, ReviewCompactsTheMistakenProblems) {
  std::vector<ProblemRecord> records = BuiltInRecords();
  records[4] = {2, 5, 1, 3};    // record 5
  records[11] = {5, 3, 0, 1};   // record 12
  records[69] = {9, 7, 1, 12};  // record 70
  records[2] = {0, 0, 0, 5};    // record 3: not a problem, left out
  records[7] = {12, 3, 0, 4};   // record 8: not a problem, left out
  records[30] = {4, 4, 0, -2};  // record 31: no mistakes
  WriteProgress(FileBytes(records));
  ASSERT_TRUE(PrepareReview(m, s));

  EXPECT_EQ(s.set.start, 1);
  EXPECT_EQ(s.set.count, 3);
  EXPECT_EQ(s.problems[1], (ProblemRecord{2, 5, 0, 3}));
  EXPECT_EQ(s.problems[2], (ProblemRecord{5, 3, 0, 1}));
  EXPECT_EQ(s.problems[3], (ProblemRecord{9, 7, 0, 12}));
  EXPECT_EQ(s.problems[4], records[3]);  // beyond the review: as read
  EXPECT_EQ(s.problems[72], records[71]);

  WriteProgress(FileBytes(WithMistakes(BuiltInRecords(), 1)));
  ASSERT_TRUE(PrepareReview(m, s));
  EXPECT_EQ(s.set.count, 72);
  for (int i = 1; i <= 72; ++i) {
    ProblemRecord expected = BuiltInProblem(i);
    expected.mistakes = 1;
    EXPECT_EQ(s.problems[i], expected) << i;
  }
}

// A damaged progress file far longer than any the drill writes: every step that opens it,
// but the clearing that repairs it, ends with a run-time error at once, and the file stays as
// it was, with no temporary file.
TEST_F(DrillRun, AFarTooLongProgressFileIsARunTimeErrorAndStaysAsItWas) {
  const std::filesystem::path path = folder.path() / kProgressFile;
  const std::vector<uint8_t> records = FileBytes(WithMistakes(BuiltInRecords(), 3));
  WriteProgress(records);
  const uintmax_t length = RecordFile::kLargestFile + 1;
  std::filesystem::resize_file(path, length);  // a sparse file: cheap to make
  const auto names = [&] {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      found.insert(entry.path().filename().string());
    }
    return found;
  };
  const std::set<std::string> before = names();

  s.set.start = 1;
  s.set.count = 9;
  s.set.mode = kPractice;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"practice", [&] { PreparePractice(m, s); }},
      {"review", [&] { PrepareReview(m, s); }},
      {"finish", [&] { FinishSet(m, s); }},
  };
  for (const auto& [name, step] : steps) {
    try {
      step();
      ADD_FAILURE() << name << ": no error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), 54) << name;
    }
  }
  EXPECT_EQ(std::filesystem::file_size(path), length);
  std::vector<char> after(records.size());
  std::ifstream(path, std::ios::binary)
      .read(after.data(), static_cast<std::streamsize>(after.size()));
  EXPECT_TRUE(std::equal(records.begin(), records.end(), after.begin(),
                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
  EXPECT_EQ(names(), before);
}

TEST_F(DrillRun, EmptyReviewShowsItsMessageThenTheMenu) {
  child.menu_items = {17, 18};
  int message_ticks = 0;
  int menus = 0;
  bool menu_shown = false;
  child.watch = [&](uint64_t) {
    if (CellsText(m.text, 10, 10, 48) == "これまでに　まちがった　もんだいは　ありません。" &&
        m.text.Cell(10, 10).colour == 7) {
      ++message_ticks;
    }
    const bool menu = m.mouse.CursorShown() && m.mouse.CursorColour() == 7;
    if (menu && !menu_shown) ++menus;
    menu_shown = menu;
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_NEAR(message_ticks, 180, 1);
  EXPECT_EQ(menus, 2);
  EXPECT_TRUE(child.rounds.empty());
}

// Counts the program's ends.
class EndingHost : public FakeHost {
 public:
  void Ended(int exit_code) override {
    ++ends;
    FakeHost::Ended(exit_code);
  }
  int ends = 0;
};

class ProgramTest : public ::testing::Test {
 protected:
  EndingHost host;
  ScratchFolder folder;
  Machine m{host, folder.path()};
  Child child{host, m, nullptr};
};

TEST_F(ProgramTest, ClearThenGoodbye) {
  InstallPictures(folder);
  std::vector<uint8_t> longer(600, 0xAB);
  folder.Write("test.dat", longer);
  child.menu_items = {9, 18};
  std::vector<int> closing;  // text colour, band, inside and the box lines
  child.watch = [&](uint64_t) {
    if (closing.empty() && CellsText(m.text, 10, 30, 20) == "またやりましょうね。") {
      closing = {m.text.Cell(10, 30).colour, m.screen.At(192, 104), m.screen.At(210, 120),
                 m.screen.At(184, 96), m.screen.At(408, 192)};
    }
  };
  EXPECT_EQ(RunProgram(m), 0);

  // Item 18 was chosen on the menu that item 9 showed again.
  EXPECT_TRUE(child.menu_items.empty());
  EXPECT_EQ(closing, (std::vector<int>{6, 27 & 15, 13, 7, 7}));
  EXPECT_EQ(host.ends, 1);
  EXPECT_EQ(host.ended_with, 0);
  // The last thing shown is a cleared screen.
  EXPECT_EQ(m.text.TextDump(), std::string(25, '\n'));
  EXPECT_EQ(m.screen.At(192, 104), 0);

  std::vector<uint8_t> expected = FileBytes(BuiltInRecords());
  expected.insert(expected.end(), longer.begin() + 576, longer.end());
  EXPECT_EQ(folder.Read("test.dat"), expected);
}

TEST_F(ProgramTest, StartsWithTheTimesSignAndATimedSeed) {
  InstallSolidPictures(folder);
  // The timer holds 45678.03 as the single-precision 45678.03125, which widened to double is
  // 0x40E6'4DC1'0000'0000: bits 8..23 of the state become 0x40E6 ^ 0x4DC1 = 0x0D27. The
  // double 45678.03 itself would give 0x0D26.
  host.set_time_of_day(45678.03);
  uint32_t state_at_menu = 0;
  int sign_at_question = -1;
  child.watch = [&](uint64_t tick) {
    if (state_at_menu == 0 && m.mouse.CursorShown()) {
      state_at_menu = m.random.State();
      // Loaded once at start-up: a new file is not what the questions show.
      folder.Write("kake.gra", SolidPicture(13));
    }
    if (sign_at_question < 0 && m.mouse.CursorShown() && m.mouse.CursorColour() == 4) {
      sign_at_question = m.screen.At(240, 40);
      host.At(tick, testing::Key(kKeyEscape));
    }
  };
  child.menu_items = {1};
  EXPECT_EQ(RunProgram(m), 0);
  EXPECT_EQ(state_at_menu, 0x0D2700u);
  EXPECT_EQ(sign_at_question, kSignColour);
}

TEST_F(ProgramTest, RunTimeErrorIsShownAndEndsWithCode1) {
  // No pictures: the times sign cannot be loaded.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(m), 1);
  const std::string printed = ::testing::internal::GetCapturedStderr();

  const std::string message = "ファイルが見つかりません(ERR=53)";
  // The terminal also names the file and the folder it was looked for in.
  EXPECT_EQ(printed, message + "\nkuku: 'kake.gra' was not found in the folder '" +
                         folder.path().string() + "'\n");
  const int width = TextWidth(message);
  EXPECT_EQ(CellsText(m.text, 12, (80 - width) / 2 + 1, width), message);
  EXPECT_EQ(m.text.Cell(12, (80 - width) / 2 + 1).colour, 7);
  EXPECT_EQ(host.ends, 1);
  EXPECT_EQ(host.ended_with, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "test.dat"));
}

TEST_F(ProgramTest, HostThatStopsEndsTheRunWithItsCode) {
  InstallPictures(folder);
  host.StopAfter(500, 3);
  EXPECT_EQ(RunProgram(m), 3);
  EXPECT_EQ(host.ends, 1);
  EXPECT_EQ(host.ended_with, 3);
}

}  // namespace
}  // namespace kuku::drill_test
