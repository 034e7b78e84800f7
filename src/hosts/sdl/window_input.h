// SDL's keyboard and mouse in the program's own vocabulary.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/host.h"

namespace kuku {

// The character code a key press puts into the keyboard buffer: Escape 27, a character key
// its ASCII code, the cursor keys the control codes 28..31. Nothing for keys that give no
// character of their own (Shift, Ctrl, Alt, lock and function keys).
std::optional<int> KeyCode(const SDL_Keysym& key);

// Appends what a mouse event did: relative motion as counts, left and right buttons. False
// when the event is not one of these.
bool TakeMouseEvent(const SDL_Event& event, std::vector<InputEvent>& arrived);

}  // namespace kuku
