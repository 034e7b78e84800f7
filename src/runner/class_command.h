// kuku report --class: a teacher's overview from many children's records.
#pragma once

#include <string>
#include <vector>

#include "texts/language.h"

namespace kuku {

// Whether the page and the CSV can be written where they are to go: not both to standard
// output ("-"), not both to one file. False with a message.
bool CheckClassOutputs(const std::string& out, const std::string& csv, std::string& error);

// `sources`: records, or folders read for their *.html files. Writes the page to `out`
// (class.html when empty; standard output for "-") and the CSV to `csv` when given (standard
// output for "-"); names each file left out on standard error. Returns the exit code: 0 once
// the page is written, 2 when a source is neither a file nor a folder, 1 when the page or the
// CSV could not be written.
int RunClassReport(const std::vector<std::string>& sources, const std::string& out,
                   const std::string& csv, Language language);

}  // namespace kuku
