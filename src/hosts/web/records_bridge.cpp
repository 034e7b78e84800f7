// A child's record and the class overview in the browser, by the same code as the desktop's
// kuku export, kuku import and kuku report --class. They are built into the grown-ups'
// program (page/grown_ups.js), not the drill's: page/records.js hands the files over through
// that program's own file system.
#include <emscripten.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/web/web_host.h"
#include "names/child_name.h"
#include "platform/plain_io.h"
#include "platform/regular_file.h"
#include "platform/whole_file.h"
#include "records/child_record.h"
#include "records/record_folder.h"
#include "report/class_overview.h"
#include "report/class_page.h"
#include "report/record_page.h"
#include "runner/language_choice.h"

namespace kuku {

namespace {

namespace fs = std::filesystem;

// What the page reads back after a call: the record's file name or the child's, or the kind
// of the outcome, a tab and the outcome in English (the page says it in its own words).
constexpr const char* kMessageFile = "/report/message.txt";
constexpr const char* kRecordPage = "/report/record.html";
constexpr const char* kClassPageFile = "/report/class.html";
constexpr const char* kClassCsvFile = "/report/class.csv";
constexpr const char* kImportedRecord = "/import/record.html";
// The import works on copies of the drill's files, outside the browser's storage, which the
// page then writes back: a save into storage waits on the storage, and only the drill itself
// may wait.
constexpr const char* kImportFolder = "/import/folder";
constexpr const char* kClassFolder = "/class";

// The pages speak the language the child's folder keeps, as the report does.
Language PageLanguage(const fs::path& folder = kWebFolder) {
  return KeptLanguage(folder).value_or(Language::kJapanese);
}

std::string ReadAll(const fs::path& path) {
  // As much of a record page as kuku import and kuku report --class read on the desktop.
  return ReadRegularFile(path, kLargestRecordPage).bytes;
}

bool Save(const fs::path& path, const std::string& text) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  const SaveTarget target = FindSaveTarget(path);
  return target.kind != SaveTarget::Kind::kOther &&
         SaveWhole(target, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}) == 0;
}

int Say(const std::string& message, int code) {
  Save(kMessageFile, message);
  return code;
}

int Say(const char* kind, const std::string& message, int code) {
  return Say(std::string(kind) + "\t" + message, code);
}

// The kind of a record the page refuses, as the page's words know it.
const char* RefusalKind(const RecordReading& reading) {
  switch (reading.problem) {
    case RecordReading::Problem::kDamaged:
      return "damaged";
    case RecordReading::Problem::kNewerFormat:
      return "newer";
    default:
      return "notRecord";
  }
}

CalendarDate Today(std::time_t now) {
  std::tm parts{};
  localtime_r(&now, &parts);
  return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace

// The record of the child whose files are in `folder`, named `child` (empty for a first child
// the device has not named), as kuku export --child writes it, into kRecordPage; its file name
// goes to the message. 0 once written; 2 when there is no practice yet.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_write_record(const char* folder, const char* child) {
  const std::time_t now = std::time(nullptr);
  ChildRecord record;
  std::string error;
  if (!GatherRecord(folder, child, now, record, error)) return Say("unmade", error, 1);
  if (record.files.empty()) return Say("noPractice", "no practice to export yet", 2);
  if (!Save(kRecordPage, RecordPage(record, PageLanguage(folder))))
    return Say("unmade", "the record could not be made", 1);
  return Say(RecordFileName(record.child, Today(now)), 0);
}

// The child the record the page wrote to kImportedRecord names, as the child's folder is
// called, into the message ("" for a record without a name), so that the page can bring that
// child's files in first. 0; 2 for a record kuku import would refuse, which is then removed.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_record_child() {
  const RecordReading reading = ReadRecord(ReadAll(kImportedRecord));
  std::string named;
  std::string error;
  std::string refusal;
  const char* kind = "badName";
  if (reading.problem != RecordReading::Problem::kNone) {
    refusal = "the file " + ProblemWords(reading) + "; nothing was changed";
    kind = RefusalKind(reading);
  } else if (!reading.record.child.empty() && !CheckChildName(reading.record.child, named, error)) {
    refusal = "the record's child " + error + ", which is not a child's name; nothing was changed";
  }
  if (refusal.empty()) return Say(named, 0);
  std::error_code ignored;
  fs::remove(kImportedRecord, ignored);
  return Say(kind, refusal, 2);
}

// Puts the record the page wrote to kImportedRecord among the copies of the browser's files in
// kImportFolder, as kuku import does; the message says what changed or why nothing did. 0, 2 for a
// refused record, 1 for a file that could not be written.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_import_record() {
  const std::string page = ReadAll(kImportedRecord);
  std::error_code ignored;
  fs::remove(kImportedRecord, ignored);
  const RecordReading reading = ReadRecord(page);
  if (reading.problem != RecordReading::Problem::kNone) {
    return Say(RefusalKind(reading), "the file " + ProblemWords(reading) + "; nothing was changed",
               2);
  }
  std::string named;
  std::string error;
  if (!reading.record.child.empty() && !CheckChildName(reading.record.child, named, error)) {
    return Say("badName",
               "the record's child " + error + ", which is not a child's name; nothing was changed",
               2);
  }
  PutOutcome outcome;
  if (!PutRecord(kImportFolder, reading.record, outcome, error)) {
    // A record the drill could not use is refused as kuku import refuses it.
    if (outcome.refused) return Say("damaged", "the file: " + error + "; nothing was changed", 2);
    return Say("unwritten", error, 1);
  }
  if (!outcome.Changed()) return Say("already", "this record is here already; nothing changed", 0);
  std::string said;
  for (const std::string& change : outcome.changed) said += (said.empty() ? "" : "; ") + change;
  return Say("imported", said, 0);
}

// The class overview of the records the page wrote into kClassFolder, into kClassPageFile, and
// the same table for a spreadsheet, as kuku report --csv writes it, into kClassCsvFile; the
// message names the files left out, one a line (their reasons go to the console). 0 once
// written.
extern "C" EMSCRIPTEN_KEEPALIVE int kuku_write_class() {
  std::vector<fs::path> files;
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(kClassFolder, code)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<ClassEntry> entries;
  for (const fs::path& file : files) {
    // The page puts a number of its own before each name, so that two files of one name differ.
    entries.push_back(
        ReadClassEntry(file.filename().string().substr(7), ReadAll(file), &ChildNameOf));
  }
  fs::remove_all(kClassFolder, code);
  const ClassOverview overview = MakeClassOverview(std::move(entries));
  if (!Save(kClassPageFile, ClassPage(overview, PageLanguage())) ||
      !Save(kClassCsvFile, ClassCsv(overview, PageLanguage())))
    return Say("unmade", "the class page could not be made", 1);
  std::string said;
  for (const SkippedFile& skipped : overview.skipped) {
    said += skipped.source + "\n";
    WriteLine(stderr, "kuku: left out " + skipped.detail);
  }
  return Say(said, 0);
}

}  // namespace kuku
