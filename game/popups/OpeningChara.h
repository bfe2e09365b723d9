#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The lone mushroom of the opening story. It plays from frame 1 when made; its four idle poses
// loop from the labels "stay1" to "stay4" (their loops end at frames 30, 40, 50 and 80), and
// the murmur mark `zawazawa` shows until the first tap. The whole clip is a tap target that
// only latches its code; the main scene's opening steps do the rest.
class OpeningChara : public StageClip {
 public:
  static constexpr const char* kSymbol = "OpeningChara";
  static constexpr int BUTTON_OPENING_CHARA = 1;
  static constexpr int STAY1_END = 30;
  static constexpr int STAY2_END = 40;
  static constexpr int STAY3_END = 50;
  static constexpr int STAY4_END = 80;

  OpeningChara();

  std::shared_ptr<platform::Clip> zawazawa;
  int onButtonFlg = 0;

  void onOpeningChara() { onButtonFlg = BUTTON_OPENING_CHARA; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
