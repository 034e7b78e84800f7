// Every text in Japanese, the drill's own language, screen by screen.

#include "texts/texts.h"

namespace kuku {

namespace {

// Each of the 18 button labels fills 14 columns, a full-width character counting as two, so the
// spaces belong to the layout: "２・５  のだん" is 6 + 2 + 6. The two hint lines take 26 columns each.
// FindText goes by key, so entries may stand in any order here; KeyAfter depends on the enum's
// order.
constexpr TextEntry<MenuText> kMenu[] = {
    {MenuText::kTitle1, "か　け　ざ　ん"},
    {MenuText::kTitle2, "　九　九　の"},
    {MenuText::kTitle3, "れ　ん　しゅう"},
    {MenuText::kItem1, "２  の  だ  ん"},
    {MenuText::kItem2, "３  の  だ  ん"},
    {MenuText::kItem3, "４  の  だ  ん"},
    {MenuText::kItem4, "５  の  だ  ん"},
    {MenuText::kItem5, "６  の  だ  ん"},
    {MenuText::kItem6, "７  の  だ  ん"},
    {MenuText::kItem7, "８  の  だ  ん"},
    {MenuText::kItem8, "９  の  だ  ん"},
    {MenuText::kItem9, "  DATA CLEAR  "},
    {MenuText::kItem10, "２・５  のだん"},
    {MenuText::kItem11, "３・４  のだん"},
    {MenuText::kItem12, "２３４５のだん"},
    {MenuText::kItem13, "６・７  のだん"},
    {MenuText::kItem14, "８・９　のだん"},
    {MenuText::kItem15, "６７８９のだん"},
    {MenuText::kItem16, "２〜９　のだん"},
    {MenuText::kItem17, "お  さ  ら  い"},
    {MenuText::kItem18, " お   わ   り "},
    {MenuText::kHowToChoose, "  マウスで　えらびなさい  "},
    {MenuText::kHowToPress, "きまったら　左ボタンをおす"},
};

// Both Escape lines take 10 columns, 68 to 77 in the board test. The number is padded to 6
// columns, so with its two full-width brackets that text also takes 10. Praise and consolation are
// 8 columns each, so either covers the same stretch.
constexpr TextEntry<BoardText> kBoard[] = {
    {BoardText::kStopLine1, "やめるとき"},     {BoardText::kStopLine2, "ＥＳＣキー"},
    {BoardText::kQuestionNumber, "（{1:6}）"}, {BoardText::kPraise, "よろしい"},
    {BoardText::kConsolation, "おしいね"},
};

// The widths keep the words after a number in place: "１００" is 6 columns, so {1:10} adds 4 spaces
// behind it. The "One" keys repeat the common wording because FindText returns an empty text for a
// key without an entry.
constexpr TextEntry<ResultText> kResults[] = {
    {ResultText::kRoundPoints, "{1:10}てん　でした。"},
    {ResultText::kRoundTime, "じかんは{1:9}びょうです。"},
    {ResultText::kRoundTimeOne, "じかんは{1:9}びょうです。"},
    {ResultText::kProblemsLeft, "あと{1:7}もんです。"},
    {ResultText::kProblemsLeftOne, "あと{1:7}もんです。"},
    {ResultText::kSetPoints, "{1:10}てん　です。"},
    {ResultText::kSetTime, "じかんは{1:10}びょうです。"},
    {ResultText::kSetTimeOne, "じかんは{1:10}びょうです。"},
    {ResultText::kSetPraise, "かんしん　かんしん　！！"},
};

// Neither text has a field, so both can be shown without going through Fill.
constexpr TextEntry<NoticeText> kNotices[] = {
    {NoticeText::kEmptyReview, "これまでに　まちがった　もんだいは　ありません。"},
    {NoticeText::kGoodbye, "またやりましょうね。"},
};

// Only kNumber has a field, and it has no width, so the number goes in unpadded: 7 gives
// "(ERR=7)".
constexpr TextEntry<ErrorText> kErrors[] = {
    {ErrorText::kOutOfRange, "引数が許される範囲ではありません"},
    {ErrorText::kOutOfMemory, "メモリが足りません"},
    {ErrorText::kFileNotFound, "ファイルが見つかりません"},
    {ErrorText::kBadFileMode, "ファイルモードが不適切です"},
    {ErrorText::kDiskFull, "ディスクに書き込むスペースがありません"},
    {ErrorText::kPathNotFound, "パス名が見つかりません"},
    {ErrorText::kOther, "エラーが発生しました"},
    {ErrorText::kNumber, "(ERR={1})"},
};

// No field here has a width, so values go in unpadded. Some texts feed others: kFact makes "3×4",
// which kCellTitle takes as {1} for "3×4＝12：" and the state. The dates use the month's number;
// Fill passes over a value that has no field, such as the month's name. The 30 days, the 3 answers
// in kMasteredRule and the menu names DATA CLEAR and おさらい are spelled out, so changing any of
// those means changing these words too.
constexpr TextEntry<ReportText> kReport[] = {
    {ReportText::kTitle, "九九の練習のようす"},
    {ReportText::kForParents, "おうちの方へ"},
    {ReportText::kChildTitle, "{1}さん：九九の練習のようす"},
    {ReportText::kChildForParents, "{1}さん　おうちの方へ"},
    {ReportText::kSunday, "日"},
    {ReportText::kMonday, "月"},
    {ReportText::kTuesday, "火"},
    {ReportText::kWednesday, "水"},
    {ReportText::kThursday, "木"},
    {ReportText::kFriday, "金"},
    {ReportText::kSaturday, "土"},
    {ReportText::kDate, "{1}月{2}日（{3}）"},
    {ReportText::kShortDate, "{1}月{2}日"},
    {ReportText::kAxisDate, "{1}/{2}"},
    {ReportText::kLastPracticeLabel, "さいごに練習した日"},
    {ReportText::kLastPracticeMore, "{1}年、{2}ごろ"},
    {ReportText::kDaysLabel, "30日のうち練習した日"},
    {ReportText::kDaysValue, "{1}日"},
    {ReportText::kQuestionsLabel, "30日間に答えた問題"},
    {ReportText::kQuestionsValue, "{1}問"},
    {ReportText::kQuestionsMore, "1回目で正解 {1}%"},
    {ReportText::kSetsLabel, "30日間に終えたセット"},
    {ReportText::kSetsValue, "{1}回"},
    {ReportText::kGridHeading, "九九の表：ひとつずつのようす"},
    {ReportText::kMasteredName, "おぼえた"},
    {ReportText::kMasteredRule, "さいごの3回とも1回目で正解"},
    {ReportText::kGettingName, "もう少し"},
    {ReportText::kGettingRule, "さいごに練習した日はまちがえなかった"},
    {ReportText::kMissedName, "まだまちがえる"},
    {ReportText::kMissedRule, "さいごに練習した日に、まちがえた"},
    {ReportText::kNotYetName, "まだ練習していない"},
    {ReportText::kNotYetRule, "記録にまだない"},
    {ReportText::kLegendEntry, "{1}：{2}"},
    {ReportText::kNoLogNote,
     "練習の記録はまだありません。これまでにまちがえた回数だけを表にしています。"},
    {ReportText::kColumnHead, "×{1}"},
    {ReportText::kRowHead, "{1}の段"},
    {ReportText::kFact, "{1}×{2}"},
    {ReportText::kCellTitle, "{1}＝{2}：{3}"},
    {ReportText::kCellTimesAsked, "{1}（記録に {2}回）"},
    {ReportText::kCellNoLog, "記録なし"},
    {ReportText::kCellMistakes, "まちがい {1}"},
    {ReportText::kMistakesNote,
     "「まちがい」は、終わりまで練習したセットでこれまでにまちがえた回数です"
     "（メニューの DATA CLEAR で 0 にもどります）。"},
    {ReportText::kNextHeading, "つぎに練習したい問題"},
    {ReportText::kNothingToPractise, "いま、まちがえている問題はありません。よくできています。"},
    {ReportText::kNextFact, "{1}＝{2}"},
    {ReportText::kNextRecentWrong, "　さいごの{1}回でまちがい {2}回"},
    {ReportText::kNextLifetimeWrong, "　これまでにまちがい {1}回"},
    {ReportText::kNextSet, "メニューの「{1}」で、この問題をまとめて練習できます。"},
    {ReportText::kNextReview, "「おさらい」では、これまでにまちがえた問題だけが出ます。"},
    {ReportText::kDaysHeading, "練習のようす：{1}から{2}までの30日間"},
    {ReportText::kChartQuestions, "答えた問題の数（問）"},
    {ReportText::kUnitQuestions, "問"},
    {ReportText::kChartFirstTry, "1回目で正解したわりあい（%）"},
    {ReportText::kUnitPercent, "%"},
    {ReportText::kChartSeconds, "1問にかかった時間（中央値、秒）"},
    {ReportText::kUnitSeconds, "秒"},
    {ReportText::kBarTitle, "{1}：{2}{3}"},
    {ReportText::kFinishedLabel, "終えたセット："},
    {ReportText::kNoFinishedSets, "この30日間に終わりまで練習したセットは、まだありません。"},
    {ReportText::kFinishedCount, "この30日間に{1}回："},
    {ReportText::kFinishedJoin, "、"},
    {ReportText::kFinishedSet, "{1} {2}回"},
    {ReportText::kFinishedEnd, "。"},
    {ReportText::kFinishedEver, "記録ぜんぶでは{1}回です。"},
    {ReportText::kSet2, "２のだん"},
    {ReportText::kSet3, "３のだん"},
    {ReportText::kSet4, "４のだん"},
    {ReportText::kSet5, "５のだん"},
    {ReportText::kSet6, "６のだん"},
    {ReportText::kSet7, "７のだん"},
    {ReportText::kSet8, "８のだん"},
    {ReportText::kSet9, "９のだん"},
    {ReportText::kSet25, "２・５のだん"},
    {ReportText::kSet34, "３・４のだん"},
    {ReportText::kSet2345, "２３４５のだん"},
    {ReportText::kSet67, "６・７のだん"},
    {ReportText::kSet89, "８・９のだん"},
    {ReportText::kSet6789, "６７８９のだん"},
    {ReportText::kSet29, "２〜９のだん"},
    {ReportText::kSetReview, "おさらい"},
    {ReportText::kNothingYet,
     "まだ練習の記録がありません。九九の練習をすると、ここにそのようすが出ます。"},
};

// Values are matched by position, so they must follow the member order of LanguageTexts. Each
// table has its own key type, so two swapped tables would not compile. The spans copy nothing:
// they view the arrays above, which last for the whole run.
constexpr LanguageTexts kJapanese = {
    Language::kJapanese,
    ScreenNumbers::kFullWidth,
    kMenu,
    kBoard,
    kResults,
    kNotices,
    kErrors,
    kReport,
};

}  // namespace

// kJapanese is local to this file, so other files reach it through this function. TextsOf also
// ends here for a value outside the enum.
const LanguageTexts& JapaneseTexts() {
  return kJapanese;
}

}  // namespace kuku
