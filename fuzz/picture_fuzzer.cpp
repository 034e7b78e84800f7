// Feeds arbitrary bytes to the picture loader as a picture file and draws what it accepts.
// The header's segment and offset words, which the loader ignores, choose where to draw, so
// a real picture file is a good seed. Run errors are the expected way to refuse; anything
// else (a crash, a sanitizer report, an escaping exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "pictures/picture.h"
#include "pictures/picture_file.h"
#include "platform/little_endian.h"
#include "platform/runtime_error.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kuku::Screen screen;
  // The loader reads no more than this prefix of a file.
  const std::span<const uint8_t> file(
      data, size < kuku::kPictureFileLimit ? size : kuku::kPictureFileLimit);
  // A buffer that already holds a picture: a short L leaves the rest of it in place.
  static kuku::PictureBuffer buffer;
  try {
    kuku::LoadPictureBytes(file, buffer);
  } catch (const kuku::RuntimeError&) {
    return 0;
  }
  const int x = size >= 5 ? kuku::ReadSignedWord(data + 1) : 0;
  const int y = size >= 5 ? kuku::ReadSignedWord(data + 3) : 0;
  for (const kuku::Point at : {kuku::Point{x, y}, kuku::Point{0, 0}}) {
    try {
      kuku::DrawPicture(screen, at.x, at.y, buffer);
    } catch (const kuku::RuntimeError&) {
    }
  }
  return 0;
}
