// The window and what it shows: a 640 x 400 frame scaled by a whole number into the window,
// with square pixels and black borders.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace kuku {

class WindowDisplay {
 public:
  WindowDisplay() = default;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;
  ~WindowDisplay();

  // Opens the window (full screen on the desktop, or a window) with its renderer and frame;
  // false with `error` set when it cannot.
  bool Open(bool full_screen, std::string& error);

  // Composes the view's picture into the frame and shows it.
  void Show(const ScreenView& view);
  // Shows the last frame again, after the window was uncovered or resized.
  void Redraw();
  void ToggleFullScreen();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint32_t> frame_;
};

}  // namespace kuku
