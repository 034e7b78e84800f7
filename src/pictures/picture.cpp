#include "pictures/picture.h"

#include <cstddef>

#include "pictures/picture_file.h"
#include "platform/little_endian.h"
#include "platform/runtime_error.h"

namespace kuku {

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
