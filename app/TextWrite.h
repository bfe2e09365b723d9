#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TextField;
}

namespace mellowcap {

class Main;

// A typewriter: shows queued text in a text field one character a step, wrapping lines by
// measured width, scrolling up when the field is full, with "Θ" as a line break. The owner
// calls `writeLoop` once a frame.
class TextWrite {
 public:
  static constexpr int PROCESS_NOT_STARTED = 0;
  static constexpr int PROCESS_OUTPUTTING = 1;
  static constexpr int PROCESS_WAIT_AFTER_OUTPUT = 2;
  static constexpr int PROCESS_OUTPUT_END = 3;
  static constexpr int NO_EXTRA_WAIT = 999999;
  static constexpr const char* BREAK = "\xCE\x98";  // Θ

  explicit TextWrite(std::shared_ptr<platform::TextField> target);

  void clearText();
  void addText(const std::string& text, bool lineBreak = true);
  void writeStart();
  int writeLoop();
  bool isStart() const { return startFlg == 1; }
  void setWriteSpeed(int steps);
  void writePause();
  void writeResume();
  bool isPause() const { return pauseFlg == 1; }
  void setMachiKai(int steps);
  void setMachi(const std::string& ch, int steps);
  void setMachiNoDisp(const std::string& ch, int steps);
  void setOwariMachi(double seconds);
  void setColor(const std::string& word, const std::string& colour, int size = 0);
  void clearColor();
  void setFontSize(int size);
  void setDefaultFontSize() { setFontSize(defFontSize); }
  void textAllWrite();
  int getEndDelay() const { return delayFlg; }
  std::string getLastChar() const;
  void mati_kesi();
  void _remove();

  // State, as the owner and tests may read it.
  std::shared_ptr<platform::TextField> targetTextField;
  int mojiCnt = 0;
  int machiCnt = 0;
  int machiMax = 10;
  int kaiMachiCnt = 0;
  int kaiCnt = 0;
  int startFlg = 0;
  int defMachi = 1;
  std::string tagStart;
  std::string tagEnd;
  int lineNum = 0;
  int lineMax = 1;
  int defFontSize = 24;
  std::shared_ptr<platform::TextField> duumyTextField;
  int delayMax = 5;
  int delayFlg = 0;
  int delayCnt = 0;
  int now_size = 0;
  int pauseFlg = 0;
  int allWriteFlg = 0;
  std::string allWriteStr;
  std::string displayStr;
  std::vector<std::string> retArray;
  std::map<std::string, int> machiArray;
  std::map<std::string, int> machiDummyArray;
  std::map<std::string, int> sizeArray;
  std::map<std::string, std::string> colorArray;
  std::map<std::string, std::vector<std::string>> cloorSpltArray;
  std::map<std::string, std::string> colorFirstArray;
  std::vector<std::string> colorMojiArray;
  std::vector<std::string> sizeMojiArray;
  std::vector<std::string> lineArray;  // from index 1

 private:
  bool isBreak(const std::string& ch) const { return ch == BREAK; }
  bool isMarker(const std::string& ch) const { return machiDummyArray.count(ch) > 0; }
  void openLine();
  void refresh();
  std::string charHtml(size_t index) const;
  std::vector<std::string> wordOrder_;  // coloured words in registration order
};

}  // namespace mellowcap
