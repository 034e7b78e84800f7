// The rules by which the bytes of a picture file become the contents of a PictureBuffer, kept
// apart from the reading of the file so that the picture tool and the fuzzer apply them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pictures/picture_buffer.h"

namespace kuku {

// At most this many bytes of a picture file are ever read: the header and a full buffer.
inline constexpr size_t kPictureFileLimit = kPictureHeaderBytes + kPictureBufferBytes;

// The length L of the data, the header's last word; the file must hold the whole header.
size_t PictureDataLength(std::span<const uint8_t> file);

// Why these file bytes cannot be loaded into this buffer, in words for a person; nothing when
// they can. The buffer matters when L < 4: the width and height then come partly from what
// the buffer already holds.
std::optional<std::string> PictureFileFault(std::span<const uint8_t> file,
                                            const PictureBuffer& buffer);

// Copies the file's L data bytes to the start of the buffer; error 54 for a file with a fault.
// The rest of the buffer keeps what it held.
void LoadPictureBytes(std::span<const uint8_t> file, PictureBuffer& buffer);

}  // namespace kuku
