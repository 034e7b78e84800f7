// The window host: an SDL window, the real mouse in relative mode, the keyboard, square-wave
// tones, and real time.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace kuku {

struct WindowOptions {
  bool full_screen = true;
};

// Opens the window; on failure returns nothing and sets `error`.
std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options, std::string& error);

}  // namespace kuku
