/*
 * Paints a box of the picture in a fixed order: the screen's pixels through the palette, then the
 * cursor, then the text, so that text covers the cursor. ComposedFrame keeps two whole frames, a
 * working one and the one it hands out. An update composes the touched boxes in the working frame,
 * compares them with the frame handed out and copies across what differs. Outside the boxes just
 * composed the working frame may be out of date, so it is read only inside them.
 */
#include "platform/frame.h"

#include <algorithm>
#include <array>
#include <cstring>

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
void LayCursor(const Screen& screen, const MouseDriver& mouse, const PixelBox& box, uint32_t* rgb) {
  // The shape's top left corner is the position less the hot spot, so it can lie off the screen:
  // position 3 with hot spot 8 gives left -5, and columns 0 to 4 fall to the box test below.
  const Point position = mouse.Position();
  const Point hot = mouse.HotSpot();
  const CursorShape& shape = mouse.Shape();
  const int colour = mouse.CursorColour();
  const int left = position.x - hot.x;
  const int top = position.y - hot.y;
  for (int row = 0; row < kCursorSize; ++row) {
    const int y = top + row;
    if (y < box.top || y >= box.bottom) continue;
    for (int column = 0; column < kCursorSize; ++column) {
      const int x = left + column;
      if (x < box.left || x >= box.right) continue;
      // Combines colour numbers read from the screen, not the pixels already in rgb, so laying the
      // cursor again over the same place gives the same result.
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
  // A narrow glyph moved 4 bits left sits in the middle of the 16: a row of 0xFF becomes 0x0FF0,
  // of which the left cell shows 0x0F and the right one 0xF0.
  switch (part) {
    case TextCell::Part::kHalf:
      // A single cell has room for 8 pixels, so a wide glyph shows only its left half there.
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

void LayText(const TextLayer& text, bool blink_visible, const PixelBox& box, uint32_t* rgb) {
  // Cells are numbered from 1 and the box's bottom and right are exclusive, hence the - 1 below:
  // with cells 16 high, pixel rows 16 up to 32 touch cell row 2 alone. The box must be on the
  // screen and not empty, which ComposeFrame sees to.
  const int first_row = box.top / kTextCellHeight + 1;
  const int last_row = (box.bottom - 1) / kTextCellHeight + 1;
  const int first_column = box.left / kTextCellWidth + 1;
  const int last_column = (box.right - 1) / kTextCellWidth + 1;
  for (int row = first_row; row <= last_row; ++row) {
    const int cell_top = (row - 1) * kTextCellHeight;
    // The cell's pixel rows and columns inside the box.
    const int y_from = std::max(box.top - cell_top, 0);
    const int y_to = std::min(box.bottom - cell_top, kTextCellHeight);
    for (int column = first_column; column <= last_column; ++column) {
      const TextCell& cell = text.Cell(row, column);
      if (cell.part == TextCell::Part::kBlank) continue;
      // Text in its hidden phase paints nothing, so the graphics composed before it show through,
      // for reverse video too.
      if ((cell.colour & kBlink) && !blink_visible) continue;
      const bool reverse = (cell.colour & kReverse) != 0;
      const uint32_t ink = kPalette[cell.colour & 7];
      const Glyph glyph = FindGlyph(cell.ch);
      const int cell_left = (column - 1) * kTextCellWidth;
      const int x_from = std::max(box.left - cell_left, 0);
      const int x_to = std::min(box.right - cell_left, kTextCellWidth);
      uint32_t* origin = rgb + cell_top * kScreenWidth + cell_left;
      for (int y = y_from; y < y_to; ++y) {
        // In reverse video the pixels outside the character take the colour.
        const unsigned bits = reverse ? ~unsigned{CellBits(glyph, cell.part, y)} & 0xFF
                                      : CellBits(glyph, cell.part, y);
        if (bits == 0) continue;
        uint32_t* line = origin + y * kScreenWidth;
        for (int x = x_from; x < x_to; ++x) {
          // Only set bits are painted; the others keep the graphics or the cursor beneath.
          if (bits & (0x80u >> x)) line[x] = ink;
        }
      }
    }
  }
}

}  // namespace

void ComposeFrame(const Screen& screen, const MouseDriver& mouse, const TextLayer& text,
                  bool blink_visible, uint32_t* rgb, const PixelBox& box) {
  // Everything after this indexes rgb and the screen's pixels without further checks, so the box
  // is clipped first.
  const PixelBox inside = box.OnScreen();
  if (inside.Empty()) return;
  const uint8_t* pixels = screen.Pixels();
  for (int y = inside.top; y < inside.bottom; ++y) {
    const size_t start = static_cast<size_t>(y) * kScreenWidth;
    for (int x = inside.left; x < inside.right; ++x) {
      rgb[start + static_cast<size_t>(x)] = kPalette[pixels[start + static_cast<size_t>(x)] & 15];
    }
  }
  if (mouse.CursorShown()) LayCursor(screen, mouse, inside, rgb);
  LayText(text, blink_visible, inside, rgb);
}

PixelBox ChangedBox(const uint32_t* before, const uint32_t* after, const PixelBox& within) {
  const PixelBox box = within.OnScreen();
  if (box.Empty()) return {};
  const size_t row_bytes = static_cast<size_t>(box.Width()) * sizeof(uint32_t);
  auto row = [&](const uint32_t* frame, int y) { return frame + y * kScreenWidth + box.left; };
  auto row_differs = [&](int y) {
    return std::memcmp(row(before, y), row(after, y), row_bytes) != 0;
  };
  int top = box.top;
  while (top < box.bottom && !row_differs(top)) ++top;
  if (top == box.bottom) return {};
  // Needs no lower bound: row top is known to differ, so the search stops there at the latest.
  int bottom = box.bottom - 1;
  while (!row_differs(bottom)) --bottom;
  // Both start outside the box, so the first differing row sets them. Each later row is searched
  // only outside the span found so far: once left is 3 and right is 5, just columns before 3 and
  // after 5 can widen it.
  int left = box.right;
  int right = box.left - 1;
  for (int y = top; y <= bottom; ++y) {
    const uint32_t* a = before + y * kScreenWidth;
    const uint32_t* b = after + y * kScreenWidth;
    for (int x = box.left; x < left; ++x) {
      if (a[x] != b[x]) {
        left = x;
        break;
      }
    }
    for (int x = box.right - 1; x > right; --x) {
      if (a[x] != b[x]) {
        right = x;
        break;
      }
    }
  }
  // right and bottom are the last differing pixels; the box's edges lie one past them.
  return {left, top, right + 1, bottom + 1};
}

PixelBox CursorBox(const MouseDriver& mouse) {
  if (!mouse.CursorShown()) return {};
  const Point position = mouse.Position();
  const Point hot = mouse.HotSpot();
  const int left = position.x - hot.x;
  const int top = position.y - hot.y;
  // Uses the same corner as LayCursor; if the two disagreed, an update would leave bits of an old
  // cursor behind.
  return PixelBox{left, top, left + kCursorSize, top + kCursorSize}.OnScreen();
}

ComposedFrame::ComposedFrame() = default;

void ComposedFrame::ComposeBox(const Screen& screen, const MouseDriver& mouse,
                               const TextLayer& text, bool blink_visible, const PixelBox& box,
                               std::vector<uint32_t>& rgb) {
  const PixelBox inside = box.OnScreen();
  rgb.resize(static_cast<size_t>(inside.Width()) * static_cast<size_t>(inside.Height()));
  if (inside.Empty()) return;
  // Composed where the next update composes afresh anyway.
  next_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  ComposeFrame(screen, mouse, text, blink_visible, next_.data(), inside);
  // The working frame has rows of full screen width while rgb gets them packed, so pixel (x, y)
  // lands at (y - top) * width + (x - left).
  auto out = rgb.begin();
  for (int y = inside.top; y < inside.bottom; ++y) {
    const auto row = next_.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    out = std::copy(row + inside.left, row + inside.right, out);
  }
}

PixelBox ComposedFrame::Update(const Screen& screen, const MouseDriver& mouse,
                               const TextLayer& text, bool blink_visible, const PixelBox& drawn) {
  const PixelBox cursor = CursorBox(mouse);
  const bool cursor_changed = mouse.Generation() != cursor_generation_;
  // Must be read before blink_ is set below, since an empty blink_ is what marks the first update.
  const bool first = !blink_.has_value();
  // Composed apart: what was drawn with the blinking text, and the cursor's old and new place,
  // the latter only when the cursor changed (drawn under a cursor standing still, it is laid
  // again with what was drawn). A still cursor far from a blinking line so costs its few rows,
  // not the box that would hold both.
  PixelBox text_box = drawn;
  if (blink_ != blink_visible) text_box = text_box.Joined(text.BlinkingBox());
  // The old place is composed again too, which puts back what the cursor covered there.
  const PixelBox cursor_box = cursor_changed ? cursor_.Joined(cursor) : PixelBox{};
  cursor_ = cursor;
  cursor_generation_ = mouse.Generation();
  blink_ = blink_visible;
  if (first) {
    // Made at the first frame a host asks for: a program that shows none needs none.
    shown_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    // The zeros left in next_ do no harm, as later updates compare only the parts they have just
    // composed.
    next_ = shown_;
    ComposeFrame(screen, mouse, text, blink_visible, shown_.data());
    return kWholeScreen;
  }
  const std::array<PixelBox, 2> parts{text_box.OnScreen(), cursor_box.OnScreen()};
  for (const PixelBox& part : parts) {
    if (!part.Empty()) ComposeFrame(screen, mouse, text, blink_visible, next_.data(), part);
  }
  PixelBox changed;
  // Where the two parts overlap, the first has already been copied into shown_, so the second
  // finds no difference there.
  for (const PixelBox& part : parts) {
    if (part.Empty()) continue;
    // Each part's changed rows are copied by themselves: between two parts the frame composed
    // afresh holds nothing new.
    const PixelBox part_changed = ChangedBox(shown_.data(), next_.data(), part);
    for (int y = part_changed.top; y < part_changed.bottom; ++y) {
      const size_t start =
          static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(part_changed.left);
      std::copy_n(next_.data() + start, part_changed.Width(), shown_.data() + start);
    }
    // The parts are joined into one box, which may therefore also hold unchanged pixels lying
    // between them.
    changed = changed.Joined(part_changed);
  }
  return changed;
}

}  // namespace kuku
