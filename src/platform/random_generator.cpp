#include "platform/random_generator.h"

#include <bit>

namespace kuku {

uint32_t RandomGenerator::Step() {
  state_ = (state_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return state_;
}

float RandomGenerator::Next() {
  return static_cast<float>(Step()) / 16777216.0f;
}

int RandomGenerator::NextBelow(int count) {
  const uint64_t s = Step();
  return static_cast<int>((s * static_cast<uint64_t>(count)) >> 24);
}

void RandomGenerator::Seed(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  const uint32_t mixed = static_cast<uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFFu);
  state_ = (state_ & 0xFFu) | (mixed << 8);
}

}  // namespace kuku
