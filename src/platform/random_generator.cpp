/*
 * Draws pseudo-random numbers from a 24-bit state that both kinds of draw advance through the same
 * step; seeding keeps the low byte, so the sequence after it still depends on earlier draws.
 */
#include "platform/random_generator.h"

#include <cstring>

namespace kuku {

uint32_t RandomGenerator::Step() {
  // The 32-bit product may wrap, but the low 24 bits that the mask keeps stay exact.
  state_ = (state_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return state_;
}

float RandomGenerator::Next() {
  return static_cast<float>(Step()) / 16777216.0f;
}

int RandomGenerator::NextBelow(int count) {
  const uint64_t s = Step();
  // With count 6, the largest state 0xFFFFFF gives 100663290 >> 24 = 5.
  return static_cast<int>((s * static_cast<uint64_t>(count)) >> 24);
}

void RandomGenerator::Seed(double value) {
  uint64_t bits = 0;  // the double's bits, as std::bit_cast gives them
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  const uint32_t mixed = static_cast<uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFFu);
  state_ = (state_ & 0xFFu) | (mixed << 8);
}

}  // namespace kuku
