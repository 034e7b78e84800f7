/*
 * Runs kuku export, which packs a run folder's practice into one page, and kuku import, which
 * reads such a page and puts its files into a folder. Both go from options to a chosen RunFolder
 * and pass one error text along, filled by the step that fails; Refuse or Fail then turns it into
 * a message and an exit code. Import checks the record before it makes a folder, so a record
 * refused by those checks leaves no new folder behind. With --before-clear it reads no page and
 * only restores progress in the folder.
 */
#include "runner/record_commands.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/regular_file.h"
#include "platform/runtime_error.h"
#include "platform/shown_text.h"
#include "platform/whole_file.h"
#include "records/child_record.h"
#include "records/record_folder.h"
#include "report/record_page.h"
#include "runner/command_options.h"
#include "runner/command_usage.h"
#include "runner/language_choice.h"
#include "runner/run_folder.h"

namespace kuku {

namespace {

namespace fs = std::filesystem;

const std::string kExportHelp =
    "Usage: " + std::string(kExportUsage) +
    "\n"
    "\n"
    "Writes a child's record: one web page that shows the child's report, as kuku report\n"
    "makes it, and carries the child's progress file test.dat and practice log history.csv\n"
    "inside it, byte for byte. kuku import puts it in place on another computer; a teacher's\n"
    "kuku report --class reads many of them. The page fetches nothing and runs nothing.\n"
    "Prints the page's path.\n"
    "\n"
    "  --dir DIR      the run folder (default: the data folder, as for the drill)\n"
    "  --child NAME   the child's own folder; the record carries the name\n"
    "  --lang ja|en   the page's language (default: KUKU_LANG, or else the one the\n"
    "                 drill speaks in the run folder, or else ja)\n"
    "  --out FILE     where to write the record (default: kuku-NAME-YYYY-MM-DD.html,\n"
    "                 or kuku-YYYY-MM-DD.html without a child's name, in the current folder)\n";

const std::string kImportHelp =
    "Usage: " + std::string(kImportUsage) + "\n       " + std::string(kBeforeClearUsage) +
    "\n"
    "\n"
    "Puts a child's record, made by kuku export, in place. Into a folder without practice\n"
    "the files come as they were exported. Into one with practice nothing is lost: the\n"
    "practice log keeps the lines of both, each once, in time order; of two progress files\n"
    "the one saved last is kept, and the other beside it as test.dat.backup-TIME. Importing\n"
    "a record twice changes nothing. A drill running on the folder meanwhile loses nothing\n"
    "either. A record that is damaged, cut short, edited or made by a newer kuku is refused,\n"
    "and nothing changes; an import that fails leaves the folder as it was.\n"
    "\n"
    "DATA CLEAR keeps the progress it replaces as test.dat.before-clear. With\n"
    "--before-clear, that progress becomes test.dat again, and the progress it replaces is\n"
    "kept beside it as test.dat.backup-TIME.\n"
    "\n"
    "  --dir DIR       the run folder to put it in\n"
    "  --child NAME    the child's own folder (default: the child the record names, or the\n"
    "                  data folder for a record without a child's name)\n"
    "  --before-clear  bring back the progress the last DATA CLEAR replaced\n";

// Messages name files and quote records from outside: shown escaped, never steering the
// terminal.
int Refuse(const char* command, const std::string& message) {
  std::cerr << "kuku " << command << ": " << ShownText(message) << std::endl;
  return kExitBadInput;
}

// For work that could not be done, where Refuse is for input that cannot be used: the message
// looks the same, and only the exit code tells them apart.
int Fail(const char* command, const std::string& message) {
  std::cerr << "kuku " << command << ": " << ShownText(message) << std::endl;
  return kExitFailure;
}

void SayChanges(const fs::path& folder, const PutOutcome& outcome) {
  // An unchanged folder gets a sentence of its own, so that importing a record again does not end
  // in silence.
  if (!outcome.Changed()) {
    std::cout << ShownText(folder.string()) << ": already holds this record; nothing changed"
              << std::endl;
  }
  for (const std::string& change : outcome.changed) {
    std::cout << ShownText((folder / change).string()) << std::endl;
  }
}

// The day in the local time zone. tm counts years from 1900 and months from 0, so a tm_year of 124
// with a tm_mon of 1 is February 2024.
CalendarDate Today(std::time_t now) {
  std::tm parts{};
  localtime_r(&now, &parts);
  return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

// A file over the limit comes back as kTooLong and gets words of its own, apart from one that
// cannot be read. page is filled only on success; on failure error starts with the path, ready for
// Refuse.
bool ReadPage(const fs::path& path, std::string& page, std::string& error) {
  RegularFile file = ReadRegularFile(path, kLargestRecordPage);
  if (file.result == RegularFile::Result::kTooLong) {
    error = path.string() + " is not a child's record (far too long)";
    return false;
  }
  if (file.result != RegularFile::Result::kRead) {
    error = path.string() + " " + RegularFileProblem(file);
    return false;
  }
  page = std::move(file.bytes);
  return true;
}

}  // namespace

// The options, the folder and the practice in it are all looked at before SaveWhole writes the
// page, and the path is printed only after that, so a path on standard output means a record was
// written.
int RunExportCommand(int argc, char** argv) {
  constexpr const char* kCommand = "export";
  CommandOptions options;
  std::string error;
  // The two lists hold the options with a value and the plain flags; the last field says whether
  // other arguments are let through, which import needs for the record's path.
  if (!ParseCommandOptions(argc, argv, {{"--dir", "--child", "--out", "--lang"}, {"--help"}, false},
                           options, error)) {
    return Refuse(kCommand, error + " (kuku export --help lists the options)");
  }
  if (options.Has("--help")) {
    std::cout << kExportHelp;
    return kExitEnded;
  }
  std::optional<Language> language = LanguageOfCode(options.Value("--lang"));
  if (!options.Value("--lang").empty() && !language) {
    return Refuse(kCommand, "option '--lang' takes " + LanguageCodes() + ", not '" +
                                options.Value("--lang") + "'");
  }
  // Stays empty without --child; otherwise CheckChildName fills it, and it goes into the record
  // and the default file name.
  std::string child;
  if (!options.Value("--child").empty() &&
      !CheckChildName(options.Value("--child"), child, error)) {
    return Refuse(kCommand, error);
  }
  RunFolder folder;
  if (!ChooseRunFolder(options.Value("--dir"), options.Value("--child"), folder, error)) {
    return Refuse(kCommand, error);
  }
  // One reading of the clock serves the record and the file name, so the two cannot fall on
  // different days around midnight.
  const std::time_t now = std::time(nullptr);
  ChildRecord record;
  if (!GatherRecord(folder.path, child, now, record, error)) return Fail(kCommand, error);
  if (record.files.empty()) {
    return Refuse(kCommand, "no practice to export: " + folder.path.string() +
                                " has no test.dat and no history.csv");
  }
  fs::path out = options.Value("--out");
  if (out.empty()) out = RecordFileName(child, Today(now));
  // Looked up before the page is built, so that a path which cannot take a file stops the export
  // early; SaveWhole then writes to this same target.
  const SaveTarget target = FindSaveTarget(out);
  if (target.kind == SaveTarget::Kind::kOther) {
    return Fail(kCommand, "cannot write " + out.string() + ": not a file");
  }
  // The environment is read only when --lang is missing, so its warning about an unknown code does
  // not appear beside an explicit choice. Unlike SpokenLanguage, this only reads the kept language
  // and stores no choice in the folder.
  if (!language) language = LanguageFromEnvironment();
  if (!language) language = KeptLanguage(folder.path);
  const std::string page = RecordPage(record, language.value_or(Language::kJapanese));
  if (const int failure =
          SaveWhole(target, {reinterpret_cast<const uint8_t*>(page.data()), page.size()});
      failure != 0) {
    return Fail(kCommand, "cannot write " + out.string() + ": " + std::strerror(failure));
  }
  std::cout << ShownText(out.string()) << std::endl;
  return kExitEnded;
}

int RunImportCommand(int argc, char** argv) {
  constexpr const char* kCommand = "import";
  CommandOptions options;
  std::string error;
  if (!ParseCommandOptions(argc, argv, {{"--dir", "--child"}, {"--help", "--before-clear"}, true},
                           options, error)) {
    return Refuse(kCommand, error + " (kuku import --help lists the options)");
  }
  if (options.Has("--help")) {
    std::cout << kImportHelp;
    return kExitEnded;
  }
  // A task of its own that returns from inside this block. The folder is chosen but not made,
  // since the progress to bring back must already be in it.
  if (options.Has("--before-clear")) {
    if (!options.arguments.empty()) {
      return Refuse(kCommand, "option '--before-clear' reads no record; usage: " +
                                  std::string(kBeforeClearUsage));
    }
    RunFolder folder;
    if (!ChooseRunFolder(options.Value("--dir"), options.Value("--child"), folder, error)) {
      return Refuse(kCommand, error);
    }
    PutOutcome outcome;
    if (!PutBackClearedProgress(folder.path, outcome, error)) return Fail(kCommand, error);
    if (!outcome.Changed()) {
      std::cout << ShownText((folder.path / "test.dat").string())
                << ": already as it was before DATA CLEAR; nothing changed" << std::endl;
    }
    for (const std::string& change : outcome.changed) {
      std::cout << ShownText((folder.path / change).string()) << std::endl;
    }
    return kExitEnded;
  }
  if (options.arguments.size() != 1) {
    return Refuse(kCommand, std::string(options.arguments.empty() ? "which record? "
                                                                  : "one record at a time; ") +
                                "usage: " + std::string(kImportUsage));
  }
  const fs::path file = options.arguments.front();
  std::string page;
  if (!ReadPage(file, page, error)) return Refuse(kCommand, error);
  const RecordReading reading = ReadRecord(page);
  if (reading.problem != RecordReading::Problem::kNone) {
    return Refuse(kCommand, file.string() + " " + ProblemWords(reading) + "; nothing was changed");
  }
  const ChildRecord& record = reading.record;
  std::string named;
  // This name comes from the file and may pick the folder below, so it must pass the check that
  // export makes on --child. A record without a name leaves named empty.
  if (!record.child.empty() && !CheckChildName(record.child, named, error)) {
    return Refuse(kCommand, file.string() + ": the record's child " + error +
                                ", which is not a child's name; nothing was changed");
  }

  if (!RecordFits(record, error)) {
    return Refuse(kCommand, file.string() + ": " + error + "; nothing was changed");
  }

  std::string child = options.Value("--child");
  // --child wins over the record's name, and --dir alone switches that name off: with "--dir x"
  // and a record that names a child, the files go into x and not into the child's own folder.
  if (child.empty() && options.Value("--dir").empty()) child = named;
  RunFolder folder;
  // The order counts: || skips making the folder when none could be chosen.
  if (!ChooseRunFolder(options.Value("--dir"), child, folder, error) ||
      !MakeRunFolder(folder, error)) {
    return Refuse(kCommand, error);
  }
  PutOutcome outcome;
  if (!PutRecord(folder.path, record, outcome, error)) {
    // outcome.refused picks the exit code: kExitBadInput when the record was turned down,
    // kExitFailure for other errors.
    return outcome.refused ? Refuse(kCommand, file.string() + ": " + error) : Fail(kCommand, error);
  }
  SayChanges(folder.path, outcome);
  return kExitEnded;
}

}  // namespace kuku
