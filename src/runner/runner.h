// The command line, the choice of host, and the run of the program on it.
#pragma once

#include <vector>

#include "runner/host_entry.h"

namespace kuku {

// The whole command line, against the hosts this build has (each host's main passes its
// own); returns the process's exit code.
int RunCommandLine(int argc, char** argv, const std::vector<HostEntry>& hosts);

}  // namespace kuku
