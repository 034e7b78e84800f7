// 16-bit words as the machine keeps them in files and memory: the low byte first.
#pragma once

#include <cstdint>

namespace kuku {

inline uint16_t ReadWord(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline int16_t ReadSignedWord(const uint8_t* bytes) {
  return static_cast<int16_t>(ReadWord(bytes));
}

inline void WriteWord(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value & 0xFF);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace kuku
