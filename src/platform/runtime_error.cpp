#include "platform/runtime_error.h"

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

RuntimeError::RuntimeError(int code) : code_(code), message_(RuntimeErrorMessage(code)) {}

void RaiseError(int code) {
  throw RuntimeError(code);
}

}  // namespace kuku
