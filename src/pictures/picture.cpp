// Placeholder bodies; written in their own change.
#include "pictures/picture.h"

namespace kuku {
int PictureBuffer::Width() const { return 0; }
int PictureBuffer::Height() const { return 0; }
long PictureBlockBytes(int, int) { return 0; }
void LoadPicture(const Files&, std::string_view, PictureBuffer&) {}
void DrawPicture(Screen&, int, int, const PictureBuffer&) {}
void ShowDigit(const Files&, Screen&, int, int) {}
void AddApple(const Files&, Screen&, int16_t& count) { ++count; }
}  // namespace kuku
