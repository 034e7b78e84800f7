/*
 * Joins mouse motion into the input of a tick and reads the local date.
 */
#include "platform/host.h"

#include <ctime>

namespace kuku {

void AddMotion(std::vector<InputEvent>& arrived, int dx, int dy) {
  // Only the last event is added to, so motion keeps its order around button presses.
  if (!arrived.empty() && arrived.back().kind == InputEvent::Kind::kMotion) {
    arrived.back().x += dx;
    arrived.back().y += dy;
  } else {
    arrived.push_back(InputEvent::Motion(dx, dy));
  }
}

CalendarDate Host::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace kuku
