// Options, the choice of host, and the run of the program.
#pragma once

namespace kuku {
// The whole command line; returns the process's exit code.
int RunCommandLine(int argc, char** argv);
}  // namespace kuku
