// Placeholder; written in its own change.
#include "hosts/sdl/window_host.h"

namespace kuku {
std::unique_ptr<Host> MakeWindowHost(const WindowOptions&, std::string& error) {
  error = "not written yet";
  return nullptr;
}
}  // namespace kuku
