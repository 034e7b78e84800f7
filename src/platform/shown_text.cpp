/*
 * Copies text byte by byte, escaping control characters; doubling each backslash keeps a literal
 * \x0a apart from an escaped line feed.
 */
#include "platform/shown_text.h"

#include <cstdio>

namespace kuku {

namespace {

void AppendEscaped(std::string& shown, unsigned char c) {
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02x", c);
  shown += code;
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A C1 character is 0xc2 and then 0x80..0x9f, so both bytes are taken together: U+0085 becomes
    // \xc2\x85, while 0xc2 0xa0 passes unchanged.
    const bool c1 = c == 0xc2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9f;
    if (c == '\\') {
      shown += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      AppendEscaped(shown, c);
    } else if (c1) {
      AppendEscaped(shown, c);
      AppendEscaped(shown, static_cast<unsigned char>(text[++i]));
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

}  // namespace kuku
