// Composes what a person sees: the graphics, the mouse cursor combined into them (the
// screen's own pixels stay as they are), and the text layer over both.
#pragma once

#include <cstdint>

#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "platform/text_layer.h"

namespace kuku {

// rgb: 640 x 400 pixels of 0xRRGGBB. The cursor is drawn only when the driver shows it.
void ComposeFrame(const Screen& screen, const MouseDriver& mouse, const TextLayer& text,
                  bool blink_visible, uint32_t* rgb);

}  // namespace kuku
