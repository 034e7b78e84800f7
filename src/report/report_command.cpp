/*
 * Runs the report command from its arguments to its exit code: the options are parsed, the log and
 * the progress file are read from the run folder and summed up, and the page is written, named on
 * standard output and, if asked, opened. The helpers that read, write and open do not print; they
 * leave a message in `error`, which RunReportCommand turns into one line on standard error. An
 * empty result from a reader can mean a missing file or a failure, so `error` has to be checked
 * after each read.
 */
#include "report/report_command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/practice_log.h"
#include "app/problem_table.h"
#include "platform/runtime_error.h"
#include "report/practice_history.h"
#include "report/progress_summary.h"
#include "report/report_page.h"

// POSIX leaves this declaration to the program; OpenPage hands the environment on so that xdg-open
// finds the same desktop session and PATH.
extern char** environ;

namespace kuku {

namespace {

constexpr int kExitWritten = 0;
// Also covers a file that could not be read and a browser that could not be started.
constexpr int kExitNotWritten = 1;
constexpr int kExitBadInput = 2;
constexpr std::string_view kDefaultPage = "report.html";
// Far more than years of daily practice; the report reads at most the newest part of a log
// longer than this.
constexpr std::uintmax_t kLargestLogRead = std::uintmax_t{64} << 20;

struct ReportOptions {
  std::string dir = ".";
  std::string out;  // empty: report.html in the run folder
  bool open = false;
  bool help = false;
};

int Fail(const std::string& message, int code) {
  std::cerr << "kuku report: " << message << std::endl;
  return code;
}

// Stops at the first bad argument with the reason in `error`; `options` may then be partly filled.
// When an option is repeated, the last value wins.
bool ParseReportOptions(int argc, char** argv, ReportOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    // Splits at the first equals sign only, so "--out=a=b.html" gives the name "--out" and the
    // value "a=b.html".
    if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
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
    if (name != "--dir" && name != "--out") {
      error = name.starts_with("-") ? "unknown option '" + name + "'"
                                    : "unexpected argument '" + name + "'";
      return false;
    }
    if (!value) {
      if (i + 1 >= argc) {
        error = "option '" + name + "' needs a value";
        return false;
      }
      // Takes the next argument as it stands, even one that starts with a dash, and moves `i` past
      // it so that the loop does not read it as an option.
      value = argv[++i];
    }
    // Refusing "--out=" here lets an empty `options.out` keep its one meaning, the default page.
    if (value->empty()) {
      error = "option '" + name + "' needs a value";
      return false;
    }
    (name == "--dir" ? options.dir : options.out) = *value;
  }
  return true;
}

// The newest part of the log, from a line's start; nothing when there is no log.
std::optional<std::string> ReadLog(const std::filesystem::path& path, std::string& error) {
  std::error_code code;
  if (!std::filesystem::exists(path, code)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  if (!in || code) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  const bool cut = size > kLargestLogRead;
  // A log of 70 MiB is read from 6 MiB on, which leaves the newest 64 MiB.
  if (cut) in.seekg(static_cast<std::streamoff>(size - kLargestLogRead));
  std::ostringstream text;
  text << in.rdbuf();
  std::string log = text.str();
  // The cut may fall inside a line, so everything up to the first line end goes. With no line end
  // at all, nothing whole is left and the text becomes empty.
  if (cut) log.erase(0, log.find('\n') == std::string::npos ? log.size() : log.find('\n') + 1);
  return log;
}

// The progress file's records; nothing when the folder has none.
std::optional<ProblemTable> ReadProgressFile(const Files& files, std::string& error) {
  try {
    const std::vector<uint8_t> bytes =
        files.ReadPrefix(kProgressFile, kProblemCount * RecordFile::kRecordLength);
    ProblemTable table;
    for (int n = 1; n <= kProblemCount; ++n) {
      // Starts as zeros, so bytes that a short file does not reach are decoded as zero.
      RecordFile::Record record{};
      for (size_t i = 0; i < record.size(); ++i) {
        // Problems count from 1 but records from offset 0: problem 3 starts two record lengths in.
        const size_t at = static_cast<size_t>(n - 1) * record.size() + i;
        if (at < bytes.size()) record[i] = bytes[at];
      }
      table[n] = DecodeProblem(record);
    }
    return table;
  } catch (const RuntimeError& failure) {
    // A missing file is a normal case and sets no error; other failures do.
    if (failure.code() != kFileNotFound) error = std::string("test.dat: ") + failure.what();
    return std::nullopt;
  }
}

// Written beside its place and renamed over it, so that a reader never sees half a page.
bool WritePage(const std::filesystem::path& path, const std::string& page, std::string& error) {
  std::filesystem::path temporary = path;
  // Appends to the file name, giving report.html.new in the same folder, so the rename stays
  // within one file system.
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << page;
    // Pushes buffered bytes out before the check, so that a full disk shows up here and not after
    // the rename.
    out.flush();
    if (!out) {
      // The message is built before the clean-up, which could change errno.
      error = "cannot write " + path.string() + ": " + std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    error = "cannot write " + path.string() + ": " + code.message();
    std::filesystem::remove(temporary, code);
    return false;
  }
  return true;
}

// Hands the page to the desktop's browser; the path goes as one argument, never through a
// shell.
bool OpenPage(const std::filesystem::path& path, std::string& error) {
  const std::string file = path.string();
  // The spawn call wants pointers to non-const characters but does not write through them. The
  // list must end in a null pointer.
  char* const arguments[] = {const_cast<char*>("xdg-open"), const_cast<char*>(file.c_str()),
                             nullptr};
  pid_t child = 0;
  // Returns the error number itself instead of setting errno, hence strerror(spawned) below.
  const int spawned = ::posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ);
  if (spawned != 0) {
    error = std::string("cannot start xdg-open: ") + std::strerror(spawned);
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait before the child has ended; then it is simply repeated.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The exit status has a meaning only if the child exited by itself, so that is tested first;
  // death by a signal counts as a failure too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "xdg-open could not open " + file;
    return false;
  }
  return true;
}

}  // namespace

std::string ReportHelpText() {
  return "       kuku report [--dir DIR] [--out FILE] [--open]\n";
}

int RunReportCommand(int argc, char** argv) {
  ReportOptions options;
  std::string error;
  if (!ParseReportOptions(argc, argv, options, error)) {
    return Fail(error + " (kuku report --help lists the options)", kExitBadInput);
  }
  // Answered before the folder is looked at, so help works with any --dir.
  if (options.help) {
    std::cout << "Usage: kuku report [--dir DIR] [--out FILE] [--open]\n"
                 "\n"
                 "Writes a page for parents about the practice in a run folder: how the child\n"
                 "does on each fact, what to practise next, and the practice of the last 30\n"
                 "days, from the practice log history.csv and the progress file test.dat.\n"
                 "Prints the page's path.\n"
                 "\n"
                 "  --dir DIR    the run folder (default: the current folder)\n"
                 "  --out FILE   where to write the page (default: report.html in the run folder)\n"
                 "  --open       open the page in the desktop's browser (xdg-open)\n";
    return kExitWritten;
  }
  std::error_code code;
  if (!std::filesystem::is_directory(options.dir, code)) {
    return Fail("--dir '" + options.dir + "' is not an existing folder", kExitBadInput);
  }
  const Files files{std::filesystem::path(options.dir)};
  const std::optional<std::string> log = ReadLog(files.Folder() / kPracticeLogFile, error);
  if (!error.empty()) return Fail(error, kExitNotWritten);
  const std::optional<ProblemTable> progress = ReadProgressFile(files, error);
  if (!error.empty()) return Fail(error, kExitNotWritten);

  const ProgressSummary summary = SummarizeProgress(ParseHistory(log.value_or("")), progress);
  // A relative --out counts from the current folder, not from --dir: "--dir data --out a.html"
  // writes a.html here, while "--dir data" alone writes data/report.html.
  const std::filesystem::path page =
      options.out.empty() ? files.Folder() / kDefaultPage : std::filesystem::path(options.out);
  if (!WritePage(page, ReportPage(summary), error)) return Fail(error, kExitNotWritten);
  std::cout << page.string() << std::endl;
  // By now the page is written and its path printed, so a failure here changes only the message
  // and the exit code.
  if (options.open && !OpenPage(page, error)) return Fail(error, kExitNotWritten);
  return kExitWritten;
}

}  // namespace kuku
