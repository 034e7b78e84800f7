// The drill's texts in the machine's language, and the boxes of the text layer they stand
// in, screen by screen: a text's column follows from its box and its width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/text_box.h"
#include "texts/texts.h"

namespace kuku {

template <typename Key>
std::string_view Said(const Machine& m, Key key) {
  return Say(m.language, key);
}

// A number as the language writes it on the screen: "　７" in Japanese.
std::string ScreenNumber(Language language, int n);

// The menu: the emblem's title lines (1..3), a button's label, the two lines under the panel.
TextBox MenuTitleBox(int line);
TextBox MenuLabelBox(int item);
TextBox MenuHowToChooseBox();
TextBox MenuHowToPressBox();

// The board.
inline constexpr TextBox kStopLine1Box{68, 1, 10, Align::kCentre};
inline constexpr TextBox kStopLine2Box{68, 2, 10, Align::kCentre};
inline constexpr TextBox kQuestionNumberBox{1, 1, 22, Align::kLeft};
// Praise and consolation share one place beside the problem, inside the praise's circles.
inline constexpr TextBox kWordBox{45, 4, 8, Align::kCentre};

// The result screens: three lines in the middle of the figure.
inline constexpr TextBox kPointsBox{28, 9, 33, Align::kLeft};
inline constexpr TextBox kTimeBox{28, 11, 33, Align::kLeft};
inline constexpr TextBox kLastLineBox{28, 13, 33, Align::kLeft};

inline constexpr TextBox kEmptyReviewBox{10, 10, 70, Align::kLeft};
// Inside the closing screen's inner box.
inline constexpr TextBox kGoodbyeBox{29, 10, 22, Align::kCentre};
// A run-time error's message, alone on the screen.
inline constexpr TextBox kErrorBox{1, 12, kTextColumns, Align::kCentre};

// Every text of the drill's screens in a language as it shows at its widest (numbers at
// their largest), with its box: for the check that each fits.
struct PlacedText {
  std::string name;
  TextBox box;
  std::string text;
};
std::vector<PlacedText> DrillTextsInBoxes(Language language);

}  // namespace kuku
