// The window and what it shows: a 640 x 400 frame scaled by a whole number into the window,
// centred, with square pixels and black borders. Only the box that changed since the last
// frame is scaled and handed to the window system.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/sdl/window_input.h"
#include "platform/host.h"

namespace kuku {

class WindowDisplay {
 public:
  WindowDisplay() = default;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;
  ~WindowDisplay();

  // Opens the window (full screen on the desktop, or a window); false with `error` set when
  // it cannot.
  bool Open(bool full_screen, std::string& error);

  // Composes the view's picture and shows what changed in it.
  void Show(const ScreenView& view);
  // Shows the whole frame again, after the window was uncovered or resized.
  void Redraw();
  void ToggleFullScreen();
  // The window's size and the place of the screen's picture in it, for touches.
  PointerInput Pointer(bool absolute) const;

 private:
  // Scales the box of the frame into the window's surface; false when there is no surface.
  bool Draw(const SDL_Rect& box);
  // The window's surface as it is now, with the scale and the place of the frame in it.
  bool TakeSurface();
  void SetFullScreen(bool full);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's own; renewed when the window is resized
  int scale_ = 1;
  SDL_Point origin_{0, 0};       // of the frame in the window
  std::vector<uint32_t> frame_;  // as shown
  std::vector<uint32_t> row_;    // one scaled row
  // Without a window manager nobody makes a window full-screen: the window covers the
  // desktop itself.
  bool bare_x_ = false;
  bool full_screen_ = false;
};

}  // namespace kuku
