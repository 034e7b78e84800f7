// kuku report --class: a class of children with known mistakes gives the counts a teacher
// expects, on the page and in the CSV; files that are no record, a record whose child is not
// named as a child can be, or a second record of one child, are named and left out while the
// rest still make the page, a record without a name among them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "records/child_record.h"
#include "report/record_page.h"
#include "support/command_line_run.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadText;
using testing::ScratchFolder;

constexpr const char* kHeader = "time,set,round,question,fact,wrong,right,seconds\n";

void WriteRecord(const ScratchFolder& folder, const std::string& file, const std::string& child,
                 const std::string& exported, const std::string& log_lines) {
  const ChildRecord record{child, exported, {{"history.csv", kHeader + log_lines, ""}}};
  const std::string page = RecordPage(record);
  folder.Write(file, {page.begin(), page.end()});
}

// hana and ken still miss 7x8 (wrong on the day they last practised it), ken 6x7 too; yui got
// 7x8 right. hana finished a set on her last day.
void WriteClass(const ScratchFolder& folder) {
  WriteRecord(folder, "hana-old.html", "hana", "2025-05-04T10:00:00Z",
              "2025-05-04T17:00:10,7,1,1,7x8,0,1,2.0\n");
  WriteRecord(folder, "hana.html", "hana", "2025-05-06T10:00:00Z",
              "2025-05-04T17:00:10,7,1,1,7x8,0,1,2.0\n"
              "2025-05-06T17:00:10,7,1,1,7x8,2,1,8.0\n"
              "2025-05-06T17:00:20,7,1,2,7x8,0,1,2.0\n"
              "round,2025-05-06T17:00:30,7,1,90,20,0\n");
  WriteRecord(folder, "ken.html", "ken", "2025-05-06T10:00:00Z",
              "2025-05-05T17:00:10,6,1,1,6x7,1,1,5.0\n"
              "2025-05-05T17:00:20,7,1,1,7x8,3,0,9.0\n");
  WriteRecord(folder, "yui.html", "yui", "2025-05-06T10:00:00Z",
              "2025-05-05T17:00:10,7,1,1,7x8,0,1,3.0\n");
  folder.Write("a<b>.html", {'h', 'i', '\n'});
}

TEST(ClassReport, TheGridCountsTheChildrenWhoStillMissEachFactAndTheCsvHasARowForEach) {
  ScratchFolder records, out;
  WriteClass(records);
  const std::string page = (out.path() / "class.html").string();
  const std::string csv = (out.path() / "class.csv").string();
  const testing::CommandOutcome outcome = testing::RunKukuCommand(
      {"report", "--class", records.path().string(), "--out", page, "--csv", csv});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, page + "\n" + csv + "\n");

  const std::string html = ReadText(page);
  EXPECT_THAT(html, HasSubstr("3人の記録から。さいごの練習は2025-05-06です。"));
  // 7x8: two children; 6x7: one; 2x1: none.
  EXPECT_THAT(html, HasSubstr("7×8</span><span class=\"cell-count\">2人"));
  EXPECT_THAT(html, HasSubstr("6×7</span><span class=\"cell-count\">1人"));
  EXPECT_THAT(html, HasSubstr("2×1</span><span class=\"cell-count\">0人"));
  // The hardest first: 7x8 before 6x7.
  const size_t first = html.find("<ol class=\"hardest\">");
  EXPECT_LT(html.find("7×8＝56", first), html.find("6×7＝42", first));
  EXPECT_THAT(html, HasSubstr("<tr><td>hana</td><td>2025-05-06</td><td class=\"n\">0</td><td "
                              "class=\"n\">0</td><td class=\"n\">1</td><td class=\"n\">71</td><td "
                              "class=\"n\">1</td></tr>"));

  const std::string table = ReadText(csv);
  std::vector<std::string> lines;
  for (size_t at = 0; at < table.size();) {
    const size_t end = table.find('\n', at);
    lines.push_back(table.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 4u);
  // The facts' columns in the drill's order (the tables 2, 5, 3, 4, 6, 7, 8, 9) after eight
  // others: 6x7 is record 43, 7x8 record 53.
  const auto cell = [&lines](size_t row, size_t column) {
    std::string rest = lines[row];
    for (size_t k = 0; k < column; ++k) rest = rest.substr(rest.find(',') + 1);
    return rest.substr(0, rest.find(','));
  };
  EXPECT_EQ(cell(0, 8), "2x1");
  EXPECT_EQ(cell(0, 50), "6x7");
  EXPECT_EQ(cell(0, 60), "7x8");
  EXPECT_EQ(cell(1, 0), "hana");
  EXPECT_EQ(cell(1, 1), "hana.html");
  EXPECT_EQ(cell(1, 60), "missed");
  EXPECT_EQ(cell(2, 0), "ken");
  EXPECT_EQ(cell(2, 50), "missed");
  EXPECT_EQ(cell(2, 5), "2");  // two facts still missed
  EXPECT_EQ(cell(3, 0), "yui");
  EXPECT_EQ(cell(3, 60), "getting");
  EXPECT_EQ(cell(3, 8), "not yet");
}

TEST(ClassReport, AForeignFileAndASecondRecordOfAChildAreNamedEscapedAndLeftOut) {
  ScratchFolder records, out;
  WriteClass(records);
  const std::string page = (out.path() / "class.html").string();
  const testing::CommandOutcome outcome =
      testing::RunKukuCommand({"report", "--class", (records.path() / "hana-old.html").string(),
                               records.path().string(), "--out", page});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.err, HasSubstr("a<b>.html is not a child's record"));
  EXPECT_THAT(outcome.err, HasSubstr("hana-old.html: a second record of hana"));
  const std::string html = ReadText(page);
  EXPECT_THAT(html, HasSubstr("a&lt;b&gt;.html</code>"));
  EXPECT_THAT(html, Not(HasSubstr("a<b>")));
  EXPECT_THAT(html, HasSubstr("hana-old.html</code>"));
  EXPECT_THAT(html, HasSubstr("3人の記録から"));  // the same file given twice is one record too
  EXPECT_THAT(html, HasSubstr("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                              "'none';"));
}

TEST(ClassReport, BadOptionsAreRefused) {
  ScratchFolder records;
  const std::string d = records.path().string();
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"report", "--class"}, "needs the records"},
      {{"report", "--class", d, "--dir", d}, "not a run folder"},
      {{"report", "--csv", "x.csv"}, "goes with '--class'"},
      {{"report", "--class", d + "/missing"}, "neither a record nor a folder"},
      {{"report", "--class", d, "--out", d + "/c.html", "--csv", d + "/c.html"}, "one file"},
      {{"report", "--class", d, "--out", d + "/c.html", "--csv", d + "/./c.html"}, "one file"},
      {{"report", "--class", d, "--out", "-", "--csv", "-"}, "both write to standard output"},
  };
  for (const auto& [arguments, words] : bad) {
    const testing::CommandOutcome outcome = testing::RunKukuCommand(arguments);
    EXPECT_EQ(outcome.code, 2) << words;
    EXPECT_THAT(outcome.err, HasSubstr(words));
  }
}

TEST(ClassReport, ARecordWhoseNameIsRefusedIsLeftOutAndOneWithoutANameIsARow) {
  ScratchFolder records, out;
  WriteRecord(records, "hana.html", "hana", "2025-05-06T10:00:00Z",
              "2025-05-06T17:00:10,7,1,1,7x8,1,1,2.0\n");
  WriteRecord(records, "nameless.html", "", "2025-05-06T10:00:00Z",
              "2025-05-05T17:00:10,7,1,1,7x8,1,1,3.0\n");
  WriteRecord(records, "climbs.html", "../ken", "2025-05-06T10:00:00Z",
              "2025-05-05T17:00:10,7,1,1,7x8,1,1,3.0\n");
  WriteRecord(records, "marked.html", "<i>yui</i>", "2025-05-06T10:00:00Z",
              "2025-05-05T17:00:10,7,1,1,7x8,1,1,3.0\n");
  const std::string page = (out.path() / "class.html").string();
  const testing::CommandOutcome outcome =
      testing::RunKukuCommand({"report", "--class", records.path().string(), "--out", page});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::string html = ReadText(page);
  // The page is long: a failure names only the text looked for.
  const auto shows = [&html](const std::string& text) {
    return html.find(text) != std::string::npos ? ::testing::AssertionSuccess()
                                                : ::testing::AssertionFailure() << "no " << text;
  };
  // hana and the record without a name: two children, each still missing 7x8.
  EXPECT_TRUE(shows("2人の記録から"));
  EXPECT_TRUE(shows("7×8</span><span class=\"cell-count\">2人"));
  EXPECT_TRUE(shows("<tr><td>hana</td>"));
  EXPECT_TRUE(shows("<tr><td>（なまえなし） nameless.html</td>"));
  for (const char* file : {"climbs.html", "marked.html"}) {
    EXPECT_THAT(outcome.err, HasSubstr(std::string(file) + ": the record's child is not named"));
    EXPECT_TRUE(shows(std::string(file) + "</code>：子どもの名前として使えない名前です"));
  }
  EXPECT_FALSE(shows("ken"));
  EXPECT_FALSE(shows("yui"));
}

// "-" is standard output for the CSV as for the page; no file named "-" is made.
TEST(ClassReport, TheCsvGoesToStandardOutputForADash) {
  ScratchFolder records, out;
  WriteClass(records);
  const std::string page = (out.path() / "class.html").string();
  const testing::CommandOutcome outcome = testing::RunKukuCommand(
      {"report", "--class", records.path().string(), "--out", page, "--csv", "-"}, out.path());
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.out, ::testing::StartsWith("name,"));
  EXPECT_THAT(outcome.out, HasSubstr("\nken,"));
  EXPECT_THAT(outcome.out, ::testing::EndsWith(page + "\n"));
  EXPECT_EQ(testing::FolderNames(out.path()), (std::set<std::string>{"class.html"}));
}

// A name typed decomposed (か + ゛) is the child が, in the class view as at import.
TEST(ClassReport, ADecomposedNameIsTheComposedChild) {
  ScratchFolder records, out;
  WriteRecord(records, "a.html", "か\u3099く", "2025-05-06T10:00:00Z",
              "2025-05-05T17:00:10,7,1,1,7x8,3,0,9.0\n");
  WriteRecord(records, "b.html", "がく", "2025-05-07T10:00:00Z",
              "2025-05-06T17:00:10,7,1,1,7x8,3,0,9.0\n");
  const std::string page = (out.path() / "class.html").string();
  const testing::CommandOutcome outcome = testing::RunKukuCommand(
      {"report", "--class", records.path().string(), "--out", page, "--csv", "-"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.err, HasSubstr("a second record of がく"));
  EXPECT_THAT(outcome.out, HasSubstr("\nがく,"));
  EXPECT_THAT(outcome.out, Not(HasSubstr("か\u3099")));

  // kuku import takes the same name into the same child's folder.
  const std::filesystem::path child =
      std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "kuku" / "children" / "がく";
  std::filesystem::remove_all(child);
  const testing::CommandOutcome imported =
      testing::RunKukuCommand({"import", (records.path() / "a.html").string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_THAT(imported.out, HasSubstr("/children/がく/history.csv: brought in"));
  std::filesystem::remove_all(child);
}

}  // namespace
}  // namespace kuku
