#include "hosts/sdl/window_display.h"

#include <algorithm>

#include "platform/screen.h"

namespace kuku {

namespace {

// The largest whole-number scale of the screen that fits the desktop, at most twice.
SDL_Point WindowSize() {
  int scale = 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::clamp(std::min(usable.w / kScreenWidth, usable.h / kScreenHeight), 1, 2);
  }
  return {kScreenWidth * scale, kScreenHeight * scale};
}

}  // namespace

WindowDisplay::~WindowDisplay() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool WindowDisplay::Open(bool full_screen, std::string& error) {
  // A frame is shown only when it changed, and then only scaled: drawing it on the CPU and
  // handing it straight to the window system costs less than going through a software GL.
  // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment override these.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

  const SDL_Point size = WindowSize();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("kuku", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             flags);
  if (window_ == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    error = std::string("cannot make the window's picture: ") + SDL_GetError();
    return false;
  }
  frame_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), kScreenWidth * sizeof(uint32_t));
  Redraw();
  return true;
}

void WindowDisplay::Show(const ScreenView& view) {
  view.Compose(frame_.data(), view.BlinkVisible());
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), kScreenWidth * sizeof(uint32_t));
  Redraw();
}

void WindowDisplay::Redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void WindowDisplay::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

}  // namespace kuku
