// The report of a run folder as a file: read its practice log and progress file, write the
// page.
#pragma once

#include <filesystem>

namespace kuku {

inline constexpr const char* kReportPage = "report.html";

// Writes the report of the practice in `folder` to `page` and prints the page's path. Returns
// the exit code: 0, or 1 (with a message) when the page could not be written.
int WriteReport(const std::filesystem::path& folder, const std::filesystem::path& page);

}  // namespace kuku
