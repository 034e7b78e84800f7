#include "platform/runtime_error.h"

#include <filesystem>
#include <utility>

namespace kuku {

std::string RuntimeErrorMessage(int code) {
  std::string_view text;
  switch (code) {
    case kIllegalFunctionCall:
      text = "引数が許される範囲ではありません";
      break;
    case kOutOfMemory:
      text = "メモリが足りません";
      break;
    case kFileNotFound:
      text = "ファイルが見つかりません";
      break;
    case kBadFileMode:
      text = "ファイルモードが不適切です";
      break;
    case kDiskFull:
      text = "ディスクに書き込むスペースがありません";
      break;
    case kPathNotFound:
      text = "パス名が見つかりません";
      break;
    default:
      text = "エラーが発生しました";
      break;
  }
  return std::string(text) + "(ERR=" + std::to_string(code) + ")";
}

RuntimeError::RuntimeError(int code, std::string file)
    : code_(code), message_(RuntimeErrorMessage(code)), file_(std::move(file)) {}

std::string AboutFile(const RuntimeError& error) {
  if (error.file().empty()) return {};
  const std::filesystem::path file = error.file();
  const std::string what = error.code() == kFileNotFound
                               ? "was not found"
                               : "could not be read (damaged, or not a plain file)";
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
