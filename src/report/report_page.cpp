/*
 * Builds the report page as one HTML string from a finished ProgressSummary; it reads no file and
 * no clock. ReportPage makes a Words for the language and passes it with the summary to one
 * function for each section, which returns markup to be appended in page order. LookOf gives a
 * fact's state the same class, mark and wording in the legend and in the grid, and the class names
 * have to match those in kStyle. Summary, Days and Sets run only when the summary has a log, and
 * Summary depends on that. Both the charts and the day list are written, and the style chooses
 * which one is seen.
 */
#include "report/report_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/html_text.h"
#include "texts/texts.h"

namespace kuku {

namespace {

// The format must hold exactly one conversion, for a double, such as %.1f. Text beyond 63
// characters is cut off, not written past the buffer.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Int(int value) {
  return std::to_string(value);
}

std::string Percent(int part, int whole) {
  // A whole of 0 gives 0 instead of a division by zero. The 100.0 keeps the sum in floating point,
  // so that 2 of 3 is rounded to 67 and not cut to 66.
  return whole == 0 ? "0" : Int(static_cast<int>(std::lround(100.0 * part / whole)));
}

// The page's words, in its language; filled with values where they have fields.
class Words {
 public:
  explicit Words(Language language) : language_(language) {}
  Language language() const { return language_; }
  std::string operator()(ReportText key) const { return std::string(Say(language_, key)); }
  // The values are views and must live until the call returns. Temporaries such as Int(5) do,
  // since they last to the end of the full expression.
  std::string operator()(ReportText key, std::initializer_list<std::string_view> values) const {
    return Fill(Say(language_, key), values);
  }

 private:
  Language language_;
};

// 4月7日（月）
std::string DayWords(const Words& w, const CalendarDate& date) {
  // Names are found by their distance from kSunday and kJanuary, so those keys must stay in
  // calendar order: April is 3 after January, Monday 1 after Sunday. The month goes in both as a
  // number and as a name, so that a language's text can use either.
  return w(ReportText::kDate,
           {Int(date.month), Int(date.day), w(KeyAfter(ReportText::kSunday, Weekday(date))),
            w(KeyAfter(ReportText::kJanuary, date.month - 1))});
}

// 4月7日
std::string ShortDate(const Words& w, const CalendarDate& date) {
  return w(ReportText::kShortDate,
           {Int(date.month), Int(date.day), w(KeyAfter(ReportText::kJanuary, date.month - 1))});
}

// Takes seconds since midnight and drops the odd seconds: 54300 gives 15 hours and 905 % 60 = 5
// minutes, written 15:05.
std::string ClockWords(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 3600, seconds / 60 % 60);
  return text;
}

// How a state is shown: `css` is a class of kStyle, used by the legend's key and the grid's cell
// alike. The two pointers are to string literals, so a copy of the struct may be kept.
struct StateLook {
  const char* css;
  const char* mark;
  std::string name;
  std::string rule;
};

StateLook LookOf(const Words& w, FactState state) {
  switch (state) {
    case FactState::kMastered:
      return {"mastered", "◎", w(ReportText::kMasteredName), w(ReportText::kMasteredRule)};
    case FactState::kGettingThere:
      return {"getting", "○", w(ReportText::kGettingName), w(ReportText::kGettingRule)};
    case FactState::kStillMissed:
      return {"missed", "△", w(ReportText::kMissedName), w(ReportText::kMissedRule)};
    case FactState::kNotYetPractised:
      break;
  }
  // Stands after the switch, so that a look is returned whatever value comes in.
  return {"notyet", "・", w(ReportText::kNotYetName), w(ReportText::kNotYetRule)};
}

// Print and a wide screen show the grid as the table is chanted, a row for each table; a
// narrow screen (a phone held upright) turns it, a column for each table, so that eight
// columns of a fact each fit 360 px with the mark and the recent mistakes large, and the
// charts give way to a list of the days.
const char* kStyle = R"(
@page { size: A4; margin: 8mm 10mm; }
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; -webkit-text-size-adjust: 100%;
       text-size-adjust: 100%; }
body { font-family: "Noto Sans CJK JP", "Hiragino Sans", "Yu Gothic", "Meiryo", "IPAexGothic",
       "IPAGothic", "Droid Sans Fallback", sans-serif; color: #1a1a1a; margin: 0 auto;
       max-width: 190mm; font-size: 10.5pt; line-height: 1.45; background: #fff;
       overflow-wrap: break-word; }
html:lang(en) body { font-family: "Helvetica Neue", Arial, "Liberation Sans", "Noto Sans",
       "DejaVu Sans", "Noto Sans CJK JP", sans-serif; }
@media screen { body { padding: 0 8px; } }
h1 { font-size: 16pt; margin: 0; line-height: 1.2; }
.byline { margin: 0.5mm 0 1mm; color: #444; font-size: 10pt; }
.byline span + span::before { content: " · "; }
h2 { font-size: 12pt; margin: 2mm 0 0.8mm; border-bottom: 0.5mm solid #333; padding-bottom: 0.5mm; }
p { margin: 1mm 0; }
.facts-row { display: flex; gap: 2mm; margin: 1.5mm 0; }
.fact-box { flex: 1; min-width: 0; border: 0.3mm solid #999; border-radius: 1.5mm;
            padding: 1mm 2mm; }
.fact-box b { display: block; font-size: 12.5pt; }
.fact-box span { display: block; font-size: 8.5pt; color: #444; }
.grid { display: grid; grid-template-columns: 15mm repeat(9, minmax(0, 1fr)); gap: 0.8mm; }
.line { display: contents; }
.head { font-size: 9pt; font-weight: bold; color: #333; text-align: center; align-self: end;
        min-width: 0; }
.head.row { text-align: right; padding-right: 1mm; align-self: center; }
.cell { min-width: 0; min-height: 8mm; text-align: center; border-radius: 1mm;
        padding: 0.1mm 0.3mm; line-height: 1; display: flex; flex-direction: column;
        justify-content: center; }
.cell-top { display: block; }
.cell-mark { font-size: 11pt; font-weight: bold; margin-right: 0.6mm; vertical-align: -0.3mm; }
.cell-fact { font-size: 9.5pt; font-weight: bold; }
.cell-counts { display: block; white-space: nowrap; }
.cell-recent { font-size: 10.5pt; font-weight: bold; color: #8a2d00; }
.cell-recent + .cell-ever { margin-left: 1mm; }
.cell-ever { font-size: 7pt; color: #666; }
.cell-step { font-size: 6.5pt; line-height: 0; color: #333; margin-left: 0.5mm; }
/* Small, in one paragraph: at its longest (20 facts) it takes two or three lines, and the page
   still prints on one sheet. */
p.today { margin: 0.5mm 0 0; font-size: 8pt; line-height: 1.2; }
p.today .why { text-decoration: underline; }
.mastered { background: #c9ecdc; border: 0.5mm solid #00805c; }
.mastered .cell-mark { color: #00664a; }
.getting { background: #fff1b0; border: 0.6mm dashed #8a6f00; }
.getting .cell-mark { color: #6b5600; }
.missed { background: repeating-linear-gradient(135deg, #f7c9b0 0 1mm, #fff0e8 1mm 2.4mm);
          border: 0.8mm solid #b84500; }
.missed .cell-mark { color: #a33c00; }
.notyet { background: #fff; border: 0.3mm dotted #888; color: #666; }
.plain { background: #fff; border: 0.3mm solid #bbb; }
.legend { display: flex; flex-wrap: wrap; gap: 0.3mm 4mm; font-size: 8pt; margin: 0.8mm 0;
          line-height: 1.3; }
.legend span.key { display: inline-block; width: 7mm; height: 4.5mm; vertical-align: middle;
                   border-radius: 0.8mm; text-align: center; line-height: 4mm; margin-right: 1mm; }
ol.next { margin: 1mm 0; padding-left: 6mm; columns: 2; column-gap: 6mm; }
ol.next li { margin: 0; }
ol.next b { font-size: 11pt; }
.chart { margin: 0.3mm 0 1mm; }
.chart h3 { font-size: 9.5pt; margin: 0; font-weight: bold; }
.chart svg { width: 100%; height: auto; display: block; }
table.days { display: none; border-collapse: collapse; width: 100%; font-size: 9.5pt; }
table.days th, table.days td { border-bottom: 0.2mm solid #bbb; padding: 1mm; text-align: left;
                               vertical-align: top; }
table.days th { white-space: nowrap; }
table.days td.n, table.days td.day { text-align: right; white-space: nowrap; }
table.days td.day { text-align: left; }
.sets { font-size: 8.5pt; line-height: 1.35; }
.note { font-size: 8pt; color: #555; }
.empty { font-size: 13pt; margin: 20mm 0; text-align: center; }
@media screen and (max-width: 699px) {
  h1 { font-size: 15pt; }
  .facts-row { flex-wrap: wrap; }
  .fact-box { flex: 1 1 40%; }
  ol.next { columns: 1; }
  .grid { grid-template-columns: 6mm repeat(8, minmax(0, 1fr)); grid-template-rows: repeat(10, auto);
          grid-auto-flow: column; gap: 3px; }
  .head { font-size: 8.5pt; align-self: center; }
  .head.row { text-align: center; padding: 0; align-self: end; }
  .head.col { text-align: right; padding-right: 1px; }
  .cell { min-height: 0; padding: 2px 0; }
  .cell-mark { display: block; font-size: 12pt; margin: 0; }
  .cell-fact { font-size: 8pt; }
  .cell-ever, .note.ever { display: none; }
  .chart { display: none; }
  table.days { display: table; }
}
)";

// The page's head and its heading: whose report it is, for whom, and the day it was made, on
// the screen and on paper alike.
std::string Head(const Words& w, const ReportFrame& frame) {
  // Escaped once, here; the title built from it goes into both the title element and the h1, so
  // neither place may escape it again.
  const std::string child = HtmlEscape(frame.child);
  const std::string title =
      child.empty() ? w(ReportText::kTitle) : w(ReportText::kChildTitle, {child});
  // The language code also picks the fonts, as kStyle has a rule of its own for html:lang(en).
  std::string head = "<!DOCTYPE html>\n<html lang=\"" + std::string(LanguageCode(w.language())) +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Written ahead of the style, because a policy in a meta element does not govern what comes
  // before it in the page.
  if (frame.sealed) {
    head += std::string("<meta http-equiv=\"Content-Security-Policy\" content=\"") +
            kSealedPagePolicy + "\">\n";
  }
  // The style sits inside the page, so no stylesheet has to be fetched and a saved copy looks the
  // same.
  head +=
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      title + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n" +
      "<header>\n<h1>" + title + "</h1>\n<p class=\"byline\"><span>" + w(ReportText::kForParents) +
      "</span>";
  // WriteReport fills in the current day when its caller gave none, and RecordPage gives the day
  // of the export. With no day at all, the byline holds only its first span.
  if (frame.made) {
    const CalendarDate& made = *frame.made;
    head += "<span class=\"made\">" +
            w(ReportText::kMadeOn, {Int(made.year), Int(made.month), Int(made.day),
                                    w(KeyAfter(ReportText::kSunday, Weekday(made))),
                                    w(KeyAfter(ReportText::kJanuary, made.month - 1))}) +
            "</span>";
  }
  head += "</p>\n";
  // At most one note on storage is written, and kUnsaid writes none. The note on cleared_kept
  // below does not depend on it, so both can appear.
  switch (frame.storage) {
    case ReportFrame::Storage::kUnsaid:
      break;
    case ReportFrame::Storage::kKept:
      head += "<p class=\"note\">" + w(ReportText::kStorageKept) + "</p>\n";
      break;
    case ReportFrame::Storage::kMayBeCleared:
      head += "<p class=\"note\">" + w(ReportText::kStorageMayBeCleared) + "</p>\n";
      break;
    case ReportFrame::Storage::kNotKept:
      head += "<p class=\"note\">" + w(ReportText::kStorageNotKept) + "</p>\n";
      break;
  }
  if (frame.cleared_kept) head += "<p class=\"note\">" + w(ReportText::kClearedKept) + "</p>\n";
  return head + "</header>\n";
}

std::string FactText(const Words& w, const FactProgress& p) {
  return w(ReportText::kFact, {Int(p.multiplicand), Int(p.multiplier)});
}

std::string Summary(const Words& w, const ProgressSummary& s) {
  std::string html = "<div class=\"facts-row\">\n";
  // Appends one box to `html`, which it holds by reference. An empty `more` still writes its span,
  // so each box has the same three parts.
  const auto box = [&html](const std::string& label, const std::string& value,
                           const std::string& more) {
    html += "<div class=\"fact-box\"><span>" + label + "</span><b>" + value + "</b><span>" + more +
            "</span></div>\n";
  };
  // Read without a check: last_practice has to be set here, which is why ReportPage calls this
  // function only when has_log is true.
  const CalendarDate& last = s.last_practice->date;
  box(w(ReportText::kLastPracticeLabel), DayWords(w, last),
      w(ReportText::kLastPracticeMore, {Int(last.year), ClockWords(s.last_practice->seconds)}));
  // `days` holds only the days with practice, so its size is the number of those days and not the
  // length of the period.
  box(w(ReportText::kDaysLabel), w(ReportText::kDaysValue, {Int(static_cast<int>(s.days.size()))}),
      "");
  // The percentage is taken over the whole period's questions and is not an average of the days'
  // shares: days of 1 right in 1 and 5 right in 9 give 6 of 10, 60, where an average of the shares
  // would give 78.
  box(w(ReportText::kQuestionsLabel), w(ReportText::kQuestionsValue, {Int(s.period_questions)}),
      w(ReportText::kQuestionsMore, {Percent(s.period_first_try, s.period_questions)}));
  box(w(ReportText::kSetsLabel), w(ReportText::kSetsValue, {Int(s.finished_in_period)}), "");
  html += "</div>\n";
  return html;
}

// The 72 facts, each with its mark, the mistakes that made the mark (large) and, from the
// progress file, the mistakes since the record was cleared (small).
std::string Grid(const Words& w, const ProgressSummary& s) {
  std::string html = "<section class=\"facts\">\n<h2>" + w(ReportText::kGridHeading) + "</h2>\n";
  // The marks are worked out from the log. Without one the legend gives way to a note, and below
  // each cell takes the class `plain` and leaves its mark out.
  if (s.has_log) {
    html += "<div class=\"legend\">";
    for (const FactState state : {FactState::kMastered, FactState::kGettingThere,
                                  FactState::kStillMissed, FactState::kNotYetPractised}) {
      const StateLook look = LookOf(w, state);
      html += std::string("<div><span class=\"key ") + look.css + "\">" + look.mark + "</span>" +
              w(ReportText::kLegendEntry, {"<b>" + look.name + "</b>", look.rule}) + "</div>";
    }
    html += "<div>" + w(ReportText::kLegendRecent) + "</div></div>\n";
  } else {
    html += "<p>" + w(ReportText::kNoLogNote) + "</p>\n";
  }
  // The .line rows are display: contents, so their children are laid out straight in the grid.
  // Each line must therefore have exactly ten of them, one head and nine cells: a wide screen
  // fills ten columns row by row, a narrow one ten rows column by column. One child too many or
  // too few would shift all that follow. The roles keep the rows known to a screen reader.
  html += "<div class=\"grid\" role=\"table\" aria-label=\"" + w(ReportText::kGridHeading) +
          "\">\n<div class=\"line\" role=\"row\"><span class=\"head corner\" "
          "role=\"columnheader\"></span>";
  for (int b = 1; b <= 9; ++b) {
    html += "<span class=\"head col\" role=\"columnheader\">" +
            w(ReportText::kColumnHead, {Int(b)}) + "</span>";
  }
  html += "</div>\n";
  for (int a = 2; a <= 9; ++a) {
    html += "<div class=\"line\" role=\"row\"><span class=\"head row\" role=\"rowheader\">" +
            w(ReportText::kRowHead, {Int(a)}) + "</span>";
    for (int b = 1; b <= 9; ++b) {
      const FactProgress& p = s.Fact(a, b);
      const StateLook look = LookOf(w, p.state);
      // The number of times that recent_wrong looks back on: a fact asked twice has 2, one asked
      // ten times has kMasteredRun, 3.
      const int recent = std::min(kMasteredRun, p.times_asked);
      std::string told = s.has_log
                             ? w(ReportText::kCellTimesAsked,
                                 {look.name, Int(p.times_asked), Int(recent), Int(p.recent_wrong)})
                             : w(ReportText::kCellNoLog);
      // Only -1 means that the progress file does not have the fact; 0 is a real count and is
      // told.
      if (p.lifetime_mistakes >= 0) {
        told += " " + w(ReportText::kCellMistakes, {Int(p.lifetime_mistakes)});
      }
      // Goes into two attributes in double quotes, so the texts used for it must hold neither a
      // double quote nor markup, unlike the legend's, which are given <b> tags.
      const std::string title = w(ReportText::kCellTitle, {FactText(w, p), Int(a * b), told});
      html += std::string("<div class=\"cell ") + (s.has_log ? look.css : "plain") +
              "\" role=\"cell\" title=\"" + title + "\" aria-label=\"" + title +
              "\"><span class=\"cell-top\">";
      if (s.has_log) html += std::string("<span class=\"cell-mark\">") + look.mark + "</span>";
      html += "<span class=\"cell-fact\">" + FactText(w, p) + "</span>";
      // The steps are filled in by AddTodaysPractice, which is also what sets todays_date. Without
      // that date no number is shown, and a step of 0 gets none either.
      if (const int step = s.steps.Of(a, b).step; s.todays_date && step > 0) {
        html += "<sup class=\"cell-step\" title=\"" + w(ReportText::kCellStep, {Int(step)}) +
                "\">" + Int(step) + "</sup>";
      }
      html += "</span>";
      // The large number is left out at 0, while the small one is shown at 0 too. A fact with
      // neither gets no counts span, so its cell holds just the first line.
      const bool shows_recent = s.has_log && p.recent_wrong > 0;
      if (shows_recent || p.lifetime_mistakes >= 0) {
        html += "<span class=\"cell-counts\">";
        if (shows_recent) html += "<span class=\"cell-recent\">" + Int(p.recent_wrong) + "</span>";
        if (p.lifetime_mistakes >= 0) {
          html += "<span class=\"cell-ever\">" +
                  w(ReportText::kCellMistakes, {Int(p.lifetime_mistakes)}) + "</span>";
        }
        html += "</span>";
      }
      html += "</div>";
    }
    html += "</div>\n";
  }
  html += "</div>\n";
  // Carries the class `ever`, so that the narrow screen hides this note together with the small
  // counts it explains.
  if (s.has_progress_file) {
    html += "<p class=\"note ever\">" + w(ReportText::kMistakesNote) + "</p>\n";
  }
  return html + "</section>\n";
}

std::string PractiseNext(const Words& w, const ProgressSummary& s) {
  std::string html = "<section class=\"next\">\n<h2>" + w(ReportText::kNextHeading) + "</h2>\n";
  // Returns early with the section closed, so the heading still stands above a sentence in place
  // of an empty list.
  if (s.practise_next.empty()) {
    html += "<p>" + w(ReportText::kNothingToPractise) + "</p>\n</section>\n";
    return html;
  }
  html += "<ol class=\"next\">\n";
  for (const FactProgress& p : s.practise_next) {
    html += "<li><b>" +
            w(ReportText::kNextFact, {FactText(w, p), Int(p.multiplicand * p.multiplier)}) + "</b>";
    if (s.has_log) {
      // What the mark is made of, said so that it reads right in the language: the wrong tries
      // among the last times the fact was asked.
      const int times = std::min(kMasteredRun, p.times_asked);
      // Wrong tries are counted, not times asked, so the two numbers vary apart and four wordings
      // are needed. A fact asked once with 2 wrong tries gets kNextOnceWrong; one asked five
      // times, with 1 wrong try in the last three, gets kNextRecentOneWrong with 3 and 1.
      const bool once = times == 1;
      const bool one = p.recent_wrong == 1;
      const ReportText said =
          once ? (one ? ReportText::kNextOnceOneWrong : ReportText::kNextOnceWrong)
               : (one ? ReportText::kNextRecentOneWrong : ReportText::kNextRecentWrong);
      html += w(said, {Int(times), Int(p.recent_wrong)});
    } else {
      // With no log the list was chosen by the progress file's counts, so the reason given is that
      // count.
      html += w(ReportText::kNextLifetimeWrong, {Int(p.lifetime_mistakes)});
    }
    html += "</li>\n";
  }
  // One set is named for the whole list, since practise_next_set covers each fact in it. The name
  // is the log's and is turned into the menu's here.
  html += "</ol>\n<p>" + w(ReportText::kNextSet,
                           {"<b>" + SetMenuName(s.practise_next_set, w.language()) + "</b>"});
  if (s.has_progress_file) html += w(ReportText::kNextReview);
  html += "</p>\n</section>\n";
  return html;
}

// What today's practice holds on the day the page is made, the facts grouped by why they are
// there (missed lately, due again, new); each fact's step is in the grid. One short paragraph,
// so that the page still prints on one sheet.
std::string TodaysPracticeSection(const Words& w, const ProgressSummary& s) {
  // Without a date today's practice was never worked out, which differs from a day with nothing to
  // practise: that one gets a line of its own below.
  if (!s.todays_date) return "";
  const std::string day = DayWords(w, *s.todays_date);
  if (s.todays.Empty()) {
    return "<p class=\"today\"><b>" + w(ReportText::kTodayNothing, {day}) + "</b></p>\n";
  }
  std::string html =
      "<p class=\"today\"><b>" +
      w(ReportText::kTodayHeading, {day, Int(static_cast<int>(s.todays.facts.size()))}) + "</b>";
  // Goes through the facts once for each reason, so each group keeps the order that the facts have
  // in `todays`. A new reason needs a pair here, or its facts would be counted in the heading and
  // not listed.
  for (const auto& [reason, label] : {std::pair{TodaysReason::kMissed, ReportText::kTodayMissed},
                                      std::pair{TodaysReason::kDue, ReportText::kTodayDue},
                                      std::pair{TodaysReason::kNew, ReportText::kTodayNew}}) {
    std::string facts;
    for (const TodaysFact& f : s.todays.facts) {
      if (f.reason != reason) continue;
      if (!facts.empty()) facts += w(ReportText::kTodaySeparator);
      facts +=
          "<span class=\"fact\">" + FactText(w, s.Fact(f.multiplicand, f.multiplier)) + "</span>";
    }
    // A reason with no facts leaves out its label too. A full-width space parts the groups.
    if (!facts.empty()) html += "　<span class=\"why\">" + w(label) + "</span> " + facts;
  }
  // What the small number by each fact of the grid is.
  return html + "　" + w(ReportText::kStepLegend) + "</p>\n";
}

// The sets of a day, as the menu names them.
std::string SetsWords(const Words& w, const std::vector<std::string>& sets) {
  // Keeps the order it is given, which for a PracticeDay is the menu's, and puts the joining text
  // only between names.
  std::string words;
  for (const std::string& set : sets) {
    if (!words.empty()) words += w(ReportText::kSetsJoin);
    words += SetMenuName(set, w.language());
  }
  return words;
}

// A row of 30 bars, one a day, each with its number above it and the day's sets in its title;
// under the axis each day's number and, under the last chart of the three (`months`), the
// month's name under the first bar and each month's first day, on a line of its own so that
// the names and the numbers never meet.
std::string BarChart(const Words& w, const ProgressSummary& s, const std::string& title,
                     const std::string& unit, const std::string& unit_one, double top,
                     const std::string& colour, double (*value)(const PracticeDay&),
                     const char* label_format, bool months) {
  // Lengths in the units of the viewBox, with y growing downwards. The axis is at 36 and the
  // tallest bar is 25 high, so it begins at 11 and its number has its baseline at 8.5, just enough
  // for text of size 8.5.
  constexpr double kWidth = 700, kLeft = 8, kBase = 36, kBarArea = 25;
  // The days' numbers have their baseline at 46, which 48 has room for; the months' names have
  // theirs at 55.5 and need the taller picture.
  const double kHeight = months ? 57 : 48;
  // A month's name under the first bar gives way to the next month's within this many days.
  constexpr int kMonthNameDays = 5;
  // 692 units over 30 days, about 23.1 each. A bar takes 0.64 of that, with 0.18 free on either
  // side.
  const double step = (kWidth - kLeft) / kPeriodDays;
  std::string svg = "<div class=\"chart\"><h3>" + title + "</h3>\n<svg viewBox=\"0 0 " +
                    Int(static_cast<int>(kWidth)) + " " + Int(static_cast<int>(kHeight)) +
                    "\" role=\"img\" aria-label=\"" + title + "\">\n";
  svg += "<line x1=\"" + Int(static_cast<int>(kLeft)) + "\" y1=\"" + Format("%.1f", kBase) +
         "\" x2=\"" + Int(static_cast<int>(kWidth)) + "\" y2=\"" + Format("%.1f", kBase) +
         "\" stroke=\"#555\" stroke-width=\"0.8\"/>\n";
  // Runs over the calendar and not over s.days, so a day without practice still gets its number on
  // the axis.
  for (int d = 0; d < kPeriodDays; ++d) {
    const CalendarDate date = AddDays(s.period_first, d);
    const double x = kLeft + d * step;
    const double middle = x + step / 2;
    // Weekday counts from Sunday as 0, so 6 is Saturday.
    const bool weekend = Weekday(date) == 0 || Weekday(date) == 6;
    svg += "<text x=\"" + Format("%.1f", middle) + "\" y=\"" + Format("%.0f", kBase + 10) +
           "\" font-size=\"8.5\" text-anchor=\"middle\" fill=\"" + (weekend ? "#b03000" : "#444") +
           "\">" + Int(date.day) + "</text>\n";
    // Keeps two month names from running into each other. A period that begins on 28 April has 3
    // May five days on, so April is left out and only May is written, at its 1st; one that begins
    // on 25 April has 30 April five days on, so both are written.
    const bool next_month_soon = AddDays(date, kMonthNameDays).month != date.month;
    if (months && (date.day == 1 || (d == 0 && !next_month_soon))) {
      svg += "<text x=\"" + Format("%.1f", x + 1) + "\" y=\"" + Format("%.0f", kBase + 19.5) +
             "\" font-size=\"8.5\" text-anchor=\"start\" fill=\"#444\">" +
             w(ReportText::kAxisMonth,
               {Int(date.month), w(KeyAfter(ReportText::kJanuary, date.month - 1))}) +
             "</text>\n";
    }
    const auto found = std::find_if(s.days.begin(), s.days.end(),
                                    [&date](const PracticeDay& day) { return day.date == date; });
    // No practice that day: the axis number stays, with no bar or label above it.
    if (found == s.days.end()) continue;
    const double v = value(*found);
    // The height is the value's part of `top`: 10 questions with a top of 40 give 25 * 10 / 40 =
    // 6.25. It is at least 1, so that a day practised with a value of 0 still shows a bar, and a
    // top of 0, when each day's value is 0, is not divided by.
    const double h = top > 0 ? std::max(1.0, kBarArea * std::min(v, top) / top) : 1.0;
    const std::string label = Format(label_format, v);
    // The title inside the group is what a browser shows when the pointer rests on the bar. Only a
    // value of exactly 1 takes unit_one, which matters for the questions; the other two charts
    // pass the same unit twice.
    svg += "<g><title>" +
           w(ReportText::kBarTitle,
             {ShortDate(w, date), label, v == 1 ? unit_one : unit, SetsWords(w, found->sets)}) +
           "</title><rect x=\"" + Format("%.1f", x + step * 0.18) + "\" y=\"" +
           Format("%.1f", kBase - h) + "\" width=\"" + Format("%.1f", step * 0.64) +
           "\" height=\"" + Format("%.1f", h) + "\" fill=\"" + colour + "\"/>" + "<text x=\"" +
           Format("%.1f", middle) + "\" y=\"" + Format("%.1f", kBase - h - 2.5) +
           "\" font-size=\"8.5\" text-anchor=\"middle\" fill=\"#222\">" + label + "</text></g>\n";
  }
  svg += "</svg></div>\n";
  return svg;
}

// This and the next two have the signature that BarChart takes as `value`, which is why a plain
// count is returned as a double.
double Questions(const PracticeDay& d) {
  return d.questions;
}
double FirstTryShare(const PracticeDay& d) {
  // Rounded here, so that the bar's height and the number above it agree and the day list shows
  // the same figure: 13 of 15 gives 87. A day without questions gives 0.
  return d.questions == 0 ? 0 : std::round(100.0 * d.first_try / d.questions);
}
double MedianSeconds(const PracticeDay& d) {
  return d.median_seconds;
}

// The days of practice as a list, the latest first: what a narrow screen shows in place of the
// charts, whose 30 bars would be too small to read there.
std::string DayList(const Words& w, const ProgressSummary& s) {
  // Hidden by kStyle except on a screen narrower than 700 px, where the charts are hidden instead.
  // That rule is for screens only, so paper gets the charts whatever its width.
  std::string html = "<table class=\"days\">\n<thead><tr><th>" + w(ReportText::kDayListDate) +
                     "</th><th>" + w(ReportText::kDayListQuestions) + "</th><th>" +
                     w(ReportText::kDayListFirstTry) + "</th><th>" +
                     w(ReportText::kDayListSeconds) + "</th><th>" + w(ReportText::kDayListSets) +
                     "</th></tr></thead>\n<tbody>\n";
  // Goes backwards because `days` runs from the oldest to the latest.
  for (auto day = s.days.rbegin(); day != s.days.rend(); ++day) {
    html += "<tr><td class=\"day\">" + DayWords(w, day->date) + "</td><td class=\"n\">" +
            Int(day->questions) + "</td><td class=\"n\">" + Format("%.0f", FirstTryShare(*day)) +
            w(ReportText::kUnitPercent) + "</td><td class=\"n\">" +
            Format("%.1f", day->median_seconds) + w(ReportText::kUnitSeconds) + "</td><td>" +
            SetsWords(w, day->sets) + "</td></tr>\n";
  }
  return html + "</tbody></table>\n";
}

std::string Days(const Words& w, const ProgressSummary& s) {
  std::string html =
      "<section class=\"days\">\n<h2>" +
      w(ReportText::kDaysHeading, {ShortDate(w, s.period_first), ShortDate(w, s.period_last)}) +
      "</h2>\n";
  // The busiest and the slowest day set the scale of their charts, so those bars compare days
  // within one report only. The first-try chart always has 100 as its top, so its bars can be
  // compared between reports.
  double most = 0, slowest = 0;
  for (const PracticeDay& d : s.days) {
    most = std::max(most, static_cast<double>(d.questions));
    slowest = std::max(slowest, d.median_seconds);
  }
  html += BarChart(w, s, w(ReportText::kChartQuestions), w(ReportText::kUnitQuestions),
                   w(ReportText::kUnitQuestion), most, "#3a6ea5", &Questions, "%.0f", false);
  html += BarChart(w, s, w(ReportText::kChartFirstTry), w(ReportText::kUnitPercent),
                   w(ReportText::kUnitPercent), 100, "#00805c", &FirstTryShare, "%.0f", false);
  // Seconds keep one decimal in the label, where the other two charts show whole numbers.
  html += BarChart(w, s, w(ReportText::kChartSeconds), w(ReportText::kUnitSeconds),
                   w(ReportText::kUnitSeconds), slowest, "#b36b00", &MedianSeconds, "%.1f", true);
  html += DayList(w, s);
  return html + "</section>\n";
}

std::string Sets(const Words& w, const ProgressSummary& s) {
  std::string html = "<p class=\"sets\"><b>" + w(ReportText::kFinishedLabel) + "</b>";
  // `finished` covers the 30 days only, so it can be empty while finished_ever is not; the total
  // at the end is then still told.
  if (s.finished.empty()) {
    html += w(ReportText::kNoFinishedSets);
  } else {
    html += w(ReportText::kFinishedCount, {Int(s.finished_in_period)});
    for (size_t i = 0; i < s.finished.size(); ++i) {
      if (i > 0) html += w(ReportText::kFinishedJoin);
      html += w(ReportText::kFinishedSet,
                {SetMenuName(s.finished[i].set, w.language()), Int(s.finished[i].times)});
    }
    html += w(ReportText::kFinishedEnd);
  }
  // The total of the whole log is added only when it tells something more: 4 in the period and 9
  // ever adds the 9, while 4 and 4 adds nothing.
  if (s.finished_ever > s.finished_in_period) {
    html += w(ReportText::kFinishedEver, {Int(s.finished_ever)});
  }
  html += "</p>\n";
  return html;
}

}  // namespace

// Turns a set's name in the log into the one the menu shows. The match is exact, and a set new to
// the log needs a row in the table, or its log name is shown as it stands.
std::string SetMenuName(const std::string& set, Language language) {
  static constexpr std::pair<std::string_view, ReportText> kNames[] = {
      {"2", ReportText::kSet2},         {"3", ReportText::kSet3},
      {"4", ReportText::kSet4},         {"5", ReportText::kSet5},
      {"6", ReportText::kSet6},         {"7", ReportText::kSet7},
      {"8", ReportText::kSet8},         {"9", ReportText::kSet9},
      {"2.5", ReportText::kSet25},      {"3.4", ReportText::kSet34},
      {"2345", ReportText::kSet2345},   {"6.7", ReportText::kSet67},
      {"8.9", ReportText::kSet89},      {"6789", ReportText::kSet6789},
      {"2-9", ReportText::kSet29},      {"review", ReportText::kSetReview},
      {"today", ReportText::kSetToday},
  };
  for (const auto& [name, key] : kNames) {
    if (set == name) return std::string(Say(language, key));
  }
  return set;  // the log reader lets no other name through
}

// Gives code outside this namespace block the same wording of a day as the page has, by way of a
// Words made for the one call.
std::string DateWords(const CalendarDate& date, Language language) {
  return DayWords(Words(language), date);
}

// The page is its sections in order, each a function of the summary: what to practise next
// first and today's practice, then the month's numbers, the grid, the days and the sets. A new
// section is a function of its own, put in its place here.
std::string ReportPage(const ProgressSummary& s, Language language, const ReportFrame& frame) {
  const Words w(language);
  std::string html = Head(w, frame);
  // Either source is enough for a page. With a progress file alone the reader gets the facts to
  // practise, today's practice if it was worked out, and a grid without marks; the parts that need
  // dates and sets from the log are left out.
  if (!s.has_log && !s.has_progress_file) {
    html += "<p class=\"empty\">" + w(ReportText::kNothingYet) + "</p>\n";
  } else {
    html += PractiseNext(w, s);
    html += TodaysPracticeSection(w, s);
    if (s.has_log) html += Summary(w, s);
    html += Grid(w, s);
    if (s.has_log) {
      html += Days(w, s);
      html += Sets(w, s);
    }
  }
  // Appended just as it is, inside the body, so it must already be markup. For a record's page it
  // is what RecordBlock returned.
  html += frame.carried + "</body>\n</html>\n";
  return html;
}

}  // namespace kuku
