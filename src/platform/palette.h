// The 16 colours of the graphics screen. Text colour codes use colours 0..7 of the same palette.
#pragma once

#include <cstdint>

namespace kuku {

// Components are 0..15 on the machine; a component c is shown as c * 17 of 255.
struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb PaletteColour(int colour) {
  const int c = colour & 15;
  const int level = c == 8 ? 7 : (c > 8 ? 10 : 15);
  const int bits = c == 8 ? 7 : (c & 7);
  auto component = [&](int bit) { return static_cast<uint8_t>((bits & bit) ? level * 17 : 0); };
  return Rgb{component(4), component(2), component(1)};
}

// 0xRRGGBB, the form the hosts show.
constexpr uint32_t PaletteRgb(int colour) {
  const Rgb c = PaletteColour(colour);
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

}  // namespace kuku
