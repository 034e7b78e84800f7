#include "runner/report_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/runtime_error.h"
#include "report/desktop_browser.h"
#include "report/report_file.h"
#include "runner/run_folder.h"

namespace kuku {

namespace {

struct ReportOptions {
  std::string dir;
  std::string child;
  std::string out;  // empty: report.html in the run folder
  bool open = false;
  bool help = false;
};

bool ParseReportOptions(int argc, char** argv, ReportOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    if (const size_t equals = name.find('=');
        name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name == "--open" || name == "--help") {
      if (value) {
        error = "option '" + name + "' takes no value";
        return false;
      }
      (name == "--open" ? options.open : options.help) = true;
      continue;
    }
    std::string* field = name == "--dir"     ? &options.dir
                         : name == "--child" ? &options.child
                         : name == "--out"   ? &options.out
                                             : nullptr;
    if (field == nullptr) {
      error = name.starts_with("-") ? "unknown option '" + name + "'"
                                    : "unexpected argument '" + name + "'";
      return false;
    }
    if (!value && i + 1 < argc) value = argv[++i];
    if (!value || value->empty()) {
      error = "option '" + name + "' needs a value";
      return false;
    }
    if (!field->empty()) {
      error = "option '" + name + "' given twice";
      return false;
    }
    *field = *value;
  }
  if (!options.dir.empty() && !options.child.empty()) {
    error = "options '--dir' and '--child' cannot be used together";
    return false;
  }
  if (options.open && options.out == kPageToStandardOutput) {
    error = "option '--open' needs a page in a file, not '--out -'";
    return false;
  }
  return true;
}

}  // namespace

int RunReportCommand(int argc, char** argv) {
  ReportOptions options;
  std::string error;
  if (!ParseReportOptions(argc, argv, options, error)) {
    std::cerr << "kuku report: " << error << " (kuku report --help lists the options)" << std::endl;
    return kExitBadInput;
  }
  if (options.help) {
    std::cout
        << "Usage: kuku report [--dir DIR | --child NAME] [--out FILE] [--open]\n"
           "\n"
           "Writes a page for parents about the practice in a run folder: how the child does\n"
           "on each fact, what to practise next, and the practice of the last 30 days, from\n"
           "the practice log history.csv and the progress file test.dat. Prints the page's\n"
           "path.\n"
           "\n"
           "  --dir DIR      the run folder (default: the data folder, as for the drill)\n"
           "  --child NAME   the child's own folder\n"
           "  --out FILE     where to write the page (default: report.html in the run folder;\n"
           "                 - writes it to standard output)\n"
           "  --open         open the page in the desktop's browser (xdg-open)\n";
    return kExitEnded;
  }
  RunFolder folder;
  if (!ChooseRunFolder(options.dir, options.child, folder, error)) {
    std::cerr << "kuku report: " << error << std::endl;
    return kExitBadInput;
  }
  std::filesystem::path page = options.out;
  if (page.empty()) {
    page = folder.path / kReportPage;
    // A data folder not made yet: no practice so far, and a place for the page that says so.
    std::error_code ignored;
    if (folder.made_on_use) std::filesystem::create_directories(folder.path, ignored);
  }
  const int written = WriteReport(folder.path, page);
  if (written != kExitEnded || !options.open) return written;
  if (!OpenInDesktopBrowser(page, error)) {
    std::cerr << "kuku report: " << error << std::endl;
    return kExitFailure;
  }
  return kExitEnded;
}

}  // namespace kuku
