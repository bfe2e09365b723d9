#pragma once
#include <functional>
#include <string>
#include <vector>

namespace mellowcap {

// Breaks Japanese text into lines that fit a width, by the rules of Japanese typesetting: a line
// never opens with a closing mark, a small kana or the long-vowel mark, never ends with an
// opening mark, and no last line holds a single character alone (one more comes down with it).
// Latin words and numbers are kept whole where they fit on a line.
class JapaneseLineBreak {
 public:
  // The width a piece of text takes on a line of its own.
  using Measure = std::function<double(const std::string&)>;

  JapaneseLineBreak() = delete;

  static std::vector<std::string> lines(const std::string& paragraph, double width, const Measure& measure);
  // The page text with its "<br>"-separated paragraphs broken into lines, joined by "<br>"
  // again. Text holding any other markup is returned as it stands.
  static std::string breakHtml(const std::string& html, double width, const Measure& measure);

  // Whether the character may not start a line / may not end one.
  static bool noLineStart(const std::string& character);
  static bool noLineEnd(const std::string& character);
};

}  // namespace mellowcap
