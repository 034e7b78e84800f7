// Placeholder bodies; written in their own change.
#include "pictures/cursor_text.h"

namespace kuku {
std::optional<CursorShape> CursorShapeFromText(std::string_view) { return std::nullopt; }
void SetCursorShape(Machine&, std::string_view, int, int) {}
}  // namespace kuku
