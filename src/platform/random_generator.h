// The machine's random generator: a 24-bit state advanced by a fixed multiply and add.
#pragma once

#include <cstdint>

namespace kuku {

class RandomGenerator {
 public:
  static constexpr uint32_t kInitialState = 0x050000;

  // Advances the state and returns it (0 .. 2^24 - 1); the random value is state / 2^24.
  uint32_t Step();
  // The next random value r, 0 <= r < 1, in steps of 2^-24. For the tests: the program
  // draws with NextBelow.
  float Next();
  // The next value scaled to 0 .. count - 1 exactly: floor(state * count / 2^24) in integers,
  // so it can never round up to count.
  int NextBelow(int count);

  // Bits 8..23 of the state become the exclusive-or of the two most significant 16-bit
  // words of the value's double-precision bit pattern; bits 0..7 stay.
  void Seed(double value);

  uint32_t State() const { return state_; }

 private:
  uint32_t state_ = kInitialState;
};

}  // namespace kuku
