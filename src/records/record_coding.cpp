/*
 * Turns bytes into Base64 text and back, and computes their CRC-32. Both directions of Base64 work
 * on groups of three bytes and four characters, with the short group at the end handled apart; the
 * decoder looks characters up in a table derived from the encoder's alphabet, so the two cannot
 * disagree. The checksum runs on tables built at compile time, eight bytes a step and then byte by
 * byte for what is left.
 */
#include "records/record_coding.h"

#include <array>

namespace kuku {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 marks a byte outside the alphabet; '=' is one of them, so padding in the wrong place is
// refused like any stray character.
constexpr std::array<int, 256> DecodeTable() {
  std::array<int, 256> table{};
  table.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}

// Eight tables, so that the checksum takes eight bytes a step ("slicing by 8"): a class of
// records is gigabytes of them.
constexpr std::array<std::array<uint32_t, 256>, 8> CrcTables() {
  std::array<std::array<uint32_t, 256>, 8> tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  // Entry n of table t is the effect of byte n with t zero bytes after it, each derived from the
  // table before; table 0 must be complete first.
  for (uint32_t n = 0; n < 256; ++n) {
    for (size_t t = 1; t < 8; ++t) {
      tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xff];
    }
  }
  return tables;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(v >> shift) & 63];
  }
  // One byte left gives two characters and "==", two give three and "=": "A" becomes "QQ==", "AB"
  // becomes "QUI=".
  if (const size_t rest = bytes.size() - i; rest > 0) {
    uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string bytes;
  if (!Base64DecodeInto(text, bytes)) return std::nullopt;
  return bytes;
}

bool Base64DecodeInto(std::string_view text, std::string& bytes) {
  static constexpr std::array<int, 256> kTable = DecodeTable();
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  // A text that is not empty has at least four characters here, so size() - 2 is in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const size_t start = bytes.size();
  // Room for three bytes a group, the most there can be; the resize at the end cuts what padding
  // left unused, so "QQ==" takes 3 and keeps 1.
  bytes.resize(start + text.size() / 4 * 3);
  char* out = bytes.data() + start;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const size_t whole = text.size() - (padding > 0 ? 4 : 0);
  for (size_t i = 0; i < whole; i += 4) {
    const int a = kTable[in[i]], b = kTable[in[i + 1]], c = kTable[in[i + 2]],
              d = kTable[in[i + 3]];
    // Only -1 has the sign bit set, so one test of the four joined finds any bad character.
    if ((a | b | c | d) < 0) return false;
    const uint32_t v = static_cast<uint32_t>(a << 18 | b << 12 | c << 6 | d);
    *out++ = static_cast<char>(v >> 16);
    *out++ = static_cast<char>(v >> 8 & 0xff);
    *out++ = static_cast<char>(v & 0xff);
  }
  if (padding > 0) {
    const unsigned char* last = in + whole;
    const int a = kTable[last[0]], b = kTable[last[1]];
    const int c = padding == 2 ? (last[2] == '=' ? 0 : -1) : kTable[last[2]];
    if ((a | b | c) < 0) return false;
    const uint32_t v = static_cast<uint32_t>(a << 18 | b << 12 | c << 6);
    *out++ = static_cast<char>(v >> 16);
    if (padding == 1) *out++ = static_cast<char>(v >> 8 & 0xff);
  }
  bytes.resize(static_cast<size_t>(out - bytes.data()));
  return true;
}

uint32_t Crc32(std::string_view bytes) {
  static constexpr std::array<std::array<uint32_t, 256>, 8> kTables = CrcTables();
  // Starts from all ones and is inverted at the end, as the standard CRC-32 is; no bytes at all
  // give 0.
  uint32_t c = 0xFFFFFFFFu;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    // The word is put together byte by byte, lowest first, so the result does not depend on the
    // machine's byte order.
    const uint32_t low =
        c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
    // The first of the eight bytes has seven after it and so uses table 7, the last uses table 0.
    // Of the nine bytes "123456789" this step takes eight and the loop below the ninth, giving
    // 0xCBF43926.
    c = kTables[7][low & 0xff] ^ kTables[6][low >> 8 & 0xff] ^ kTables[5][low >> 16 & 0xff] ^
        kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^
        kTables[0][p[7]];
  }
  for (; n > 0; --n, ++p) c = kTables[0][(c ^ *p) & 0xff] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace kuku
