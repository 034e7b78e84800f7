#include "platform/raster_fill.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/screen_geometry.h"

namespace kuku {

namespace {

struct Seed {
  int x;
  int y;
};

// The first index in [from, to] whose byte is `value`, or to + 1.
int FindByte(const uint8_t* row, int from, int to, uint8_t value) {
  if (from > to) return to + 1;
  const void* hit = std::memchr(row + from, value, static_cast<size_t>(to - from + 1));
  return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) : to + 1;
}

}  // namespace

bool FloodFill(uint8_t* pixels, int x, int y, uint8_t paint, uint8_t border) {
  constexpr int kW = kScreenWidth;
  constexpr int kH = kScreenHeight;
  if (x < 0 || x >= kW || y < 0 || y >= kH || pixels[y * kW + x] == border) return false;

  // A pixel is closed (1) when it is a border pixel or already filled. Filled pixels are
  // remembered apart from their colour, so painting a region with the colour it already has
  // (or with the border colour) still ends.
  std::vector<uint8_t> closed(kW * kH);
  for (int i = 0; i < kW * kH; ++i) closed[i] = pixels[i] == border;

  std::vector<Seed> stack;
  stack.reserve(256);
  stack.push_back({x, y});
  bool changed = false;
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    uint8_t* row_closed = closed.data() + seed.y * kW;
    if (row_closed[seed.x]) continue;

    int left = seed.x;
    while (left > 0 && !row_closed[left - 1]) --left;
    const int right = FindByte(row_closed, seed.x, kW - 1, 1) - 1;
    uint8_t* row = pixels + seed.y * kW;
    if (!changed)
      changed = std::any_of(row + left, row + right + 1, [&](uint8_t v) { return v != paint; });
    std::memset(row + left, paint, static_cast<size_t>(right - left + 1));
    std::memset(row_closed + left, 1, static_cast<size_t>(right - left + 1));

    // One seed for every run of open pixels above and below the span.
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= kH) continue;
      const uint8_t* next = closed.data() + ny * kW;
      for (int nx = FindByte(next, left, right, 0); nx <= right;
           nx = FindByte(next, FindByte(next, nx, right, 1), right, 0)) {
        stack.push_back({nx, ny});
      }
    }
  }
  return changed;
}

}  // namespace kuku
