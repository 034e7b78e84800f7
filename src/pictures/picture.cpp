#include "pictures/picture.h"

#include <cstddef>

#include "pictures/picture_file.h"
#include "platform/little_endian.h"
#include "platform/runtime_error.h"

namespace kuku {

int PictureBuffer::Width() const {
  return ReadSignedWord(&bytes[0]);
}
int PictureBuffer::Height() const {
  return ReadSignedWord(&bytes[2]);
}

int PictureBuffer::ColourAt(int x, int y) const {
  const int plane_bytes = (Width() + 7) / 8;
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

void LoadPicture(const Files& files, std::string_view name, PictureBuffer& buffer) {
  const std::vector<uint8_t> file = files.ReadPrefix(name, kPictureFileLimit);
  try {
    LoadPictureBytes(file, buffer);
  } catch (const RuntimeError& error) {
    // A damaged picture is named, as a missing one is.
    RaiseFileError(error.code(), (files.Folder() / std::string(name)).string());
  }
}

void DrawPicture(Screen& screen, int x, int y, const PictureBuffer& buffer) {
  const int w = buffer.Width();
  const int h = buffer.Height();
  // 64-bit sums: x and y come from the caller and may be anything an int holds.
  const bool on_screen = w >= 1 && h >= 1 && x >= 0 && y >= 0 &&
                         int64_t{x} + w - 1 <= kScreenWidth - 1 &&
                         int64_t{y} + h - 1 <= kScreenHeight - 1;
  // A buffer filled other than by LoadPicture may claim more rows than it holds.
  if (!on_screen || PictureBlockBytes(w, h) > kPictureBufferBytes) {
    RaiseError(kIllegalFunctionCall);
  }
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) screen.Set(x + c, y + r, buffer.ColourAt(c, r));
  }
}

}  // namespace kuku
