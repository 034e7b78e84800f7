#include "pictures/picture.h"

#include <cstddef>

#include "pictures/picture_file.h"
#include "platform/runtime_error.h"

namespace kuku {

namespace {

int SignedWord(const uint8_t* bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

}  // namespace

int PictureBuffer::Width() const {
  return SignedWord(&bytes[0]);
}
int PictureBuffer::Height() const {
  return SignedWord(&bytes[2]);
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
  const int plane_bytes = (w + 7) / 8;
  const uint8_t* row = buffer.bytes.data() + 4;
  for (int r = 0; r < h; ++r, row += 4 * plane_bytes) {
    for (int c = 0; c < w; ++c) {
      const int byte = c / 8;
      const int bit = 7 - c % 8;
      int colour = 0;
      for (int k = 0; k < 4; ++k) colour |= ((row[k * plane_bytes + byte] >> bit) & 1) << k;
      screen.Set(x + c, y + r, colour);
    }
  }
}

}  // namespace kuku
