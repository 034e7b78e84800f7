// Placeholder bodies; written in their own change.
#include "platform/text_layer.h"

namespace kuku {
TextLayer::TextLayer() = default;
void TextLayer::Clear() {}
void TextLayer::Locate(int, int) {}
void TextLayer::SetColour(int) {}
void TextLayer::Print(std::string_view, bool) {}
void TextLayer::PrintUsing(std::string_view, std::string_view) {}
const TextCell& TextLayer::Cell(int, int) const { return cells_[0]; }
bool TextLayer::HasBlinkingCell() const { return false; }
std::string TextLayer::Dump() const { return {}; }
void PrintAt(TextLayer&, int, int, int, std::string_view) {}
}  // namespace kuku
