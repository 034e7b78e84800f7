#include "runner/run_folder.h"

#include <unictype.h>
#include <uninorm.h>
#include <unistd.h>
#include <unistr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kuku {

namespace {

namespace fs = std::filesystem;

// A name as it may be shown on a terminal: control characters, which could steer it, as '?'.
std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

bool IsNameCharacter(ucs4_t c, bool first) {
  if (uc_is_general_category(c, UC_CATEGORY_L) || uc_is_general_category(c, UC_CATEGORY_Nd)) {
    return true;
  }
  // A combining mark belongs to the letter before it.
  if (uc_is_general_category(c, UC_CATEGORY_M)) return !first;
  return c == ' ' || c == '-' || c == '_';
}

std::string Describe(ucs4_t c) {
  if (c < 0x20 || c == 0x7f || uc_is_general_category(c, UC_CATEGORY_C)) {
    return "a control character";
  }
  uint8_t bytes[6];
  const int length = u8_uctomb(bytes, c, sizeof bytes);
  return "'" + std::string(reinterpret_cast<const char*>(bytes), length > 0 ? length : 0) + "'";
}

// Makes the folder and those above it that are missing; it must end up a writable folder.
bool MakeFolder(const fs::path& folder, std::string& error) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) {
    error = "cannot make the folder '" + folder.string() +
            "': " + (failure ? failure.message() : std::string("something else is there"));
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "the folder '" + folder.string() + "' is not writable";
    return false;
  }
  return true;
}

}  // namespace

bool DataFolder(fs::path& folder, std::string& error) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') {
    folder = fs::path(data_home) / "kuku";
    return true;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    error = "cannot find the data folder: neither XDG_DATA_HOME nor HOME names a folder";
    return false;
  }
  folder = fs::path(home) / ".local" / "share" / "kuku";
  return true;
}

bool ChildrenFolder(fs::path& folder, std::string& error) {
  if (!DataFolder(folder, error)) return false;
  folder /= "children";
  return true;
}

bool CheckChildName(std::string_view text, std::string& name, std::string& error) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (text.empty()) {
    error = "a child's name cannot be empty";
    return false;
  }
  if (u8_check(bytes, text.size()) != nullptr) {
    error = "a child's name must be UTF-8 text";
    return false;
  }
  size_t length = 0;
  std::unique_ptr<uint8_t, decltype(&std::free)> composed(
      u8_normalize(UNINORM_NFC, bytes, text.size(), nullptr, &length), &std::free);
  if (composed == nullptr) {
    error = "a child's name cannot be read";
    return false;
  }
  const std::string_view shown_name(reinterpret_cast<const char*>(composed.get()), length);
  const std::string quoted = "the child's name '" + Shown(text) + "'";
  int characters = 0;
  for (size_t at = 0; at < length;) {
    ucs4_t c = 0;
    at += static_cast<size_t>(u8_mbtouc(&c, composed.get() + at, length - at));
    if (!IsNameCharacter(c, characters == 0)) {
      error = quoted + " may hold only letters, digits, spaces, '-' and '_', not " + Describe(c);
      return false;
    }
    ++characters;
  }
  if (characters > kLongestChildName) {
    error = quoted + " is longer than " + std::to_string(kLongestChildName) + " characters";
    return false;
  }
  if (shown_name.front() == ' ' || shown_name.back() == ' ') {
    error = quoted + " begins or ends with a space";
    return false;
  }
  name = std::string(shown_name);
  return true;
}

bool ChooseRunFolder(const std::string& dir, const std::string& child, RunFolder& folder,
                     std::string& error) {
  if (!dir.empty()) {
    std::error_code ignored;
    if (!fs::is_directory(dir, ignored)) {
      error = "--dir '" + Shown(dir) + "' is not an existing folder";
      return false;
    }
    folder = RunFolder{dir, false};
    return true;
  }
  fs::path chosen;
  if (child.empty()) {
    if (!DataFolder(chosen, error)) return false;
  } else {
    std::string name;
    if (!CheckChildName(child, name, error) || !ChildrenFolder(chosen, error)) return false;
    chosen /= name;
  }
  folder = RunFolder{chosen, true};
  return true;
}

bool MakeRunFolder(const RunFolder& folder, std::string& error) {
  return !folder.made_on_use || MakeFolder(folder.path, error);
}

bool ListChildren(std::vector<std::string>& names, std::string& error) {
  names.clear();
  fs::path children;
  if (!ChildrenFolder(children, error)) return false;
  std::error_code failure;
  if (!fs::exists(children, failure)) return true;
  fs::directory_iterator entries(children, failure);
  if (failure) {
    error = "cannot read the folder '" + children.string() + "': " + failure.message();
    return false;
  }
  for (const fs::directory_entry& entry : entries) {
    const std::string found = entry.path().filename().string();
    std::string name;
    std::string ignored;
    // Only folders that --child could have made: a stray file or folder is no child.
    if (entry.is_directory(failure) && CheckChildName(found, name, ignored) && name == found) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return true;
}

}  // namespace kuku
