// kuku report [--dir DIR] [--out FILE] [--open]: writes the report page for the practice in
// a run folder and prints its path.
#pragma once

#include <string>

namespace kuku {

// argv[0] is "report". Returns the exit code: 0 written, 1 not written (or not opened),
// 2 bad input.
int RunReportCommand(int argc, char** argv);

// The lines of the main --help that tell of the report.
std::string ReportHelpText();

}  // namespace kuku
