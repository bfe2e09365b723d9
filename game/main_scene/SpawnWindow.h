#pragma once

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The spawn window and the unlocking of ranks: what the scene does with the codes of the spawn
// window (stepping, holding and dragging the top, buying, closing), of the unlock question
// (paying for the next rank) and of the unlock news. The popups themselves sit in the popup
// fields and are polled at their places in the popup order.
class SpawnWindow : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // The spawn window's code, then the held plus or minus steps of this frame.
  void windowCode(int code);
  void heldRepeat();
  void kakuninCode(int code);
  void kanryouCode(int code);

  // Whether an unlock reported under analytics: the first ten, every fifth to 50, then every
  // tenth.
  static bool reportsUnlock(int rank);

 private:
  void plusDown();
  void minusDown();
  void releasePlus();
  void releaseMinus();
  void dragThumb();
  void closeWindow();
  void buy();
  // Pays for and unlocks the next rank; false (nothing paid) when it cannot be bought now.
  bool purchase();
};

}  // namespace mellowcap
