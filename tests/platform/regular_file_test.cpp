// Reading a file someone else may have put there: only a regular file, or a link to one, is
// read, and a named pipe, a folder or a file over the limit is told for what it is at once.
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "support/test_support.h"

namespace kuku {
namespace {

using Result = RegularFile::Result;
using testing::ScratchFolder;

TEST(RegularFile, OnlyARegularFileWithinTheLimitIsRead) {
  ScratchFolder folder;
  const std::filesystem::path at = folder.path();
  folder.Write("five", {'h', 'e', 'l', 'l', 'o'});
  std::filesystem::create_symlink(at / "five", at / "link");
  std::filesystem::create_symlink(at / "nowhere", at / "dangling");
  std::filesystem::create_directory(at / "folder");
  ASSERT_EQ(::mkfifo((at / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    uintmax_t limit;
    Result result;
  } cases[] = {
      {"five", 5, Result::kRead},       {"five", UINTMAX_MAX, Result::kRead},
      {"link", 5, Result::kRead},       {"five", 4, Result::kTooLong},
      {"missing", 5, Result::kMissing}, {"dangling", 5, Result::kMissing},
      {"folder", 5, Result::kNotAFile}, {"pipe", 5, Result::kNotAFile},  // at once, no writer
  };
  for (const auto& c : cases) {
    const RegularFile file = ReadRegularFile(at / c.name, c.limit);
    EXPECT_EQ(file.result, c.result) << c.name << " " << c.limit;
    EXPECT_EQ(file.bytes, c.result == Result::kRead ? "hello" : "") << c.name << " " << c.limit;
  }
  EXPECT_EQ(RegularFileProblem(ReadRegularFile(at / "pipe", 5)), "is not a file");
}

}  // namespace
}  // namespace kuku
