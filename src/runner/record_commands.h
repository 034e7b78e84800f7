// kuku export and kuku import: a child's record as one file, carried to another device.
#pragma once

namespace kuku {

// argv[0] is "export" or "import". Return the exit code: 0; 2 for bad input (a damaged
// record, a name that is not a child's); 1 when a file could not be written.
int RunExportCommand(int argc, char** argv);
int RunImportCommand(int argc, char** argv);

}  // namespace kuku
