#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

class DummyMC;
class KinokoEne;
class MySprite;
class NewKinokoMC;
class RankHyouji;

// The mushroom piece: a tile's mushroom, and the same clip wherever a mushroom of a rank is
// shown (the carried copy, the stacked pieces, the snail's mouthful, pictures in popups).
// Its own timeline rests at frame 1; played from PULSE_FRAME it gives the production pulse (to
// 18), from APPEAR_FRAME the appear run (to 31); frames 32 to 54 are a spare run. The piece
// itself may take taps; its look `kinoko` never does.
class Kinoko : public StageClip {
 public:
  static constexpr const char* kSymbol = "Kinoko";
  static constexpr int PULSE_FRAME = 2;
  static constexpr int PULSE_END = 18;
  static constexpr int APPEAR_FRAME = 20;
  static constexpr int APPEAR_END = 31;
  static constexpr int SPARE_END = 54;

  Kinoko();

  // 0: no mushroom; 1 to 200: the rank shown.
  int rank = 0;
  // The tile's column and row (1 to 5) of a board or stacked piece.
  int placeX = 0;
  int placeY = 0;
  // Whole seconds of game time since the last production pulse.
  int time = 0;

  // The holder of the look, placed in the art.
  std::shared_ptr<platform::Clip> kinoko;
  // The touch and overlap box that the main scene adds and sizes; null on other pieces.
  std::shared_ptr<DummyMC> dummyMC;
  // The best-rank marker while a piece of the best rank is carried; null otherwise.
  std::shared_ptr<NewKinokoMC> newKinokoMC;

  // The board look: the flipbook over the 200 mushrooms (`kinoko.kinoko`, scale 0.95, y -30,
  // picture 1), the energy icon (`kinoko.kinokoEne`, y -55) and the rank label
  // (`kinoko.rankHyouji`, its three digits built). Owners show rank r with gotoFrame(r).
  void change();
  // The mushroom picture alone, unscaled at (0, 0), picture 1.
  void changeBig();
  void _delete();

  // What the last change() or changeBig() built (null before, and for the parts changeBig
  // does not build).
  const std::shared_ptr<MySprite>& kinokoSprite() const { return sprite_; }
  const std::shared_ptr<KinokoEne>& kinokoEne() const { return ene_; }
  const std::shared_ptr<RankHyouji>& rankHyouji() const { return label_; }

 protected:
  void bindChildren() override;

 private:
  // Releases what the holder shows and builds the flipbook anew.
  void rebuildPicture();

  std::shared_ptr<MySprite> sprite_;
  std::shared_ptr<KinokoEne> ene_;
  std::shared_ptr<RankHyouji> label_;
};

}  // namespace mellowcap
