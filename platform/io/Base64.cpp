/*
 * Turns bytes into Base64 text and back, working through a 24-bit number that holds three bytes or
 * four digits. Encoding picks digits from the alphabet, and decoding looks them up in an inverse
 * table built from that same alphabet at compile time. Decoding stops at the first fault, logs its
 * offset and drops the bytes gathered so far.
 */
#include "platform/io/Base64.h"

#include <array>
#include <string>

#include "platform/io/Log.h"

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable() {
  std::array<int8_t, 256> table{};
  // Zero is the value of 'A', so characters outside the alphabet are marked with -1.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr std::array<int8_t, 256> kTable = makeTable();

std::optional<std::vector<uint8_t>> malformed(const char* why, size_t at) {
  logWarning("base64", std::string("malformed text: ") + why + " at offset " + std::to_string(at));
  return std::nullopt;
}

}  // namespace

std::string Base64::encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const uint32_t n = uint32_t{bytes[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    // The two bytes of "Hi", 0x48 and 0x69, give n = 0x486900 and the digits 18, 6 and 36, so the
    // text is "SGk=".
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string Base64::encode(std::string_view bytes) {
  return encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
  if (text.size() % 4 != 0) return malformed("length is not a multiple of 4", text.size());
  size_t padding = 0;
  // The length check above leaves at least four characters here, so size - 2 stays in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  const size_t dataEnd = text.size() - padding;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int digits = 0;
    for (size_t j = i; j < i + 4; ++j) {
      if (j >= dataEnd) break;  // only the padding of the last group
      // The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
      const int8_t v = kTable[static_cast<uint8_t>(text[j])];
      if (v < 0) return malformed(text[j] == '=' ? "padding before the end" : "character outside the alphabet", j);
      n = (n << 6) | static_cast<uint32_t>(v);
      ++digits;
    }
    // Moves a short group's digits up to the places they hold in a full one, so the same shifts
    // extract the bytes.
    n <<= 6 * (4 - digits);
    if (digits == 4) {
      out.push_back(static_cast<uint8_t>(n >> 16));
      out.push_back(static_cast<uint8_t>(n >> 8));
      out.push_back(static_cast<uint8_t>(n));
    } else if (digits == 3) {
      // The third digit's low two bits belong to no byte: "SGl=" leaves 0x40 here and is refused,
      // while "SGk=" passes.
      if (n & 0xFF) return malformed("padding bits are not zero", i + 2);
      out.push_back(static_cast<uint8_t>(n >> 16));
      out.push_back(static_cast<uint8_t>(n >> 8));
    } else {  // two digits and "=="
      if (n & 0xFFFF) return malformed("padding bits are not zero", i + 1);
      out.push_back(static_cast<uint8_t>(n >> 16));
    }
  }
  return out;
}

}  // namespace platform
