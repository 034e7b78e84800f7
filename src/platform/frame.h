// Composes what a person sees: the graphics, the mouse cursor combined into them (the
// screen's own pixels stay as they are), and the text layer over both.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "platform/text_layer.h"

namespace kuku {

// rgb: 640 x 400 pixels of 0xRRGGBB, of which only those inside `box` are composed. The
// cursor is drawn only when the driver shows it.
void ComposeFrame(const Screen& screen, const MouseDriver& mouse, const TextLayer& text,
                  bool blink_visible, uint32_t* rgb, const PixelBox& box = kWholeScreen);

// The smallest box holding every pixel inside `within` that differs between two 640 x 400
// frames; empty when they are the same there. The one comparison of frames every host's
// picture goes by.
PixelBox ChangedBox(const uint32_t* before, const uint32_t* after,
                    const PixelBox& within = kWholeScreen);

// Where the driver's cursor covers the screen; empty while it is hidden.
PixelBox CursorBox(const MouseDriver& mouse);

// The frame the hosts show, composed again only where something was drawn: the boxes the
// screen and the text layer changed, blinking text turning on or off, the cursor's old and
// new place once it changed.
class ComposedFrame {
 public:
  ComposedFrame();

  // Composes `drawn` and what the blinking and the cursor changed; returns the box of the
  // pixels that now differ from the frame before (the whole screen the first time).
  PixelBox Update(const Screen& screen, const MouseDriver& mouse, const TextLayer& text,
                  bool blink_visible, const PixelBox& drawn);
  // The picture inside `box` (on the screen) as it is now with blinking text in the phase
  // asked, its rows one after another; the frame itself stays as it was.
  void ComposeBox(const Screen& screen, const MouseDriver& mouse, const TextLayer& text,
                  bool blink_visible, const PixelBox& box, std::vector<uint32_t>& rgb);
  // Null before the first update.
  const uint32_t* Pixels() const { return shown_.empty() ? nullptr : shown_.data(); }

 private:
  std::vector<uint32_t> shown_;     // 0xRRGGBB
  std::vector<uint32_t> next_;      // composed afresh inside the box of an update
  PixelBox cursor_;                 // where the cursor was drawn
  uint64_t cursor_generation_ = 0;  // the driver's cursor as it was drawn
  std::optional<bool> blink_;       // the phase blinking text was composed in; none at first
};

}  // namespace kuku
