// Picture files read into a buffer, and how a picture is drawn (the buffer and the file's
// layout: pictures/picture_buffer.h).
#pragma once

#include <string_view>

#include "pictures/picture_buffer.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace kuku {

// Reads the named picture file into the buffer. Error 53 when it is missing, 54 when it is
// shorter than its header or than 7 + L bytes, or when L or the block it holds needs more
// than the 1602 bytes of a buffer.
void LoadPicture(const Files& files, std::string_view name, PictureBuffer& buffer);

// Draws the block with its top-left pixel at (x, y), replacing the screen's pixels. Error 5,
// with nothing drawn, when the rectangle does not lie on the screen or w or h is below 1.
void DrawPicture(Screen& screen, int x, int y, const PictureBuffer& buffer);

}  // namespace kuku
