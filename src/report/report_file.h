// The report of a run folder as a file: read its practice log and progress file, write the
// page.
#pragma once

#include <filesystem>

#include "report/report_page.h"
#include "texts/language.h"

namespace kuku {

inline constexpr const char* kReportPage = "report.html";
// The page that goes to standard output, as a command-line tool's "-" does.
inline constexpr const char* kPageToStandardOutput = "-";

// Writes the report of the practice in `folder` to `page` and prints the page's path; with
// kPageToStandardOutput, prints the page itself. The page is saved whole, in place of the file
// `page` names or of the regular file a link there leads to. Returns the exit code: 0; 1 (with
// a message) when the page could not be written; 2 when `page` is something else than a
// regular file (a folder, a device, a pipe, a link to one), which is left untouched.
// `frame` adds to the page what the caller knows beyond the folder (whose record it is, how
// it is kept).
int WriteReport(const std::filesystem::path& folder, const std::filesystem::path& page,
                Language language, const ReportFrame& frame = {});

}  // namespace kuku
