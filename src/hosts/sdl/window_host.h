// The window host: an SDL window, the real mouse in relative mode, the keyboard, square-wave
// tones, and real time.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"
#include "runner/host_entry.h"

namespace kuku {

struct WindowOptions {
  bool full_screen = true;
};

// The window's options from the command line.
WindowOptions WindowOptionsFrom(const HostArguments& arguments);

// Opens the window; on failure returns nothing and sets `error`.
std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options, std::string& error);

// The window host as the runner sees it: the host a plain `kuku` opens, with "--window".
HostEntry WindowHostEntry();

}  // namespace kuku
