// Run-time errors: a service that cannot do its work raises one, and the program ends
// after showing its message. There is no recovery anywhere in the program.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "texts/language.h"

namespace kuku {

// The error numbers the program's calls can meet.
enum ErrorCode : int {
  kIllegalFunctionCall = 5,  // argument out of range
  kOutOfMemory = 7,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kDiskFull = 61,
  kPathNotFound = 76,
};

// The message shown for an error number, for instance "メモリが足りません(ERR=7)".
std::string RuntimeErrorMessage(int code, Language language = Language::kJapanese);

class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(int code, std::string file = {});
  int code() const { return code_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The path of the file the error is about, when there is one; shown only on the terminal.
  const std::string& file() const { return file_; }

 private:
  int code_;
  std::string message_;
  std::string file_;
};

// For the terminal, beside the message: which file in which folder, when the error names
// one; otherwise empty.
std::string AboutFile(const RuntimeError& error);

[[noreturn]] void RaiseError(int code);
// The error, naming the file it is about.
[[noreturn]] void RaiseFileError(int code, const std::string& file);

// The exit codes of the program, whichever host it runs on.
enum ExitCode : int {
  kExitEnded = 0,        // the closing screen or a closed window; also --help and --version
  kExitFailure = 1,      // a run-time error, or a host that could not start
  kExitBadInput = 2,     // bad input, or a snapshot, text or trace that could not be written
  kExitScriptEnded = 3,  // the headless script was used up while the program still ran
};

// Thrown to end the program with an exit code: the closing screen, a host that stops
// (window closed, script used up). It unwinds to the runner, which returns the code.
struct ProgramEnd {
  int exit_code;
};

}  // namespace kuku
