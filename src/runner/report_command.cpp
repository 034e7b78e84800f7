/*
 * Writes a page about practice, for one run folder or, with --class, for a group of children's
 * records. The options are read and checked against each other first, with error as the one sign
 * of a mistake; help is answered next, and the two kinds of report then part ways. The class
 * report is handed to RunClassReport, while the report on a folder settles folder, page path and
 * language here, calls WriteReport and may then open the result in a browser.
 */
#include "runner/report_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/runtime_error.h"
#include "records/record_folder.h"
#include "report/desktop_browser.h"
#include "report/report_file.h"
#include "runner/class_command.h"
#include "runner/command_options.h"
#include "runner/command_usage.h"
#include "runner/language_choice.h"
#include "runner/run_folder.h"

namespace kuku {

namespace {

const std::string kReportHelp =
    "Usage: " + std::string(kReportUsage) + "\n       " + std::string(kClassUsage) +
    "\n"
    "\n"
    "Writes a page for parents about the practice in a run folder: how the child does\n"
    "on each fact, what to practise next, and the practice of the last 30 days, from\n"
    "the practice log history.csv and the progress file test.dat. Prints the page's\n"
    "path.\n"
    "\n"
    "  --dir DIR      the run folder (default: the data folder, as for the drill)\n"
    "  --child NAME   the child's own folder\n"
    "  --lang ja|en   the page's language (default: KUKU_LANG, or else the one the\n"
    "                 drill speaks in the run folder, or else ja)\n"
    "  --out FILE     where to write the page (default: report.html in the run folder;\n"
    "                 - writes it to standard output)\n"
    "  --open         open the page in the desktop's browser (xdg-open)\n"
    "\n"
    "With --class, writes a page for a teacher from children's records (made by kuku\n"
    "export; a folder is read for its *.html files): a row for each child, how many\n"
    "children still miss each of the 72 facts, and the class's hardest facts first. A\n"
    "file that is no record, a damaged one or a second record of one child is named on\n"
    "the page and here, and left out.\n"
    "\n"
    "  --out FILE     where to write the page (default: class.html in the current folder)\n"
    "  --csv FILE     also write the table as CSV (UTF-8 with a byte-order mark, in the\n"
    "                 page's language): a row for the class, then one per child, and\n"
    "                 for each fact its state and its recent mistakes (- writes it to\n"
    "                 standard output)\n";

}  // namespace

int RunReportCommand(int argc, char** argv) {
  CommandOptions options;
  std::string error;
  const CommandGrammar grammar{
      {"--dir", "--child", "--out", "--csv", "--lang"}, {"--open", "--help", "--class"}, true};
  // The chain below sets error to the first mistake it finds. A failed parse skips the chain and
  // must have filled error itself, because only error is tested afterwards.
  if (ParseCommandOptions(argc, argv, grammar, options, error)) {
    if (!options.Value("--lang").empty() && !LanguageOfCode(options.Value("--lang"))) {
      error =
          "option '--lang' takes " + LanguageCodes() + ", not '" + options.Value("--lang") + "'";
    } else if (!options.Has("--class") && !options.arguments.empty()) {
      error = "unexpected argument '" + options.arguments.front() + "'";
    } else if (!options.Has("--class") && !options.Value("--csv").empty()) {
      error = "option '--csv' goes with '--class'";
    } else if (options.Has("--class") &&
               (options.Has("--open") || !options.Value("--dir").empty() ||
                !options.Value("--child").empty())) {
      error =
          "option '--class' reads records, not a run folder: no '--dir', '--child' or "
          "'--open' with it";
    } else if (options.Has("--open") && options.Value("--out") == kPageToStandardOutput) {
      // With "--out -" there is no file whose path the browser could be given.
      error = "option '--open' needs a page in a file, not '--out -'";
    } else if (options.Has("--class") && options.arguments.empty() && !options.Has("--help")) {
      // --help lets --class stand without records, so "--class --help" still shows the help.
      error = "option '--class' needs the records' files or folders";
    } else if (options.Has("--class")) {
      // Reached only when none of the mistakes above was found; a problem with the two output
      // paths is put into error, which otherwise stays empty.
      CheckClassOutputs(options.Value("--out"), options.Value("--csv"), error);
    }
  }
  if (!error.empty()) {
    std::cerr << "kuku report: " << error << " (kuku report --help lists the options)" << std::endl;
    return kExitBadInput;
  }
  if (options.Has("--help")) {
    std::cout << kReportHelp;
    return kExitEnded;
  }
  if (options.Has("--class")) {
    // A teacher's page reads no run folder: the language asked for, or the environment's.
    std::optional<Language> language = LanguageOfCode(options.Value("--lang"));
    if (!language) language = LanguageFromEnvironment();
    return RunClassReport(options.arguments, options.Value("--out"), options.Value("--csv"),
                          language.value_or(Language::kJapanese));
  }
  RunFolder folder;
  if (!ChooseRunFolder(options.Value("--dir"), options.Value("--child"), folder, error)) {
    std::cerr << "kuku report: " << error << std::endl;
    return kExitBadInput;
  }
  std::filesystem::path page = options.Value("--out");
  if (page.empty()) {
    page = folder.path / kReportPage;
    // A data folder not made yet: no practice so far, and a place for the page that says so.
    std::error_code ignored;
    // Only the default page path makes the folder here; with --out this step is passed over. A
    // failure is ignored because writing the page decides the exit code.
    if (folder.made_on_use) std::filesystem::create_directories(folder.path, ignored);
  }
  // The code was checked above, so an empty result here means that --lang was not given. The
  // environment comes next, then the folder's kept choice, then Japanese; none of them is stored
  // as a new choice.
  std::optional<Language> language = LanguageOfCode(options.Value("--lang"));
  if (!language) language = LanguageFromEnvironment();
  if (!language) language = KeptLanguage(folder.path);
  ReportFrame frame;
  frame.cleared_kept = HoldsClearedProgress(folder.path);
  // A child's own folder is called by the child's name, which the page then carries.
  if (!options.Value("--child").empty()) frame.child = folder.path.filename().string();
  const int written = WriteReport(folder.path, page, language.value_or(Language::kJapanese), frame);
  // A failed write returns its own code, and no browser is started for a page that could not be
  // written.
  if (written != kExitEnded || !options.Has("--open")) return written;
  // The page is already written at this point, so a browser that does not start gives kExitFailure
  // but leaves the page in place.
  if (!OpenInDesktopBrowser(page, error)) {
    std::cerr << "kuku report: " << error << std::endl;
    return kExitFailure;
  }
  return kExitEnded;
}

}  // namespace kuku
