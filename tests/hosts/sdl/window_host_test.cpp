// Pointers that report positions: an absolute pointer's moves and presses, touches taken as
// taps at the touched screen pixel, and the refusal to open a window with no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "hosts/sdl/window_host.h"
#include "hosts/sdl/window_input.h"

namespace kuku {
namespace {

using Kind = InputEvent::Kind;

// An input event as the test lists it: kind, x, y and, for a button, which.
struct Seen {
  Kind kind;
  int x = 0, y = 0;
  MouseButton button = MouseButton::kLeft;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Taken(const std::vector<SDL_Event>& events, const PointerInput& pointer) {
  std::vector<InputEvent> arrived;
  for (const SDL_Event& event : events) EXPECT_TRUE(TakeMouseEvent(event, pointer, arrived));
  std::vector<Seen> seen;
  for (const InputEvent& e : arrived) seen.push_back({e.kind, e.x, e.y, e.button});
  return seen;
}

SDL_Event MouseAt(int x, int y, int dx = 0, int dy = 0, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

SDL_Event Press(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A 1920 x 1080 window showing the screen at twice its size, centred: 1280 x 800 from (320, 140).
PointerInput FullHd(bool absolute = false) {
  PointerInput pointer;
  pointer.absolute = absolute;
  pointer.window_width = 1920;
  pointer.window_height = 1080;
  pointer.picture = {320, 140, 1280, 800};
  return pointer;
}

TEST(PointerInputTest, AnAbsolutePointerMovesToItsPlaceAndPressesThere) {
  const MouseButton kLeft = MouseButton::kLeft, kRight = MouseButton::kRight;
  // Window pixel (1232, 732) is screen pixel (456, 296) of the picture twice the size.
  EXPECT_EQ(Taken({MouseAt(330, 150, 5, 5), MouseAt(900, 500, 290, 180),
                   Press(SDL_MOUSEBUTTONDOWN, 1232, 732), Press(SDL_MOUSEBUTTONUP, 1233, 733),
                   Press(SDL_MOUSEBUTTONDOWN, 1900, 10, SDL_BUTTON_RIGHT)},
                  FullHd(true)),
            (std::vector<Seen>{{Kind::kMoveTo, 456, 296},  // the moves of a tick: the last
                               {Kind::kButtonDown, 0, 0, kLeft},
                               {Kind::kMoveTo, 456, 296},
                               {Kind::kButtonUp, 0, 0, kLeft},
                               {Kind::kMoveTo, 639, 0},  // beside the picture: its edge
                               {Kind::kButtonDown, 0, 0, kRight}}));
  EXPECT_EQ(Taken({MouseAt(0, 1079)}, FullHd(true)), (std::vector<Seen>{{Kind::kMoveTo, 0, 399}}));
  // The captured mouse gives its counts, whatever its place.
  EXPECT_EQ(Taken({MouseAt(10, 20, 5, -2), MouseAt(300, 200, 1, 1)}, FullHd(false)),
            (std::vector<Seen>{{Kind::kMotion, 6, -1}}));
}

TEST(PointerInputTest, ATouchIsATapAtTheTouchedPixel) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Seen> taken;
  };
  const float kX = (320 + 456 * 2 + 1) / 1920.0f;  // screen pixel (456, 296) of the picture
  const float kY = (140 + 296 * 2 + 1) / 1080.0f;
  for (const Case& c : std::vector<Case>{
           {"a tap",
            {Finger(SDL_FINGERDOWN, kX, kY), Finger(SDL_FINGERUP, kX, kY)},
            {{Kind::kMoveTo, 456, 296},
             {Kind::kButtonDown},
             {Kind::kMoveTo, 456, 296},
             {Kind::kButtonUp}}},
           {"the corners",
            {Finger(SDL_FINGERDOWN, 320.5f / 1920, 140.5f / 1080),
             Finger(SDL_FINGERMOTION, 1599.5f / 1920, 939.5f / 1080)},
            {{Kind::kMoveTo, 0, 0}, {Kind::kButtonDown}, {Kind::kMoveTo, 639, 399}}},
           {"beside the picture: nothing, but a lift still releases",
            {Finger(SDL_FINGERDOWN, 0.05f, 0.5f), Finger(SDL_FINGERMOTION, 0.5f, 0.01f),
             Finger(SDL_FINGERUP, 0.99f, 0.5f)},
            {{Kind::kButtonUp}}},
           {"the mouse SDL makes of touches is no second input",
            {MouseAt(5, 5, 3, 3, SDL_TOUCH_MOUSEID),
             Press(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
            {}},
       }) {
    EXPECT_EQ(Taken(c.events, FullHd()), c.taken) << c.what;
  }
}

TEST(PointerInputTest, TouchedPixelFollowsThePictureInTheWindow) {
  PointerInput pointer;  // the screen filling a 640 x 400 window
  EXPECT_EQ(TouchedPixel(0.0f, 0.0f, pointer)->x, 0);
  const std::optional<SDL_Point> middle = TouchedPixel(0.5f, 0.5f, pointer);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->x, 320);
  EXPECT_EQ(middle->y, 200);
  EXPECT_FALSE(TouchedPixel(1.0f, 0.5f, pointer));
  pointer.picture.w = 0;  // a window not shown yet
  EXPECT_FALSE(TouchedPixel(0.5f, 0.5f, pointer));
}

TEST(MissingDisplayTest, NoDisplayAndNoDriverAskedForIsRefused) {
  EXPECT_NE(MissingDisplay(nullptr, nullptr, nullptr).find("no display"), std::string::npos);
  EXPECT_NE(MissingDisplay("", "", "").find("--headless"), std::string::npos);
  EXPECT_EQ(MissingDisplay(nullptr, ":0", nullptr), "");
  EXPECT_EQ(MissingDisplay(nullptr, nullptr, "wayland-0"), "");
  EXPECT_EQ(MissingDisplay("kmsdrm", nullptr, nullptr), "");  // a console asked for by name
}

TEST(WindowOptionsTest, TheAbsolutePointerIsAskedForOrRemembered) {
  ::unsetenv("KUKU_ABSOLUTE_POINTER");
  HostArguments none;
  EXPECT_FALSE(WindowOptionsFrom(none).absolute_pointer);
  EXPECT_TRUE(WindowOptionsFrom(none).full_screen);
  HostArguments asked;
  asked.Set("--absolute-pointer", "");
  asked.Set("--window", "");
  EXPECT_TRUE(WindowOptionsFrom(asked).absolute_pointer);
  EXPECT_FALSE(WindowOptionsFrom(asked).full_screen);
  for (const auto& [value, absolute] : {std::pair{"1", true}, {"0", false}, {"", false}}) {
    ::setenv("KUKU_ABSOLUTE_POINTER", value, 1);
    EXPECT_EQ(WindowOptionsFrom(none).absolute_pointer, absolute) << "'" << value << "'";
  }
  ::unsetenv("KUKU_ABSOLUTE_POINTER");
}

}  // namespace
}  // namespace kuku
