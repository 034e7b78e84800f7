// A picture in memory. A picture file is a 7-byte header (kind 0xFD, two ignored words, the
// length L of the data) followed by a picture block: width and height as 16-bit words, then
// for each row four bit planes of ceil(w / 8) bytes, bit 7 leftmost.
#pragma once

#include <array>
#include <cstdint>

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

}  // namespace kuku
