// The whole program on a machine: start-up, then the menu loop until the closing screen.
#pragma once

#include "platform/machine.h"

namespace kuku {

// Returns the exit code: 0 after the closing screen, 1 after a run-time error (its message
// shown on the screen and written to standard error), or the code of a host that stopped.
// With `today_first`, today's practice is the first set, before the menu.
int RunProgram(Machine& m, bool today_first = false);

}  // namespace kuku
