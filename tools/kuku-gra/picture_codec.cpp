/*
 * Turns an RGB image into the bytes of a picture file, and such bytes back into an image or a
 * summary of size and colours. Encoding settles the size limits first, then fills a header and a
 * block whose rows are split into four bit planes. Decoding and summarising share one loading
 * step, which refuses a bad file before a pixel is looked at. A refusal returns nullopt and leaves
 * its reason in `error`, without the file's name.
 */
#include "kuku-gra/picture_codec.h"

#include <cstdio>

#include "pictures/picture.h"
#include "pictures/picture_file.h"
#include "platform/little_endian.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace kuku {

namespace {

// The mask keeps the number to six digits, so with '#' and the closing zero it fills the 8 bytes
// exactly.
std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

std::string Pixel(int x, int y) {
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Loads the file into a new buffer and checks that its block can be drawn at all.
std::optional<PictureBuffer> LoadForTool(std::span<const uint8_t> file, std::string& error) {
  PictureBuffer buffer;
  // Nothing looks at a result of the load below, so a fault has to be found before it.
  if (std::optional<std::string> fault = PictureFileFault(file, buffer)) {
    error = "not a picture file that can be loaded: " + *fault;
    return std::nullopt;
  }
  LoadPictureBytes(file, buffer);
  // Callers can count on at least one pixel.
  if (buffer.Width() < 1 || buffer.Height() < 1) {
    error = "its picture is " + std::to_string(buffer.Width()) + " x " +
            std::to_string(buffer.Height()) + " pixels; both must be at least 1";
    return std::nullopt;
  }
  return buffer;
}

}  // namespace

// Only an exact match of the low 24 bits counts; no nearest colour is sought.
std::optional<int> PaletteColourOf(uint32_t rgb) {
  for (int c = 0; c < 16; ++c) {
    if (PaletteRgb(c) == (rgb & 0xFFFFFF)) return c;
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> EncodePictureFile(const RgbImage& image, std::string& error) {
  const int w = image.width;
  const int h = image.height;
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  // The signs are tested first, since a negative size would turn huge as size_t.
  if (w < 1 || h < 1 || image.pixels.size() != static_cast<size_t>(w) * h) {
    error = "the image has no pixels to encode";
    return std::nullopt;
  }
  if (w > kScreenWidth || h > kScreenHeight) {
    error = "the image is " + size + " pixels, larger than the " + std::to_string(kScreenWidth) +
            " x " + std::to_string(kScreenHeight) + " screen";
    return std::nullopt;
  }
  // A width of 100 takes 13 bytes a plane, so 100 x 30 needs 4 + 4 x 13 x 30 = 1564 bytes.
  const long block = PictureBlockBytes(w, h);
  if (block > kPictureBufferBytes) {
    error = "the image is " + size + " pixels and needs 4 + 4 x " + std::to_string((w + 7) / 8) +
            " x " + std::to_string(h) + " = " + std::to_string(block) +
            " bytes; a picture may need at most " + std::to_string(kPictureBufferBytes);
    return std::nullopt;
  }
  // Without one alpha value per pixel the image counts as opaque.
  const bool has_alpha = image.alpha.size() == image.pixels.size();
  const int plane_bytes = (w + 7) / 8;
  // The zero fill matters: the loop below only sets bits, so clear bits and the padding after a
  // row's last pixel come from here.
  std::vector<uint8_t> file(kPictureHeaderBytes + static_cast<size_t>(block), 0);
  file[0] = kPictureKind;
  WriteWord(&file[5], static_cast<uint16_t>(block));
  uint8_t* data = file.data() + kPictureHeaderBytes;
  WriteWord(&data[0], static_cast<uint16_t>(w));
  WriteWord(&data[2], static_cast<uint16_t>(h));
  for (int y = 0; y < h; ++y) {
    uint8_t* row = data + 4 + 4 * plane_bytes * y;
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (has_alpha && image.alpha[i] != 255) {
        error = Pixel(x, y) + " is not fully opaque (alpha " + std::to_string(image.alpha[i]) +
                "); every pixel must be";
        return std::nullopt;
      }
      const std::optional<int> colour = PaletteColourOf(image.pixels[i]);
      if (!colour) {
        error = Pixel(x, y) + " is " + Hex(image.pixels[i]) + ", not a palette colour";
        return std::nullopt;
      }
      for (int k = 0; k < 4; ++k) {
        // Bit k of the colour goes to plane k, the leftmost pixel in the top bit. With 2 bytes a
        // plane, colour 5 at x = 10 sets 0x20 in row[1] and row[5].
        if ((*colour >> k) & 1) row[k * plane_bytes + x / 8] |= 0x80 >> (x % 8);
      }
    }
  }
  return file;
}

std::optional<PictureSummary> SummarizePictureFile(std::span<const uint8_t> file,
                                                   std::string& error) {
  const std::optional<PictureBuffer> buffer = LoadForTool(file, error);
  if (!buffer) return std::nullopt;
  PictureSummary summary;
  summary.width = buffer->Width();
  summary.height = buffer->Height();
  // This figure follows from the width and height, the next from the file's own length field.
  summary.block_bytes = PictureBlockBytes(summary.width, summary.height);
  summary.length = static_cast<int>(PictureDataLength(file));
  for (int y = 0; y < summary.height; ++y) {
    for (int x = 0; x < summary.width; ++x) ++summary.pixels_of_colour[buffer->ColourAt(x, y)];
  }
  return summary;
}

std::optional<RgbImage> DecodePictureFile(std::span<const uint8_t> file, std::string& error) {
  const std::optional<PictureBuffer> buffer = LoadForTool(file, error);
  if (!buffer) return std::nullopt;
  RgbImage image;
  image.width = buffer->Width();
  image.height = buffer->Height();
  for (int y = 0; y < image.height; ++y) {
    // Row by row, the order in which the encoder indexes pixels.
    for (int x = 0; x < image.width; ++x)
      image.pixels.push_back(PaletteRgb(buffer->ColourAt(x, y)));
  }
  image.alpha.assign(image.pixels.size(), 255);
  return image;
}

}  // namespace kuku
