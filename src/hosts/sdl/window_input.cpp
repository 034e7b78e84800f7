#include "hosts/sdl/window_input.h"

namespace kuku {

std::optional<int> KeyCode(const SDL_Keysym& key) {
  const SDL_Keycode sym = key.sym;
  if (sym == SDLK_ESCAPE) return kKeyEscape;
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
      return 28;
    case SDLK_LEFT:
      return 29;
    case SDLK_UP:
      return 30;
    case SDLK_DOWN:
      return 31;
    case SDLK_KP_ENTER:
      return '\r';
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

bool TakeMouseEvent(const SDL_Event& event, std::vector<InputEvent>& arrived) {
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      // Motion within one tick adds up, as the driver's counters do between two samples.
      if (!arrived.empty() && arrived.back().kind == InputEvent::Kind::kMotion) {
        arrived.back().x += event.motion.xrel;
        arrived.back().y += event.motion.yrel;
      } else {
        arrived.push_back(InputEvent::Motion(event.motion.xrel, event.motion.yrel));
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton button = MouseButton::kLeft;
      if (event.button.button == SDL_BUTTON_RIGHT) {
        button = MouseButton::kRight;
      } else if (event.button.button != SDL_BUTTON_LEFT) {
        return true;  // a two-button mouse: the others do nothing
      }
      arrived.push_back(InputEvent::Button(event.type == SDL_MOUSEBUTTONDOWN, button));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kuku
