#include "hosts/sdl/window_input.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace kuku {

std::optional<int> KeyCode(const SDL_Keysym& key) {
  const SDL_Keycode sym = key.sym;
  if (sym == SDLK_ESCAPE) return kKeyEscape;
  // SDL's codes of Enter, Space, Backspace and Tab are the program's own, as are the
  // characters'.
  if (sym > 0 && sym < 128) {
    if (sym >= 'a' && sym <= 'z') {
      const bool shifted = (key.mod & KMOD_SHIFT) != 0;
      const bool caps = (key.mod & KMOD_CAPS) != 0;
      if (shifted != caps) return sym - 'a' + 'A';
    }
    return sym;
  }
  switch (sym) {
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_KP_ENTER:
      return kKeyEnter;
    case SDLK_KP_DIVIDE:
      return '/';
    case SDLK_KP_MULTIPLY:
      return '*';
    case SDLK_KP_MINUS:
      return '-';
    case SDLK_KP_PLUS:
      return '+';
    case SDLK_KP_PERIOD:
      return '.';
    case SDLK_KP_0:
      return '0';
    default:
      break;
  }
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
  return std::nullopt;
}

namespace {

// Where a point of the window, in its pixels, falls on the screen's picture; beyond its
// edges when the point lies beside it.
SDL_FPoint InPicture(float x, float y, const PointerInput& pointer) {
  const SDL_Rect& picture = pointer.picture;
  if (picture.w <= 0 || picture.h <= 0) return {-1, -1};
  return {(x - picture.x) * kScreenWidth / picture.w, (y - picture.y) * kScreenHeight / picture.h};
}

// The screen pixel nearest to a point of the window.
SDL_Point OnScreen(int x, int y, const PointerInput& pointer) {
  const SDL_FPoint at = InPicture(static_cast<float>(x), static_cast<float>(y), pointer);
  return {std::clamp(static_cast<int>(std::floor(at.x)), 0, kScreenWidth - 1),
          std::clamp(static_cast<int>(std::floor(at.y)), 0, kScreenHeight - 1)};
}

// A move-to within one tick replaces the one before it: only where the pointer ends counts.
void MoveTo(SDL_Point to, std::vector<InputEvent>& arrived) {
  if (!arrived.empty() && arrived.back().kind == InputEvent::Kind::kMoveTo) arrived.pop_back();
  arrived.push_back(InputEvent::MoveTo(to.x, to.y));
}

}  // namespace

std::optional<SDL_Point> TouchedPixel(float x, float y, const PointerInput& pointer) {
  const SDL_FPoint at = InPicture(x * pointer.window_width, y * pointer.window_height, pointer);
  if (at.x < 0 || at.y < 0 || at.x >= kScreenWidth || at.y >= kScreenHeight) return std::nullopt;
  return SDL_Point{static_cast<int>(at.x), static_cast<int>(at.y)};
}

bool TakeMouseEvent(const SDL_Event& event, const PointerInput& pointer,
                    std::vector<InputEvent>& arrived) {
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      // SDL's mouse made from touches: the touches themselves are taken below.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (pointer.absolute) {
        MoveTo(OnScreen(event.motion.x, event.motion.y, pointer), arrived);
        return true;
      }
      AddMotion(arrived, event.motion.xrel, event.motion.yrel);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      MouseButton button = MouseButton::kLeft;
      if (event.button.button == SDL_BUTTON_RIGHT) {
        button = MouseButton::kRight;
      } else if (event.button.button != SDL_BUTTON_LEFT) {
        return true;  // a two-button mouse: the others do nothing
      }
      // A pen may press where no motion came before.
      if (pointer.absolute) MoveTo(OnScreen(event.button.x, event.button.y, pointer), arrived);
      arrived.push_back(InputEvent::Button(event.type == SDL_MOUSEBUTTONDOWN, button));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const std::optional<SDL_Point> pixel =
          TouchedPixel(event.tfinger.x, event.tfinger.y, pointer);
      if (event.type == SDL_FINGERUP) {
        // Lifted anywhere, even beside the picture: the press ends.
        if (pixel) MoveTo(*pixel, arrived);
        arrived.push_back(InputEvent::Button(false, MouseButton::kLeft));
      } else if (pixel) {
        MoveTo(*pixel, arrived);
        if (event.type == SDL_FINGERDOWN) {
          arrived.push_back(InputEvent::Button(true, MouseButton::kLeft));
        }
      }
      return true;
    }
    default:
      return false;
  }
}

bool TakeMouseEvent(const SDL_Event& event, std::vector<InputEvent>& arrived) {
  return TakeMouseEvent(event, PointerInput{}, arrived);
}

}  // namespace kuku
