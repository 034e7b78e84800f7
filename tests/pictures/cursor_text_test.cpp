/*
 * Checks how a text of 128 hex digits becomes a cursor shape of 32 signed words, the image in the
 * first 16 and the mask in the last 16, and how that shape reaches the mouse driver. The parsing
 * tests call CursorShapeFromText alone. The others share a fixture with the mouse installed, set
 * the shape through SetCursorShape and read it back from the driver. The last one composes a whole
 * frame and looks for the disc's pixels around the mouse.
 */
#include "pictures/cursor_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/mouse.h"
#include "support/test_support.h"

namespace kuku {
namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The character is taken as unsigned because std::toupper is undefined for negative values other
  // than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

TEST(CursorShapeFromTextTest, GroupsBecomeSignedWordsInOrder) {
  // Four digits make a word, so these 16 digits fill words 0 to 3 and the zeros bring the text to
  // 128. Word 31 starts at digit 31 x 4 = 124.
  std::string text = "ffff80007fff0001" + std::string(128 - 16, '0');
  text.replace(124, 4, "c003");  // the last mask word
  const std::optional<CursorShape> shape = CursorShapeFromText(text);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->words[0], -1);
  EXPECT_EQ(shape->words[1], -32768);
  EXPECT_EQ(shape->words[2], 32767);
  EXPECT_EQ(shape->words[3], 1);
  EXPECT_EQ(shape->words[4], 0);
  // 0xC003 is 49155 as an int but -16381 in a 16-bit word, so without the cast the two would
  // differ.
  EXPECT_EQ(shape->words[31], static_cast<int16_t>(0xC003));
  // 0xC003: the low byte 0x03 is pixels 6 and 7, the high byte 0xC0 pixels 8 and 9.
  for (int column = 0; column < 16; ++column) {
    EXPECT_EQ(shape->MaskBit(15, column), column >= 6 && column <= 9) << column;
  }
}

TEST(CursorShapeFromTextTest, UpperAndLowerCaseGiveTheSameWords) {
  const std::optional<CursorShape> lower = CursorShapeFromText(kDiscCursorText);
  const std::optional<CursorShape> upper = CursorShapeFromText(Upper(kDiscCursorText));
  ASSERT_TRUE(lower && upper);
  EXPECT_EQ(lower->words, upper->words);
  // Two texts misread in the same way would still be equal, so one word is also checked against
  // its known value.
  EXPECT_EQ(lower->words[1], static_cast<int16_t>(0xC003));
}

TEST(CursorShapeFromTextTest, OnlyTextsOf128HexDigitsAreShapes) {
  const std::string disc(kDiscCursorText);
  EXPECT_FALSE(CursorShapeFromText(disc.substr(0, 127)));
  EXPECT_FALSE(CursorShapeFromText(disc + "0"));
  EXPECT_FALSE(CursorShapeFromText(""));
  // From here the length stays 128, so only the wrong character can be the reason for refusal.
  std::string not_hex = disc;
  not_hex[70] = 'g';
  EXPECT_FALSE(CursorShapeFromText(not_hex));
  not_hex[70] = ' ';
  EXPECT_FALSE(CursorShapeFromText(not_hex));
}

TEST(DiscCursorTest, MaskIsTheComplementOfTheImage) {
  const std::optional<CursorShape> disc = CursorShapeFromText(kDiscCursorText);
  ASSERT_TRUE(disc);
  // Both sides are compared as int. The words are signed, so their upper bits extend alike and the
  // complement matches.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(disc->words[16 + i], ~disc->words[i]) << i;
}

// The machine is built from the host and the folder, so it is declared after them. The mouse is
// installed in the constructor's body, when all three exist.
class SetCursorShapeTest : public ::testing::Test {
 protected:
  SetCursorShapeTest() { MouseInstall(machine_); }
  testing::FakeHost host_;
  testing::ScratchFolder folder_;
  Machine machine_{host_, folder_.path()};
};

TEST_F(SetCursorShapeTest, HandsTheShapeAndHotSpotToTheDriver) {
  // The uneven pairs would show x and y swapped, and 0 and 15 are the edges of the 16 x 16 shape.
  for (const Point hot : {Point{7, 7}, Point{3, 11}, Point{15, 0}, Point{0, 15}}) {
    SetCursorShape(machine_, kDiscCursorText, hot.x, hot.y);
    EXPECT_EQ(machine_.mouse.Shape().words, CursorShapeFromText(kDiscCursorText)->words);
    EXPECT_EQ(machine_.mouse.HotSpot(), hot) << hot.x << "," << hot.y;
  }
}

TEST_F(SetCursorShapeTest, ATextThatIsNoShapeLeavesTheDriversShape) {
  SetCursorShape(machine_, kDiscCursorText, 7, 7);
  const std::string disc(kDiscCursorText);
  std::string not_hex = disc;
  not_hex[0] = 'x';
  for (const std::string& text : {disc.substr(0, 127), disc + "f", not_hex}) {
    // The hot spot differs from the one set before, so a refused text that still moved it would be
    // noticed.
    SetCursorShape(machine_, text, 1, 2);
    EXPECT_EQ(machine_.mouse.Shape().words, CursorShapeFromText(disc)->words) << text.size();
    EXPECT_EQ(machine_.mouse.HotSpot(), (Point{7, 7}));
  }
}

TEST_F(SetCursorShapeTest, TheDiscSitsCentredOnTheMouse) {
  SetCursorShape(machine_, kDiscCursorText, 7, 7);
  MouseSetCursorColour(machine_, 4);
  machine_.mouse.MoveTo(100, 200);
  machine_.mouse.Tick();
  MouseShowCursor(machine_, 1);

  std::vector<uint32_t> rgb(kScreenWidth * kScreenHeight);
  ComposeFrame(machine_.screen, machine_.mouse, machine_.text, true, rgb.data());
  const uint32_t red = 0xFF0000;
  auto red_at = [&](int x, int y) { return rgb[y * kScreenWidth + x] == red; };
  // With hot spot 7 at x = 100, column 0 of the shape lies at 93, and the disc's columns 1 to 14
  // cover 94 to 107. The rows follow the same sum from y = 200. Scanning from 90 to 111 takes in
  // the whole shape and some pixels beyond it.
  for (int x = 90; x <= 111; ++x) EXPECT_EQ(red_at(x, 200), x >= 94 && x <= 107) << x;
  for (int y = 190; y <= 211; ++y) {
    bool any = false;
    for (int x = 90; x <= 111; ++x) any = any || red_at(x, y);
    EXPECT_EQ(any, y >= 194 && y <= 207) << y;
  }
  // The widest rows span 14 pixels, the narrowest 4 (rows 1 and 14 of the shape).
  int top_row = 0;
  for (int x = 90; x <= 111; ++x) top_row += red_at(x, 194);
  EXPECT_EQ(top_row, 4);
}

}  // namespace
}  // namespace kuku
