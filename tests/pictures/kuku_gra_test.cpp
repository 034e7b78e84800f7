// The picture tool as a person runs it, on PNG files written and read by the same PNG code the
// snapshots use.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/picture.h"
#include "platform/palette.h"
#include "png/png_io.h"
#include "support/test_support.h"

namespace kuku {
namespace {

namespace fs = std::filesystem;

// A 16-bit RGB PNG with no gAMA, sRGB or iCCP chunk, as some editors write them: each
// 8-bit component c stored as c * 257.
void WriteSixteenBitPng(const fs::path& path, int w, int h, const std::vector<uint32_t>& rgb) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // ASSERT_NE returns from this helper alone, so the calling test runs on; its own ASSERT on
  // reading the file then stops it.
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 16,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Six bytes a pixel: three components of two bytes each.
  std::vector<uint8_t> row(static_cast<size_t>(w) * 6);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = rgb[static_cast<size_t>(y * w + x)];
      for (int k = 0; k < 3; ++k) {
        // The shifts 16, 8 and 0 pick red, green and blue. For 0x123456 the row gets 12 12 34 34
        // 56 56; with equal halves the byte order of a 16-bit sample cannot matter.
        const auto c = static_cast<uint8_t>(p >> (16 - 8 * k));
        row[static_cast<size_t>(6 * x + 2 * k)] = c;  // c * 257: both bytes are c
        row[static_cast<size_t>(6 * x + 2 * k + 1)] = c;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // libpng leaves a file given to png_init_io open. Closing it here also flushes the last bytes
  // before the test reads the picture back.
  std::fclose(file);
}

// Each test gets a fixture, and so a scratch folder, of its own. Run replaces out_ and err_ each
// time, so a test must check them before its next Run.
class KukuGraTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return folder_.path() / name; }

  // Runs the tool; its output and errors are kept in out_ and err_.
  int Run(const std::string& arguments) {
    // The shell splits the arguments, so a path among them has to come through Quoted; a bare word
    // such as only-one.png is passed as it stands.
    const std::string command = "'" KUKU_TEST_BINARY_DIR "/kuku-gra' " + arguments + " >'" +
                                Path("out.txt").string() + "' 2>'" + Path("err.txt").string() + "'";
    const int status = std::system(command.c_str());
    out_ = Slurp(Path("out.txt"));
    err_ = Slurp(Path("err.txt"));
    // A status that is not a normal exit becomes -1, which matches none of the exit codes expected
    // below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A file that cannot be opened gives an empty string, not a failure.
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The pixels are 0xRRGGBB values row by row, and there must be w x h of them, since WritePng
  // gets only a bare pointer.
  void WriteImage(const std::string& name, int w, int h, const std::vector<uint32_t>& pixels) {
    std::string error;
    ASSERT_TRUE(WritePng(Path(name), w, h, pixels.data(), error)) << error;
  }

  std::string Quoted(const std::string& name) const { return "'" + Path(name).string() + "'"; }

  testing::ScratchFolder folder_;
  std::string out_, err_;
};

TEST_F(KukuGraTest, EncodeDecodeRoundTripThroughPngFiles) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 7; ++y) {
    // Steps of 5 modulo 16 go through all 16 colours in the first 16 pixels of a row, and each row
    // starts one colour further on, so swapped rows or columns would show.
    for (int x = 0; x < 21; ++x) pixels.push_back(PaletteRgb((x * 5 + y) % 16));
  }
  WriteImage("in.png", 21, 7, pixels);
  ASSERT_EQ(Run("encode " + Quoted("in.png") + " " + Quoted("p.gra")), 0) << err_;
  ASSERT_EQ(Run("decode " + Quoted("p.gra") + " " + Quoted("back.png")), 0) << err_;
  RgbImage back;
  std::string error;
  ASSERT_TRUE(ReadPng(Path("back.png"), back, error)) << error;
  EXPECT_EQ(back.width, 21);
  EXPECT_EQ(back.height, 7);
  EXPECT_EQ(back.pixels, pixels);

  // The drill loads what the tool wrote.
  PictureBuffer buffer;
  LoadPicture(Files(folder_.path()), "p.gra", buffer);
  EXPECT_EQ(buffer.Width(), 21);
  EXPECT_EQ(buffer.Height(), 7);

  ASSERT_EQ(Run("info " + Quoted("p.gra")), 0) << err_;
  EXPECT_NE(out_.find("21 x 7 pixels"), std::string::npos) << out_;
  // The 3 is a row of 21 pixels at one bit each, rounded up to whole bytes; the width must still
  // come back as 21, not 24.
  EXPECT_NE(out_.find("bytes: 88 "), std::string::npos) << out_;  // 4 + 4 x 3 x 7
  EXPECT_NE(out_.find("8 grey"), std::string::npos) << out_;
}

TEST_F(KukuGraTest, EncodeRefusesAColourOutsideThePaletteNamingThePixel) {
  std::vector<uint32_t> pixels(16 * 8, PaletteRgb(8));
  // Index 3 x 16 + 12 = 60 is column 12 of row 3, the (12, 3) of the message. All other pixels are
  // a palette colour, so no other can be the one named.
  pixels[3 * 16 + 12] = 0x123456;
  WriteImage("bad.png", 16, 8, pixels);
  EXPECT_EQ(Run("encode " + Quoted("bad.png") + " " + Quoted("bad.gra")), 1);
  EXPECT_NE(
      err_.find(Path("bad.png").string() + ": pixel (12, 3) is #123456, not a palette colour"),
      std::string::npos)
      << err_;
  EXPECT_FALSE(fs::exists(Path("bad.gra")));
}

TEST_F(KukuGraTest, FailedFilesExitWith1AndBadArgumentsWith2) {
  EXPECT_EQ(Run(""), 2);
  EXPECT_NE(err_.find("usage: kuku-gra encode IN.png OUT.gra"), std::string::npos) << err_;
  EXPECT_EQ(Run("encode only-one.png"), 2);
  EXPECT_EQ(Run("paint a b"), 2);

  EXPECT_EQ(Run("info " + Quoted("missing.gra")), 1);
  EXPECT_NE(err_.find("missing.gra"), std::string::npos) << err_;
  EXPECT_EQ(Run("encode " + Quoted("missing.png") + " " + Quoted("x.gra")), 1);
  EXPECT_NE(err_.find("missing.png"), std::string::npos) << err_;

  // The header claims 200 bytes of data, but the whole file has nine.
  folder_.Write("short.gra", {0xFD, 0, 0, 0, 0, 200, 0, 1, 0});
  EXPECT_EQ(Run("decode " + Quoted("short.gra") + " " + Quoted("short.png")), 1);
  EXPECT_NE(err_.find("fewer than its length L = 200"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(Path("short.png")));

  // This file exists, unlike missing.png, so it is the content that must be refused.
  folder_.Write("not.png", {'n', 'o', 't'});
  EXPECT_EQ(Run("encode " + Quoted("not.png") + " " + Quoted("x.gra")), 1);
  EXPECT_NE(err_.find("not.png"), std::string::npos) << err_;
}

TEST(PngIoTest, ReadingAMissingOrDamagedFileSaysWhich) {
  testing::ScratchFolder folder;
  RgbImage image;
  std::string error;
  EXPECT_FALSE(ReadPng(folder.path() / "none.png", image, error));
  EXPECT_NE(error.find("none.png"), std::string::npos) << error;
  // The eight signature bytes are correct and the first chunk's length stops after two of its four
  // bytes, so the file fails for being cut short. Each check here looks for a different name, so a
  // message left by an earlier call cannot satisfy it.
  folder.Write("cut.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  EXPECT_FALSE(ReadPng(folder.path() / "cut.png", image, error));
  EXPECT_NE(error.find("cut.png"), std::string::npos) << error;
  const uint32_t pixel = 0xFF0000;
  EXPECT_FALSE(WritePng(folder.path() / "no-folder" / "x.png", 1, 1, &pixel, error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

TEST(PngIoTest, SixteenBitImagesWithoutColourInformationKeepTheirValues) {
  // Such a file is taken as the plain colours it holds, not as linear light to be converted,
  // or a picture drawn in the palette's own colours would be refused.
  testing::ScratchFolder folder;
  std::vector<uint32_t> pixels;
  // One pixel of each palette colour. A conversion from linear light would leave components of 0
  // and 255 alone and change those in between.
  for (int c = 0; c < 16; ++c) pixels.push_back(PaletteRgb(c));
  WriteSixteenBitPng(folder.path() / "deep.png", 16, 1, pixels);
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(folder.path() / "deep.png", image, error)) << error;
  EXPECT_EQ(image.pixels, pixels);
}

}  // namespace
}  // namespace kuku
