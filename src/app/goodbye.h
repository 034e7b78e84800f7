// The closing screen, the one way the drill ends: from the menu's last item or from Escape
// during a question.
#pragma once

#include "platform/machine.h"

namespace kuku {

// The closing screen, then the end of the program with exit code 0 (thrown as ProgramEnd).
[[noreturn]] void SayGoodbye(Machine& m);

}  // namespace kuku
