#pragma once
#include <array>
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

class TextAutoFitter;

// The goals list: the 36 achievements on pages of 24 slots. A reached one shows its icon (with
// a badge until it has been looked at) and takes a tap; one not reached yet shows its number
// and takes none. A tap selects the achievement: its large icon, its name and its condition show
// above the grid, it counts as seen, and the bubble offers to share it. Tap handlers only latch;
// the main scene pages, selects, shares and closes.
//
// A popup of the main scene on the standard popup timeline, closing from frame 20: rests at 2,
// opens from 3 to 16, closes from 20 and ends at 28, where it hides itself and sets `stat` to 0.
class JissekiPop : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "JissekiPop";
  static constexpr int BUTTON_SHARE = 1;
  static constexpr int BUTTON_CLOSE = 2;
  static constexpr int BUTTON_JISSEKI = 3;
  static constexpr int BUTTON_NEXT = 4;
  static constexpr int BUTTON_PREV = 5;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 20;
  static constexpr int LAST_FRAME = 28;
  // Slots a page.
  static constexpr int JISSEKI_MC_NUM = 24;
  // The bubble's rest frame and the frame it comes into view from.
  static constexpr int FUKIDASHI_REST = 2;
  static constexpr int FUKIDASHI_IN = 3;

  JissekiPop();
  ~JissekiPop() override;

  // The panel placed in the art.
  std::shared_ptr<platform::Clip> pop;
  // Slot k (1 to 24) of the page is `pop`'s "jissekiMC" + k; slot 0 stays empty.
  std::array<std::shared_ptr<platform::Clip>, JISSEKI_MC_NUM + 1> jissekiMC{};
  // The slot tapped (1 to 24), latched with BUTTON_JISSEKI.
  int onButtonNo = 0;
  int pageNo = 1;

  void _start(MainScene* mainScene);
  void _loop();
  // Selects the achievement in slot `slot` of the page shown.
  void jissekiUpdate(int slot);
  // Draws the 24 slots of the page shown from the scene's achievement flags.
  void jissekiMCUpdate();
  void next();
  void prev();
  void _delete();

  void onFukidashi() { onButtonFlg = BUTTON_SHARE; }
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void onJissekiMC(int slot) {
    onButtonFlg = BUTTON_JISSEKI;
    onButtonNo = slot;
  }
  void onNextButton() { onButtonFlg = BUTTON_NEXT; }
  void onPrevButton() { onButtonFlg = BUTTON_PREV; }

  // The achievement selected (0 while none is).
  int selected() const { return jissekiSelectNo_; }
  int lastPage() const { return pageNoMax_; }

 protected:
  void bindChildren() override;

 private:
  int flagOf(int jisseki) const;
  void markSelection();
  void keepDecorationHopping();

  std::unique_ptr<TextAutoFitter> jissekiJoukenTextFitter_;
  int jissekiSelectNo_ = 0;
  int pageNoMax_ = 1;
};

}  // namespace mellowcap
