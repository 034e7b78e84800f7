// The keys of every text the program shows, screen by screen. Each language's file gives
// each key its text (texts/japanese.cpp); where a text stands is the screen's own business.
#pragma once

namespace kuku {

// The menu: the emblem's three title lines, the 18 buttons' labels in item order, and the
// two lines under the panel.
enum class MenuText {
  kTitle1,
  kTitle2,
  kTitle3,
  kItem1,  // kItem1 + (item - 1) for items 1..18
  kItem2,
  kItem3,
  kItem4,
  kItem5,
  kItem6,
  kItem7,
  kItem8,
  kItem9,
  kItem10,
  kItem11,
  kItem12,
  kItem13,
  kItem14,
  kItem15,
  kItem16,
  kItem17,
  kItem18,
  kHowToChoose,
  kHowToPress,
  kCount
};

// The board: the Escape hint, the question number ({1}: the number), praise, consolation.
enum class BoardText { kStopLine1, kStopLine2, kQuestionNumber, kPraise, kConsolation, kCount };

// A round's result and a set's completion; {1} is the number each line shows. The "One"
// forms are for the number 1, where a language says it differently.
enum class ResultText {
  kRoundPoints,
  kRoundTime,
  kRoundTimeOne,
  kProblemsLeft,
  kProblemsLeftOne,
  kSetPoints,
  kSetTime,
  kSetTimeOne,
  kSetPraise,
  kCount
};

// A review with no mistaken problems, and the closing screen.
enum class NoticeText { kEmptyReview, kEmptyToday, kGoodbye, kCount };

// The chooser of children on the desktop, and its screen for a new child's name: the title,
// today's practice beside a name ({1}: its facts), the buttons, what typing a name says.
enum class ChooserText {
  kTitle,
  kToday,
  kTodayDone,
  kAdd,
  kMore,
  kNamePrompt,
  kNameOk,
  kNameBack,
  kNameRefused,
  kNameHint,
  kCount
};

// The run-time error messages; kNumber ({1}: the error number) follows each.
enum class ErrorText {
  kOutOfRange,
  kOutOfMemory,
  kFileNotFound,
  kBadFileMode,
  kDiskFull,
  kPathNotFound,
  kOther,
  kNumber,
  kCount
};

// The parents' report.
enum class ReportText {
  kTitle,
  kForParents,
  kChildTitle,       // a child's record: the title with the child's name
  kChildForParents,  // and the heading's
  kStorageKept,      // the browser's storage of the record, where the page was made
  kStorageMayBeCleared,
  kStorageNotKept,
  kClearedKept,  // DATA CLEAR's kept progress is in the folder, and how to bring it back
  kMadeOn,       // {1} year, {2} month, {3} day, {4} weekday, {5} the month's name
  kSunday,       // kSunday + weekday, 0..6 from Sunday
  kMonday,
  kTuesday,
  kWednesday,
  kThursday,
  kFriday,
  kSaturday,
  kJanuary,  // kJanuary + month - 1
  kFebruary,
  kMarch,
  kApril,
  kMay,
  kJune,
  kJuly,
  kAugust,
  kSeptember,
  kOctober,
  kNovember,
  kDecember,
  kDate,       // {1} month, {2} day, {3} weekday, {4} the month's name
  kShortDate,  // {1} month, {2} day, {3} the month's name
  kAxisMonth,  // {1} month, {2} the month's name: under a chart's first bar and each month's first
  kLastPracticeLabel,
  kLastPracticeMore,  // {1} year, {2} hours:minutes
  kDaysLabel,
  kDaysValue,  // {1} days
  kQuestionsLabel,
  kQuestionsValue,  // {1} questions
  kQuestionsMore,   // {1} per cent right at the first try
  kSetsLabel,
  kSetsValue,  // {1} sets
  kGridHeading,
  kMasteredName,
  kMasteredRule,
  kGettingName,
  kGettingRule,
  kMissedName,
  kMissedRule,
  kNotYetName,
  kNotYetRule,
  kLegendEntry,   // {1} the state's name, {2} its rule
  kLegendRecent,  // what a cell's large number counts
  kNoLogNote,
  kColumnHead,      // {1} multiplier
  kRowHead,         // {1} table
  kFact,            // {1} x {2}
  kCellTitle,       // {1} fact, {2} product, {3} what the log says
  kCellTimesAsked,  // {1} state's name, {2} times asked, {3} last times, {4} mistakes in them
  kCellNoLog,
  kCellMistakes,  // {1} mistakes since the record was cleared
  kMistakesNote,
  kNextHeading,
  kNothingToPractise,
  kNextFact,            // {1} fact, {2} product
  kNextRecentWrong,     // {1} last times asked, {2} mistakes in them
  kNextRecentOneWrong,  // {1} last times asked, one mistake in them
  kNextOnceWrong,       // asked once, {2} mistakes
  kNextOnceOneWrong,    // asked once, one mistake
  kNextLifetimeWrong,   // {1} mistakes
  kNextSet,             // {1} the set's name
  kNextReview,
  kDaysHeading,  // {1} first day, {2} last day
  kChartQuestions,
  kUnitQuestions,
  kUnitQuestion,  // one question: the bar of a day with a single question
  kChartFirstTry,
  kUnitPercent,
  kChartSeconds,
  kUnitSeconds,
  kBarTitle,     // {1} date, {2} value, {3} unit, {4} the sets practised that day
  kSetsJoin,     // between two sets' names
  kDayListDate,  // the day list's columns, shown in place of the charts on a narrow screen
  kDayListQuestions,
  kDayListFirstTry,
  kDayListSeconds,
  kDayListSets,
  kFinishedLabel,
  kNoFinishedSets,
  kFinishedCount,  // {1} sets
  kFinishedJoin,
  kFinishedSet,  // {1} the set's name, {2} times
  kFinishedEnd,
  kFinishedEver,  // {1} sets
  kSet2,          // the sets as the menu names them, kSet2 + table - 2 for 2..9
  kSet3,
  kSet4,
  kSet5,
  kSet6,
  kSet7,
  kSet8,
  kSet9,
  kSet25,
  kSet34,
  kSet2345,
  kSet67,
  kSet89,
  kSet6789,
  kSet29,
  kSetReview,
  kSetToday,
  kTodayHeading,
  kTodayNothing,
  kTodayMissed,
  kTodayDue,
  kTodayNew,
  kTodaySeparator,
  kCellStep,
  kStepLegend,
  kNothingYet,
  // The class overview for a teacher.
  kClassTitle,
  kClassForTeachers,
  kClassLead,     // {1} children, {2} the class's last day of practice
  kClassLeadOne,  // one child, {2} the last day
  kClassNoRecords,
  kClassHardestHeading,
  kClassHardestItem,   // {1} children still missing, {2} who practised it, {3} per cent
  kClassHardestFloor,  // {1} children at least
  kClassNoneMissed,
  kClassGridHeading,
  kClassGridCell,       // {1} children still missing, {2} who practised it
  kClassGridMistakes,   // {1} the class's mistakes since the records were cleared
  kClassGridUnreached,  // {1} children who have not practised it
  kClassGridNote,
  kClassChildrenHeading,
  kClassColumnName,
  kClassColumnLastDay,
  kClassColumnMastered,
  kClassColumnGetting,
  kClassColumnMissed,
  kClassColumnNotYet,
  kClassColumnSets,
  kClassNoName,
  kClassNoPractice,
  kClassStalled,       // {1} the day, {2} days before the class's last
  kClassChildrenNote,  // {1} the class's last day, {2} days
  kClassGroup,
  kClassSkippedHeading,
  kClassSkippedUnreadable,
  kClassSkippedNotARecord,
  kClassSkippedDamaged,
  kClassSkippedNewer,
  kClassSkippedBadName,
  kClassSkippedSecondCopy,
  // The CSV of the class overview: its header, the class's row.
  kCsvName,
  kCsvFile,
  kCsvLastDay,
  kCsvStalled,  // {1} days
  kCsvSets,
  kCsvFactMistakes,  // {1} the fact: its column of recent mistakes
  kCsvWholeClass,
  kCsvYes,
  kCsvClassFact,  // {1} children still missing, {2} who practised it
  kCount
};

}  // namespace kuku
