// Placeholder body; written in its own change.
#include "platform/frame.h"

namespace kuku {
void ComposeFrame(const Screen&, const MouseDriver&, const TextLayer&, bool, uint32_t*) {}
}  // namespace kuku
