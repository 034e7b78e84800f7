#include "pictures/cursor_text.h"

#include "platform/mouse.h"

namespace kuku {

namespace {

constexpr size_t kCursorTextLength = 128;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<CursorShape> CursorShapeFromText(std::string_view text) {
  if (text.size() != kCursorTextLength) return std::nullopt;
  CursorShape shape;
  for (size_t i = 0; i < shape.words.size(); ++i) {
    unsigned value = 0;
    for (size_t j = 0; j < 4; ++j) {
      const int digit = HexDigit(text[4 * i + j]);
      // A text that is not all hexadecimal digits is no shape at all, rather than a shape with
      // holes in it.
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    shape.words[i] = static_cast<int16_t>(static_cast<uint16_t>(value));
  }
  return shape;
}

void SetCursorShape(Machine& m, std::string_view text, int hot_x, int hot_y) {
  if (const std::optional<CursorShape> shape = CursorShapeFromText(text)) {
    MouseSetCursorShape(m, *shape, hot_x, hot_y);
  }
}

}  // namespace kuku
