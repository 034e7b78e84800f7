/*
 * Turns error numbers into messages and throws them as exceptions. Both raising functions
 * construct a RuntimeError, which composes its message once, in the default language, and keeps it
 * for what(). A file path travels beside the message and is put into words only when AboutFile is
 * asked.
 */
#include "platform/runtime_error.h"

#include <filesystem>
#include <utility>

#include "texts/texts.h"

namespace kuku {

std::string RuntimeErrorMessage(int code, Language language) {
  // A number the switch does not list keeps this general text; the number itself is still appended
  // below.
  ErrorText key = ErrorText::kOther;
  switch (code) {
    case kIllegalFunctionCall:
      key = ErrorText::kOutOfRange;
      break;
    case kOutOfMemory:
      key = ErrorText::kOutOfMemory;
      break;
    case kFileNotFound:
      key = ErrorText::kFileNotFound;
      break;
    case kBadFileMode:
      key = ErrorText::kBadFileMode;
      break;
    case kDiskFull:
      key = ErrorText::kDiskFull;
      break;
    case kPathNotFound:
      key = ErrorText::kPathNotFound;
      break;
    default:
      break;
  }
  return std::string(Say(language, key)) +
         Fill(Say(language, ErrorText::kNumber), {std::to_string(code)});
}

RuntimeError::RuntimeError(int code, std::string file)
    : code_(code), message_(RuntimeErrorMessage(code)), file_(std::move(file)) {}

std::string AboutFile(const RuntimeError& error) {
  // Errors raised without a path end here with an empty text.
  if (error.file().empty()) return {};
  const std::filesystem::path file = error.file();
  const std::string what = error.code() == kFileNotFound
                               ? "was not found"
                               : "could not be read (damaged, or not a plain file)";
  // For the path data/a.txt this names 'a.txt' in the folder 'data'.
  return "'" + file.filename().string() + "' " + what + " in the folder '" +
         file.parent_path().string() + "'";
}

void RaiseError(int code) {
  throw RuntimeError(code);
}

void RaiseFileError(int code, const std::string& file) {
  throw RuntimeError(code, file);
}

}  // namespace kuku
