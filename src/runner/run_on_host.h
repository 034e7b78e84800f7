// The program on a host, in a folder: all that a host needs of the runner. A host without a
// command line (the browser's) calls it from its main; the others come in through
// RunCommandLine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/host.h"
#include "texts/language.h"

namespace kuku {

// Runs the whole program; returns its exit code. The folder exists, with the pictures in it.
// The program speaks the language chosen, or else the one the folder keeps.
// With `today_first`, the drill starts with today's practice.
int RunOnHost(Host& host, const std::filesystem::path& folder,
              std::optional<Language> chosen = std::nullopt, bool today_first = false);

// A write over the largest file the process may write then fails with EFBIG, which the
// program's files take as a full disk, instead of ending the program with a signal.
void IgnoreFileSizeLimitSignal();

// Writes "kuku: MESSAGE" on standard error.
void ReportFailure(const std::string& message);

}  // namespace kuku
