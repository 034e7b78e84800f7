/*
 * Composes one frame of RGB pixels from three layers: the graphics, the mouse cursor if shown, and
 * the text on top. Each layer overwrites the pixels it covers in the caller's buffer, so the order
 * of the steps decides what hides what. The screen, mouse and text are only read.
 */
#include "platform/frame.h"

#include <array>

#include "platform/font.h"
#include "platform/palette.h"

namespace kuku {

namespace {

constexpr int kCursorSize = 16;

constexpr std::array<uint32_t, 16> MakePalette() {
  std::array<uint32_t, 16> table{};
  for (int c = 0; c < 16; ++c) table[static_cast<size_t>(c)] = PaletteRgb(c);
  return table;
}
constexpr std::array<uint32_t, 16> kPalette = MakePalette();

// The cursor combined into the graphics; only the frame changes, never the screen.
void LayCursor(const Screen& screen, const MouseDriver& mouse, uint32_t* rgb) {
  const Point position = mouse.Position();
  const Point hot = mouse.HotSpot();
  const CursorShape& shape = mouse.Shape();
  const int colour = mouse.CursorColour();
  // The hot spot, not the corner of the shape, lies on the mouse position, so left and top can be
  // negative near the edges; the loops skip whatever falls outside the screen.
  const int left = position.x - hot.x;
  const int top = position.y - hot.y;
  for (int row = 0; row < kCursorSize; ++row) {
    const int y = top + row;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int column = 0; column < kCursorSize; ++column) {
      const int x = left + column;
      if (x < 0 || x >= kScreenWidth) continue;
      // Combines colour numbers taken from the screen, since the buffer already holds RGB values.
      const int combined = CombineCursorPixel(screen.At(x, y), shape.MaskBit(row, column),
                                              shape.ImageBit(row, column), colour);
      rgb[y * kScreenWidth + x] = kPalette[static_cast<size_t>(combined)];
    }
  }
}

// The 8 pixels of one cell's share of a glyph row, bit 7 leftmost.
uint8_t CellBits(const Glyph& glyph, TextCell::Part part, int y) {
  // A double-byte character spans 16 pixels; a narrow glyph sits in their middle.
  const unsigned wide = glyph.width == 16
                            ? (unsigned{glyph.rows[2 * y]} << 8) | glyph.rows[2 * y + 1]
                            : unsigned{glyph.rows[y]} << 4;
  // A narrow row of 0xFF becomes 0x0FF0 in wide, so the left cell gets 0x0F and the right cell
  // 0xF0.
  switch (part) {
    case TextCell::Part::kHalf:
      // A 16-pixel glyph in a single cell shows only its left 8 pixels.
      return glyph.width == 16 ? glyph.rows[2 * y] : glyph.rows[y];
    case TextCell::Part::kLeftHalf:
      return static_cast<uint8_t>(wide >> 8);
    case TextCell::Part::kRightHalf:
      return static_cast<uint8_t>(wide & 0xFF);
    case TextCell::Part::kBlank:
      break;
  }
  return 0;
}

void LayText(const TextLayer& text, bool blink_visible, uint32_t* rgb) {
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = text.Cell(row, column);
      // Blank cells are skipped before reverse video is looked at, so they never become solid
      // blocks.
      if (cell.part == TextCell::Part::kBlank) continue;
      if ((cell.colour & kBlink) && !blink_visible) continue;
      const bool reverse = (cell.colour & kReverse) != 0;
      const uint32_t ink = kPalette[cell.colour & 7];
      const Glyph glyph = FindGlyph(cell.ch);
      // Rows and columns count from 1, so cell (1, 1) starts at the buffer's first pixel.
      uint32_t* origin =
          rgb + (row - 1) * kTextCellHeight * kScreenWidth + (column - 1) * kTextCellWidth;
      for (int y = 0; y < kTextCellHeight; ++y) {
        // In reverse video the pixels outside the character take the colour.
        const unsigned bits = reverse ? ~unsigned{CellBits(glyph, cell.part, y)} & 0xFF
                                      : CellBits(glyph, cell.part, y);
        // Only set bits are painted, which leaves the graphics and cursor visible around the
        // characters. In reverse video a row of 0x3C becomes 0xC3, and an empty row becomes 0xFF.
        if (bits == 0) continue;
        uint32_t* line = origin + y * kScreenWidth;
        for (int x = 0; x < kTextCellWidth; ++x) {
          if (bits & (0x80u >> x)) line[x] = ink;
        }
      }
    }
  }
}

}  // namespace

// The buffer must have room for kScreenWidth * kScreenHeight pixels, stored row by row.
void ComposeFrame(const Screen& screen, const MouseDriver& mouse, const TextLayer& text,
                  bool blink_visible, uint32_t* rgb) {
  const uint8_t* pixels = screen.Pixels();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) rgb[i] = kPalette[pixels[i] & 15];
  if (mouse.CursorShown()) LayCursor(screen, mouse, rgb);
  LayText(text, blink_visible, rgb);
}

}  // namespace kuku
