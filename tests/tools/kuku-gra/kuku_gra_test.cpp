// The picture tool as a person runs it, on PNG files written and read by the same PNG code the
// snapshots use.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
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

// How a test PNG stores its pixels.
enum class Stored { kRgb8, kRgb16, kPalette, kGrey, kRgb8Interlaced };

// Writes a PNG of the given kind holding `rgb` (greys only for kGrey), with a gAMA chunk when
// `gamma` is not 0, as other programs write them.
void WriteStoredPng(const fs::path& path, int w, int h, const std::vector<uint32_t>& rgb,
                    Stored stored, double gamma) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  const int type = stored == Stored::kPalette ? PNG_COLOR_TYPE_PALETTE
                   : stored == Stored::kGrey  ? PNG_COLOR_TYPE_GRAY
                                              : PNG_COLOR_TYPE_RGB;
  const int depth = stored == Stored::kRgb16 ? 16 : 8;
  const int interlace =
      stored == Stored::kRgb8Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, type,
               interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (int c = 0; c < 16; ++c) {
    const uint32_t p = PaletteRgb(c);
    palette.push_back(
        {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
  }
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), 16);
  if (gamma != 0) png_set_gAMA(png, info, gamma);
  png_write_info(png, info);
  const int channels = type == PNG_COLOR_TYPE_RGB ? 3 : 1;
  const int bytes = depth / 8;
  std::vector<uint8_t> image(static_cast<size_t>(w) * h * channels * bytes);
  for (size_t i = 0; i < rgb.size(); ++i) {
    std::vector<uint8_t> values;
    if (type == PNG_COLOR_TYPE_PALETTE) {
      for (int c = 0; c < 16; ++c) {
        if (PaletteRgb(c) == rgb[i]) values.push_back(static_cast<uint8_t>(c));
      }
    } else if (type == PNG_COLOR_TYPE_GRAY) {
      values.push_back(static_cast<uint8_t>(rgb[i]));
    } else {
      for (int k = 0; k < 3; ++k) values.push_back(static_cast<uint8_t>(rgb[i] >> (16 - 8 * k)));
    }
    for (size_t k = 0; k < values.size(); ++k) {
      for (int b = 0; b < bytes; ++b) image[(i * channels + k) * bytes + b] = values[k];  // c * 257
    }
  }
  std::vector<png_bytep> rows;
  for (int y = 0; y < h; ++y) rows.push_back(&image[static_cast<size_t>(y) * w * channels * bytes]);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

class KukuGraTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return folder_.path() / name; }

  // The shell's command that runs the tool with these arguments, its output and errors kept.
  std::string Command(const std::string& arguments) const {
    return "'" KUKU_TEST_BINARY_DIR "/kuku-gra' " + arguments + " >'" + Path("out.txt").string() +
           "' 2>'" + Path("err.txt").string() + "'";
  }

  // Runs the tool; its output and errors are kept in out_ and err_.
  int Run(const std::string& arguments) { return RunShell(Command(arguments)); }

  // Runs a shell line around Command().
  int RunShell(const std::string& line) {
    const int status = std::system(line.c_str());
    out_ = Slurp(Path("out.txt"));
    err_ = Slurp(Path("err.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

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
  EXPECT_NE(out_.find("bytes: 88 "), std::string::npos) << out_;  // 4 + 4 x 3 x 7
  EXPECT_NE(out_.find("8 grey"), std::string::npos) << out_;
}

TEST_F(KukuGraTest, EncodeRefusesAColourOutsideThePaletteNamingThePixel) {
  std::vector<uint32_t> pixels(16 * 8, PaletteRgb(8));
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

  folder_.Write("short.gra", {0xFD, 0, 0, 0, 0, 200, 0, 1, 0});
  EXPECT_EQ(Run("decode " + Quoted("short.gra") + " " + Quoted("short.png")), 1);
  EXPECT_NE(err_.find("fewer than its length L = 200"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(Path("short.png")));

  folder_.Write("not.png", {'n', 'o', 't'});
  EXPECT_EQ(Run("encode " + Quoted("not.png") + " " + Quoted("x.gra")), 1);
  EXPECT_NE(err_.find("not.png"), std::string::npos) << err_;
}

// Encoding over a picture replaces it whole or not at all: a write that fails, or a kill
// midway, leaves the old picture as it was for the drill, which may be reading it; a killed
// encode leaves only a temporary file of its own pattern. The picture keeps its mode.
TEST_F(KukuGraTest, EncodeReplacesAPictureWholeOrNotAtAll) {
  const auto image = [](int colour) { return std::vector<uint32_t>(48 * 48, PaletteRgb(colour)); };
  WriteImage("red.png", 48, 48, image(4));
  WriteImage("blue.png", 48, 48, image(1));
  ASSERT_EQ(Run("encode " + Quoted("red.png") + " " + Quoted("kazu7.gra")), 0) << err_;
  ASSERT_EQ(chmod(Path("kazu7.gra").c_str(), 0640), 0);
  const std::string red = Slurp(Path("kazu7.gra"));
  ASSERT_GT(red.size(), 1000u);
  const std::string encode_blue = "encode " + Quoted("blue.png") + " " + Quoted("kazu7.gra");

  // No file may grow past 512 bytes: the write fails (EFBIG, as on a full disk).
  EXPECT_EQ(RunShell("trap '' XFSZ; ulimit -f 1; exec " + Command(encode_blue)), 1);
  EXPECT_NE(err_.find("kazu7.gra: cannot write"), std::string::npos) << err_;
  EXPECT_EQ(Slurp(Path("kazu7.gra")), red);
  EXPECT_EQ(testing::FolderNames(folder_.path()),
            (std::set<std::string>{"blue.png", "err.txt", "kazu7.gra", "out.txt", "red.png"}));

  // The same limit with its signal: the tool is killed in the middle of the write.
  EXPECT_NE(RunShell("ulimit -f 1; exec " + Command(encode_blue)), 0);
  EXPECT_EQ(Slurp(Path("kazu7.gra")), red);
  std::set<std::string> left = testing::FolderNames(folder_.path());
  for (const char* name : {"blue.png", "err.txt", "kazu7.gra", "out.txt", "red.png"}) {
    EXPECT_EQ(left.erase(name), 1u) << name;
  }
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.begin()->rfind("kazu7.gra.new-", 0), 0u) << *left.begin();
  PictureBuffer buffer;
  LoadPicture(Files(folder_.path()), "kazu7.gra", buffer);
  EXPECT_EQ(buffer.Width(), 48);

  ASSERT_EQ(Run(encode_blue), 0) << err_;
  EXPECT_NE(Slurp(Path("kazu7.gra")), red);
  struct stat info {};
  ASSERT_EQ(stat(Path("kazu7.gra").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A link is followed to the regular file it leads to; a name that is anything else (here a
// link to a pipe) is refused and left as it is.
TEST_F(KukuGraTest, EncodeWritesThroughALinkOnlyToARegularFile) {
  WriteImage("red.png", 8, 8, std::vector<uint32_t>(64, PaletteRgb(4)));
  fs::create_directory(Path("pictures"));
  folder_.Write("pictures/ringo.gra", {1, 2, 3});
  fs::create_symlink(Path("pictures/ringo.gra"), Path("ringo.gra"));
  ASSERT_EQ(Run("encode " + Quoted("red.png") + " " + Quoted("ringo.gra")), 0) << err_;
  EXPECT_TRUE(fs::is_symlink(Path("ringo.gra")));
  PictureBuffer buffer;
  LoadPicture(Files(Path("pictures")), "ringo.gra", buffer);
  EXPECT_EQ(buffer.Width(), 8);

  ASSERT_EQ(mkfifo(Path("pictures/pipe").c_str(), 0600), 0);
  fs::create_symlink(Path("pictures/pipe"), Path("pipe.gra"));
  // Bounded: opening a pipe for writing would wait for a reader.
  EXPECT_EQ(
      RunShell("timeout 30 " + Command("encode " + Quoted("red.png") + " " + Quoted("pipe.gra"))),
      1);
  EXPECT_NE(err_.find("pipe.gra: cannot write: not a regular file"), std::string::npos) << err_;
  EXPECT_TRUE(fs::is_symlink(Path("pipe.gra")));
  EXPECT_TRUE(fs::is_fifo(Path("pictures/pipe")));
}

// A PNG far larger than the screen is refused from its header: the tool never decodes it, so
// it needs no more memory than for a small one.
TEST_F(KukuGraTest, AHugePngIsRefusedBeforeItIsDecoded) {
  {
    // 16384 x 16384 pixels of one palette colour, a few kilobytes on disk.
    std::FILE* file = std::fopen(Path("huge.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 16384, 16384, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color black[1] = {{0, 0, 0}};
    png_set_PLTE(png, info, black, 1);
    png_write_info(png, info);
    std::vector<uint8_t> row(16384 / 8, 0);
    for (int y = 0; y < 16384; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
  }
  EXPECT_EQ(Run("encode " + Quoted("huge.png") + " " + Quoted("huge.gra")), 1);
  EXPECT_NE(err_.find("huge.png: the image is 16384 x 16384 pixels, larger than the 640 x 400 "
                      "screen"),
            std::string::npos)
      << err_;
  EXPECT_FALSE(fs::exists(Path("huge.gra")));
  // Decoding it would take more than a gigabyte.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "kilobytes";
}

TEST(PngIoTest, ReadingAMissingOrDamagedFileSaysWhich) {
  testing::ScratchFolder folder;
  RgbImage image;
  std::string error;
  EXPECT_FALSE(ReadPng(folder.path() / "none.png", image, error));
  EXPECT_NE(error.find("none.png"), std::string::npos) << error;
  folder.Write("cut.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  EXPECT_FALSE(ReadPng(folder.path() / "cut.png", image, error));
  EXPECT_NE(error.find("cut.png"), std::string::npos) << error;
  const uint32_t pixel = 0xFF0000;
  EXPECT_FALSE(WritePng(folder.path() / "no-folder" / "x.png", 1, 1, &pixel, error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

// Whatever the kind of PNG, and whatever gamma it names, the values stored are read as they
// are: a picture drawn in the palette's own colours is never converted away from them.
TEST(PngIoTest, StoredValuesAreReadAsTheyAreWhateverTheGamma) {
  struct Case {
    const char* name;
    Stored stored;
    double gamma;
  };
  testing::ScratchFolder folder;
  std::vector<uint32_t> colours;
  for (int c = 0; c < 16; ++c) colours.push_back(PaletteRgb(c));
  const std::vector<uint32_t> greys = {PaletteRgb(0), PaletteRgb(8), PaletteRgb(15), PaletteRgb(7)};
  for (const Case& c :
       {Case{"8-bit, linear gAMA", Stored::kRgb8, 1.0}, Case{"8-bit, gAMA 0.7", Stored::kRgb8, 0.7},
        Case{"16-bit, no colour information", Stored::kRgb16, 0},
        Case{"16-bit, linear gAMA", Stored::kRgb16, 1.0},
        Case{"palette, linear gAMA", Stored::kPalette, 1.0},
        Case{"grey, gAMA 0.7", Stored::kGrey, 0.7},
        Case{"interlaced, linear gAMA", Stored::kRgb8Interlaced, 1.0}}) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t>& pixels = c.stored == Stored::kGrey ? greys : colours;
    const int w = static_cast<int>(pixels.size()) / 2;
    WriteStoredPng(folder.path() / "in.png", w, 2, pixels, c.stored, c.gamma);
    RgbImage image;
    std::string error;
    ASSERT_TRUE(ReadPng(folder.path() / "in.png", image, error)) << error;
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, pixels);
    EXPECT_EQ(image.alpha, std::vector<uint8_t>(pixels.size(), 255));
  }
}

}  // namespace
}  // namespace kuku
