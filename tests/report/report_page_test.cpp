// The report page: one self-contained page in the language asked for, and what it says with no
// practice yet, with only a progress file, and with a log; in English, each state and date.
#include "report/report_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kuku {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Nothing from outside the page and nothing to run: it reads the same offline and in print.
void ExpectSelfContained(const std::string& page) {
  EXPECT_THAT(page, HasSubstr("<html lang=\"ja\">"));
  EXPECT_THAT(page, HasSubstr("<meta charset=\"utf-8\">"));
  for (const char* outside : {"<script", "http:", "https:", "src=", "<link", "@import", "url("}) {
    EXPECT_THAT(page, Not(HasSubstr(outside))) << outside;
  }
  EXPECT_THAT(page, HasSubstr("@page { size: A4;"));
}

TEST(ReportPageTest, WithNoPracticeYetThePageSaysSoInOneSentence) {
  const std::string page = ReportPage(SummarizeProgress(ParseHistory(""), std::nullopt));
  ExpectSelfContained(page);
  EXPECT_THAT(page, HasSubstr("まだ練習の記録がありません。"));
  EXPECT_THAT(page, Not(HasSubstr("<table")));
  EXPECT_THAT(page, Not(HasSubstr("<svg")));
}

TEST(ReportPageTest, WithOnlyAProgressFileTheGridShowsTheLifetimeMistakes) {
  ProblemTable progress;
  for (int n = 1; n <= kProblemCount; ++n) progress[n] = BuiltInProblem(n);
  progress[48].mistakes = 5;  // 7x3
  const std::string page = ReportPage(SummarizeProgress(ParseHistory(""), progress));
  ExpectSelfContained(page);
  EXPECT_THAT(page, HasSubstr("練習の記録はまだありません。"));
  EXPECT_EQ(Count(page, "<div class=\"cell plain\""), 72u);  // no states without a log
  EXPECT_EQ(Count(page, "累計 0<"), 71u);
  EXPECT_THAT(page, HasSubstr("7×3</span></span><span class=\"cell-counts\"><span "
                              "class=\"cell-ever\">累計 5<"));
  EXPECT_THAT(page, HasSubstr("「<b>７のだん</b>」"));
  EXPECT_THAT(page, Not(HasSubstr("<svg")));
}

TEST(ReportPageTest, WithALogTheGridIsColouredWithAMarkForEachStateAndTheDaysAreCharted) {
  const std::string log =
      "2025-05-03T17:00:00,6.7,1,1,6x7,1,1,4.0\n"
      "2025-05-03T17:00:05,6.7,1,2,7x8,0,1,2.0\n"
      "round,2025-05-03T17:01:00,6.7,1,50,60,1\n";
  const std::string page = ReportPage(SummarizeProgress(ParseHistory(log), std::nullopt));
  ExpectSelfContained(page);
  // 6x7 still missed, 7x8 getting there, 70 not practised; each state its class and mark.
  EXPECT_EQ(Count(page, "<div class=\"cell missed\""), 1u);
  EXPECT_EQ(Count(page, "<div class=\"cell getting\""), 1u);
  EXPECT_EQ(Count(page, "<div class=\"cell notyet\""), 70u);
  EXPECT_THAT(page, HasSubstr("<span class=\"cell-mark\">△</span><span class=\"cell-fact\">6×7"));
  EXPECT_THAT(page, HasSubstr("<span class=\"cell-mark\">○</span><span class=\"cell-fact\">7×8"));
  EXPECT_THAT(page, HasSubstr("5月3日（土）"));
  EXPECT_THAT(page, HasSubstr("4月4日から5月3日までの30日間"));
  EXPECT_EQ(Count(page, "<svg"), 3u);
  // The day's numbers beside its bars, with the sets practised: 2 questions, half right at
  // the first try, 3.0 s.
  EXPECT_THAT(page, HasSubstr("<title>5月3日：2問（６・７のだん）</title>"));
  EXPECT_THAT(page, HasSubstr("<title>5月3日：50%（６・７のだん）</title>"));
  EXPECT_THAT(page, HasSubstr("<title>5月3日：3.0秒（６・７のだん）</title>"));
  // And the same day in the list a narrow screen shows in place of the charts.
  EXPECT_THAT(page,
              HasSubstr("<tr><td class=\"day\">5月3日（土）</td><td class=\"n\">2</td><td "
                        "class=\"n\">50%</td><td class=\"n\">3.0秒</td><td>６・７のだん</td>"));
  EXPECT_THAT(page, HasSubstr("<b>6×7＝42</b>"));
}

TEST(ReportPageTest, TheFactsToPractiseNextPutTheLatestMissFirst) {
  // 3x4 missed on 1 May, 7x8 on 3 May, each once and never asked again; the log in the order
  // written, the oldest first.
  const std::string log =
      "2025-05-01T09:00:00,3.4,1,1,3x4,1,1,5.0\n"
      "2025-05-03T09:00:00,7,1,1,7x8,1,1,5.0\n";
  const std::string page = ReportPage(SummarizeProgress(ParseHistory(log), std::nullopt));
  const size_t next = page.find("つぎに練習したい問題");
  ASSERT_NE(next, std::string::npos);
  const size_t latest = page.find("<b>7×8＝56</b>", next);
  const size_t oldest = page.find("<b>3×4＝12</b>", next);
  ASSERT_NE(latest, std::string::npos);
  ASSERT_NE(oldest, std::string::npos);
  EXPECT_LT(latest, oldest);
}

TEST(ReportPageTest, TheSummaryRoundsTheShareAndGivesTheLastPracticeToTheMinute) {
  // Two of three right at the first try; the last question ended at 10:25:07.
  const std::string log =
      "2025-05-03T10:24:50,2,1,1,2x1,0,1,2.0\n"
      "2025-05-03T10:24:58,2,1,2,2x2,1,1,6.0\n"
      "2025-05-03T10:25:07,2,1,3,2x3,0,1,2.0\n";
  const std::string page = ReportPage(SummarizeProgress(ParseHistory(log), std::nullopt));
  EXPECT_THAT(page, HasSubstr("1回目で正解 67%"));
  EXPECT_THAT(page, HasSubstr("2025年、10:25ごろ"));
}

TEST(ReportPageTest, WhatToPractiseNextComesFirstAndTheMistakesThatMakeTheMarkAreShownLarge) {
  // 6x7 asked three times, wrong twice and then once; test.dat counts 39 mistakes of it since
  // it was cleared, the number a parent must not take for the mark's.
  const std::string log =
      "2025-05-01T17:00:00,6,1,1,6x7,2,1,9.0\n"
      "2025-05-02T17:00:00,6,1,1,6x7,0,1,3.0\n"
      "2025-05-03T17:00:00,6,1,1,6x7,1,1,5.0\n";
  ProblemTable progress;
  for (int n = 1; n <= kProblemCount; ++n) progress[n] = BuiltInProblem(n);
  progress[43].mistakes = 39;  // 6x7
  const std::string page = ReportPage(SummarizeProgress(ParseHistory(log), progress));
  const size_t next = page.find("<h2>つぎに練習したい問題</h2>");
  ASSERT_NE(next, std::string::npos);
  EXPECT_LT(next, page.find("<div class=\"facts-row\">"));
  EXPECT_LT(next, page.find("<div class=\"grid\""));
  EXPECT_THAT(page, HasSubstr("<b>6×7＝42</b>　さいごの3回で まちがい 3回"));
  EXPECT_THAT(page, HasSubstr("<span class=\"cell-fact\">6×7</span></span><span "
                              "class=\"cell-counts\"><span class=\"cell-recent\">3</span><span "
                              "class=\"cell-ever\">累計 39</span>"));
  // The legend says what the large number counts; the note, the small one.
  EXPECT_THAT(page, HasSubstr("<b>大きな数</b>：さいごの3回で まちがえた回数"));
  EXPECT_THAT(page, HasSubstr("小さな「累計」の数は"));
}

TEST(ReportPageTest, InEnglishTheMistakesAreCountedAgainstTheTimesAskedAndNeverAsNOfTheLastM) {
  struct Case {
    std::string log;  // one fact's lines
    std::string said;
  };
  const Case cases[] = {
      // Six wrong tries in three questions: the mistakes, not "6 of the last 3".
      {"2025-05-01T17:00:00,8,1,1,8x9,3,0,9.0\n2025-05-02T17:00:00,8,1,1,8x9,2,1,9.0\n"
       "2025-05-03T17:00:00,8,1,1,8x9,1,1,9.0\n",
       "<b>8×9=72</b> — 6 mistakes in the last 3 times asked"},
      {"2025-05-02T17:00:00,8,1,1,8x9,0,1,9.0\n2025-05-03T17:00:00,8,1,1,8x9,1,1,9.0\n",
       "<b>8×9=72</b> — 1 mistake in the last 2 times asked"},
      {"2025-05-03T17:00:00,8,1,1,8x9,2,1,9.0\n",
       "<b>8×9=72</b> — 2 mistakes the one time it was asked"},
      {"2025-05-03T17:00:00,8,1,1,8x9,1,1,9.0\n",
       "<b>8×9=72</b> — 1 mistake the one time it was asked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const std::string page =
        ReportPage(SummarizeProgress(ParseHistory(c.log), std::nullopt), Language::kEnglish);
    EXPECT_THAT(page, HasSubstr(c.said));
    EXPECT_THAT(page, Not(::testing::ContainsRegex("[0-9]+ of the last [0-9]+")));
  }
}

TEST(ReportPageTest, InEnglishADayOfOneQuestionSaysQuestionInTheSingular) {
  const std::string log =
      "2025-05-02T17:00:00,8,1,1,8x9,0,1,9.0\n"
      "2025-05-03T17:00:00,8,1,1,8x9,0,1,9.0\n2025-05-03T17:01:00,8,1,1,8x8,0,1,9.0\n";
  const std::string page =
      ReportPage(SummarizeProgress(ParseHistory(log), std::nullopt), Language::kEnglish);
  EXPECT_THAT(page, HasSubstr(": 1 question ("));
  EXPECT_THAT(page, HasSubstr(": 2 questions ("));
  EXPECT_THAT(page, Not(HasSubstr(": 1 questions")));
}

TEST(ReportPageTest, TheChartsNameEachDayAndTheMonthsOnALineOfTheirOwn) {
  // The 30 days from 30 November to 29 December: day numbers 30, 1, 2 ... under the bars, and
  // the month's name under the 1st only (November's would meet it).
  const std::string log = "2025-12-29T17:00:00,2,1,1,2x1,0,1,2.0\n";
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    const std::string page =
        ReportPage(SummarizeProgress(ParseHistory(log), std::nullopt), language);
    SCOPED_TRACE(LanguageCode(language));
    std::vector<std::string> days;
    const std::string day_line = "\" y=\"46\" font-size=\"8.5\" text-anchor=\"middle\"";
    for (size_t at = page.find(day_line); at != std::string::npos;
         at = page.find(day_line, at + 1)) {
      const size_t text = page.find('>', at) + 1;
      days.push_back(page.substr(text, page.find('<', text) - text));
    }
    ASSERT_EQ(days.size(), 90u);  // three charts of 30 days
    EXPECT_EQ(days[0], "30");
    EXPECT_EQ(days[1], "1");
    EXPECT_EQ(days[29], "29");
    const std::string december = language == Language::kEnglish ? ">December<" : ">12月<";
    const std::string november = language == Language::kEnglish ? ">November<" : ">11月<";
    EXPECT_EQ(Count(page, december), 1u);  // under the last chart only
    EXPECT_EQ(Count(page, november), 0u);
  }
}

TEST(ReportPageTest, ThePageNamesTheChildAndTheDayItWasMade) {
  ReportFrame frame;
  frame.child = "はな";
  frame.made = CalendarDate{2027, 1, 2};
  const PracticeHistory history = ParseHistory("2025-05-03T17:00:00,2,1,1,2x1,0,1,2.0\n");
  const std::string ja =
      ReportPage(SummarizeProgress(history, std::nullopt), Language::kJapanese, frame);
  EXPECT_THAT(ja, HasSubstr("<title>はなさん：九九の練習のようす</title>"));
  EXPECT_THAT(ja, HasSubstr("<h1>はなさん：九九の練習のようす</h1>"));
  EXPECT_THAT(ja, HasSubstr("<span class=\"made\">2027年1月2日（土）に作成</span>"));
  const std::string en =
      ReportPage(SummarizeProgress(history, std::nullopt), Language::kEnglish, frame);
  EXPECT_THAT(en, HasSubstr("<h1>はな: times tables practice</h1>"));
  EXPECT_THAT(en, HasSubstr("made on Sat 2 January 2027"));
  // Without a name or a day, neither is made up.
  const std::string plain = ReportPage(SummarizeProgress(history, std::nullopt));
  EXPECT_THAT(plain, HasSubstr("<h1>九九の練習のようす</h1>"));
  EXPECT_THAT(plain, Not(HasSubstr("に作成")));
}

TEST(ReportPageTest, SetsAreNamedAsTheMenuNamesThem) {
  EXPECT_EQ(SetMenuName("7"), "７のだん");
  EXPECT_EQ(SetMenuName("2.5"), "２・５のだん");
  EXPECT_EQ(SetMenuName("6789"), "６７８９のだん");
  EXPECT_EQ(SetMenuName("2-9"), "２〜９のだん");
  EXPECT_EQ(SetMenuName("review"), "おさらい");
}

// 2x2 right first time three times, 7x8 right once, 6x7 missed, on Saturday 3 May 2025.
const char* kEveryState =
    "2025-05-01T17:00:00,2,1,1,2x2,0,1,2.0\n"
    "2025-05-02T17:00:00,2,1,1,2x2,0,1,2.0\n"
    "2025-05-03T17:00:00,2,1,1,2x2,0,1,2.0\n"
    "2025-05-03T17:00:05,6.7,1,1,6x7,1,1,4.0\n"
    "2025-05-03T17:00:10,6.7,1,2,7x8,0,1,2.0\n";

// A long page's failure names only the text looked for.
::testing::AssertionResult Shows(const std::string& page, const std::string& text) {
  if (page.find(text) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the page lacks " << text;
}

TEST(ReportPageTest, InEnglishEachStateHasItsOwnNameBesideItsRuleAndOnItsFacts) {
  const std::string page =
      ReportPage(SummarizeProgress(ParseHistory(kEveryState), std::nullopt), Language::kEnglish);
  struct Case {
    const char* css;
    const char* mark;
    const char* name;
    const char* rule;
    const char* fact;  // a fact in that state, as its cell is titled
  };
  const Case cases[] = {
      {"mastered", "◎", "Learnt", "right first time the last 3 times", "2×2=4"},
      {"getting", "○", "Nearly there", "no mistakes on the last day practised", "7×8=56"},
      {"missed", "△", "Still missed", "missed on the last day practised", "6×7=42"},
      {"notyet", "・", "Not practised yet", "not in the log yet", "9×9=81"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The legend: the state's colour and mark, its name, its rule.
    EXPECT_TRUE(Shows(page, std::string("<span class=\"key ") + c.css + "\">" + c.mark +
                                "</span><b>" + c.name + "</b>: " + c.rule + "<"));
    EXPECT_TRUE(Shows(page, std::string("<div class=\"cell ") + c.css +
                                "\" role=\"cell\" title=\"" + c.fact + ": " + c.name));
  }
}

TEST(ReportPageTest, EnglishDatesAreWeekdayDayMonth) {
  const std::string page =
      ReportPage(SummarizeProgress(ParseHistory(kEveryState), std::nullopt), Language::kEnglish);
  EXPECT_TRUE(Shows(page, "Sat 3 May"));
  EXPECT_TRUE(Shows(page, "Practice from 4 April to 3 May"));
  EXPECT_TRUE(Shows(page, "<title>1 May: "));
}

}  // namespace
}  // namespace kuku

namespace kuku {
namespace {

TEST(ReportPageTodayTest, TodaysPracticeListsTheFactsWithWhyAndTheGridShowsEachStep) {
  // 7x8 missed on 4 May; 2x2 right on 1 and 3 May (step 2, due on the 6th); 9x9 right once on
  // 4 May (step 1, due on the 5th).
  const std::string log =
      "2025-05-01T09:00:00,2,1,1,2x2,0,1,2.0\n"
      "2025-05-03T09:00:00,2,1,1,2x2,0,1,2.0\n"
      "2025-05-04T09:00:00,2-9,1,1,7x8,2,1,5.0\n"
      "2025-05-04T09:00:09,2-9,1,2,9x9,0,1,2.0\n";
  const PracticeHistory history = ParseHistory(log);
  ProgressSummary summary = SummarizeProgress(history, std::nullopt);
  AddTodaysPractice(summary, history, std::nullopt, CalendarDate{2025, 5, 6});
  const std::string page = ReportPage(summary);
  EXPECT_THAT(page,
              HasSubstr("<p class=\"today\"><b>きょうの れんしゅう（5月6日（火））：6問</b>"
                        "　<span class=\"why\">まちがえた</span> <span class=\"fact\">7×8</span>"
                        "　<span class=\"why\">もういちど</span> <span class=\"fact\">9×9</span>・"
                        "<span class=\"fact\">2×2</span>"
                        "　<span class=\"why\">はじめて</span> <span class=\"fact\">2×1</span>・"
                        "<span class=\"fact\">2×3</span>・<span "
                        "class=\"fact\">2×4</span>　（表の小さな数字は段階"));
  EXPECT_EQ(Count(page, "<sup class=\"cell-step\" title=\"段階 2/5\">2</sup>"), 1u);
  EXPECT_EQ(Count(page, "<sup class=\"cell-step\" title=\"段階 1/5\">1</sup>"), 2u);  // 7x8, 9x9

  // Without the day the page is made for, there is no such section.
  EXPECT_THAT(ReportPage(SummarizeProgress(history, std::nullopt)),
              Not(HasSubstr("きょうの れんしゅう（")));
  // A day with nothing due and nothing new says so.
  ProgressSummary done = SummarizeProgress(history, std::nullopt);
  done.todays_date = CalendarDate{2025, 5, 6};
  EXPECT_THAT(ReportPage(done),
              HasSubstr("きょうの れんしゅう（5月6日（火））：練習する問題はありません。"));
}

}  // namespace
}  // namespace kuku
