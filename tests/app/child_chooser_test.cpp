// The chooser of children: its pages of names, a name cut to its button, and a choice made
// by a click, by the keys, or by a name typed after "＋".
#include "app/child_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using testing::FakeHost;
using testing::ScratchFolder;

// The numbers show up in the screen checks below: 20 as a count of today's questions, 0 as the
// line that says today is done.
const std::vector<ChooserChild> kChildren = {{"aki", 5}, {"hana", 0}, {"ken", 20}};

Point Middle(const Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The pointer is moved a tick before the press, so that the button goes down on the slot; the
// whole click lasts from `tick` to `tick` + 3.
void ClickAt(FakeHost& host, uint64_t tick, Point p) {
  host.At(tick, InputEvent::MoveTo(p.x, p.y));
  host.At(tick + 1, InputEvent::Button(true, MouseButton::kLeft));
  host.At(tick + 3, InputEvent::Button(false, MouseButton::kLeft));
}

TEST(ChildChooserTest, PagesHoldTheNamesThenAddThenMore) {
  EXPECT_EQ(ChooserPage(0, 0), (std::vector<int>{kAddSlot}));
  EXPECT_EQ(ChooserPage(9, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, kAddSlot}));
  // Nine names and "add" fill a page without "more". With 17 names "more" takes a place too, which
  // leaves 8 names a page: 8 + 8 + 1 makes three pages, the last with name 16 alone.
  ASSERT_EQ(ChooserPages(17), 3);
  EXPECT_EQ(ChooserPage(17, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, kAddSlot, kMoreSlot}));
  EXPECT_EQ(ChooserPage(17, 2), (std::vector<int>{16, kAddSlot, kMoreSlot}));
  for (int slot = 0; slot + 1 < kChooserSlots; ++slot) {
    const Rect a = ChooserSlot(slot);
    const Rect b = ChooserSlot(slot + 1);
    // Neighbours in slot order must lie side by side or one below the other; the comparison is
    // strict, so a shared edge fails too.
    EXPECT_TRUE(a.right < b.left || a.bottom < b.top) << slot;  // never overlapping
  }
}

TEST(ChildChooserTest, ALongNameIsCutToItsButton) {
  EXPECT_EQ(FittedName("hana", 26), "hana");
  // The name is 15 characters of 2 columns, 30 in all. Twelve of them take 24, and the "…" brings
  // the cut name to exactly 26.
  EXPECT_EQ(FittedName("はなこはなこはなこはなこはなこ", 26), "はなこはなこはなこはなこ…");
}

TEST(ChildChooserTest, AClickOnANameChoosesIt) {
  FakeHost host;
  ScratchFolder folder;
  Machine m(host, folder.path());
  // Slot 2 holds the third name, as the first page lists the names from 0.
  ClickAt(host, 10, Middle(ChooserSlot(2)));
  host.StopAfter(600);
  EXPECT_EQ(ChooseChild(m, kChildren), "ken");
  // The dump is taken after the choice and still holds the chooser's screen, with the 20 in
  // full-width digits.
  EXPECT_NE(m.TextDump().find("ken"), std::string::npos);
  EXPECT_NE(m.TextDump().find("きょう２０もん"), std::string::npos) << m.TextDump();
  EXPECT_NE(m.TextDump().find("きょうは　おわり"), std::string::npos);
}

// One step right gives the second name, which shows that the selection starts on the first.
TEST(ChildChooserTest, TheKeysMoveFromTheFirstNameAndEnterChooses) {
  FakeHost host;
  ScratchFolder folder;
  Machine m(host, folder.path());
  host.At(10, InputEvent::Key(kKeyRight));
  host.At(20, InputEvent::Key(kKeyEnter));
  host.StopAfter(600);
  EXPECT_EQ(ChooseChild(m, kChildren), "hana");
}

TEST(ChildChooserTest, ANameTypedAfterAddIsCheckedByTheNameRule) {
  FakeHost host;
  ScratchFolder folder;
  Machine m(host, folder.path());
  // "＋" is the slot after the names; then "/x" is refused, Backspace twice, "mio" taken.
  host.At(10, InputEvent::Key(kKeyDown));
  host.At(20, InputEvent::Key(kKeyRight));
  host.At(30, InputEvent::Key(kKeyEnter));
  uint64_t tick = 60;
  for (const int key : std::initializer_list<int>{'/', 'x', kKeyEnter, kKeyBackspace, kKeyBackspace,
                                                  'm', 'i', 'o'}) {
    // Five ticks apart from 65 on: the Enter after "/x" falls on 75, the Backspaces on 80 and 85,
    // and "mio" on 90 to 100.
    host.At(tick += 5, InputEvent::Key(key));
  }
  std::string refused;
  // Set before ChooseChild runs, since the refusal is on the screen only in the middle of the run.
  // Tick 80 comes five after the refused Enter; if the keys above are retimed, this number must
  // move with them, or the check reads the wrong screen.
  host.on_tick = [&](uint64_t t) {
    if (t == 80) refused = m.TextDump();
  };
  host.At(tick += 5, InputEvent::Key(kKeyEnter));
  host.StopAfter(1200);
  EXPECT_EQ(ChooseChild(m, kChildren), "mio");
  EXPECT_NE(refused.find("その　なまえは　つかえません"), std::string::npos) << refused;
}

// Leaving the chooser is a ProgramEnd thrown out of ChooseChild, not a returned name, so a normal
// return fails the test.
TEST(ChildChooserTest, EscapeEndsTheProgramAndBackReturnsToTheNames) {
  FakeHost host;
  ScratchFolder folder;
  Machine m(host, folder.path());
  host.At(10, InputEvent::Key(kKeyDown));
  host.At(20, InputEvent::Key(kKeyRight));
  host.At(30, InputEvent::Key(kKeyEnter));
  host.At(60, InputEvent::Key(kKeyEscape));  // back to the names
  host.At(90, InputEvent::Key(kKeyEscape));  // and out
  host.StopAfter(600);
  try {
    ChooseChild(m, kChildren);
    FAIL() << "the chooser returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, kExitEnded);
    // The first Escape comes at 60, so an end at 90 or later proves that it only closed the name
    // screen.
    EXPECT_GE(host.ticks(), 90u);
  }
}

}  // namespace
}  // namespace kuku
