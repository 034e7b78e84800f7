#include "texts/text_width.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kuku {
namespace {

TEST(TextWidth, CountsShiftJisBytes) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("abc 7"), 5);
  EXPECT_EQ(TextWidth("ｶﾀｶﾅ"), 4);  // half-width katakana are single bytes
  EXPECT_EQ(TextWidth("　　７"), 6);
  EXPECT_EQ(TextWidth("れ　ん　しゅう"), 14);
  EXPECT_EQ(TextWidth("ＥＳＣキー"), 10);
}

TEST(Utf8, RoundTripsAndReplacesInvalidBytes) {
  const std::string text = "a九ｶ\u3000\U0001F600";
  EXPECT_EQ(DecodeUtf8(text), (std::vector<char32_t>{U'a', 0x4E5D, 0xFF76, 0x3000, 0x1F600}));
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  // A stray continuation byte, a truncated sequence and an overlong form.
  EXPECT_EQ(DecodeUtf8("a\x80"
                       "b"),
            (std::vector<char32_t>{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(DecodeUtf8("\xE4\xB9"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::vector<char32_t>{0xFFFD}));
}

}  // namespace
}  // namespace kuku
