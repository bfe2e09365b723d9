#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// URL encoding of texts and of form fields (application/x-www-form-urlencoded), and decoding
// of url-encoded name/value pairs such as the game server's replies.
class UrlCoding {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") becomes %XX with
  // upper-case hex digits; a blank becomes "%20".
  static std::string encode(std::string_view text);

  // %XX becomes its byte and "+" a blank. A "%" without two hex digits after it is malformed.
  static std::optional<std::string> decode(std::string_view text);

  // "name=value" pairs joined by "&", names and values encoded.
  static std::string encodeForm(const Pairs& fields);

  // The pairs of a url-encoded text, in order (a name given twice appears twice). Empty
  // segments (as in "a=1&&b=2" or a trailing "&") are skipped; a segment without "=" or a
  // malformed escape makes the whole text malformed: no pairs and a log line.
  static std::optional<Pairs> decodePairs(std::string_view text);
};

}  // namespace platform
