#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The question before a rank is bought: the next rank's shadowed character, its name, rank,
// income and price, and yes or no. It stands over the spawn window, whose buttons its dimmer
// keeps from taking taps. On the standard popup timeline: rests at 2, opens from 3 to 16,
// closes from 17 and ends at 28.
class KinokoKaihouKakuninPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "KinokoKaihouKakuninPop";
  static constexpr int BUTTON_YES = 1;
  static constexpr int BUTTON_NO = 2;

  KinokoKaihouKakuninPop();

  std::shared_ptr<platform::Clip> pop;

  // Fills the panel for the rank after the highest unlocked one; yes and no take taps at once.
  void _start(MainScene* mainScene);
  void _loop();
  void onYesButton() { onButtonFlg = BUTTON_YES; }
  void onNoButton() { onButtonFlg = BUTTON_NO; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
