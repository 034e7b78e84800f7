/*
 * Gathers many record pages into one class overview and writes it as a page and, when asked, a CSV
 * table. Sources are first expanded into a flat list of files, several threads read these into
 * entries of the same order, and the overview built from them is rendered to text before anything
 * is written. A file that cannot be read becomes an entry with a reason and does not stop the run;
 * a source that does not exist does. The check that the two outputs do not collide is separate, so
 * the caller has to make it before the run.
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
#include "platform/regular_file.h"
#include "platform/runtime_error.h"
#include "platform/shown_text.h"
#include "platform/whole_file.h"
#include "records/child_record.h"
#include "report/class_overview.h"
#include "report/class_page.h"
#include "runner/run_folder.h"

namespace kuku {

namespace {

namespace fs = std::filesystem;

constexpr const char* kClassPage = "class.html";
constexpr std::string_view kToStandardOutput = "-";
// Records are read side by side, one for each of the machine's cores (at most 16).
constexpr unsigned kMostReaders = 16;

// The page whole; false with the reason when it cannot be read. Looked at before it is
// opened: a pipe among the records is refused, not waited on.
bool ReadWhole(const std::string& path, std::string& page, std::string& reason) {
  RegularFile file = ReadRegularFile(path, kLargestRecordPage);
  switch (file.result) {
    case RegularFile::Result::kRead:
      page = std::move(file.bytes);
      return true;
    case RegularFile::Result::kTooLong:
      reason = path + " is far too long to be a child's record";
      return false;
    case RegularFile::Result::kNotAFile:
      reason = path + " is not a file";
      return false;
    default:
      reason = path + ": " + RegularFileProblem(file);
      return false;
  }
}

// The files named, a folder's *.html in the order of their names.
bool ListSources(const std::vector<std::string>& sources, std::vector<std::string>& files,
                 std::string& error) {
  for (const std::string& source : sources) {
    std::error_code code;
    if (fs::is_directory(source, code)) {
      std::vector<std::string> found;
      for (const fs::directory_entry& entry : fs::directory_iterator(source, code)) {
        // The match is exact and subfolders are not entered: a.HTML and sub/a.html are both passed
        // over. A file named directly as a source is taken whatever its extension.
        if (entry.path().extension() == ".html") found.push_back(entry.path().string());
      }
      // A folder that cannot be opened gives an end iterator, so the loop runs zero times; only
      // the code tells it from an empty folder, which is no error.
      if (code) {
        error = "cannot read the folder " + source + ": " + code.message();
        return false;
      }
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

// The entries are sized up front and the atomic counter hands out each index once, so no two
// threads write the same element and no lock is needed. entries[i] belongs to files[i] whichever
// thread finishes first.
std::vector<ClassEntry> ReadEntries(const std::vector<std::string>& files) {
  std::vector<ClassEntry> entries(files.size());
  std::atomic<size_t> next{0};
  const auto reader = [&]() {
    std::string page;
    for (size_t i = next++; i < files.size(); i = next++) {
      std::string reason;
      entries[i] = ReadWhole(files[i], page, reason) ? ReadClassEntry(files[i], page, &ChildNameOf)
                                                     : UnreadableEntry(files[i], reason);
    }
  };
  // The smallest of 16, the cores and the files, but at least one, as hardware_concurrency may
  // return 0. With 3 files on 8 cores that is 3: two threads and the caller. The file count is
  // capped before the cast, so the cast cannot lose digits.
  const unsigned readers =
      std::max(1u, std::min({kMostReaders, std::thread::hardware_concurrency(),
                             static_cast<unsigned>(std::min<size_t>(files.size(), kMostReaders))}));
  std::vector<std::thread> threads;
  for (unsigned k = 1; k < readers; ++k) threads.emplace_back(reader);
  reader();
  // The threads hold references to locals of this function, so all must end before it returns.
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
    std::cerr << "kuku report: left out: " << ShownText(skipped.detail) << std::endl;
  }
  const std::string table = csv.empty() ? std::string() : ClassCsv(overview, language);
  const std::string page_text = ClassPage(overview, language);
  const fs::path page = out.empty() ? fs::path(kClassPage) : fs::path(out);
  // "-" is standard output, for the page as for the table.
  if (out == kToStandardOutput) {
    std::cout << page_text;
  } else if (!Save(page, page_text, error)) {
    std::cerr << "kuku report: " << ShownText(error) << std::endl;
    return kExitFailure;
  }
  // A page that fails to save has ended the run before this point, with no CSV written; a CSV that
  // fails leaves the page in place.
  if (csv == kToStandardOutput) {
    std::cout << table;
  } else if (!csv.empty() && !Save(csv, table, error)) {
    std::cerr << "kuku report: " << ShownText(error) << std::endl;
    return kExitFailure;
  }
  if (out != kToStandardOutput) std::cout << ShownText(page.string()) << std::endl;
  if (!csv.empty() && csv != kToStandardOutput) std::cout << ShownText(csv) << std::endl;
  return kExitEnded;
}

bool CheckClassOutputs(const std::string& out, const std::string& csv, std::string& error) {
  if (csv.empty()) return true;
  if (out == kToStandardOutput && csv == kToStandardOutput) {
    error =
        "options '--out -' and '--csv -' would both write to standard output; give one "
        "of them a file";
    return false;
  }
  if (out == kToStandardOutput || csv == kToStandardOutput) return true;
  const fs::path page = out.empty() ? fs::path(kClassPage) : fs::path(out);
  std::error_code failure;
  // weakly_canonical also takes paths that do not exist yet, so the names of new files can be
  // compared; equivalent finds two hard links to one existing file.
  const bool same = fs::weakly_canonical(page, failure) == fs::weakly_canonical(csv, failure) ||
                    fs::equivalent(page, csv, failure);
  if (same) {
    error = "the page and the CSV would be one file, " + ShownText(page.string()) +
            "; give '--csv' another name";
    return false;
  }
  return true;
}

}  // namespace kuku
