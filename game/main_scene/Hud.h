#pragma once
#include <array>
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The labels over the board: the pieces' rank labels, the combo labels and combo-bonus labels,
// the character clips of ranks and customers, and the blink that every "!" badge shares.
class Hud : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void setRankHyouji(const std::shared_ptr<Kinoko>& piece);
  // A combo-bonus label over tile (column x, row y) in the first free place; none when all ten
  // play.
  void setComboBonus(int x, int y);
  void comboLabelPhase();
  void rankLabelPhase();
  // The character clip of a rank (1..200) or null; the customer clip of a number (1..5) or null.
  std::shared_ptr<platform::Clip> setCharaMC(int rank);
  std::shared_ptr<platform::Clip> setOrderCharaMC(int no);

  // Shows a "!" badge blinking in step with every other, or hides it; it never takes input.
  void bikkuriVisible(const ClipPtr& badge, bool flg);
  // The badges' shared blink, one frame a frame.
  void bikkuriFramePhase();

  // Saved (new-game value): rank labels over the pieces on (1) or off (0).
  int rankHyoujiFlg = 0;
  // This scene's.
  int bikkuriFrame = 1;  // shared blink phase of every "!" badge, 1..65
  std::array<std::shared_ptr<ComboMC>, COMBO_MC_MAX + 1> comboMC{};
  std::array<std::shared_ptr<ComboBonus>, COMBO_MC_MAX + 1> comboBonus{};
};

}  // namespace mellowcap
