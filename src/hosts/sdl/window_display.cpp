#include "hosts/sdl/window_display.h"

#include <algorithm>
#include <cstring>

#include "hosts/sdl/window_manager.h"
#include "platform/screen.h"

namespace kuku {

namespace {

// The largest whole-number scale of the screen that fits the desktop, at most twice.
SDL_Point WindowSize() {
  // Stays 2 when the desktop's bounds cannot be read.
  int scale = 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::clamp(std::min(usable.w / kScreenWidth, usable.h / kScreenHeight), 1, 2);
  }
  return {kScreenWidth * scale, kScreenHeight * scale};
}

}  // namespace

WindowDisplay::~WindowDisplay() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool WindowDisplay::Open(bool full_screen, std::string& error) {
  // The frame is scaled on the CPU and handed straight to the X server, a box at a time:
  // less work than a renderer that redraws the whole window for each frame. Elsewhere SDL
  // may have no surface of the system's own and takes a renderer's. SDL_FRAMEBUFFER_ACCELERATION
  // in the environment overrides this.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }

  const SDL_Point size = WindowSize();
  window_ = SDL_CreateWindow("kuku", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  bare_x_ = !HasWindowManager(window_);
  frame_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  if (full_screen) SetFullScreen(true);
  SDL_ShowWindow(window_);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  Redraw();
  return true;
}

void WindowDisplay::Show(const ScreenView& view) {
  const FrameUpdate update = view.UpdateFrame();
  const PixelBox& changed = update.changed;
  if (changed.Empty()) return;
  // The frame as shown is kept whole, for a window uncovered or resized.
  for (int y = changed.top; y < changed.bottom; ++y) {
    const size_t start = static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(changed.left);
    std::copy_n(update.rgb + start, changed.Width(), frame_.data() + start);
  }
  const SDL_Rect box{changed.left, changed.top, changed.Width(), changed.Height()};
  if (!TakeSurface()) {
    // A new surface (the window was resized): it needs the whole frame.
    Redraw();
    return;
  }
  if (!Draw(box)) return;
  const SDL_Rect scaled{origin_.x + box.x * scale_, origin_.y + box.y * scale_, box.w * scale_,
                        box.h * scale_};
  SDL_UpdateWindowSurfaceRects(window_, &scaled, 1);
}

void WindowDisplay::Redraw() {
  // The result is ignored because the whole window is painted either way; only a missing surface
  // matters.
  TakeSurface();
  if (surface_ == nullptr) return;
  // Clears the borders around the picture too, which Draw never touches.
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  if (Draw({0, 0, kScreenWidth, kScreenHeight})) SDL_UpdateWindowSurface(window_);
}

// Returns true only when the surface is the one used last time, so that its old contents can be
// built upon. SDL replaces the surface after a resize, so it is fetched anew for each frame.
bool WindowDisplay::TakeSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  const bool same = surface == surface_ && surface != nullptr;
  surface_ = surface;
  if (surface_ == nullptr) return false;
  scale_ = std::max(1, std::min(surface_->w / kScreenWidth, surface_->h / kScreenHeight));
  // The space left over is split evenly: with a 640 x 400 screen, a 1920 x 1080 surface gives
  // scale 2 and origin (320, 140).
  origin_ = {(surface_->w - kScreenWidth * scale_) / 2, (surface_->h - kScreenHeight * scale_) / 2};
  return same;
}

bool WindowDisplay::Draw(const SDL_Rect& box) {
  if (surface_ == nullptr) return false;
  // This surface borrows frame_'s pixels, and freeing it leaves them alone. It is made for each
  // call because the swap in Show changes where frame_'s pixels lie.
  SDL_Surface* frame =
      SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), kScreenWidth, kScreenHeight, 32,
                                         kScreenWidth * sizeof(uint32_t), SDL_PIXELFORMAT_RGB888);
  if (frame == nullptr) return false;
  SDL_Rect from = box;
  SDL_Rect to{origin_.x + box.x * scale_, origin_.y + box.y * scale_, box.w * scale_,
              box.h * scale_};
  const bool drawn = SDL_BlitScaled(frame, &from, surface_, &to) == 0;
  SDL_FreeSurface(frame);
  return drawn;
}

PointerInput WindowDisplay::Pointer(bool absolute) const {
  PointerInput pointer;
  pointer.absolute = absolute;
  SDL_GetWindowSize(window_, &pointer.window_width, &pointer.window_height);
  // The picture's place comes from the last TakeSurface, so it matches what was last drawn.
  pointer.picture = {origin_.x, origin_.y, kScreenWidth * scale_, kScreenHeight * scale_};
  return pointer;
}

void WindowDisplay::ToggleFullScreen() {
  SetFullScreen(!full_screen_);
  // Show does nothing while the picture stays the same, so the resized window has to be painted
  // here.
  Redraw();
}

void WindowDisplay::SetFullScreen(bool full) {
  full_screen_ = full;
  if (!bare_x_) {
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  // Nothing would act on a request for full screen: the window takes the desktop's place and
  // size itself.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_GetDisplayBounds(display, &bounds);
  const SDL_Point size = full ? SDL_Point{bounds.w, bounds.h} : WindowSize();
  SDL_SetWindowBordered(window_, full ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowSize(window_, size.x, size.y);
  // In full screen the size equals the bounds and the offset is zero; otherwise this centres the
  // window on its display.
  SDL_SetWindowPosition(window_, bounds.x + (bounds.w - size.x) / 2,
                        bounds.y + (bounds.h - size.y) / 2);
}

}  // namespace kuku
