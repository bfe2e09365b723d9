/*
 * Turns text into trimmed strings, tables and numbers, and answers small questions about elapsed
 * time, the store page, stage position and random numbers. The methods keep no state of their own.
 * textFieldToArrayArray builds on trim and split, and toInt on toNumber, so text that is no number
 * becomes 0 in both.
 */
#include "app/MyUtil.h"

#include <cmath>
#include <limits>

#include "app/SysUtil.h"
#include "platform/io/NumberFormat.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Settings.h"
#include "store/Value.h"

namespace mellowcap {

namespace {

bool isTrimmed(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// The parts are views into text, which has to outlive them. An empty separator would be found at
// every position without moving on, so it gives the whole text as one part. A trailing separator
// gives an empty last part.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  if (separator.empty()) {
    parts.push_back(text);
    return parts;
  }
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

}  // namespace

std::string MyUtil::trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isTrimmed(text[b])) ++b;
  while (e > b && isTrimmed(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::vector<std::vector<std::string>> MyUtil::textFieldToArrayArray(const std::string& text,
                                                                    std::string_view separator,
                                                                    int firstRow, int firstColumn) {
  if (firstRow < 0) firstRow = 0;
  if (firstColumn < 0) firstColumn = 0;
  // whole and cells are named strings because the views from split point into them.
  const std::string whole = trim(text);
  // With firstRow and firstColumn 1, the lines "a,b" and "c" split at commas give an empty row 0,
  // then "", a, b, then "", c.
  std::vector<std::vector<std::string>> rows(static_cast<size_t>(firstRow));
  for (std::string_view line : split(whole, "\r")) {
    if (line.empty()) break;  // the first empty line ends the table
    std::vector<std::string> row;
    const std::string cells = trim(line);
    for (std::string_view cell : split(cells, separator)) {
      if (cell.empty()) break;  // the first empty cell ends the row
      // Padding waits for the first cell, so a line without cells stays an empty row.
      if (row.empty()) row.resize(static_cast<size_t>(firstColumn));
      row.emplace_back(cell);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

double MyUtil::toNumber(std::string_view text) {
  const double v = Value::parseNumber(std::string(text));
  return std::isnan(v) ? 0.0 : v;
}

int MyUtil::toInt(std::string_view text) {
  const double v = std::trunc(toNumber(text));
  // Held before the cast, since converting a double outside the int range is undefined: 1e10 gives
  // 2147483647, while -2.7 simply gives -2.
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::string MyUtil::numberFormat(double value) { return platform::NumberFormat::grouped(value); }

double MyUtil::getElapsedTime(double previousMs) {
  // The negated test also turns NaN away, which previousMs < 0 would let through.
  if (!(previousMs >= 0)) return 0;
  const double elapsed = static_cast<double>(SysUtil::nowMs()) - previousMs;
  return elapsed > 0 ? elapsed : 0;
}

std::string MyUtil::getShareUrl() {
  const platform::Settings& settings = platform::Settings::current();
  if (platform::DeviceProfile::current().manufacturer.find("iOS") != std::string::npos)
    return settings.value(kIosStoreUrlKey, kDefaultIosStoreUrl);
  return settings.value(kAndroidStoreUrlKey, kDefaultAndroidStoreUrl);
}

}  // namespace mellowcap

// ---- display ---------------------------------------------------------------------------------

#include "app/Tutility.h"
#include "platform/display/DisplayObject.h"

namespace mellowcap {

platform::Point MyUtil::getGlobalPoint(const platform::DisplayObject& object) {
  return object.localToGlobal(platform::Point{0, 0});
}

int32_t MyUtil::xGetRandom(int32_t min, int32_t max) { return Tutility::getRandom(min, max); }

}  // namespace mellowcap
