/*
 * Expands the sources into one flat list of paths, reads and parses those files on several
 * threads, and makes one overview that feeds both the page and the CSV. The entries keep the order
 * of the list, whichever thread finishes first. A source that does not exist stops the run before
 * anything is written, while a file that cannot be read becomes an entry of its own and the run
 * goes on. Messages go to standard error, so standard output holds either the page or the paths
 * written.
 */
#include "runner/class_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "names/child_name.h"
#include "platform/runtime_error.h"
#include "platform/whole_file.h"
#include "records/child_record.h"
#include "report/class_overview.h"
#include "report/class_page.h"
#include "runner/run_folder.h"

namespace kuku {

namespace {

namespace fs = std::filesystem;

constexpr const char* kClassPage = "class.html";
// A record's page holds its files in Base64 beside the report.
constexpr uintmax_t kLargestRecordPage = 4 * kLargestCarriedFile;
// Records are read side by side, one for each of the machine's cores (at most 16).
constexpr unsigned kMostReaders = 16;

// The page whole; false with the reason when it cannot be read.
bool ReadWhole(const std::string& path, std::string& page, std::string& reason) {
  // Closes the file on each way out; a null pointer from a failed fopen never reaches fclose.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  struct stat info {};
  // fstat asks about the file already open, so type and size belong to what is read below even if
  // the path is replaced meanwhile.
  if (!file || ::fstat(fileno(file.get()), &info) != 0) {
    reason = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode) || static_cast<uintmax_t>(info.st_size) > kLargestRecordPage) {
    reason = path +
             (S_ISREG(info.st_mode) ? " is far too long to be a child's record" : " is not a file");
    return false;
  }
  // The reader threads pass the same string again for their next file, so it is set to exactly
  // this file's size and no tail of a longer page stays behind.
  page.resize(static_cast<size_t>(info.st_size));
  const size_t read = std::fread(page.data(), 1, page.size(), file.get());
  // A file that shrank after fstat gives fewer bytes than its size; half a record is refused
  // rather than parsed.
  if (read != page.size()) {
    reason = path + ": cannot be read whole";
    return false;
  }
  return true;
}

// The files named, a folder's *.html in the order of their names.
bool ListSources(const std::vector<std::string>& sources, std::vector<std::string>& files,
                 std::string& error) {
  for (const std::string& source : sources) {
    std::error_code code;
    if (fs::is_directory(source, code)) {
      std::vector<std::string> found;
      for (const fs::directory_entry& entry : fs::directory_iterator(source, code)) {
        // The match is exact, so a name ending in .HTML is passed over, and folders inside this
        // one are not entered.
        if (entry.path().extension() == ".html") found.push_back(entry.path().string());
      }
      if (code) {
        error = "cannot read the folder " + source + ": " + code.message();
        return false;
      }
      // A directory iterator promises no order. Sorting within each folder makes runs repeatable,
      // while the sources themselves stay in the order given.
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::exists(source, code)) {
      files.push_back(source);
    } else {
      error = source + " is neither a record nor a folder of records";
      return false;
    }
  }
  return true;
}

// The threads share nothing but the counter: each index is handed out once, and a thread writes
// just the slot of that index in a vector sized beforehand, so no lock is needed.
std::vector<ClassEntry> ReadEntries(const std::vector<std::string>& files) {
  std::vector<ClassEntry> entries(files.size());
  std::atomic<size_t> next{0};
  const auto reader = [&]() {
    std::string page;
    for (size_t i = next++; i < files.size(); i = next++) {
      std::string reason;
      entries[i] = ReadWhole(files[i], page, reason) ? ReadClassEntry(files[i], page, &IsChildName)
                                                     : UnreadableEntry(files[i], reason);
    }
  };
  // With 5 files on 8 cores this is min(16, 8, 5) = 5 readers. hardware_concurrency may return 0,
  // and the list may be empty; max then still leaves one.
  const unsigned readers =
      std::max(1u, std::min({kMostReaders, std::thread::hardware_concurrency(),
                             static_cast<unsigned>(std::min<size_t>(files.size(), kMostReaders))}));
  std::vector<std::thread> threads;
  // Counting starts at 1 because the calling thread is a reader too. The joins must come before
  // the return, since the lambda refers to locals of this function.
  for (unsigned k = 1; k < readers; ++k) threads.emplace_back(reader);
  reader();
  for (std::thread& thread : threads) thread.join();
  return entries;
}

bool Save(const fs::path& path, const std::string& text, std::string& error) {
  const SaveTarget target = FindSaveTarget(path);
  if (target.kind == SaveTarget::Kind::kOther) {
    error = "cannot write " + path.string() + ": not a file";
    return false;
  }
  const int failure =
      SaveWhole(target, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  if (failure != 0) error = "cannot write " + path.string() + ": " + std::strerror(failure);
  return failure == 0;
}

}  // namespace

int RunClassReport(const std::vector<std::string>& sources, const std::string& out,
                   const std::string& csv, Language language) {
  std::vector<std::string> files;
  std::string error;
  if (!ListSources(sources, files, error)) {
    std::cerr << "kuku report: " << error << std::endl;
    return kExitBadInput;
  }
  const ClassOverview overview = MakeClassOverview(ReadEntries(files));
  for (const SkippedFile& skipped : overview.skipped) {
    std::cerr << "kuku report: left out: " << skipped.detail << std::endl;
  }
  if (out == "-") {  // the page to standard output, as kuku report --out - does
    std::cout << ClassPage(overview, language);
    // The page has already gone out here, so a CSV that fails changes only the exit code. The
    // CSV's path is not printed, as it would end up inside the page's output.
    if (!csv.empty() && !Save(csv, ClassCsv(overview), error)) {
      std::cerr << "kuku report: " << error << std::endl;
      return kExitFailure;
    }
    return kExitEnded;
  }
  const fs::path page = out.empty() ? fs::path(kClassPage) : fs::path(out);
  // The page is saved first: if that fails the CSV is not tried, and if the CSV fails the page
  // stays on disk.
  if (!Save(page, ClassPage(overview, language), error) ||
      (!csv.empty() && !Save(csv, ClassCsv(overview), error))) {
    std::cerr << "kuku report: " << error << std::endl;
    return kExitFailure;
  }
  std::cout << page.string() << std::endl;
  if (!csv.empty()) std::cout << csv << std::endl;
  return kExitEnded;
}

}  // namespace kuku
