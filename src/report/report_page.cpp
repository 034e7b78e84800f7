#include "report/report_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text_format.h"

namespace kuku {

namespace {

constexpr const char* kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};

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

// 4月7日（月）
std::string DateWords(const CalendarDate& date) {
  return Int(date.month) + "月" + Int(date.day) + "日（" + kWeekdays[Weekday(date)] + "）";
}

std::string ClockWords(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 3600, seconds / 60 % 60);
  return text;
}

struct StateLook {
  const char* css;
  const char* mark;
  const char* name;
  const char* rule;
};

StateLook LookOf(FactState state) {
  switch (state) {
    case FactState::kMastered:
      return {"mastered", "◎", "おぼえた", "さいごの3回とも1回目で正解"};
    case FactState::kGettingThere:
      return {"getting", "○", "もう少し", "さいごに練習した日はまちがえなかった"};
    case FactState::kStillMissed:
      return {"missed", "△", "まだまちがえる", "さいごに練習した日に、まちがえた"};
    case FactState::kNotYetPractised:
      break;
  }
  return {"notyet", "・", "まだ練習していない", "記録にまだない"};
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

std::string Head() {
  return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>九九の練習のようす</title>\n<style>" +
         std::string(kStyle) + "</style>\n</head>\n<body>\n" +
         "<h1>九九の練習のようす<small>おうちの方へ</small></h1>\n";
}

std::string FactText(const FactProgress& p) {
  return Int(p.multiplicand) + "×" + Int(p.multiplier);
}

std::string Summary(const ProgressSummary& s) {
  std::string html = "<div class=\"facts-row\">\n";
  const auto box = [&html](const std::string& label, const std::string& value,
                           const std::string& more) {
    html += "<div class=\"fact-box\"><span>" + label + "</span><b>" + value + "</b><span>" + more +
            "</span></div>\n";
  };
  const CalendarDate& last = s.last_practice->date;
  box("さいごに練習した日", DateWords(last),
      Int(last.year) + "年、" + ClockWords(s.last_practice->seconds) + "ごろ");
  box("30日のうち練習した日", Int(static_cast<int>(s.days.size())) + "日", "");
  box("30日間に答えた問題", Int(s.period_questions) + "問",
      "1回目で正解 " + Percent(s.period_first_try, s.period_questions) + "%");
  box("30日間に終えたセット", Int(s.finished_in_period) + "回", "");
  html += "</div>\n";
  return html;
}

std::string Grid(const ProgressSummary& s) {
  std::string html = "<h2>九九の表：ひとつずつのようす</h2>\n";
  if (s.has_log) {
    html += "<div class=\"legend\">";
    for (const FactState state : {FactState::kMastered, FactState::kGettingThere,
                                  FactState::kStillMissed, FactState::kNotYetPractised}) {
      const StateLook look = LookOf(state);
      html += std::string("<div><span class=\"key ") + look.css + "\">" + look.mark + "</span><b>" +
              look.name + "</b>：" + look.rule + "</div>";
    }
    html += "</div>\n";
  } else {
    html += "<p>練習の記録はまだありません。これまでにまちがえた回数だけを表にしています。</p>\n";
  }
  html += "<table class=\"grid\">\n<tr><th class=\"row\"></th>";
  for (int b = 1; b <= 9; ++b) html += "<th>×" + Int(b) + "</th>";
  html += "</tr>\n";
  for (int a = 2; a <= 9; ++a) {
    html += "<tr><th class=\"row\">" + Int(a) + "の段</th>";
    for (int b = 1; b <= 9; ++b) {
      const FactProgress& p = s.Fact(a, b);
      const StateLook look = LookOf(p.state);
      const std::string title =
          FactText(p) + "＝" + Int(a * b) + "：" +
          (s.has_log ? std::string(look.name) + "（記録に " + Int(p.times_asked) + "回）"
                     : std::string("記録なし"));
      html += std::string("<td class=\"") + (s.has_log ? look.css : "plain") + "\" title=\"" +
              title + "\">";
      if (s.has_log) html += std::string("<span class=\"cell-mark\">") + look.mark + "</span>";
      html += "<span class=\"cell-fact\">" + FactText(p) + "</span>";
      if (p.lifetime_mistakes >= 0) {
        html += std::string("<span class=\"cell-miss") + (p.lifetime_mistakes == 0 ? " zero" : "") +
                "\">まちがい " + Int(p.lifetime_mistakes) + "</span>";
      }
      html += "</td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n";
  if (s.has_progress_file) {
    html +=
        "<p class=\"note\">「まちがい」は、終わりまで練習したセットでこれまでにまちがえた回数です"
        "（メニューの DATA CLEAR で 0 にもどります）。</p>\n";
  }
  return html;
}

std::string PractiseNext(const ProgressSummary& s) {
  std::string html = "<h2>つぎに練習したい問題</h2>\n";
  if (s.practise_next.empty()) {
    html += "<p>いま、まちがえている問題はありません。よくできています。</p>\n";
    return html;
  }
  html += "<ol class=\"next\">\n";
  for (const FactProgress& p : s.practise_next) {
    html += "<li><b>" + FactText(p) + "＝" + Int(p.multiplicand * p.multiplier) + "</b>　";
    if (s.has_log) {
      html += "さいごの" + Int(std::min(kMasteredRun, p.times_asked)) + "回でまちがい " +
              Int(p.recent_wrong) + "回";
    } else {
      html += "これまでにまちがい " + Int(p.lifetime_mistakes) + "回";
    }
    html += "</li>\n";
  }
  html += "</ol>\n<p>メニューの「<b>" + SetMenuName(s.practise_next_set) +
          "</b>」で、この問題をまとめて練習できます。";
  if (s.has_progress_file) html += "「おさらい」では、これまでにまちがえた問題だけが出ます。";
  html += "</p>\n";
  return html;
}

// A row of 30 bars, one a day, each with its number above it.
std::string BarChart(const ProgressSummary& s, const std::string& title, const std::string& unit,
                     double top, const std::string& colour, double (*value)(const PracticeDay&),
                     const char* label_format) {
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
    const std::string day_label =
        date.day == 1 || d == 0 ? Int(date.month) + "/" + Int(date.day) : Int(date.day);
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
    svg += "<g><title>" + Int(date.month) + "月" + Int(date.day) + "日：" + label + unit +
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

std::string Days(const ProgressSummary& s) {
  std::string html = "<h2>練習のようす：" + Int(s.period_first.month) + "月" +
                     Int(s.period_first.day) + "日から" + Int(s.period_last.month) + "月" +
                     Int(s.period_last.day) + "日までの30日間</h2>\n";
  double most = 0, slowest = 0;
  for (const PracticeDay& d : s.days) {
    most = std::max(most, static_cast<double>(d.questions));
    slowest = std::max(slowest, d.median_seconds);
  }
  html += BarChart(s, "答えた問題の数（問）", "問", most, "#3a6ea5", &Questions, "%.0f");
  html += BarChart(s, "1回目で正解したわりあい（%）", "%", 100, "#00805c", &FirstTryShare, "%.0f");
  html += BarChart(s, "1問にかかった時間（中央値、秒）", "秒", slowest, "#b36b00", &MedianSeconds,
                   "%.1f");
  return html;
}

std::string Sets(const ProgressSummary& s) {
  std::string html = "<p class=\"sets\"><b>終えたセット：</b>";
  if (s.finished.empty()) {
    html += "この30日間に終わりまで練習したセットは、まだありません。";
  } else {
    html += "この30日間に" + Int(s.finished_in_period) + "回：";
    for (size_t i = 0; i < s.finished.size(); ++i) {
      if (i > 0) html += "、";
      html += SetMenuName(s.finished[i].set) + " " + Int(s.finished[i].times) + "回";
    }
    html += "。";
  }
  if (s.finished_ever > s.finished_in_period) {
    html += "記録ぜんぶでは" + Int(s.finished_ever) + "回です。";
  }
  html += "</p>\n";
  return html;
}

}  // namespace

std::string SetMenuName(const std::string& set) {
  if (set == "review") return "おさらい";
  if (set == "2-9") return "２〜９のだん";
  std::string name;
  for (const char c : set) name += c == '.' ? std::string("・") : FullWidth(std::string(1, c));
  return name + "のだん";
}

std::string ReportPage(const ProgressSummary& s) {
  std::string html = Head();
  if (!s.has_log && !s.has_progress_file) {
    html +=
        "<p class=\"empty\">まだ練習の記録がありません。九九の練習をすると、ここにそのようすが"
        "出ます。</p>\n";
  } else {
    if (s.has_log) html += Summary(s);
    html += Grid(s);
    html += PractiseNext(s);
    if (s.has_log) {
      html += Days(s);
      html += Sets(s);
    }
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace kuku
