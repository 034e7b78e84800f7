// Whole runs of the drill on the headless host, from a script through the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "png/png_io.h"
#include "support/command_line_run.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using testing::Lines;
using testing::ReadText;

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(KUKU_TEST_PICTURES) / "kake.gra",
                               dir_.path() / "kake.gra");
  }

  // Runs kuku-headless with the script from the folder `out_`, the drill in `dir_`.
  int Run(const std::string& script, std::string* err = nullptr) {
    const testing::CommandOutcome outcome =
        testing::RunHeadlessScript(script, out_.path(), dir_.path(), {"--clock", "0"});
    if (err != nullptr) *err = outcome.err;
    return outcome.code;
  }

  std::vector<std::string> Trace() const { return Lines(ReadText(out_.path() / "trace.txt")); }

  testing::ScratchFolder dir_;
  testing::ScratchFolder out_;
};

TEST_F(HeadlessRunTest, ChoosingTheEndOnTheMenuShowsTheClosingScreenAndExitsWith0) {
  const int code =
      Run("# the menu is drawn and waits 3 s before it takes a click\n"
          "wait 4\n"
          "snap menu.png\n"
          "text menu.txt\n"
          "click 456 296\n"  // item 18, the end
          "wait 3\n");
  EXPECT_EQ(code, 0);

  // The click at 4 s, then the closing screen for 2 s.
  const std::vector<std::string> trace = Trace();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), "6.00 exit 0");

  // Written in the process's current folder, not in the drill's.
  const std::vector<std::string> rows = Lines(ReadText(out_.path() / "menu.txt"));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_THAT(rows[18], ::testing::HasSubstr("お   わ   り"));
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(out_.path() / "menu.png", image, error)) << error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 400);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "menu.png"));
}

TEST_F(HeadlessRunTest, AScriptThatEndsFirstEndsTheRunWith3) {
  std::string err;
  EXPECT_EQ(Run("wait 1\nmove 300 100\n", &err), 3);
  EXPECT_THAT(err, ::testing::HasSubstr("script ended"));
  EXPECT_THAT(Trace(), ::testing::ElementsAre("1.00 exit 3"));
}

TEST_F(HeadlessRunTest, AMissingPictureIsARunTimeErrorWithCode1) {
  std::filesystem::remove(dir_.path() / "kake.gra");
  std::string err;
  EXPECT_EQ(Run("wait 1\n", &err), 1);
  EXPECT_THAT(err, ::testing::HasSubstr("(ERR=53)"));
  // The terminal names the file and the folder it was looked for in.
  EXPECT_THAT(err, ::testing::HasSubstr("kuku: 'kake.gra' was not found in the folder '" +
                                        dir_.path().string() + "'"));
  EXPECT_THAT(Trace(), ::testing::ElementsAre("0.00 exit 1"));
}

TEST_F(HeadlessRunTest, ADamagedPictureIsNamedToo) {
  dir_.Write("kake.gra", {0xFD, 0, 0});
  std::string err;
  EXPECT_EQ(Run("wait 1\n", &err), 1);
  EXPECT_THAT(err, ::testing::HasSubstr("(ERR=54)"));
  EXPECT_THAT(err, ::testing::HasSubstr("'kake.gra' could not be read"));
}

}  // namespace
}  // namespace kuku
