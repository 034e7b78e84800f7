/*
 * Reads the decimal words of a script digit by digit and converts times to ticks, all in integers,
 * so no binary rounding creeps in. A malformed word makes a parser return false.
 */
#include "hosts/headless/script_numbers.h"

#include <algorithm>

#include "platform/host.h"

namespace kuku {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

bool ParseSeconds(std::string_view text, int64_t& nanos) {
  int64_t whole = 0;
  int64_t fraction = 0;
  int64_t scale = kNanosPerSecond;
  bool digits = false;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) return false;
    digits = true;
    if (!point) {
      whole = whole * 10 + (c - '0');
      // Checked at each digit, so a long row of digits is refused before whole can overflow.
      if (whole > kMaxScriptSeconds) return false;
    } else if (scale > 1) {
      scale /= 10;
      fraction += (c - '0') * scale;
    }
  }
  if (!digits) return false;
  nanos = whole * kNanosPerSecond + fraction;
  // Catches a fraction on top of the largest whole number, which the check in the loop lets
  // through.
  return nanos <= kMaxScriptSeconds * kNanosPerSecond;
}

bool ParseCoordinate(std::string_view text, int& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  int64_t magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
    // Clamping at each step keeps any number of digits from overflowing.
    magnitude = std::min<int64_t>(magnitude * 10 + (c - '0'), kMaxCoordinate);
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

uint64_t TicksToReach(int64_t nanos) {
  const auto n = static_cast<uint64_t>(nanos);
  const uint64_t per_second = static_cast<uint64_t>(kNanosPerSecond);
  const uint64_t whole = n / per_second;
  const uint64_t fraction = n % per_second;
  // Adding per_second - 1 rounds up: 10 ms is 0.6 of a tick and gives 1, while exactly 100 ms
  // gives 6.
  return whole * kTicksPerSecond + (fraction * kTicksPerSecond + per_second - 1) / per_second;
}

}  // namespace kuku
