#include "pictures/drill_pictures.h"

#include <array>
#include <memory>
#include <new>
#include <string>

#include "pictures/picture.h"
#include "platform/runtime_error.h"

namespace kuku {

namespace {

constexpr int kDigitY = 40;

// A new buffer of zeros; error 7 when there is no memory for it.
std::unique_ptr<PictureBuffer> NewPictureBuffer() {
  try {
    return std::make_unique<PictureBuffer>();
  } catch (const std::bad_alloc&) {
    RaiseError(kOutOfMemory);
  }
}

}  // namespace

void ShowDigit(const Files& files, Screen& screen, int digit, int x) {
  // Every file is read at every call, so a missing or damaged one is noticed at once whatever
  // the digit. The array releases the buffers from the last to the first.
  std::array<std::unique_ptr<PictureBuffer>, 9> digits;
  for (int n = 1; n <= 9; ++n) {
    digits[n - 1] = NewPictureBuffer();
    LoadPicture(files, DigitFile(n), *digits[n - 1]);
  }
  if (digit >= 1 && digit <= 9) DrawPicture(screen, x, kDigitY, *digits[digit - 1]);
}

void AddApple(const Files& files, Screen& screen, int16_t& count) {
  const std::unique_ptr<PictureBuffer> apple = NewPictureBuffer();
  LoadPicture(files, kAppleFile, *apple);
  count = static_cast<int16_t>(count + 1);
  DrawPicture(screen, kGaugeLeft, kGaugeBottom - kGaugeCell * count, *apple);
}

std::string DigitFile(int digit) {
  return "kazu" + std::to_string(digit) + ".gra";
}

std::vector<std::string> PictureFileNames() {
  std::vector<std::string> names = {std::string(kTimesSignFile)};
  for (int n = 1; n <= 9; ++n) names.push_back(DigitFile(n));
  names.emplace_back(kAppleFile);
  return names;
}

}  // namespace kuku
