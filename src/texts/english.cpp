// Every text in English, screen by screen: short words a child reads, in the boxes the
// Japanese stands in.

#include "texts/texts.h"

namespace kuku {

namespace {

// Items 1 to 8 are the single tables, each one number ahead of its item: kItem1 is the 2 times
// table, kItem8 the 9 times table. The names of the practice sets must stay the same as the kSet
// texts in kReport, since the report sends a parent to the menu by those words; it also quotes
// “Clear record” and “Mistakes”. The spaces around kHowToChoose bring it to 26 characters, the
// length of kHowToPress, so that the shorter line sits centred above the longer one. Changing
// either wording means counting again.
constexpr TextEntry<MenuText> kMenu[] = {
    {MenuText::kTitle1, "Times"},
    {MenuText::kTitle2, "tables"},
    {MenuText::kTitle3, "practice"},
    {MenuText::kItem1, "2 times table"},
    {MenuText::kItem2, "3 times table"},
    {MenuText::kItem3, "4 times table"},
    {MenuText::kItem4, "5 times table"},
    {MenuText::kItem5, "6 times table"},
    {MenuText::kItem6, "7 times table"},
    {MenuText::kItem7, "8 times table"},
    {MenuText::kItem8, "9 times table"},
    {MenuText::kItem9, "Clear record"},
    {MenuText::kItem10, "2 & 5 tables"},
    {MenuText::kItem11, "3 & 4 tables"},
    {MenuText::kItem12, "2 to 5 tables"},
    {MenuText::kItem13, "6 & 7 tables"},
    {MenuText::kItem14, "8 & 9 tables"},
    {MenuText::kItem15, "6 to 9 tables"},
    {MenuText::kItem16, "All tables"},
    {MenuText::kItem17, "Mistakes"},
    {MenuText::kItem18, "The end"},
    {MenuText::kHowToChoose, "  Choose with the mouse   "},
    {MenuText::kHowToPress, "Then press the left button"},
};

// {1} marks the place of a value: for 7, kQuestionNumber reads “Question 7”. The mark has to stay
// in the text, or the number is lost from it.
constexpr TextEntry<BoardText> kBoard[] = {
    {BoardText::kStopLine1, "To stop:"},          {BoardText::kStopLine2, "Esc key"},
    {BoardText::kQuestionNumber, "Question {1}"}, {BoardText::kPraise, "Great!"},
    {BoardText::kConsolation, "Almost!"},
};

// The entries ending in One hold the wording for a count of one, which English needs for its
// singular: “Time: 1 second” beside “Time: 45 seconds”. The two kProblemsLeft texts are equal
// because “more to go” reads the same for 1 and for 5.
constexpr TextEntry<ResultText> kResults[] = {
    {ResultText::kRoundPoints, "You got {1} points."},
    {ResultText::kRoundTime, "Time: {1} seconds"},
    {ResultText::kRoundTimeOne, "Time: {1} second"},
    {ResultText::kProblemsLeft, "{1} more to go"},
    {ResultText::kProblemsLeftOne, "{1} more to go"},
    {ResultText::kSetPoints, "You got {1} points!"},
    {ResultText::kSetTime, "Time: {1} seconds"},
    {ResultText::kSetTimeOne, "Time: {1} second"},
    {ResultText::kSetPraise, "Brilliant! Well done!!"},
};

// “Mistakes” here is the word the menu uses for that set, so the two should change together.
constexpr TextEntry<NoticeText> kNotices[] = {
    {NoticeText::kEmptyReview, "You have no mistakes to practise."},
    {NoticeText::kGoodbye, "See you again soon!"},
};

// The messages leave out a closing stop because kNumber is worded to follow one of them, which is
// also why it begins with a space: “The disk is full (ERR=5)” for the number 5.
constexpr TextEntry<ErrorText> kErrors[] = {
    {ErrorText::kOutOfRange, "A number is out of range"},
    {ErrorText::kOutOfMemory, "Not enough memory"},
    {ErrorText::kFileNotFound, "A file is missing"},
    {ErrorText::kBadFileMode, "A file cannot be used"},
    {ErrorText::kDiskFull, "The disk is full"},
    {ErrorText::kPathNotFound, "A folder is missing"},
    {ErrorText::kOther, "Something went wrong"},
    {ErrorText::kNumber, " (ERR={1})"},
};

// The numbers in braces name a value, not its position, so a language may reorder or drop values:
// kNextRecentWrong with {1} as 5 and {2} as 2 reads “wrong in 2 of the last 5”, and kDate leaves
// out {1}. Spaces at the ends of texts belong to them, since parts are joined: kBarTitle puts none
// before {3}, so “ s” brings its own, giving “4 s”, while “%” gives “80%”. Wordings such as
// “wrong: {1}” suit any count and need no singular entry.
constexpr TextEntry<ReportText> kReport[] = {
    {ReportText::kTitle, "Times tables practice"},
    {ReportText::kForParents, "for parents"},
    {ReportText::kChildTitle, "{1}: times tables practice"},
    {ReportText::kChildForParents, "{1} — for parents"},
    {ReportText::kSunday, "Sun"},
    {ReportText::kMonday, "Mon"},
    {ReportText::kTuesday, "Tue"},
    {ReportText::kWednesday, "Wed"},
    {ReportText::kThursday, "Thu"},
    {ReportText::kFriday, "Fri"},
    {ReportText::kSaturday, "Sat"},
    {ReportText::kJanuary, "January"},
    {ReportText::kFebruary, "February"},
    {ReportText::kMarch, "March"},
    {ReportText::kApril, "April"},
    {ReportText::kMay, "May"},
    {ReportText::kJune, "June"},
    {ReportText::kJuly, "July"},
    {ReportText::kAugust, "August"},
    {ReportText::kSeptember, "September"},
    {ReportText::kOctober, "October"},
    {ReportText::kNovember, "November"},
    {ReportText::kDecember, "December"},
    {ReportText::kDate, "{3} {2} {4}"},
    {ReportText::kShortDate, "{2} {3}"},
    {ReportText::kAxisDate, "{2}/{1}"},
    {ReportText::kLastPracticeLabel, "Last practice"},
    {ReportText::kLastPracticeMore, "{1}, at about {2}"},
    {ReportText::kDaysLabel, "Days practised of 30"},
    {ReportText::kDaysValue, "{1}"},
    {ReportText::kQuestionsLabel, "Questions in 30 days"},
    {ReportText::kQuestionsValue, "{1}"},
    {ReportText::kQuestionsMore, "right first time: {1}%"},
    {ReportText::kSetsLabel, "Sets finished in 30 days"},
    {ReportText::kSetsValue, "{1}"},
    {ReportText::kGridHeading, "The times tables, fact by fact"},
    {ReportText::kMasteredName, "Learnt"},
    {ReportText::kMasteredRule, "right first time the last 3 times"},
    {ReportText::kGettingName, "Nearly there"},
    {ReportText::kGettingRule, "no mistakes on the last day practised"},
    {ReportText::kMissedName, "Still missed"},
    {ReportText::kMissedRule, "missed on the last day practised"},
    {ReportText::kNotYetName, "Not practised yet"},
    {ReportText::kNotYetRule, "not in the log yet"},
    {ReportText::kLegendEntry, "{1}: {2}"},
    {ReportText::kNoLogNote,
     "There is no practice log yet. The table shows only how many times each fact was "
     "answered wrongly."},
    {ReportText::kColumnHead, "×{1}"},
    {ReportText::kRowHead, "{1} times"},
    {ReportText::kFact, "{1}×{2}"},
    {ReportText::kCellTitle, "{1}={2}: {3}"},
    {ReportText::kCellTimesAsked, "{1} (asked: {2})"},
    {ReportText::kCellNoLog, "no log"},
    {ReportText::kCellMistakes, "wrong: {1}"},
    {ReportText::kMistakesNote,
     "“Wrong” counts the mistakes made in every set practised to its end (“Clear record” "
     "on the menu sets it back to 0)."},
    {ReportText::kNextHeading, "What to practise next"},
    {ReportText::kNothingToPractise, "No fact is being missed at the moment. Well done!"},
    {ReportText::kNextFact, "{1}={2}"},
    {ReportText::kNextRecentWrong, " — wrong in {2} of the last {1}"},
    {ReportText::kNextLifetimeWrong, " — wrong so far: {1}"},
    {ReportText::kNextSet, "“{1}” on the menu practises all of these."},
    {ReportText::kNextReview, " “Mistakes” asks only the facts ever answered wrongly."},
    {ReportText::kDaysHeading, "Practice from {1} to {2} (30 days)"},
    {ReportText::kChartQuestions, "Questions answered"},
    {ReportText::kUnitQuestions, " questions"},
    {ReportText::kChartFirstTry, "Right first time (%)"},
    {ReportText::kUnitPercent, "%"},
    {ReportText::kChartSeconds, "Seconds a question took (median)"},
    {ReportText::kUnitSeconds, " s"},
    {ReportText::kBarTitle, "{1}: {2}{3}"},
    {ReportText::kFinishedLabel, "Sets finished: "},
    {ReportText::kNoFinishedSets, "no set was practised to its end in these 30 days."},
    {ReportText::kFinishedCount, "{1} in these 30 days: "},
    {ReportText::kFinishedJoin, ", "},
    {ReportText::kFinishedSet, "{1} ×{2}"},
    {ReportText::kFinishedEnd, "."},
    {ReportText::kFinishedEver, " {1} in the whole log."},
    {ReportText::kSet2, "2 times table"},
    {ReportText::kSet3, "3 times table"},
    {ReportText::kSet4, "4 times table"},
    {ReportText::kSet5, "5 times table"},
    {ReportText::kSet6, "6 times table"},
    {ReportText::kSet7, "7 times table"},
    {ReportText::kSet8, "8 times table"},
    {ReportText::kSet9, "9 times table"},
    {ReportText::kSet25, "2 & 5 tables"},
    {ReportText::kSet34, "3 & 4 tables"},
    {ReportText::kSet2345, "2 to 5 tables"},
    {ReportText::kSet67, "6 & 7 tables"},
    {ReportText::kSet89, "8 & 9 tables"},
    {ReportText::kSet6789, "6 to 9 tables"},
    {ReportText::kSet29, "All tables"},
    {ReportText::kSetReview, "Mistakes"},
    {ReportText::kNothingYet,
     "No practice yet. Once your child practises the times tables, this page shows how it "
     "goes."},
};

// Filled by position: the language, its way of showing numbers, then the six tables in the order
// they stand in above. Being constexpr, it is complete before the program starts, so code that
// runs during start-up can already use it.
constexpr LanguageTexts kEnglish = {
    Language::kEnglish, ScreenNumbers::kPlain, kMenu, kBoard, kResults, kNotices, kErrors, kReport,
};

}  // namespace

// The way to these texts from other source files, since the tables and kEnglish are local to this
// one. Each call returns the same constant object, which lasts as long as the program, so a caller
// may keep the reference and has nothing to free.
const LanguageTexts& EnglishTexts() {
  return kEnglish;
}

}  // namespace kuku
