/*
 * Checks where JapaneseLineBreak puts line breaks. The first test breaks whole pages with the
 * width measure of a real text field and examines every resulting line; the second uses a byte
 * count as its measure, so the expected breaks can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/JapaneseLineBreak.h"
#include "platform/display/TextField.h"

namespace mellowcap {
namespace {

// The store's pages, broken for their 540-wide field at the page's type size: no line wider than
// the field, none opening with a closing mark, none ending with an opening one, no character left
// alone on a line, and every character kept in its order.
TEST(JapaneseLineBreakTest, TheStorePagesBreakByTheRulesOfJapaneseText) {
  const std::string step1 = "<br> 【手順その１】<br>アプリを再起動してください。<br>";
  const std::string step2 =
      "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>端末の電源を再起動し、アプリを起動してください。<br>";
  const std::string step3 =
      "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>";
  const std::vector<std::string> pages = {
      "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：12,345,678,901 byte",
      "マスターデータが存在しません",
      "<br> エラーコード：3\u3000マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + step1 + step2,
      "<br> エラーコード：1\u3000\tセーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + step1 + step2 +
          step3 +
          "バックアップデータを使用するボタンを押してください。<br>バックアップは  【2026年12月27日 22時21分5秒】 "
          "までのデータになります。以降のデータは消失します。<br><br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。",
      "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。",
      "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量：0 byte",
  };
  constexpr double kWidth = 540 - 4;  // inside the field's gutters
  platform::TextField field;
  field.defaultTextFormat.size = 24;
  // Each call replaces the text of the one shared field, and the width depends on the type size
  // set above.
  const auto measure = [&field](const std::string& text) {
    field.setText(text);
    return field.textWidth();
  };
  // With every break taken out, both texts must be equal, so breaking may neither lose, add nor
  // move a character.
  const auto strip = [](std::string s) {
    for (size_t at; (at = s.find("<br>")) != std::string::npos;) s.erase(at, 4);
    return s;
  };
  for (const auto& page : pages) {
    const std::string broken = JapaneseLineBreak::breakHtml(page, kWidth, measure);
    EXPECT_EQ(strip(broken), strip(page));
    size_t from = 0;
    // The last line sets from to one past the end, which stops the loop. A text that ends in a
    // break gets one more pass, with an empty line.
    while (from <= broken.size()) {
      const size_t at = broken.find("<br>", from);
      const std::string line = broken.substr(from, at == std::string::npos ? std::string::npos : at - from);
      from = at == std::string::npos ? broken.size() + 1 : at + 4;
      // Two breaks in a row give an empty line, which has no first or last character to check.
      if (line.empty()) continue;
      EXPECT_LE(measure(line), kWidth) << line;
      std::vector<std::string> chars;
      for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // The lead byte of a UTF-8 character tells its length: 手 starts with 0xE6, whose upper
        // four bits are 0xE, so it takes 3 bytes.
        const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        chars.push_back(line.substr(i, n));
        i += n;
      }
      // A space may open a line even if it is listed among the marks that may not, since the pages
      // themselves have lines that begin with one.
      EXPECT_FALSE(JapaneseLineBreak::noLineStart(chars.front()) && chars.front() != " " && chars.front() != "　")
          << line;
      EXPECT_FALSE(JapaneseLineBreak::noLineEnd(chars.back())) << line;
      size_t body = 0;
      // Marks that cannot open a line do not count, so one character followed only by a closing
      // mark still counts as alone.
      for (const auto& c : chars) body += JapaneseLineBreak::noLineStart(c) ? 0 : 1;
      EXPECT_GE(body, 2u) << "alone: " << line;
    }
  }
}

TEST(JapaneseLineBreakTest, NumbersStayWholeAndOtherMarkupIsLeftAlone) {
  const auto width = [](const std::string& text) { return static_cast<double>(text.size()); };
  // Each "character" of the stand-in measure is a byte: 10 bytes a line.
  const auto lines = JapaneseLineBreak::lines("あい 12345 う", 10, width);
  for (const auto& l : lines) EXPECT_LE(l.size(), 10u) << l;
  bool whole = false;
  for (const auto& l : lines) whole = whole || l.find("12345") != std::string::npos;
  EXPECT_TRUE(whole);
  // The ten kana take 30 bytes and would be broken at a width of 6 if they stood alone; the font
  // tag makes the text come back unchanged.
  EXPECT_EQ(JapaneseLineBreak::breakHtml("<font color='#f00'>あいうえおかきくけこ</font>", 6, width),
            "<font color='#f00'>あいうえおかきくけこ</font>");
}

}  // namespace
}  // namespace mellowcap
