/*
 * Turns UTF-8 bytes into code points and back, and counts the columns a text takes. Neither
 * direction fails on bad input: what is not a valid character becomes U+FFFD and the work goes on.
 * Widths are counted on the decoded text, so a stray byte takes the two columns of U+FFFD.
 */
#include "texts/text_width.h"

namespace kuku {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Whether byte i of the text continues a UTF-8 sequence.
bool Continues(std::string_view text, size_t i) {
  return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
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
    // The smallest code point that needs a sequence of this length; a lower value is an overlong
    // form, as C0 80 is for 0.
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
      // A sequence cut short gives up its lead byte alone, so that the byte that broke it is read
      // afresh: E3 41 becomes U+FFFD and 'A'. A whole one with a bad value, as ED A0 80 for the
      // surrogate D800, is skipped entire and leaves one U+FFFD.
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
  // Replaced before the length is chosen, so a surrogate comes out as EF BF BD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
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

}  // namespace kuku
