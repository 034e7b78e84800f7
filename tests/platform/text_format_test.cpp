/*
 * Checks how numbers become text for fixed-width fields: decimal text with a sign position,
 * padding or cutting to a width, and conversion to full-width characters. Strings are UTF-8, yet
 * widths count a full-width character as two and ASCII or half-width katakana as one. RightJustify
 * pads on the left and FormatField on the right, but both cut from the end.
 */
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kuku {
namespace {

struct NumberCase {
  int value;
  const char* decimal;
  const char* justified;  // into three bytes
  const char* full_width;
};

// The board's number text is the decimal text right-justified into three bytes, then made
// full-width.
TEST(NumberTexts, DecimalJustifiedAndFullWidth) {
  const NumberCase cases[] = {
      {7, " 7", "  7", "　　７"},
      {42, " 42", " 42", "　４２"},
      {10, " 10", " 10", "　１０"},
      {0, " 0", "  0", "　　０"},
      {100, " 100", " 10", "　１０"},  // too long: its first three bytes
      {-20849, "-20849", "-20", "\u2212２０"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DecimalText(c.value), c.decimal);
    EXPECT_EQ(RightJustify(DecimalText(c.value), 3), c.justified);
    EXPECT_EQ(FullWidth(RightJustify(DecimalText(c.value), 3)), c.full_width);
  }
  EXPECT_EQ(FullWidth(" 7"), "\u3000\uFF17");
  EXPECT_EQ(FullWidth("-"), "\u2212");
}

TEST(FullWidth, ConvertsPrintableAsciiAndCopiesTheRest) {
  EXPECT_EQ(FullWidth("!AZaz~0"), "！ＡＺａｚ～０");
  EXPECT_EQ(FullWidth("九ｶ\u3000"), "九ｶ\u3000");
  EXPECT_EQ(FullWidth("\t"), "\t");
  EXPECT_EQ(FullWidth(""), "");
}

TEST(RightJustify, PadsOnTheLeftOrCutsWithoutSplitting) {
  EXPECT_EQ(RightJustify("ab", 5), "   ab");
  EXPECT_EQ(RightJustify("ab", 2), "ab");
  EXPECT_EQ(RightJustify("", 3), "   ");
  // 九 takes two of the four places, so two spaces go before it.
  EXPECT_EQ(RightJustify("九", 4), "  九");
  EXPECT_EQ(RightJustify("abcdef", 4), "abcd");
  // The fourth byte would be half of 九: the cut ends before it, a space fills the place.
  EXPECT_EQ(RightJustify("abc九", 4), "abc ");
  EXPECT_EQ(RightJustify("九九", 3), "九 ");
  EXPECT_EQ(RightJustify("ab", 0), "");
}

TEST(FormatField, FieldAsWideAsTheFormat) {
  // Both ampersands count towards the width: with four spaces between them the field is six
  // places.
  const char* format = "&    &";
  EXPECT_EQ(FormatField(format, "　　７"), "　　７");
  EXPECT_EQ(FormatField(format, "　７"), "　７  ");
  EXPECT_EQ(FormatField(format, ""), "      ");
  EXPECT_EQ(FormatField(format, "abcdefgh"), "abcdef");
  // Here 2 + 2 + 2 fills the field exactly; after abc, the second 九 would need places six and
  // seven, so a space takes the sixth.
  EXPECT_EQ(FormatField(format, "ab九九九"), "ab九九");
  EXPECT_EQ(FormatField(format, "abc九九"), "abc九 ");
  EXPECT_EQ(FormatField(format, "ｶﾀｶﾅｶﾀｶﾅ"), "ｶﾀｶﾅｶﾀ");
  EXPECT_EQ(FormatField("&  &", "abcdef"), "abcd");
}

TEST(NumberText, FullWidthWithItsSignPosition) {
  struct Case {
    int n;
    const char* text;
  };
  for (const Case& c : {Case{0, "　０"}, Case{7, "　７"}, Case{10, "　１０"}, Case{100, "　１００"},
                        Case{32767, "　３２７６７"}, Case{-20849, "−２０８４９"}}) {
    // No field width applies here, so 32767 keeps all its digits.
    EXPECT_EQ(NumberText(c.n), c.text) << c.n;
  }
}

}  // namespace
}  // namespace kuku
