#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

class MainScene;

// The help viewer: eight pages, one frame of its panel `pop` each, turned by the next and
// previous buttons; the previous button hides on the first page and the next one on the last.
// On the standard popup timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class HelpPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "HelpPop";
  static constexpr int BUTTON_NEXT = 1;
  static constexpr int BUTTON_PREV = 2;
  static constexpr int BUTTON_CLOSE = 3;
  static constexpr int PAGE_MAX = 8;

  // The page shown, 1 to PAGE_MAX.
  int page = 1;

  // Opens at page 1 with the previous button hidden.
  void _start(MainScene* mainScene);
  void next();
  void prev();
  void onNextButton() { onButtonFlg = BUTTON_NEXT; }
  void onPrevButton() { onButtonFlg = BUTTON_PREV; }
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }

 protected:
  void bindChildren() override;

 private:
  void showPage();
};

}  // namespace mellowcap
