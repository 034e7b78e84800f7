/*
 * Converts texts between UTF-8 and code points and measures, pads and cuts them by columns.
 * Cutting works on decoded characters, so no UTF-8 sequence is split; FitRight does this for both
 * FormatField and the overlong case of RightJustify. Malformed input does not fail but yields
 * replacement characters.
 */
#include "platform/text_format.h"

#include <cstdlib>

namespace kuku {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Whether byte i of the text continues a UTF-8 sequence.
bool Continues(std::string_view text, size_t i) {
  return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}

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

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs a sequence of this length; anything below it is an overlong
    // form and is rejected.
    char32_t least = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
      // A continuation byte with no lead before it, or a byte that cannot begin a sequence.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
      if (!Continues(text, j)) break;
      c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    const bool complete = j == i + 1 + static_cast<size_t>(extra);
    if (!complete || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      // A complete sequence with a forbidden value is replaced as a whole. A broken one gives up
      // only its lead byte, so what follows is decoded afresh: E3 81 41 becomes two replacement
      // characters and an A.
      i = complete ? j : i + 1;
      continue;
    }
    out.push_back(c);
    i = j;
  }
  return out;
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  // Surrogates and values beyond Unicode have no valid UTF-8 form.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+3042 becomes E3 81 82: its top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string EncodeUtf8(const std::vector<char32_t>& text) {
  std::string out;
  for (char32_t c : text) out += EncodeUtf8(c);
  return out;
}

int CharWidth(char32_t c) {
  return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
}

int TextWidth(std::string_view text) {
  int width = 0;
  for (char32_t c : DecodeUtf8(text)) width += CharWidth(c);
  return width;
}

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
