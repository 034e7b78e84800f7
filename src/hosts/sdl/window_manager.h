// Whether a window manager runs on the window's display.
#pragma once

#include <SDL.h>

namespace kuku {

// False only on an X server that no window manager serves (a bare X server, as for a kiosk
// or a test): there a request for full screen comes to nothing. True elsewhere.
bool HasWindowManager(SDL_Window* window);

}  // namespace kuku
