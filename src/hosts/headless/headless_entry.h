// The headless host as the runner sees it: "--headless" and its script, clock and trace.
#pragma once

#include <string_view>

#include "runner/host_entry.h"

namespace kuku {

HostEntry HeadlessHostEntry();

// Seconds since midnight, 0 or more and less than 86400, as --clock takes them.
bool ParseClock(std::string_view text, double& seconds);

}  // namespace kuku
