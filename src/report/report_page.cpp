#include "report/report_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/html_text.h"
#include "texts/texts.h"

namespace kuku {

namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Int(int value) {
  return std::to_string(value);
}

std::string Percent(int part, int whole) {
  return whole == 0 ? "0" : Int(static_cast<int>(std::lround(100.0 * part / whole)));
}

// The page's words, in its language; filled with values where they have fields.
class Words {
 public:
  explicit Words(Language language) : language_(language) {}
  Language language() const { return language_; }
  std::string operator()(ReportText key) const { return std::string(Say(language_, key)); }
  std::string operator()(ReportText key, std::initializer_list<std::string_view> values) const {
    return Fill(Say(language_, key), values);
  }

 private:
  Language language_;
};

// 4月7日（月）
std::string DateWords(const Words& w, const CalendarDate& date) {
  return w(ReportText::kDate,
           {Int(date.month), Int(date.day), w(KeyAfter(ReportText::kSunday, Weekday(date))),
            w(KeyAfter(ReportText::kJanuary, date.month - 1))});
}

// 4月7日
std::string ShortDate(const Words& w, const CalendarDate& date) {
  return w(ReportText::kShortDate,
           {Int(date.month), Int(date.day), w(KeyAfter(ReportText::kJanuary, date.month - 1))});
}

std::string ClockWords(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 3600, seconds / 60 % 60);
  return text;
}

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
  return {"notyet", "・", w(ReportText::kNotYetName), w(ReportText::kNotYetRule)};
}

const char* kStyle = R"(
@page { size: A4; margin: 8mm 10mm; }
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "Noto Sans CJK JP", "Hiragino Sans", "Yu Gothic", "Meiryo", "IPAexGothic",
       "IPAGothic", "Droid Sans Fallback", sans-serif; color: #1a1a1a; margin: 0 auto;
       max-width: 190mm; font-size: 10.5pt; line-height: 1.45; background: #fff; }
h1 { font-size: 17pt; margin: 0 0 1mm; }
h1 small { font-size: 10pt; font-weight: normal; color: #555; margin-left: 3mm; }
h2 { font-size: 12pt; margin: 2.5mm 0 1mm; border-bottom: 0.5mm solid #333; padding-bottom: 0.5mm; }
p { margin: 1mm 0; }
.lead { font-size: 11pt; }
.facts-row { display: flex; gap: 2mm; margin: 2mm 0; }
.fact-box { flex: 1; border: 0.3mm solid #999; border-radius: 1.5mm; padding: 1mm 2mm; }
.fact-box b { display: block; font-size: 12.5pt; white-space: nowrap; }
.fact-box span { display: block; font-size: 8.5pt; color: #444; white-space: nowrap; }
table.grid { border-collapse: separate; border-spacing: 0.8mm; width: 100%; table-layout: fixed; }
table.grid th { font-size: 9pt; font-weight: bold; color: #333; }
table.grid th.row { width: 15mm; text-align: right; padding-right: 1mm; }
table.grid td { height: 7.8mm; text-align: center; vertical-align: middle; border-radius: 1mm;
                padding: 0; line-height: 1.15; }
.cell-mark { font-size: 15pt; font-weight: bold; margin-right: 0.8mm; vertical-align: -0.3mm; }
.cell-fact { font-size: 10.5pt; font-weight: bold; }
.cell-miss { display: block; font-size: 7.5pt; color: #222; }
.cell-miss.zero { color: #777; }
.cell-step { font-size: 6.5pt; line-height: 0; color: #333; margin-left: 0.5mm; }
p.today { margin: 0.5mm 0 0; font-size: 8pt; line-height: 1.2; }
/* The page prints on one sheet: on paper the grid keeps each fact's step, and the list of
   today's practice stays on the screen. */
@media print { p.today { display: none; } }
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
.legend { display: flex; flex-wrap: wrap; gap: 1mm 4mm; font-size: 8.5pt; margin: 1mm 0; }
.legend span.key { display: inline-block; width: 7mm; height: 4.5mm; vertical-align: middle;
                   border-radius: 0.8mm; text-align: center; line-height: 4mm; margin-right: 1mm; }
ol.next { margin: 1mm 0; padding-left: 6mm; columns: 2; column-gap: 6mm; }
ol.next li { margin: 0; }
ol.next b { font-size: 11pt; }
.chart { margin: 0.3mm 0 1mm; }
.chart h3 { font-size: 9.5pt; margin: 0; font-weight: bold; }
.chart svg { width: 100%; height: auto; display: block; }
.sets { font-size: 8.5pt; line-height: 1.35; }
.note { font-size: 8pt; color: #555; }
.empty { font-size: 13pt; margin: 20mm 0; text-align: center; }
)";

std::string Head(const Words& w, const ReportFrame& frame) {
  const std::string child = HtmlEscape(frame.child);
  std::string head = "<!DOCTYPE html>\n<html lang=\"" + std::string(LanguageCode(w.language())) +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n";
  if (frame.sealed) {
    head += std::string("<meta http-equiv=\"Content-Security-Policy\" content=\"") +
            kSealedPagePolicy + "\">\n";
  }
  head +=
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      (child.empty() ? w(ReportText::kTitle) : w(ReportText::kChildTitle, {child})) +
      "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n" + "<h1>" +
      w(ReportText::kTitle) + "<small>" +
      (child.empty() ? w(ReportText::kForParents) : w(ReportText::kChildForParents, {child})) +
      "</small></h1>\n";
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
  return head;
}

std::string FactText(const Words& w, const FactProgress& p) {
  return w(ReportText::kFact, {Int(p.multiplicand), Int(p.multiplier)});
}

std::string Summary(const Words& w, const ProgressSummary& s) {
  std::string html = "<div class=\"facts-row\">\n";
  const auto box = [&html](const std::string& label, const std::string& value,
                           const std::string& more) {
    html += "<div class=\"fact-box\"><span>" + label + "</span><b>" + value + "</b><span>" + more +
            "</span></div>\n";
  };
  const CalendarDate& last = s.last_practice->date;
  box(w(ReportText::kLastPracticeLabel), DateWords(w, last),
      w(ReportText::kLastPracticeMore, {Int(last.year), ClockWords(s.last_practice->seconds)}));
  box(w(ReportText::kDaysLabel), w(ReportText::kDaysValue, {Int(static_cast<int>(s.days.size()))}),
      "");
  box(w(ReportText::kQuestionsLabel), w(ReportText::kQuestionsValue, {Int(s.period_questions)}),
      w(ReportText::kQuestionsMore, {Percent(s.period_first_try, s.period_questions)}));
  box(w(ReportText::kSetsLabel), w(ReportText::kSetsValue, {Int(s.finished_in_period)}), "");
  html += "</div>\n";
  return html;
}

std::string Grid(const Words& w, const ProgressSummary& s) {
  std::string html = "<h2>" + w(ReportText::kGridHeading) + "</h2>\n";
  if (s.has_log) {
    html += "<div class=\"legend\">";
    for (const FactState state : {FactState::kMastered, FactState::kGettingThere,
                                  FactState::kStillMissed, FactState::kNotYetPractised}) {
      const StateLook look = LookOf(w, state);
      html += std::string("<div><span class=\"key ") + look.css + "\">" + look.mark + "</span>" +
              w(ReportText::kLegendEntry, {"<b>" + look.name + "</b>", look.rule}) + "</div>";
    }
    html += "</div>\n";
  } else {
    html += "<p>" + w(ReportText::kNoLogNote) + "</p>\n";
  }
  html += "<table class=\"grid\">\n<tr><th class=\"row\"></th>";
  for (int b = 1; b <= 9; ++b) html += "<th>" + w(ReportText::kColumnHead, {Int(b)}) + "</th>";
  html += "</tr>\n";
  for (int a = 2; a <= 9; ++a) {
    html += "<tr><th class=\"row\">" + w(ReportText::kRowHead, {Int(a)}) + "</th>";
    for (int b = 1; b <= 9; ++b) {
      const FactProgress& p = s.Fact(a, b);
      const StateLook look = LookOf(w, p.state);
      const std::string title =
          w(ReportText::kCellTitle,
            {FactText(w, p), Int(a * b),
             s.has_log ? w(ReportText::kCellTimesAsked, {look.name, Int(p.times_asked)})
                       : w(ReportText::kCellNoLog)});
      html += std::string("<td class=\"") + (s.has_log ? look.css : "plain") + "\" title=\"" +
              title + "\">";
      if (s.has_log) html += std::string("<span class=\"cell-mark\">") + look.mark + "</span>";
      html += "<span class=\"cell-fact\">" + FactText(w, p) + "</span>";
      if (const int step = s.steps.Of(a, b).step; s.todays_date && step > 0) {
        html += "<sup class=\"cell-step\" title=\"" + w(ReportText::kCellStep, {Int(step)}) +
                "\">" + Int(step) + "</sup>";
      }
      if (p.lifetime_mistakes >= 0) {
        html += std::string("<span class=\"cell-miss") + (p.lifetime_mistakes == 0 ? " zero" : "") +
                "\">" + w(ReportText::kCellMistakes, {Int(p.lifetime_mistakes)}) + "</span>";
      }
      html += "</td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n";
  if (s.has_progress_file) {
    html += "<p class=\"note\">" + w(ReportText::kMistakesNote) + "</p>\n";
  }
  return html;
}

std::string PractiseNext(const Words& w, const ProgressSummary& s) {
  std::string html = "<h2>" + w(ReportText::kNextHeading) + "</h2>\n";
  if (s.practise_next.empty()) {
    html += "<p>" + w(ReportText::kNothingToPractise) + "</p>\n";
    return html;
  }
  html += "<ol class=\"next\">\n";
  for (const FactProgress& p : s.practise_next) {
    html += "<li><b>" +
            w(ReportText::kNextFact, {FactText(w, p), Int(p.multiplicand * p.multiplier)}) + "</b>";
    if (s.has_log) {
      html += w(ReportText::kNextRecentWrong,
                {Int(std::min(kMasteredRun, p.times_asked)), Int(p.recent_wrong)});
    } else {
      html += w(ReportText::kNextLifetimeWrong, {Int(p.lifetime_mistakes)});
    }
    html += "</li>\n";
  }
  html += "</ol>\n<p>" + w(ReportText::kNextSet,
                           {"<b>" + SetMenuName(s.practise_next_set, w.language()) + "</b>"});
  if (s.has_progress_file) html += w(ReportText::kNextReview);
  html += "</p>\n";
  return html;
}

// What today's practice holds on the day the page is made, the facts grouped by why they are
// there (missed lately, due again, new); each fact's step is in the grid. One short paragraph,
// so that the page still prints on one sheet.
std::string TodaysPracticeSection(const Words& w, const ProgressSummary& s) {
  if (!s.todays_date) return "";
  const std::string day = DateWords(w, *s.todays_date);
  if (s.todays.Empty()) {
    return "<p class=\"today\"><b>" + w(ReportText::kTodayNothing, {day}) + "</b></p>\n";
  }
  std::string html =
      "<p class=\"today\"><b>" +
      w(ReportText::kTodayHeading, {day, Int(static_cast<int>(s.todays.facts.size()))}) + "</b>";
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
    if (!facts.empty()) html += "　<span class=\"why\">" + w(label) + "</span> " + facts;
  }
  // What the small number by each fact of the grid is.
  return html + "　" + w(ReportText::kStepLegend) + "</p>\n";
}

// A row of 30 bars, one a day, each with its number above it.
std::string BarChart(const Words& w, const ProgressSummary& s, const std::string& title,
                     const std::string& unit, double top, const std::string& colour,
                     double (*value)(const PracticeDay&), const char* label_format) {
  constexpr double kWidth = 700, kHeight = 54, kLeft = 8, kBase = 40, kBarArea = 28;
  const double step = (kWidth - kLeft) / kPeriodDays;
  std::string svg = "<div class=\"chart\"><h3>" + title + "</h3>\n<svg viewBox=\"0 0 " +
                    Int(static_cast<int>(kWidth)) + " " + Int(static_cast<int>(kHeight)) +
                    "\" role=\"img\" aria-label=\"" + title + "\">\n";
  svg += "<line x1=\"" + Int(static_cast<int>(kLeft)) + "\" y1=\"" + Format("%.1f", kBase) +
         "\" x2=\"" + Int(static_cast<int>(kWidth)) + "\" y2=\"" + Format("%.1f", kBase) +
         "\" stroke=\"#555\" stroke-width=\"0.8\"/>\n";
  for (int d = 0; d < kPeriodDays; ++d) {
    const CalendarDate date = AddDays(s.period_first, d);
    const double x = kLeft + d * step;
    const double middle = x + step / 2;
    // Day numbers under the axis: every day's, the first of a month with its month.
    const std::string day_label = date.day == 1 || d == 0
                                      ? w(ReportText::kAxisDate, {Int(date.month), Int(date.day)})
                                      : Int(date.day);
    const bool weekend = Weekday(date) == 0 || Weekday(date) == 6;
    svg += "<text x=\"" + Format("%.1f", middle) +
           "\" y=\"50\" font-size=\"8.5\" text-anchor=\"middle\" fill=\"" +
           (weekend ? "#b03000" : "#444") + "\">" + day_label + "</text>\n";
    const auto found = std::find_if(s.days.begin(), s.days.end(),
                                    [&date](const PracticeDay& day) { return day.date == date; });
    if (found == s.days.end()) continue;
    const double v = value(*found);
    const double h = top > 0 ? std::max(1.0, kBarArea * std::min(v, top) / top) : 1.0;
    const std::string label = Format(label_format, v);
    svg += "<g><title>" + w(ReportText::kBarTitle, {ShortDate(w, date), label, unit}) +
           "</title><rect x=\"" + Format("%.1f", x + step * 0.18) + "\" y=\"" +
           Format("%.1f", kBase - h) + "\" width=\"" + Format("%.1f", step * 0.64) +
           "\" height=\"" + Format("%.1f", h) + "\" fill=\"" + colour + "\"/>" + "<text x=\"" +
           Format("%.1f", middle) + "\" y=\"" + Format("%.1f", kBase - h - 2.5) +
           "\" font-size=\"8.5\" text-anchor=\"middle\" fill=\"#222\">" + label + "</text></g>\n";
  }
  svg += "</svg></div>\n";
  return svg;
}

double Questions(const PracticeDay& d) {
  return d.questions;
}
double FirstTryShare(const PracticeDay& d) {
  return d.questions == 0 ? 0 : std::round(100.0 * d.first_try / d.questions);
}
double MedianSeconds(const PracticeDay& d) {
  return d.median_seconds;
}

std::string Days(const Words& w, const ProgressSummary& s) {
  std::string html =
      "<h2>" +
      w(ReportText::kDaysHeading, {ShortDate(w, s.period_first), ShortDate(w, s.period_last)}) +
      "</h2>\n";
  double most = 0, slowest = 0;
  for (const PracticeDay& d : s.days) {
    most = std::max(most, static_cast<double>(d.questions));
    slowest = std::max(slowest, d.median_seconds);
  }
  html += BarChart(w, s, w(ReportText::kChartQuestions), w(ReportText::kUnitQuestions), most,
                   "#3a6ea5", &Questions, "%.0f");
  html += BarChart(w, s, w(ReportText::kChartFirstTry), w(ReportText::kUnitPercent), 100, "#00805c",
                   &FirstTryShare, "%.0f");
  html += BarChart(w, s, w(ReportText::kChartSeconds), w(ReportText::kUnitSeconds), slowest,
                   "#b36b00", &MedianSeconds, "%.1f");
  return html;
}

std::string Sets(const Words& w, const ProgressSummary& s) {
  std::string html = "<p class=\"sets\"><b>" + w(ReportText::kFinishedLabel) + "</b>";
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
  if (s.finished_ever > s.finished_in_period) {
    html += w(ReportText::kFinishedEver, {Int(s.finished_ever)});
  }
  html += "</p>\n";
  return html;
}

}  // namespace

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

std::string ReportPage(const ProgressSummary& s, Language language, const ReportFrame& frame) {
  const Words w(language);
  std::string html = Head(w, frame);
  if (!s.has_log && !s.has_progress_file) {
    html += "<p class=\"empty\">" + w(ReportText::kNothingYet) + "</p>\n";
  } else {
    if (s.has_log) html += Summary(w, s);
    html += Grid(w, s);
    html += PractiseNext(w, s);
    html += TodaysPracticeSection(w, s);
    if (s.has_log) {
      html += Days(w, s);
      html += Sets(w, s);
    }
  }
  html += frame.carried + "</body>\n</html>\n";
  return html;
}

}  // namespace kuku
