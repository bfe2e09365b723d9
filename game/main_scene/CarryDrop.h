#pragma once
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// Carry and drop: the carried copy that follows the finger, the drag preview, the drop (move,
// swap, feed the snail or put back) and the marks that pulse while something is carried.
class CarryDrop : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // Copy's size of picture for the float above the finger.
  double kinokoTempPictureHeight() const;
  void placeKinokoTemp();
  void releaseNewKinokoMarks();
  void pickUpKinoko(int key);
  // Whether the carried copy overlaps the order basket's drop box.
  bool overDropBox() const;
  // The frame's steps: press and drag, release, the marks' pulse, the swap slide, the preview.
  void pressAndDragPhase();
  // The drag preview's flood fill from (x, y) with the carried rank.
  void kinokoMergeGuide(int x, int y);
  // Every preview state 0, every mark hidden, every piece back on its tile, preview off.
  void kinokoMergeGuideReset(bool hideCellMark2);
  void mergeGuidePhase();
  // What a drop on a tile does with the carried piece.
  enum class ChangeMode {
    Move,  // onto the empty target
    Swap,  // with the target's piece, which slides to the carried piece's tile
  };
  void kinokoChange(const std::shared_ptr<Kinoko>& current, const std::shared_ptr<Kinoko>& target, ChangeMode mode);
  void releasePhase();
  void cellMarkPulsePhase();
  void kinokoChangePhase();

  // Carrying a piece.
  int catchFlg = 0;
  int catchPlaceX = 0, catchPlaceY = 0;
  double catchX_kioku = NaN, catchY_kioku = NaN;
  int kinokoMoveOK = 0;
  int kinokoChangePlaceX = 0, kinokoChangePlaceY = 0;
  // Drag preview.
  bool kinokoMergeGuideFlg = false;
  int kinokoMergeGuidePlaceX = 0, kinokoMergeGuidePlaceY = 0;
  int kinokoMergeGuideNum = 0;
  Grid<int> kinokoChangeEvent{};      // swap slide: CHANGE_IDLE .. CHANGE_DONE
  Grid<int> kinokoMergeGuideEvent{};  // preview wobble: GUIDE_IDLE .. GUIDE_RETURNING
  std::shared_ptr<Kinoko> kinokoTemp;  // the carried copy that follows the finger
  double ffAlpha = 0;
  int ffFlg = 0;
};

}  // namespace mellowcap
