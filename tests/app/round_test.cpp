// The computations of a round: its size, the draw of its problems, the judging of a mouse
// reading against the answer grid, the start time and the text of numbers.
#include "app/round.h"

#include <gtest/gtest.h>

#include <set>

#include "drill_fixture.h"

namespace kuku::drill_test {
namespace {

TEST(RoundSize, TenOrWhatRemains) {
  struct Case {
    int16_t count, solved, size;
  };
  for (const Case& c :
       {Case{9, 0, 9}, Case{72, 0, 10}, Case{72, 62, 10}, Case{72, 63, 9}, Case{72, 71, 1},
        Case{18, 8, 10}, Case{18, 9, 9}, Case{3, 2, 1}, Case{10, 0, 10}}) {
    ProgramState s;
    s.set.count = c.count;
    s.solved = c.solved;
    EXPECT_EQ(RoundSize(s), c.size) << c.count << " " << c.solved;
  }
}

TEST(PickRoundProblems, DrawsEachUnsolvedProblemOfTheSetOnce) {
  ProgramState s;
  s.set.start = 10;
  s.set.count = 9;
  s.round_size = 9;
  s.problems[9].asked = 0;
  s.problems[19].asked = 0;
  RandomGenerator random;
  PickRoundProblems(s, random);
  std::set<int> drawn(s.question_order.begin() + 1, s.question_order.begin() + 10);
  EXPECT_EQ(drawn, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
  for (int i = 10; i <= 18; ++i) EXPECT_EQ(s.problems[i].asked, 1);

  // Only the problems still to be solved are drawn.
  for (int i = 10; i <= 18; ++i) s.problems[i].asked = i == 13 || i == 18 ? 0 : 1;
  s.round_size = 2;
  for (int seed = 0; seed < 20; ++seed) {
    random.Seed(seed * 1234.5);
    s.problems[13].asked = s.problems[18].asked = 0;
    PickRoundProblems(s, random);
    EXPECT_EQ((std::set<int>{s.question_order[1], s.question_order[2]}), (std::set<int>{13, 18}));
  }
}

TEST(PickRoundProblems, StaysInsideTheSetForEveryDraw) {
  // Every state of the generator, scaled to a set of 72 at the end of the records.
  ProgramState s;
  s.set.start = 1;
  s.set.count = 72;
  s.round_size = 1;
  RandomGenerator random;
  for (int draw = 0; draw < (1 << 16); ++draw) {
    s.problems[s.question_order[1] == 0 ? 1 : s.question_order[1]].asked = 0;
    PickRoundProblems(s, random);
    ASSERT_GE(s.question_order[1], 1);
    ASSERT_LE(s.question_order[1], 72);
  }
}

TEST(JudgeReading, StrictlyInsideTheRightCell) {
  const AnswerGrid grid = StandardAnswerGrid();
  struct Case {
    int product, buttons;
    Point p;
    Judgement judgement;
  };
  const Judgement kRight = Judgement::kRight, kWrong = Judgement::kWrong, kNone = Judgement::kNone;
  for (const Case& c : {
           // 2 x 3: the cell 328..376 x 104..136.
           Case{6, 2, {329, 105}, kRight},
           Case{6, 2, {375, 135}, kRight},
           Case{6, 2, {328, 120}, kNone},
           Case{6, 2, {376, 120}, kNone},
           Case{6, 2, {350, 104}, kNone},
           Case{6, 2, {350, 136}, kNone},
           Case{6, 2, {376, 136}, kNone},
           Case{6, 2, {327, 120}, kWrong},
           Case{6, 2, {377, 120}, kWrong},
           Case{6, 2, {350, 137}, kWrong},
           // Between two wrong cells, and the grid's outer edge away from the right cell.
           Case{6, 2, {136, 200}, kWrong},
           Case{6, 2, {200, 168}, kWrong},
           Case{6, 2, {88, 300}, kWrong},
           Case{6, 2, {568, 392}, kWrong},
           // Only the left button alone answers.
           Case{6, 0, {350, 120}, kNone},
           Case{6, 1, {350, 120}, kNone},
           Case{6, 3, {350, 120}, kNone},
           // 9 x 9 in the first cell of the bottom row, 2 x 5 in the last of the top row.
           Case{81, 2, {89, 361}, kRight},
           Case{81, 2, {135, 391}, kRight},
           Case{81, 2, {88, 370}, kNone},
           Case{81, 2, {100, 392}, kNone},
           Case{10, 2, {521, 105}, kRight},
           Case{10, 2, {567, 135}, kRight},
           Case{10, 2, {568, 120}, kNone},
           Case{10, 2, {519, 120}, kWrong},
       }) {
    EXPECT_EQ(JudgeReading(grid, c.product, c.buttons, c.p), c.judgement)
        << c.product << " at " << c.p.x << "," << c.p.y << " buttons " << c.buttons;
  }
}

}  // namespace
}  // namespace kuku::drill_test
