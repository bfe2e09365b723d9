/*
 * Converts between raw bytes and their percent-escaped form, one text at a time or as name=value
 * lists. Names and values are escaped before joining, and lists are split before unescaping, so an
 * escaped "&" or "=" inside a value never acts as a separator. Malformed input yields nullopt
 * rather than a partial result.
 */
#include "platform/io/UrlCoding.h"

#include "platform/io/Log.h"

namespace platform {

namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string UrlCoding::encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that byte 0xC3 gives the digits C and 3; a negative char would index outside
    // the table.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> UrlCoding::decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must be there: "%4" fails with 2 >= 2, "%41" passes with 2 < 3.
      if (i + 2 >= text.size()) return std::nullopt;
      const int h = hexValue(text[i + 1]);
      const int l = hexValue(text[i + 2]);
      if (h < 0 || l < 0) return std::nullopt;
      out += static_cast<char>(h * 16 + l);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string UrlCoding::encodeForm(const Pairs& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least "=", so out is empty only before the first.
    if (!out.empty()) out += '&';
    out += encode(name);
    out += '=';
    out += encode(value);
  }
  return out;
}

std::optional<UrlCoding::Pairs> UrlCoding::decodePairs(std::string_view text) {
  Pairs pairs;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view segment = text.substr(start, end - start);
    // At the last segment end is text.size(), so start goes one past it and the loop ends; an
    // empty text thus gives an empty list, not nullopt.
    start = end + 1;
    if (segment.empty()) continue;
    const size_t eq = segment.find('=');
    if (eq == std::string_view::npos) {
      logWarning("url", "not url-encoded pairs: a segment has no \"=\"");
      return std::nullopt;
    }
    auto name = decode(segment.substr(0, eq));
    auto value = decode(segment.substr(eq + 1));
    if (!name || !value) {
      logWarning("url", "not url-encoded pairs: a malformed escape");
      return std::nullopt;
    }
    pairs.emplace_back(std::move(*name), std::move(*value));
  }
  return pairs;
}

}  // namespace platform
