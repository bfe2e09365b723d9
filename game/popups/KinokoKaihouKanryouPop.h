#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The news that a rank is unlocked: its character in colour, its name and rank, a line about
// it and a greeting that pops up after two seconds; OK comes after three. Its share buttons
// work at once. On the standard popup timeline: rests at 2, opens from 3 to 16, closes from 17
// and ends at 28.
class KinokoKaihouKanryouPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "KinokoKaihouKanryouPop";
  static constexpr int BUTTON_OK = 1;
  static constexpr int BUTTON_SHARE = 2;
  static constexpr int BUTTON_TWITTER = 3;
  static constexpr int BUTTON_LINE = 4;
  // The frame from which the greeting and the OK button come into view.
  static constexpr int REVEAL_FRAME = 3;

  // The rank just unlocked (the share composer reads it).
  int kinokoRank = 0;

  void _start(MainScene* mainScene, int rank);
  // The timed reveal at the shown frame, then the end test.
  void _loop();
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  void _delete();

 protected:
  void bindChildren() override;

 private:
  int keikaFrame = 0;
};

}  // namespace mellowcap
