/*
 * Places the menu's texts and lists the drill's texts with their boxes, numbers filled in wide,
 * for a check that each fits. DrillTextsInBoxes takes its boxes from the functions above it and
 * from the header's constants. Its numbers go through ScreenNumber, so they have the form the
 * language shows. Nothing here draws or measures: the list is plain data for its caller.
 */
#include "app/screen_texts.h"

#include <limits>

#include "app/menu_layout.h"
#include "platform/runtime_error.h"
#include "platform/text_format.h"

namespace kuku {

std::string ScreenNumber(Language language, int n) {
  if (TextsOf(language).numbers == ScreenNumbers::kPlain) return std::to_string(n);
  return NumberText(n);
}

// The emblem's disc is centred on x = 104: columns 7..20.
TextBox MenuTitleBox(int line) {
  return {7, 7 + 2 * line, 14, Align::kCentre};
}

// A label stands in the text cells of its button, from its top-left corner.
TextBox MenuLabelBox(int item) {
  const Rect button = MenuButton(item);
  // Pixels count from 0 and text cells from 1, hence the + 1. The divisions drop remainders, so a
  // button edge off the cell grid moves the label to the cell holding that edge.
  return {button.left / kTextCellWidth + 1, button.top / kTextCellHeight + 1,
          (button.right - button.left) / kTextCellWidth, Align::kCentre};
}

TextBox MenuHowToChooseBox() {
  return {28, 22, 36, Align::kCentre};
}

TextBox MenuHowToPressBox() {
  return {28, 23, 36, Align::kCentre};
}

std::vector<PlacedText> DrillTextsInBoxes(Language language) {
  std::vector<PlacedText> placed;
  // The text is copied into the entry, so a view of a temporary need only last for the call.
  const auto add = [&placed](std::string name, const TextBox& box, std::string_view text) {
    placed.push_back({std::move(name), box, std::string(text)});
  };
  // The widest number each field can show.
  const std::string widest_number = ScreenNumber(language, std::numeric_limits<int16_t>::min());
  // The caller passes the number that takes the most room in its field, such as 10 for a question
  // number, since a round has at most ten.
  const auto with_number = [&](std::string name, const TextBox& box, std::string_view pattern,
                               int largest) {
    add(std::move(name), box, FilledPattern(pattern, ScreenNumber(language, largest)));
  };

  for (int line = 1; line <= 3; ++line) {
    add("menu title " + std::to_string(line), MenuTitleBox(line),
        Say(language, KeyAfter(MenuText::kTitle1, line - 1)));
  }
  for (int item = 1; item <= kMenuItems; ++item) {
    add("menu item " + std::to_string(item), MenuLabelBox(item), Say(language, MenuItemText(item)));
  }
  add("menu how to choose", MenuHowToChooseBox(), Say(language, MenuText::kHowToChoose));
  add("menu how to press", MenuHowToPressBox(), Say(language, MenuText::kHowToPress));

  add("board stop line 1", kStopLine1Box, Say(language, BoardText::kStopLine1));
  add("board stop line 2", kStopLine2Box, Say(language, BoardText::kStopLine2));
  with_number("board question number", kQuestionNumberBox,
              Say(language, BoardText::kQuestionNumber), 10);
  add("board praise", kWordBox, Say(language, BoardText::kPraise));
  add("board consolation", kWordBox, Say(language, BoardText::kConsolation));

  with_number("round points", kPointsBox, Say(language, ResultText::kRoundPoints), 100);
  with_number("set points", kPointsBox, Say(language, ResultText::kSetPoints), 100);
  for (const auto& [name, key] : {std::pair{"round time", ResultText::kRoundTime},
                                  std::pair{"round time of 1", ResultText::kRoundTimeOne},
                                  std::pair{"set time", ResultText::kSetTime},
                                  std::pair{"set time of 1", ResultText::kSetTimeOne}}) {
    // The times, in both their forms, are filled with -32768, whose sign makes it one character
    // longer than 32767.
    add(name, kTimeBox, FilledPattern(Say(language, key), widest_number));
  }
  with_number("problems left", kLastLineBox, Say(language, ResultText::kProblemsLeft), 72);
  with_number("problem left", kLastLineBox, Say(language, ResultText::kProblemsLeftOne), 1);
  add("set praise", kLastLineBox, Say(language, ResultText::kSetPraise));

  add("empty review", kEmptyReviewBox, Say(language, NoticeText::kEmptyReview));
  add("empty today", kEmptyReviewBox, Say(language, NoticeText::kEmptyToday));
  add("goodbye", kGoodbyeBox, Say(language, NoticeText::kGoodbye));
  // Every error the program raises, and one it has no words of its own for.
  for (const int code :
       std::initializer_list<int>{kIllegalFunctionCall, kOutOfMemory, kFileNotFound, kBadFileMode,
                                  kDiskFull, kPathNotFound, 255}) {
    add("error " + std::to_string(code), kErrorBox, RuntimeErrorMessage(code, language));
  }
  return placed;
}

}  // namespace kuku
