// What the child sees on a question, drawn from pictures whose colours tell the files apart:
// the two factors and the times sign, the question's number in its bracket, the praise with
// its three circles or the consolation with its triangle, and an apple in the gauge for every
// problem solved at the first try.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill_fixture.h"

namespace kuku::drill_test {
namespace {

constexpr int kGrey = 8;  // the board's background
constexpr int kMark = 5;  // praise and consolation marks

// The colours at the points, in order.
std::vector<int> ColoursAt(const Screen& screen, const std::vector<Point>& points) {
  std::vector<int> colours;
  for (const Point& p : points) colours.push_back(screen.At(p.x, p.y));
  return colours;
}

// The colour codes of text columns 1..10 of row 1.
std::vector<int> BracketColours(const TextLayer& text) {
  std::vector<int> colours;
  for (int column = 1; column <= 10; ++column) colours.push_back(text.Cell(1, column).colour);
  return colours;
}

// The top-left and bottom-right pixels of the apple in gauge cell n (1 = the bottom cell).
std::vector<Point> AppleCorners(int n) {
  return {{600, 392 - 32 * n}, {615, 407 - 32 * n}};
}

class QuestionScreenTest : public DrillRun {
 protected:
  void SetUp() override {
    DrillRun::SetUp();
    InstallSolidPictures(folder);
    child.keep_looks = true;
  }
};

TEST_F(QuestionScreenTest, FactorsSignNumberMarksAndApples) {
  child.menu_items = {1, 18};  // the table of 2, then the end
  // Question 2 is answered right at its second try and question 4 never; the others at once.
  child.answer = [](const Moment& now) {
    if (now.round == 1 && (now.question == 4 || (now.question == 2 && now.tries_failed == 0))) {
      return Move::kWrong;
    }
    return Move::kRight;
  };
  ASSERT_EQ(Run(), 0);

  const std::vector<std::string> kNumbers = {"",   "１", "２", "３", "４",
                                             "５", "６", "７", "８", "９"};
  int apples = 0;  // apples of the first round so far
  int judged = 0;
  for (const Seen& seen : child.seen) {
    if (seen.moment.round != 1) continue;
    ++judged;
    const Moment& now = seen.moment;
    const auto at = [&](const char* what) {
      return ::testing::Message() << what << " at question " << now.question << " ("
                                  << now.problem.multiplicand << " x " << now.problem.multiplier
                                  << "), try " << now.tries_failed + 1;
    };
    ASSERT_TRUE(seen.asked && seen.answered);
    const Screen& asked = seen.asked->screen;
    const Screen& answered = seen.answered->screen;

    // The multiplicand at (192,40), the times sign at (240,40), the multiplier at (288,40),
    // each 16 pixels wide with the grey board between them.
    const int first = kDigitColour[static_cast<size_t>(now.problem.multiplicand)];
    const int second = kDigitColour[static_cast<size_t>(now.problem.multiplier)];
    EXPECT_EQ(ColoursAt(asked, {{192, 40},
                                {207, 55},
                                {191, 40},
                                {208, 55},
                                {192, 39},
                                {240, 40},
                                {255, 55},
                                {239, 40},
                                {256, 55},
                                {288, 40},
                                {303, 55},
                                {287, 40},
                                {304, 55},
                                {303, 56}}),
              (std::vector<int>{first, first, kGrey, kGrey, kGrey, kSignColour, kSignColour, kGrey,
                                kGrey, second, second, kGrey, kGrey, kGrey}))
        << at("factors and sign");

    // The bracket in green, the number in red from column 3.
    EXPECT_EQ(CellsText(seen.asked->text, 1, 1, 10),
              "（　" + kNumbers[static_cast<size_t>(now.question)] + "  ）")
        << at("bracket");
    EXPECT_EQ(BracketColours(seen.asked->text), (std::vector<int>{2, 2, 4, 4, 4, 4, 2, 2, 2, 2}))
        << at("bracket colours");

    // The apples of the problems solved so far, and none yet in the next cell.
    for (int n = 1; n <= apples; ++n) {
      EXPECT_EQ(ColoursAt(asked, AppleCorners(n)), (std::vector<int>{kAppleColour, kAppleColour}))
          << at("apple ") << n;
    }
    EXPECT_EQ(ColoursAt(asked, AppleCorners(apples + 1)), (std::vector<int>{kGrey, kGrey}))
        << at("empty cell");

    const bool right = seen.word == "よろしい";
    EXPECT_EQ(seen.word, right ? "よろしい" : "おしいね") << at("word");
    EXPECT_EQ(seen.answered->text.Cell(4, 45).colour, 7) << at("word colour");
    // Praise: circles of radius 16, 30 and 44 around (384,56); nothing at radius 31 or 29.
    const int circle = right ? kMark : kGrey;
    EXPECT_EQ(
        ColoursAt(answered, {{400, 56},
                             {414, 56},
                             {428, 56},
                             {384, 26},
                             {354, 56},
                             {384, 100},
                             {415, 56},
                             {413, 56},
                             {384, 25}}),
        (std::vector<int>{circle, circle, circle, circle, circle, circle, kGrey, kGrey, kGrey}))
        << at("circles");
    // Consolation: the triangle (384,24), (416,72), (352,72).
    const int triangle = right ? kGrey : kMark;
    EXPECT_EQ(ColoursAt(answered, {{384, 24}, {416, 72}, {352, 72}, {370, 72}, {400, 48}}),
              (std::vector<int>{triangle, triangle, triangle, triangle, triangle}))
        << at("triangle");

    // A right answer at the first try adds the next apple; any other answer adds none.
    const bool solved = right && now.tries_failed == 0;
    if (solved) ++apples;
    if (apples > 0) {
      EXPECT_EQ(ColoursAt(answered, AppleCorners(apples)),
                (std::vector<int>{kAppleColour, kAppleColour}))
          << at("apple after the answer");
    }
    EXPECT_EQ(ColoursAt(answered, AppleCorners(apples + 1)), (std::vector<int>{kGrey, kGrey}))
        << at("cell after the answer");
  }
  // Nine questions: one press each, one more for question 2 and two more for question 4.
  EXPECT_EQ(judged, 12);
  EXPECT_EQ(apples, 7);
}

}  // namespace
}  // namespace kuku::drill_test
