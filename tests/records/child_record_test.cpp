// A child's record block: its codings, its files carried byte for byte, and every way a
// record can come back wrong refused for what it is.
#include "records/child_record.h"

#include <gtest/gtest.h>

#include <tuple>

#include "records/record_coding.h"

namespace kuku {
namespace {

// The seven plain texts run from zero to six bytes, so each remainder of a length divided by three
// comes up: a remainder of one byte is padded with two '=', of two bytes with one, and none needs
// no padding.
TEST(RecordCoding, Base64AndCrc32MatchTheirStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes) << text;
  }
  // These are a length that is no multiple of four, a character outside the alphabet, a letter
  // after the padding, padding at the front, and a space inside. Each must give nullopt rather
  // than an empty string, since the empty string is itself the valid decoding of "".
  for (const std::string bad : {"Zm9", "Zm9v!A==", "Zg=a", "=AAA", "Zm 9v"}) {
    EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
  }
  // This is the published check value of the common CRC-32. Over no bytes the inversions at the
  // start and the end cancel out, which leaves 0.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

// The first file holds each byte value twice and then CR LF, 514 bytes in all, so a NUL, a line
// end or a byte above 127 that gets lost or translated shows up. The second is 31 bytes long and
// has no save time. Tests below search the page for "child はな子" and "history.csv 31", so a change
// here has to be made there too.
ChildRecord Sample() {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  return ChildRecord{"はな子",
                     "2025-05-01T10:00:00Z",
                     {{"test.dat", every_byte + every_byte + "\r\n", "2025-05-01T09:58:12Z"},
                      {"history.csv", "time,set\n2025-05-01T09:58:00,2\n", ""}}};
}

std::string PageOf(const ChildRecord& record) {
  return "<!DOCTYPE html>\n<p>report</p>\n" + RecordBlock(record) + "</body>\n";
}

TEST(ChildRecord, ThePageGivesBackTheFilesByteForByte) {
  const RecordReading reading = ReadRecord(PageOf(Sample()));
  ASSERT_EQ(reading.problem, RecordReading::Problem::kNone) << reading.detail;
  EXPECT_EQ(reading.record, Sample());

  // No name, no bytes and no save time still make a whole record: empty values must come back as
  // empty, not as damage.
  const ChildRecord empty{"", "2025-05-01T10:00:00Z", {{"history.csv", "", ""}}};
  const RecordReading nothing = ReadRecord(PageOf(empty));
  ASSERT_EQ(nothing.problem, RecordReading::Problem::kNone) << nothing.detail;
  EXPECT_EQ(nothing.record, empty);
}

// Replaces the first `from` in the page by `to`.
std::string Edited(std::string page, const std::string& from, const std::string& to) {
  // EXPECT_NE lets the test run on, so npos is checked again below: replace would throw
  // std::out_of_range at that position.
  const size_t at = page.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? page : page.replace(at, from.size(), to);
}

// The sample's page with its test.dat saved at `saved`, every checksum right.
std::string SavedAt(const std::string& saved) {
  // The time is changed before the block is built, so the checksums are made over the bad time.
  // Edited changes the finished page and leaves them stale; here only a check of the time itself
  // can refuse the record.
  ChildRecord record = Sample();
  record.files[0].saved = saved;
  return PageOf(record);
}

TEST(ChildRecord, ACutDamagedEditedOrNewerRecordIsRefusedForWhatItIs) {
  using Problem = RecordReading::Problem;
  const std::string page = PageOf(Sample());
  const std::string block_start = "kuku-record 1\n";
  // The first character after the line end of the "file test.dat" line, which is where that file's
  // coded text begins.
  const size_t coded = page.find('\n', page.find("file test.dat")) + 1;
  std::string flipped = page;
  // An 'A' becomes 'B' and any other character becomes 'A', so the byte surely differs while the
  // page keeps its length.
  flipped[coded + 10] = flipped[coded + 10] == 'A' ? 'B' : 'A';
  const struct {
    const char* what;
    std::string page;
    Problem problem;
  } cases[] = {
      {"a page of no record", "<!DOCTYPE html>\n<p>report</p>\n", Problem::kNotARecord},
      {"cut in a file", page.substr(0, coded + 30), Problem::kDamaged},
      {"cut before its end", page.substr(0, page.find("end ")), Problem::kDamaged},
      {"cut before its closing tag", page.substr(0, page.find("</script>")), Problem::kDamaged},
      {"a byte of a file changed", flipped, Problem::kDamaged},
      {"the name changed", Edited(page, "child はな子", "child はなこ"), Problem::kDamaged},
      {"a length changed", Edited(page, "history.csv 31", "history.csv 30"), Problem::kDamaged},
      {"a file it cannot carry", Edited(page, "file history.csv", "file ../../x"),
       Problem::kDamaged},
      // Save times that are no time, in records whose checksums are right.
      {"a save time of letters", SavedAt("zzzz"), Problem::kDamaged},
      {"a save time that leads out of the folder", SavedAt("../../evil"), Problem::kDamaged},
      {"a save time with an escape", SavedAt("2025-05-01T09:58:1\x1b]2;x\a"), Problem::kDamaged},
      {"a save time of no day", SavedAt("2025-02-30T09:58:12Z"), Problem::kDamaged},
      {"CR LF line ends and a byte changed", Edited(flipped, block_start, "kuku-record 1\r\n"),
       Problem::kDamaged},
      {"a record page cut before its record",
       "<!DOCTYPE html>\n<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
       "'none'; style-src 'unsafe-inline'\">\n<p>rep",
       Problem::kDamaged},
      {"a browser's one-file copy",
       "From: <Saved by Blink>\r\nSnapshot-Content-Location: file:///r.html\r\n"
       "MIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n\ttype=\"text/html\"\r\n",
       Problem::kSavedAsOneFile},
      {"a newer format", Edited(page, block_start, "kuku-record 2\n"), Problem::kNewerFormat},
  };
  // A refused reading must hold no files, even when the damage lies behind a file that could be
  // read, so that no part of a bad record is passed on.
  for (const auto& c : cases) {
    const RecordReading reading = ReadRecord(c.page);
    EXPECT_EQ(reading.problem, c.problem) << c.what << ": " << reading.detail;
    EXPECT_TRUE(reading.record.files.empty()) << c.what;
  }
  EXPECT_EQ(ProblemWords(ReadRecord(Edited(page, block_start, "kuku-record 7\n"))),
            "was made by a newer kuku (record version 7); this one reads records of version 1");
}

// Every line end made CR LF (a mail program, a Windows editor), spaces added at the ends of
// the lines: the checksums prove the files intact, and they are taken byte for byte.
TEST(ChildRecord, LineEndsAndSpacesChangedOnTheWayAreTaken) {
  // The CR LF inside test.dat is carried in coded form, so rewriting the page's own line ends must
  // leave the expected record as it was.
  const std::string page = PageOf(Sample());
  std::string crlf, spaced;
  for (const char c : page) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    spaced += c == '\n' ? std::string(" \t\n") : std::string(1, c);
  }
  // With no name, the spaces added to the child line stand just where a name would, and they must
  // not be taken for one.
  const ChildRecord unnamed{"", "2025-05-01T10:00:00Z", {{"history.csv", "time\n", ""}}};
  std::string unnamed_crlf;
  for (const char c : PageOf(unnamed)) {
    unnamed_crlf += c == '\n' ? std::string("  \r\n") : std::string(1, c);
  }
  for (const auto& [what, text, record] :
       {std::tuple{"CR LF", crlf, Sample()}, std::tuple{"spaces", spaced, Sample()},
        std::tuple{"no child's name, spaces and CR LF", unnamed_crlf, unnamed}}) {
    const RecordReading reading = ReadRecord(text);
    ASSERT_EQ(reading.problem, RecordReading::Problem::kNone) << what << ": " << reading.detail;
    EXPECT_EQ(reading.record, record) << what;
  }
}

TEST(ChildRecord, ASaveTimeIsATimeOfTheCalendarToTheSecond) {
  // The first second of 1970 is a valid time whose value is 0, so failure has to be nullopt and
  // not zero.
  EXPECT_EQ(RecordTime("1970-01-01T00:00:00Z"), std::time_t{0});
  EXPECT_EQ(RecordTime("2025-05-01T09:58:12Z"), std::time_t{1746093492});
  // The last second of a leap day: 1709251200 would already be the 1st of March.
  EXPECT_EQ(RecordTime("2024-02-29T23:59:59Z"), std::time_t{1709251199});
  // Several of these are one step from valid: no Z, a space for the T, the 29th of February in a
  // common year, hour 24, minute 60, one second before 1970. The sign in "+025" would pass a
  // lenient number parser, and the last has a whole, valid time followed by one more byte.
  for (const char* no_time :
       {"", "-", "zzzz", "../../evil", "2025-05-01T09:58:12", "2025-05-01 09:58:12Z",
        "2025-13-01T09:58:12Z", "2025-02-29T09:58:12Z", "2025-05-01T24:00:00Z",
        "2025-05-01T09:60:00Z", "1969-12-31T23:59:59Z", "2025-05-01T09:58:1xZ",
        "+025-05-01T09:58:12Z", "2025-05-01T09:58:12Z\x1b"}) {
    EXPECT_EQ(RecordTime(no_time), std::nullopt) << no_time;
  }
}

TEST(ChildRecord, ARefusalSaysWhatHappenedAndWhatToSendInstead) {
  // The reading is filled in by hand with no page behind it, so the words must come from the
  // problem alone, with the detail left empty.
  RecordReading copy;
  copy.problem = RecordReading::Problem::kSavedAsOneFile;
  const std::string words = ProblemWords(copy);
  EXPECT_NE(words.find("MHTML"), std::string::npos) << words;
  EXPECT_NE(words.find("send the record file itself"), std::string::npos) << words;
}

}  // namespace
}  // namespace kuku
