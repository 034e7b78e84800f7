/*
 * Reads sizes and pixel colours straight from a picture block's bytes, and computes the space a
 * block needs.
 */
#include "pictures/picture_buffer.h"

#include "platform/little_endian.h"

namespace kuku {

int PictureBuffer::Width() const {
  return ReadSignedWord(&bytes[0]);
}
int PictureBuffer::Height() const {
  return ReadSignedWord(&bytes[2]);
}

int PictureBuffer::ColourAt(int x, int y) const {
  const int plane_bytes = (Width() + 7) / 8;
  // Width 10 takes 2 bytes a plane, 8 a row: pixel (9, 1) has its row at offset 12, then byte 1,
  // bit 6.
  const uint8_t* row = bytes.data() + 4 + 4 * plane_bytes * y;
  const int byte = x / 8;
  const int bit = 7 - x % 8;
  int colour = 0;
  for (int k = 0; k < 4; ++k) colour |= ((row[k * plane_bytes + byte] >> bit) & 1) << k;
  return colour;
}

long PictureBlockBytes(int width, int height) {
  if (width < 1 || height < 1) return 4;
  return 4 + 4 * ((static_cast<long>(width) + 7) / 8) * height;
}

}  // namespace kuku
