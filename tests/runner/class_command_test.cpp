// kuku report --class: a class of children with known mistakes gives the counts a teacher
// expects, on the page and in the CSV; files that are no record, a record whose child is not
// named as a child can be, or a second record of one child, are named and left out while the
// rest still make the page, a record without a name among them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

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

TEST(ClassReport, ARecordCutShortIsNamedDamagedWithWhatToDo) {
  ScratchFolder records, out;
  WriteClass(records);
  // yui's record broken off in its report, before the block with the files.
  const std::string whole = ReadText(records.path() / "yui.html");
  const std::string cut = whole.substr(0, whole.find("<h2>"));
  records.Write("yui.html", {cut.begin(), cut.end()});
  const std::string page = (out.path() / "class.html").string();
  const testing::CommandOutcome outcome =
      testing::RunKukuCommand({"report", "--class", records.path().string(), "--out", page});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_THAT(outcome.err, HasSubstr("yui.html is damaged (it is cut short): make the record "
                                     "again with kuku export"));
  const std::string html = ReadText(page);
  EXPECT_THAT(html, HasSubstr("yui.html</code>：こわれているか、とちゅうで切れているか"));
  EXPECT_THAT(html, HasSubstr("kuku export をしなおし"));
  EXPECT_THAT(html, HasSubstr("a&lt;b&gt;.html</code>：kukuの記録ではありません"));
}

// The cells of a CSV's lines, the byte-order mark off the first.
std::vector<std::vector<std::string>> CsvCells(std::string table) {
  if (table.rfind("\xEF\xBB\xBF", 0) == 0) table.erase(0, 3);
  std::vector<std::vector<std::string>> rows;
  for (size_t at = 0; at < table.size();) {
    const size_t end = table.find('\n', at);
    const std::string line = table.substr(at, end - at);
    std::vector<std::string> cells;
    for (size_t from = 0;;) {
      const size_t comma = line.find(',', from);
      cells.push_back(line.substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    rows.push_back(cells);
    at = end + 1;
  }
  return rows;
}

// The column of the header's cell `name`.
size_t Column(const std::vector<std::string>& header, const std::string& name) {
  const auto at = std::find(header.begin(), header.end(), name);
  EXPECT_NE(at, header.end()) << name;
  return static_cast<size_t>(at - header.begin());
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
  EXPECT_THAT(html, HasSubstr("3人の記録から。さいごの練習は5月6日（火）です。"));
  // 7x8: two of the three who practised it; 6x7: ken, the one; 2x1: no one practised it.
  EXPECT_THAT(html, HasSubstr("7×8</span><span class=\"cell-count\">2 / 3人"));
  EXPECT_THAT(html, HasSubstr("6×7</span><span class=\"cell-count\">1 / 1人"));
  EXPECT_THAT(html, HasSubstr("2×1</span><span class=\"cell-count\">0 / 0人"));
  // The hardest: 7x8; 6x7, practised by fewer than three, is not among them.
  const size_t first = html.find("<ol class=\"hardest\">");
  const size_t end = html.find("</ol>", first);
  EXPECT_LT(html.find("7×8＝56", first), end);
  EXPECT_GT(html.find("6×7＝42", first), end);
  // ken (two facts still missed) first, then hana (one), then yui.
  EXPECT_LT(html.find("<tr><td>ken</td>"), html.find("<tr><td>hana</td>"));
  EXPECT_LT(html.find("<tr><td>hana</td>"), html.find("<tr><td>yui</td>"));
  EXPECT_THAT(html, HasSubstr("<tr><td>hana</td><td>5月6日（火）</td><td class=\"n\">1</td><td "
                              "class=\"n\">0</td><td class=\"n\">0</td><td class=\"n\">71</td><td "
                              "class=\"n\">1</td></tr>"));

  const std::string table = ReadText(csv);
  const auto rows = CsvCells(table);
  ASSERT_EQ(rows.size(), 5u);  // the header, the class, three children
  const std::vector<std::string>& header = rows[0];
  EXPECT_EQ(header[0], "なまえ");
  const size_t state = Column(header, "7×8");
  const size_t mistakes = Column(header, "7×8 さいご3回のまちがい");
  EXPECT_EQ(Column(header, "2×1"), 9u);  // the facts from 2x1 on, as the tables run 2 to 9
  EXPECT_EQ(Column(header, "2×2"), 11u);
  EXPECT_EQ(rows[1][0], "クラス全体");
  EXPECT_EQ(rows[1][state], "2人/3人");
  EXPECT_EQ(rows[1][mistakes], "5");  // hana's two, ken's three
  EXPECT_EQ(rows[2][0], "ken");
  EXPECT_EQ(rows[2][1], "ken.html");
  EXPECT_EQ(rows[2][Column(header, "6×7")], "まだまちがえる");
  EXPECT_EQ(rows[2][Column(header, "まだまちがえる")], "2");  // two facts still missed
  EXPECT_EQ(rows[3][0], "hana");
  EXPECT_EQ(rows[3][state], "まだまちがえる");
  EXPECT_EQ(rows[3][mistakes], "2");
  EXPECT_EQ(rows[4][0], "yui");
  EXPECT_EQ(rows[4][state], "もう少し");
  EXPECT_EQ(rows[4][Column(header, "2×1")], "まだ練習していない");
}

// Six children with known facts: 8x8 missed by the three who practised it, 4x8 by four of six,
// 2x1 by one of six, 9x1 by the two who practised it (too few to rank). cho last practised 19
// days before the class, fuu 14.
void WriteKnownClass(const ScratchFolder& folder) {
  const auto line = [](const std::string& day, const std::string& fact, int wrong) {
    return day + "T17:00:00,2-9,1,1," + fact + "," + std::to_string(wrong) + ",1,4.0\n";
  };
  const std::string last = "2025-05-20";
  WriteRecord(
      folder, "aki.html", "aki", "2025-05-21T10:00:00Z",
      line(last, "8x8", 1) + line(last, "4x8", 1) + line(last, "9x1", 1) + line(last, "2x1", 0));
  WriteRecord(
      folder, "ben.html", "ben", "2025-05-21T10:00:00Z",
      line(last, "8x8", 2) + line(last, "4x8", 1) + line(last, "9x1", 1) + line(last, "2x1", 1));
  WriteRecord(
      folder, "cho.html", "cho", "2025-05-21T10:00:00Z",
      line("2025-05-01", "8x8", 1) + line("2025-05-01", "4x8", 2) + line("2025-05-01", "2x1", 0));
  WriteRecord(folder, "dan.html", "dan", "2025-05-21T10:00:00Z",
              line(last, "4x8", 1) + line(last, "2x1", 0));
  WriteRecord(folder, "eri.html", "eri", "2025-05-21T10:00:00Z",
              line(last, "4x8", 0) + line(last, "2x1", 0));
  WriteRecord(folder, "fuu.html", "fuu", "2025-05-21T10:00:00Z",
              line("2025-05-06", "4x8", 0) + line("2025-05-06", "2x1", 0));
}

TEST(ClassReport, AKnownClassGivesTheSharesTheRankingAndTheOrderATeacherActsOn) {
  ScratchFolder records, out;
  WriteKnownClass(records);
  for (const std::string lang : {"ja", "en"}) {
    SCOPED_TRACE(lang);
    const std::string page = (out.path() / ("class-" + lang + ".html")).string();
    const std::string csv = (out.path() / ("class-" + lang + ".csv")).string();
    const testing::CommandOutcome outcome =
        testing::RunKukuCommand({"report", "--class", records.path().string(), "--lang", lang,
                                 "--out", page, "--csv", csv});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const std::string html = ReadText(page);
    const bool ja = lang == "ja";

    // Each cell: the children still missing it of those who practised it, and its look by
    // that share; 9x1, which four of the six never practised, looks not reached.
    const auto cell = [&html](const std::string& fact) {
      const size_t at = html.find("<span class=\"cell-fact\">" + fact + "</span>");
      const size_t open = html.rfind("<td class=\"", at);
      return html.substr(open, html.find("</td>", at) - open);
    };
    EXPECT_THAT(cell("8×8"), HasSubstr(ja ? ">3 / 3人<" : ">3 of 3<"));
    EXPECT_THAT(cell("8×8"), HasSubstr("<td class=\"level4\""));
    EXPECT_THAT(cell("4×8"), HasSubstr(ja ? ">4 / 6人<" : ">4 of 6<"));
    EXPECT_THAT(cell("4×8"), HasSubstr("<td class=\"level4\""));
    EXPECT_THAT(cell("2×1"), HasSubstr(ja ? ">1 / 6人<" : ">1 of 6<"));
    EXPECT_THAT(cell("2×1"), HasSubstr("<td class=\"level2\""));
    EXPECT_THAT(cell("9×1"), HasSubstr("<td class=\"unreached\""));
    EXPECT_THAT(cell("9×1"), HasSubstr(ja ? "まだの子 4人" : "4 not yet"));
    EXPECT_THAT(cell("2×2"), HasSubstr("<td class=\"unreached\""));  // no one practised it
    EXPECT_THAT(html, Not(HasSubstr(" ch.")));

    // The hardest by share, among the facts three or more practised: 9x1 is not among them.
    const size_t first = html.find("<ol class=\"hardest\">");
    const size_t end = html.find("</ol>", first);
    const size_t eight = html.find(ja ? "8×8＝64" : "8×8=64", first);
    const size_t four = html.find(ja ? "4×8＝32" : "4×8=32", first);
    const size_t two = html.find(ja ? "2×1＝2" : "2×1=2", first);
    EXPECT_LT(eight, four);
    EXPECT_LT(four, two);
    EXPECT_LT(two, end);
    EXPECT_GT(html.find("9×1", first), end);
    EXPECT_THAT(html, HasSubstr(ja ? "練習した6人のうち4人がまだまちがえる（67%）"
                                   : "still missed by 4 of the 6 who practised it (67%)"));
    EXPECT_THAT(html, HasSubstr(ja ? "練習した子が3人以上" : "practised by 3 or more children"));

    // Who needs help first: the most facts still missed, the stalled first of as many.
    std::vector<size_t> rows;
    for (const char* name : {"ben", "aki", "cho", "dan", "fuu", "eri"}) {
      const size_t at = html.find("<td>" + std::string(name) + "</td>");
      ASSERT_NE(at, std::string::npos) << name;
      rows.push_back(at);
    }
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_THAT(
        html,
        HasSubstr(
            ja ? "<tr class=\"stalled\"><td>cho</td><td>5月1日（木）　⚠ 19日 練習なし</td>"
               : "<tr class=\"stalled\"><td>cho</td><td>Thu 1 May ⚠ no practice for 19 days</td>"));
    EXPECT_THAT(html, HasSubstr("<tr class=\"stalled\"><td>fuu</td>"));
    EXPECT_THAT(html, HasSubstr("<tr><td>eri</td>"));
    EXPECT_THAT(html, HasSubstr(ja ? "6人の記録から" : "From the records of 6 children"));

    // The CSV opens right in a spreadsheet in Japan: the byte-order mark, then the header in
    // the language asked for.
    const std::string table = ReadText(csv);
    EXPECT_EQ(table.substr(0, 3), "\xEF\xBB\xBF");
    const auto csv_rows = CsvCells(table);
    ASSERT_EQ(csv_rows.size(), 8u);
    const std::vector<std::string>& header = csv_rows[0];
    EXPECT_EQ(table.substr(3, table.find(',') - 3), ja ? "なまえ" : "name");
    const size_t fact = Column(header, "8×8");
    const size_t fact_mistakes =
        Column(header, ja ? "8×8 さいご3回のまちがい" : "8×8 mistakes in the last 3");
    EXPECT_EQ(csv_rows[1][0], ja ? "クラス全体" : "whole class");
    EXPECT_EQ(csv_rows[1][fact], ja ? "3人/3人" : "3 of 3");
    EXPECT_EQ(csv_rows[1][fact_mistakes], "4");
    EXPECT_EQ(csv_rows[1][Column(header, ja ? "14日以上練習なし" : "no practice for 14 days")],
              "2");
    EXPECT_EQ(csv_rows[2][0], "ben");
    EXPECT_EQ(csv_rows[2][fact], ja ? "まだまちがえる" : "Still missed");
    EXPECT_EQ(csv_rows[2][fact_mistakes], "2");
    EXPECT_EQ(csv_rows[4][0], "cho");
    EXPECT_EQ(csv_rows[4][Column(header, ja ? "14日以上練習なし" : "no practice for 14 days")],
              ja ? "はい" : "yes");
    EXPECT_EQ(csv_rows[7][0], "eri");
    EXPECT_EQ(csv_rows[7][fact], ja ? "まだ練習していない" : "Not practised yet");
  }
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
  EXPECT_TRUE(shows("7×8</span><span class=\"cell-count\">2 / 2人"));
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
  EXPECT_THAT(outcome.out, ::testing::StartsWith("\xEF\xBB\xBFなまえ,"));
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
