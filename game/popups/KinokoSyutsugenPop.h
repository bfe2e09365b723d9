#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

class Kinoko;

// The spawn window: the player picks the top rank of the run of up to five ranks that new
// mushrooms spring from (ranks max(1, top - 4) to top), among the unlocked ones, and buys the
// next rank. The popup lays itself out, turns the scroll bar's thumb into a top and latches
// its codes; the scene steps the top, drags the thumb, buys and closes. The top chosen takes
// effect when the window closes.
//
// Timeline: rests at 2, opens from 3, the step and buy buttons wake at 15, shown at 16, closes
// from 17 to its last frame.
class KinokoSyutsugenPop : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "KinokoSyutsugenPop";
  static constexpr int BUTTON_PLUS_DOWN = 2;
  static constexpr int BUTTON_PLUS_UP = 3;
  static constexpr int BUTTON_PLUS_OUT = 4;
  static constexpr int BUTTON_MINUS_DOWN = 5;
  static constexpr int BUTTON_MINUS_UP = 6;
  static constexpr int BUTTON_MINUS_OUT = 7;
  static constexpr int BUTTON_CLOSE = 8;
  static constexpr int BUTTON_SCROLL_DOWN = 9;
  static constexpr int BUTTON_SCROLL_MOVE = 10;
  static constexpr int BUTTON_KAIHOU = 11;

  static constexpr int INPUT_FRAME = 15;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 26;

  // The two ends of the thumb's travel, in panel units.
  static constexpr double SCROLL_CURRENT_POSITION_X_MIN = -126;
  static constexpr double SCROLL_CURRENT_POSITION_X_MAX = 126;
  // The stage x of the panel's origin, where the bar's middle stands.
  static constexpr double POP_STAGE_X = 319.95;
  // The stage y of the panel's origin, and the y of its buy row (the price and the unlock
  // button) in panel units.
  static constexpr double POP_STAGE_Y = 560;
  static constexpr double BUY_ROW_Y = 268;
  // Ranks a window holds.
  static constexpr int SLOT_MAX = 5;

  KinokoSyutsugenPop();

  std::shared_ptr<platform::Clip> pop;
  // The top being chosen; starts at the scene's top and is applied on close.
  int nextPage = 1;
  // The stage x of the last press or move on the bar.
  double onScrollBarX = 0;
  int plusButtonDownFlg = 0;
  int minusButtonDownFlg = 0;
  int plusButtonDownKeikaFrame = 0;
  int minusButtonDownKeikaFrame = 0;

  // Where the thumb stands for top `top` with `pageNoMax` ranks unlocked.
  static double thumbX(int top, int pageNoMax);
  // The top a thumb dragged to `x` gives, with `pageNoMax` ranks unlocked; `current` where
  // no top is cut out for it (six ranks, between the ends).
  static int topOfThumb(double x, int pageNoMax, int current);

  void _start(MainScene* mainScene);
  void _loop();
  // After a purchase: the slots, the thumb and the next-unlock panel for the new highest rank.
  void newKinokoKaihou();
  void _delete();

  // The big picture of the next rank.
  std::shared_ptr<Kinoko> newKinokoPiece() const;

 protected:
  void bindChildren() override;

 private:
  void mcUpdate(int top);
  void placeThumb(int top);
  void newKinokoUpdate();
  void newKinokoKaihouButtonUpdate();
  void setRangeDigits(int group, int rank);
  void releaseSlots();

  int nextPageKako = 0;
  double scrollCurrentPositionKako = 0;
};

}  // namespace mellowcap
