// Cursor shapes written as text: 128 hexadecimal digits, 32 groups of four, one group per
// word (image rows, then mask rows). Letters may be of either case.
#pragma once

#include <optional>
#include <string_view>

#include "platform/cursor_shape.h"
#include "platform/machine.h"

namespace kuku {

// The drill board's cursor: a solid disc, used with hot spot (7, 7).
inline constexpr std::string_view kDiscCursorText =
    "0000c003f00ff81ffc3ffc3ffe7ffe7ffe7ffe7ffc3ffc3ff81ff00fc0030000"
    "ffff3ffc0ff007e003c003c0018001800180018003c003c007e00ff03ffcffff";

// The shape a text describes; nothing for a text that is not 128 characters long or that holds
// a character other than a hexadecimal digit.
std::optional<CursorShape> CursorShapeFromText(std::string_view text);

// Makes the text's shape the driver's cursor with hot spot (hx, hy); a text that is not
// 128 hexadecimal digits is ignored and the driver keeps its shape.
void SetCursorShape(Machine& m, std::string_view text, int hot_x, int hot_y);

}  // namespace kuku
