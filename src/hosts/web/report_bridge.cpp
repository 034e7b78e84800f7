// The report for parents in the browser, by the same code as the desktop's kuku report:
// page/host.js calls these in the grown-ups' program (page/grown_ups.js), with the child's
// folder copied into that program's own files.
#include <emscripten.h>

#include <filesystem>
#include <string>

#include "hosts/web/web_host.h"
#include "report/report_file.h"
#include "report/report_page.h"
#include "runner/language_choice.h"

namespace kuku {

// The report for parents from the first child's practice log and progress file, as kuku
// report writes it on the desktop, into a page outside the folder; 0 once written.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_write_report() {
  std::error_code ignored;  // a folder that cannot be made fails the save, which says so
  std::filesystem::create_directories(std::filesystem::path(kWebReportPage).parent_path(), ignored);
  return WriteReport(kWebFolder, kWebReportPage,
                     KeptLanguage(kWebFolder).value_or(Language::kJapanese));
}

// The same of any child's folder. The page says
// whose it is (when the child has a name) and how the browser keeps the record (a
// ReportFrame::Storage).
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_write_child_report(const char* folder, const char* child,
                                                            int storage) {
  std::error_code ignored;  // a folder that cannot be made fails the save, which says so
  std::filesystem::create_directories(std::filesystem::path(kWebReportPage).parent_path(), ignored);
  ReportFrame frame;
  frame.child = child;
  frame.storage = static_cast<ReportFrame::Storage>(storage);
  return WriteReport(folder, kWebReportPage, KeptLanguage(folder).value_or(Language::kJapanese),
                     frame);
}

}  // namespace kuku
