// A child's record: the child's files carried whole inside a web page, in a block of text
// that no browser runs or shows. The block says what it is and which version of the format
// it follows, and gives each file's length and checksum, so that a reader takes only a
// record it can read and refuses one that was cut, damaged or edited on the way.
//
//   <script type="application/x-kuku-record" id="kuku-record">
//   kuku-record 1
//   child hana
//   exported 2025-05-01T10:00:00Z
//   file test.dat 576 1a2b3c4d 2025-05-01T09:58:12Z
//   (the file in Base64, 76 characters a line)
//   file history.csv 12345 5e6f7a8b 2025-05-01T09:58:12Z
//   ...
//   end 9c0d1e2f
//   </script>
//
// A file's line gives its length in bytes, its CRC-32 and when it was saved last (or "-");
// a save time that is no time makes the record damaged. "end" gives the CRC-32 of the lines
// above it from the format's line on, less the files' Base64 lines, which the files' own
// checksums cover.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuku {

inline constexpr std::string_view kRecordFormatName = "kuku-record";
inline constexpr int kRecordFormatVersion = 1;
inline constexpr std::string_view kRecordBlockOpening =
    "<script type=\"application/x-kuku-record\" id=\"kuku-record\">\n";
inline constexpr std::string_view kRecordBlockClosing = "</script>";

// The policy of a record's page (and of the other pages made to be passed on): its own
// styles, nothing fetched, nothing run, nothing sent.
inline constexpr const char* kSealedPagePolicy =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

// Far more than years of practice: a record's file longer than this is not one.
inline constexpr size_t kLargestCarriedFile = size_t{64} << 20;
// A record's page holds its files in Base64 beside the report: a page far longer than the
// longest files it can carry is not one, and is refused before it is read (the page's import
// too, by the file's size).
inline constexpr uintmax_t kLargestRecordPage = 4 * uintmax_t{kLargestCarriedFile};

struct CarriedFile {
  std::string name;   // test.dat or history.csv: the only files a record carries
  std::string bytes;  // the file as it was, byte for byte
  std::string saved;  // when it was saved last, 2025-05-01T09:58:12Z; empty when not known

  friend bool operator==(const CarriedFile&, const CarriedFile&) = default;
};

struct ChildRecord {
  std::string child;     // the child's name; empty for the practice of the data folder
  std::string exported;  // when the record was made, 2025-05-01T10:00:00Z
  std::vector<CarriedFile> files;

  // The carried file of that name, or none.
  const CarriedFile* Find(std::string_view name) const;

  friend bool operator==(const ChildRecord&, const ChildRecord&) = default;
};

// The block as a page carries it, from its opening tag to its closing one and a line end.
std::string RecordBlock(const ChildRecord& record);

struct RecordReading {
  enum class Problem {
    kNone,
    kNotARecord,      // the page has no record in it
    kDamaged,         // cut short, edited or damaged on the way
    kNewerFormat,     // made by a later version of the program
    kSavedAsOneFile,  // a browser's one-file copy of the page (MHTML), the record left out
  };
  Problem problem = Problem::kNone;
  std::string detail;  // what is wrong, for the message
  ChildRecord record;
};

// The moment a record's time names, 2025-05-01T09:58:12Z (UTC, to the second); nothing for
// a text that is no time.
std::optional<std::time_t> RecordTime(std::string_view text);

// Finds the record in a page and reads it whole. Line ends changed to CR LF on the way (by
// e-mail, by a Windows editor) and spaces added at the ends of its lines are taken: the
// checksums tell whether the data came through.

RecordReading ReadRecord(std::string_view page);

// The words for a problem: "is not a child's record", "is damaged", ...
std::string ProblemWords(const RecordReading& reading);

}  // namespace kuku
