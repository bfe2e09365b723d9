/*
 * Turns doubles into decimal text built from std::to_chars digits, so no locale setting changes
 * the result. The scientific form is taken apart into bare digits and an exponent, and the text is
 * rebuilt from them; grouping then works on that finished text.
 */
#include "platform/io/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

std::string NumberFormat::shortest(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  if (d == 0) return "0";
  // Shortest round-trip digits and their decimal exponent.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  size_t e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  int exp10 = std::stoi(sci.substr(e + 1));
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  int k = static_cast<int>(digits.size());
  // 1234.5 arrives as 1.2345e+03: digits 12345, k = 5, n = 4, so the point goes after the fourth
  // digit. 1e-6 has n = -5 and stays plain; 1e-7 has n = -6 and gets an exponent.
  int n = exp10 + 1;  // value = 0.digits × 10^n
  std::string out = negative ? "-" : "";
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<size_t>(n));
    out += '.';
    out += digits.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += (n - 1 >= 0) ? '+' : '-';
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

// Only the leading digits count: "1e+21" has one, so it passes unchanged, and "NaN" has none.
std::string NumberFormat::grouped(double value) {
  std::string text = shortest(value);
  size_t digits = (!text.empty() && text[0] == '-') ? 1 : 0;
  size_t end = digits;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // A comma after every digit that is followed by a whole number of three-digit groups.
  for (size_t at = end; at > digits + 3;) {
    at -= 3;
    text.insert(at, 1, ',');
  }
  return text;
}

}  // namespace platform
