/*
 * Writes picture files byte by byte into a scratch folder, loads them into a buffer, draws them
 * and reads single pixels back from the screen. Loading and drawing fail separately: a missing
 * file raises 53, a damaged or oversized one 54, and a block that cannot be drawn where asked
 * raises 5. The buffer and the screen live in the fixture, so a test can load twice and see what a
 * refused load leaves behind. The last tests run ShowDigit and AddApple over the same folder and
 * screen.
 */
#include "pictures/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pictures/drill_pictures.h"
#include "platform/runtime_error.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using Bytes = std::vector<uint8_t>;

// A picture file: header with this kind and length L, then the data.
Bytes PictureFile(const Bytes& data, int length, uint8_t kind = kPictureKind) {
  // The length is written low byte first and does not depend on the data's size, so a test can
  // make the two disagree. 1604 is 0x0644, stored as 0x44, 0x06.
  Bytes file = {
      kind, 0, 0, 0, 0, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

Bytes PictureFile(const Bytes& data) {
  return PictureFile(data, static_cast<int>(data.size()));
}

// A block of w x h whose rows are the given plane bytes.
Bytes Block(int w, int h, const Bytes& rows) {
  // Negative sizes go in as 16-bit two's complement: -1 becomes 0xFF, 0xFF.
  Bytes block = {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>((w >> 8) & 0xFF),
                 static_cast<uint8_t>(h & 0xFF), static_cast<uint8_t>((h >> 8) & 0xFF)};
  block.insert(block.end(), rows.begin(), rows.end());
  return block;
}

// One plane byte per row and plane, every bit set: colour 15 for up to 8 pixels.
Bytes SolidBlock(int w, int h) {
  return Block(w, h, Bytes(4 * ((w + 7) / 8) * h, 0xFF));
}

// Gives the code of the RuntimeError the call throws, or 0 if it returns. Any other exception
// passes through and fails the test.
int RaisedCode(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& error) {
    return error.code();
  }
  return 0;
}

class PictureTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const Bytes& bytes) { folder_.Write(name, bytes); }
  void Load(const std::string& name) { LoadPicture(files_, name, buffer_); }
  int LoadCode(const std::string& name) {
    return RaisedCode([&] { Load(name); });
  }
  void PaintScreen(int colour) { screen_.FilledBox(0, 0, 639, 399, colour); }

  testing::ScratchFolder folder_;
  // Members are built in the order they are declared, so folder_ must stay above files_, which
  // takes its path.
  Files files_{folder_.path()};
  Screen screen_;
  PictureBuffer buffer_;
};

TEST_F(PictureTest, KindSegmentAndOffsetAreIgnored) {
  Bytes file = PictureFile(SolidBlock(1, 1));
  file[0] = 0x00;
  file[1] = 0xEF;
  file[2] = 0xBE;
  file[3] = 0xFF;
  file[4] = 0xFF;
  Write("odd.gra", file);
  Load("odd.gra");
  EXPECT_EQ(buffer_.Width(), 1);
  EXPECT_EQ(buffer_.Height(), 1);
  DrawPicture(screen_, 5, 6, buffer_);
  EXPECT_EQ(screen_.At(5, 6), 15);
}

TEST_F(PictureTest, OnlyTheLDataBytesAreCopiedAndTheRestOfTheBufferKeepsWhatItHeld) {
  // A fill other than zero shows up any byte past L that the loader clears or overwrites.
  buffer_.bytes.fill(0xAA);
  Bytes data = SolidBlock(8, 1);          // 8 bytes
  data.insert(data.end(), {1, 2, 3, 4});  // after 7 + L: never read
  Write("p.gra", PictureFile(data, 8));
  Load("p.gra");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer_.bytes[i], data[i]) << i;
  for (int i = 8; i < kPictureBufferBytes; ++i) ASSERT_EQ(buffer_.bytes[i], 0xAA) << i;
}

TEST_F(PictureTest, ANewBufferHoldsZeros) {
  for (uint8_t b : PictureBuffer{}.bytes) ASSERT_EQ(b, 0);
}

TEST_F(PictureTest, LengthOf1602FillsTheBufferExactly) {
  Bytes data = Block(1, 1, {});
  for (int i = 4; i < kPictureBufferBytes; ++i) data.push_back(static_cast<uint8_t>(i * 7));
  Write("full.gra", PictureFile(data));
  Load("full.gra");
  EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer_.bytes.begin()));
}

TEST_F(PictureTest, TheLargestBlockLoadsAndOneRowMoreIsRefused) {
  // 4 + 4 x 1 x 399 = 1600 fits the 1602 bytes of a buffer; 400 rows need 1604.
  Write("fits.gra", PictureFile(SolidBlock(8, 399)));
  EXPECT_EQ(LoadCode("fits.gra"), 0);
  DrawPicture(screen_, 0, 0, buffer_);
  EXPECT_EQ(screen_.At(7, 398), 15);

  // One row more, whole (L = 1604) or cut to the buffer (L = 1602): refused, and the buffer
  // keeps the picture that fits.
  const Bytes taller = SolidBlock(8, 400);
  Write("whole.gra", PictureFile(taller));
  EXPECT_EQ(LoadCode("whole.gra"), 54);
  // Here L = 1602 passes as a length, so the refusal has to come from the block's own size, 4 + 4
  // x 1 x 400 = 1604.
  Write("cut.gra", PictureFile(Bytes(taller.begin(), taller.begin() + 1602)));
  EXPECT_EQ(LoadCode("cut.gra"), 54);
  EXPECT_EQ(buffer_.Height(), 399);
}

TEST_F(PictureTest, DamagedFilesAreRefusedWith54) {
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"six bytes", {kPictureKind, 0, 0, 0, 0, 4}},
      {"a header with no data", PictureFile({}, 4)},
      {"one data byte short", PictureFile(Bytes(9, 0), 10)},
      {"L beyond a buffer", PictureFile(Block(1, 1, Bytes(1599, 0)), kPictureBufferBytes + 1)},
      {"L of 65535", PictureFile(Bytes(100, 0), 0xFFFF)},
      // The header alone says 48 x 67: 4 + 4 x 6 x 67 = 1612 bytes.
      {"a block beyond a buffer", PictureFile(Block(48, 67, {}))},
      {"a block of 8 x 400", PictureFile(Block(8, 400, {}))},
      {"a block of 32767 x 32767", PictureFile(Block(32767, 32767, {}))},
  };
  for (const auto& c : cases) {
    Write("bad.gra", c.file);
    buffer_.bytes.fill(0x5A);
    EXPECT_EQ(LoadCode("bad.gra"), 54) << c.what;
  }
}

TEST_F(PictureTest, AMissingFileIs53) {
  EXPECT_EQ(LoadCode("none.gra"), 53);
}

TEST_F(PictureTest, PlanesGiveTheBitsOfTheColourNumberRowByRow) {
  // Row 0: pixel c has colour c. Row 1: the same, mirrored (pixel c has colour 15 - c).
  const Bytes rows = {0x55, 0x55, 0x33, 0x33, 0x0F, 0x0F, 0x00, 0xFF,   // row 0
                      0xAA, 0xAA, 0xCC, 0xCC, 0xF0, 0xF0, 0xFF, 0x00};  // row 1
  // Planes run from bit 0 to bit 3 of the colour, and the leftmost pixel is the high bit of its
  // byte. Pixel 5 of row 0 reads bit 2 of 0x55, 0x33, 0x0F and 0x00, giving 1, 0, 1, 0: colour 1 +
  // 4 = 5.
  Write("ramp.gra", PictureFile(Block(16, 2, rows)));
  Load("ramp.gra");
  PaintScreen(9);
  DrawPicture(screen_, 300, 100, buffer_);
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(screen_.At(300 + c, 100), c) << c;
    EXPECT_EQ(screen_.At(300 + c, 101), 15 - c) << c;
  }
  // Nothing outside the rectangle changes.
  EXPECT_EQ(screen_.At(299, 100), 9);
  EXPECT_EQ(screen_.At(316, 100), 9);
  EXPECT_EQ(screen_.At(300, 99), 9);
  EXPECT_EQ(screen_.At(300, 102), 9);
}

TEST_F(PictureTest, PaddingBitsOfA13PixelRowAreNotDrawn) {
  Write("thirteen.gra", PictureFile(SolidBlock(13, 2)));  // padding bits set too
  Load("thirteen.gra");
  PaintScreen(3);
  DrawPicture(screen_, 100, 50, buffer_);
  for (int y = 50; y <= 51; ++y) {
    for (int x = 100; x <= 112; ++x) EXPECT_EQ(screen_.At(x, y), 15) << x << "," << y;
    // A row of 13 fills two bytes with 3 bits over, which would land on x 113 to 115.
    for (int x = 113; x <= 116; ++x) EXPECT_EQ(screen_.At(x, y), 3) << x << "," << y;
  }
  EXPECT_EQ(screen_.At(100, 52), 3);
}

TEST_F(PictureTest, TheRectangleMustLieOnTheScreen) {
  Write("ten.gra", PictureFile(SolidBlock(10, 4)));
  Load("ten.gra");
  PaintScreen(2);
  DrawPicture(screen_, 630, 396, buffer_);  // right edge 639, bottom 399
  EXPECT_EQ(screen_.At(639, 399), 15);
  EXPECT_EQ(screen_.At(630, 396), 15);

  PaintScreen(2);
  const uint64_t before = screen_.Generation();
  // The first two run over by a single pixel: 631 + 10 - 1 = 640 and 397 + 4 - 1 = 400.
  const struct {
    int x, y;
  } off_screen[] = {{631, 0}, {0, 397}, {-1, 0}, {0, -1}, {100000, 0}, {0, -100000}};
  for (const auto& p : off_screen) {
    EXPECT_EQ(RaisedCode([&] { DrawPicture(screen_, p.x, p.y, buffer_); }), 5) << p.x << "," << p.y;
  }
  // The same generation before and after means the refusal comes before any pixel is drawn.
  EXPECT_EQ(screen_.Generation(), before);
  EXPECT_EQ(screen_.At(639, 0), 2);
  EXPECT_EQ(screen_.At(631, 0), 2);
}

TEST_F(PictureTest, WidthOrHeightBelowOneIsRefusedWith5) {
  const struct { int w, h; } sizes[] = {{0, 1}, {1, 0}, {0, 0}, {-1, 4}, {4, -8}, {-32768, -32768}};
  for (const auto& s : sizes) {
    Write("empty.gra", PictureFile(Block(s.w, s.h, Bytes(16, 0xFF))));
    // Loading accepts these sizes and only the drawing refuses them. The assertion matters because
    // a failed load would leave the previous block in the buffer.
    ASSERT_EQ(LoadCode("empty.gra"), 0) << s.w << " x " << s.h;
    const uint64_t before = screen_.Generation();
    EXPECT_EQ(RaisedCode([&] { DrawPicture(screen_, 10, 10, buffer_); }), 5) << s.w << " x " << s.h;
    EXPECT_EQ(screen_.Generation(), before);
  }
}

TEST_F(PictureTest, ABufferFilledOtherwiseWithTooLargeABlockIsRefusedWith5) {
  const Bytes header = Block(8, 400, {});
  // Copying the header in directly bypasses the loader's size check, so the drawing has to catch
  // the block itself, and does so with 5 instead of 54.
  std::copy(header.begin(), header.end(), buffer_.bytes.begin());
  EXPECT_EQ(RaisedCode([&] { DrawPicture(screen_, 0, 0, buffer_); }), 5);
}

class PictureCallsTest : public PictureTest {
 protected:
  // Digit n is a 2 x 1 picture of colour n.
  void WriteDigits() {
    for (int n = 1; n <= 9; ++n) {
      // Bit k of n sets plane k for both pixels, 0xC0 being the two leftmost bits. For n = 5 the
      // planes are 0xC0, 0, 0xC0, 0: colour 5.
      const auto bit = [&](int k) -> uint8_t { return ((n >> k) & 1) ? 0xC0 : 0x00; };
      Write("kazu" + std::to_string(n) + ".gra",
            PictureFile(Block(2, 1, {bit(0), bit(1), bit(2), bit(3)})));
    }
  }
  int ShowDigitCode(int digit) {
    return RaisedCode([&] { ShowDigit(files_, screen_, digit, 192); });
  }
};

TEST_F(PictureCallsTest, ShowDigitDrawsTheWantedDigitAtY40) {
  WriteDigits();
  for (int digit = 1; digit <= 9; ++digit) {
    ShowDigit(files_, screen_, digit, 288);
    EXPECT_EQ(screen_.At(288, 40), digit);
    EXPECT_EQ(screen_.At(289, 40), digit);
    EXPECT_EQ(screen_.At(290, 40), 0);
    EXPECT_EQ(screen_.At(288, 41), 0);
  }
}

TEST_F(PictureCallsTest, ShowDigitOfZeroOrTenDrawsNothing) {
  WriteDigits();
  const uint64_t before = screen_.Generation();
  EXPECT_EQ(ShowDigitCode(0), 0);
  EXPECT_EQ(ShowDigitCode(10), 0);
  EXPECT_EQ(screen_.Generation(), before);
}

TEST_F(PictureCallsTest, ShowDigitReadsAllNineFilesWhateverTheDigit) {
  WriteDigits();
  std::filesystem::remove(folder_.path() / "kazu5.gra");
  // The digit makes no difference: one missing file fails even 0 and 10, which draw nothing.
  for (int digit : {0, 1, 9, 10}) EXPECT_EQ(ShowDigitCode(digit), 53) << digit;

  // Puts kazu5.gra back, so that the short kazu9.gra is the only bad file.
  WriteDigits();
  Write("kazu9.gra", {kPictureKind, 0, 0});  // shorter than a header
  EXPECT_EQ(ShowDigitCode(1), 54);
  // kazu1.gra is intact, yet digit 1 stays undrawn when another digit's file is bad.
  EXPECT_EQ(screen_.At(192, 40), 0);
}

TEST_F(PictureCallsTest, AddAppleCountsAndFillsTheGaugeFromTheBottom) {
  Write(std::string(kAppleFile), PictureFile(SolidBlock(32, 31)));
  int16_t count = 0;
  // The 32 x 31 picture covers x 600 to 631. Both counts tested here fit a top edge of 392 - 32 *
  // count: 360 for the first apple and 72 for the tenth, which leaves one free row between
  // neighbours.
  AddApple(files_, screen_, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(screen_.At(600, 360), 15);
  EXPECT_EQ(screen_.At(631, 390), 15);
  EXPECT_EQ(screen_.At(600, 359), 0);
  EXPECT_EQ(screen_.At(599, 360), 0);

  count = 9;
  AddApple(files_, screen_, count);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(screen_.At(600, 72), 15);
  EXPECT_EQ(screen_.At(600, 102), 15);
  EXPECT_EQ(screen_.At(600, 71), 0);
  EXPECT_EQ(screen_.At(600, 103), 0);
}

TEST_F(PictureCallsTest, AddAppleWithoutItsFileFailsAndLeavesTheCount) {
  int16_t count = 3;
  EXPECT_EQ(RaisedCode([&] { AddApple(files_, screen_, count); }), 53);
  // The picture must load before the count goes up, so a failure leaves no apple counted but not
  // shown.
  EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace kuku
