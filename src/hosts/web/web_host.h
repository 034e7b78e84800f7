// The browser host: ticks from the page's timers, the pointer and keys of the page, the
// picture on a canvas, tones through Web Audio, and the drill's folder in the browser's
// storage. Its JavaScript half is in page/, a file for each job, joined into kuku.js.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/host.h"

namespace kuku {

// The folder the drill runs in: kept in the browser's storage for the page's origin.
inline constexpr const char* kWebFolder = "/kuku";
// Where the report for parents is written, outside the drill's folder: it is made anew at each
// look, saved whole in a folder of its own as the drill's files are in theirs.
inline constexpr const char* kWebReportPage = "/report/report.html";

// Loads the folder from the browser's storage, with the program's pictures in it. Without
// storage the folder lives only as long as the page, and the page says so.
void OpenWebFolder();

// The folder of the child who practises: the only child's at once, or the one chosen on the
// page when the device has several (children/NAME below the folder, or the folder itself for
// the first child).
std::string ChooseChildFolder();
// Whether the child chose today's practice beside the name, to play before the menu.
bool TodayFirst();

// The host on the page for the program in `folder`; its Ended shows the end below the
// picture.
std::unique_ptr<Host> MakeWebHost(const std::filesystem::path& folder);

}  // namespace kuku
