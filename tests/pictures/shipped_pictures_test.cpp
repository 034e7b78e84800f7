// The program's own pictures, as the build leaves them: each fits where the drill draws it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pictures/picture.h"

namespace kuku {
namespace {

constexpr int kBoardGrey = 8;

struct Placement {
  std::string name;
  int max_width, max_height;
  int x, y;  // where the drill draws it
};

std::vector<Placement> Pictures() {
  std::vector<Placement> pictures = {{"kake.gra", 48, 48, 240, 40}, {"ringo.gra", 32, 31, 600, 72}};
  for (int n = 1; n <= 9; ++n) {
    pictures.push_back({"kazu" + std::to_string(n) + ".gra", 48, 48, n % 2 ? 192 : 288, 40});
  }
  return pictures;
}

TEST(ShippedPicturesTest, EachFitsItsPlaceAndBlendsIntoTheBoard) {
  const Files files(KUKU_TEST_PICTURES);
  for (const Placement& p : Pictures()) {
    SCOPED_TRACE(p.name);
    PictureBuffer buffer;
    LoadPicture(files, p.name, buffer);
    EXPECT_GE(buffer.Width(), 1);
    EXPECT_GE(buffer.Height(), 1);
    EXPECT_LE(buffer.Width(), p.max_width);
    EXPECT_LE(buffer.Height(), p.max_height);

    Screen screen;
    screen.FilledBox(0, 0, 639, 399, kBoardGrey);
    DrawPicture(screen, p.x, p.y, buffer);
    // The corners are the board's grey, so no box shows around the picture.
    const int right = p.x + buffer.Width() - 1;
    const int bottom = p.y + buffer.Height() - 1;
    EXPECT_EQ(screen.At(p.x, p.y), kBoardGrey);
    EXPECT_EQ(screen.At(right, p.y), kBoardGrey);
    EXPECT_EQ(screen.At(p.x, bottom), kBoardGrey);
    EXPECT_EQ(screen.At(right, bottom), kBoardGrey);
    // And something is drawn: at least three colours (a fill, an outline, the board).
    std::set<int> colours;
    for (int y = p.y; y <= bottom; ++y) {
      for (int x = p.x; x <= right; ++x) colours.insert(screen.At(x, y));
    }
    EXPECT_GE(colours.size(), 3u);
  }
}

}  // namespace
}  // namespace kuku
