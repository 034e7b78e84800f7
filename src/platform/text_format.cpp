#include "platform/text_format.h"

#include <cstdlib>

#include "texts/text_width.h"

namespace kuku {

namespace {

// The leading characters of the text that fit into n columns; a double-byte character that
// would cross column n is left out.
std::vector<char32_t> Prefix(const std::vector<char32_t>& chars, int n, int* width) {
  std::vector<char32_t> out;
  *width = 0;
  for (char32_t c : chars) {
    const int w = CharWidth(c);
    // Stops at the first character that does not fit, so a narrower one further on is never pulled
    // forward.
    if (*width + w > n) break;
    out.push_back(c);
    *width += w;
  }
  return out;
}

// The text cut to n columns and padded with spaces on the right to exactly n columns.
std::string FitRight(std::string_view text, int n) {
  if (n <= 0) return {};
  int width = 0;
  std::string out = EncodeUtf8(Prefix(DecodeUtf8(text), n, &width));
  // Three double-byte characters cut to 5 columns leave two of them, 4 columns, and one space.
  out.append(static_cast<size_t>(n - width), ' ');
  return out;
}

}  // namespace

std::string DecimalText(int value) {
  // Widened first, since the magnitude of the smallest int does not fit in an int.
  const long long magnitude = std::llabs(static_cast<long long>(value));
  return (value < 0 ? "-" : " ") + std::to_string(magnitude);
}

std::string FullWidth(std::string_view text) {
  std::vector<char32_t> chars = DecodeUtf8(text);
  for (char32_t& c : chars) {
    if (c == U' ') {
      // Space and minus are handled before the range below, because their replacements do not
      // follow its fixed distance.
      c = 0x3000;
    } else if (c == U'-') {
      c = 0x2212;  // the full-width minus of the machine's character set
    } else if (c >= 0x21 && c <= 0x7E) {
      // The full-width forms stand in ASCII order, so A (0x41) becomes 0xFF21.
      c = c - 0x21 + 0xFF01;
    }
  }
  return EncodeUtf8(chars);
}

std::string NumberText(int n) {
  return FullWidth(DecimalText(n));
}

std::string RightJustify(std::string_view text, int n) {
  const int width = TextWidth(text);
  // This also takes every negative n, so the subtraction below cannot go negative.
  if (width > n) return FitRight(text, n);
  return std::string(static_cast<size_t>(n - width), ' ') + std::string(text);
}

std::string FormatField(std::string_view format, std::string_view text) {
  // Only the width of the format counts; its characters are not interpreted.
  return FitRight(text, TextWidth(format));
}

}  // namespace kuku
