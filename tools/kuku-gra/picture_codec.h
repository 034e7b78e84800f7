// Picture files to and from images of palette colours, for the picture tool.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "png/png_io.h"

namespace kuku {

// The palette colour number of 0xRRGGBB, or nothing for a colour outside the palette.
std::optional<int> PaletteColourOf(uint32_t rgb);

// The bytes of a picture file holding the image: kind 0xFD, segment and offset 0, L the size
// of its block. Every pixel must be a palette colour exactly and fully opaque, and the block
// must fit a PictureBuffer and the picture the screen. On failure: nothing, and the reason in
// `error`, naming the first pixel at fault when a pixel is.
std::optional<std::vector<uint8_t>> EncodePictureFile(const RgbImage& image, std::string& error);

struct PictureSummary {
  int width = 0;
  int height = 0;
  long block_bytes = 0;  // what the width and height need
  int length = 0;        // L, the data bytes the file holds for the buffer
  std::array<long, 16> pixels_of_colour{};
};

// What a picture file holds, read by the loader's rules into a new buffer; a file the loader
// refuses, or whose width or height is below 1, gives nothing and the reason in `error`.
std::optional<PictureSummary> SummarizePictureFile(std::span<const uint8_t> file,
                                                   std::string& error);
// The picture as an opaque image of palette colours, on the same terms.
std::optional<RgbImage> DecodePictureFile(std::span<const uint8_t> file, std::string& error);

}  // namespace kuku
