/*
 * Formats countdown seconds and swaps line-break markers for CR, in two stateless helpers that
 * build new strings.
 */
#include "app/Sutility.h"

#include <cmath>
#include <string_view>

namespace mellowcap {

namespace {

void appendTwoDigits(std::string& out, int v) {
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

}  // namespace

std::string Sutility::secHenkan(double seconds) {
  // The countdowns on screen stay below an hour; whole hours are dropped.
  if (!std::isfinite(seconds) || seconds <= 0) return "00:00";
  // Reducing in floating point first keeps the cast within int range for huge inputs; 3725.9
  // leaves 125.9, cut to 125, which gives "02:05".
  const int r = static_cast<int>(std::fmod(seconds, 3600.0));
  std::string out;
  appendTwoDigits(out, r / 60);
  out += ':';
  appendTwoDigits(out, r % 60);
  return out;
}

std::string Sutility::kaigyo_henkan(const std::string& text) {
  static constexpr std::string_view kFullWidthAt = "\xEF\xBC\xA0";  // U+FF20
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '@') {
      out += '\r';
      ++i;
    } else if (text.compare(i, kFullWidthAt.size(), kFullWidthAt) == 0) {
      out += '\r';
      i += kFullWidthAt.size();
    } else {
      // Near the end, compare sees fewer than three bytes and cannot match, so a cut-off marker is
      // copied as it stands.
      out += text[i++];
    }
  }
  return out;
}

}  // namespace mellowcap
