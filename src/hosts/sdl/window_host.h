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
  bool absolute_pointer = false;  // follow the system's pointer instead of capturing the mouse
};

// The window's options from the command line; KUKU_ABSOLUTE_POINTER=1 in the environment
// stands for --absolute-pointer.
WindowOptions WindowOptionsFrom(const HostArguments& arguments);

// Why no window can be shown, from the environment alone: no X or Wayland display to show it
// on (over ssh, on a console) and no video driver asked for. Empty when there may be one.
std::string MissingDisplay(const char* video_driver, const char* x_display,
                           const char* wayland_display);

// Opens the window; on failure returns nothing, sets `error` and the exit code to end with
// (kExitBadInput when there is no display, kExitFailure otherwise).
std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options, std::string& error,
                                     int& failure_code);

// The window host as the runner sees it: the host a plain `kuku` opens, with "--window".
HostEntry WindowHostEntry();

}  // namespace kuku
