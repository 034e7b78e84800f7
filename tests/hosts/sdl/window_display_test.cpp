// The box of a new frame that the window host hands to the window system: every changed
// pixel inside it, and no more.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/sdl/window_display.h"
#include "platform/screen.h"

namespace kuku {
namespace {

TEST(ChangedBoxTest, HoldsEveryChangedPixelAndNoMore) {
  struct Case {
    const char* name;
    std::vector<SDL_Point> changed;
    SDL_Rect box;
  };
  const Case cases[] = {
      {"the same frame", {}, {0, 0, 0, 0}},
      {"one pixel", {{5, 7}}, {5, 7, 1, 1}},
      {"the corners", {{0, 0}, {639, 399}}, {0, 0, 640, 400}},
      {"a column", {{320, 10}, {320, 200}}, {320, 10, 1, 191}},
      {"two rows apart", {{600, 30}, {40, 31}, {300, 90}}, {40, 30, 561, 61}},
      {"the last row", {{639, 399}, {638, 399}}, {638, 399, 2, 1}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> before(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x808080);
    std::vector<uint32_t> after = before;
    for (const SDL_Point& p : c.changed) after[p.y * kScreenWidth + p.x] = 0xFF0000;
    const SDL_Rect box = ChangedBox(before.data(), after.data());
    EXPECT_EQ(box.x, c.box.x) << c.name;
    EXPECT_EQ(box.y, c.box.y) << c.name;
    EXPECT_EQ(box.w, c.box.w) << c.name;
    EXPECT_EQ(box.h, c.box.h) << c.name;
  }
}

}  // namespace
}  // namespace kuku
