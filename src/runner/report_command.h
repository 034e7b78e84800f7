// kuku report [--dir DIR | --child NAME] [--out FILE] [--open]: the report page of a run
// folder, the folder chosen as for the drill.
#pragma once

namespace kuku {

// argv[0] is "report". Returns the exit code: 0 written, 1 not written (or not opened),
// 2 bad input.
int RunReportCommand(int argc, char** argv);

}  // namespace kuku
