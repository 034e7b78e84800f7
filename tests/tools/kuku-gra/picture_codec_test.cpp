/*
 * Checks the picture codec by building small images from palette colours, encoding them to file
 * bytes and reading those bytes back. The same bytes also go through the loader and onto a screen,
 * so the codec is held to what the drill draws and not just to its own inverse. The refusal tests
 * damage one property of a valid image or file at a time and look at the error text or the
 * loader's exception.
 */
#include "kuku-gra/picture_codec.h"

#include <gtest/gtest.h>

#include "pictures/picture.h"
#include "pictures/picture_file.h"
#include "platform/palette.h"
#include "platform/runtime_error.h"
#include "support/test_support.h"

namespace kuku {
namespace {

// w x h pixels, pixel (x, y) of palette colour (x + 3y) mod 16.
RgbImage PaletteImage(int w, int h) {
  RgbImage image;
  image.width = w;
  image.height = h;
  for (int y = 0; y < h; ++y) {
    // Pixels are pushed row by row, so pixel (x, y) sits at index y * w + x; the tests below rely
    // on this when they damage one.
    for (int x = 0; x < w; ++x) image.pixels.push_back(PaletteRgb((x + 3 * y) % 16));
  }
  image.alpha.assign(image.pixels.size(), 255);
  return image;
}

TEST(PictureCodecTest, EncodesAFileTheLoaderDrawsAndDecodesItBack) {
  const RgbImage image = PaletteImage(13, 5);  // 13 wide: padding in every plane row
  std::string error;
  const std::optional<std::vector<uint8_t>> file = EncodePictureFile(image, error);
  ASSERT_TRUE(file) << error;
  // Four bytes of width and height, then four planes of 5 rows; 13 pixels take 2 bytes a row, so 4
  // + 40 = 44.
  const long block = 4 + 4 * 2 * 5;
  ASSERT_EQ(file->size(), 7u + block);
  EXPECT_EQ((*file)[0], 0xFD);
  EXPECT_EQ((*file)[1] | (*file)[2] | (*file)[3] | (*file)[4], 0);  // segment and offset
  // L is stored low byte first.
  EXPECT_EQ((*file)[5] | ((*file)[6] << 8), block);

  PictureBuffer buffer;
  LoadPictureBytes(*file, buffer);
  Screen screen;
  DrawPicture(screen, 20, 30, buffer);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(screen.At(20 + x, 30 + y), (x + 3 * y) % 16);
  }

  const std::optional<RgbImage> decoded = DecodePictureFile(*file, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 13);
  EXPECT_EQ(decoded->height, 5);
  EXPECT_EQ(decoded->pixels, image.pixels);
  EXPECT_EQ(decoded->alpha, image.alpha);

  const std::optional<PictureSummary> summary = SummarizePictureFile(*file, error);
  ASSERT_TRUE(summary) << error;
  EXPECT_EQ(summary->block_bytes, block);
  EXPECT_EQ(summary->length, block);
  long pixels = 0;
  for (long n : summary->pixels_of_colour) pixels += n;
  // 13 x 5 = 65: the three padding bits that end each plane row must not be counted, or the sum
  // would be 80.
  EXPECT_EQ(pixels, 65);
  EXPECT_EQ(summary->pixels_of_colour[0], 4);  // x + 3y of 0, 16, 16, 16: (0,0) (10,2) (7,3) (4,4)
}

TEST(PictureCodecTest, RefusalNamesTheFirstPixelThatIsNotAPaletteColour) {
  RgbImage image = PaletteImage(20, 6);
  image.pixels[3 * 20 + 12] = 0x123456;
  image.pixels[5 * 20 + 1] = 0xFE0000;  // later, and near red: also not the palette's
  std::string error;
  EXPECT_FALSE(EncodePictureFile(image, error));
  EXPECT_EQ(error, "pixel (12, 3) is #123456, not a palette colour");

  // A fresh image, since the earlier bad pixel at (12, 3) would be named first.
  image = PaletteImage(20, 6);
  image.pixels[5 * 20 + 1] = 0xFE0000;
  EXPECT_FALSE(EncodePictureFile(image, error));
  EXPECT_EQ(error, "pixel (1, 5) is #fe0000, not a palette colour");

  image = PaletteImage(20, 6);
  image.alpha[2 * 20 + 7] = 254;
  EXPECT_FALSE(EncodePictureFile(image, error));
  EXPECT_EQ(error.rfind("pixel (7, 2) is not fully opaque", 0), 0u) << error;
}

TEST(PictureCodecTest, SizesBeyondABufferOrTheScreenAreRefused) {
  std::string error;
  EXPECT_TRUE(EncodePictureFile(PaletteImage(48, 48), error)) << error;
  // Width 8 takes one byte a plane row, so 4 + 4 * 399 = 1600; one more row would need 1604, over
  // the 1602 limit.
  EXPECT_TRUE(EncodePictureFile(PaletteImage(8, 399), error)) << error;  // 1600 bytes
  EXPECT_FALSE(EncodePictureFile(PaletteImage(48, 67), error));          // 1612 bytes
  EXPECT_NE(error.find("1612"), std::string::npos) << error;
  EXPECT_NE(error.find("1602"), std::string::npos) << error;
  // Needs only 4 + 4 * 81 = 328 bytes, so the width alone must cause the refusal.
  EXPECT_FALSE(EncodePictureFile(PaletteImage(641, 1), error));
  EXPECT_NE(error.find("640"), std::string::npos) << error;
}

TEST(PictureCodecTest, DecodingRefusesWhatTheLoaderOrTheDrawingWould) {
  const std::vector<uint8_t> cases[] = {
      {0xFD, 0, 0},                                // shorter than a header
      {0xFD, 0, 0, 0, 0, 8, 0, 1, 0, 1, 0},        // fewer than L bytes
      {0xFD, 0, 0, 0, 0, 0x43, 0x06},              // L = 1603
      {0xFD, 0, 0, 0, 0, 4, 0, 48, 0, 67, 0},      // a 48 x 67 block
      {0xFD, 0, 0, 0, 0, 4, 0, 0, 0, 1, 0},        // width 0
      {0xFD, 0, 0, 0, 0, 4, 0, 1, 0, 0xFF, 0xFF},  // height -1
  };
  for (const std::vector<uint8_t>& file : cases) {
    std::string error;
    EXPECT_FALSE(DecodePictureFile(file, error)) << file.size();
    // Checked before the summary call, which shares `error`, so the reason must come from
    // decoding.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SummarizePictureFile(file, error)) << file.size();
    // The loader agrees where the fault is the file's.
    PictureBuffer buffer;
    if (PictureFileFault(file, buffer)) {
      try {
        LoadPictureBytes(file, buffer);
        // Reached only when loading returns without throwing.
        ADD_FAILURE() << "loaded";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), 54);
      }
    }
  }
}

TEST(PictureCodecTest, PaletteColoursAreExactlyTheSixteen) {
  for (int c = 0; c < 16; ++c) EXPECT_EQ(PaletteColourOf(PaletteRgb(c)), c);
  EXPECT_EQ(PaletteColourOf(0x777777), 8);
  EXPECT_EQ(PaletteColourOf(0xAAAAAA), 15);
  // One step from 0x777777 in each channel: colours are matched exactly, never rounded to the
  // nearest.
  EXPECT_FALSE(PaletteColourOf(0x787878));
  EXPECT_FALSE(PaletteColourOf(0x800000));
}

}  // namespace
}  // namespace kuku
