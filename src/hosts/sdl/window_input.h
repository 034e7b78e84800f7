// SDL's keyboard and mouse in the program's own vocabulary.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/host.h"

namespace kuku {

// The code a key press puts into the keyboard buffer: the named keys (Escape, Enter and the
// keypad's Enter, Space, Backspace, Tab, the arrows) as the host interface names them, a
// character key its ASCII code. Nothing for keys that give no character of their own (Shift,
// Ctrl, Alt, lock and function keys).
std::optional<int> KeyCode(const SDL_Keysym& key);
// A key's code that types a character (a letter, a digit, a space, a sign), which text input
// brings as text instead.
constexpr bool IsTypedCharacter(int code) {
  return code >= 32 && code < 127;
}

// How the pointer reaches the program, and where the screen's picture lies in the window.
struct PointerInput {
  // Follow the pointer's position (tablets, remote desktops) instead of the mouse's counts.
  bool absolute = false;
  int window_width = 640;  // the window's size, to which touches are given as fractions
  int window_height = 400;
  SDL_Rect picture = {0, 0, 640, 400};  // the 640 x 400 screen's place in the window
};

// The screen pixel under a touch given as fractions of the window's width and height, or
// nothing when it falls beside the picture.
std::optional<SDL_Point> TouchedPixel(float x, float y, const PointerInput& pointer);

// Appends what a mouse or touch event did: the mouse's relative motion as counts, or with an
// absolute pointer its position on the screen as a move-to; left and right buttons; a finger
// as a move-to the touched pixel with a press of the left button, lifted as its release.
// False when the event is none of these.
bool TakeMouseEvent(const SDL_Event& event, const PointerInput& pointer,
                    std::vector<InputEvent>& arrived);
// The same for the captured mouse in a 640 x 400 window.
bool TakeMouseEvent(const SDL_Event& event, std::vector<InputEvent>& arrived);

}  // namespace kuku
