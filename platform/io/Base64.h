#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
// Decoding is strict: a text whose length is not a multiple of 4, a character outside the
// alphabet (line breaks and blanks included), padding anywhere but at the end, or padding bits
// that are not zero is malformed. A malformed text gives no bytes and a log line.
class Base64 {
 public:
  static std::string encode(std::span<const uint8_t> bytes);
  static std::string encode(std::string_view bytes);

  static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

}  // namespace platform
