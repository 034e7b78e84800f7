// The folder a run keeps its progress file and pictures in: the user's data folder, a
// child's own folder below it, or a folder named on the command line. One choice for every
// command that reads or writes a child's progress.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "names/child_name.h"

namespace kuku {

// $XDG_DATA_HOME/kuku, or ~/.local/share/kuku when XDG_DATA_HOME is unset, empty or not an
// absolute path. False with a message when neither it nor HOME gives a place.
bool DataFolder(std::filesystem::path& folder, std::string& error);

// The folder holding the children's folders: DataFolder()/children.
bool ChildrenFolder(std::filesystem::path& folder, std::string& error);

// Where a run keeps its files.
struct RunFolder {
  std::filesystem::path path;
  bool made_on_use = false;  // the data folder or a child's: made when it is missing
};

// The run folder for --dir DIR or --child NAME (at most one of them is given) or neither,
// without making anything: DIR must be an existing folder, NAME a child's name. False with
// a message when the folder cannot be used.
bool ChooseRunFolder(const std::string& dir, const std::string& child, RunFolder& folder,
                     std::string& error);

// Makes a folder that is made on use, with the folders above it that are missing; it must
// then be a writable folder. False with a message when it cannot be.
bool MakeRunFolder(const RunFolder& folder, std::string& error);

// The names of the children that have a folder, sorted; none when there is no children
// folder yet.
bool ListChildren(std::vector<std::string>& names, std::string& error);

}  // namespace kuku
