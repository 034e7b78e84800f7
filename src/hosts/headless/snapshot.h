// What the headless host writes from the screen: pictures as a person sees them, and the
// text layer as text.
#pragma once

#include <filesystem>
#include <string>

#include "platform/host.h"

namespace kuku {

// A 640 x 400 PNG of the composed screen, blinking text in its visible phase.
bool WriteSnapshot(const ScreenView& view, const std::filesystem::path& path, std::string& error);

// The text layer as UTF-8, one line for each text row.
bool WriteTextDump(const ScreenView& view, const std::filesystem::path& path, std::string& error);

}  // namespace kuku
