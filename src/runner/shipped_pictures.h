// The pictures that come with the program, and their copies in a run folder.
#pragma once

#include <filesystem>
#include <string>

namespace kuku {

// The folder of the program's own pictures, found from where the program itself is: the
// build's pictures/ beside it, or the installed share/kuku/pictures beside its games/
// folder, so that an installed tree works wherever it has been unpacked. Empty when there
// is neither, as for a program that was never installed.
std::filesystem::path FindShippedPictures();

// Copies each picture the drill reads that `folder` lacks from `shipped`; a file already in
// `folder` is never replaced, so a picture of the user's own stays. False with a message
// naming the picture and the folders when one cannot be copied.
bool CopyMissingPictures(const std::filesystem::path& shipped, const std::filesystem::path& folder,
                         std::string& error);

}  // namespace kuku
