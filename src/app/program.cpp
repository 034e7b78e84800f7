// Placeholder body; written in its own change.
#include "app/program.h"

namespace kuku {
int RunProgram(Machine&) { return 0; }
}  // namespace kuku
