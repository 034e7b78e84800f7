/*
 * Checks the bytes of a picture file against a picture buffer and copies its data in.
 * PictureFileFault runs its checks in an order where each one makes the next read possible: the
 * header first, then the length, then the data present. LoadPictureBytes copies only after those
 * checks have found nothing.
 */
#include "pictures/picture_file.h"

#include <algorithm>

#include "platform/little_endian.h"
#include "platform/runtime_error.h"

namespace kuku {

size_t PictureDataLength(std::span<const uint8_t> file) {
  // Reads bytes 5 and 6 without looking at the size, so callers must first know that the header is
  // whole.
  return ReadWord(&file[5]);
}

std::optional<std::string> PictureFileFault(std::span<const uint8_t> file,
                                            const PictureBuffer& buffer) {
  if (file.size() < static_cast<size_t>(kPictureHeaderBytes)) {
    return "it is shorter than its " + std::to_string(kPictureHeaderBytes) + "-byte header";
  }
  const size_t length = PictureDataLength(file);
  if (length > static_cast<size_t>(kPictureBufferBytes)) {
    return "its length L = " + std::to_string(length) + " is more than the " +
           std::to_string(kPictureBufferBytes) + " bytes of a picture buffer";
  }
  const size_t data = file.size() - kPictureHeaderBytes;
  if (data < length) {
    return "it holds " + std::to_string(data) +
           " data bytes, fewer than its length L = " + std::to_string(length);
  }
  // The width and height as they will stand in the buffer after the copy.
  PictureBuffer head;
  std::copy_n(buffer.bytes.begin(), 4, head.bytes.begin());
  // With L = 2 the file gives the first two of these four bytes and the buffer keeps the other
  // two.
  std::copy_n(file.begin() + kPictureHeaderBytes, std::min<size_t>(length, 4), head.bytes.begin());
  const int w = head.Width();
  const int h = head.Height();
  // A width or height below 1 skips the size check and is no fault here.
  if (w >= 1 && h >= 1 && PictureBlockBytes(w, h) > kPictureBufferBytes) {
    return "its " + std::to_string(w) + " x " + std::to_string(h) + " picture needs " +
           std::to_string(PictureBlockBytes(w, h)) + " bytes, more than the " +
           std::to_string(kPictureBufferBytes) + " of a picture buffer";
  }
  return std::nullopt;
}

void LoadPictureBytes(std::span<const uint8_t> file, PictureBuffer& buffer) {
  if (PictureFileFault(file, buffer)) RaiseError(kBadFileMode);
  // Bytes of the file after the first L are ignored.
  std::copy_n(file.begin() + kPictureHeaderBytes, PictureDataLength(file), buffer.bytes.begin());
}

}  // namespace kuku
