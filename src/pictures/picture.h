// Picture files and how they are drawn. A picture file is a 7-byte header (kind 0xFD, two
// ignored words, the length L of the data) followed by a picture block: width and height as
// 16-bit words, then for each row four bit planes of ceil(w / 8) bytes, bit 7 leftmost.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "platform/screen.h"

namespace kuku {

inline constexpr int kPictureBufferWords = 801;
inline constexpr int kPictureBufferBytes = kPictureBufferWords * 2;  // 1602
inline constexpr int kPictureHeaderBytes = 7;
inline constexpr uint8_t kPictureKind = 0xFD;

// One picture: 801 words, the picture block from its first byte. A new buffer holds zeros.
struct PictureBuffer {
  std::array<uint8_t, kPictureBufferBytes> bytes{};

  int Width() const;   // signed 16-bit word 0
  int Height() const;  // signed 16-bit word 1
  // The colour 0..15 of pixel (x, y) of the block: bit k from plane k of its row. The pixel
  // must lie within the width and height, and the block within the buffer.
  int ColourAt(int x, int y) const;
};

// Bytes a block of this size needs: 4 + 4 * ceil(w / 8) * h (4 when w or h is below 1).
long PictureBlockBytes(int width, int height);

// Reads the named picture file into the buffer. Error 53 when it is missing, 54 when it is
// shorter than its header or than 7 + L bytes, or when L or the block it holds needs more
// than the 1602 bytes of a buffer.
void LoadPicture(const Files& files, std::string_view name, PictureBuffer& buffer);

// Draws the block with its top-left pixel at (x, y), replacing the screen's pixels. Error 5,
// with nothing drawn, when the rectangle does not lie on the screen or w or h is below 1.
void DrawPicture(Screen& screen, int x, int y, const PictureBuffer& buffer);

}  // namespace kuku
