// Options, the choice of host, and the run of the program.
#pragma once

#include <memory>
#include <string>

#include "hosts/sdl/window_host.h"
#include "platform/host.h"

namespace kuku {

// Opens the window host; nullptr (with a message) when it cannot.
using WindowHostFactory = std::unique_ptr<Host> (*)(const WindowOptions& options,
                                                    std::string& error);

// The whole command line; returns the process's exit code. `window` is nullptr in a build
// without the window host.
int RunCommandLine(int argc, char** argv, WindowHostFactory window);

}  // namespace kuku
