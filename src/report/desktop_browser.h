// The desktop's own browser, for the report's page.
#pragma once

#include <filesystem>
#include <string>

namespace kuku {

// Hands the page to the desktop's browser (xdg-open); false with a message when it cannot.
bool OpenInDesktopBrowser(const std::filesystem::path& path, std::string& error);

}  // namespace kuku
