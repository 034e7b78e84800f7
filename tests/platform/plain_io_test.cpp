/*
 * Text written through the output helpers must reach a temporary stream byte for byte, and a
 * stream that refuses data must make WriteAll return false.
 */
#include "platform/plain_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kuku {
namespace {

// What was written to the stream, read back from its start.
std::string Written(std::FILE* stream) {
  std::rewind(stream);
  std::string bytes;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) bytes += static_cast<char>(c);
  return bytes;
}

TEST(PlainIoTest, LinesAndPagesAreWrittenWhole) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  WriteLine(stream, "kuku: かけざん");
  EXPECT_TRUE(WriteAll(stream, std::string("<p>\0</p>", 8)));
  WriteLine(stream, "");
  // The length is given because a plain literal would end at the zero byte: 18 bytes and a
  // newline, 8 for the page, one last newline.
  EXPECT_EQ(Written(stream), std::string("kuku: かけざん\n<p>\0</p>\n", 28));
  std::fclose(stream);
}

TEST(PlainIoTest, AStreamThatCannotBeWrittenIsSaidSo) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(WriteAll(full, std::string(100000, 'x')));
  std::fclose(full);
}

}  // namespace
}  // namespace kuku
