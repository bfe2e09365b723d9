/*
 * Reveals queued text step by step in a text field. addText splits the text into characters and
 * stores a colour and size beside each; writeStart arms the writer, and each writeLoop call then
 * counts down a wait or places a character in lineArray, from which refresh rebuilds the field's
 * HTML. A second, hidden field measures each line before it is shown. Words, colours and invisible
 * markers must be registered before addText for its colour matching to see them. After the last
 * character an end delay runs, and PROCESS_OUTPUT_END then stops the writer.
 */
#include "app/TextWrite.h"

#include <cmath>
#include <regex>

#include "app/Main.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

// Splits UTF-8 text into characters (code points).
std::vector<std::string> characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE3 shifted right by 4 is 0xE, so three bytes. A stray
    // continuation byte counts as one, so the loop advances on malformed text too.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is shortened to the bytes that are there.
    if (i + n > s.size()) n = s.size() - i;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

int storedWait(int steps) { return steps <= 0 ? TextWrite::NO_EXTRA_WAIT : steps; }

}  // namespace

TextWrite::TextWrite(std::shared_ptr<platform::TextField> target) : targetTextField(std::move(target)) {
  const Main* main = Main::getInstance();
  const int fps = main ? main->fps : 24;
  // The default end delay is 0.2 seconds in frames: at 24 frames a second, 4.8 rounds to 5.
  delayMax = static_cast<int>(std::lround(fps * 0.2));
  if (!targetTextField) return;
  // Learn the field's wrapper: the HTML it reports around a single character.
  const std::string saved = targetTextField->htmlText();
  // The probe overwrites the field's content, which is why the HTML was saved above and is put
  // back below. What surrounds the probe character becomes tagStart and tagEnd.
  targetTextField->setText("\xE3\x81\x82");  // あ
  const std::string html = targetTextField->htmlText();
  const std::string plain = trim(targetTextField->text());
  const size_t at = html.find(plain);
  if (at != std::string::npos && !plain.empty()) {
    tagStart = html.substr(0, at);
    tagEnd = html.substr(at + plain.size());
  }
  std::smatch m;
  static const std::regex sizePattern("SIZE=\"([0-9]+)\"");
  if (std::regex_search(tagStart, m, sizePattern)) defFontSize = std::stoi(m[1].str());
  // writeLoop breaks lines itself. This must precede the copy into duumyTextField, whose textWidth
  // has to measure a line as one unwrapped row.
  targetTextField->wordWrap = false;
  targetTextField->setHtmlText(saved);

  duumyTextField = std::make_shared<platform::TextField>();
  duumyTextField->defaultTextFormat = targetTextField->defaultTextFormat;
  duumyTextField->setBoxSize(targetTextField->boxWidth(), targetTextField->boxHeight());
  duumyTextField->multiline = targetTextField->multiline;
  duumyTextField->wordWrap = targetTextField->wordWrap;
  duumyTextField->autoSize = targetTextField->autoSize;

  // As many lines of "あ" as fit the field's height.
  lineMax = 1;
  std::string probe = "\xE3\x81\x82";
  for (int guard = 0; guard < 200; ++guard) {
    probe += "\r\xE3\x81\x82";
    duumyTextField->setText(probe);
    if (duumyTextField->textHeight() > targetTextField->boxHeight()) break;
    ++lineMax;
  }
  duumyTextField->setText("");
}

void TextWrite::clearText() {
  if (targetTextField) targetTextField->setText("");
  if (duumyTextField) duumyTextField->setText("");
  // Position and flags restart, but the pause flag, the registered waits and the coloured words
  // stay.
  mojiCnt = kaiCnt = lineNum = startFlg = delayFlg = delayCnt = 0;
  retArray.clear();
  lineArray.clear();
  colorMojiArray.clear();
  sizeMojiArray.clear();
}

void TextWrite::addText(const std::string& text, bool lineBreak) {
  // Line ends become break markers.
  std::string t;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      t += BREAK;
    } else if (text[i] == '\n') {
      t += BREAK;
    } else {
      t += text[i];
    }
  }
  const auto chars = characters(t);
  // The break separates this text from what is already queued, so the first text gets none.
  const bool breakFirst = lineBreak && !retArray.empty();
  if (breakFirst) {
    // retArray, colorMojiArray and sizeMojiArray grow together, because one index, mojiCnt,
    // addresses all three.
    retArray.push_back(BREAK);
    colorMojiArray.push_back("");
    sizeMojiArray.push_back("");
  }
  std::vector<std::string> colours(chars.size()), sizes(chars.size());
  // Words are applied in registration order, so where two overlap the later one's colour and size
  // win. Matching stays within this call's text: a word split over two calls is not found.
  for (const auto& word : wordOrder_) {
    const auto& wordChars = cloorSpltArray[word];
    const std::string& first = colorFirstArray[word];
    for (size_t p = 0; p < chars.size(); ++p) {
      if (chars[p] != first) continue;
      size_t j = p, k = 0;
      bool ok = true;
      while (k < wordChars.size()) {
        if (j >= chars.size()) {
          ok = false;
          break;
        }
        // Markers inside a word are stepped over and stay uncoloured: with "*" as a marker, the
        // word "AB" matches "A*B" and colours only A and B.
        if (isMarker(chars[j])) {
          ++j;
          continue;
        }
        if (chars[j] != wordChars[k]) {
          ok = false;
          break;
        }
        ++j;
        ++k;
      }
      if (!ok) continue;
      for (size_t q = p; q < j; ++q) {
        if (isMarker(chars[q])) continue;
        colours[q] = colorArray[word];
        sizes[q] = sizeArray[word] > 0 ? std::to_string(sizeArray[word]) : "";
      }
    }
  }
  for (size_t i = 0; i < chars.size(); ++i) {
    retArray.push_back(chars[i]);
    colorMojiArray.push_back(colours[i]);
    sizeMojiArray.push_back(sizes[i]);
  }
}

void TextWrite::writeStart() {
  if (startFlg == 1) return;
  // Starting with the counter already at its limit makes the first character due on the very first
  // writeLoop call.
  machiMax = machiCnt = defMachi;
  startFlg = 1;
}

void TextWrite::openLine() {
  if (lineArray.empty()) lineArray.push_back("");  // index 0 stays unused
  if (lineNum + 1 > lineMax) {
    // Scroll: the top line goes, the others move up.
    lineArray.erase(lineArray.begin() + 1);
    lineNum = lineMax;
  } else {
    ++lineNum;
  }
  if (static_cast<int>(lineArray.size()) <= lineNum) lineArray.resize(lineNum + 1);
  lineArray[lineNum] = "";
}

std::string TextWrite::charHtml(size_t index) const {
  const std::string ch = platform::TextField::escapeHtml(retArray[index]);
  const std::string& colour = colorMojiArray[index];
  // A size is written only together with a colour; without one the character takes the size in
  // tagStart.
  if (colour.empty()) return ch;
  std::string tag = "<font color=\"" + colour + "\"";
  if (!sizeMojiArray[index].empty()) tag += " size=\"" + sizeMojiArray[index] + "\"";
  return tag + ">" + ch + "</font>";
}

void TextWrite::refresh() {
  std::string body;
  for (int i = 1; i <= lineNum && i < static_cast<int>(lineArray.size()); ++i) {
    if (i > 1) body += "<br>";
    body += lineArray[i];
  }
  displayStr = tagStart + body + tagEnd;
  // While textAllWrite runs, the HTML is only kept, so the field is set once at the end instead of
  // once per character.
  if (allWriteFlg == 1) {
    allWriteStr = displayStr;
    return;
  }
  if (targetTextField) targetTextField->setHtmlText(displayStr);
}

int TextWrite::writeLoop() {
  // A step may start over within the same call (an invisible marker, a wrap); bounded for safety.
  for (int guard = 0; guard < 1000; ++guard) {
    if (pauseFlg == 1 || startFlg == 0) return PROCESS_NOT_STARTED;
    // Counting from 0 with delayMax 5, four calls return PROCESS_WAIT_AFTER_OUTPUT and the fifth
    // clears both flags and returns PROCESS_OUTPUT_END.
    if (delayFlg == 1) {
      ++delayCnt;
      if (delayCnt >= delayMax) {
        startFlg = 0;
        delayFlg = 0;
        return PROCESS_OUTPUT_END;
      }
      return PROCESS_WAIT_AFTER_OUTPUT;
    }
    if (mojiCnt >= static_cast<int>(retArray.size())) {
      delayFlg = 1;
      return PROCESS_WAIT_AFTER_OUTPUT;
    }
    ++machiCnt;
    // With machiMax 3, two calls only count and the third places the character.
    if (machiCnt < machiMax) return PROCESS_OUTPUTTING;
    machiCnt = 0;
    const std::string& ch = retArray[mojiCnt];
    if (isBreak(ch)) {
      machiMax = kaiMachiCnt;
      if (mojiCnt + 1 < static_cast<int>(retArray.size()) && isBreak(retArray[mojiCnt + 1])) openLine();
      refresh();
      ++mojiCnt;
      kaiCnt = 0;
      return PROCESS_OUTPUTTING;
    }
    if (isMarker(ch)) {
      const int wait = machiDummyArray[ch];
      // A marker shows nothing but delays what follows. With defMachi 1 and a wait of 5, machiMax
      // is 6; this call already counts 1, so the next character comes five calls later.
      machiMax = defMachi + (wait == NO_EXTRA_WAIT ? 0 : wait);
      ++mojiCnt;
      continue;
    }
    const bool lineWasEmpty = kaiCnt == 0;
    if (lineWasEmpty) openLine();
    const std::string piece = charHtml(mojiCnt);
    if (duumyTextField) duumyTextField->setHtmlText(tagStart + lineArray[lineNum] + piece + tagEnd);
    const double limit = (targetTextField ? targetTextField->boxWidth() : 0) - 3;
    // A character wider than an empty line is placed anyway: wrapping again would only open
    // empty lines forever.
    if (!lineWasEmpty && duumyTextField && duumyTextField->textWidth() > limit) {
      // The character was added only to the measuring field and mojiCnt has not moved, so the next
      // pass opens a line and tries the same character there.
      kaiCnt = 0;
      continue;
    }
    lineArray[lineNum] += piece;
    refresh();
    auto extra = machiArray.find(ch);
    // The extra wait follows the character: with defMachi 2 and 8 registered for it, the next one
    // is due on the tenth call.
    machiMax = defMachi + (extra == machiArray.end() || extra->second == NO_EXTRA_WAIT ? 0 : extra->second);
    ++kaiCnt;
    ++mojiCnt;
    return PROCESS_OUTPUTTING;
  }
  return PROCESS_OUTPUTTING;
}

void TextWrite::setWriteSpeed(int steps) { defMachi = steps < 1 ? 1 : steps; }
void TextWrite::writePause() { pauseFlg = 1; }
void TextWrite::writeResume() { pauseFlg = 0; }
void TextWrite::setMachiKai(int steps) { kaiMachiCnt = storedWait(steps); }
void TextWrite::setMachi(const std::string& ch, int steps) { machiArray[ch] = storedWait(steps); }
void TextWrite::setMachiNoDisp(const std::string& ch, int steps) { machiDummyArray[ch] = storedWait(steps); }

void TextWrite::setOwariMachi(double seconds) {
  const Main* main = Main::getInstance();
  // For example, 1.5 seconds at 24 frames a second is 36 calls of writeLoop.
  delayMax = static_cast<int>(std::lround((main ? main->fps : 24) * seconds));
}

void TextWrite::setColor(const std::string& word, const std::string& colour, int size) {
  // The first registration of a word holds until clearColor. Refusing an empty word guarantees
  // that front() below has an element.
  if (word.empty() || colorArray.count(word)) return;
  colorArray[word] = colour;
  sizeArray[word] = size;
  cloorSpltArray[word] = characters(word);
  colorFirstArray[word] = cloorSpltArray[word].front();
  wordOrder_.push_back(word);
}

// Text already queued keeps its colours, since addText copied them per character.
void TextWrite::clearColor() {
  colorArray.clear();
  sizeArray.clear();
  cloorSpltArray.clear();
  colorFirstArray.clear();
  wordOrder_.clear();
}

void TextWrite::setFontSize(int size) {
  if (size == now_size) return;
  now_size = size;
  static const std::regex sizePattern("SIZE=\"[0-9]+\"");
  // tagStart wraps all lines, so the new size reaches the text already shown at the next refresh.
  // A tagStart without a SIZE attribute stays as it is.
  tagStart = std::regex_replace(tagStart, sizePattern, "SIZE=\"" + std::to_string(size) + "\"");
}

void TextWrite::textAllWrite() {
  if (startFlg == 0 || pauseFlg == 1 || delayFlg == 1) return;
  allWriteFlg = 1;
  allWriteStr.clear();
  // Runs the ordinary steps, waits included, until the queue is used up. The end delay is left to
  // the owner's later writeLoop calls.
  for (int guard = 0; guard < 1000000; ++guard) {
    const int r = writeLoop();
    if (r == PROCESS_WAIT_AFTER_OUTPUT || r == PROCESS_OUTPUT_END) break;
  }
  allWriteFlg = 0;
  if (!allWriteStr.empty() && targetTextField) targetTextField->setHtmlText(allWriteStr);
}

std::string TextWrite::getLastChar() const {
  if (startFlg == 0 || delayFlg == 1) return "";
  if (mojiCnt >= static_cast<int>(retArray.size())) return "";
  // Answers only when the next writeLoop call is due to take the character, and "" while it is
  // still waiting.
  if (machiCnt + 1 < machiMax) return "";
  const std::string& ch = retArray[mojiCnt];
  return isBreak(ch) ? "" : ch;
}

void TextWrite::mati_kesi() {
  // Stops without touching the queue or mojiCnt, so a later writeStart goes on from the same
  // character.
  startFlg = 0;
  delayFlg = 0;
}

void TextWrite::_remove() {
  // Must come before the fields are released, because it empties them too.
  clearText();
  machiArray.clear();
  machiDummyArray.clear();
  clearColor();
  targetTextField = nullptr;
  duumyTextField = nullptr;
}

}  // namespace mellowcap
