#include "records/child_record.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "records/practice_log_lines.h"
#include "records/progress_file.h"
#include "records/record_coding.h"

namespace kuku {

namespace {

// A multiple of 4, so that a cut never splits a Base64 group: a full line is 19 groups, or 57
// bytes, and can be decoded by itself.
constexpr size_t kBase64Line = 76;

// Keeps leading zeros, 1a2b becoming 00001a2b, because the reader insists on eight digits.
std::string Hex(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// The whole text must be the number: from_chars takes no leading space or plus sign, fails on
// overflow, and the check of end refuses "12x". After a failure value may still have been changed.
bool ReadNumber(std::string_view text, uint64_t& value, int base = 10) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// The words of a line separated by single spaces.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  // Includes the end itself, so an empty line or a trailing space gives an empty word. Doubled
  // spaces do too, and the word counts checked in ReadRecord then refuse the line.
  while (at <= line.size()) {
    const size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

bool IsCarriedName(std::string_view name) {
  return name == kProgressFile || name == kPracticeLogFile;
}

// The record in the result is empty, so nothing read before the problem reaches the caller.
RecordReading Refuse(RecordReading::Problem problem, std::string detail) {
  RecordReading reading;
  reading.problem = problem;
  reading.detail = std::move(detail);
  return reading;
}

// What a mail program or an editor may add at the end of a line.
constexpr std::string_view kLineEndBlanks = " \t\r";

// The block's opening tag, less its line end, which may have become CR LF.
constexpr std::string_view kOpeningTag =
    kRecordBlockOpening.substr(0, kRecordBlockOpening.size() - 1);

// Where the block's lines begin: after its opening tag and that line's end.
size_t BlockStart(std::string_view page) {
  for (size_t at = page.find(kOpeningTag); at != std::string_view::npos;
       at = page.find(kOpeningTag, at + 1)) {
    size_t end = at + kOpeningTag.size();
    while (end < page.size() && kLineEndBlanks.find(page[end]) != std::string_view::npos) ++end;
    if (end < page.size() && page[end] == '\n') return end + 1;
    if (end == page.size()) return end;  // cut right after the tag
  }
  return std::string_view::npos;
}

// A page a browser saved as one file: Chromium's "single file" (MHTML) is a mail message
// whose parts are the page and what it shows, without the page's scripts.
bool IsOneFileCopy(std::string_view page) {
  const std::string_view head = page.substr(0, 4096);
  return head.find("MIME-Version:") != std::string_view::npos &&
         head.find("multipart/related") != std::string_view::npos;
}

// A record's page cut short before its block: it carries the policy that seals a record's
// page (which a report for the screen does not), and not yet the page's end.
bool IsCutPage(std::string_view page) {
  constexpr std::string_view kSealed =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';";
  return page.find(kSealed) != std::string_view::npos &&
         page.find("</html>") == std::string_view::npos;
}

bool Digits(std::string_view text, size_t at, size_t count, int& value) {
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Reads lines one at a time from the block's text.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // The next line, less the CR of a CR LF line end and any spaces at its end.
  bool Next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    const size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) return false;  // a line without its end: cut short
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    const size_t last = line.find_last_not_of(kLineEndBlanks);
    line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

// The pointer leads into files and holds only until that vector changes.
const CarriedFile* ChildRecord::Find(std::string_view name) const {
  for (const CarriedFile& file : files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

// Names and times are written as they are: none may hold a line end, nor a file's name or saved
// time a space.
std::string RecordBlock(const ChildRecord& record) {
  // The checksum of the end line covers every line but the files' own, which their checksums
  // cover.
  std::string described = std::string(kRecordFormatName) + " " +
                          std::to_string(kRecordFormatVersion) + "\nchild " + record.child +
                          "\nexported " + record.exported + "\n";
  std::string block = std::string(kRecordBlockOpening) + described;
  for (const CarriedFile& file : record.files) {
    // The "-" for an unknown time keeps the line at five words, which the reader counts.
    const std::string line = "file " + file.name + " " + std::to_string(file.bytes.size()) + " " +
                             Hex(Crc32(file.bytes)) + " " +
                             (file.saved.empty() ? "-" : file.saved) + "\n";
    described += line;
    block += line;
    const std::string coded = Base64Encode(file.bytes);
    for (size_t at = 0; at < coded.size(); at += kBase64Line) {
      block.append(coded, at, kBase64Line);
      block += '\n';
    }
  }
  return block + "end " + Hex(Crc32(described)) + "\n" + std::string(kRecordBlockClosing) + "\n";
}

std::optional<std::time_t> RecordTime(std::string_view text) {
  // 2025-05-01T09:58:12Z
  constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second)) {
    return std::nullopt;
  }
  if (year < 1970 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 ||
      second > 59) {
    return std::nullopt;
  }
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  const std::time_t at = timegm(&parts);
  // A day the month does not have (2025-02-30) comes back as another date.
  if (parts.tm_mday != day || parts.tm_mon != month - 1) return std::nullopt;
  return at;
}

RecordReading ReadRecord(std::string_view page) {
  using Problem = RecordReading::Problem;
  const size_t start = BlockStart(page);
  if (start == std::string_view::npos) {
    if (IsOneFileCopy(page)) return Refuse(Problem::kSavedAsOneFile, "");
    if (IsCutPage(page)) return Refuse(Problem::kDamaged, "it is cut short");
    return Refuse(Problem::kNotARecord, "");
  }
  const std::string_view block = page.substr(start);

  // The format's line first: a later version may have changed everything after it.
  Lines lines(block);
  std::string_view line;
  if (!lines.Next(line)) return Refuse(Problem::kDamaged, "it is cut short");
  const std::vector<std::string_view> format = Words(line);
  uint64_t version = 0;
  if (format.size() != 2 || format[0] != kRecordFormatName || !ReadNumber(format[1], version)) {
    return Refuse(Problem::kDamaged, "its first line is not the format's");
  }
  if (version > static_cast<uint64_t>(kRecordFormatVersion)) {
    return Refuse(Problem::kNewerFormat, "version " + std::string(format[1]));
  }
  if (version < 1) return Refuse(Problem::kDamaged, "its version is 0");

  RecordReading reading;
  ChildRecord& record = reading.record;
  std::string described = std::string(line) + "\n";
  // A record without a child's name has "child " alone, which loses its space where spaces
  // at the ends of lines were dropped on the way.
  if (!lines.Next(line) || !(line.starts_with("child ") || line == "child")) {
    return Refuse(Problem::kDamaged, "the child's line is missing");
  }
  record.child = line.substr(std::min<size_t>(6, line.size()));
  described += "child " + record.child + "\n";
  if (!lines.Next(line) || !line.starts_with("exported ")) {
    return Refuse(Problem::kDamaged, "the time of export is missing");
  }
  record.exported = line.substr(9);
  described += std::string(line) + "\n";

  for (;;) {
    if (!lines.Next(line)) return Refuse(Problem::kDamaged, "it is cut short");
    const std::vector<std::string_view> words = Words(line);
    if (words.size() == 2 && words[0] == "end") {
      uint64_t sum = 0;
      if (!ReadNumber(words[1], sum, 16) || words[1].size() != 8 || Crc32(described) != sum) {
        return Refuse(Problem::kDamaged, "it was changed after it was made");
      }
      if (!lines.Next(line) || line.substr(0, kRecordBlockClosing.size()) != kRecordBlockClosing) {
        return Refuse(Problem::kDamaged, "it is cut short");
      }
      return reading;
    }
    uint64_t length = 0, sum = 0;
    if (words.size() != 5 || words[0] != "file" || !ReadNumber(words[2], length) ||
        !ReadNumber(words[3], sum, 16) || words[3].size() != 8) {
      return Refuse(Problem::kDamaged, "a line of it is not what the format says");
    }
    if (words[4] != "-" && !RecordTime(words[4])) {
      return Refuse(Problem::kDamaged, "a file's save time is no time");
    }
    const std::string name(words[1]);
    if (!IsCarriedName(name) || record.Find(name) != nullptr) {
      return Refuse(Problem::kDamaged, "it carries a file it cannot carry: " + name);
    }
    if (length > kLargestCarriedFile) return Refuse(Problem::kDamaged, name + " is too long");
    described += std::string(line) + "\n";
    // The Base64 lines of the file: exactly as many as its length needs.
    const uint64_t coded_length = (length + 2) / 3 * 4;
    std::string bytes;
    bytes.reserve(length);
    for (uint64_t coded = 0; coded < coded_length;) {
      if (!lines.Next(line)) return Refuse(Problem::kDamaged, "it is cut short");
      if (line.size() > kBase64Line || !Base64DecodeInto(line, bytes)) {
        return Refuse(Problem::kDamaged, name + " is damaged");
      }
      coded += line.size();
    }
    if (bytes.size() != length || Crc32(bytes) != sum) {
      return Refuse(Problem::kDamaged, name + " is damaged");
    }
    record.files.push_back({name, std::move(bytes), words[4] == "-" ? "" : std::string(words[4])});
  }
}

std::string ProblemWords(const RecordReading& reading) {
  using Problem = RecordReading::Problem;
  switch (reading.problem) {
    case Problem::kNone:
      break;
    case Problem::kNotARecord:
      return "is not a child's record";
    case Problem::kDamaged:
      return "is damaged (" + reading.detail +
             "): make the record again with kuku export on the computer it came from, and copy "
             "the whole file";
    case Problem::kSavedAsOneFile:
      return "is a copy of the page that a browser saved as one file (MHTML), and such a "
             "copy leaves out the record inside the page; send the record file itself "
             "(kuku-NAME-DATE.html, as kuku export or the page's download made it), not a "
             "copy saved from the browser";
    case Problem::kNewerFormat:
      return "was made by a newer kuku (record " + reading.detail +
             "); this one reads records of version " + std::to_string(kRecordFormatVersion);
  }
  return "";
}

}  // namespace kuku
