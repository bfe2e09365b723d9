#include "app/JapaneseLineBreak.h"

#include <algorithm>

namespace mellowcap {

namespace {

// The text split into its characters (UTF-8 sequences).
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

bool isWordCharacter(const std::string& c) {
  if (c.size() != 1) return false;
  const char ch = c[0];
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '.' ||
         ch == ',' || ch == ':' || ch == '%' || ch == '-';
}

bool listed(const std::string& c, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

std::string join(const std::vector<std::string>& chars, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) s += chars[i];
  return s;
}

// Whether a line may break between characters i − 1 and i.
bool breakable(const std::vector<std::string>& chars, size_t i) {
  if (i == 0 || i >= chars.size()) return true;
  if (JapaneseLineBreak::noLineStart(chars[i]) || JapaneseLineBreak::noLineEnd(chars[i - 1])) return false;
  // A word or a number stays whole, and a number keeps the unit after it ("5秒").
  return !isWordCharacter(chars[i - 1]);
}

}  // namespace

bool JapaneseLineBreak::noLineStart(const std::string& c) {
  static const std::vector<std::string> marks = {
      "、", "。", "，", "．", "・", "：", "；", "？", "！", "）", "］", "｝", "」", "』", "】", "〕", "〉", "》", "ー",
      "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ",
      "ヮ", "ヵ", "ヶ", "々", ")", "]", "}", ",", ".", "!", "?", ":", ";", "%", "\t", " ", "　"};
  return listed(c, marks);
}

bool JapaneseLineBreak::noLineEnd(const std::string& c) {
  static const std::vector<std::string> marks = {"（", "［", "｛", "「", "『", "【", "〔", "〈", "《", "(", "[", "{"};
  return listed(c, marks);
}

std::vector<std::string> JapaneseLineBreak::lines(const std::string& paragraph, double width, const Measure& measure) {
  const std::vector<std::string> chars = characters(paragraph);
  std::vector<size_t> starts;  // the first character of each line
  size_t start = 0;
  while (start < chars.size()) {
    starts.push_back(start);
    // The longest run from `start` that fits.
    size_t end = start + 1;
    while (end < chars.size() && measure(join(chars, start, end + 1)) <= width) ++end;
    if (end >= chars.size()) break;
    // Back to a place where the line may break; a run with none breaks where it fills.
    size_t cut = end;
    while (cut > start + 1 && !breakable(chars, cut)) --cut;
    if (cut == start + 1 && !breakable(chars, cut)) cut = end;
    start = cut;
  }
  // A last line of one character (with what may not start a line after it) takes one more.
  if (starts.size() >= 2) {
    size_t last = starts.back();
    size_t body = 0;
    for (size_t i = last; i < chars.size(); ++i) body += noLineStart(chars[i]) ? 0 : 1;
    if (body <= 1) {
      size_t cut = last - 1;
      while (cut > starts[starts.size() - 2] + 1 && !breakable(chars, cut)) --cut;
      if (cut > starts[starts.size() - 2] && breakable(chars, cut)) starts.back() = cut;
    }
  }
  std::vector<std::string> out;
  for (size_t k = 0; k < starts.size(); ++k) {
    const size_t to = k + 1 < starts.size() ? starts[k + 1] : chars.size();
    out.push_back(join(chars, starts[k], to));
  }
  if (out.empty()) out.emplace_back();
  return out;
}

std::string JapaneseLineBreak::breakHtml(const std::string& html, double width, const Measure& measure) {
  static const std::string kBreak = "<br>";
  // Only plain text between line breaks is ours to break.
  std::string plain = html;
  for (size_t at; (at = plain.find(kBreak)) != std::string::npos;) plain.erase(at, kBreak.size());
  if (plain.find('<') != std::string::npos || plain.find('&') != std::string::npos) return html;

  std::string out;
  size_t from = 0;
  while (true) {
    const size_t at = html.find(kBreak, from);
    const std::string paragraph = html.substr(from, at == std::string::npos ? std::string::npos : at - from);
    const auto broken = lines(paragraph, width, measure);
    for (size_t i = 0; i < broken.size(); ++i) {
      if (i > 0) out += kBreak;
      out += broken[i];
    }
    if (at == std::string::npos) break;
    out += kBreak;
    from = at + kBreak.size();
  }
  return out;
}

}  // namespace mellowcap
