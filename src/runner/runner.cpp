// Placeholder; written in its own change.
#include "runner/runner.h"

namespace kuku {
int RunCommandLine(int, char**, WindowHostFactory) { return 0; }
}  // namespace kuku
