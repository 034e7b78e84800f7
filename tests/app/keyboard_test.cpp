// The drill played with the keys: the arrows move the cursor among the menu's buttons and the
// answer grid's cells, digits go to the cell of the number typed, Enter and Space click where
// the cursor stands.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/board.h"
#include "app/menu_screen.h"
#include "drill_fixture.h"
#include "platform/keyboard_pointer.h"

namespace kuku::drill_test {
namespace {

constexpr int kEnter = kKeyEnter, kSpace = kKeySpace, kBack = kKeyBackspace;
constexpr int kUp = kKeyUp, kDown = kKeyDown, kLeft = kKeyLeft, kRight = kKeyRight;

// The menu waits 3 seconds before it reads the mouse; the keys come after that, one a tick.
constexpr uint64_t kAfterMenu = 200;

TEST(MenuKeysTest, ArrowsGoFromButtonToButtonAndStopAtTheEdges) {
  struct Case {
    std::vector<int> keys;
    int item;
    std::optional<Point> move = std::nullopt;  // the mouse, before the keys
  };
  const std::vector<int> up9(9, kUp), down9(9, kDown);
  auto then = [](std::vector<int> keys, std::vector<int> more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  ScratchFolder folder;
  for (const Case& c : {
           // The cursor starts on item 6.
           Case{{kEnter}, 6},
           Case{{kSpace}, 6},
           Case{{kUp, kEnter}, 5},
           Case{then(up9, {kEnter}), 1},
           Case{then(down9, {kEnter}), 9},
           Case{{kRight, kEnter}, 15},
           Case{{kRight, kRight, kRight, kEnter}, 15},
           Case{{kLeft, kEnter}, 6},
           Case{then({kRight}, then(down9, {kEnter})), 18},
           Case{then({kRight}, then(up9, {kLeft, kRight, kEnter})), 10},
           // Between the columns, nearer the left one: the arrows start from there.
           Case{{kLeft, kEnter}, 3, Point{370, 104}},
           Case{{kRight, kEnter}, 12, Point{370, 104}},
           Case{{kDown, kEnter}, 4, Point{370, 104}},
           // Enter is a click where the cursor stands, even off every button: item 1.
           Case{{kEnter}, 1, Point{370, 104}},
       }) {
    FakeHost host;
    Machine machine(host, folder.path());
    uint64_t tick = kAfterMenu;
    if (c.move) host.At(tick++, testing::MoveTo(c.move->x, c.move->y));
    for (const int key : c.keys) host.At(tick++, testing::Key(key));
    host.StopAfter(tick + 100);
    SetUpMenuMouse(machine);
    EXPECT_EQ(machine.Pointer().Targets().kind, TargetKind::kChoices);
    EXPECT_EQ(ChooseMenuItem(machine), c.item) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(machine.Pointer().Targets().kind, TargetKind::kNone);
  }
}

TEST(MenuKeysTest, EnterDuringTheMenusPauseOnlyEndsIt) {
  ScratchFolder folder;
  FakeHost host;
  Machine machine(host, folder.path());
  host.At(20, testing::Key(kDown));   // ends the pause, and moves to item 7
  host.At(40, testing::Key(kEnter));  // chooses it
  host.StopAfter(300);
  SetUpMenuMouse(machine);
  EXPECT_EQ(ChooseMenuItem(machine), 7);
  EXPECT_EQ(host.ticks(), 40u);

  FakeHost other;
  Machine again(other, folder.path());
  other.At(20, testing::Key(kEnter));
  other.At(40, testing::Key(kUp));
  other.At(60, testing::Key(kEnter));
  other.StopAfter(300);
  SetUpMenuMouse(again);
  EXPECT_EQ(ChooseMenuItem(again), 5);
  EXPECT_EQ(other.ticks(), 60u);
}

// The cell under the cursor after the keys, from where a question's cursor starts (cell 25).
int CellAfter(const std::vector<int>& keys, int* typed = nullptr) {
  const AnswerGrid grid = StandardAnswerGrid();
  MouseDriver mouse;
  mouse.Install();
  mouse.SetRange(grid.x.front(), grid.y.front(), grid.x.back(), grid.y.back());
  KeyboardPointer pointer;
  pointer.SetTargets(AnswerCellTargets(grid));
  for (const int key : keys) {
    pointer.TakeKey(key, mouse, false);
    mouse.Tick();
  }
  if (typed) *typed = pointer.Typed();
  for (int n = 1; n <= 90; ++n) {
    if (CellOf(grid, n).HoldsInside(mouse.Position())) return n;
  }
  return 0;
}

TEST(AnswerKeysTest, DigitsGoToTheCellOfTheNumberTyped) {
  struct Case {
    std::vector<int> keys;
    int cell;
    int typed;  // the number the next digit would refine, 0 for none
  };
  for (const Case& c : {
           Case{{}, 25, 0},
           Case{{'7'}, 7, 7},
           Case{{'5', '6'}, 56, 56},
           Case{{'1', '0'}, 10, 10},
           Case{{'9', '0'}, 90, 90},
           // No cell 95: the second digit begins a new number.
           Case{{'9', '5'}, 5, 5},
           // Two digits make a number; a third begins the next.
           Case{{'5', '6', '7'}, 7, 7},
           Case{{'5', '6', '7', '8'}, 78, 78},
           // No cell 0: nothing moves, and nothing is typed.
           Case{{'0'}, 25, 0},
           Case{{'0', '4'}, 4, 4},
           Case{{'4', '0'}, 40, 40},
           // Backspace forgets the digits: the cursor stays, the next digit starts anew.
           Case{{'5', kBack}, 5, 0},
           Case{{'5', kBack, '6'}, 6, 6},
           // So do the arrows, and an answer.
           Case{{'5', kRight, '6'}, 6, 6},
           Case{{'4', kEnter, '2'}, 2, 2},
           Case{{'4', kSpace, '2'}, 2, 2},
           // Other keys neither move nor forget.
           Case{{'5', 'x', kKeyTab, '6'}, 56, 56},
       }) {
    int typed = -1;
    EXPECT_EQ(CellAfter(c.keys, &typed), c.cell) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(typed, c.typed) << ::testing::PrintToString(c.keys);
  }
}

TEST(AnswerKeysTest, ArrowsGoFromCellToCellAndStopAtTheEdges) {
  struct Case {
    std::vector<int> keys;
    int cell;
  };
  for (const Case& c : {
           Case{{kRight}, 26},
           Case{{kLeft}, 24},
           Case{{kUp}, 15},
           Case{{kDown}, 35},
           Case{std::vector<int>(12, kRight), 30},
           Case{std::vector<int>(12, kLeft), 21},
           Case{std::vector<int>(5, kUp), 5},
           Case{std::vector<int>(10, kDown), 85},
           Case{{'9', '0', kRight, kDown}, 90},
           Case{{'1', kUp, kLeft}, 1},
           Case{{'5', '6', kUp, kLeft}, 45},
       }) {
    EXPECT_EQ(CellAfter(c.keys), c.cell) << ::testing::PrintToString(c.keys);
  }
}

TEST(AnswerKeysTest, EnterClicksOnceWhereTheCursorStandsButNotDuringAWait) {
  const AnswerGrid grid = StandardAnswerGrid();
  MouseDriver mouse;
  mouse.Install();
  KeyboardPointer pointer;
  pointer.SetTargets(AnswerCellTargets(grid));

  pointer.TakeKey('4', mouse, false);
  pointer.TakeKey(kKeyEnter, mouse, false);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 2);
  EXPECT_TRUE(CellOf(grid, 4).HoldsInside(mouse.Position()));
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 0);  // a tap: down for one tick

  // During a wait the key only ends it; the arrows and digits still move.
  pointer.TakeKey(kKeyRight, mouse, true);
  pointer.TakeKey(kKeySpace, mouse, true);
  mouse.Tick();
  EXPECT_EQ(mouse.ReadButtons(), 0);
  EXPECT_TRUE(CellOf(grid, 5).HoldsInside(mouse.Position()));

  // A button held on the mouse is not let go by a key.
  mouse.Press(MouseButton::kLeft);
  mouse.Tick();
  pointer.TakeKey(kKeyEnter, mouse, false);
  for (int tick = 0; tick < 3; ++tick) {
    mouse.Tick();
    EXPECT_EQ(mouse.ReadButtons(), 2) << tick;
  }
}

TEST(AnswerKeysTest, WithoutTargetsOrADriverKeysMoveNothing) {
  MouseDriver mouse;
  mouse.Install();
  KeyboardPointer pointer;
  for (const int key : {kRight, kDown, int{'5'}, kEnter}) pointer.TakeKey(key, mouse, false);
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), MouseDriver::kHomePosition);
  EXPECT_EQ(mouse.ReadButtons(), 0);

  pointer.SetTargets(AnswerCellTargets(StandardAnswerGrid()));
  mouse.Remove();
  for (const int key : {kRight, int{'5'}, kEnter}) pointer.TakeKey(key, mouse, false);
  mouse.Install();
  mouse.Tick();
  EXPECT_EQ(mouse.Position(), MouseDriver::kHomePosition);
  EXPECT_EQ(mouse.ReadButtons(), 0);
}

TEST(AnswerKeysTest, TheSameTargetsGivenAgainKeepTheDigitsNewOnesForgetThem) {
  MouseDriver mouse;
  mouse.Install();
  KeyboardPointer pointer;
  pointer.SetTargets(AnswerCellTargets(StandardAnswerGrid()));
  pointer.TakeKey('5', mouse, true);  // typed during the pause after a wrong try
  pointer.SetTargets(AnswerCellTargets(StandardAnswerGrid()));  // the next try
  pointer.TakeKey('6', mouse, false);
  EXPECT_EQ(pointer.Typed(), 56);
  pointer.SetTargets(MenuButtonTargets());
  EXPECT_EQ(pointer.Typed(), 0);
}

class TargetsHost : public testing::FakeHost {
 public:
  std::vector<TargetKind> kinds;
  void TargetsChanged(TargetKind kind) override { kinds.push_back(kind); }
};

TEST(TargetsTest, TheHostHearsWhatTheTargetsAreForAsTheScreensChange) {
  ScratchFolder folder;
  InstallPictures(folder);
  TargetsHost host;
  Machine m(host, folder.path());
  ProgramState s;
  Child child(host, m, &s);
  // The table of 2, all right at the first try: one round, then the end. Between the screens
  // the driver is removed, and there is nothing to choose.
  child.menu_items = {1, 18};
  host.StopAfter(200000);
  try {
    RunMenuLoop(m, s);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, kExitEnded);
  }
  EXPECT_EQ(child.seen.size(), 9u);
  using enum TargetKind;
  EXPECT_EQ(host.kinds,
            (std::vector<TargetKind>{kChoices, kNone, kAnswers, kNone, kChoices, kNone}));
}

}  // namespace
}  // namespace kuku::drill_test
