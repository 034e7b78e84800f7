#include "platform/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/font.h"
#include "platform/palette.h"

namespace kuku {
namespace {

constexpr uint32_t kCyan = PaletteRgb(3);
constexpr uint32_t kRed = PaletteRgb(4);

// Whether pixel (x, y) of a 16 x 16 character box is part of the character; a narrow glyph
// stands in the middle of the box.
bool InkOfWideCharacter(char32_t c, int x, int y) {
  const Glyph glyph = FindGlyph(c);
  if (glyph.width == 16) return (glyph.rows[2 * y + x / 8] >> (7 - x % 8)) & 1;
  if (x < 4 || x >= 12) return false;
  return (glyph.rows[y] >> (7 - (x - 4))) & 1;
}

bool InkOfHalfCharacter(char32_t c, int x, int y) {
  return (FindGlyph(c).rows[y] >> (7 - x)) & 1;
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.FilledBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 3); }

  void Compose(bool blink_visible = true) {
    rgb.assign(kScreenWidth * kScreenHeight, 0xDEADBEEF);
    ComposeFrame(screen, mouse, text, blink_visible, rgb.data());
  }
  uint32_t Pixel(int x, int y) const { return rgb[static_cast<size_t>(y * kScreenWidth + x)]; }

  // Checks the cell box at (left, top) of the given width: ink pixels in one colour, the rest
  // in another; and that both occur.
  void ExpectCharacter(int left, int top, int width, bool (*ink)(char32_t, int, int), char32_t c,
                       uint32_t ink_colour, uint32_t other_colour) {
    int inked = 0;
    int others = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool is_ink = ink(c, x, y);
        (is_ink ? inked : others)++;
        ASSERT_EQ(Pixel(left + x, top + y), is_ink ? ink_colour : other_colour)
            << "pixel " << x << "," << y << " of the character";
      }
    }
    EXPECT_GT(inked, 0);
    EXPECT_GT(others, 0);
  }

  Screen screen;
  MouseDriver mouse;
  TextLayer text;
  std::vector<uint32_t> rgb;
};

TEST_F(FrameTest, GraphicsThroughThePalette) {
  screen.Set(0, 0, 8);
  screen.Set(1, 0, 12);
  screen.Set(2, 0, 15);
  Compose();
  EXPECT_EQ(Pixel(0, 0), 0x777777u);
  EXPECT_EQ(Pixel(1, 0), 0xAA0000u);
  EXPECT_EQ(Pixel(2, 0), 0xAAAAAAu);
  EXPECT_EQ(Pixel(639, 399), kCyan);
}

TEST_F(FrameTest, TextPixelsOverGraphics) {
  PrintAt(text, 2, 3, 4, "A");  // column 2, row 3: x 8..15, y 32..47
  Compose();
  ExpectCharacter(8, 32, 8, InkOfHalfCharacter, U'A', kRed, kCyan);
  EXPECT_EQ(Pixel(7, 40), kCyan);
  EXPECT_EQ(Pixel(16, 40), kCyan);
  EXPECT_EQ(Pixel(12, 31), kCyan);
  EXPECT_EQ(Pixel(12, 48), kCyan);
}

TEST_F(FrameTest, ReverseVideoIsABlockWithTheCharacterCutOut) {
  PrintAt(text, 80, 25, 4 + kReverse, "A");
  PrintAt(text, 1, 1, 4 + kReverse, " ");
  Compose();
  ExpectCharacter(632, 384, 8, InkOfHalfCharacter, U'A', kCyan, kRed);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(Pixel(x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(Pixel(8, 0), kCyan);
}

TEST_F(FrameTest, DoubleByteCharactersSpanTwoCells) {
  PrintAt(text, 1, 1, 4, "九");
  PrintAt(text, 11, 1, 4, "\u2212");  // the font's minus is narrow: centred in 16 pixels
  ASSERT_EQ(FindGlyph(U'九').width, 16);
  ASSERT_EQ(FindGlyph(U'\u2212').width, 8);
  Compose();
  ExpectCharacter(0, 0, 16, InkOfWideCharacter, U'九', kRed, kCyan);
  ExpectCharacter(80, 0, 16, InkOfWideCharacter, U'\u2212', kRed, kCyan);
}

TEST_F(FrameTest, BlinkingTextShowsOnlyTheGraphicsInItsHiddenPhase) {
  Compose();
  const std::vector<uint32_t> graphics = rgb;
  PrintAt(text, 5, 5, 4 + kBlink, "AB");
  PrintAt(text, 5, 6, 4 + kBlink + kReverse, "  ");
  Compose(/*blink_visible=*/false);
  EXPECT_EQ(rgb, graphics);
  Compose(/*blink_visible=*/true);
  ExpectCharacter(32, 64, 8, InkOfHalfCharacter, U'A', kRed, kCyan);
  EXPECT_EQ(Pixel(32, 80), kRed);
}

// A shape whose top row holds the four kinds of cursor pixel in columns 0..3 and whose other
// pixels all leave the screen as it is.
CursorShape FourKindsShape() {
  CursorShape shape;
  for (int r = 0; r < 16; ++r) shape.words[static_cast<size_t>(16 + r)] = -1;
  // Columns 0..3 as (mask, image): (0, 1), (0, 0), (1, 0), (1, 1).
  shape.words[0] = 0x0090;
  shape.words[16] = static_cast<int16_t>(0xFF3F);
  return shape;
}

CursorShape SolidShape() {
  CursorShape shape;
  for (int r = 0; r < 16; ++r) shape.words[static_cast<size_t>(r)] = -1;
  return shape;
}

TEST_F(FrameTest, CursorCombinesWithTheGraphicsAndLeavesTheScreenAlone) {
  screen.FilledBox(90, 40, 120, 70, 5);
  mouse.Install();
  mouse.SetCursorShape(FourKindsShape(), 2, 1);
  mouse.SetCursorColour(3);
  mouse.MoveTo(102, 51);  // the shape's top left at (100, 50)
  mouse.Tick();
  Compose();
  EXPECT_EQ(Pixel(100, 50), PaletteRgb(5));  // hidden: no cursor
  mouse.ShowCursor(1);
  ASSERT_TRUE(mouse.CursorShown());
  Compose();
  EXPECT_EQ(Pixel(100, 50), PaletteRgb(3));      // mask 0, image 1: the cursor colour
  EXPECT_EQ(Pixel(101, 50), PaletteRgb(0));      // mask 0, image 0: colour 0
  EXPECT_EQ(Pixel(102, 50), PaletteRgb(5));      // mask 1, image 0: unchanged
  EXPECT_EQ(Pixel(103, 50), PaletteRgb(5 ^ 3));  // mask 1, image 1: XOR
  EXPECT_EQ(Pixel(104, 50), PaletteRgb(5));
  EXPECT_EQ(Pixel(100, 51), PaletteRgb(5));
  EXPECT_EQ(Pixel(99, 50), PaletteRgb(5));
  for (int x = 100; x < 104; ++x) EXPECT_EQ(screen.At(x, 50), 5) << x;

  // The text layer lies over the cursor.
  PrintAt(text, 13, 4, 2 + kReverse, " ");  // x 96..103, y 48..63
  Compose();
  EXPECT_EQ(Pixel(100, 50), PaletteRgb(2));
  EXPECT_EQ(Pixel(101, 50), PaletteRgb(2));
}

TEST_F(FrameTest, CursorAtTheScreenEdgesIsClipped) {
  mouse.Install();
  mouse.SetCursorShape(SolidShape(), 7, 7);
  mouse.SetCursorColour(7);
  mouse.ShowCursor(1);
  const uint32_t white = PaletteRgb(7);

  mouse.MoveTo(0, 0);  // the shape's top left at (-7, -7)
  mouse.Tick();
  Compose();
  EXPECT_EQ(Pixel(0, 0), white);
  EXPECT_EQ(Pixel(8, 8), white);
  EXPECT_EQ(Pixel(9, 0), kCyan);
  EXPECT_EQ(Pixel(0, 9), kCyan);
  EXPECT_EQ(Pixel(639, 0), kCyan);  // nothing wraps round to the far edge
  EXPECT_EQ(Pixel(639, 399), kCyan);

  mouse.MoveTo(639, 399);  // top left at (632, 392): the shape's right and bottom are off
  mouse.Tick();
  Compose();
  EXPECT_EQ(Pixel(632, 392), white);
  EXPECT_EQ(Pixel(639, 399), white);
  EXPECT_EQ(Pixel(631, 399), kCyan);
  EXPECT_EQ(Pixel(639, 391), kCyan);
  EXPECT_EQ(Pixel(0, 0), kCyan);
  EXPECT_EQ(Pixel(0, 393), kCyan);  // nor onto the start of the next row
  EXPECT_EQ(Pixel(7, 399), kCyan);
  EXPECT_EQ(screen.At(639, 399), 3);
}

TEST(ChangedBoxTest, HoldsEveryChangedPixelAndNoMore) {
  struct Case {
    const char* name;
    std::vector<Point> changed;
    PixelBox within;
    PixelBox box;
  };
  const Case cases[] = {
      {"the same frame", {}, kWholeScreen, {}},
      {"one pixel", {{5, 7}}, kWholeScreen, {5, 7, 6, 8}},
      {"the corners", {{0, 0}, {639, 399}}, kWholeScreen, {0, 0, 640, 400}},
      {"a column", {{320, 10}, {320, 200}}, kWholeScreen, {320, 10, 321, 201}},
      {"two rows apart", {{600, 30}, {40, 31}, {300, 90}}, kWholeScreen, {40, 30, 601, 91}},
      {"the last row", {{639, 399}, {638, 399}}, kWholeScreen, {638, 399, 640, 400}},
      // Only the box asked about is compared: what lies outside it is not looked at.
      {"outside the box", {{5, 7}}, {10, 10, 20, 20}, {}},
      {"inside and outside", {{5, 7}, {12, 15}, {19, 19}}, {10, 10, 20, 20}, {12, 15, 20, 20}},
      {"a box beyond the screen", {{639, 0}}, {600, -5, 700, 3}, {639, 0, 640, 1}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> before(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x808080);
    std::vector<uint32_t> after = before;
    for (const Point& p : c.changed)
      after[static_cast<size_t>(p.y * kScreenWidth + p.x)] = 0xFF0000;
    EXPECT_EQ(ChangedBox(before.data(), after.data(), c.within), c.box) << c.name;
  }
}

// The frame the hosts show, composed only where something changed, is at every step the frame
// composed whole, and its box holds exactly the pixels that differ from the step before.
TEST_F(FrameTest, TheFrameComposedWhereItChangedIsTheWholeFrame) {
  ComposedFrame frame;
  std::vector<uint32_t> before;
  bool blink = true;
  auto check = [&](const char* what) {
    const PixelBox changed =
        frame.Update(screen, mouse, text, blink, screen.TakeChanged().Joined(text.TakeChanged()));
    Compose(blink);
    ASSERT_TRUE(std::equal(rgb.begin(), rgb.end(), frame.Pixels())) << what;
    EXPECT_EQ(changed, before.empty() ? kWholeScreen : ChangedBox(before.data(), rgb.data()))
        << what;
    before = rgb;
  };
  check("the first frame");
  check("nothing new");
  EXPECT_EQ(frame.Update(screen, mouse, text, blink, {}), PixelBox{});
  PrintAt(text, 10, 5, 4 + kBlink, "PRESS");
  check("blinking text printed");
  blink = false;
  check("blinking text hidden");
  blink = true;
  check("blinking text shown again");
  screen.Box(100, 100, 200, 150, 6);
  check("a box drawn");
  screen.Paint(150, 120, 2, 6);
  check("the box painted");
  mouse.Install();
  mouse.SetCursorShape(FourKindsShape(), 2, 1);
  mouse.SetCursorColour(3);
  mouse.ShowCursor(1);
  mouse.MoveTo(150, 120);
  mouse.Tick();
  check("the cursor shown over the box");
  mouse.MoveTo(5, 398);
  mouse.Tick();
  check("the cursor moved to the edge");
  mouse.SetCursorShape(SolidShape(), 0, 0);
  check("the cursor's shape changed");
  // A cursor standing still is composed again only where something else changed.
  blink = false;
  check("blinking text hidden, the cursor still and apart");
  mouse.MoveTo(84, 72);  // over the blinking text (x 72..111, y 64..79)
  mouse.Tick();
  check("the cursor moved onto the blinking text");
  blink = true;
  check("blinking text shown under the still cursor");
  screen.FilledBox(80, 70, 95, 90, 1);
  check("drawn under the still cursor");
  mouse.MoveTo(300, 300);
  mouse.Tick();
  blink = false;
  check("the cursor moved away while the text blinked");
  mouse.SetCursorColour(5);
  check("the still cursor's colour changed");
  PrintAt(text, 1, 3, 2 + kReverse, "九九");
  check("double-byte characters printed");
  PrintAt(text, 2, 3, 5, "A");  // over the right half of 九: both halves go
  check("a double-byte character overwritten by half");
  for (int i = 0; i < 30; ++i) PrintAt(text, 1, 24, 7, "scroll");
  check("the text window scrolled");
  mouse.ShowCursor(0);
  check("the cursor hidden");
  screen.Clear();
  text.Clear();
  check("everything cleared");
}

}  // namespace
}  // namespace kuku
