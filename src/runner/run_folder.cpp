/*
 * Works out which folder a child's progress lives in, and makes it only when asked. Every path
 * except one given by --dir starts from DataFolder, so the commands agree on the place.
 * ChooseRunFolder decides and notes in made_on_use whether the folder may be created;
 * MakeRunFolder acts on that note later. A function that fails returns false with its message in
 * error.
 */
#include "runner/run_folder.h"

#include <unistd.h>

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
    // Without the cast, a signed char would make each UTF-8 byte from 0x80 up negative, and a
    // Japanese name would turn into question marks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

// Makes the folder and those above it that are missing; it must end up a writable folder.
bool MakeFolder(const fs::path& folder, std::string& error) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  // A second error code, so that this check does not overwrite the reason create_directories gave.
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) {
    error = "cannot make the folder '" + folder.string() +
            "': " + (failure ? failure.message() : std::string("something else is there"));
    return false;
  }
  // Adding a file to a folder takes both write and search permission, and a folder that was
  // already there may lack them.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "the folder '" + folder.string() + "' is not writable";
    return false;
  }
  return true;
}

}  // namespace

bool DataFolder(fs::path& folder, std::string& error) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // The first character settles both cases: an empty value has the terminating zero there, a
  // relative path something other than a slash.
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
    // The folder is named by the checked name, not the text as typed, because ListChildren lists
    // only folders whose name the check leaves unchanged.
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
  // A directory is read in no particular order. The sort goes by bytes, so ASCII capitals come
  // before small letters.
  std::sort(names.begin(), names.end());
  return true;
}

}  // namespace kuku
