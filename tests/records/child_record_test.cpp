// A child's record block: its codings, its files carried byte for byte, and every way a
// record can come back wrong refused for what it is.
#include "records/child_record.h"

#include <gtest/gtest.h>

#include "records/record_coding.h"

namespace kuku {
namespace {

TEST(RecordCoding, Base64AndCrc32MatchTheirStandardVectors) {
  // The lengths 0 to 6 cover each remainder by three: one byte left over gives "==", two give "=",
  // none gives no padding.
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
  // In turn: a length that is no multiple of four, a character outside the alphabet, data after
  // padding, padding at the start, and a space inside. Refusal is nullopt, which stays distinct
  // from the empty string that "" decodes to.
  for (const std::string bad : {"Zm9", "Zm9v!A==", "Zg=a", "=AAA", "Zm 9v"}) {
    EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

// The first file holds every byte value twice and ends in CR LF, so any text conversion on the way
// would show. The second has no time and is 31 bytes long; the refusal test edits that length by
// its digits, so changing this text breaks that edit.
ChildRecord Sample() {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  return ChildRecord{"はな子",
                     "2025-05-01T10:00:00Z",
                     {{"test.dat", every_byte + every_byte + "\r\n", "2025-05-01T09:58:12Z"},
                      {"history.csv", "time,set\n2025-05-01T09:58:00,2\n", ""}}};
}

// The block sits between other markup, so ReadRecord has to find it within a page.
std::string PageOf(const ChildRecord& record) {
  return "<!DOCTYPE html>\n<p>report</p>\n" + RecordBlock(record) + "</body>\n";
}

TEST(ChildRecord, ThePageGivesBackTheFilesByteForByte) {
  const RecordReading reading = ReadRecord(PageOf(Sample()));
  ASSERT_EQ(reading.problem, RecordReading::Problem::kNone) << reading.detail;
  EXPECT_EQ(reading.record, Sample());

  // An empty name, an empty file and an empty time are valid values and must not be taken for
  // damage.
  const ChildRecord empty{"", "2025-05-01T10:00:00Z", {{"history.csv", "", ""}}};
  const RecordReading nothing = ReadRecord(PageOf(empty));
  ASSERT_EQ(nothing.problem, RecordReading::Problem::kNone) << nothing.detail;
  EXPECT_EQ(nothing.record, empty);
}

// Replaces the first `from` in the page by `to`.
std::string Edited(std::string page, const std::string& from, const std::string& to) {
  const size_t at = page.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // A missing `from` has already failed the test above; returning the page unchanged avoids the
  // exception that replace would throw for npos.
  return at == std::string::npos ? page : page.replace(at, from.size(), to);
}

TEST(ChildRecord, ACutDamagedEditedOrNewerRecordIsRefusedForWhatItIs) {
  using Problem = RecordReading::Problem;
  const std::string page = PageOf(Sample());
  const std::string block_start = "kuku-record 1\n";
  // The coded bytes begin on the line after the one naming the file, so `coded` is the index of
  // their first character.
  const size_t coded = page.find('\n', page.find("file test.dat")) + 1;
  std::string flipped = page;
  // Swaps in another letter of the Base64 alphabet, so the length and the coding stay valid and
  // only the decoded content differs.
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
      {"lines ending in CR LF", Edited(page, block_start, "kuku-record 1\r\n"), Problem::kDamaged},
      {"a newer format", Edited(page, block_start, "kuku-record 2\n"), Problem::kNewerFormat},
  };
  for (const auto& c : cases) {
    const RecordReading reading = ReadRecord(c.page);
    EXPECT_EQ(reading.problem, c.problem) << c.what << ": " << reading.detail;
    // A refused record hands over no files at all, not even those that could be read before the
    // damage.
    EXPECT_TRUE(reading.record.files.empty()) << c.what;
  }
  // Uses version 7 where the table uses 2, so the words must take the number from the page.
  EXPECT_EQ(ProblemWords(ReadRecord(Edited(page, block_start, "kuku-record 7\n"))),
            "was made by a newer kuku (record version 7); this one reads records of version 1");
}

}  // namespace
}  // namespace kuku
