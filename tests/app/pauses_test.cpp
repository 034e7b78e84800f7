// The pauses of the drill, in virtual ticks (60 a second): how long each screen stays when no
// key is pressed, and that a key pressed during the pause ends it at the tick it comes. Each is
// measured on the frames the host is given, so it does not matter how many ticks the host
// passes at a time.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drill_fixture.h"

namespace kuku::drill_test {
namespace {

struct Pause {
  const char* name;
  int row;           // the text row that shows it
  const char* text;  // what the row shows while it lasts
  uint64_t ticks;    // how long it lasts without a key
};

// In the order the run below meets them.
const Pause kPauses[] = {
    {"empty review", 10, "これまでに　まちがった　もんだいは　ありません。", 180},
    {"after a wrong answer", 4, "おしいね", 60},
    {"after a right answer", 4, "よろしい", 60},
    {"round result", 9, "てん　でした。", 120},
    {"set complete", 13, "かんしん　かんしん　！！", 120},
    {"closing screen", 10, "またやりましょうね。", 120},
};

class PausesTest : public DrillRun {
 protected:
  // A review with nothing to review; the table of 2 with its first question answered wrong,
  // then right, so that a second round follows; then the end. With `key_after`, the key comes
  // that many ticks after each pause was first shown. Returns the ticks each pause lasted, by
  // name.
  std::map<std::string, uint64_t> Measure(std::optional<uint64_t> key_after, int key = 'a') {
    child.menu_items = {17, 1, 18};
    child.answer = [](const Moment& now) {
      return now.round == 1 && now.question == 1 && now.tries_failed == 0 ? Move::kWrong
                                                                          : Move::kRight;
    };
    std::map<std::string, bool> keyed;
    if (key_after) {
      child.watch = [&](uint64_t tick) {
        for (const Pause& pause : kPauses) {
          if (keyed[pause.name] || TextRow(m.text, pause.row).find(pause.text) == std::string::npos)
            continue;
          // Shown from the tick before this one.
          host.At(tick - 1 + *key_after, testing::Key(key));
          keyed[pause.name] = true;
        }
      };
    }
    EXPECT_EQ(Run(), 0);

    std::map<std::string, uint64_t> lasted;
    uint64_t from = 0;
    for (const Pause& pause : kPauses) {
      const uint64_t shown = host.FirstPresentedAt(from, pause.row, pause.text);
      const uint64_t gone = host.FirstPresentedAt(shown, pause.row, pause.text, false);
      EXPECT_GT(shown, 0u) << pause.name << " never shown";
      EXPECT_GT(gone, shown) << pause.name << " never over";
      lasted[pause.name] = gone - shown;
      from = gone;
    }
    return lasted;
  }
};

TEST_F(PausesTest, EachLastsItsWholeSecondsWithoutAKey) {
  const std::map<std::string, uint64_t> lasted = Measure(std::nullopt);
  for (const Pause& pause : kPauses) EXPECT_EQ(lasted.at(pause.name), pause.ticks) << pause.name;
}

// Any key, also one that moves the cursor or clicks with it on the menu and the board; a key
// meant to hurry the praise never answers the next question: each tone is one of the child's
// answers.
class PausesKeyTest : public PausesTest, public ::testing::WithParamInterface<int> {};

TEST_P(PausesKeyTest, AKeyEndsEachAtTheTickItComes) {
  const std::map<std::string, uint64_t> lasted = Measure(7, GetParam());
  for (const Pause& pause : kPauses) EXPECT_EQ(lasted.at(pause.name), 7u) << pause.name;
  EXPECT_EQ(host.tones.size(), child.seen.size());
}

INSTANTIATE_TEST_SUITE_P(Keys, PausesKeyTest,
                         ::testing::Values('a', '7', kKeyRight, kKeyDown, kKeyEnter, kKeySpace,
                                           kKeyBackspace));

}  // namespace
}  // namespace kuku::drill_test
