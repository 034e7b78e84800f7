#include "report/class_page.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "report/html_text.h"
#include "report/report_page.h"
#include "texts/texts.h"

namespace kuku {

namespace {

std::string Int(int value) {
  return std::to_string(value);
}

const char* kClassStyle = R"(
@page { size: A4 landscape; margin: 8mm 10mm; }
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "Noto Sans CJK JP", "Hiragino Sans", "Yu Gothic", "Meiryo", "IPAexGothic",
       "IPAGothic", "Droid Sans Fallback", sans-serif; color: #1a1a1a; margin: 0 auto;
       max-width: 277mm; font-size: 10pt; line-height: 1.4; background: #fff; }
h1 { font-size: 16pt; margin: 0 0 1mm; }
h1 small { font-size: 10pt; font-weight: normal; color: #555; margin-left: 3mm; }
h2 { font-size: 12pt; margin: 3mm 0 1mm; border-bottom: 0.5mm solid #333; }
.skipped { border: 0.6mm solid #b84500; padding: 1mm 3mm; }
.skipped code { font-size: 9pt; overflow-wrap: anywhere; }
ol.hardest { columns: 2; column-gap: 8mm; margin: 1mm 0; padding-left: 7mm; }
table.grid { border-collapse: separate; border-spacing: 0.6mm; width: 100%; table-layout: fixed; }
table.grid th { font-size: 9pt; }
table.grid th.row { width: 14mm; text-align: right; padding-right: 1mm; }
table.grid td { text-align: center; border-radius: 1mm; padding: 0.3mm 0; line-height: 1.15; }
.cell-fact { display: block; font-weight: bold; font-size: 9.5pt; }
.cell-count { display: block; font-size: 11pt; font-weight: bold; }
.cell-miss { display: block; font-size: 7.5pt; color: #333; }
.level0 { background: #e3f4ec; border: 0.3mm solid #4f9c7e; }
.level1 { background: #fff1b0; border: 0.4mm solid #8a6f00; }
.level2 { background: #fbd3a8; border: 0.6mm solid #a35a00; }
.level3 { background: repeating-linear-gradient(135deg, #f7b99a 0 1mm, #fde3d5 1mm 2.4mm);
          border: 0.8mm solid #b84500; }
.level4 { background: repeating-linear-gradient(135deg, #e98a6a 0 1.2mm, #f8c9b5 1.2mm 2mm);
          border: 1.1mm solid #7a2500; }
.unreached { background: repeating-linear-gradient(45deg, #eee 0 0.6mm, #fff 0.6mm 1.8mm);
             border: 0.5mm dotted #666; color: #555; }
.unreached .cell-miss { font-weight: bold; color: #333; }
table.children tr.stalled td:nth-child(2) { font-weight: bold; color: #8a2d00; }
table.children { border-collapse: collapse; width: 100%; font-size: 9pt; }
table.children th, table.children td { border: 0.2mm solid #999; padding: 0.4mm 1.5mm; }
table.children td.n { text-align: right; }
table.children tr { break-inside: avoid; }
details > summary { font-weight: bold; margin: 1mm 0; cursor: pointer; }
.note { font-size: 8pt; color: #555; }
)";

// The words of the page, in its language.
struct ClassWords {
  Language language;
  std::string operator()(ReportText key) const { return std::string(Say(language, key)); }
  // The views may point at temporaries such as Int's result: those live until the calling
  // expression ends, and the caller gets a string of its own.
  std::string operator()(ReportText key, std::initializer_list<std::string_view> values) const {
    return Fill(Say(language, key), values);
  }
};

// How many of the children who practised a fact still miss it, as a level of its own look:
// none, a few, ... most.
int Level(int missed, int practised) {
  if (missed == 0 || practised == 0) return 0;
  const double share = static_cast<double>(missed) / practised;
  return share <= 0.10 ? 1 : share <= 0.25 ? 2 : share <= 0.50 ? 3 : 4;
}

int PercentOf(int part, int whole) {
  return whole == 0 ? 0 : static_cast<int>(std::lround(100.0 * part / whole));
}

// Takes the factors from the built-in table and not from a child's record, so a number reads the
// same on the whole page.
std::string FactWords(const ClassWords& w, int record) {
  const ProblemRecord p = BuiltInProblem(record);
  return w(ReportText::kFact, {Int(p.multiplicand), Int(p.multiplier)});
}

// The last reason leaves the switch and gets its words from the final return. With no default, a
// compiler can warn when a new reason has no case; until it gets one, it would read as a second
// copy.
std::string SkippedWords(const ClassWords& w, SkippedFile::Why why) {
  switch (why) {
    case SkippedFile::Why::kUnreadable:
      return w(ReportText::kClassSkippedUnreadable);
    case SkippedFile::Why::kNotARecord:
      return w(ReportText::kClassSkippedNotARecord);
    case SkippedFile::Why::kDamaged:
      return w(ReportText::kClassSkippedDamaged);
    case SkippedFile::Why::kNewerFormat:
      return w(ReportText::kClassSkippedNewer);
    case SkippedFile::Why::kBadName:
      return w(ReportText::kClassSkippedBadName);
    case SkippedFile::Why::kSecondCopy:
      break;
  }
  return w(ReportText::kClassSkippedSecondCopy);
}

// Gives nothing at all when no file was skipped, so the warning box never stands empty. Only the
// short reason is shown; the entry's detail stays off the page.
std::string Skipped(const ClassWords& w, const ClassOverview& o) {
  if (o.skipped.empty()) return "";
  std::string html =
      "<div class=\"skipped\"><h2>" + w(ReportText::kClassSkippedHeading) + "</h2>\n<ul>\n";
  for (const SkippedFile& file : o.skipped) {
    html += "<li><code>" + HtmlEscape(file.source) + "</code>：" + SkippedWords(w, file.why) +
            "</li>\n";
  }
  return html + "</ul></div>\n";
}

std::string Hardest(const ClassWords& w, const ClassOverview& o) {
  std::string html = "<h2>" + w(ReportText::kClassHardestHeading) + "</h2>\n";
  if (o.hardest.empty()) return html + "<p>" + w(ReportText::kClassNoneMissed) + "</p>\n";
  html += "<ol class=\"hardest\">\n";
  for (const int n : o.hardest) {
    const ProblemRecord p = BuiltInProblem(n);
    const int missed = o.still_missed[static_cast<size_t>(n)];
    const int practised = o.practised[static_cast<size_t>(n)];
    html += "<li><b>" +
            w(ReportText::kNextFact, {FactWords(w, n), Int(p.multiplicand * p.multiplier)}) +
            "</b>" +
            w(ReportText::kClassHardestItem,
              {Int(missed), Int(practised), Int(PercentOf(missed, practised))}) +
            "</li>\n";
  }
  return html + "</ol>\n<p class=\"note\">" +
         w(ReportText::kClassHardestFloor, {Int(o.hardest_floor)}) + "</p>\n";
}

// The 72 facts, a row for each table from 2 to 9 as the parents' report has them.
std::string Grid(const ClassWords& w, const ClassOverview& o) {
  const int children = o.Children();
  std::string html = "<h2>" + w(ReportText::kClassGridHeading) +
                     "</h2>\n<table class=\"grid\">\n<tr><th class=\"row\"></th>";
  for (int b = 1; b <= 9; ++b) html += "<th>" + w(ReportText::kColumnHead, {Int(b)}) + "</th>";
  html += "</tr>\n";
  for (int a = 2; a <= 9; ++a) {
    html += "<tr><th class=\"row\">" + w(ReportText::kRowHead, {Int(a)}) + "</th>";
    for (int b = 1; b <= 9; ++b) {
      const int n = RecordOfFact(a, b);
      const size_t i = static_cast<size_t>(n);
      const int missed = o.still_missed[i];
      const int practised = o.practised[i];
      const bool unreached = o.Unreached(n);
      const std::string look = unreached ? "unreached" : "level" + Int(Level(missed, practised));
      const std::string more = unreached
                                   ? w(ReportText::kClassGridUnreached, {Int(children - practised)})
                                   : w(ReportText::kClassGridMistakes, {Int(o.mistakes[i])});
      html += "<td class=\"" + look + "\" title=\"" + FactWords(w, n) + " " +
              w(ReportText::kClassGridCell, {Int(missed), Int(practised)}) + ", " +
              w(ReportText::kClassGridUnreached, {Int(children - practised)}) + ", " +
              w(ReportText::kClassGridMistakes, {Int(o.mistakes[i])}) +
              "\"><span class=\"cell-fact\">" + FactWords(w, n) +
              "</span><span class=\"cell-count\">" +
              w(ReportText::kClassGridCell, {Int(missed), Int(practised)}) +
              "</span><span class=\"cell-miss\">" + more + "</span></td>";
    }
    html += "</tr>\n";
  }
  return html + "</table>\n<p class=\"note\">" + w(ReportText::kClassGridNote) + "</p>\n";
}

std::string ChildRow(const ClassWords& w, const ClassChild& c) {
  std::string name = c.name.empty()
                         ? w(ReportText::kClassNoName) + " " +
                               HtmlEscape(std::filesystem::path(c.source).filename().string())
                         : HtmlEscape(c.name);
  std::string last = c.last_practice ? DateWords(c.last_practice->date, w.language)
                                     : "⚠ " + w(ReportText::kClassNoPractice);
  if (c.last_practice && c.stalled) {
    last = w(ReportText::kClassStalled, {last, Int(c.days_behind)});
  }
  std::string html = std::string(c.stalled ? "<tr class=\"stalled\">" : "<tr>") + "<td>" + name +
                     "</td><td>" + last + "</td>";
  for (const FactState state : {FactState::kStillMissed, FactState::kGettingThere,
                                FactState::kMastered, FactState::kNotYetPractised}) {
    html += "<td class=\"n\">" + Int(c.counts[static_cast<size_t>(state)]) + "</td>";
  }
  return html + "<td class=\"n\">" + Int(c.finished_recently) + "</td></tr>\n";
}

std::string Children(const ClassWords& w, const ClassOverview& o) {
  std::string html = "<h2>" + w(ReportText::kClassChildrenHeading) + "</h2>\n";
  if (o.last_day) {
    html += "<p class=\"note\">" +
            w(ReportText::kClassChildrenNote,
              {DateWords(*o.last_day, w.language), Int(kClassStalledDays)}) +
            "</p>\n";
  }
  const std::string head =
      "<table class=\"children\">\n<thead><tr><th>" + w(ReportText::kClassColumnName) +
      "</th><th>" + w(ReportText::kClassColumnLastDay) + "</th><th>" +
      w(ReportText::kClassColumnMissed) + "</th><th>" + w(ReportText::kClassColumnGetting) +
      "</th><th>" + w(ReportText::kClassColumnMastered) + "</th><th>" +
      w(ReportText::kClassColumnNotYet) + "</th><th>" + w(ReportText::kClassColumnSets) +
      "</th></tr></thead>\n<tbody>\n";
  const size_t count = o.children.size();
  const size_t group = static_cast<size_t>(kClassGroupSize);
  for (size_t first = 0; first < count; first += group) {
    const size_t last = std::min(count, first + group);
    const bool folded = count > group;
    if (folded) {
      html += std::string("<details") + (first == 0 ? " open" : "") + "><summary>" +
              w(ReportText::kClassGroup,
                {Int(static_cast<int>(first + 1)), Int(static_cast<int>(last))}) +
              "</summary>\n";
    }
    html += head;
    for (size_t i = first; i < last; ++i) html += ChildRow(w, o.children[i]);
    html += "</tbody></table>\n";
    if (folded) html += "</details>\n";
  }
  return html;
}

// A spreadsheet takes a cell that begins with = + - @ for a formula: such text is marked as
// text, so that a file's text never runs as one.
std::string CsvCell(const std::string& text) {
  std::string cell = text;
  // The empty test must come first, as front() needs at least one character. The mark goes in
  // before the quoting below, so that it ends up inside the quotes: =1,2 becomes '=1,2 and then
  // "'=1,2".
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos) {
    cell.insert(0, "'");
  }
  if (cell.find_first_of(",\"\n\r") == std::string::npos) return cell;
  // A quote inside a quoted cell is doubled, so a"b is written as "a""b".
  std::string quoted = "\"";
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvState(const ClassWords& w, FactState state) {
  switch (state) {
    case FactState::kMastered:
      return w(ReportText::kMasteredName);
    case FactState::kGettingThere:
      return w(ReportText::kGettingName);
    case FactState::kStillMissed:
      return w(ReportText::kMissedName);
    case FactState::kNotYetPractised:
      break;
  }
  return w(ReportText::kNotYetName);
}

// A spreadsheet in Japan reads a CSV without this mark as Shift-JIS.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string ClassPage(const ClassOverview& o, Language language) {
  const ClassWords w{language};
  std::string html = "<!DOCTYPE html>\n<html lang=\"" + std::string(LanguageCode(language)) +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
                     std::string(kSealedPagePolicy) +
                     "\">\n<meta name=\"viewport\" content=\"width=device-width, "
                     "initial-scale=1\">\n<title>" +
                     w(ReportText::kClassTitle) + "</title>\n<style>" + kClassStyle +
                     "</style>\n</head>\n<body>\n<h1>" + w(ReportText::kClassTitle) + "<small>" +
                     w(ReportText::kClassForTeachers) + "</small></h1>\n";
  html += Skipped(w, o);
  if (o.children.empty()) {
    html += "<p>" + w(ReportText::kClassNoRecords) + "</p>\n";
  } else {
    html += "<p>" +
            w(o.Children() == 1 ? ReportText::kClassLeadOne : ReportText::kClassLead,
              {Int(o.Children()),
               o.last_day ? DateWords(*o.last_day, language) : w(ReportText::kClassNoPractice)}) +
            "</p>\n";
    html += Hardest(w, o);
    html += Grid(w, o);
    html += Children(w, o);
  }
  return html + "</body>\n</html>\n";
}

std::string ClassCsv(const ClassOverview& o, Language language) {
  const ClassWords w{language};
  constexpr FactState kCounted[] = {FactState::kStillMissed, FactState::kGettingThere,
                                    FactState::kMastered, FactState::kNotYetPractised};
  std::string csv = kByteOrderMark + CsvCell(w(ReportText::kCsvName)) + "," +
                    CsvCell(w(ReportText::kCsvFile)) + "," + CsvCell(w(ReportText::kCsvLastDay)) +
                    "," + CsvCell(w(ReportText::kCsvStalled, {Int(kClassStalledDays)}));
  for (const FactState state : kCounted) csv += "," + CsvCell(CsvState(w, state));
  csv += "," + CsvCell(w(ReportText::kCsvSets));
  for (int a = 2; a <= 9; ++a) {
    for (int b = 1; b <= 9; ++b) {
      const std::string fact = w(ReportText::kFact, {Int(a), Int(b)});
      csv += "," + CsvCell(fact) + "," + CsvCell(w(ReportText::kCsvFactMistakes, {fact}));
    }
  }
  csv += "\n";

  // The class as a whole first: of each fact, who still misses it among those who practised it.
  int stalled = 0, sets = 0;
  for (const ClassChild& c : o.children) {
    stalled += c.stalled ? 1 : 0;
    sets += c.finished_recently;
  }
  csv += CsvCell(w(ReportText::kCsvWholeClass)) + ",," +
         (o.last_day ? DateText(*o.last_day) : std::string()) + "," + Int(stalled) + ",,,,," +
         Int(sets);
  for (int a = 2; a <= 9; ++a) {
    for (int b = 1; b <= 9; ++b) {
      const size_t i = static_cast<size_t>(RecordOfFact(a, b));
      csv += "," +
             CsvCell(w(ReportText::kCsvClassFact, {Int(o.still_missed[i]), Int(o.practised[i])})) +
             "," + Int(o.recent[i]);
    }
  }
  csv += "\n";

  for (const ClassChild& c : o.children) {
    csv += CsvCell(c.name) + "," + CsvCell(std::filesystem::path(c.source).filename().string()) +
           "," + (c.last_practice ? DateText(c.last_practice->date) : std::string()) + "," +
           (c.stalled ? CsvCell(w(ReportText::kCsvYes)) : std::string());
    for (const FactState state : kCounted) csv += "," + Int(c.counts[static_cast<size_t>(state)]);
    csv += "," + Int(c.finished_recently);
    for (int a = 2; a <= 9; ++a) {
      for (int b = 1; b <= 9; ++b) {
        const size_t i = static_cast<size_t>(RecordOfFact(a, b));
        csv += "," + CsvCell(CsvState(w, c.facts[i])) + "," + Int(c.recent[i]);
      }
    }
    csv += "\n";
  }
  return csv;
}

}  // namespace kuku
